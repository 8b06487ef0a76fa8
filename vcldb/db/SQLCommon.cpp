/*
 * Builds the quoted names and column lists of SQL writes and runs a write as one unit, reaching
 * the store only through the Exec callback.
 */
#include "vcldb/db/SQLCommon.h"

namespace vcl {

String QuoteIdentifier(const String& Name) {
    String q = "\"";
    for (char c : Name) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

std::vector<Integer> ColumnsToWrite(Integer Count, bool Inserting, const TRecordBuffer& OldBuffer,
                                    const TRecordBuffer& Buffer) {
    std::vector<Integer> columns;
    for (Integer i = 0; i < Count; ++i) {
        const auto& v = Buffer[static_cast<std::size_t>(i)];
        // An insert takes the values that are not null, an update those that differ: {1, 'b',
        // null} over {1, 'a', null} gives column 1 alone.
        if (Inserting ? !std::holds_alternative<std::monostate>(v)
                      : v != OldBuffer[static_cast<std::size_t>(i)])
            columns.push_back(i);
    }
    return columns;
}

String UniqueFieldName(const TFieldDefs& Defs, const String& Name) {
    String name = Name;
    for (int n = 1; Defs.IndexOf(name) >= 0; ++n)
        name = Name + "_" + IntToStr(n);
    return name;
}

void RunWriteTransaction(bool Own, const char* Begin, const std::function<void(const char*)>& Exec,
                         const std::function<void()>& Body) {
    // Stands outside the try: when the begin itself fails there is nothing to undo.
    Exec(Own ? Begin : "SAVEPOINT vcldb_write");
    try {
        Body();
        Exec(Own ? "COMMIT" : "RELEASE vcldb_write");
    } catch (...) {
        try {
            if (Own) {
                Exec("ROLLBACK");
            } else {
                // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE must
                // follow to remove it.
                Exec("ROLLBACK TO vcldb_write");
                Exec("RELEASE vcldb_write");
            }
        } catch (...) {
            // The first error is the one to report; a store that cannot roll back
            // has done so on its own.
        }
        throw;
    }
}

} // namespace vcl
