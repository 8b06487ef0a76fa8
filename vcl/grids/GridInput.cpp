// The grid's keyboard, mouse and in-place editing.
#include "vcl/grids/CustomGrid.h"

#include <algorithm>

namespace vcl {

// Turns keys, mouse messages and typed characters into moves of the current cell, scrolling,
// resizing and in-place editing. User moves of the cell go through FocusCell, which closes the
// editor, asks SelectCell and then stores the new cell. The editor and the grid call each other:
// the editor hands the keys that leave a cell to the grid's KeyDown and reports each text through
// SetEditText, while the grid fills, places and hides it. FEditorShown tells both sides whether an
// edit is open, and FDragging carries what a mouse press began through MouseMove until MouseUp.
VCL_IMPLEMENT_CLASS(TInplaceEdit, "TInplaceEdit", )

using enum TGridOption;
using enum TShiftStateFlag;

namespace {
constexpr Word VK_F2 = VK_F1 + 1; // edits the current cell
} // namespace

// ---------------------------------------------------------------- the in-place edit

TInplaceEdit::TInplaceEdit(TCustomGrid* Grid) : TCustomEdit(nullptr), FGrid(Grid) {
    // The edit has no owner component; the grid's FEditor holds it. Without border and automatic
    // sizing it keeps exactly the cell rectangle that PositionEditor gives it, and it stays hidden
    // until ShowEditor.
    SetBorderStyle(TBorderStyle::bsNone);
    SetAutoSize(false);
    SetAutoSelect(false);
    SetTabStop(false);
    SetVisible(false);
}

void TInplaceEdit::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        // The inherited answer comes first, because the flags below are added to its result.
        inherited::Dispatch(Message);
        // Enter, Escape and Tab end or leave the cell; the form gets none of them.
        Message.Result |= DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTARROWS;
        return;
    }
    inherited::Dispatch(Message);
}

// Asked before the text changes. On a refusal it only beeps, so the caller must also zero the key
// to stop the edit.
bool TInplaceEdit::AllowEdit() {
    if (FGrid->CanEditModify()) return true;
    MessageBeep(0);
    return false;
}

void TInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
    // An arrow leaves the cell only from an end of the text with nothing selected. In "abc" with
    // the caret at 3, Right moves to the next cell; at 1 it moves the caret. In an empty text both
    // ends hold, so either arrow leaves.
    const bool atStart = SelStart() == 0 && SelLength() == 0;
    const bool atEnd = SelStart() == Buffer().Length() && SelLength() == 0;
    switch (Key) {
    case VK_RETURN:
    case VK_ESCAPE:
        FGrid->HideEditor(Key == VK_RETURN);
        Key = 0;
        return;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_TAB:
        // The grid moves the cell, and FocusCell closes this editor on the way. The key is zeroed
        // afterwards even if the grid had no use for it, such as Tab without goTabs.
        FGrid->KeyDown(Key, Shift);
        Key = 0;
        return;
    case VK_LEFT:
    case VK_RIGHT:
        if ((Key == VK_LEFT && atStart) || (Key == VK_RIGHT && atEnd)) {
            FGrid->KeyDown(Key, Shift);
            Key = 0;
            return;
        }
        break;
    // Delete produces no character and so never reaches KeyPress; permission has to be asked here.
    case VK_DELETE:
        if (!AllowEdit()) {
            Key = 0;
            return;
        }
        break;
    default:
        break;
    }
    inherited::KeyDown(Key, Shift);
}

void TInplaceEdit::KeyPress(Char& Key) {
    // Printable characters and Backspace (8) change the text, so they need the grid's permission
    // first.
    if ((Key >= ' ' || Key == 8) && !AllowEdit()) {
        Key = 0;
        return;
    }
    inherited::KeyPress(Key);
}

void TInplaceEdit::Change() {
    inherited::Change();
    // Text set while the editor is still closed, as ShowEditor does, is not the user's and must
    // not be written back to the cell.
    if (FGrid->FEditorShown) {
        FGrid->FEditorTouched = true;
        FGrid->SetEditText(FGrid->FCol, FGrid->FRow, Text());
    }
}

// ---------------------------------------------------------------- editing

String TCustomGrid::GetEditText(Integer ACol, Integer ARow) {
    String s;
    if (FOnGetEditText) FOnGetEditText(this, ACol, ARow, s);
    return s;
}

void TCustomGrid::SetEditText(Integer ACol, Integer ARow, const String& Value) {
    if (FOnSetEditText) FOnSetEditText(this, ACol, ARow, Value);
}

// With goRowSelect a whole row is current, so there is no single cell to edit. Fixed cells are
// never edited.
bool TCustomGrid::CanEditShow() {
    return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) && Enabled() &&
           !IsDesigning() && FCol >= FFixedCols && FRow >= FFixedRows;
}

bool TCustomGrid::EditorMode() const { return FEditorShown; }

// True may still leave the editor closed, since CanEditShow can refuse. False keeps the user's
// text.
void TCustomGrid::SetEditorMode(bool Value) {
    if (Value)
        ShowEditor();
    else
        HideEditor();
}

void TCustomGrid::ShowEditor() {
    if (FEditorShown || !CanEditShow()) return;
    // The cell must be in view before PositionEditor, which gives the editor empty bounds for a
    // cell that is out of view.
    MakeCellVisible(FCol, FRow);
    // Created at the first edit and then reused for every cell.
    if (!FEditor) {
        FEditor = std::make_unique<TInplaceEdit>(this);
        FEditor->SetParent(this);
    }
    FEditor->SetFont(Font());
    FEditOriginal = GetEditText(FCol, FRow);
    FEditor->SetText(FEditOriginal);
    FEditor->SelectAll();
    // Set only after SetText, so that a Change raised by filling the editor neither marks it as
    // touched nor calls SetEditText.
    FEditorShown = true;
    FEditorTouched = false;
    PositionEditor();
    FEditor->SetVisible(true);
    // The focus moves only within the grid: opening the editor from code does not take it from
    // another control.
    if (Focused() || FEditor->Focused()) FEditor->SetFocus();
    Invalidate();
}

void TCustomGrid::HideEditor(bool Accept) {
    if (!FEditorShown) return;
    const bool hadFocus = FEditor->Focused();
    // Cleared before anything else runs, so a nested HideEditor returns at once.
    FEditorShown = false;
    // The focus comes back first: hiding the focused edit would hand it to the form.
    if (hadFocus && CanFocus()) SetFocus();
    FEditor->SetVisible(false);
    // The cell has received every change while the user typed, so taking it back means writing the
    // first text again. FCol and FRow must still name the edited cell here. An untouched cell gets
    // no write.
    if (!Accept && FEditorTouched) SetEditText(FCol, FRow, FEditOriginal);
    EditorClosed(Accept);
    Invalidate();
}

void TCustomGrid::PositionEditor() {
    if (!FEditorShown) return;
    const TRect r = CellRect(FCol, FRow);
    // Scrolled out of view, the editor shrinks to nothing but stays open with its text, and
    // returns once the cell is in view again.
    if (IsRectEmpty(r)) {
        FEditor->SetBounds(0, 0, 0, 0);
        return;
    }
    FEditor->SetBoundsRect(r);
}

void TCustomGrid::InvalidateEditor() {
    if (!FEditorShown) return;
    // The user's own edit coming back keeps the caret where it is.
    const String text = GetEditText(FCol, FRow);
    if (text != FEditor->Text()) FEditor->SetText(text);
}

// ---------------------------------------------------------------- the current cell

bool TCustomGrid::SelectCell(Integer ACol, Integer ARow) {
    bool can = true;
    if (FOnSelectCell) FOnSelectCell(this, ACol, ARow, can);
    return can;
}

void TCustomGrid::FocusCell(Integer ACol, Integer ARow, bool MoveAnchor) {
    // Callers may overshoot: Page Up from row 3 with a page of 10 asks for row -7 and gets the
    // first scrolling row. The clamp needs at least one scrolling column and row, or its bounds
    // would cross.
    ACol = std::clamp(ACol, FFixedCols, ColCount() - 1);
    ARow = std::clamp(ARow, FFixedRows, RowCount() - 1);
    // Without range selection the anchor follows the cell in every move.
    if (!FOptions.Contains(goRangeSelect)) MoveAnchor = true;
    if (ACol != FCol || ARow != FRow) {
        // The editor closes while FCol and FRow still name its cell, because HideEditor may write
        // the old text there.
        HideEditor();
        // A refusal leaves the cell, the anchor and the view as they were.
        if (!SelectCell(ACol, ARow)) return;
        FCol = ACol;
        FRow = ARow;
        Click();
    }
    // When the anchor stays, it marks where the range began: from row 2, Shift+Down twice gives
    // FRow 4 and leaves the anchor at 2. This also runs when the cell did not change, so a plain
    // click on it ends a range.
    if (MoveAnchor) FAnchor = {FCol, FRow};
    MakeCellVisible(FCol, FRow);
    Invalidate();
    if (FOptions.Contains(goAlwaysShowEditor) && Focused()) ShowEditor();
}

// Raises neither SelectCell nor Click and does not close an open editor, but moves it over the new
// cell. Its text is not reloaded here; that is InvalidateEditor's work.
void TCustomGrid::SetCurrentCell(Integer ACol, Integer ARow) {
    FCol = std::clamp(ACol, FFixedCols, ColCount() - 1);
    FRow = std::clamp(ARow, FFixedRows, RowCount() - 1);
    if (!FOptions.Contains(goRangeSelect)) FAnchor = {FCol, FRow};
    MakeCellVisible(FCol, FRow);
    PositionEditor();
    Invalidate();
}

void TCustomGrid::StepCell(Integer DX, Integer DY, TShiftState Shift) {
    const bool extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
    if (FOptions.Contains(goRowSelect) && DX != 0) {
        // A whole row is current: sideways keys scroll.
        SetLeftCol(FLeftCol + DX);
        return;
    }
    FocusCell(FCol + DX, FRow + DY, !extend);
}

// ---------------------------------------------------------------- keys

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift) {
    // The inherited handler runs first and may zero the key, which then does nothing in the grid.
    inherited::KeyDown(Key, Shift);
    if (Key == 0) return;
    const bool ctrl = Shift.Contains(ssCtrl);
    const bool extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
    const Integer page = std::max(1, VisibleRowCount());
    switch (Key) {
    case VK_UP:
        StepCell(0, -1, Shift);
        break;
    case VK_DOWN:
        StepCell(0, 1, Shift);
        break;
    case VK_LEFT:
        StepCell(-1, 0, Shift);
        break;
    case VK_RIGHT:
        StepCell(1, 0, Shift);
        break;
    case VK_PRIOR:
        StepCell(0, -page, Shift);
        break;
    case VK_NEXT:
        StepCell(0, page, Shift);
        break;
    case VK_HOME:
        FocusCell(FFixedCols, ctrl ? FFixedRows : FRow, !extend);
        break;
    case VK_END:
        FocusCell(ColCount() - 1, ctrl ? RowCount() - 1 : FRow, !extend);
        break;
    case VK_TAB: {
        // Returning without zeroing the key leaves it unhandled for the caller.
        if (!FOptions.Contains(goTabs) || ctrl) return;
        // Along the row, and on into the next (the prior) one.
        Integer c = FCol, r = FRow;
        // With 5 columns, 1 of them fixed, Tab from column 4 of row 2 goes to column 1 of row 3,
        // and Shift+Tab from there goes back. In the last row Tab wraps to column 1 of the same
        // row.
        if (Shift.Contains(ssShift)) {
            if (--c < FFixedCols) c = ColCount() - 1, r = std::max(FFixedRows, r - 1);
        } else if (++c >= ColCount())
            c = FFixedCols, r = std::min(RowCount() - 1, r + 1);
        FocusCell(c, r, true);
        break;
    }
    case VK_F2:
    case VK_RETURN:
        if (!FOptions.Contains(goEditing)) return;
        ShowEditor();
        break;
    default:
        return;
    }
    Key = 0;
}

void TCustomGrid::KeyPress(Char& Key) {
    inherited::KeyPress(Key);
    // Control characters, Backspace among them, do not open the editor.
    if (Key < ' ' || !FOptions.Contains(goEditing)) return;
    // Typing over a cell opens the editor with the typed character replacing the text.
    ShowEditor();
    if (FEditorShown) FEditor->Perform(WM_CHAR, Key);
    Key = 0;
}

// ---------------------------------------------------------------- the mouse

Integer TCustomGrid::SizingColAt(const TPoint& P) {
    if (!FOptions.Contains(goColSizing) || P.Y >= GridRect().Top + FixedHeight()) return -1;
    const Integer slack = ScaleToScreen(3);
    // Visits only the columns in view: with 1 fixed column and FLeftCol 5 it goes 0, 5, 6 and on.
    for (Integer c = FirstShown(FFixedCols, FLeftCol); c < ColCount();
         c = NextShown(c, FFixedCols, FLeftCol)) {
        const Integer left = ColLeft(c);
        if (left < 0) break;
        // A column starting at 65 and 64 wide has its edge at 129; with a slack of 3 pixels, 126
        // to 132 grab it.
        const Integer edge = left + FColWidths[static_cast<std::size_t>(c)];
        if (std::abs(P.X - edge) <= slack) return c;
    }
    return -1;
}

// The counterpart of SizingColAt: row borders are grabbed in the fixed columns, by their bottom
// edge.
Integer TCustomGrid::SizingRowAt(const TPoint& P) {
    if (!FOptions.Contains(goRowSizing) || P.X >= GridRect().Left + FixedWidth()) return -1;
    const Integer slack = ScaleToScreen(3);
    for (Integer r = FirstShown(FFixedRows, FTopRow); r < RowCount();
         r = NextShown(r, FFixedRows, FTopRow)) {
        const Integer top = RowTop(r);
        if (top < 0) break;
        const Integer edge = top + FRowHeights[static_cast<std::size_t>(r)];
        if (std::abs(P.Y - edge) <= slack) return r;
    }
    return -1;
}

void TCustomGrid::BarPressed(TScrollBarBox& Bar, const TPoint& P) {
    // The bar is told by its address, so callers must pass FVert or FHorz itself. Vertical steps
    // go through the virtual VertScrollBy, since a descendant may scroll something other than
    // rows.
    const bool vertical = &Bar == &FVert;
    FDragging = vertical ? TDragging::VertBar : TDragging::HorzBar;
    FPartPressed = Bar.PartAt(P);
    using TPart = TScrollBarBox::TPart;
    if (FPartPressed == TPart::Thumb) {
        Bar.BeginThumbDrag(P);
    } else if (vertical) {
        const Integer page = std::max(1, Bar.Page);
        switch (FPartPressed) {
        case TPart::LineUp:
            VertScrollBy(-1);
            break;
        case TPart::LineDown:
            VertScrollBy(1);
            break;
        case TPart::PageUp:
            VertScrollBy(-page);
            break;
        case TPart::PageDown:
            VertScrollBy(page);
            break;
        default:
            break;
        }
    } else {
        // The horizontal bar counts scrolling columns from 0: position 4 with 1 fixed column makes
        // column 5 the first in view.
        SetLeftCol(FFixedCols + Bar.PositionAfter(FPartPressed));
    }
    Invalidate();
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft && !IsDesigning()) {
        // An editor that has the focus keeps it.
        if (!Focused() && CanFocus() && !(FEditorShown && FEditor->Focused())) SetFocus();
        const TPoint p = Point(X, Y);
        // The order decides what a press means: the bars first, then the sizing borders, and only
        // then the cells, as a border lies over the cells beside it.
        if (PtInRect(VertBar().Bounds, p)) {
            BarPressed(FVert, p);
        } else if (PtInRect(HorzBar().Bounds, p)) {
            BarPressed(FHorz, p);
        } else if (const Integer c = SizingColAt(p); c >= 0) {
            FDragging = TDragging::ColSize;
            FSizing = c;
            FSizingFrom = ColLeft(c);
        } else if (const Integer row = SizingRowAt(p); row >= 0) {
            FDragging = TDragging::RowSize;
            FSizing = row;
            FSizingFrom = RowTop(row);
        } else {
            Integer c = -1, r = -1;
            MouseToCell(X, Y, c, r);
            if (c >= FFixedCols && r >= FFixedRows) {
                // Taken before FocusCell, which makes the clicked cell current and would make this
                // true for every click that succeeds.
                const bool again = c == FCol && r == FRow;
                FocusCell(c, r, !(Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect)));
                FDragging = TDragging::Select;
                if (Shift.Contains(ssDouble)) {
                    DblClick();
                    if (FOptions.Contains(goEditing)) ShowEditor();
                } else if (again && FOptions.Contains(goEditing)) {
                    // A click on the current cell edits it.
                    ShowEditor();
                }
            }
        }
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    switch (FDragging) {
    case TDragging::VertBar:
        if (FVert.Dragging()) VertScrollTo(FVert.ThumbDrag(Point(X, Y)));
        break;
    case TDragging::HorzBar:
        if (FHorz.Dragging()) SetLeftCol(FFixedCols + FHorz.ThumbDrag(Point(X, Y)));
        break;
    case TDragging::ColSize:
        // The width is measured from the left edge stored at the press: an edge at 65 and the
        // mouse at 165 give 100.
        SetColWidths(FSizing, X - FSizingFrom);
        break;
    case TDragging::RowSize:
        SetRowHeights(FSizing, Y - FSizingFrom);
        break;
    case TDragging::Select:
        if (Shift.Contains(ssLeft) && FOptions.Contains(goRangeSelect)) {
            Integer c = -1, r = -1;
            MouseToCell(X, Y, c, r);
            // The anchor stays at the pressed cell while the current cell follows the mouse.
            // Points over fixed cells or beside the cells are ignored.
            if (c >= FFixedCols && r >= FFixedRows) FocusCell(c, r, false);
        }
        break;
    case TDragging::None:
        break;
    }
    inherited::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft) {
        // Told once at the release, not for each width set during the drag; FDragging must still
        // hold its value here.
        if (FDragging == TDragging::ColSize) ColWidthsChanged();
        if (FDragging == TDragging::RowSize) RowHeightsChanged();
        FVert.EndThumbDrag();
        FHorz.EndThumbDrag();
        FDragging = TDragging::None;
        FPartPressed = TScrollBarBox::TPart::None;
        Invalidate();
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

bool TCustomGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    // An inherited handler that takes the wheel stops the grid's own scrolling by three lines.
    if (inherited::DoMouseWheelDown(Shift, MousePos)) return true;
    VertScrollBy(3);
    return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (inherited::DoMouseWheelUp(Shift, MousePos)) return true;
    VertScrollBy(-3);
    return true;
}

void TCustomGrid::DoEnter() {
    inherited::DoEnter();
    if (FOptions.Contains(goAlwaysShowEditor)) ShowEditor();
    Invalidate();
}

void TCustomGrid::DoExit() {
    inherited::DoExit();
    // Leaving the grid ends a drag, so later mouse moves no longer scroll, size or select.
    FDragging = TDragging::None;
    Invalidate();
}

void TCustomGrid::Resize() {
    inherited::Resize();
    // The view is corrected first, because the editor's place depends on the first column and row
    // shown.
    ClampView();
    PositionEditor();
}

} // namespace vcl
