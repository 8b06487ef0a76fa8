/*
 * Answers how long a field's text may be and which keys would change it.
 */
#include "vcldb/dbctrls/FieldControl.h"

namespace vcl::detail {

// A null field gives 0, so an unbound control has no limit.
Integer FieldMaxLength(const TField* Field) {
    // Class information, not a dynamic_cast: asked at every record.
    return Field && Field->InheritsFrom(ClassOf<TStringField>()) ? Field->Size() : 0;
}

bool IsTextEditingKey(Word Key, TShiftState Shift) {
    using enum TShiftStateFlag;
    // Alt combinations, such as Alt+Backspace, are not counted as editing.
    if (Shift.Contains(ssAlt)) return false;
    const bool ctrl = Shift.Contains(ssCtrl);
    switch (Key) {
    case VK_DELETE:
        return true;
    case VK_BACK:
        return ctrl;
    case VK_INSERT:
        return Shift.Contains(ssShift) && !ctrl;
    case 'X':
    case 'V':
    case 'Z':
        return ctrl;
    default:
        return false;
    }
}

} // namespace vcl::detail
