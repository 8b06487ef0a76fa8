#include "vcldb/dbctrls/DBEdit.h"

#include "vcl/stdctrls/Published.h"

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

void TDBEdit::DataChange() {
    TField* field = Field();
    SetMaxLength(detail::FieldMaxLength(field));
    const String text = !field                               ? String()
                        : FFocused && DataLink().CanModify() ? field->Text()
                                                             : field->DisplayText();
    // The same text again (the record entering edit mode) keeps caret and selection.
    if (ConvertCase(text, CharCase()) != Text()) SetText(text);
}

void TDBEdit::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    if (detail::IsTextEditingKey(Key, Shift) && !BeginEdit()) Key = 0;
}

void TDBEdit::KeyPress(Char& Key) {
    inherited::KeyPress(Key);
    if (Key == 27) {
        Reset();
        Key = 0;
    } else if ((Key >= ' ' || Key == 8) && !BeginEdit()) {
        Key = 0;
    }
}

void TDBEdit::SetFocused(bool Value) {
    if (Value == FFocused) return;
    FFocused = Value;
    // A pending edit stays as typed.
    if (!DataLink().IsModified()) DataLink().Reset();
}

void TDBEdit::DoEnter() {
    SetFocused(true);
    inherited::DoEnter();
}

// Runs once the text is written: the field's display text again.
void TDBEdit::DoExit() {
    SetFocused(false);
    inherited::DoExit();
}

} // namespace vcl
