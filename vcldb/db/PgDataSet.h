// TPgDataSet: what the PostgreSQL table and query share: their connection, the
// mapping of column types to field kinds, and reading rows into records.
#pragma once

#include "vcldb/db/PgConnection.h"

namespace vcl {

// The field kind of a column of type Oid (a domain's base type) with its modifier:
// Size receives the n of varchar(n) and char(n), ReadOnly is set for a type with no
// kind of its own (shown as its text). See the table in vcldb/README.md.
TFieldType PgFieldType(unsigned Oid, int Modifier, Integer& Size, bool& ReadOnly);

class TPgDataSet : public TConnectedDataSet {
    VCL_CLASS(TPgDataSet, TConnectedDataSet)
public:
    explicit TPgDataSet(TComponent* AOwner) : TConnectedDataSet(AOwner) {}

    TPgConnection* Connection() const { return static_cast<TPgConnection*>(ConnectionBase()); }
    // Closes the data set first when it is open.
    void SetConnection(TPgConnection* Value) { SetConnectionBase(Value); }

protected:
    // The connection, connected; raises EDatabaseError "No Connection given" without one.
    TPgConnection& Connect();
    // Reads row Row of Result into Buffer, each value in the form of its field's kind.
    void ReadRow(const TPgResult& Result, int Row, TRecordBuffer& Buffer) const;
    // A definition for a result column; names taken already get a suffix (ID_1).
    TFieldDef* AddColumnDef(const String& Name, unsigned Oid, int Modifier);
    // Forgets the column types before the definitions are made again.
    void ClearColumnDefs();
    // The type of field Index's column.
    unsigned ColumnType(Integer Index) const { return FTypes[static_cast<std::size_t>(Index)]; }
    // Field Index's value as the server reads it back.
    TPgValue ValueOf(Integer Index, const TRecordBuffer& Buffer) const;

private:
    std::vector<unsigned> FTypes;
};

// Oids of the types the mapping knows.
namespace pgtype {
inline constexpr unsigned Bool = 16, Bytea = 17, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25,
                          Float4 = 700, Float8 = 701, BpChar = 1042, VarChar = 1043, Date = 1082,
                          Time = 1083, Timestamp = 1114, TimestampTz = 1184, Numeric = 1700,
                          Uuid = 2950;
} // namespace pgtype

} // namespace vcl
