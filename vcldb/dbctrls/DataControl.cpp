/*
 * Helpers for data-aware controls that take the link and control as arguments and keep no state.
 */
#include "vcldb/dbctrls/DataControl.h"

namespace vcl::detail {

void LinkDataSource(TFieldDataLink& Link, TDataSource* Value, TComponent* Control) {
    if (Value == Link.DataSource()) return;
    Link.SetDataSource(Value);
    // Asks the source to tell the control when it is destroyed, so the link can be cleared in
    // time.
    if (Value) Value->FreeNotification(Control);
}

Integer FieldMaxLength(const TField* Field) {
    return dynamic_cast<const TStringField*>(Field) ? Field->Size() : 0;
}

bool BeginEdit(TFieldDataLink& Link) {
    if (Link.Edit()) return true;
    MessageBeep(0);
    return false;
}

bool IsTextEditingKey(Word Key, TShiftState Shift) {
    using enum TShiftStateFlag;
    if (Shift.Contains(ssAlt)) return false;
    const bool ctrl = Shift.Contains(ssCtrl);
    switch (Key) {
    case VK_DELETE:
        return true;
    case VK_BACK:
        return ctrl;
    case VK_INSERT:
        // Shift+Insert pastes, while Ctrl+Insert copies and changes nothing.
        return Shift.Contains(ssShift) && !ctrl;
    case 'X':
    case 'V':
    case 'Z':
        return ctrl;
    default:
        return false;
    }
}

void UpdateRecordOrKeepFocus(TFieldDataLink& Link, TWinControl& Control) {
    try {
        Link.UpdateRecord();
    } catch (...) {
        // The focus returns before the error goes on, so the user lands on the refused value.
        if (Control.CanFocus()) Control.SetFocus();
        throw;
    }
}

} // namespace vcl::detail
