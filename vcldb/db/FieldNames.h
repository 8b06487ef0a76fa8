// The field names of a data set as a form designer offers them: learnt without
// opening the data set and without connecting, never failing.
#pragma once

#include "vcldb/db/DataSet.h"

namespace vcl {

// Appends DataSet's field names in record order: its fields when it has any (it
// is open); else its definitions, which a store-backed data set reads afresh
// through its connection when that is connected (a SQLite table asks the
// database for the columns it declares, without reading rows). Appends nothing
// when the names are out of reach: no connection or a closed one, no or a
// missing table, or any other database error.
void GetFieldNamesWithoutOpening(TDataSet* DataSet, TStrings* List);

} // namespace vcl
