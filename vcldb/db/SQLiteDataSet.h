// TSQLiteDataSet: what the SQLite table and query share: their connection and
// reading rows into records.
#pragma once

#include "vcldb/db/SQLiteConnection.h"

namespace vcl {

class TSQLiteDataSet : public TDataSet {
    VCL_CLASS(TSQLiteDataSet, TDataSet)
public:
    explicit TSQLiteDataSet(TComponent* AOwner) : TDataSet(AOwner) {}
    ~TSQLiteDataSet() override;

    TSQLiteConnection* Connection() const { return FConnection; }
    // Closes the data set first when it is open.
    void SetConnection(TSQLiteConnection* Value);

    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    // The connection, connected; raises EDatabaseError "No Connection given" without one.
    TSQLiteConnection& Connect();
    // Reads the row Statement stands on, from column First, into Buffer, each value
    // in the form of its field's kind.
    void ReadRow(const TSQLiteStatement& Statement, int First, TRecordBuffer& Buffer) const;
    // A definition for a result column; names taken already get a suffix (ID_1).
    TFieldDef* AddColumnDef(const String& Name, const String& DeclaredType);

private:
    friend class TSQLiteConnection;
    // The connection is going away: close without a word and forget it.
    void ConnectionDestroyed() noexcept;

    TSQLiteConnection* FConnection = nullptr;
};

} // namespace vcl
