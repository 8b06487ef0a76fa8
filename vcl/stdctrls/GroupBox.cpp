/*
 * Paints a frame whose top line is interrupted by a caption, and keeps aligned children clear of
 * both. CaptionHeight is the shared measure: Paint places the frame and the text by it, and
 * AdjustClientRect reserves its room, so a font change has to realign the children as well as
 * repaint. A dialog character that matches the caption's accelerator moves the focus into the
 * group.
 */
#include "vcl/stdctrls/GroupBox.h"

#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/ControlLook.h"

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomGroupBox, "TCustomGroupBox", )

VCL_IMPLEMENT_CLASS(TGroupBox, "TGroupBox",
    .Publish({"Align", "Anchors", "Constraints", "Caption"})
    .Publish("Color").Default(clBtnFace)
    .Publish({"ParentColor", "Ctl3D", "ParentCtl3D", "DoubleBuffered", "ParentDoubleBuffered",
              "DragCursor", "DragKind", "DragMode", "Padding", "ParentBackground", "Enabled",
              "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch", "Visible",
              "TabOrder", "TabStop", "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnDragDrop",
              "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter", "OnMouseLeave",
              "OnMouseMove", "OnMouseUp", "OnStartDrag"}))
// clang-format on

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csAcceptsControls,
                                                   TControlStyleFlag::csParentBackground});
    SetBounds(0, 0, 185, 105);
    InitColor(clBtnFace);
}

void TCustomGroupBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(Message);
        Invalidate();
        return;
    case CM_FONTCHANGED:
        inherited::Dispatch(Message);
        Realign();
        Invalidate();
        return;
    case CM_DIALOGCHAR:
        CMDialogChar(Message);
        return;
    default:
        inherited::Dispatch(Message);
    }
}

// Measures "0" rather than the caption, so an empty caption reserves the same height. The group's
// font stays assigned to the canvas afterwards.
Integer TCustomGroupBox::CaptionHeight() {
    Canvas()->Font()->Assign(Font());
    return Canvas()->TextHeight("0");
}

void TCustomGroupBox::AdjustClientRect(TRect& Rect) {
    // With a caption height of 15 the top moves down by 15 + 2 + 2 = 19, while the other sides
    // move in by 2.
    Rect.Top += CaptionHeight() + 2;
    InflateRect(Rect, -2, -2);
    inherited::AdjustClientRect(Rect);
}

void TCustomGroupBox::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const TRect client = ClientRect();
    const TColor face = TControlLook::Own(Color(), clBtnFace, look.Face());
    c.Brush()->SetColor(face);
    c.FillRect(client);
    const Integer h = CaptionHeight();
    // The frame's top line runs through the middle of the caption.
    TControlLook::DrawFrame(c, Rect(0, h / 2, client.Right, client.Bottom), look.Line());
    if (Caption().empty()) return;
    c.Font()->Assign(Font());
    TRect text = Rect(8, 0, client.Right - 8, h);
    // DT_CALCRECT measures without drawing and sets text to the caption's size. A long caption is
    // then cut off 8 pixels short of the right edge.
    c.DrawText(Caption(), text, DT_SINGLELINE | DT_CALCRECT);
    text.Right = std::min(text.Right, client.Right - 8);
    // The fill wipes out the frame line behind the caption with 2 pixels to spare on either side.
    // The rectangle then shrinks back, so the text still starts at x = 8.
    InflateRect(text, 2, 0);
    c.Brush()->SetColor(face);
    c.FillRect(text);
    InflateRect(text, -2, 0);
    c.Font()->SetColor(
        LookTextColor(look, Font()->Color(), clWindowText, look.FaceText(), Enabled()));
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.DrawText(Caption(), text, DT_SINGLELINE);
}

void TCustomGroupBox::CMDialogChar(TMessage& Message) {
    // The accelerator gives the focus to the group's first control.
    if (IsAccel(static_cast<Char>(Message.WParam), Caption()) && CanFocus()) {
        SelectFirst();
        Message.Result = 1;
        return;
    }
    inherited::Dispatch(Message);
}

} // namespace vcl
