#include "vcldb/dbctrls/DBEdit.h"

#include "vcl/stdctrls/Published.h"
#include "vcldb/dbctrls/DataControl.h"

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TDBEdit, "TDBEdit",
    .Property("Alignment", &TDBEdit::Alignment, &TDBEdit::SetAlignment)
        .Default(TAlignment::taLeftJustify)
    VCL_PUBLISH_PLACEMENT
    .Property("AutoSelect", &TDBEdit::AutoSelect, &TDBEdit::SetAutoSelect).Default(true)
    .Property("AutoSize", &TDBEdit::AutoSize, &TDBEdit::SetAutoSize).Default(true)
    .Property("BorderStyle", &TDBEdit::BorderStyle, &TDBEdit::SetBorderStyle,
              TypeInfo_TBorderStyle())
        .Default(TBorderStyle::bsSingle)
    .Property("CharCase", &TDBEdit::CharCase, &TDBEdit::SetCharCase)
        .Default(TEditCharCase::ecNormal)
    VCL_PUBLISH_COLOR(clWindow, false)
    .Property("DataField", &TDBEdit::DataField, &TDBEdit::SetDataField)
    .Property("DataSource", &TDBEdit::DataSource, &TDBEdit::SetDataSource)
    VCL_PUBLISH_DRAG
    .Property("HideSelection", &TDBEdit::HideSelection, &TDBEdit::SetHideSelection).Default(true)
    .Property("PasswordChar", &TDBEdit::PasswordChar, &TDBEdit::SetPasswordChar)
        .Default(Char(0))
    .Property("ReadOnly", &TDBEdit::ReadOnly, &TDBEdit::SetReadOnly).Default(false)
    VCL_PUBLISH_STATE
    VCL_PUBLISH_TABS(true)
    // What the edit shows, for reading only: the field is what a form stores.
    .Property("Text", &TControl::Text, nullptr, TypeInfo_TCaption())
    .Property("OnChange", &TDBEdit::OnChange, &TDBEdit::SetOnChange)
    VCL_PUBLISH_ONCLICK
    VCL_PUBLISH_ONDBLCLICK
    VCL_PUBLISH_KEY_EVENTS
    VCL_PUBLISH_MOUSE_EVENTS
    .Method("SelectAll", &TDBEdit::SelectAll))
// clang-format on

TDBEdit::TDBEdit(TComponent* AOwner) : inherited(AOwner) {
    FDataLink = std::make_unique<TFieldDataLink>();
    FDataLink->SetControl(this);
    FDataLink->SetOnDataChange(TNotifyEvent(this, &TDBEdit::DataChange));
    FDataLink->SetOnEditingChange(TNotifyEvent(this, &TDBEdit::EditingChange));
    FDataLink->SetOnUpdateData(TNotifyEvent(this, &TDBEdit::UpdateData));
    // Nothing to edit until a data set is editing the field.
    inherited::SetReadOnly(true);
}

TDBEdit::~TDBEdit() { FDataLink.reset(); }

void TDBEdit::SetDataSource(TDataSource* Value) { detail::LinkDataSource(*FDataLink, Value, this); }

void TDBEdit::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && FDataLink && AComponent == DataSource())
        SetDataSource(nullptr);
}

// ---------------------------------------------------------------- the link's callbacks

void TDBEdit::DataChange(TObject*) {
    TField* field = FDataLink->Field();
    SetMaxLength(detail::FieldMaxLength(field));
    const String text = !field                               ? String()
                        : FFocused && FDataLink->CanModify() ? field->Text()
                                                             : field->DisplayText();
    // The same text again (the record entering edit mode) keeps caret and selection.
    if (ConvertCase(text, CharCase()) != Text()) SetText(text);
}

// The text takes the user's edits only while the data set is editing the field.
void TDBEdit::EditingChange(TObject*) { inherited::SetReadOnly(!FDataLink->Editing()); }

void TDBEdit::UpdateData(TObject*) { FDataLink->Field()->SetText(Text()); }

// ---------------------------------------------------------------- editing

void TDBEdit::Change() {
    FDataLink->Modified();
    inherited::Change();
}

void TDBEdit::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    if (detail::IsTextEditingKey(Key, Shift) && !detail::BeginEdit(*FDataLink)) Key = 0;
}

void TDBEdit::KeyPress(Char& Key) {
    inherited::KeyPress(Key);
    if (Key == 27) {
        FDataLink->Reset();
        SelectAll();
        Key = 0;
    } else if ((Key >= ' ' || Key == 8) && !detail::BeginEdit(*FDataLink)) {
        Key = 0;
    }
}

// ---------------------------------------------------------------- focus

void TDBEdit::SetFocused(bool Value) {
    if (Value == FFocused) return;
    FFocused = Value;
    // A pending edit stays as typed.
    if (!FDataLink->IsModified()) FDataLink->Reset();
}

void TDBEdit::DoEnter() {
    SetFocused(true);
    inherited::DoEnter();
}

void TDBEdit::CMExit(TMessage& Message) {
    try {
        detail::UpdateRecordOrKeepFocus(*FDataLink, *this);
    } catch (...) {
        SelectAll();
        throw;
    }
    SetFocused(false);
    inherited::CMExit(Message);
}

} // namespace vcl
