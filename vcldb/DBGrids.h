// DBGrids: the data grid, the records of a data set in rows and columns.
#pragma once

#include "vcldb/dbgrids/DBGrid.h"
#include "vcldb/dbgrids/DBGridColumns.h"
