// TCustomGrid: rows and columns of cells, the first FixedRows and FixedCols of
// them fixed (titles that never scroll), the others scrolling under scroll bars.
// It keeps the geometry, the current cell and the selection, moves them by keys
// and the mouse, paints the cells through DrawCell and edits a cell in an
// in-place edit when Options has goEditing. What a cell holds is the
// descendants' business (the string grid's strings, the data grid's records).
#pragma once

#include "vcl/Controls.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/ScrollBar.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vcl {

enum class TGridOption : std::uint8_t {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking
};
VCL_DECLARE_TYPEINFO(TGridOption);
using TGridOptions = TSet<TGridOption>;
VCL_DECLARE_TYPEINFO(TGridOptions);

enum class TGridDrawStateFlag : std::uint8_t { gdSelected, gdFocused, gdFixed };
VCL_DECLARE_TYPEINFO(TGridDrawStateFlag);
using TGridDrawState = TSet<TGridDrawStateFlag>;
VCL_DECLARE_TYPEINFO(TGridDrawState);

struct TGridCoord {
    Integer X = 0; // column
    Integer Y = 0; // row
};

// Columns Left to Right and rows Top to Bottom, all included.
struct TGridRect {
    Integer Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TCustomGrid;

using TSelectCellEvent = TEvent<void(TObject* Sender, Integer ACol, Integer ARow, bool& CanSelect)>;
using TDrawCellEvent =
    TEvent<void(TObject* Sender, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State)>;
using TGetEditEvent = TEvent<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)>;
using TSetEditEvent =
    TEvent<void(TObject* Sender, Integer ACol, Integer ARow, const String& Value)>;

// The edit that a grid puts over the cell being edited. Enter ends editing and
// keeps the text, Escape ends it and takes the cell's text back; the arrows
// leave the cell (Left and Right only at the ends of the text) and so does Tab.
class TInplaceEdit : public TCustomEdit {
    VCL_CLASS(TInplaceEdit, TCustomEdit)
public:
    explicit TInplaceEdit(TCustomGrid* Grid);
    void Dispatch(TMessage& Message) override;

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void Change() override;

private:
    // Asks the grid whether the cell may change before a user's edit.
    bool AllowEdit();

    TCustomGrid* FGrid;
};

class TCustomGrid : public TCustomControl {
    VCL_CLASS(TCustomGrid, TCustomControl)
public:
    explicit TCustomGrid(TComponent* AOwner);
    ~TCustomGrid() override;

    void Dispatch(TMessage& Message) override;
    void DefineProperties(TFiler& Filer) override;

    // ---- the cells
    Integer ColCount() const { return static_cast<Integer>(FColWidths.size()); }
    void SetColCount(Integer Value);
    Integer RowCount() const { return static_cast<Integer>(FRowHeights.size()); }
    void SetRowCount(Integer Value);
    // At most ColCount - 1 (RowCount - 1): one scrolling column (row) stays.
    Integer FixedCols() const { return FFixedCols; }
    void SetFixedCols(Integer Value);
    Integer FixedRows() const { return FFixedRows; }
    void SetFixedRows(Integer Value);
    // Setting a default sets every column's width (row's height).
    Integer DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(Integer Value);
    Integer DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(Integer Value);
    // Raise EGridError "Grid index out of range" for a bad index.
    Integer ColWidths(Integer Index) const;
    void SetColWidths(Integer Index, Integer Value);
    Integer RowHeights(Integer Index) const;
    void SetRowHeights(Integer Index, Integer Value);
    Integer GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(Integer Value);

    // ---- looks
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor Value);
    // False: DrawCell paints nothing of its own and leaves the cells to OnDrawCell.
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value);

    // ---- the current cell, the selection and the view
    Integer Col() const { return FCol; }
    void SetCol(Integer Value) { FocusCell(Value, FRow, true); }
    Integer Row() const { return FRow; }
    void SetRow(Integer Value) { FocusCell(FCol, Value, true); }
    TGridRect Selection() const;
    void SetSelection(const TGridRect& Value);
    // The first scrolling column and row in view.
    Integer LeftCol() const { return FLeftCol; }
    void SetLeftCol(Integer Value);
    Integer TopRow() const { return FTopRow; }
    void SetTopRow(Integer Value);
    // Scrolling columns and rows wholly in view; at least 1.
    Integer VisibleColCount();
    Integer VisibleRowCount();
    // The cell's rectangle in client coordinates; empty when it is out of view.
    TRect CellRect(Integer ACol, Integer ARow);
    // The cell under a client point; -1 and -1 beside every cell.
    void MouseToCell(Integer X, Integer Y, Integer& ACol, Integer& ARow);
    TGridCoord MouseCoord(Integer X, Integer Y);

    // ---- editing
    // True while the in-place edit is shown.
    bool EditorMode() const;
    void SetEditorMode(bool Value);
    TInplaceEdit* InplaceEditor() const { return FEditor.get(); }

    const TSelectCellEvent& OnSelectCell() const { return FOnSelectCell; }
    void SetOnSelectCell(TSelectCellEvent Value) { FOnSelectCell = std::move(Value); }
    const TDrawCellEvent& OnDrawCell() const { return FOnDrawCell; }
    void SetOnDrawCell(TDrawCellEvent Value) { FOnDrawCell = std::move(Value); }
    const TNotifyEvent& OnTopLeftChanged() const { return FOnTopLeftChanged; }
    void SetOnTopLeftChanged(TNotifyEvent Value) { FOnTopLeftChanged = std::move(Value); }
    const TGetEditEvent& OnGetEditText() const { return FOnGetEditText; }
    void SetOnGetEditText(TGetEditEvent Value) { FOnGetEditText = std::move(Value); }
    const TSetEditEvent& OnSetEditText() const { return FOnSetEditText; }
    void SetOnSetEditText(TSetEditEvent Value) { FOnSetEditText = std::move(Value); }

protected:
    friend class TInplaceEdit;

    // ---- what descendants give the cells
    // Paints one cell: the default background and lines are already there when
    // DefaultDrawing is on; the base raises OnDrawCell.
    virtual void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
    // Asks OnSelectCell; false keeps the current cell.
    virtual bool SelectCell(Integer ACol, Integer ARow);
    // The text the editor starts with (OnGetEditText may change it), and each
    // text the user makes of it (OnSetEditText).
    virtual String GetEditText(Integer ACol, Integer ARow);
    virtual void SetEditText(Integer ACol, Integer ARow, const String& Value);
    // Whether the current cell may be edited now, before the editor shows and
    // before the user's first change of its text.
    virtual bool CanEditShow();
    virtual bool CanEditModify() { return true; }
    // The editor closes: Accept false when the user took the cell's text back
    // (SetEditText has had the first text again).
    virtual void EditorClosed(bool Accept) { (void)Accept; }
    // After the user resized a column or a row.
    virtual void ColWidthsChanged() {}
    virtual void RowHeightsChanged() {}
    virtual void TopLeftChanged();
    // After ColCount, RowCount or the fixed ones changed.
    virtual void SizeChanged();

    // One line of text in a cell, in the colours of its state.
    void DrawCellText(const TRect& ARect, const String& Text, TGridDrawState AState,
                      TAlignment Alignment = TAlignment::taLeftJustify);

    // The vertical bar: by default the scrolling rows; the data grid shows records.
    virtual bool NeedsVertBar(Integer Height);
    virtual void GetVertScrollRange(Integer& Max, Integer& Page, Integer& Position);
    virtual void VertScrollTo(Integer Position);
    virtual void VertScrollBy(Integer Lines);

    // Moves the current cell as a user or code does: asks SelectCell, takes the
    // selection's anchor along when MoveAnchor, scrolls the cell into view, repaints.
    void FocusCell(Integer ACol, Integer ARow, bool MoveAnchor);
    // Sets the current cell without asking (the data grid following its records).
    void SetCurrentCell(Integer ACol, Integer ARow);
    void MakeCellVisible(Integer ACol, Integer ARow);
    // Takes the cell's text into the open editor again.
    void InvalidateEditor();
    void ShowEditor();
    // Closes the editor; Accept false takes the cell's text back.
    void HideEditor(bool Accept = true);

    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;
    void Loaded() override;

    // Where the cells are: the client area inside the border and the bars.
    TRect GridRect();
    TScrollBarBox& VertBar();
    TScrollBarBox& HorzBar();

private:
    enum class TDragging : std::uint8_t { None, Select, VertBar, HorzBar, ColSize, RowSize };

    // The columns (rows) in view: the fixed ones, then the scrolling ones from First.
    static Integer FirstShown(Integer Fixed, Integer First) { return Fixed > 0 ? 0 : First; }
    static Integer NextShown(Integer I, Integer Fixed, Integer First) {
        return I + 1 == Fixed ? std::max(First, Fixed) : I + 1;
    }
    void WMSetCursor(TMessage& Message);
    void UpdateBars();
    void ClampView();
    // The first of the sizes from which those before End fit in Extent (at least Fixed).
    Integer StartToFit(const std::vector<Integer>& Sizes, Integer Fixed, Integer End,
                       Integer Extent) const;
    Integer MaxLeftCol();
    Integer MaxTopRow();
    // The x where a column starts in client coordinates (or -1 out of view).
    Integer ColLeft(Integer ACol);
    Integer RowTop(Integer ARow);
    // Columns (rows) from the first scrolling one that fit in Extent whole.
    Integer FitCols(Integer From, Integer Extent) const;
    Integer FitRows(Integer From, Integer Extent) const;
    Integer FixedWidth() const;
    Integer FixedHeight() const;
    // The column border (row border) within a few pixels of P in the fixed
    // cells, -1 without one.
    Integer SizingColAt(const TPoint& P);
    Integer SizingRowAt(const TPoint& P);
    void PaintCells(TCanvas& C);
    void PositionEditor();
    void BarPressed(TScrollBarBox& Bar, const TPoint& P);
    void StepCell(Integer DX, Integer DY, TShiftState Shift);

    std::vector<Integer> FColWidths;
    std::vector<Integer> FRowHeights;
    Integer FFixedCols = 1, FFixedRows = 1;
    Integer FDefaultColWidth = 64, FDefaultRowHeight = 24;
    Integer FGridLineWidth = 1;
    TGridOptions FOptions;
    TScrollStyle FScrollBars = TScrollStyle::ssBoth;
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
    TColor FFixedColor = clBtnFace;
    bool FDefaultDrawing = true;
    Integer FCol = 1, FRow = 1;
    TGridCoord FAnchor{1, 1};
    Integer FLeftCol = 1, FTopRow = 1;

    TScrollBarBox FVert, FHorz;
    TDragging FDragging = TDragging::None;
    TScrollBarBox::TPart FPartPressed = TScrollBarBox::TPart::None;
    Integer FSizing = -1;    // the column or row being resized
    Integer FSizingFrom = 0; // its left (top) edge
    bool FEditorShown = false;
    bool FEditorTouched = false; // the user changed the editor's text
    String FEditOriginal;        // the cell's text when the editor opened
    std::unique_ptr<TInplaceEdit> FEditor;

    TSelectCellEvent FOnSelectCell;
    TDrawCellEvent FOnDrawCell;
    TNotifyEvent FOnTopLeftChanged;
    TGetEditEvent FOnGetEditText;
    TSetEditEvent FOnSetEditText;
};

// Raised for a column or row index outside the grid.
class EGridError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EGridError"; }
};

} // namespace vcl
