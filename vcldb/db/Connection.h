// TConnectionBase and TConnectedDataSet: what every store's connection and its
// data sets share, whatever the store: the list of data sets, closing them before
// the connection closes, reloading them after a rollback, letting them go before
// the connection goes.
#pragma once

#include "vcldb/db/DataSet.h"

namespace vcl {

class TConnectedDataSet;

class TConnectionBase : public TComponent {
    VCL_CLASS(TConnectionBase, TComponent)
public:
    explicit TConnectionBase(TComponent* AOwner) : TComponent(AOwner) {}

protected:
    // Closes the open data sets, newest first; one that refuses (a failed post)
    // raises and keeps the connection open.
    void CloseDataSets();
    // Reloads the records the browsing data sets show.
    void RefreshDataSets();
    // For descendants' destructors: the data sets close and let go while the
    // connection is still whole.
    void ReleaseDataSets() noexcept;

private:
    friend class TConnectedDataSet;
    std::vector<TConnectedDataSet*> FDataSets;
};

class TConnectedDataSet : public TDataSet {
    VCL_CLASS(TConnectedDataSet, TDataSet)
public:
    explicit TConnectedDataSet(TComponent* AOwner) : TDataSet(AOwner) {}
    ~TConnectedDataSet() override;

    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    TConnectionBase* ConnectionBase() const { return FConnection; }
    // Closes the data set first when it is open.
    void SetConnectionBase(TConnectionBase* Value);

private:
    friend class TConnectionBase;
    // The connection is going away: close without a word and forget it.
    void ConnectionDestroyed() noexcept;

    TConnectionBase* FConnection = nullptr;
};

} // namespace vcl
