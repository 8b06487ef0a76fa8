#include "vcldb/dbctrls/DBComboBox.h"

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TDBComboBox, "TDBComboBox",
    .Publish({"Style", "Align", "Anchors", "Constraints", "AutoComplete", "CharCase", "Color"})
    .Publish("ParentColor").Default(false)
    .Property("DataField", &TDBComboBox::DataField, &TDBComboBox::SetDataField)
    .Property("DataSource", &TDBComboBox::DataSource, &TDBComboBox::SetDataSource)
    .Publish({"DragCursor", "DragKind", "DragMode", "DropDownCount", "ReadOnly", "Sorted",
              "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch",
              "Visible", "TabOrder"})
    .Publish("TabStop").Default(true)
    // What the combo box shows, for reading only: the field is what a form stores.
    .Property("Text", &TControl::Text, nullptr, TypeInfo_TCaption())
    .Publish({"Items", "OnChange", "OnClick", "OnCloseUp", "OnDblClick", "OnDropDown", "OnEnter",
              "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnDragDrop", "OnDragOver",
              "OnEndDrag", "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove",
              "OnMouseUp", "OnStartDrag", "OnSelect"})
    .Method("SelectAll", &TDBComboBox::SelectAll))
// clang-format on

void TDBComboBox::DataChange() {
    TField* field = Field();
    SetMaxLength(detail::FieldMaxLength(field));
    const String text = field ? field->Text() : String();
    const Integer item = Items()->IndexOf(text);
    if (Style() == TComboBoxStyle::csDropDownList)
        SetItemIndex(item);
    else if (ConvertCase(text, CharCase()) != Text())
        SetText(text);
    else if (item >= 0 && item != ItemIndex())
        SetItemIndex(item); // the same text, now an item of the list
}

// Items that arrive after the record (a list filled when the window is made) may
// now hold the field's value.
void TDBComboBox::ItemsChanged() {
    if (!DataLink().IsModified()) DataLink().Reset();
}

// The open list is there to choose from: choosing edits.
void TDBComboBox::DropDown() {
    DataLink().Edit();
    inherited::DropDown();
}

void TDBComboBox::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    bool edits = detail::IsTextEditingKey(Key, Shift);
    if (!Shift.Contains(TShiftStateFlag::ssAlt) && !DroppedDown()) switch (Key) {
        case VK_UP:
        case VK_DOWN:
            edits = true;
            break;
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
            // They choose items in a fixed list, and move the caret in an edit.
            edits = edits || Style() == TComboBoxStyle::csDropDownList;
            break;
        case VK_ESCAPE:
            Reset();
            Key = 0;
            return;
        default:
            break;
        }
    if (edits && !BeginEdit()) Key = 0;
}

void TDBComboBox::KeyPress(Char& Key) {
    inherited::KeyPress(Key);
    // Escape was the key's: it closed the list or reset the field.
    if (Key == 27 || ((Key >= ' ' || Key == 8) && !BeginEdit())) Key = 0;
}

bool TDBComboBox::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    if (!DroppedDown() && !BeginEdit()) return true;
    return inherited::DoMouseWheelDown(Shift, MousePos);
}

bool TDBComboBox::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (!DroppedDown() && !BeginEdit()) return true;
    return inherited::DoMouseWheelUp(Shift, MousePos);
}

} // namespace vcl
