/*
 * Runs a record cursor as a state machine on top of the Internal methods that descendants supply.
 * Opening builds one field per column and loads the first record into FBuffer; moves, edits and
 * posts then work on that buffer and tell the data sources through DataEvent. Methods that leave
 * the current record call CheckBrowseMode first, which posts or cancels a pending edit and may
 * raise before anything has moved. FOldBuffer keeps what Cancel restores, and FBof, FEof and
 * FHasRecord describe where the cursor stands.
 */
#include "vcldb/db/DataSet.h"

#include "vcldb/db/DataLink.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace vcl {

VCL_ENUM_TYPEINFO(TDataSetState, "dsInactive", "dsBrowse", "dsEdit", "dsInsert", "dsSetKey",
                  "dsCalcFields", "dsFilter", "dsNewValue", "dsOldValue", "dsCurValue",
                  "dsBlockRead", "dsInternalCalc", "dsOpening")

VCL_IMPLEMENT_CLASS(
    TDataSet, "TDataSet",
    .Property("Active", &TDataSet::Active, &TDataSet::SetActive)
        .Default(false)
        .Property("BeforeOpen", &TDataSet::BeforeOpen, &TDataSet::SetBeforeOpen)
        .Property("AfterOpen", &TDataSet::AfterOpen, &TDataSet::SetAfterOpen)
        .Property("BeforeClose", &TDataSet::BeforeClose, &TDataSet::SetBeforeClose)
        .Property("AfterClose", &TDataSet::AfterClose, &TDataSet::SetAfterClose)
        .Property("BeforeInsert", &TDataSet::BeforeInsert, &TDataSet::SetBeforeInsert)
        .Property("AfterInsert", &TDataSet::AfterInsert, &TDataSet::SetAfterInsert)
        .Property("BeforeEdit", &TDataSet::BeforeEdit, &TDataSet::SetBeforeEdit)
        .Property("AfterEdit", &TDataSet::AfterEdit, &TDataSet::SetAfterEdit)
        .Property("BeforePost", &TDataSet::BeforePost, &TDataSet::SetBeforePost)
        .Property("AfterPost", &TDataSet::AfterPost, &TDataSet::SetAfterPost)
        .Property("BeforeCancel", &TDataSet::BeforeCancel, &TDataSet::SetBeforeCancel)
        .Property("AfterCancel", &TDataSet::AfterCancel, &TDataSet::SetAfterCancel)
        .Property("BeforeDelete", &TDataSet::BeforeDelete, &TDataSet::SetBeforeDelete)
        .Property("AfterDelete", &TDataSet::AfterDelete, &TDataSet::SetAfterDelete)
        .Property("BeforeScroll", &TDataSet::BeforeScroll, &TDataSet::SetBeforeScroll)
        .Property("AfterScroll", &TDataSet::AfterScroll, &TDataSet::SetAfterScroll)
        .Property("BeforeRefresh", &TDataSet::BeforeRefresh, &TDataSet::SetBeforeRefresh)
        .Property("AfterRefresh", &TDataSet::AfterRefresh, &TDataSet::SetAfterRefresh)
        .Property("OnNewRecord", &TDataSet::OnNewRecord, &TDataSet::SetOnNewRecord)
        .DeclareProperty("FieldDefs", &TDataSet::FieldDefs, &TDataSet::SetFieldDefs)
        .DeclareProperty("ReadOnly", &TDataSet::ReadOnly, &TDataSet::SetReadOnly)
        .Default(false)
        // Callable by name, so that scripts drive a form's data sets as code does.
        .Method("Open", &TDataSet::Open)
        .Method("Close", &TDataSet::Close)
        .Method("First", &TDataSet::First)
        .Method("Last", &TDataSet::Last)
        .Method("Next", &TDataSet::Next)
        .Method("Prior", &TDataSet::Prior)
        .Method("Edit", &TDataSet::Edit)
        .Method("Insert", &TDataSet::Insert)
        .Method("Append", &TDataSet::Append)
        .Method("Post", &TDataSet::Post)
        .Method("Cancel", &TDataSet::Cancel)
        .Method("Delete", &TDataSet::Delete)
        .Method("Refresh", &TDataSet::Refresh))

TDataSet::TDataSet(TComponent* AOwner)
    : TComponent(AOwner), FFieldDefs(std::make_unique<TFieldDefs>(this)),
      FFields(std::make_unique<TFields>(this)) {}

// Both loops take from the back until the list is empty, so they rely on SetDataSet(nullptr) and
// on a field's destructor to take the entry out.
TDataSet::~TDataSet() {
    while (!FDataSources.empty())
        FDataSources.back()->SetDataSet(nullptr);
    // Persistent fields go with their data set, as a list's actions go with it.
    while (FFields->Count() > 0)
        delete FFields->Fields(FFields->Count() - 1);
}

void TDataSet::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (Integer i = 0; i < FFields->Count(); ++i)
        if (TField* f = FFields->Fields(i); f->Owner() == Root) Proc(f);
}

// ---------------------------------------------------------------- opening and closing

void TDataSet::SetActive(bool Value) {
    if (IsLoading()) {
        // While the component is being read the wish is only noted; Loaded opens the data set once
        // reading is done.
        FStreamedActive = Value;
        return;
    }
    if (Value == Active()) return;
    if (Value)
        DoOpen();
    else
        DoClose();
}

void TDataSet::Loaded() {
    TComponent::Loaded();
    if (FStreamedActive) {
        // Cleared before Open, so an open that raises is not tried again by a later Loaded.
        FStreamedActive = false;
        Open();
    }
}

void TDataSet::DoOpen() {
    Fire(FBeforeOpen);
    // Set directly and not through SetState, so the links hear nothing until the fields and the
    // first record are there. Active() already answers true from here on.
    FState = TDataSetState::dsOpening;
    try {
        InternalOpen();
        // Needs the FieldDefs that InternalOpen has just filled.
        CreateFields();
        // Sizes the buffer to the columns, so fields of an empty data set still find a slot to
        // read.
        ClearBuffer();
        FHasRecord = InternalFirst(FBuffer);
        FBof = true;
        FEof = !FHasRecord;
        // Links see the data set open here; one that refuses it (a field of the wrong
        // kind, a missing field) closes it again, so no link is left half bound.
        SetState(TDataSetState::dsBrowse);
    } catch (...) {
        // Closes without raising, so the caller gets the error that stopped the opening. AfterOpen
        // runs outside this block: an error there leaves the data set open.
        CloseForDestroy();
        throw;
    }
    Fire(FAfterOpen);
    if (FHasRecord) Fire(FAfterScroll);
}

void TDataSet::DoClose() {
    // Posts or cancels a pending edit; if that raises, nothing has been closed yet.
    CheckBrowseMode();
    Fire(FBeforeClose);
    std::exception_ptr error;
    try {
        SetState(TDataSetState::dsInactive);
    } catch (...) {
        // A link's error is held back until the store is released and AfterClose has run;
        // otherwise the store would stay open behind an inactive state.
        error = std::current_exception();
    }
    ReleaseStore();
    Fire(FAfterClose);
    if (error) std::rethrow_exception(error);
}

// Unlike DoClose it skips CheckBrowseMode and the close events, so values not yet posted are
// dropped.
void TDataSet::CloseForDestroy() noexcept {
    if (FState == TDataSetState::dsInactive) return;
    try {
        SetState(TDataSetState::dsInactive);
    } catch (...) {
    }
    ReleaseStore();
}

void TDataSet::ReleaseStore() noexcept {
    FState = TDataSetState::dsInactive;
    try {
        InternalClose();
    } catch (...) {
    }
    // The numbers are reset while the pointers are still valid: the steps below destroy default
    // and hidden fields. Persistent fields live on, with 0 for no column.
    for (TField* f : FColumnFields)
        if (f) f->FFieldNo = 0;
    FColumnFields.clear();
    if (FDefaultFields) FFields->Clear();
    for (auto& f : FHiddenFields)
        f->FDataSet = nullptr;
    FHiddenFields.clear();
    FDefaultFields = false;
    FBuffer.clear();
    FOldBuffer.clear();
    FHasRecord = false;
    // A closed data set stands at both ends at once, as an empty one does.
    FBof = FEof = true;
    FModified = false;
}

void TDataSet::CreateFields() {
    FColumnFields.assign(static_cast<std::size_t>(FFieldDefs->Count()), nullptr);
    // Decided before any field is added. If creation then fails half way, ReleaseStore already
    // knows that the fields made so far are to be cleared.
    FDefaultFields = FFields->Count() == 0;
    if (!FDefaultFields) return BindFields();
    for (Integer i = 0; i < FFieldDefs->Count(); ++i) {
        FFields->Add(FFieldDefs->Items(i)->CreateField());
        TField* f = FFields->Fields(i);
        // Field numbers start at 1 and buffer slots at 0: the definition at index 2 gives field
        // number 3, whose value is in FBuffer[2].
        f->FFieldNo = i + 1;
        FColumnFields[static_cast<std::size_t>(i)] = f;
    }
}

namespace {

// Drops the two-letter prefix of the enumerator's name for use in messages.
String FieldTypeName(TFieldType Type) {
    return GetEnumName(TypeInfo<TFieldType>(), static_cast<Int64>(Type)).substr(2);
}

// A field reads a column whose own kind of field is its class or a descendant
// (an integer field reads an auto-increment column); text fields read any text.
bool FieldFitsColumn(const TField* Field, TClass ColumnClass) {
    if (!ColumnClass) return false;
    // The column's class must descend from the field's class, not the other way round: a more
    // special field does not fit a more general column.
    if (ClassInheritsFrom(ColumnClass, Field->ClassType())) return true;
    TClass text = ClassOf<TStringField>();
    return Field->InheritsFrom(text) && ClassInheritsFrom(ColumnClass, text);
}

} // namespace

void TDataSet::BindFields() {
    for (Integer i = 0; i < FFields->Count(); ++i) {
        TField* f = FFields->Fields(i);
        // Comparing with the earlier fields is enough to test each pair once; letter case does not
        // count.
        for (Integer j = 0; j < i; ++j)
            if (SameText(FFields->Fields(j)->FieldName(), f->FieldName()))
                DatabaseError("Duplicate field name '" + f->FieldName() + "'", f);
        const Integer column = FFieldDefs->IndexOf(f->FieldName());
        if (column < 0) DatabaseError("Field '" + f->FieldName() + "' not found", f);
        const TFieldDef* def = FFieldDefs->Items(column);
        // A column kind without a field class fails this test too, so a persistent field cannot be
        // bound to it.
        if (!FieldFitsColumn(f, FieldClassOf(def->DataType())))
            DatabaseError("Type mismatch for field '" + f->FieldName() +
                              "', expecting: " + FieldTypeName(f->DataType()) +
                              " actual: " + FieldTypeName(def->DataType()),
                          f);
        f->FFieldNo = column + 1;
        FColumnFields[static_cast<std::size_t>(column)] = f;
    }
    // Fills the gaps left by the first pass, so that every column has a field. With columns A, B,
    // C and a persistent field for B alone, B gets number 2 and hidden fields take numbers 1 and
    // 3.
    for (Integer i = 0; i < FFieldDefs->Count(); ++i) {
        auto& slot = FColumnFields[static_cast<std::size_t>(i)];
        if (slot) continue;
        const TFieldDef* def = FFieldDefs->Items(i);
        // A column of a kind without a field class keeps its values as they come.
        auto f =
            FieldClassOf(def->DataType()) ? def->CreateField() : std::make_unique<TField>(nullptr);
        f->SetFieldName(def->Name());
        f->FDataSet = this;
        f->FFieldNo = i + 1;
        // The pointer stays valid after the move below, which hands over ownership but leaves the
        // field where it is.
        slot = f.get();
        FHiddenFields.push_back(std::move(f));
    }
}

void TDataSet::RemoveField(TField* Field) noexcept {
    // Its column cannot go on without it.
    if (Active()) CloseForDestroy();
    FFields->Remove(Field);
}

// Leaves one empty value per column, so FColumnFields must be filled first.
void TDataSet::ClearBuffer() { FBuffer.assign(FColumnFields.size(), {}); }

void TDataSet::CheckActive() const {
    if (!Active()) DatabaseError("Cannot perform this operation on a closed dataset", this);
}

void TDataSet::CheckInactive() const {
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset", this);
}

void TDataSet::CheckCanModify() const {
    if (!CanModify()) DatabaseError(ReadOnlyMessage(), this);
}

void TDataSet::SetState(TDataSetState Value) {
    if (FState == Value) return;
    FState = Value;
    // Each change of state starts unmodified, so FModified speaks of the present edit alone.
    FModified = false;
    // Sent after FState is set, because the links read the state back when they get this event.
    DataEvent(TDataEvent::deUpdateState, 0);
}

// ---------------------------------------------------------------- fields

TField* TDataSet::FieldByName(const String& FieldName) const {
    return FFields->FieldByName(FieldName);
}

TField* TDataSet::FindField(const String& FieldName) const { return FFields->FindField(FieldName); }

void TDataSet::GetFieldNames(TStrings* List) {
    if (FFields->Count() > 0) {
        for (Integer i = 0; i < FFields->Count(); ++i)
            List->Add(FFields->Fields(i)->FieldName());
        return;
    }
    FFieldDefs->Update();
    FFieldDefs->GetItemNames(List);
}

void TDataSet::SetFieldData(TField* Field, TFieldValue Value) {
    if (!IsEditState(FState)) DatabaseError("Dataset not in edit or insert mode", this);
    if (Field->ReadOnly())
        DatabaseError("Field '" + Field->DisplayLabel() + "' cannot be modified");
    const auto index = static_cast<std::size_t>(Field->FieldNo() - 1);
    // The new value goes in before OnValidate runs, so the handler sees it when it reads the
    // field; the old one is kept in case the handler refuses.
    TFieldValue old = std::exchange(FBuffer.at(index), std::move(Value));
    if (Field->OnValidate()) {
        try {
            Field->OnValidate()(Field);
        } catch (...) {
            // The handler may have closed the data set, which empties the buffer; then there is no
            // slot to restore.
            if (index < FBuffer.size()) FBuffer[index] = std::move(old);
            throw;
        }
    }
    // Reached only by an accepted value. The links are told next, and OnChange runs last.
    FModified = true;
    DataEvent(TDataEvent::deFieldChange, reinterpret_cast<NativeInt>(Field));
    if (Field->OnChange()) Field->OnChange()(Field);
}

void TDataSet::CheckRequiredFields() const {
    for (Integer i = 0; i < FFields->Count(); ++i) {
        TField* f = FFields->Fields(i);
        // Read-only fields are passed over, since SetFieldData would refuse a value for them.
        // Hidden fields are not in FFields and so are not tested.
        if (f->Required() && !f->ReadOnly() && f->IsNull()) {
            f->FocusControl();
            DatabaseError("Field '" + f->DisplayLabel() + "' must have a value");
        }
    }
}

// ---------------------------------------------------------------- navigation

void TDataSet::First() {
    CheckBrowseMode();
    Fire(FBeforeScroll);
    FHasRecord = InternalFirst(FBuffer);
    // A move that finds nothing leaves the buffer as it was, so the old record has to be wiped
    // here.
    if (!FHasRecord) ClearBuffer();
    FBof = true;
    // With one or more records FEof stays false, even when the first record is also the last.
    FEof = !FHasRecord;
    DataEvent(TDataEvent::deDataSetChange, 0);
    Fire(FAfterScroll);
}

void TDataSet::Last() {
    CheckBrowseMode();
    Fire(FBeforeScroll);
    FHasRecord = InternalLast(FBuffer);
    if (!FHasRecord) ClearBuffer();
    FBof = !FHasRecord;
    FEof = true;
    DataEvent(TDataEvent::deDataSetChange, 0);
    Fire(FAfterScroll);
}

Integer TDataSet::MoveBy(Integer Distance) {
    CheckBrowseMode();
    // On an empty data set both flags are set, so a move either way ends here without events.
    if (Distance == 0 || (Distance > 0 && FEof) || (Distance < 0 && FBof)) return 0;
    Fire(FBeforeScroll);
    FBof = FEof = false;
    // Widened before the sign changes, since the lowest Integer has no positive counterpart in its
    // own type.
    const Int64 wanted = Distance > 0 ? Int64{Distance} : -Int64{Distance};
    Int64 moved = 0;
    while (moved < wanted) {
        // The end is noticed by a move that fails, not on reaching the last record. With three
        // records ahead, MoveBy(5) moves three, fails on the fourth, sets FEof and answers 3, the
        // buffer still holding the last record.
        if (Distance > 0 ? !InternalNext(FBuffer) : !InternalPrior(FBuffer)) {
            (Distance > 0 ? FEof : FBof) = true;
            break;
        }
        ++moved;
    }
    const auto result = static_cast<Integer>(Distance > 0 ? moved : -moved);
    // A scroll by a known distance is announced only when neither end was hit; otherwise the links
    // get a full change.
    if (FBof || FEof)
        DataEvent(TDataEvent::deDataSetChange, 0);
    else
        DataEvent(TDataEvent::deDataSetScroll, result);
    Fire(FAfterScroll);
    return result;
}

Integer TDataSet::VisitRecords(Integer Before, Integer Count, const std::function<void()>& Visit) {
    if (!Active() || Count <= 0 || (!FHasRecord && FState != TDataSetState::dsInsert)) return 0;
    if (FState == TDataSetState::dsInsert) {
        // The new record is not in the store yet, so there are no neighbours to walk to from it.
        Visit();
        return 0;
    }
    // The current record with its pending values, whatever the store holds.
    const TRecordBuffer current = FBuffer;
    // The walk reads into a buffer of its own, so FBuffer changes only when a record is about to
    // be shown.
    TRecordBuffer walked;
    Integer back = 0;
    while (back < Before && InternalPrior(walked))
        ++back;
    // With Before 3, two records ahead of the current one and Count 5, back is 2 and at runs -2,
    // -1, 0, 1, 2; restore then steps back twice.
    Integer at = -back; // where the store's cursor stands, from the current record
    auto restore = [&] {
        for (; at < 0 && InternalNext(walked); ++at) {
        }
        for (; at > 0 && InternalPrior(walked); --at) {
        }
        FBuffer = current;
    };
    try {
        for (Integer visited = 0; visited < Count; ++visited) {
            if (visited > 0 && !InternalNext(walked)) break;
            if (visited > 0) ++at;
            // At 0 the saved copy is shown and not the stored record, so pending edits stay
            // visible.
            FBuffer = at == 0 ? current : walked;
            Visit();
        }
    } catch (...) {
        // The cursor has to be put back after a failed Visit as well, or a later edit would hit
        // another record.
        restore();
        throw;
    }
    restore();
    return back;
}

Integer TDataSet::RecNo() const {
    if (!Active() || !FHasRecord || FState == TDataSetState::dsInsert) return 0;
    return GetRecNo();
}

void TDataSet::SetRecNo(Integer Value) {
    CheckBrowseMode();
    // Counted after CheckBrowseMode, as a post there can change the number of records. On an empty
    // data set every value is out of range.
    const Integer count = GetRecordCount();
    if (Value < 1 || Value > count)
        DatabaseError("Record number " + IntToStr(Value) + " is out of range (1 to " +
                          IntToStr(count) + ")",
                      this);
    if (Value == GetRecNo()) return;
    Fire(FBeforeScroll);
    InternalSetRecNo(Value, FBuffer);
    // Both stay false even on the first or last record: SetRecNo(1) does not set FBof, while First
    // does.
    FBof = FEof = false;
    DataEvent(TDataEvent::deDataSetChange, 0);
    Fire(FAfterScroll);
}

void TDataSet::InternalSetRecNo(Integer RecNo, TRecordBuffer& Buffer) {
    // Walks from the start, so the cost grows with RecNo: number 4 takes InternalFirst and three
    // InternalNext. Descendants with direct access can override this.
    InternalFirst(Buffer);
    for (Integer i = 1; i < RecNo && InternalNext(Buffer); ++i) {
    }
}

Integer TDataSet::RecordCount() const { return Active() ? GetRecordCount() : 0; }

void TDataSet::Refresh() {
    CheckBrowseMode();
    Fire(FBeforeRefresh);
    // When the record is still there, FBof and FEof keep their values. Without a current record
    // the start is tried again, which also finds records added since.
    if (!(FHasRecord && InternalRefresh(FBuffer))) {
        // The current record is gone: start over.
        FHasRecord = InternalFirst(FBuffer);
        if (!FHasRecord) ClearBuffer();
        FBof = true;
        FEof = !FHasRecord;
    }
    DataEvent(TDataEvent::deDataSetChange, 0);
    Fire(FAfterRefresh);
}

// ---------------------------------------------------------------- editing

void TDataSet::Edit() {
    if (IsEditState(FState)) return;
    CheckActive();
    // There is nothing to edit, so a new record is begun.
    if (!FHasRecord) return Insert();
    CheckBrowseMode();
    CheckCanModify();
    Fire(FBeforeEdit);
    // Copied after BeforeEdit and before the state allows writes, so it holds the record as it
    // stood unedited; Cancel puts it back and InternalPost receives it.
    FOldBuffer = FBuffer;
    SetState(TDataSetState::dsEdit);
    // The 0 reads as a null field, which means the whole record.
    DataEvent(TDataEvent::deRecordChange, 0);
    Fire(FAfterEdit);
}

void TDataSet::BeginInsert(bool Append) {
    CheckBrowseMode();
    CheckCanModify();
    Fire(FBeforeInsert);
    Fire(FBeforeScroll);
    // Told before the state changes, so if it raises the data set is still browsing with its
    // record in place.
    InternalInsert(Append);
    FOldBuffer = std::move(FBuffer);
    // Kept for Cancel, which has to know whether there was a record to go back to.
    FHadRecord = FHasRecord;
    ClearBuffer();
    // Must come before OnNewRecord, whose handler writes fields; SetFieldData refuses writes
    // outside edit and insert state.
    SetState(TDataSetState::dsInsert);
    if (FOnNewRecord) {
        try {
            FOnNewRecord(this);
        } catch (...) {
            // A failed handler undoes the insert: the former record returns before the links hear
            // of browse state.
            FBuffer = std::move(FOldBuffer);
            SetState(TDataSetState::dsBrowse);
            throw;
        }
    }
    // Initial values do not count as an edit, so leaving an untouched new record cancels it
    // instead of posting it.
    FModified = false;
    DataEvent(TDataEvent::deDataSetChange, 0);
    Fire(FAfterInsert);
    Fire(FAfterScroll);
}

void TDataSet::UpdateRecord() {
    if (!IsEditState(FState)) DatabaseError("Dataset not in edit or insert mode", this);
    DataEvent(TDataEvent::deUpdateRecord, 0);
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(TDataEvent::deCheckBrowseMode, 0);
    if (!IsEditState(FState)) return;
    // Collects what the controls still hold before FModified is tested; otherwise a value typed
    // but not yet written would be cancelled.
    UpdateRecord();
    if (FModified)
        Post();
    else
        Cancel();
}

void TDataSet::Post() {
    CheckActive();
    // Raises outside edit and insert state, so a Post while browsing goes no further.
    UpdateRecord();
    DataEvent(TDataEvent::deCheckBrowseMode, 0);
    // Runs before the required fields are tested, so a handler can still fill them in.
    Fire(FBeforePost);
    CheckRequiredFields();
    // Read before SetState below replaces the state.
    const bool inserting = FState == TDataSetState::dsInsert;
    // If the store refuses, the lines below do not run: state, buffers and the modified flag stay,
    // and the user can correct the record.
    InternalPost(inserting, FOldBuffer, FBuffer);
    FHasRecord = true;
    // A new record was reached by no failed move, so neither end is flagged; a posted edit leaves
    // the flags alone.
    if (inserting) FBof = FEof = false;
    FOldBuffer.clear();
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange, 0);
    Fire(FAfterPost);
}

void TDataSet::Cancel() {
    if (!IsEditState(FState)) return;
    DataEvent(TDataEvent::deCheckBrowseMode, 0);
    Fire(FBeforeCancel);
    // FBof and FEof need no restoring, as BeginInsert does not touch them.
    if (FState == TDataSetState::dsInsert) FHasRecord = FHadRecord;
    FBuffer = std::move(FOldBuffer);
    FOldBuffer.clear();
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange, 0);
    Fire(FAfterCancel);
}

void TDataSet::Delete() {
    CheckActive();
    // The new record was not stored yet, so dropping it is all there is to delete.
    if (FState == TDataSetState::dsInsert) return Cancel();
    if (!FHasRecord) DatabaseError("Cannot perform this operation on an empty dataset", this);
    CheckCanModify();
    // Pending edits are not collected or posted here, since the record goes away anyway.
    DataEvent(TDataEvent::deCheckBrowseMode, 0);
    Fire(FBeforeDelete);
    Fire(FBeforeScroll);
    FHasRecord = InternalDelete(FBuffer);
    if (!FHasRecord) ClearBuffer();
    // After a delete that leaves a record neither flag is set, even if it is now the first or
    // last; with none left both are.
    FBof = FEof = !FHasRecord;
    FOldBuffer.clear();
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange, 0);
    Fire(FAfterDelete);
    Fire(FAfterScroll);
}

// ---------------------------------------------------------------- data events

void TDataSet::DisableControls() { ++FDisableCount; }

void TDataSet::EnableControls() {
    // Calls nest: after two DisableControls the first EnableControls does nothing visible. One
    // without a partner is ignored, so the count cannot go below zero.
    if (FDisableCount == 0 || --FDisableCount > 0) return;
    if (Active()) DataEvent(TDataEvent::deDataSetChange, 0);
}

void TDataSet::DataEvent(TDataEvent Event, NativeInt Info) {
    switch (Event) {
    case TDataEvent::deFieldChange:
    case TDataEvent::deRecordChange:
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
    case TDataEvent::deLayoutChange:
        // Events not listed above, such as state changes and the collection of pending values,
        // pass even while controls are disabled.
        if (FDisableCount > 0) return;
        break;
    default:
        break;
    }
    // By index: a handler may unlink a data source as it runs.
    for (std::size_t i = 0; i < FDataSources.size(); ++i)
        FDataSources[i]->DataEvent(Event, Info);
}

// Data sources are told of events in the order they were added.
void TDataSet::AddDataSource(TDataSource* Source) { FDataSources.push_back(Source); }

void TDataSet::RemoveDataSource(TDataSource* Source) { std::erase(FDataSources, Source); }

} // namespace vcl
