// TSQLiteDataSet: what the SQLite table and query share: their connection and
// reading rows into records.
#pragma once

#include "vcldb/db/SQLiteConnection.h"

namespace vcl {

class TSQLiteDataSet : public TConnectedDataSet {
    VCL_CLASS(TSQLiteDataSet, TConnectedDataSet)
public:
    explicit TSQLiteDataSet(TComponent* AOwner) : TConnectedDataSet(AOwner) {}

    TSQLiteConnection* Connection() const {
        return static_cast<TSQLiteConnection*>(ConnectionBase());
    }
    // Closes the data set first when it is open.
    void SetConnection(TSQLiteConnection* Value) { SetConnectionBase(Value); }

protected:
    // The connection, connected; raises EDatabaseError "No Connection given" without one.
    TSQLiteConnection& Connect();
    // Reads the row Statement stands on, from column First, into Buffer, each value
    // in the form of its field's kind.
    void ReadRow(const TSQLiteStatement& Statement, int First, TRecordBuffer& Buffer) const;
    // A definition for a result column; names taken already get a suffix (ID_1).
    TFieldDef* AddColumnDef(const String& Name, const String& DeclaredType);
};

} // namespace vcl
