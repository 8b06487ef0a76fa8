// TStringGrid: a grid of strings, edited in place with goEditing.
#pragma once

#include "vcl/Classes.h"
#include "vcl/grids/DrawGrid.h"

#include <memory>

namespace vcl {

class TStringGrid;

// One row or one column of a string grid as strings: a cell per string, as many
// as the grid has columns (rows). Adding fills the first empty cell; strings are
// neither inserted between cells nor deleted (EGridError), Clear empties the cells.
class TStringGridStrings : public TStrings {
    VCL_CLASS(TStringGridStrings, TStrings)
public:
    TStringGridStrings(TStringGrid* Grid, bool IsRow, Integer Index)
        : FGrid(Grid), FIsRow(IsRow), FIndex(Index) {}

    Integer Count() const override;
    void Put(Integer Index, const String& S) override;
    void Insert(Integer Index, const String& S) override;
    void Delete(Integer Index) override;
    void Clear() override;

protected:
    String Get(Integer Index) const override;

private:
    TStringGrid* FGrid;
    bool FIsRow;
    Integer FIndex;
};

class TStringGrid : public TDrawGrid {
    VCL_CLASS(TStringGrid, TDrawGrid)
public:
    explicit TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {}

    // Empty outside the grid; raise EGridError "Grid index out of range" on a
    // write outside it.
    String Cells(Integer ACol, Integer ARow) const;
    void SetCells(Integer ACol, Integer ARow, const String& Value);
    // The cells of a row or a column; raise EGridError "Grid index out of range"
    // for a bad index. Setting copies the strings into the cells.
    TStrings* Rows(Integer Index);
    void SetRows(Integer Index, TStrings* Value) { Rows(Index)->Assign(Value); }
    TStrings* Cols(Integer Index);
    void SetCols(Integer Index, TStrings* Value) { Cols(Index)->Assign(Value); }

protected:
    void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
    String GetEditText(Integer ACol, Integer ARow) override;
    void SetEditText(Integer ACol, Integer ARow, const String& Value) override;
    void SizeChanged() override;

private:
    // By row, then column; rows and columns past the last written cell are not kept.
    std::vector<std::vector<String>> FCells;
    // The row and column views handed out, made on first use.
    std::vector<std::unique_ptr<TStringGridStrings>> FRowViews, FColViews;
};

} // namespace vcl
