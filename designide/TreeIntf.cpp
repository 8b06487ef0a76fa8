/*
 * Labels the structure tree's nodes and finds the object each hangs under; CreateSprig has the
 * registry pick the node class, and returns null for a null Item.
 */
#include "designide/TreeIntf.h"

#include "vcl/Controls.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TSprig, "TSprig", )
VCL_IMPLEMENT_CLASS(TComponentSprig, "TComponentSprig", )

String TSprig::Caption() const { return FItem->GetNamePath() + ": " + FItem->ClassName(); }

String TComponentSprig::Caption() const {
    auto* c = dynamic_cast<TComponent*>(Item());
    return c ? c->Name() + ": " + c->ClassName() : TSprig::Caption();
}

// A control's Parent comes first, then GetParentComponent, and the Owner last; an Item that is no
// component gives null.
TPersistent* TComponentSprig::ParentItem() const {
    auto* c = dynamic_cast<TComponent*>(Item());
    if (!c) return nullptr;
    if (auto* control = dynamic_cast<TControl*>(c); control && control->Parent())
        return control->Parent();
    if (TComponent* p = c->GetParentComponent()) return p;
    return c->Owner();
}

std::unique_ptr<TSprig> CreateSprig(TPersistent* Item) {
    if (!Item) return nullptr;
    return DesignRegistry().FindSprigClass(Item->ClassType()).Create(Item);
}

} // namespace vcl
