#include "vcl/grids/StringGrid.h"

#include "vcl/grids/GridPublished.h"

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TStringGrid, "TStringGrid", VCL_PUBLISH_GRID(TStringGrid))
// clang-format on

String TStringGrid::Cells(Integer ACol, Integer ARow) const {
    if (ARow < 0 || ACol < 0 || static_cast<std::size_t>(ARow) >= FCells.size()) return {};
    const auto& row = FCells[static_cast<std::size_t>(ARow)];
    return static_cast<std::size_t>(ACol) < row.size() ? row[static_cast<std::size_t>(ACol)]
                                                       : String();
}

void TStringGrid::SetCells(Integer ACol, Integer ARow, const String& Value) {
    if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount())
        throw EGridError("Grid index out of range");
    const auto r = static_cast<std::size_t>(ARow), c = static_cast<std::size_t>(ACol);
    if (FCells.size() <= r) FCells.resize(r + 1);
    auto& row = FCells[r];
    if (row.size() <= c) row.resize(c + 1);
    if (row[c] == Value) return;
    row[c] = Value;
    if (EditorMode() && ACol == Col() && ARow == Row()) InvalidateEditor();
    Invalidate();
}

void TStringGrid::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
    if (DefaultDrawing()) DrawCellText(ARect, Cells(ACol, ARow), AState);
    inherited::DrawCell(ACol, ARow, ARect, AState);
}

String TStringGrid::GetEditText(Integer ACol, Integer ARow) {
    String s = Cells(ACol, ARow);
    if (OnGetEditText()) OnGetEditText()(this, ACol, ARow, s);
    return s;
}

void TStringGrid::SetEditText(Integer ACol, Integer ARow, const String& Value) {
    SetCells(ACol, ARow, Value);
    inherited::SetEditText(ACol, ARow, Value);
}

void TStringGrid::SizeChanged() {
    if (FCells.size() > static_cast<std::size_t>(RowCount()))
        FCells.resize(static_cast<std::size_t>(RowCount()));
    for (auto& row : FCells)
        if (row.size() > static_cast<std::size_t>(ColCount()))
            row.resize(static_cast<std::size_t>(ColCount()));
    inherited::SizeChanged();
}

} // namespace vcl
