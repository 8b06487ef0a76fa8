/*
 * Relays the state and events of one data set to a list of data links and to the component's own
 * handlers. State enters through UpdateState, which recomputes it from the data set and the
 * enabled flag, and SetState then stores it and tells the links before the handlers. Other events
 * arrive in DataEvent, which drops them while the state is dsInactive. The links are raw pointers,
 * and each link's FDataSource is changed together with the list.
 */
#include "vcldb/db/DataSource.h"

#include "vcldb/db/DataLink.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(
    TDataSource, "TDataSource",
    .Property("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit)
        .Default(true)
        .Property("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet)
        .Property("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled)
        .Default(true)
        .Property("OnStateChange", &TDataSource::OnStateChange, &TDataSource::SetOnStateChange)
        .Property("OnDataChange", &TDataSource::OnDataChange, &TDataSource::SetOnDataChange)
        .Property("OnUpdateData", &TDataSource::OnUpdateData, &TDataSource::SetOnUpdateData))

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
    // Links hear that they went inactive; our own events stay quiet from here on.
    SetComponentState(TComponentStateFlag::csDestroying, true);
    // Runs while the links are still listed, so that they hear the change to dsInactive.
    SetDataSet(nullptr);
    while (!FDataLinks.empty())
        RemoveDataLink(FDataLinks.back());
}

void TDataSource::SetDataSet(TDataSet* Value) {
    if (Value == FDataSet) return;
    if (FDataSet) {
        FDataSet->RemoveDataSource(this);
        FDataSet->RemoveFreeNotification(this);
    }
    FDataSet = Value;
    if (FDataSet) {
        FDataSet->AddDataSource(this);
        FDataSet->FreeNotification(this);
    }
    UpdateState();
}

void TDataSource::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    UpdateState();
}

void TDataSource::Edit() {
    // FState can be dsBrowse only with a data set linked, so FDataSet needs no null check here.
    if (FAutoEdit && FState == TDataSetState::dsBrowse) FDataSet->Edit();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FDataSet) SetDataSet(nullptr);
}

void TDataSource::UpdateState() {
    SetState(FEnabled && FDataSet ? FDataSet->State() : TDataSetState::dsInactive);
}

void TDataSource::SetState(TDataSetState Value) {
    if (Value == FState) return;
    const TDataSetState prior = FState;
    FState = Value;
    // The size is read again on each pass, and an index, unlike an iterator, stays usable if the
    // vector reallocates during a call.
    for (std::size_t i = 0; i < FDataLinks.size(); ++i)
        FDataLinks[i]->DataEvent(TDataEvent::deUpdateState, 0);
    if (IsDestroying()) return;
    if (FOnStateChange) FOnStateChange(this);
    // Leaving dsInactive brings data into view, so it counts as a data change too; going from
    // dsBrowse to dsEdit raises OnStateChange alone.
    if (prior == TDataSetState::dsInactive && FOnDataChange) FOnDataChange(this, nullptr);
}

void TDataSource::DataEvent(TDataEvent Event, NativeInt Info) {
    // Handled before the inactive test, which would otherwise keep the source from ever leaving
    // dsInactive through this path.
    if (Event == TDataEvent::deUpdateState) return UpdateState();
    if (FState == TDataSetState::dsInactive) return;
    for (std::size_t i = 0; i < FDataLinks.size(); ++i)
        FDataLinks[i]->DataEvent(Event, Info);
    switch (Event) {
    case TDataEvent::deFieldChange:
    case TDataEvent::deRecordChange:
        if (FOnDataChange) FOnDataChange(this, reinterpret_cast<TField*>(Info));
        break;
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
    case TDataEvent::deLayoutChange:
        if (FOnDataChange) FOnDataChange(this, nullptr);
        break;
    case TDataEvent::deUpdateRecord:
        if (FOnUpdateData) FOnUpdateData(this);
        break;
    default:
        break;
    }
}

void TDataSource::AddDataLink(TDataLink* Link) {
    FDataLinks.push_back(Link);
    Link->FDataSource = this;
    Link->UpdateState();
}

void TDataSource::RemoveDataLink(TDataLink* Link) {
    // Cleared before the link's UpdateState, so the link no longer sees this source when it
    // recomputes.
    Link->FDataSource = nullptr;
    std::erase(FDataLinks, Link);
    Link->UpdateState();
}

} // namespace vcl
