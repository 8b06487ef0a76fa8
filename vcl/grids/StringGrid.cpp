/*
 * Stores the text of a string grid sparsely and lets a row or column be worked on as a string
 * list. The list views hold no text: they turn an index into a cell position and go through Cells
 * and SetCells, so grid and views cannot disagree. SetCells grows the storage on demand, Cells
 * reads whatever is absent as empty, and SizeChanged trims what falls outside a smaller grid.
 * Drawing and in-place editing use the same two accessors.
 */
#include "vcl/grids/StringGrid.h"

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TStringGrid, "TStringGrid", )
VCL_IMPLEMENT_CLASS(TStringGridStrings, "TStringGridStrings", )
// clang-format on

// ---------------------------------------------------------------- a row or a column

Integer TStringGridStrings::Count() const { return FIsRow ? FGrid->ColCount() : FGrid->RowCount(); }

String TStringGridStrings::Get(Integer Index) const {
    if (Index < 0 || Index >= Count()) throw EGridError("Grid index out of range");
    return FIsRow ? FGrid->Cells(Index, FIndex) : FGrid->Cells(FIndex, Index);
}

void TStringGridStrings::Put(Integer Index, const String& S) {
    if (FIsRow)
        FGrid->SetCells(Index, FIndex, S);
    else
        FGrid->SetCells(FIndex, Index, S);
}

// The index must equal Count, which is how an append arrives, yet the text lands in the first
// empty cell. In a row of five holding "a", "", "c", an insert at 5 fills cell 1. With no empty
// cell left it raises EGridError.
void TStringGridStrings::Insert(Integer Index, const String& S) {
    if (Index != Count()) throw EGridError("Grid strings cannot be inserted between cells");
    for (Integer i = 0; i < Count(); ++i)
        if (Get(i).empty()) {
            Put(i, S);
            return;
        }
    throw EGridError("Grid index out of range");
}

void TStringGridStrings::Delete(Integer) { throw EGridError("Grid strings cannot be deleted"); }

void TStringGridStrings::Clear() {
    for (Integer i = 0; i < Count(); ++i)
        Put(i, {});
}

// ---------------------------------------------------------------- the grid

namespace {

// Finds or makes the view for one index. The grid keeps ownership, so callers must not delete the
// result. Growing the vector moves the unique_ptrs but not the views they point to, so pointers
// handed out earlier stay valid.
TStrings* View(std::vector<std::unique_ptr<TStringGridStrings>>& Views, TStringGrid* Grid,
               bool IsRow, Integer Index, Integer Count) {
    if (Index < 0 || Index >= Count) throw EGridError("Grid index out of range");
    const auto i = static_cast<std::size_t>(Index);
    if (Views.size() <= i) Views.resize(i + 1);
    if (!Views[i]) Views[i] = std::make_unique<TStringGridStrings>(Grid, IsRow, Index);
    return Views[i].get();
}

} // namespace

TStrings* TStringGrid::Rows(Integer Index) {
    return View(FRowViews, this, true, Index, RowCount());
}

TStrings* TStringGrid::Cols(Integer Index) {
    return View(FColViews, this, false, Index, ColCount());
}

// Rows differ in length and may be missing, so both sizes are tested; reading never grows the
// storage.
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
    // Storage grows just far enough: in a fresh grid, writing column 2 of row 3 makes four rows,
    // with three strings in the last and none in the others.
    if (FCells.size() <= r) FCells.resize(r + 1);
    auto& row = FCells[r];
    if (row.size() <= c) row.resize(c + 1);
    // Writing the text already there stops here, so it neither repaints nor disturbs an open
    // editor.
    if (row[c] == Value) return;
    row[c] = Value;
    if (EditorMode() && ACol == Col() && ARow == Row()) InvalidateEditor();
    Invalidate();
}

void TStringGrid::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
    // The text goes down first, so anything the inherited call draws lands on top of it.
    if (DefaultDrawing()) DrawCellText(ARect, Cells(ACol, ARow), AState);
    inherited::DrawCell(ACol, ARow, ARect, AState);
}

String TStringGrid::GetEditText(Integer ACol, Integer ARow) {
    String s = Cells(ACol, ARow);
    if (OnGetEditText()) OnGetEditText()(this, ACol, ARow, s);
    return s;
}

void TStringGrid::SetEditText(Integer ACol, Integer ARow, const String& Value) {
    // Stored before the inherited call, so code run from there already reads the new text.
    SetCells(ACol, ARow, Value);
    inherited::SetEditText(ACol, ARow, Value);
}

// Text cut off is lost: going from 5 columns to 3 and back to 5 leaves columns 3 and 4 empty.
// Views are not trimmed; one for a removed row reads empty strings and raises EGridError on a
// write.
void TStringGrid::SizeChanged() {
    if (FCells.size() > static_cast<std::size_t>(RowCount()))
        FCells.resize(static_cast<std::size_t>(RowCount()));
    for (auto& row : FCells)
        if (row.size() > static_cast<std::size_t>(ColCount()))
            row.resize(static_cast<std::size_t>(ColCount()));
    inherited::SizeChanged();
}

} // namespace vcl
