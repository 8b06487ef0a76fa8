// TStringGrid: a grid of strings, edited in place with goEditing.
#pragma once

#include "vcl/grids/DrawGrid.h"

namespace vcl {

class TStringGrid : public TDrawGrid {
    VCL_CLASS(TStringGrid, TDrawGrid)
public:
    explicit TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {}

    // Empty outside the grid; raise EGridError "Grid index out of range" on a
    // write outside it.
    String Cells(Integer ACol, Integer ARow) const;
    void SetCells(Integer ACol, Integer ARow, const String& Value);

protected:
    void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
    String GetEditText(Integer ACol, Integer ARow) override;
    void SetEditText(Integer ACol, Integer ARow, const String& Value) override;
    void SizeChanged() override;

private:
    // By row, then column; rows and columns past the last written cell are not kept.
    std::vector<std::vector<String>> FCells;
};

} // namespace vcl
