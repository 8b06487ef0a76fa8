// SQLite, the embedded default store: connection, table and query.
#pragma once

#include "vcldb/db/SQLiteConnection.h"
#include "vcldb/db/SQLiteQuery.h"
#include "vcldb/db/SQLiteTable.h"
