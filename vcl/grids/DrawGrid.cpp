#include "vcl/grids/DrawGrid.h"

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomDrawGrid, "TCustomDrawGrid", )

// The string grid publishes the same.
VCL_IMPLEMENT_CLASS(TDrawGrid, "TDrawGrid",
    .Publish({"Align", "Anchors", "Constraints", "BorderStyle", "Color"})
    .Publish("ParentColor").Default(false)
    .Publish({"ColCount", "DefaultColWidth", "DefaultDrawing", "DefaultRowHeight", "DragCursor",
              "DragKind", "DragMode", "FixedColor", "FixedCols", "RowCount", "FixedRows",
              "GridLineWidth", "Options", "ScrollBars", "Enabled", "Font", "ParentFont",
              "ParentShowHint", "PopupMenu", "ShowHint", "Touch", "Visible", "TabOrder"})
    .Publish("TabStop").Default(true)
    .Publish({"OnClick", "OnDblClick", "OnDrawCell", "OnGetEditText", "OnSelectCell",
              "OnSetEditText", "OnTopLeftChanged", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
              "OnKeyUp", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter",
              "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag"}))
// clang-format on

} // namespace vcl
