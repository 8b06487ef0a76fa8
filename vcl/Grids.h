// Grids: rows and columns of cells, the application's own (TDrawGrid) or strings
// (TStringGrid), with fixed titles, scrolling and in-place editing.
#pragma once

#include "vcl/grids/CustomGrid.h"
#include "vcl/grids/DrawGrid.h"
#include "vcl/grids/StringGrid.h"
