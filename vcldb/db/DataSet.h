// TDataSet: a cursor over records with states, fields, editing and the data events
// that reach every data source and data link.
#pragma once

#include "vcldb/db/FieldDefs.h"

#include <functional>

namespace vcl {

class TDataSource;

enum class TDataSetState : std::uint8_t {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsSetKey,
    dsCalcFields,
    dsFilter,
    dsNewValue,
    dsOldValue,
    dsCurValue,
    dsBlockRead,
    dsInternalCalc,
    dsOpening
};
VCL_DECLARE_TYPEINFO(TDataSetState);

// What a data event tells the links. Info carries the TField* of a field or record
// change, the distance of a scroll, and the TField** of a focus request.
enum class TDataEvent : std::uint8_t {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode,
    deFocusControl
};

using TDataSetNotifyEvent = TEvent<void(TDataSet* DataSet)>;

// The states in which fields can be written.
inline bool IsEditState(TDataSetState State) {
    return State == TDataSetState::dsEdit || State == TDataSetState::dsInsert;
}

// The base of every data set. It keeps one record, the current one, in a buffer the
// fields read and write; descendants move their cursor, fill that buffer and write
// it back. Leaving a record in edit state (scrolling, closing) posts it when it was
// modified and cancels it otherwise, so a failed post keeps the user's values and
// the data set stays where it was.
class TDataSet : public TComponent {
    VCL_CLASS(TDataSet, TComponent)
public:
    explicit TDataSet(TComponent* AOwner);
    // Descendants close themselves in their destructors (CloseForDestroy); the base
    // then unlinks its data sources.
    ~TDataSet() override;

    bool Active() const { return FState != TDataSetState::dsInactive; }
    void SetActive(bool Value);
    void Open() { SetActive(true); }
    // Posts a modified record first; if that fails, the data set stays open in edit
    // state with the user's values and the error passes on.
    void Close() { SetActive(false); }
    TDataSetState State() const { return FState; }

    TFields* Fields() const { return FFields.get(); }
    TFieldDefs* FieldDefs() const { return FFieldDefs.get(); }
    void SetFieldDefs(TFieldDefs* Value) { FFieldDefs->Assign(Value); }
    // Raises EDatabaseError "<DataSet>: Field '<name>' not found".
    TField* FieldByName(const String& FieldName) const;
    TField* FindField(const String& FieldName) const;
    // Appends the field names in record order: the fields when there are any,
    // else the definitions (which a closed store-backed data set reads from its store).
    void GetFieldNames(TStrings* List);

    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    // Moves up to Distance records (back when negative); answers how far it moved.
    Integer MoveBy(Integer Distance);
    // 1-based number of the current record; 0 when there is none (closed, empty, or
    // a record being inserted).
    Integer RecNo() const;
    void SetRecNo(Integer Value);
    Integer RecordCount() const;
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    bool IsEmpty() const { return !FHasRecord && FState != TDataSetState::dsInsert; }

    // Edit on an empty data set inserts.
    void Edit();
    void Insert() { BeginInsert(false); }
    void Append() { BeginInsert(true); }
    void Post();
    void Cancel();
    void Delete();
    // Reads the current record again from the store.
    void Refresh();
    // Collects pending values from the data-aware controls (deUpdateRecord).
    void UpdateRecord();
    // Posts or cancels a record in edit state; nothing in browse state.
    void CheckBrowseMode();
    // Raises EDatabaseError "Cannot perform this operation on a closed dataset".
    void CheckActive() const;
    // Raises EDatabaseError "Cannot perform this operation on an open dataset".
    void CheckInactive() const;
    // The fields were made at Open from the columns, not read from a form.
    bool DefaultFields() const { return FDefaultFields; }

    bool CanModify() const { return GetCanModify(); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    // A field was written since the record entered edit or insert state.
    bool Modified() const { return FModified; }

    // While disabled, display notices (record, field, data set change, scroll) are
    // held back and one data set change follows the last EnableControls. State
    // changes and the collection of pending values still reach the links, so none is
    // left bound to a closed data set and no control's pending input is lost.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    // Sends a data event to every data source, and so to every data link.
    virtual void DataEvent(TDataEvent Event, NativeInt Info);

    // Shows the records around the current one to Visit, for controls that show
    // several (a grid): steps back up to Before records, then visits up to Count
    // records forward from there, the fields reading each while Visit runs, and
    // comes back. The data set does not move: no events, no notices, its state and
    // the current record's pending values stay. Answers how many of the visited
    // records lie before the current one. Only the record being inserted is
    // visited in insert state.
    Integer VisitRecords(Integer Before, Integer Count, const std::function<void()>& Visit);

    const TDataSetNotifyEvent& BeforeOpen() const { return FBeforeOpen; }
    void SetBeforeOpen(TDataSetNotifyEvent Value) { FBeforeOpen = std::move(Value); }
    const TDataSetNotifyEvent& AfterOpen() const { return FAfterOpen; }
    void SetAfterOpen(TDataSetNotifyEvent Value) { FAfterOpen = std::move(Value); }
    const TDataSetNotifyEvent& BeforeClose() const { return FBeforeClose; }
    void SetBeforeClose(TDataSetNotifyEvent Value) { FBeforeClose = std::move(Value); }
    const TDataSetNotifyEvent& AfterClose() const { return FAfterClose; }
    void SetAfterClose(TDataSetNotifyEvent Value) { FAfterClose = std::move(Value); }
    const TDataSetNotifyEvent& BeforeInsert() const { return FBeforeInsert; }
    void SetBeforeInsert(TDataSetNotifyEvent Value) { FBeforeInsert = std::move(Value); }
    const TDataSetNotifyEvent& AfterInsert() const { return FAfterInsert; }
    void SetAfterInsert(TDataSetNotifyEvent Value) { FAfterInsert = std::move(Value); }
    const TDataSetNotifyEvent& BeforeEdit() const { return FBeforeEdit; }
    void SetBeforeEdit(TDataSetNotifyEvent Value) { FBeforeEdit = std::move(Value); }
    const TDataSetNotifyEvent& AfterEdit() const { return FAfterEdit; }
    void SetAfterEdit(TDataSetNotifyEvent Value) { FAfterEdit = std::move(Value); }
    const TDataSetNotifyEvent& BeforePost() const { return FBeforePost; }
    void SetBeforePost(TDataSetNotifyEvent Value) { FBeforePost = std::move(Value); }
    const TDataSetNotifyEvent& AfterPost() const { return FAfterPost; }
    void SetAfterPost(TDataSetNotifyEvent Value) { FAfterPost = std::move(Value); }
    const TDataSetNotifyEvent& BeforeCancel() const { return FBeforeCancel; }
    void SetBeforeCancel(TDataSetNotifyEvent Value) { FBeforeCancel = std::move(Value); }
    const TDataSetNotifyEvent& AfterCancel() const { return FAfterCancel; }
    void SetAfterCancel(TDataSetNotifyEvent Value) { FAfterCancel = std::move(Value); }
    const TDataSetNotifyEvent& BeforeDelete() const { return FBeforeDelete; }
    void SetBeforeDelete(TDataSetNotifyEvent Value) { FBeforeDelete = std::move(Value); }
    const TDataSetNotifyEvent& AfterDelete() const { return FAfterDelete; }
    void SetAfterDelete(TDataSetNotifyEvent Value) { FAfterDelete = std::move(Value); }
    const TDataSetNotifyEvent& BeforeScroll() const { return FBeforeScroll; }
    void SetBeforeScroll(TDataSetNotifyEvent Value) { FBeforeScroll = std::move(Value); }
    const TDataSetNotifyEvent& AfterScroll() const { return FAfterScroll; }
    void SetAfterScroll(TDataSetNotifyEvent Value) { FAfterScroll = std::move(Value); }
    const TDataSetNotifyEvent& BeforeRefresh() const { return FBeforeRefresh; }
    void SetBeforeRefresh(TDataSetNotifyEvent Value) { FBeforeRefresh = std::move(Value); }
    const TDataSetNotifyEvent& AfterRefresh() const { return FAfterRefresh; }
    void SetAfterRefresh(TDataSetNotifyEvent Value) { FAfterRefresh = std::move(Value); }
    // A new record is being inserted: set its initial values here.
    const TDataSetNotifyEvent& OnNewRecord() const { return FOnNewRecord; }
    void SetOnNewRecord(TDataSetNotifyEvent Value) { FOnNewRecord = std::move(Value); }

    void Loaded() override;
    // Its persistent fields that Root owns, for the form they are stored in.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

protected:
    // ---- what descendants provide

    // Opens the store and fills FieldDefs (the base makes the fields from them).
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // Fills FieldDefs from the store without opening; nothing for a data set that
    // is defined by its FieldDefs.
    virtual void InternalInitFieldDefs() = 0;
    // Each move loads the record it lands on into Buffer and answers whether there
    // was one; a move that finds none leaves cursor and buffer as they were.
    virtual bool InternalFirst(TRecordBuffer& Buffer) = 0;
    virtual bool InternalLast(TRecordBuffer& Buffer) = 0;
    virtual bool InternalNext(TRecordBuffer& Buffer) = 0;
    virtual bool InternalPrior(TRecordBuffer& Buffer) = 0;
    // Moves to the record numbered RecNo (1-based, within the count).
    virtual void InternalSetRecNo(Integer RecNo, TRecordBuffer& Buffer);
    // Reads the current record again; false when it is gone.
    virtual bool InternalRefresh(TRecordBuffer& Buffer) = 0;
    virtual Integer GetRecNo() const = 0;
    virtual Integer GetRecordCount() const = 0;
    // Where the record being inserted will go: before the current one, or last.
    virtual void InternalInsert(bool Append) = 0;
    // Writes Buffer (OldBuffer holds the record as read at Edit). On return the
    // cursor is on the written record and Buffer holds what the store keeps. Raising
    // refuses the write and changes nothing.
    virtual void InternalPost(bool Inserting, const TRecordBuffer& OldBuffer,
                              TRecordBuffer& Buffer) = 0;
    // Deletes the current record and loads the one that takes its place (the next,
    // or the prior at the end); false when none is left. Raising changes nothing.
    virtual bool InternalDelete(TRecordBuffer& Buffer) = 0;
    virtual bool GetCanModify() const { return !FReadOnly; }
    // Why the data set cannot modify records, for CheckCanModify's error.
    virtual String ReadOnlyMessage() const { return "Cannot modify a read-only dataset"; }

    // Descendants' destructors call this: closes without posting or raising, while
    // the descendant's InternalClose can still run.
    void CloseForDestroy() noexcept;
    // The record the fields read and write.
    TRecordBuffer& ActiveBuffer() { return FBuffer; }
    const TRecordBuffer& ActiveBuffer() const { return FBuffer; }
    // Refuses a change when ReadOnly or the store says so (ReadOnlyMessage).
    void CheckCanModify() const;
    // The record's columns, as FieldDefs lists them; buffers hold one value each.
    Integer ColumnCount() const { return static_cast<Integer>(FColumnFields.size()); }
    // The field of a column while open: one of Fields, or, for a column no
    // persistent field shows, one the data set keeps to convert its values.
    TField* ColumnField(Integer Column) const {
        return FColumnFields[static_cast<std::size_t>(Column)];
    }

private:
    friend class TField;
    friend class TDataSource;
    friend class TFieldDefs;

    void DoOpen();
    void DoClose();
    // The links know the data set is inactive: closes the store (its statements and
    // locks go) and forgets the fields and the record.
    void ReleaseStore() noexcept;
    void CreateFields();
    // Binds the persistent fields to their columns, raising for a missing column or
    // one of another kind.
    void BindFields();
    void RemoveField(TField* Field) noexcept;
    void SetState(TDataSetState Value);
    void BeginInsert(bool Append);
    void ClearBuffer();
    void CheckRequiredFields() const;
    void SetFieldData(TField* Field, TFieldValue Value);
    void Fire(const TDataSetNotifyEvent& Event) {
        if (Event) Event(this);
    }
    void AddDataSource(TDataSource* Source);
    void RemoveDataSource(TDataSource* Source);

    std::unique_ptr<TFieldDefs> FFieldDefs;
    std::unique_ptr<TFields> FFields;
    std::vector<TField*> FColumnFields;
    // Fields of the columns no persistent field shows.
    std::vector<std::unique_ptr<TField>> FHiddenFields;
    std::vector<TDataSource*> FDataSources;
    TRecordBuffer FBuffer;
    // The record as it was at Edit, or the current record while one is inserted.
    TRecordBuffer FOldBuffer;
    TDataSetState FState = TDataSetState::dsInactive;
    bool FHasRecord = false;
    bool FHadRecord = false;
    bool FBof = true;
    bool FEof = true;
    bool FModified = false;
    bool FReadOnly = false;
    bool FStreamedActive = false;
    bool FDefaultFields = false;
    Integer FDisableCount = 0;

    TDataSetNotifyEvent FBeforeOpen, FAfterOpen, FBeforeClose, FAfterClose;
    TDataSetNotifyEvent FBeforeInsert, FAfterInsert, FBeforeEdit, FAfterEdit;
    TDataSetNotifyEvent FBeforePost, FAfterPost, FBeforeCancel, FAfterCancel;
    TDataSetNotifyEvent FBeforeDelete, FAfterDelete, FBeforeScroll, FAfterScroll;
    TDataSetNotifyEvent FBeforeRefresh, FAfterRefresh, FOnNewRecord;
};

} // namespace vcl
