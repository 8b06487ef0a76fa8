// PostgreSQL, the server store: connection, table and query.
#pragma once

#include "vcldb/db/PgConnection.h"
#include "vcldb/db/PgQuery.h"
#include "vcldb/db/PgTable.h"
