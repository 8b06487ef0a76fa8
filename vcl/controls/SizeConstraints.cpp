/*
 * Keeps four size limits and brings a width or height within them, a maximum of 0 meaning none.
 * The setters share one routine that reports only real changes, while copying fills all four
 * fields and reports once.
 */
#include "vcl/controls/SizeConstraints.h"

#include <algorithm>

namespace vcl {

namespace {

const TTypeInfo* TypeInfo_TConstraintSize() {
    static const TTypeInfo* info = MakeIntegerType("TConstraintSize", 0, INT32_MAX);
    return info;
}

} // namespace

// clang-format off
VCL_IMPLEMENT_CLASS(TSizeConstraints, "TSizeConstraints",
    .Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight,
              TypeInfo_TConstraintSize()).Default(0)
    .Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth,
              TypeInfo_TConstraintSize()).Default(0)
    .Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight,
              TypeInfo_TConstraintSize()).Default(0)
    .Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth,
              TypeInfo_TConstraintSize()).Default(0))
// clang-format on

void TSizeConstraints::Assign(const TPersistent* Source) {
    if (auto* s = dynamic_cast<const TSizeConstraints*>(Source)) {
        FMinWidth = s->FMinWidth;
        FMinHeight = s->FMinHeight;
        FMaxWidth = s->FMaxWidth;
        FMaxHeight = s->FMaxHeight;
        // Called after the last field is copied, so the handler never sees old and new limits
        // mixed.
        if (FOnChange) FOnChange(this);
        return;
    }
    inherited::Assign(Source);
}

// The minimum is applied last: 40 with Min 50 and Max 30 is cut to 30, then raised to 50.
Integer TSizeConstraints::Constrain(Integer Value, Integer Min, Integer Max) {
    if (Max > 0) Value = std::min(Value, Max);
    return std::max(Value, Min);
}

void TSizeConstraints::Set(TConstraintSize& Field, TConstraintSize Value) {
    // A negative limit becomes 0 before the comparison, so giving -5 to a field already at 0
    // reports nothing.
    Value = std::max(0, Value);
    if (Field == Value) return;
    Field = Value;
    if (FOnChange) FOnChange(this);
}

} // namespace vcl
