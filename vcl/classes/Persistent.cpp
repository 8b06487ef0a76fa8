/*
 * Default behaviour of streamable objects: assignment raises unless a descendant overrides one of
 * its two halves, and the kept state is allocated only on demand.
 */
#include "vcl/classes/Persistent.h"

#include "vcl/classes/KeptState.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TPersistent, "TPersistent", )

TPersistent::TPersistent() = default;
// Defined here because the unique_ptr member needs the complete TKeptState, which the header only
// declares.
TPersistent::~TPersistent() = default;

TKeptState& TPersistent::KeepState() {
    if (!FKept) FKept = std::make_unique<TKeptState>();
    return *FKept;
}

// The target asks Source to copy itself over, so either class can supply the conversion.
void TPersistent::Assign(const TPersistent* Source) {
    if (Source)
        Source->AssignTo(this);
    else
        throw EConvertError("Cannot assign a nil to a " + ClassName());
}

void TPersistent::AssignTo(TPersistent* Dest) const {
    throw EConvertError("Cannot assign a " + ClassName() + " to a " + Dest->ClassName());
}

String TPersistent::GetNamePath() const {
    String s = ClassName();
    if (TPersistent* owner = GetOwner()) {
        String p = owner->GetNamePath();
        // An owner with an empty path adds no leading dot.
        if (!p.empty()) s = p + "." + s;
    }
    return s;
}

void TPersistent::DefineProperties(TFiler&) {}

} // namespace vcl
