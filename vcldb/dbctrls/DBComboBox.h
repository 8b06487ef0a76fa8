// TDBComboBox: a combo box bound to one field of the current record of a data set.
#pragma once

#include "vcldb/dbctrls/FieldControl.h"

namespace vcl {

// Shows the field's text: in the edit part (csDropDown), or as the item of that
// text (csDropDownList; no item when the list lacks it). Typing, and choosing an
// item with the keys, the wheel or the open list, first puts the data set into
// edit mode, and is refused with a beep when it cannot be edited. Every change
// marks the link modified, and OnChange runs whenever the text changes, also when
// a record is loaded. Leaving the control writes the text into the field; when
// the field refuses it, the control keeps the focus and the error goes on. Escape
// brings the field's text back (or first closes an open list). MaxLength follows
// the field's size.
class TDBComboBox : public detail::TFieldControl<TCustomComboBox> {
    VCL_CLASS(TDBComboBox, detail::TFieldControl<TCustomComboBox>)
public:
    explicit TDBComboBox(TComponent* AOwner) : inherited(AOwner) {}

protected:
    void DataChange() override;
    void DropDown() override;
    void ItemsChanged() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
};

} // namespace vcl
