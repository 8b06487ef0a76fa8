/*
 * Opens the connection on demand and turns SQLite rows and column declarations into records and
 * field definitions. ReadRow pairs fields and columns by position, so a statement must list its
 * columns in the order of the fields.
 */
#include "vcldb/db/SQLiteDataSet.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TSQLiteDataSet, "TSQLiteDataSet",
                    .Property("Connection", &TSQLiteDataSet::Connection,
                              &TSQLiteDataSet::SetConnection))

TSQLiteConnection& TSQLiteDataSet::Connect() {
    TSQLiteConnection* connection = Connection();
    if (!connection) DatabaseError("No Connection given", this);
    connection->Open();
    return *connection;
}

void TSQLiteDataSet::ReadRow(const TSQLiteStatement& Statement, int First,
                             TRecordBuffer& Buffer) const {
    const Integer n = ColumnCount();
    Buffer.resize(static_cast<std::size_t>(n));
    // With First 1, field 0 reads column 1, which leaves column 0 to the caller.
    for (Integer i = 0; i < n; ++i)
        Buffer[static_cast<std::size_t>(i)] =
            ColumnField(i)->FromStorage(Statement.Column(First + i));
}

TFieldDef* TSQLiteDataSet::AddColumnDef(const String& Name, const String& DeclaredType) {
    Integer size = 0;
    const TFieldType type = SQLiteFieldType(DeclaredType, size);
    return FieldDefs()->Add(UniqueFieldName(*FieldDefs(), Name), type, size);
}

} // namespace vcl
