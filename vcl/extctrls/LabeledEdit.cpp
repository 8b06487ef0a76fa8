#include "vcl/extctrls/LabeledEdit.h"

#include "vcl/stdctrls/Published.h"

namespace vcl {

VCL_ENUM_TYPEINFO(TLabelPosition, "lpAbove", "lpBelow", "lpLeft", "lpRight")

// clang-format off
// The label's place follows its edit, so a form stores only its size.
VCL_IMPLEMENT_CLASS(TBoundLabel, "TBoundLabel",
    .Property("Left", &TControl::Left, &TControl::SetLeft).Stored(false)
    .Property("Top", &TControl::Top, &TControl::SetTop).Stored(false)
    .Property("AutoSize", &TBoundLabel::AutoSize, &TBoundLabel::SetAutoSize).Default(true)
    VCL_PUBLISH_CAPTION
    VCL_PUBLISH_COLOR(clBtnFace, true)
    VCL_PUBLISH_DRAG
    .Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored)
    .Property("Layout", &TBoundLabel::Layout, &TBoundLabel::SetLayout)
        .Default(TTextLayout::tlTop)
    .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true)
    .Property("ShowAccelChar", &TBoundLabel::ShowAccelChar, &TBoundLabel::SetShowAccelChar)
        .Default(true)
    .Property("Transparent", &TBoundLabel::Transparent, &TBoundLabel::SetTransparent)
        .Default(false)
    .Property("WordWrap", &TBoundLabel::WordWrap, &TBoundLabel::SetWordWrap).Default(false)
    VCL_PUBLISH_ONCLICK
    VCL_PUBLISH_ONDBLCLICK
    VCL_PUBLISH_MOUSE_EVENTS)

VCL_IMPLEMENT_CLASS(TCustomLabeledEdit, "TCustomLabeledEdit", )

VCL_IMPLEMENT_CLASS(TLabeledEdit, "TLabeledEdit",
    .Property("Alignment", &TLabeledEdit::Alignment, &TLabeledEdit::SetAlignment)
        .Default(TAlignment::taLeftJustify)
    VCL_PUBLISH_PLACEMENT
    .Property("AutoSelect", &TLabeledEdit::AutoSelect, &TLabeledEdit::SetAutoSelect).Default(true)
    .Property("AutoSize", &TLabeledEdit::AutoSize, &TLabeledEdit::SetAutoSize).Default(true)
    .Property("BorderStyle", &TLabeledEdit::BorderStyle, &TLabeledEdit::SetBorderStyle,
              TypeInfo_TBorderStyle())
        .Default(TBorderStyle::bsSingle)
    .Property("CharCase", &TLabeledEdit::CharCase, &TLabeledEdit::SetCharCase)
        .Default(TEditCharCase::ecNormal)
    VCL_PUBLISH_COLOR(clWindow, false)
    VCL_PUBLISH_DRAG
    .Property("EditLabel", &TLabeledEdit::EditLabel, nullptr)
    .Property("HideSelection", &TLabeledEdit::HideSelection, &TLabeledEdit::SetHideSelection)
        .Default(true)
    .Property("LabelPosition", &TLabeledEdit::LabelPosition, &TLabeledEdit::SetLabelPosition)
        .Default(TLabelPosition::lpAbove)
    .Property("LabelSpacing", &TLabeledEdit::LabelSpacing, &TLabeledEdit::SetLabelSpacing)
        .Default(3)
    .Property("MaxLength", &TLabeledEdit::MaxLength, &TLabeledEdit::SetMaxLength).Default(0)
    .Property("PasswordChar", &TLabeledEdit::PasswordChar, &TLabeledEdit::SetPasswordChar)
        .Default(Char(0))
    .Property("ReadOnly", &TLabeledEdit::ReadOnly, &TLabeledEdit::SetReadOnly).Default(false)
    VCL_PUBLISH_STATE
    VCL_PUBLISH_TABS(true)
    .Property("Text", &TControl::Text, &TControl::SetTextProp, TypeInfo_TCaption())
    .Property("OnChange", &TLabeledEdit::OnChange, &TLabeledEdit::SetOnChange)
    VCL_PUBLISH_ONCLICK
    VCL_PUBLISH_ONDBLCLICK
    VCL_PUBLISH_KEY_EVENTS
    VCL_PUBLISH_MOUSE_EVENTS
    .Method("SelectAll", &TLabeledEdit::SelectAll)
    .Method("Clear", &TLabeledEdit::Clear))
// clang-format on

TBoundLabel::TBoundLabel(TComponent* AOwner) : TCustomLabel(AOwner) {
    SetName("SubLabel");
    SetSubComponent(true);
}

void TBoundLabel::Dispatch(TMessage& Message) {
    inherited::Dispatch(Message);
    if (Message.Msg == CM_TEXTCHANGED || Message.Msg == CM_FONTCHANGED)
        if (auto* edit = dynamic_cast<TCustomLabeledEdit*>(Owner())) edit->SetupLabel();
}

TCustomLabeledEdit::TCustomLabeledEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    FEditLabel = new TBoundLabel(this);
    FEditLabel->FreeNotification(this);
    FEditLabel->SetFocusControl(this);
}

TCustomLabeledEdit::~TCustomLabeledEdit() {
    // The label lives on the edit's parent; it goes with the edit.
    if (FEditLabel) {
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
    FEditLabel->SetParent(AParent);
    FEditLabel->SetVisible(Visible());
    SetupLabel();
}

void TCustomLabeledEdit::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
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
        y = Top() + (Height() - h) / 2;
        break;
    }
    FEditLabel->SetBounds(x, y, w, h);
}

} // namespace vcl
