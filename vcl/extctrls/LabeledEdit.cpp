/*
 * Keeps a separate label control placed beside an edit. The edit creates and owns the label, but
 * gives it the edit's own parent, so the label can lie outside the edit's bounds. A move, a new
 * parent, a changed position or spacing, and a new caption or font all lead to SetupLabel, which
 * works out the place from both controls' current sizes. Visibility and enabled state are copied
 * as the edit's messages arrive. The label can be freed before the edit, so FEditLabel is tested
 * for null before use.
 */
#include "vcl/extctrls/LabeledEdit.h"

namespace vcl {

VCL_ENUM_TYPEINFO(TLabelPosition, "lpAbove", "lpBelow", "lpLeft", "lpRight")

// clang-format off
// The label's place follows its edit, so a form stores only its size.
VCL_IMPLEMENT_CLASS(TBoundLabel, "TBoundLabel",
    .Publish("Left").Stored(false)
    .Publish("Top").Stored(false)
    .Publish({"AutoSize", "Caption"})
    .Publish("Color").Default(clBtnFace)
    .Publish({"ParentColor", "DragCursor", "DragKind", "DragMode", "Font", "Layout", "ParentFont",
              "ShowAccelChar", "Transparent", "WordWrap", "OnClick", "OnDblClick", "OnDragDrop",
              "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter", "OnMouseLeave",
              "OnMouseMove", "OnMouseUp", "OnStartDrag"}))

VCL_IMPLEMENT_CLASS(TCustomLabeledEdit, "TCustomLabeledEdit", )

VCL_IMPLEMENT_CLASS(TLabeledEdit, "TLabeledEdit",
    .Publish({"Alignment", "Align", "Anchors", "Constraints", "AutoSelect", "AutoSize",
              "BorderStyle", "CharCase", "Color"})
    .Publish("ParentColor").Default(false)
    .Publish({"DragCursor", "DragKind", "DragMode"})
    .Property("EditLabel", &TLabeledEdit::EditLabel, nullptr)
    .Publish("HideSelection")
    .Property("LabelPosition", &TLabeledEdit::LabelPosition, &TLabeledEdit::SetLabelPosition)
        .Default(TLabelPosition::lpAbove)
    .Property("LabelSpacing", &TLabeledEdit::LabelSpacing, &TLabeledEdit::SetLabelSpacing)
        .Default(3)
    .Publish({"MaxLength", "PasswordChar", "ReadOnly", "Enabled", "Font", "ParentFont",
              "ParentShowHint", "PopupMenu", "ShowHint", "Touch", "Visible", "TabOrder"})
    .Publish("TabStop").Default(true)
    .Publish({"Text", "OnChange", "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown",
              "OnKeyPress", "OnKeyUp", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown",
              "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag"})
    .Method("SelectAll", &TLabeledEdit::SelectAll)
    .Method("Clear", &TLabeledEdit::Clear))
// clang-format on

TBoundLabel::TBoundLabel(TComponent* AOwner) : TCustomLabel(AOwner) {
    SetName("SubLabel");
    SetSubComponent(true);
}

void TBoundLabel::Dispatch(TMessage& Message) {
    // The base class goes first, so that SetupLabel measures the label after it has taken on its
    // new size.
    inherited::Dispatch(Message);
    if (Message.Msg == CM_TEXTCHANGED || Message.Msg == CM_FONTCHANGED)
        if (auto* edit = dynamic_cast<TCustomLabeledEdit*>(Owner())) edit->SetupLabel();
}

TCustomLabeledEdit::TCustomLabeledEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    // FEditLabel stays null until the label is fully built, so a message sent from its constructor
    // finds SetupLabel doing nothing.
    FEditLabel = new TBoundLabel(this);
    // Asks to be told when the label is destroyed; Notification then clears the pointer.
    FEditLabel->FreeNotification(this);
    FEditLabel->SetFocusControl(this);
}

TCustomLabeledEdit::~TCustomLabeledEdit() {
    // The label lives on the edit's parent; it goes with the edit.
    if (FEditLabel) {
        // This runs ahead of the base destructors, while the edit that the label refers to as
        // owner and focus control still stands.
        FEditLabel->RemoveFreeNotification(this);
        delete FEditLabel;
        FEditLabel = nullptr;
    }
}

void TCustomLabeledEdit::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FEditLabel) FEditLabel = nullptr;
}

void TCustomLabeledEdit::Dispatch(TMessage& Message) {
    // Handled by the base first, so that Visible and Enabled are read after its part is done.
    inherited::Dispatch(Message);
    if (!FEditLabel) return;
    switch (Message.Msg) {
    case CM_VISIBLECHANGED:
        FEditLabel->SetVisible(Visible());
        break;
    case CM_ENABLEDCHANGED:
        FEditLabel->SetEnabled(Enabled());
        break;
    default:
        break;
    }
}

void TCustomLabeledEdit::SetParent(TWinControl* AParent) {
    inherited::SetParent(AParent);
    if (!FEditLabel) return;
    // A null parent is passed on as well, so the label leaves the form together with its edit.
    FEditLabel->SetParent(AParent);
    FEditLabel->SetVisible(Visible());
    SetupLabel();
}

void TCustomLabeledEdit::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Size matters as much as position here, since lpBelow and lpRight measure from the edit's far
    // edges.
    SetupLabel();
}

void TCustomLabeledEdit::SetLabelPosition(TLabelPosition Value) {
    if (FLabelPosition == Value) return;
    FLabelPosition = Value;
    SetupLabel();
}

void TCustomLabeledEdit::SetLabelSpacing(Integer Value) {
    if (FLabelSpacing == Value) return;
    FLabelSpacing = Value;
    SetupLabel();
}

// For an edit at 100, 50 and 21 high, with a 40 by 13 label and a spacing of 3, lpAbove gives y =
// 50 - 13 - 3 = 34, lpBelow gives y = 74, and lpLeft gives x = 57, y = 54. Nothing clips the
// result, so an edit near the parent's top or left edge can push its label to negative
// coordinates. A position set on the label directly lasts until the next call.
void TCustomLabeledEdit::SetupLabel() {
    if (!FEditLabel) return;
    const Integer w = FEditLabel->Width(), h = FEditLabel->Height();
    Integer x = Left(), y = Top();
    switch (FLabelPosition) {
    case TLabelPosition::lpAbove:
        y = Top() - h - FLabelSpacing;
        break;
    case TLabelPosition::lpBelow:
        y = Top() + Height() + FLabelSpacing;
        break;
    case TLabelPosition::lpLeft:
        x = Left() - w - FLabelSpacing;
        y = Top() + (Height() - h) / 2;
        break;
    case TLabelPosition::lpRight:
        x = Left() + Width() + FLabelSpacing;
        // A label taller than the edit sticks out evenly above and below: 31 against 21 starts 5
        // higher.
        y = Top() + (Height() - h) / 2;
        break;
    }
    // The label keeps its own size; only its position changes.
    FEditLabel->SetBounds(x, y, w, h);
}

} // namespace vcl
