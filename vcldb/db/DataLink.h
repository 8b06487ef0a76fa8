// Data links: how a control follows the records of a data source.
#pragma once

#include "vcldb/db/DataSource.h"

namespace vcl {

// The base link: tracks whether its data source is active and editing, and turns
// data events into calls of its virtual notifications. Owned by its control; it
// leaves its data source when destroyed, and a destroyed data source unlinks it.
class TDataLink : public TPersistent {
    VCL_CLASS(TDataLink, TPersistent)
public:
    TDataLink() = default;
    ~TDataLink() override;

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* Value);
    TDataSet* DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }
    // The data source is enabled and its data set open.
    bool Active() const { return FActive; }
    // The data set is in edit or insert mode and the link is not read-only.
    virtual bool Editing() const { return FEditing; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);

    // Asks the data source to put its data set into edit mode (unless read-only);
    // answers whether the link is editing now.
    virtual bool Edit();
    // Writes the control's pending value: UpdateData, with the link's own field
    // notices held back so the control is not reloaded while it writes.
    void UpdateRecord();

protected:
    virtual void ActiveChanged() {}
    virtual void CheckBrowseMode() {}
    virtual void DataEvent(TDataEvent Event, NativeInt Info);
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(Integer) { DataSetChanged(); }
    virtual void EditingChanged() {}
    // Field points at the field to focus; a link that focuses its control sets it to null.
    virtual void FocusControl(TField** Field) { (void)Field; }
    virtual void LayoutChanged() { DataSetChanged(); }
    // Field is null when the whole record changed.
    virtual void RecordChanged(TField* Field) { (void)Field; }
    virtual void UpdateData() {}

private:
    friend class TDataSource;

    void UpdateState();
    void SetActive(bool Value);
    void SetEditing(bool Value);

    TDataSource* FDataSource = nullptr;
    bool FActive = false;
    bool FEditing = false;
    bool FReadOnly = false;
    bool FUpdating = false;
};

// The link between one control and one field of the current record. Its callbacks:
// OnDataChange loads the field into the control (the modified mark is cleared after
// it returns, so a loaded value never counts as an edit); OnUpdateData writes the
// control's value into the field, and is called only while the mark is set;
// OnActiveChange and OnEditingChange follow the data set's state. When the data set
// opens, the field is bound first, then OnActiveChange runs, then OnDataChange.
class TFieldDataLink : public TDataLink {
    VCL_CLASS(TFieldDataLink, TDataLink)
public:
    TFieldDataLink() = default;

    // The control the link serves (it names it in the designer and takes the focus).
    TComponent* Control() const { return FControl; }
    void SetControl(TComponent* Value) { FControl = Value; }
    const String& FieldName() const { return FFieldName; }
    // While active, a name the data set lacks raises its error and keeps the old binding.
    void SetFieldName(const String& Value);
    TField* Field() const { return FField; }

    // Not read-only, and a modifiable field is bound.
    bool CanModify() const;
    // The data set is editing and the field can be modified.
    bool Editing() const override { return FEditing; }
    // Puts the data set into edit mode when needed; answers whether the link is editing.
    bool Edit() override;
    // Marks the control's value as changed.
    void Modified() { FModified = true; }
    bool IsModified() const { return FModified; }
    // Reloads the field into the control (OnDataChange) and clears the mark.
    void Reset() { RecordChanged(nullptr); }

    const TNotifyEvent& OnDataChange() const { return FOnDataChange; }
    void SetOnDataChange(TNotifyEvent Value) { FOnDataChange = std::move(Value); }
    const TNotifyEvent& OnUpdateData() const { return FOnUpdateData; }
    void SetOnUpdateData(TNotifyEvent Value) { FOnUpdateData = std::move(Value); }
    const TNotifyEvent& OnActiveChange() const { return FOnActiveChange; }
    void SetOnActiveChange(TNotifyEvent Value) { FOnActiveChange = std::move(Value); }
    const TNotifyEvent& OnEditingChange() const { return FOnEditingChange; }
    void SetOnEditingChange(TNotifyEvent Value) { FOnEditingChange = std::move(Value); }

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    // Focuses the control when it is the field's and can take the focus, and then
    // clears the request, so that no other control takes it too.
    void FocusControl(TField** Field) override;
    void RecordChanged(TField* Field) override;
    // Writes the pending value when the mark is set, then clears it; a write that
    // raises leaves it set.
    void UpdateData() override;

private:
    // The field of that name while active (raising when the data set lacks it), else null.
    TField* LookupField(const String& Name) const;
    void SetField(TField* Value);
    void SetEditing(bool Value);

    TComponent* FControl = nullptr;
    String FFieldName;
    TField* FField = nullptr;
    bool FEditing = false;
    bool FModified = false;
    TNotifyEvent FOnDataChange;
    TNotifyEvent FOnUpdateData;
    TNotifyEvent FOnActiveChange;
    TNotifyEvent FOnEditingChange;
};

} // namespace vcl
