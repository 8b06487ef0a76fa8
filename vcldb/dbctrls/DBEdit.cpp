#include "vcldb/dbctrls/DBEdit.h"

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TDBEdit, "TDBEdit",
    .Publish({"Alignment", "Align", "Anchors", "Constraints", "AutoSelect", "AutoSize",
              "BorderStyle", "CharCase", "Color"})
    .Publish("ParentColor").Default(false)
    .Property("DataField", &TDBEdit::DataField, &TDBEdit::SetDataField)
    .Property("DataSource", &TDBEdit::DataSource, &TDBEdit::SetDataSource)
    .Publish({"DragCursor", "DragKind", "DragMode", "HideSelection", "PasswordChar", "ReadOnly",
              "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch",
              "Visible", "TabOrder"})
    .Publish("TabStop").Default(true)
    // What the edit shows, for reading only: the field is what a form stores.
    .Property("Text", &TControl::Text, nullptr, TypeInfo_TCaption())
    .Publish({"OnChange", "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
              "OnKeyUp", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter",
              "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag"})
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
