/*
 * Keeps a grid of individually sized columns and rows, works out which cells are in view, and
 * paints them. Two vectors hold the sizes, and their lengths are the column and row counts.
 * FLeftCol and FTopRow name the first scrolled column and row in view, while FAnchor with FCol and
 * FRow spans the selection. GridRect finds the area left by border and scroll bars, and hit
 * testing, scroll ranges and painting build on it. Setters that change sizes or room call
 * ClampView before Invalidate, so the scroll position is valid before the next paint.
 */
#include "vcl/grids/CustomGrid.h"

#include "vcl/classes/Filer.h"
#include "vcl/stdctrls/ControlLook.h"

#include <algorithm>

namespace vcl {

VCL_ENUM_TYPEINFO(TGridOption, "goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine",
                  "goRangeSelect", "goDrawFocusSelected", "goRowSizing", "goColSizing",
                  "goRowMoving", "goColMoving", "goEditing", "goTabs", "goRowSelect",
                  "goAlwaysShowEditor", "goThumbTracking")
VCL_SET_TYPEINFO(TGridOptions, TGridOption)
VCL_ENUM_TYPEINFO(TGridDrawStateFlag, "gdSelected", "gdFocused", "gdFixed")
VCL_SET_TYPEINFO(TGridDrawState, TGridDrawStateFlag)

namespace {

using enum TGridOption;

// Serves both as the constructor's initial options and as the declared property default, so the
// two cannot drift apart.
const TGridOptions DefaultGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                      goRangeSelect};

[[noreturn]] void GridIndexError() { throw EGridError("Grid index out of range"); }

} // namespace

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomGrid, "TCustomGrid",
    .DeclareProperty("BorderStyle", &TCustomGrid::BorderStyle, &TCustomGrid::SetBorderStyle,
                     TypeInfo_TBorderStyle()).Default(TBorderStyle::bsSingle)
    .DeclareProperty("ColCount", &TCustomGrid::ColCount, &TCustomGrid::SetColCount).Default(5)
    .DeclareProperty("DefaultColWidth", &TCustomGrid::DefaultColWidth,
                     &TCustomGrid::SetDefaultColWidth).Default(64)
    .DeclareProperty("DefaultDrawing", &TCustomGrid::DefaultDrawing,
                     &TCustomGrid::SetDefaultDrawing).Default(true)
    .DeclareProperty("DefaultRowHeight", &TCustomGrid::DefaultRowHeight,
                     &TCustomGrid::SetDefaultRowHeight).Default(24)
    .DeclareProperty("FixedColor", &TCustomGrid::FixedColor, &TCustomGrid::SetFixedColor,
                     TypeInfo_TColor()).Default(clBtnFace)
    .DeclareProperty("FixedCols", &TCustomGrid::FixedCols, &TCustomGrid::SetFixedCols).Default(1)
    .DeclareProperty("RowCount", &TCustomGrid::RowCount, &TCustomGrid::SetRowCount).Default(5)
    .DeclareProperty("FixedRows", &TCustomGrid::FixedRows, &TCustomGrid::SetFixedRows).Default(1)
    .DeclareProperty("GridLineWidth", &TCustomGrid::GridLineWidth, &TCustomGrid::SetGridLineWidth)
        .Default(1)
    .DeclareProperty("Options", &TCustomGrid::Options, &TCustomGrid::SetOptions)
        .Default(DefaultGridOptions)
    .DeclareProperty("ScrollBars", &TCustomGrid::ScrollBars, &TCustomGrid::SetScrollBars)
        .Default(TScrollStyle::ssBoth)
    .DeclareProperty("OnDrawCell", &TCustomGrid::OnDrawCell, &TCustomGrid::SetOnDrawCell)
    .DeclareProperty("OnGetEditText", &TCustomGrid::OnGetEditText, &TCustomGrid::SetOnGetEditText)
    .DeclareProperty("OnSelectCell", &TCustomGrid::OnSelectCell, &TCustomGrid::SetOnSelectCell)
    .DeclareProperty("OnSetEditText", &TCustomGrid::OnSetEditText, &TCustomGrid::SetOnSetEditText)
    .DeclareProperty("OnTopLeftChanged", &TCustomGrid::OnTopLeftChanged,
                     &TCustomGrid::SetOnTopLeftChanged))
// clang-format on

TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TCustomControl(AOwner), FColWidths(5, 64), FRowHeights(5, 24), FOptions(DefaultGridOptions) {
    SetBounds(0, 0, 320, 120);
    SetTabStop(true);
    SetColor(clWindow);
    // Clicks are the grid's own: a click that changes the current cell.
    SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csOpaque} -
                    TControlStyle{TControlStyleFlag::csClickEvents});
}

// The editor goes in the destructor body, while the grid's other members still exist.
TCustomGrid::~TCustomGrid() { FEditor.reset(); }

void TCustomGrid::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // The inherited answer is taken first and the grid's flags are added to it. Without them a
        // dialog would use the arrow keys, and Tab under goTabs, to move the focus between
        // controls.
        inherited::Dispatch(Message);
        Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (FOptions.Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
        return;
    case WM_SETCURSOR:
        WMSetCursor(Message);
        return;
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
        inherited::Dispatch(Message);
        // The inherited handler has run by now, so Enabled gives the new state. A disabled grid
        // must not keep an open editor.
        if (Message.Msg == CM_ENABLEDCHANGED && !Enabled()) HideEditor();
        Invalidate();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

// Over a border that the mouse may drag, the sizing cursor.
void TCustomGrid::WMSetCursor(TMessage& Message) {
    TPoint p;
    GetCursorPos(p);
    p = ScreenToClient(p);
    // A sizing drag keeps its cursor even when the mouse strays from the border, and during
    // another kind of drag the borders are not tested. When a column and a row border both match,
    // the column cursor wins.
    const bool cols =
        FDragging == TDragging::ColSize || (FDragging == TDragging::None && SizingColAt(p) >= 0);
    const bool rows =
        FDragging == TDragging::RowSize || (FDragging == TDragging::None && SizingRowAt(p) >= 0);
    if (IsDesigning() || !(cols || rows)) {
        inherited::Dispatch(Message);
        return;
    }
    vcl::SetCursor(GetStandardCursor(cols ? crHSplit : crVSplit));
    // A nonzero result marks the message as handled, so the cursor set above stays.
    Message.Result = 1;
}

// ---------------------------------------------------------------- streaming

namespace {

// The sizes that differ from the default, as one list, when any does.
void DefineSizes(TFiler& Filer, const char* Name, std::vector<Integer>& Sizes, Integer Default) {
    const bool any =
        std::any_of(Sizes.begin(), Sizes.end(), [&](Integer v) { return v != Default; });
    // Both lambdas hold a reference to the caller's vector, so it must live as long as Filer may
    // call them.
    Filer.DefineProperty(
        Name,
        [&Sizes](TReader& R) {
            R.ReadListBegin();
            // Entries beyond the current count are still read, to reach the end of the list, but
            // dropped. With 5 columns and 7 stored widths the last two are ignored; with 3 stored
            // widths the other two columns keep theirs. Negative values become 0.
            for (std::size_t i = 0; !R.EndOfList(); ++i) {
                const auto v = static_cast<Integer>(R.ReadInteger());
                if (i < Sizes.size()) Sizes[i] = std::max(0, v);
            }
            R.ReadListEnd();
        },
        [&Sizes](TWriter& W) {
            W.WriteListBegin();
            // Once one size differs, the whole list is written, defaults included, because an
            // entry's position is its index.
            for (Integer v : Sizes)
                W.WriteInteger(v);
            W.WriteListEnd();
        },
        any);
}

} // namespace

void TCustomGrid::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    DefineSizes(Filer, "ColWidths", FColWidths, FDefaultColWidth);
    DefineSizes(Filer, "RowHeights", FRowHeights, FDefaultRowHeight);
}

void TCustomGrid::Loaded() {
    inherited::Loaded();
    // A form may name more fixed columns (rows) than it has before its counts.
    FFixedCols = std::min(FFixedCols, ColCount() - 1);
    FFixedRows = std::min(FFixedRows, RowCount() - 1);
    SizeChanged();
    Invalidate();
}

// ---------------------------------------------------------------- properties

void TCustomGrid::SetColCount(Integer Value) {
    // A grid has at least one column, so ColCount() - 1 is a valid index everywhere below.
    Value = std::max(1, Value);
    if (Value == ColCount()) return;
    HideEditor();
    FColWidths.resize(static_cast<std::size_t>(Value), FDefaultColWidth);
    // At least one column stays scrollable: going from 5 columns with 2 fixed to 2 columns leaves
    // 1 fixed. This comes before SizeChanged, whose clamp needs the fixed count to be at most
    // ColCount() - 1.
    FFixedCols = std::min(FFixedCols, Value - 1);
    SizeChanged();
}

void TCustomGrid::SetRowCount(Integer Value) {
    Value = std::max(1, Value);
    if (Value == RowCount()) return;
    HideEditor();
    FRowHeights.resize(static_cast<std::size_t>(Value), FDefaultRowHeight);
    FFixedRows = std::min(FFixedRows, Value - 1);
    SizeChanged();
}

// Brings the current cell back into the scrollable part after the counts changed and collapses the
// selection to that cell, since the old anchor may no longer exist. The fixed counts must be cut
// to size before this call.
void TCustomGrid::SizeChanged() {
    FCol = std::clamp(FCol, FFixedCols, ColCount() - 1);
    FRow = std::clamp(FRow, FFixedRows, RowCount() - 1);
    FAnchor = {FCol, FRow};
    ClampView();
    Invalidate();
}

void TCustomGrid::SetFixedCols(Integer Value) {
    if (Value < 0 || (Value >= ColCount() && !IsLoading()))
        throw EGridError("Fixed column count must be less than column count");
    if (Value == FFixedCols) return;
    FFixedCols = Value;
    SizeChanged();
}

void TCustomGrid::SetFixedRows(Integer Value) {
    if (Value < 0 || (Value >= RowCount() && !IsLoading()))
        throw EGridError("Fixed row count must be less than row count");
    if (Value == FFixedRows) return;
    FFixedRows = Value;
    SizeChanged();
}

void TCustomGrid::SetDefaultColWidth(Integer Value) {
    Value = std::max(0, Value);
    if (Value == FDefaultColWidth) return;
    FDefaultColWidth = Value;
    // Columns sized one by one lose their own width here; the default replaces them all.
    std::fill(FColWidths.begin(), FColWidths.end(), Value);
    ClampView();
    Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(Integer Value) {
    Value = std::max(0, Value);
    if (Value == FDefaultRowHeight) return;
    FDefaultRowHeight = Value;
    std::fill(FRowHeights.begin(), FRowHeights.end(), Value);
    ClampView();
    Invalidate();
}

Integer TCustomGrid::ColWidths(Integer Index) const {
    if (Index < 0 || Index >= ColCount()) GridIndexError();
    return FColWidths[static_cast<std::size_t>(Index)];
}

void TCustomGrid::SetColWidths(Integer Index, Integer Value) {
    if (Index < 0 || Index >= ColCount()) GridIndexError();
    // A width of 0 is allowed. The column then shows no content but still takes up its grid line.
    Value = std::max(0, Value);
    Integer& w = FColWidths[static_cast<std::size_t>(Index)];
    if (w == Value) return;
    w = Value;
    ClampView();
    // Comes after ClampView, which may scroll and so move the cell that the editor covers.
    PositionEditor();
    Invalidate();
}

Integer TCustomGrid::RowHeights(Integer Index) const {
    if (Index < 0 || Index >= RowCount()) GridIndexError();
    return FRowHeights[static_cast<std::size_t>(Index)];
}

void TCustomGrid::SetRowHeights(Integer Index, Integer Value) {
    if (Index < 0 || Index >= RowCount()) GridIndexError();
    Value = std::max(0, Value);
    Integer& h = FRowHeights[static_cast<std::size_t>(Index)];
    if (h == Value) return;
    h = Value;
    ClampView();
    PositionEditor();
    Invalidate();
}

void TCustomGrid::SetGridLineWidth(Integer Value) {
    Value = std::max(0, Value);
    if (Value == FGridLineWidth) return;
    FGridLineWidth = Value;
    // The line width counts once for each column and row in the fitting sums, so it can change how
    // far the grid may scroll.
    ClampView();
    Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
    if (Value.ToBits() == FOptions.ToBits()) return;
    FOptions = Value;
    if (!FOptions.Contains(goEditing)) HideEditor();
    // With whole rows selected, a range made earlier cell by cell shrinks to the current row.
    if (FOptions.Contains(goRowSelect)) FAnchor = {FCol, FRow};
    Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
    if (Value == FScrollBars) return;
    FScrollBars = Value;
    // Allowing or forbidding a bar changes the room GridRect returns, and with it the last valid
    // scroll position.
    ClampView();
    Invalidate();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    ClampView();
    Invalidate();
}

void TCustomGrid::SetFixedColor(TColor Value) {
    if (Value == FFixedColor) return;
    FFixedColor = Value;
    Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool Value) {
    if (Value == FDefaultDrawing) return;
    FDefaultDrawing = Value;
    Invalidate();
}

// The anchor may lie on either side of the current cell, so the corners are sorted: anchor (3, 4)
// and current cell (1, 2) give columns 1 to 3 and rows 2 to 4. Under goRowSelect the columns run
// from the first scrollable one to the last, whatever FCol is.
TGridRect TCustomGrid::Selection() const {
    if (FOptions.Contains(goRowSelect))
        return {FFixedCols, std::min(FAnchor.Y, FRow), ColCount() - 1, std::max(FAnchor.Y, FRow)};
    return {std::min(FAnchor.X, FCol), std::min(FAnchor.Y, FRow), std::max(FAnchor.X, FCol),
            std::max(FAnchor.Y, FRow)};
}

void TCustomGrid::SetSelection(const TGridRect& Value) {
    // Corners outside the grid or in the fixed part are pulled to the nearest scrollable cell. The
    // left top corner becomes the anchor and the right bottom one the current cell, so a rectangle
    // given the other way round keeps its direction.
    auto col = [this](Integer c) { return std::clamp(c, FFixedCols, ColCount() - 1); };
    auto row = [this](Integer r) { return std::clamp(r, FFixedRows, RowCount() - 1); };
    FAnchor = {col(Value.Left), row(Value.Top)};
    SetCurrentCell(col(Value.Right), row(Value.Bottom));
}

// ---------------------------------------------------------------- geometry

Integer TCustomGrid::FixedWidth() const {
    Integer w = 0;
    for (Integer c = 0; c < FFixedCols; ++c)
        w += FColWidths[static_cast<std::size_t>(c)] + FGridLineWidth;
    return w;
}

Integer TCustomGrid::FixedHeight() const {
    Integer h = 0;
    for (Integer r = 0; r < FFixedRows; ++r)
        h += FRowHeights[static_cast<std::size_t>(r)] + FGridLineWidth;
    return h;
}

// Counts the whole columns from From that fit into Extent, each with its line. With widths of 64,
// a line of 1 and an Extent of 200, the rest goes 135, 70, 5, -60, so the result is 3. A negative
// Extent gives 0 at once.
Integer TCustomGrid::FitCols(Integer From, Integer Extent) const {
    Integer n = 0;
    for (Integer c = From; c < ColCount(); ++c, ++n) {
        Extent -= FColWidths[static_cast<std::size_t>(c)] + FGridLineWidth;
        if (Extent < 0) break;
    }
    return n;
}

Integer TCustomGrid::FitRows(Integer From, Integer Extent) const {
    Integer n = 0;
    for (Integer r = From; r < RowCount(); ++r, ++n) {
        Extent -= FRowHeights[static_cast<std::size_t>(r)] + FGridLineWidth;
        if (Extent < 0) break;
    }
    return n;
}

// Counts from the first scrollable row rather than from FTopRow, so the bar does not come and go
// while scrolling.
bool TCustomGrid::NeedsVertBar(Integer Height) {
    return FitRows(FFixedRows, Height - FixedHeight()) < RowCount() - FFixedRows;
}

TRect TCustomGrid::GridRect() {
    TRect r = ClientRect();
    if (FBorderStyle == TBorderStyle::bsSingle) InflateRect(r, -1, -1);
    const Integer t = TScrollBarBox::Thickness();
    const bool allowV =
        FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth;
    const bool allowH =
        FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth;
    auto needH = [&](Integer Width) {
        return allowH && FitCols(FFixedCols, Width - FixedWidth()) < ColCount() - FFixedCols;
    };
    // Each bar takes room from the other direction, so the order matters. The vertical bar is
    // judged at full height, the horizontal one at the width left over. For a client area of 320 x
    // 120 with border, 5 columns of 64, 5 rows of 24, one fixed each and lines of 1, 93 pixels
    // hold 3 of 4 rows and at most 253 hold 3 of 4 columns: both bars appear.
    bool v = allowV && NeedsVertBar(r.Height());
    const bool h = needH(r.Width() - (v ? t : 0));
    // The horizontal bar may take the height the last row needed, so the vertical one is judged
    // again. No further round is needed: a narrower area cannot make the horizontal bar
    // unnecessary.
    if (h && !v) v = allowV && NeedsVertBar(r.Height() - t);
    if (v) r.Right -= t;
    if (h) r.Bottom -= t;
    return r;
}

Integer TCustomGrid::VisibleColCount() {
    // Reports at least 1, even when the first column is wider than the view, so a scroll page is
    // never 0.
    return std::max(1, FitCols(FLeftCol, GridRect().Width() - FixedWidth()));
}

Integer TCustomGrid::VisibleRowCount() {
    return std::max(1, FitRows(FTopRow, GridRect().Height() - FixedHeight()));
}

Integer TCustomGrid::StartToFit(const std::vector<Integer>& Sizes, Integer Fixed, Integer End,
                                Integer Extent) const {
    // Walks back from End while whole columns or rows still fit, giving the smallest start that
    // shows End - 1 completely. With sizes of 64, a line of 1, Fixed 1, End 5 and Extent 200,
    // first goes 4, 3, 2 and stops with 5 pixels left.
    Integer first = End;
    while (first > Fixed &&
           Extent - Sizes[static_cast<std::size_t>(first - 1)] - FGridLineWidth >= 0)
        Extent -= Sizes[static_cast<std::size_t>(--first)] + FGridLineWidth;
    // If not even the last one fits, first is still End, and the result falls back to End - 1, or
    // to Fixed if that is greater.
    return std::max(Fixed, std::min(first, End - 1));
}

Integer TCustomGrid::MaxLeftCol() {
    return StartToFit(FColWidths, FFixedCols, ColCount(), GridRect().Width() - FixedWidth());
}

Integer TCustomGrid::MaxTopRow() {
    return StartToFit(FRowHeights, FFixedRows, RowCount(), GridRect().Height() - FixedHeight());
}

// Pulls the scroll position back into range. MaxLeftCol and MaxTopRow never return less than the
// fixed count, so the clamp bounds are in order. Repainting is left to the caller.
void TCustomGrid::ClampView() {
    const Integer left = std::clamp(FLeftCol, FFixedCols, MaxLeftCol());
    const Integer top = std::clamp(FTopRow, FFixedRows, MaxTopRow());
    if (left == FLeftCol && top == FTopRow) return;
    // Both fields are set before the event, so a handler sees the new column and row together.
    FLeftCol = left;
    FTopRow = top;
    TopLeftChanged();
}

void TCustomGrid::SetLeftCol(Integer Value) {
    // Callers may pass values out of range, as VertScrollBy does at either end. A request that
    // changes nothing after the clamp fires no event and repaints nothing.
    Value = std::clamp(Value, FFixedCols, MaxLeftCol());
    if (Value == FLeftCol) return;
    FLeftCol = Value;
    TopLeftChanged();
    PositionEditor();
    Invalidate();
}

void TCustomGrid::SetTopRow(Integer Value) {
    Value = std::clamp(Value, FFixedRows, MaxTopRow());
    if (Value == FTopRow) return;
    FTopRow = Value;
    TopLeftChanged();
    PositionEditor();
    Invalidate();
}

void TCustomGrid::TopLeftChanged() {
    if (FOnTopLeftChanged) FOnTopLeftChanged(this);
}

// Gives the x of a column's left edge, or -1 for one scrolled off to the left or starting at or
// beyond the right edge. With g.Left 1, one fixed column, FLeftCol 3, widths of 64 and a line of
// 1, column 4 is at 1 + 65 + 65 = 131 and column 2 gives -1.
Integer TCustomGrid::ColLeft(Integer ACol) {
    const TRect g = GridRect();
    Integer x = g.Left;
    if (ACol < FFixedCols) {
        for (Integer c = 0; c < ACol; ++c)
            x += FColWidths[static_cast<std::size_t>(c)] + FGridLineWidth;
        return x;
    }
    if (ACol < FLeftCol) return -1;
    x += FixedWidth();
    for (Integer c = FLeftCol; c < ACol && x < g.Right; ++c)
        x += FColWidths[static_cast<std::size_t>(c)] + FGridLineWidth;
    return x < g.Right ? x : -1;
}

// Follows the same rules as ColLeft, with -1 for a row not in view.
Integer TCustomGrid::RowTop(Integer ARow) {
    const TRect g = GridRect();
    Integer y = g.Top;
    if (ARow < FFixedRows) {
        for (Integer r = 0; r < ARow; ++r)
            y += FRowHeights[static_cast<std::size_t>(r)] + FGridLineWidth;
        return y;
    }
    if (ARow < FTopRow) return -1;
    y += FixedHeight();
    for (Integer r = FTopRow; r < ARow && y < g.Bottom; ++r)
        y += FRowHeights[static_cast<std::size_t>(r)] + FGridLineWidth;
    return y < g.Bottom ? y : -1;
}

TRect TCustomGrid::CellRect(Integer ACol, Integer ARow) {
    if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount()) return {};
    const Integer x = ColLeft(ACol), y = RowTop(ARow);
    // A cell that is out of range or out of view gives an empty rectangle.
    if (x < 0 || y < 0) return {};
    TRect r = Bounds(x, y, FColWidths[static_cast<std::size_t>(ACol)],
                     FRowHeights[static_cast<std::size_t>(ARow)]);
    // A cell cut off at the edge comes back smaller than its column and row sizes.
    IntersectRect(r, r, GridRect());
    return r;
}

void TCustomGrid::MouseToCell(Integer X, Integer Y, Integer& ACol, Integer& ARow) {
    const TRect g = GridRect();
    // Both results stay -1 unless a column and a row are found, so a caller never gets half a
    // cell.
    ACol = ARow = -1;
    if (!PtInRect(g, Point(X, Y))) return;
    auto find = [this](Integer At, Integer Start, Integer Fixed, Integer First,
                       const std::vector<Integer>& Sizes) {
        const auto count = static_cast<Integer>(Sizes.size());
        Integer p = Start;
        for (Integer i = FirstShown(Fixed, First); i < count; i = NextShown(i, Fixed, First)) {
            // The line belongs to the cell before it. With sizes of 64 and a line of 1, an offset
            // of 64 still hits the first shown cell and 65 the next.
            p += Sizes[static_cast<std::size_t>(i)] + FGridLineWidth;
            if (At < p) return i;
        }
        return Integer{-1};
    };
    const Integer c = find(X, g.Left, FFixedCols, FLeftCol, FColWidths);
    const Integer r = find(Y, g.Top, FFixedRows, FTopRow, FRowHeights);
    if (c >= 0 && r >= 0) {
        ACol = c;
        ARow = r;
    }
}

TGridCoord TCustomGrid::MouseCoord(Integer X, Integer Y) {
    TGridCoord p;
    MouseToCell(X, Y, p.X, p.Y);
    return p;
}

// Scrolls only as far as needed, and each direction for itself. A cell before the view becomes its
// first; one past the whole visible cells is brought in as the last, through StartToFit with the
// cell as its end. A partly visible cell counts as not visible. Fixed columns and rows cause no
// scrolling in their direction.
void TCustomGrid::MakeCellVisible(Integer ACol, Integer ARow) {
    if (ACol >= FFixedCols) {
        if (ACol < FLeftCol)
            SetLeftCol(ACol);
        else if (ACol >= FLeftCol + VisibleColCount())
            SetLeftCol(
                StartToFit(FColWidths, FFixedCols, ACol + 1, GridRect().Width() - FixedWidth()));
    }
    if (ARow >= FFixedRows) {
        if (ARow < FTopRow)
            SetTopRow(ARow);
        else if (ARow >= FTopRow + VisibleRowCount())
            SetTopRow(
                StartToFit(FRowHeights, FFixedRows, ARow + 1, GridRect().Height() - FixedHeight()));
    }
}

// ---------------------------------------------------------------- scroll bars

void TCustomGrid::GetVertScrollRange(Integer& Max, Integer& Page, Integer& Position) {
    Page = VisibleRowCount();
    // Max includes one page, so the largest position is Max - Page. With MaxTopRow 2, one fixed
    // row and 3 visible rows, Max is 4 and Position runs from 0 to 1.
    Max = MaxTopRow() - FFixedRows + Page;
    Position = FTopRow - FFixedRows;
}

void TCustomGrid::VertScrollTo(Integer Position) { SetTopRow(FFixedRows + Position); }

void TCustomGrid::VertScrollBy(Integer Lines) { SetTopRow(FTopRow + Lines); }

void TCustomGrid::UpdateBars() {
    TRect inner = ClientRect();
    if (FBorderStyle == TBorderStyle::bsSingle) InflateRect(inner, -1, -1);
    const TRect g = GridRect();
    FVert.Kind = TScrollBarKind::sbVertical;
    // A bar exists only where GridRect left room for it; otherwise its bounds are empty. The
    // vertical bar ends at g.Bottom, which leaves the corner between the bars to Paint.
    FVert.Bounds =
        g.Right < inner.Right ? Rect(g.Right, inner.Top, inner.Right, g.Bottom) : TRect{};
    GetVertScrollRange(FVert.Max, FVert.Page, FVert.Position);
    FHorz.Kind = TScrollBarKind::sbHorizontal;
    FHorz.Bounds =
        g.Bottom < inner.Bottom ? Rect(inner.Left, g.Bottom, g.Right, inner.Bottom) : TRect{};
    const Integer page = VisibleColCount();
    FHorz.Max = MaxLeftCol() - FFixedCols + page;
    FHorz.Page = page;
    FHorz.Position = FLeftCol - FFixedCols;
}

// The bar is brought up to date on each call, because scrolling and resizing do not touch it. The
// reference stays valid, but its numbers are only as fresh as the last update.
TScrollBarBox& TCustomGrid::VertBar() {
    UpdateBars();
    return FVert;
}

TScrollBarBox& TCustomGrid::HorzBar() {
    UpdateBars();
    return FHorz;
}

// ---------------------------------------------------------------- painting

void TCustomGrid::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
    if (FOnDrawCell) FOnDrawCell(this, ACol, ARow, ARect, AState);
}

void TCustomGrid::DrawCellText(const TRect& ARect, const String& Text, TGridDrawState AState,
                               TAlignment Alignment) {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    using enum TGridDrawStateFlag;
    // The canvas font is shared between cells, so it is set again for each text before the colour
    // goes on top.
    c.Font()->Assign(Font());
    TColor text;
    // The order sets the priority: disabled wins over fixed, and fixed over selected.
    if (!Enabled())
        text = look.DisabledText();
    else if (AState.Contains(gdFixed))
        text = LookTextColor(look, Font()->Color(), clWindowText, look.FaceText(), true);
    else if (AState.Contains(gdSelected))
        text = look.HighlightText();
    else
        text = LookTextColor(look, Font()->Color(), clWindowText,
                             look.Field(TLookState::Normal).Glyph, true);
    c.Font()->SetColor(text);
    // With a clear brush the text leaves the cell's background alone. The solid style is restored
    // below for the fills of the next cells.
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    TRect r = ARect;
    InflateRect(r, -ScaleToScreen(2), 0);
    Cardinal format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (Alignment == TAlignment::taRightJustify) format |= DT_RIGHT;
    if (Alignment == TAlignment::taCenter) format |= DT_CENTER;
    c.DrawText(Text, r, format);
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
}

void TCustomGrid::PaintCells(TCanvas& C) {
    const TControlLook look = TControlLook::Current();
    const TRect g = GridRect();
    const bool enabled = Enabled();
    const bool focused = Focused() && !IsDesigning();
    const TColor face = TControlLook::Own(
        Color(), clWindow, look.Field(enabled ? TLookState::Normal : TLookState::Disabled).Face);
    const TColor fixedFace = TControlLook::Own(FFixedColor, clBtnFace, look.Face());
    const TColor line = look.Line();
    const TGridRect sel = Selection();
    const bool rowSelect = FOptions.Contains(goRowSelect);
    const bool focusSelected = FOptions.Contains(goDrawFocusSelected) || rowSelect;
    using enum TGridDrawStateFlag;
    // Remembered in the loop and drawn after it, since neighbouring cells and lines painted later
    // would cover parts of the focus frame.
    TRect focusRect{};
    Integer y = g.Top;
    for (Integer r = FirstShown(FFixedRows, FTopRow); r < RowCount() && y < g.Bottom;
         r = NextShown(r, FFixedRows, FTopRow)) {
        const Integer h = FRowHeights[static_cast<std::size_t>(r)];
        Integer x = g.Left;
        for (Integer c = FirstShown(FFixedCols, FLeftCol); c < ColCount() && x < g.Right;
             c = NextShown(c, FFixedCols, FLeftCol)) {
            const Integer w = FColWidths[static_cast<std::size_t>(c)];
            const TRect cell = Bounds(x, y, w, h);
            const bool fixed = c < FFixedCols || r < FFixedRows;
            TGridDrawState state;
            if (fixed) state << gdFixed;
            const bool current = c == FCol && r == FRow;
            // The current cell of a range keeps the normal background unless goDrawFocusSelected
            // or goRowSelect is set: with columns 1 to 3 selected and 3 current, only 1 and 2 are
            // highlighted. A selection of a single cell shows only while the grid has the focus or
            // selects rows.
            if (!fixed && c >= sel.Left && c <= sel.Right && r >= sel.Top && r <= sel.Bottom &&
                (!current || focusSelected) &&
                (focused || rowSelect || sel.Left != sel.Right || sel.Top != sel.Bottom))
                state << gdSelected;
            if (current && focused) state << gdFocused;
            // The lines right of and below the cell.
            const bool vert = FOptions.Contains(fixed ? goFixedVertLine : goVertLine);
            const bool horz = FOptions.Contains(fixed ? goFixedHorzLine : goHorzLine);
            const TColor background = fixed                        ? fixedFace
                                      : state.Contains(gdSelected) ? look.Highlight()
                                                                   : face;
            if (FGridLineWidth > 0) {
                // Cell positions always leave room for the line, so with the line option off the
                // gap is filled with the cell's background instead of being left unpainted.
                C.Brush()->SetColor(vert ? line : background);
                C.FillRect(Rect(cell.Right, y, cell.Right + FGridLineWidth, cell.Bottom));
                C.Brush()->SetColor(horz ? line : background);
                C.FillRect(Rect(x, cell.Bottom, cell.Right + FGridLineWidth,
                                cell.Bottom + FGridLineWidth));
            }
            // The clip keeps a drawing handler inside its own cell; a cell with nothing left to
            // draw is skipped, but x still advances.
            if (C.PushClip(cell)) {
                if (FDefaultDrawing) {
                    C.Brush()->SetColor(background);
                    C.FillRect(cell);
                }
                DrawCell(c, r, cell, state);
                C.PopClip();
            }
            // While the editor is shown it marks the current cell itself, so no focus frame is
            // drawn.
            if (current && focused && !FEditorShown) {
                if (rowSelect)
                    focusRect = Rect(ColLeft(FFixedCols) >= 0 ? ColLeft(FFixedCols) : g.Left, y,
                                     g.Right, cell.Bottom);
                else
                    focusRect = cell;
            }
            x += w + FGridLineWidth;
        }
        y += h + FGridLineWidth;
    }
    if (!IsRectEmpty(focusRect) && C.PushClip(g)) {
        TControlLook::DrawFocus(C, focusRect);
        C.PopClip();
    }
}

void TCustomGrid::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    look.DrawFieldArea(c, ClientRect(), Color(),
                       TControlLook::FieldState(Enabled(), Focused() && !IsDesigning()),
                       FBorderStyle == TBorderStyle::bsSingle);
    const TRect g = GridRect();
    // The clip cuts off partly visible cells and their lines before they reach the border or the
    // scroll bars.
    if (c.PushClip(g)) {
        PaintCells(c);
        c.PopClip();
    }
    // The bars' bounds must be current before they are painted and before the corner is worked out
    // from them.
    UpdateBars();
    const bool bar = FDragging == TDragging::VertBar || FDragging == TDragging::HorzBar;
    // Only the bar being dragged gets the pressed part; the other one is painted as not pressed.
    FVert.Paint(c, look, Enabled(),
                bar && FDragging == TDragging::VertBar ? FPartPressed : TScrollBarBox::TPart::None);
    FHorz.Paint(c, look, Enabled(),
                bar && FDragging == TDragging::HorzBar ? FPartPressed : TScrollBarBox::TPart::None);
    // The corner between the two bars.
    if (!IsRectEmpty(FVert.Bounds) && !IsRectEmpty(FHorz.Bounds)) {
        c.Brush()->SetColor(look.Field(TLookState::Disabled).Face);
        c.FillRect(
            Rect(FVert.Bounds.Left, FHorz.Bounds.Top, FVert.Bounds.Right, FHorz.Bounds.Bottom));
    }
}

} // namespace vcl
