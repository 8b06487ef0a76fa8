/*
 * Implements a container panel whose border, bevels and caption are painted flat in the current
 * look's colours. The bevel and border setters store their value, realign the children and
 * repaint. FrameWidth adds up the room those settings take, AdjustClientRect removes it from the
 * children's area, and Paint walks the same frame inwards step by step. FrameWidth and Paint must
 * therefore agree on the width of each part, or children would cover the frame or leave a gap.
 */
#include "vcl/extctrls/Panel.h"

#include "vcl/stdctrls/ControlLook.h"

namespace vcl {

VCL_ENUM_TYPEINFO(TBevelCut, "bvNone", "bvLowered", "bvRaised", "bvSpace")

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomPanel, "TCustomPanel", )

VCL_IMPLEMENT_CLASS(TPanel, "TPanel",
    .Publish({"Align", "Anchors", "Constraints"})
    .Property("Alignment", &TPanel::Alignment, &TPanel::SetAlignment)
        .Default(TAlignment::taCenter)
    .Property("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner)
        .Default(TBevelCut::bvNone)
    .Property("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter)
        .Default(TBevelCut::bvRaised)
    .Property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1)
    .Property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth).Default(0)
    .Property("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle, TypeInfo_TBorderStyle())
        .Default(TBorderStyle::bsNone)
    .Publish("Caption")
    .Publish("Color").Default(clBtnFace)
    .Publish("ParentColor").Default(false)
    .Publish({"Ctl3D", "ParentCtl3D", "DoubleBuffered", "ParentDoubleBuffered", "DragCursor",
              "DragKind", "DragMode"})
    .Property("FullRepaint", &TPanel::FullRepaint, &TPanel::SetFullRepaint).Default(true)
    .Publish({"Padding", "ParentBackground"})
    .Property("ShowCaption", &TPanel::ShowCaption, &TPanel::SetShowCaption).Default(true)
    .Publish({"Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch",
              "Visible", "TabOrder", "TabStop", "OnClick", "OnDblClick", "OnEnter", "OnExit",
              "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter",
              "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag", "OnResize"}))
// clang-format on

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csAcceptsControls,
                                                   TControlStyleFlag::csOpaque,
                                                   TControlStyleFlag::csParentBackground});
    SetBounds(0, 0, 185, 41);
    // The same colour as the registered default of Color above; change both together.
    SetColor(clBtnFace);
}

void TCustomPanel::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
        // Caption, enabled state, font and colour all enter into Paint, so after the base has
        // handled the change the panel is drawn again.
        inherited::Dispatch(Message);
        Invalidate();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

// Realigns is true for the settings that enter into FrameWidth and so move the children; alignment
// and caption visibility change only the drawing.
#define VCL_PANEL_SETTER(Name, Type, Field, Realigns)                                              \
    void TCustomPanel::Set##Name(Type Value) {                                                     \
        if (Field == Value) return;                                                                \
        Field = Value;                                                                             \
        if (Realigns) Realign();                                                                   \
        Invalidate();                                                                              \
    }
VCL_PANEL_SETTER(Alignment, TAlignment, FAlignment, false)
VCL_PANEL_SETTER(BevelInner, TBevelCut, FBevelInner, true)
VCL_PANEL_SETTER(BevelOuter, TBevelCut, FBevelOuter, true)
VCL_PANEL_SETTER(BorderStyle, TBorderStyle, FBorderStyle, true)
VCL_PANEL_SETTER(ShowCaption, bool, FShowCaption, false)
#undef VCL_PANEL_SETTER

void TCustomPanel::SetBevelWidth(TBevelWidth Value) {
    // Limited before the comparison, so asking for 0 on a panel whose width is 1 changes nothing
    // and costs no realign.
    Value = std::max(1, Value);
    if (FBevelWidth == Value) return;
    FBevelWidth = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderWidth(TBorderWidth Value) {
    // A negative width would make FrameWidth shrink and could push the children's area out beyond
    // the panel.
    Value = std::max(0, Value);
    if (FBorderWidth == Value) return;
    FBorderWidth = Value;
    Realign();
    Invalidate();
}

// With BorderWidth 4, a single border, BevelWidth 2 and just an outer bevel, the frame is 4 + 1 +
// 2 = 7. A bvSpace bevel counts like a drawn one. With the default settings the result is 1.
Integer TCustomPanel::FrameWidth() const {
    Integer w = FBorderWidth + (FBorderStyle == TBorderStyle::bsSingle ? 1 : 0);
    if (FBevelOuter != TBevelCut::bvNone) w += FBevelWidth;
    if (FBevelInner != TBevelCut::bvNone) w += FBevelWidth;
    return w;
}

void TCustomPanel::AdjustClientRect(TRect& Rect) {
    const Integer w = FrameWidth();
    // Taken off all four sides before the base makes its own adjustment: a default panel of 185 by
    // 41 leaves 183 by 39.
    InflateRect(Rect, -w, -w);
    inherited::AdjustClientRect(Rect);
}

void TCustomPanel::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    TRect r = ClientRect();
    c.Brush()->SetColor(TControlLook::Own(Color(), clBtnFace, look.Face()));
    c.FillRect(r);
    // Flat bevels: a line of the bevel's width; a space bevel only takes room.
    auto bevel = [&](TBevelCut Cut) {
        if (Cut == TBevelCut::bvNone) return;
        // Each pass draws a frame on the edge of r and then shrinks r by a pixel, so a width of 2
        // gives two nested frames. The lambda holds r by reference, which lets the next part start
        // where this one ended. Raised and lowered bevels come out alike.
        for (Integer i = 0; i < FBevelWidth; ++i) {
            if (Cut != TBevelCut::bvSpace) TControlLook::DrawFrame(c, r, look.Line());
            InflateRect(r, -1, -1);
        }
    };
    if (FBorderStyle == TBorderStyle::bsSingle) {
        TControlLook::DrawFrame(c, r, look.Line());
        InflateRect(r, -1, -1);
    }
    // From the outside in: border line, outer bevel, border width, inner bevel. For 185 by 41 with
    // BevelWidth 2, BorderWidth 4 and no border line or inner bevel, r goes from (0, 0, 185, 41)
    // to (2, 2, 183, 39) and then to (6, 6, 179, 35).
    bevel(FBevelOuter);
    InflateRect(r, -FBorderWidth, -FBorderWidth);
    bevel(FBevelInner);
    // Background and frame are already drawn by now, so leaving here skips just the text.
    if (!FShowCaption || Caption().empty()) return;
    // The canvas gets a copy of the panel's font, so the colour set next does not alter the Font
    // property.
    c.Font()->Assign(Font());
    c.Font()->SetColor(
        LookTextColor(look, Font()->Color(), clWindowText, look.FaceText(), Enabled()));
    // Keeps the text from painting a filled box over the background.
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    const Cardinal align = FAlignment == TAlignment::taCenter         ? DT_CENTER
                           : FAlignment == TAlignment::taRightJustify ? DT_RIGHT
                                                                      : DT_LEFT;
    // Here r is what the frame left over, so the caption is aligned inside the bevels. DT_VCENTER
    // works together with DT_SINGLELINE, and a long caption therefore does not wrap.
    c.DrawText(Caption(), r, DT_SINGLELINE | DT_VCENTER | align);
}

} // namespace vcl
