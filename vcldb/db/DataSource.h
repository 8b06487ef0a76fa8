// TDataSource: the component between a data set and the data links of controls.
#pragma once

#include "vcldb/db/DataSet.h"

namespace vcl {

class TDataLink;

using TDataChangeEvent = TEvent<void(TObject* Sender, TField* Field)>;

// Passes the data set's events to its links. Its State is the data set's while it
// is enabled and linked, else dsInactive. Streamed forms link it by reference
// (DataSet = Table1); a destroyed data set unlinks itself.
class TDataSource : public TComponent {
    VCL_CLASS(TDataSource, TComponent)
public:
    explicit TDataSource(TComponent* AOwner);
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // Edit of a link puts a browsing data set into edit mode only when true.
    bool AutoEdit() const { return FAutoEdit; }
    void SetAutoEdit(bool Value) { FAutoEdit = Value; }
    TDataSetState State() const { return FState; }

    // Puts the data set into edit mode when AutoEdit is on and it is browsing.
    void Edit();

    const TNotifyEvent& OnStateChange() const { return FOnStateChange; }
    void SetOnStateChange(TNotifyEvent Value) { FOnStateChange = std::move(Value); }
    // A record, a field (Field set) or the whole data set changed.
    const TDataChangeEvent& OnDataChange() const { return FOnDataChange; }
    void SetOnDataChange(TDataChangeEvent Value) { FOnDataChange = std::move(Value); }
    // The record is about to be updated: write pending values now.
    const TNotifyEvent& OnUpdateData() const { return FOnUpdateData; }
    void SetOnUpdateData(TNotifyEvent Value) { FOnUpdateData = std::move(Value); }

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TDataSet;
    friend class TDataLink;

    void DataEvent(TDataEvent Event, NativeInt Info);
    void UpdateState();
    void SetState(TDataSetState Value);
    void AddDataLink(TDataLink* Link);
    void RemoveDataLink(TDataLink* Link);

    TDataSet* FDataSet = nullptr;
    std::vector<TDataLink*> FDataLinks;
    TDataSetState FState = TDataSetState::dsInactive;
    bool FEnabled = true;
    bool FAutoEdit = true;
    TNotifyEvent FOnStateChange;
    TDataChangeEvent FOnDataChange;
    TNotifyEvent FOnUpdateData;
};

} // namespace vcl
