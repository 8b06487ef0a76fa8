/*
 * Turns the events of a data source into notifications for a control. A link caches two flags,
 * active and editing; UpdateState derives them from the data set's state, and the setters notify
 * when a flag really changes. DataEvent sorts the other events and drops them while the link is
 * inactive. TFieldDataLink adds one bound field, an editing flag of its own that also needs the
 * field to be modifiable, and a modified mark that decides whether the control's value is written
 * back.
 */
#include "vcldb/db/DataLink.h"

#include "vcl/Controls.h"

namespace vcl {

namespace {

// Clears a flag when the scope ends, also by an exception.
struct ClearOnExit {
    bool& Flag;
    ~ClearOnExit() { Flag = false; }
};

} // namespace

VCL_IMPLEMENT_CLASS(TDataLink, "TDataLink")
VCL_IMPLEMENT_CLASS(TFieldDataLink, "TFieldDataLink")

// ---------------------------------------------------------------- TDataLink

TDataLink::~TDataLink() {
    if (FDataSource) FDataSource->RemoveDataLink(this);
}

void TDataLink::SetDataSource(TDataSource* Value) {
    if (Value == FDataSource) return;
    // FDataSource is not assigned here; that is left to the data source, a friend of this class.
    if (FDataSource) FDataSource->RemoveDataLink(this);
    if (Value) Value->AddDataLink(this);
}

void TDataLink::SetReadOnly(bool Value) {
    if (Value == FReadOnly) return;
    FReadOnly = Value;
    // A link made read-only while editing stops editing here, though the data set stays in its
    // state.
    UpdateState();
}

bool TDataLink::Edit() {
    if (!FReadOnly && FDataSource) FDataSource->Edit();
    // The flag is changed by the state event, not by this method, so an edit that did not come
    // about answers false.
    return FEditing;
}

void TDataLink::UpdateRecord() {
    FUpdating = true;
    ClearOnExit updating{FUpdating};
    UpdateData();
}

void TDataLink::UpdateState() {
    SetActive(FDataSource && FDataSource->State() != TDataSetState::dsInactive);
    SetEditing(FDataSource && IsEditState(FDataSource->State()) && !FReadOnly);
}

void TDataLink::SetActive(bool Value) {
    if (Value == FActive) return;
    FActive = Value;
    ActiveChanged();
}

void TDataLink::SetEditing(bool Value) {
    if (Value == FEditing) return;
    FEditing = Value;
    EditingChanged();
}

void TDataLink::DataEvent(TDataEvent Event, NativeInt Info) {
    // Handled before the active test, since this event is what makes an inactive link active.
    if (Event == TDataEvent::deUpdateState) return UpdateState();
    if (!FActive) return;
    switch (Event) {
    case TDataEvent::deFieldChange:
    case TDataEvent::deRecordChange:
        // FUpdating keeps a field written by UpdateData from reloading its own control half way; a
        // whole data set change still passes.
        if (!FUpdating) RecordChanged(reinterpret_cast<TField*>(Info));
        break;
    case TDataEvent::deDataSetChange:
        DataSetChanged();
        break;
    case TDataEvent::deDataSetScroll:
        DataSetScrolled(static_cast<Integer>(Info));
        break;
    case TDataEvent::deLayoutChange:
        LayoutChanged();
        break;
    case TDataEvent::deUpdateRecord:
        UpdateRecord();
        break;
    case TDataEvent::deCheckBrowseMode:
        CheckBrowseMode();
        break;
    case TDataEvent::deFocusControl:
        FocusControl(reinterpret_cast<TField**>(Info));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- TFieldDataLink

void TFieldDataLink::SetFieldName(const String& Value) {
    if (Value == FFieldName) return;
    TField* field = LookupField(Value);
    FFieldName = Value;
    SetField(field);
}

bool TFieldDataLink::CanModify() const { return !ReadOnly() && FField && FField->CanModify(); }

bool TFieldDataLink::Edit() {
    if (CanModify()) TDataLink::Edit();
    // This is the field link's own FEditing, not the private one of the base class.
    return FEditing;
}

TField* TFieldDataLink::LookupField(const String& Name) const {
    return Active() && !Name.empty() ? DataSet()->FieldByName(Name) : nullptr;
}

void TFieldDataLink::SetField(TField* Value) {
    // No callback runs when the binding stays the same, as when a name is set while the link is
    // inactive.
    if (Value == FField) return;
    FField = Value;
    EditingChanged();
    RecordChanged(nullptr);
}

void TFieldDataLink::SetEditing(bool Value) {
    if (Value == FEditing) return;
    FEditing = Value;
    // Entering or leaving editing drops the mark, so an edit starts without a pending value.
    FModified = false;
    if (FOnEditingChange) FOnEditingChange(this);
}

void TFieldDataLink::ActiveChanged() {
    // Bind, tell the control, then load: a control that refuses the field's kind
    // does so before it is handed a value. A reopened data set's field may reuse
    // the old one's address, so the old one is dropped first in any case.
    const bool hadField = FField != nullptr;
    FField = nullptr;
    FField = LookupField(FFieldName);
    EditingChanged();
    if (FOnActiveChange) FOnActiveChange(this);
    // On closing there was a field and now there is none, so the control is notified once more and
    // can empty itself.
    if (FField || hadField) RecordChanged(nullptr);
}

void TFieldDataLink::EditingChanged() { SetEditing(TDataLink::Editing() && CanModify()); }

void TFieldDataLink::FocusControl(TField** Field) {
    if (!*Field || *Field != FField) return;
    auto* control = dynamic_cast<TWinControl*>(FControl);
    if (!control || !control->CanFocus()) return;
    *Field = nullptr;
    control->SetFocus();
}

void TFieldDataLink::RecordChanged(TField* Field) {
    if (Field && Field != FField) return;
    // Whatever the callback does to the control, a loaded value is no edit.
    ClearOnExit loaded{FModified};
    if (FOnDataChange) FOnDataChange(this);
}

void TFieldDataLink::UpdateData() {
    if (!FModified) return;
    // With no field bound the mark is dropped without a write.
    if (FField && FOnUpdateData) FOnUpdateData(this);
    FModified = false;
}

} // namespace vcl
