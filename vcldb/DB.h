// The database layer: data sets, fields, data sources and data links, the memory
// data set, the SQLite and the PostgreSQL data sets.
#pragma once

#include "vcldb/db/DataLink.h"
#include "vcldb/db/DataSet.h"
#include "vcldb/db/DataSource.h"
#include "vcldb/db/DatabaseError.h"
#include "vcldb/db/Field.h"
#include "vcldb/db/FieldDefs.h"
#include "vcldb/db/MemDataSet.h"
#include "vcldb/db/Params.h"
#include "vcldb/db/Pg.h"
#include "vcldb/db/SQLite.h"
