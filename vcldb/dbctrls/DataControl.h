// What the data-aware text controls share: how they follow their data source, how
// long their text may be, which keys change the text, and writing the text back
// when the focus leaves.
#pragma once

#include "vcl/Controls.h"
#include "vcldb/db/DataLink.h"

namespace vcl::detail {

// Points the link at Value and watches it for its destruction; nothing when it is
// already the link's data source.
void LinkDataSource(TFieldDataLink& Link, TDataSource* Value, TComponent* Control);
// The most characters a field takes: the size of a sized string field, else 0
// (no limit).
Integer FieldMaxLength(const TField* Field);
// Asks for edit mode before a user's change; false, with a beep, when the data set
// cannot edit the field.
bool BeginEdit(TFieldDataLink& Link);
// A key that changes the text of an edit (Delete, Ctrl+Backspace, cutting,
// pasting, undoing), as opposed to one that moves the caret or selects.
bool IsTextEditingKey(Word Key, TShiftState Shift);
// The link writes the control's pending value; when the record refuses it the
// control takes the focus back, still marked modified, and the error goes on.
void UpdateRecordOrKeepFocus(TFieldDataLink& Link, TWinControl& Control);

} // namespace vcl::detail
