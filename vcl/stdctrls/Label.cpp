/*
 * Measures and draws a caption with DrawText and fits the control's bounds to the result. Changes
 * of text, font, wrapping or accelerator display run through AdjustBounds, which measures with the
 * same DrawFlags that Paint draws with, so that size and picture agree. While the label is
 * loading, measuring is put off until Loaded. The control that receives the focus is held by a
 * plain pointer, and free notifications clear it when that control goes away.
 */
#include "vcl/stdctrls/Label.h"

#include "vcl/Menus.h"
#include "vcl/stdctrls/ControlLook.h"
#include "vcl/stdctrls/EditBuffer.h"

#include <algorithm>

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomLabel, "TCustomLabel",
    .DeclareProperty("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment)
        .Default(TAlignment::taLeftJustify)
    .DeclareProperty("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize)
        .Default(true)
    .DeclareProperty("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl)
    .DeclareProperty("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout)
        .Default(TTextLayout::tlTop)
    .DeclareProperty("ShowAccelChar", &TCustomLabel::ShowAccelChar,
                     &TCustomLabel::SetShowAccelChar).Default(true)
    .DeclareProperty("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent)
        .Default(false)
    .DeclareProperty("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap)
        .Default(false))

VCL_IMPLEMENT_CLASS(TLabel, "TLabel",
    .Publish({"Align", "Anchors", "Constraints", "Alignment", "AutoSize", "Caption"})
    .Publish("Color").Default(clBtnFace)
    .Publish({"ParentColor", "DragCursor", "DragKind", "DragMode", "FocusControl", "Layout",
              "ShowAccelChar", "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu",
              "ShowHint", "Touch", "Visible", "Transparent", "WordWrap", "OnClick", "OnDblClick",
              "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter",
              "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag"}))
// clang-format on

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(ControlStyle() +
                    TControlStyle{TControlStyleFlag::csOpaque, TControlStyleFlag::csReplicatable});
    SetBounds(0, 0, 65, 17);
    InitColor(clBtnFace);
}

// Withdraws the free notification, so the focus control keeps no reference to a destroyed label.
TCustomLabel::~TCustomLabel() { SetFocusControl(nullptr); }

void TCustomLabel::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        // The base class handles the change first, so AdjustBounds measures after it has taken
        // effect.
        inherited::Dispatch(Message);
        AdjustBounds();
        Invalidate();
        return;
    case CM_DIALOGCHAR:
        CMDialogChar(Message);
        return;
    default:
        inherited::Dispatch(Message);
    }
}

// ---------------------------------------------------------------- properties

void TCustomLabel::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    // Switching AutoSize off leaves the bounds as they are, because AdjustBounds then returns at
    // once.
    AdjustBounds();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    // csOpaque states that the control covers its whole area. A transparent label leaves its
    // background unpainted, so the flag has to follow the property.
    TControlStyle style = ControlStyle();
    if (Value)
        style.Exclude(TControlStyleFlag::csOpaque);
    else
        style.Include(TControlStyleFlag::csOpaque);
    SetControlStyle(style);
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
    if (FShowAccelChar == Value) return;
    FShowAccelChar = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
    if (FFocusControl == Value) return;
    // The old control is released before the new one is registered, so the label is registered
    // with one control at a time.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // Without this, CMDialogChar would call into a control that has been destroyed.
    if (Operation == TOperation::opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Loaded() {
    inherited::Loaded();
    // The setters that ran during loading could not resize the label, so it is measured once here
    // with all properties in place.
    AdjustBounds();
}

// ---------------------------------------------------------------- text

Cardinal TCustomLabel::DrawFlags() const {
    Cardinal flags = DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0u);
    if (FAlignment == TAlignment::taRightJustify)
        flags |= DT_RIGHT;
    else if (FAlignment == TAlignment::taCenter)
        flags |= DT_CENTER;
    // Without DT_NOPREFIX, DrawText swallows a single '&' and underlines the next character, which
    // changes the measured width too.
    if (!FShowAccelChar) flags |= DT_NOPREFIX;
    return flags;
}

void TCustomLabel::AdjustBounds() {
    // During loading the font or text may still change, and during destruction there is nothing
    // left to fit.
    if (!FAutoSize || IsLoading() || IsDestroying()) return;
    TCanvas& c = *Canvas();
    c.Font()->Assign(Font());
    // An empty caption still measures one blank, so the label stays findable.
    String text = Caption();
    if (text.empty() || (FShowAccelChar && text == "&")) text += ' ';
    // Without wrapping the rectangle starts at width 0 and grows to the longest line. With
    // wrapping the present width is the limit at which lines break.
    TRect r = Rect(0, 0, FWordWrap ? Width() : 0, 0);
    c.DrawText(text, r, DrawFlags() | DT_CALCRECT);
    // Wrapped text keeps the width, unless one word is wider.
    const Integer width = FWordWrap ? std::max(Width(), r.Right) : r.Right;
    Integer left = Left();
    // Moves the left edge by the change in width. For example, a label at 100 that shrinks from 65
    // to 40 wide moves to 125, and its right edge stays at 165.
    if (FAlignment == TAlignment::taRightJustify) left += Width() - width;
    SetBounds(left, Top(), width, r.Bottom);
}

void TCustomLabel::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    TRect client = ClientRect();
    if (!FTransparent) {
        c.Brush()->SetColor(TControlLook::Own(Color(), clBtnFace, look.Face()));
        c.FillRect(client);
    }
    c.Font()->Assign(Font());
    c.Font()->SetColor(
        LookTextColor(look, Font()->Color(), clWindowText, look.FaceText(), Enabled()));
    // A clear brush keeps DrawText from filling the background behind the characters, which
    // matters most for a transparent label.
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    TRect r = client;
    if (FLayout != TTextLayout::tlTop) {
        // DT_CALCRECT overwrites the rectangle it is given, so the measuring is done on a copy.
        TRect calc = client;
        c.DrawText(Caption(), calc, DrawFlags() | DT_CALCRECT);
        // In a client height of 50, text 20 high leaves room for 30: centred it starts at 15, at
        // the bottom at 30. Text taller than the label makes room negative, and its start moves
        // above the top edge.
        Integer room = client.Height() - calc.Height();
        r.Top += FLayout == TTextLayout::tlCenter ? room / 2 : room;
    }
    c.DrawText(Caption(), r, DrawFlags());
}

void TCustomLabel::CMDialogChar(TMessage& Message) {
    // Both sides are compared in lower case, so the accelerator works with or without Shift. A
    // zero character is rejected before it can equal the result for a caption.
    const Char key = LowerChar(static_cast<Char>(Message.WParam));
    if (FFocusControl && Enabled() && FShowAccelChar && key != 0 && GetHotkey(Caption()) == key &&
        FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        Message.Result = 1;
        return;
    }
    // A character that is not this label's goes on to the base class, with Result untouched here.
    inherited::Dispatch(Message);
}

} // namespace vcl
