// What the SQL data sets share, whatever the store: quoting, choosing the columns a
// post writes, naming result columns, and wrapping a write in a transaction.
#pragma once

#include "vcldb/db/FieldDefs.h"

#include <functional>

namespace vcl {

// Quotes an identifier for SQL: "name", inner quotes doubled.
String QuoteIdentifier(const String& Name);

// The message of a write that found its row gone or changed since it was read.
inline constexpr const char* ChangedByAnotherUser = "Record not found or changed by another user";

// The columns a post writes: those with values of a new record, those changed of
// an old one.
std::vector<Integer> ColumnsToWrite(Integer Count, bool Inserting, const TRecordBuffer& OldBuffer,
                                    const TRecordBuffer& Buffer);

// Name, or Name_1, Name_2 ... when the definitions already hold it.
String UniqueFieldName(const TFieldDefs& Defs, const String& Name);

// Runs Body in a transaction begun with Begin (Own), or in a savepoint of the open
// one, so that it takes effect whole or not at all; Exec runs one SQL command. A
// failure of Body or of the commit undoes it and passes on.
void RunWriteTransaction(bool Own, const char* Begin, const std::function<void(const char*)>& Exec,
                         const std::function<void()>& Body);

} // namespace vcl
