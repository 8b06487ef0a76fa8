// TDrawGrid: a grid whose cells the application paints (OnDrawCell) and edits
// (OnGetEditText, OnSetEditText); TStringGrid builds on it with strings.
#pragma once

#include "vcl/grids/CustomGrid.h"

namespace vcl {

class TCustomDrawGrid : public TCustomGrid {
    VCL_CLASS(TCustomDrawGrid, TCustomGrid)
public:
    explicit TCustomDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}
};

class TDrawGrid : public TCustomDrawGrid {
    VCL_CLASS(TDrawGrid, TCustomDrawGrid)
public:
    explicit TDrawGrid(TComponent* AOwner) : TCustomDrawGrid(AOwner) {}
};

} // namespace vcl
