/*
 * Registers the published sizes of margins and padding, and passes their changes through clamping
 * and an equality check, so OnChange runs only when a stored size really differs.
 */
#include "vcl/controls/Margins.h"

#include <algorithm>

namespace vcl {

namespace {

const TTypeInfo* TypeInfo_TMarginSize() {
    static const TTypeInfo* info = MakeIntegerType("TMarginSize", 0, MaxMarginSize);
    return info;
}

} // namespace

// clang-format off
VCL_IMPLEMENT_CLASS(TMargins, "TMargins",
    .Property("Left", &TMargins::Left, &TMargins::SetLeft, TypeInfo_TMarginSize()).Default(3)
    .Property("Top", &TMargins::Top, &TMargins::SetTop, TypeInfo_TMarginSize()).Default(3)
    .Property("Right", &TMargins::Right, &TMargins::SetRight, TypeInfo_TMarginSize()).Default(3)
    .Property("Bottom", &TMargins::Bottom, &TMargins::SetBottom, TypeInfo_TMarginSize())
        .Default(3))

VCL_IMPLEMENT_CLASS(TPadding, "TPadding",
    .Publish("Left").Default(0)
    .Publish("Top").Default(0)
    .Publish("Right").Default(0)
    .Publish("Bottom").Default(0))
// clang-format on

void TMargins::Assign(const TPersistent* Source) {
    // A TPadding source matches too, as it derives from TMargins; the sizes are copied, while each
    // object keeps its own OnChange.
    if (auto* s = dynamic_cast<const TMargins*>(Source)) {
        SetBounds(s->FLeft, s->FTop, s->FRight, s->FBottom);
        return;
    }
    inherited::Assign(Source);
}

void TMargins::SetBounds(TMarginSize ALeft, TMarginSize ATop, TMarginSize ARight,
                         TMarginSize ABottom) {
    ALeft = std::clamp(ALeft, 0, MaxMarginSize);
    ATop = std::clamp(ATop, 0, MaxMarginSize);
    ARight = std::clamp(ARight, 0, MaxMarginSize);
    ABottom = std::clamp(ABottom, 0, MaxMarginSize);
    // Compared after clamping; all four are stored before the one Change, so a handler never sees
    // a half-updated set.
    if (FLeft == ALeft && FTop == ATop && FRight == ARight && FBottom == ABottom) return;
    FLeft = ALeft;
    FTop = ATop;
    FRight = ARight;
    FBottom = ABottom;
    Change();
}

// Field is the size a setter passes by reference. With it at 0, a Value of -5 clamps to 0 and
// raises nothing.
void TMargins::Set(TMarginSize& Field, TMarginSize Value) {
    Value = std::clamp(Value, 0, MaxMarginSize);
    if (Field == Value) return;
    Field = Value;
    Change();
}

void TMargins::Change() {
    if (FOnChange) FOnChange(this);
}

} // namespace vcl
