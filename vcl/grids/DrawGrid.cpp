#include "vcl/grids/DrawGrid.h"

#include "vcl/grids/GridPublished.h"

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomDrawGrid, "TCustomDrawGrid", )

VCL_IMPLEMENT_CLASS(TDrawGrid, "TDrawGrid", VCL_PUBLISH_GRID(TDrawGrid))
// clang-format on

} // namespace vcl
