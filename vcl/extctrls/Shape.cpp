/*
 * Draws one of six outlines with a pen and brush the control owns. A change to the pen, the brush
 * or the kind of shape invalidates the control, and Paint then copies both tools to the canvas,
 * asks ShapeRect for the area and picks the drawing call.
 */
#include "vcl/extctrls/Shape.h"

#include "vcl/stdctrls/ControlLook.h"

#include <algorithm>

namespace vcl {

// The names must stay in the order of the TShapeType values.
VCL_ENUM_TYPEINFO(TShapeType, "stRectangle", "stSquare", "stRoundRect", "stRoundSquare",
                  "stEllipse", "stCircle")

// clang-format off
VCL_IMPLEMENT_CLASS(TShape, "TShape",
    .Publish({"Align", "Anchors", "Constraints"})
    .Property("Brush", &TShape::Brush, &TShape::SetBrush)
    .Publish({"DragCursor", "DragKind", "DragMode", "Enabled", "ParentShowHint"})
    .Property("Pen", &TShape::Pen, &TShape::SetPen)
    .Property("Shape", &TShape::Shape, &TShape::SetShape).Default(TShapeType::stRectangle)
    .Publish({"ShowHint", "Visible", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown",
              "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag"}))
// clang-format on

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
    SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csReplicatable});
    SetBounds(0, 0, 65, 65);
    // This catches changes made directly on the pen, such as its colour, which pass no setter of
    // the shape.
    FPen->SetOnChange([this](TObject*) { Invalidate(); });
    FBrush->SetOnChange([this](TObject*) { Invalidate(); });
}

TShape::~TShape() {
    FPen->SetOnChange(nullptr);
    FBrush->SetOnChange(nullptr);
}

void TShape::SetShape(TShapeType Value) {
    if (FShape == Value) return;
    FShape = Value;
    Invalidate();
}

TRect TShape::ShapeRect() const {
    // The pen's width stays inside the control.
    const Integer inset = FPen->Width() / 2;
    // A pen 5 wide in a 65 by 65 control gives an inset of 2 and edges at 2 and 63.
    TRect r = Rect(inset, inset, Width() - inset, Height() - inset);
    if (FPen->Width() == 0) InflateRect(r, 1, 1);
    const bool square = FShape == TShapeType::stSquare || FShape == TShapeType::stRoundSquare ||
                        FShape == TShapeType::stCircle;
    if (square) {
        const Integer side = std::min(r.Width(), r.Height());
        // In a 100 by 60 control with pen width 1, the side is 60 and the left edge 20.
        r = Bounds(r.Left + (r.Width() - side) / 2, r.Top + (r.Height() - side) / 2, side, side);
    }
    return r;
}

void TShape::Paint() {
    TCanvas& c = *Canvas();
    // The canvas gets a copy, so greying it below leaves FPen and its OnChange alone.
    c.Pen()->Assign(FPen.get());
    c.Brush()->Assign(FBrush.get());
    // Disabled, the outline takes the style's greyed text colour.
    if (!Enabled()) c.Pen()->SetColor(TControlLook::Current().DisabledText());
    const TRect r = ShapeRect();
    // Each square kind shares its partner's call, since ShapeRect has already evened the sides.
    switch (FShape) {
    case TShapeType::stRectangle:
    case TShapeType::stSquare:
        c.Rectangle(r);
        break;
    case TShapeType::stRoundRect:
    case TShapeType::stRoundSquare: {
        const Integer corner = std::min(r.Width(), r.Height()) / 4;
        c.RoundRect(r.Left, r.Top, r.Right, r.Bottom, corner, corner);
        break;
    }
    case TShapeType::stEllipse:
    case TShapeType::stCircle:
        c.Ellipse(r);
        break;
    }
}

} // namespace vcl
