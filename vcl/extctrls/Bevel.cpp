/*
 * Draws a flat outline or a single line along one side, in the line colour of the current look.
 * The setters store a changed value and invalidate, and Paint picks the drawing from FShape;
 * FStyle has no part in it.
 */
#include "vcl/extctrls/Bevel.h"

#include "vcl/stdctrls/ControlLook.h"

namespace vcl {

VCL_ENUM_TYPEINFO(TBevelShape, "bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine",
                  "bsRightLine", "bsSpacer")
VCL_ENUM_TYPEINFO(TBevelStyle, "bsLowered", "bsRaised")

// clang-format off
VCL_IMPLEMENT_CLASS(TBevel, "TBevel",
    .Publish({"Align", "Anchors", "Constraints", "ParentShowHint"})
    .Property("Shape", &TBevel::Shape, &TBevel::SetShape).Default(TBevelShape::bsBox)
    .Publish("ShowHint")
    .Property("Style", &TBevel::Style, &TBevel::SetStyle).Default(TBevelStyle::bsLowered)
    .Publish("Visible"))
// clang-format on

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csReplicatable});
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
    // Setting the value it already has causes no repaint.
    if (FShape == Value) return;
    FShape = Value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Invalidate();
}

void TBevel::Paint() {
    TCanvas& c = *Canvas();
    const TColor line = TControlLook::Current().Line();
    const TRect r = ClientRect();
    // Set once for all shapes, since FrameRect and FillRect both draw with the brush.
    c.Brush()->SetColor(line);
    switch (FShape) {
    case TBevelShape::bsBox:
    case TBevelShape::bsFrame:
        c.FrameRect(r);
        break;
    case TBevelShape::bsTopLine:
        c.FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1));
        break;
    case TBevelShape::bsBottomLine:
        // Right and Bottom lie just outside a rectangle, so in a control 50 high this fills row
        // 49, the last one.
        c.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
        break;
    case TBevelShape::bsLeftLine:
        c.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
        break;
    case TBevelShape::bsRightLine:
        c.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
        break;
    // Paints nothing; the control still takes up its room in the layout.
    case TBevelShape::bsSpacer:
        break;
    }
}

} // namespace vcl
