// TDBEdit: an edit bound to one field of the current record of a data set.
#pragma once

#include "vcldb/dbctrls/FieldControl.h"

namespace vcl {

// Shows the field's text: its DisplayText, or its Text while focused and
// editable. The first keystroke that changes the text puts the data set into edit
// mode (or is refused with a beep when it cannot be edited); every change marks
// the link modified, and OnChange runs whenever the text changes, also when a
// record is loaded. Leaving the control writes the text into the field; when the
// field refuses it, the control keeps the focus and the error goes on. Escape
// brings the field's text back. MaxLength follows the field's size.
class TDBEdit : public detail::TFieldControl<TCustomEdit> {
    VCL_CLASS(TDBEdit, detail::TFieldControl<TCustomEdit>)
public:
    explicit TDBEdit(TComponent* AOwner) : inherited(AOwner) {}

protected:
    void DataChange() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void DoEnter() override;
    void DoExit() override;

private:
    // Shows the field's edit text while focused, its display text otherwise.
    void SetFocused(bool Value);

    bool FFocused = false;
};

} // namespace vcl
