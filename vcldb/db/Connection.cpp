/*
 * Keeps a connection and its data sets pointing at each other. SetConnectionBase changes both
 * sides together, and ConnectionDestroyed undoes them when the connection goes first.
 */
#include "vcldb/db/Connection.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TConnectionBase, "TConnectionBase")
VCL_IMPLEMENT_CLASS(TConnectedDataSet, "TConnectedDataSet")

void TConnectionBase::CloseDataSets() {
    // Closing may shorten the list, so the index is checked again before each use.
    for (std::size_t i = FDataSets.size(); i-- > 0;)
        if (i < FDataSets.size() && FDataSets[i]->Active()) FDataSets[i]->Close();
}

void TConnectionBase::RefreshDataSets() {
    // Data sets in other states, such as editing, are left alone.
    for (std::size_t i = 0; i < FDataSets.size(); ++i)
        if (FDataSets[i]->State() == TDataSetState::dsBrowse) FDataSets[i]->Refresh();
}

void TConnectionBase::ReleaseDataSets() noexcept {
    // Ends because ConnectionDestroyed takes the data set off this list.
    while (!FDataSets.empty())
        FDataSets.back()->ConnectionDestroyed();
}

// Leaves the list, which would otherwise keep a dangling pointer.
TConnectedDataSet::~TConnectedDataSet() { SetConnectionBase(nullptr); }

void TConnectedDataSet::SetConnectionBase(TConnectionBase* Value) {
    if (Value == FConnection) return;
    // Not Close() while loading: that would forget a streamed Active = True.
    if (Active()) Close();
    if (FConnection) {
        std::erase(FConnection->FDataSets, this);
        FConnection->RemoveFreeNotification(this);
    }
    FConnection = Value;
    if (FConnection) {
        FConnection->FDataSets.push_back(this);
        FConnection->FreeNotification(this);
    }
    // The definitions may not fit the new connection, so they no longer count as current.
    FieldDefs()->SetUpdated(false);
}

void TConnectedDataSet::ConnectionDestroyed() noexcept {
    CloseForDestroy();
    std::erase(FConnection->FDataSets, this);
    FConnection = nullptr;
}

void TConnectedDataSet::Notification(TComponent* AComponent, TOperation Operation) {
    TDataSet::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FConnection && FConnection)
        ConnectionDestroyed();
}

} // namespace vcl
