/*
 * Lets an object report a class name the program does not have, and keeps non-visual placeholders
 * attached to the host they sit in. StandFor picks the class that ClassType then answers;
 * SetParentComponent moves a placeholder between hosts.
 */
#include "vcl/classes/Placeholder.h"

#include <map>
#include <memory>
#include <mutex>

namespace vcl {

VCL_IMPLEMENT_CLASS(TPlaceholderComponent, "TPlaceholderComponent", )

TClass StandInClass(TClass Base, const String& Name) {
    static std::mutex lock;
    static std::map<std::pair<TClass, String>, std::unique_ptr<TClassInfo>> made;
    const std::scoped_lock guard(lock);
    // Inserts an empty slot for a new pair, so the block below fills it just once.
    auto& info = made[{Base, Name}];
    if (!info) {
        info = std::make_unique<TClassInfo>();
        info->Name = Name;
        info->Parent = Base;
        info->Module = Base->Module;
        info->Properties = Base->Properties;
        info->Methods = Base->Methods;
        info->Fields = Base->Fields;
        info->Type = Base->Type;
        // The copied type still carries Base's name, so it is renamed as well.
        info->Type.Name = Name;
        info->Complete = true;
    }
    return info.get();
}

void TStandIn::StandFor(TClass Own, const String& Name) {
    FClass = SameText(Name, Own->Name) ? nullptr : StandInClass(Own, Name);
}

TPlaceholderComponent::TPlaceholderComponent(TComponent* AOwner) : TComponent(AOwner) {}

TPlaceholderComponent::~TPlaceholderComponent() { SetParentComponent(nullptr); }

TComponent* TPlaceholderComponent::GetParentComponent() const {
    return dynamic_cast<TComponent*>(FHost);
}

void TPlaceholderComponent::SetParentComponent(TComponent* Value) {
    // A parent that is no host gives null, which takes the component out of its present host.
    auto* host = dynamic_cast<TPlaceholderHost*>(Value);
    if (host == FHost) return;
    if (FHost) FHost->RemoveInner(this);
    FHost = host;
    if (FHost) FHost->InsertInner(this);
}

void TPlaceholderComponent::GetChildren(const TGetChildProc& Proc, TComponent*) {
    for (Integer i = 0; i < ComponentCount(); ++i)
        Proc(Components(i));
}

} // namespace vcl
