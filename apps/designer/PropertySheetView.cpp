/*
 * Shows and edits the properties and events of the designer's selection. The view fills a combo
 * box with the root and its components and holds two grids; each grid copies its rows from the
 * designer's inspector, draws them and lays one shared edit field over the selected value. Typed
 * text, picked list entries and double-clicks end in SetValue or in the inspector's Edit, after
 * which Changed reads the rows again and notifies the owner. Reading replaces the rows, so
 * pointers from Row or Shown do not outlive a Reload, and FLoading keeps programmatic updates from
 * being taken for user input.
 */
#include "PropertySheetView.h"

#include <vcl/Graphics.h>

#include <algorithm>
#include <utility>

namespace designer {

namespace {

using enum TPropertyAttribute;

// Limits the height of the list, not its length; further entries are reached by scrolling.
constexpr Integer MaxListEntries = 12;
// Pixels that each nesting level moves a row's expander and name to the right.
constexpr Integer Indent = 12;

// A selection whose members differ in this property shows an empty text instead of one member's
// value.
String ShownValue(const IPropertyPtr& Editor) {
    return Editor->AllEqual() ? Editor->GetValue() : String();
}

} // namespace

// ---------------------------------------------------------------- the value list

VCL_IMPLEMENT_CLASS(TValueList, "TValueList", )

TValueList::TValueList(TComponent* AOwner) : TPopupControl(AOwner) { SetColor(clWindow); }

// Measures the entries on an off-screen bitmap with the anchor's font, since the popup needs its
// size before it opens. The width is at least that of the cell; the height is the sum of the first
// MaxListEntries entries.
void TValueList::Show(TControl* Anchor, const TRect& Cell, const IPropertyPtr& Editor,
                      const String& Current) {
    FEditor = Editor;
    FValues = TPropertySheet::Values(Editor);
    FHeights.clear();
    TBitmap measure;
    measure.Canvas()->Font()->Assign(Anchor->Font());
    Integer width = Cell.Width(), height = 0;
    for (std::size_t i = 0; i < FValues.size(); ++i) {
        TSize proposed;
        const TSize s =
            TPropertySheet::MeasureValue(Editor, FValues[i], measure.Canvas(), proposed);
        // At least one pixel per entry: EntryAt and Paint take an empty rectangle as the end of
        // the visible part, so an entry of height zero would cut off those after it.
        FHeights.push_back(std::max(1, s.cy));
        width = std::max(width, s.cx + 8);
        if (i < MaxListEntries) height += FHeights.back();
    }
    FIndex = IndexOf(Current);
    FTop = 0;
    // Scrolls so that the marked entry comes last in view: index 14 gives 14 - 12 + 1 = 3, and
    // entries 3 to 14 show. An unknown value has index -1 and leaves the list at its top.
    if (FIndex >= MaxListEntries) FTop = FIndex - MaxListEntries + 1;
    // The 2 extra pixels are the frame's top and bottom lines, which EntryRect leaves free.
    const TRect at{Cell.Left, Cell.Bottom, Cell.Left + width, Cell.Bottom + height + 2};
    Open(Anchor, at, &Cell);
    Invalidate();
}

Integer TValueList::IndexOf(const String& Value) const {
    for (std::size_t i = 0; i < FValues.size(); ++i)
        if (SameText(FValues[i], Value)) return static_cast<Integer>(i);
    return -1;
}

// Adds up the heights from the first shown entry, as entries may differ in height. With FTop 3 and
// heights of 16, entry 5 starts at 1 + 16 + 16 = 33. An entry cut by the lower frame is clipped
// and still counts as visible.
TRect TValueList::EntryRect(Integer Index) const {
    if (Index < FTop || Index >= static_cast<Integer>(FValues.size())) return {};
    Integer y = 1;
    for (Integer i = FTop; i < Index; ++i)
        y += FHeights[static_cast<std::size_t>(i)];
    if (y >= Height() - 1) return {};
    return {1, y, Width() - 1,
            std::min(Height() - 1, y + FHeights[static_cast<std::size_t>(Index)])};
}

Integer TValueList::EntryAt(Integer Y) const {
    for (Integer i = FTop; i < static_cast<Integer>(FValues.size()); ++i) {
        const TRect r = EntryRect(i);
        // Entries follow one another downwards, so once one is out of view the later ones are too.
        if (IsRectEmpty(r)) break;
        if (Y >= r.Top && Y < r.Bottom) return i;
    }
    return -1;
}

// An index out of range is ignored, so stepping past either end with the arrow keys leaves the
// mark where it is.
void TValueList::SetItemIndex(Integer Value) {
    if (Value < 0 || Value >= static_cast<Integer>(FValues.size())) return;
    FIndex = Value;
    if (FIndex < FTop) ScrollTo(FIndex);
    // Moves down one entry at a time because heights vary; the FTop test ends the loop even if the
    // popup is too low to show anything.
    while (IsRectEmpty(EntryRect(FIndex)) && FTop < FIndex)
        ScrollTo(FTop + 1);
    Invalidate();
}

void TValueList::ScrollTo(Integer Top) {
    // The inner max keeps the upper bound at 0 for an empty list, as clamp needs its bounds in
    // order.
    FTop = std::clamp(Top, 0, std::max(0, static_cast<Integer>(FValues.size()) - 1));
    Invalidate();
}

void TValueList::Paint() {
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(clWindow);
    c.FillRect(ClientRect());
    for (Integer i = FTop; i < static_cast<Integer>(FValues.size()); ++i) {
        const TRect r = EntryRect(i);
        if (IsRectEmpty(r)) break;
        c.Brush()->SetColor(i == FIndex ? clHighlight : clWindow);
        c.FillRect(r);
        TPropertySheet::DrawValue(FEditor, FValues[static_cast<std::size_t>(i)], &c, r,
                                  i == FIndex);
    }
    // The frame is drawn last with a clear brush, so that it does not paint over the entries; the
    // solid brush is then put back.
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.Pen()->SetColor(clWindowFrame);
    c.Rectangle(ClientRect());
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
}

void TValueList::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseMove(Shift, X, Y);
    // Outside the entries EntryAt gives -1 and the last mark stays.
    if (const Integer i = EntryAt(Y); i >= 0 && i != FIndex) {
        FIndex = i;
        Invalidate();
    }
}

void TValueList::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseUp(Button, Shift, X, Y);
    const Integer i = EntryAt(Y);
    // EntryAt looks at Y alone, so a release beside the list has to be ruled out by X.
    if (Button != TMouseButton::mbLeft || i < 0 || X < 0 || X >= Width()) return;
    // Value and handler are copied before closing: the handler sets a property and reloads the
    // grid, and must not depend on the list's own state meanwhile.
    const String value = FValues[static_cast<std::size_t>(i)];
    auto pick = OnPick;
    Close();
    if (pick) pick(value);
}

bool TValueList::DoMouseWheelDown(TShiftState, TPoint) {
    // Stops once the last entry is in view, even partly. For an empty list the index is -1, the
    // rectangle is empty and ScrollTo holds the top at 0.
    if (!IsRectEmpty(EntryRect(static_cast<Integer>(FValues.size()) - 1))) return true;
    ScrollTo(FTop + 3);
    return true;
}

bool TValueList::DoMouseWheelUp(TShiftState, TPoint) {
    ScrollTo(FTop - 3);
    return true;
}

// ---------------------------------------------------------------- the grid

VCL_IMPLEMENT_CLASS(TPropertyGrid, "TPropertyGrid", )

TPropertyGrid::TPropertyGrid(TComponent* AOwner, bool Events)
    : TCustomControl(AOwner), FEvents(Events) {
    SetColor(clWindow);
    SetTabStop(true);
    FEdit = new TEdit(this);
    FEdit->SetBorderStyle(TBorderStyle::bsNone);
    FEdit->SetVisible(false);
    FEdit->SetParent(this);
    FEdit->SetOnKeyDown(
        [this](TObject*, Word& Key, TShiftState Shift) { EditKeyDown(Key, Shift); });
    // Leaving the field stores its text and ends the run of live typing, so the next keystroke
    // starts a new undo step.
    FEdit->SetOnExit([this](TObject*) {
        CommitEdit();
        FTyping.clear();
    });
    FEdit->SetOnChange([this](TObject*) { EditChange(); });
    FEdit->SetOnDblClick([this](TObject*) { DoubleClickValue(); });
    FList = new TValueList(this);
    FList->OnPick = [this](const String& Value) { SetValue(Value); };
}

// The selected row and scroll position start afresh, while FExpanded is kept, so paths opened for
// one designer are open for the next. A null designer leaves the grid without rows.
void TPropertyGrid::SetDesigner(TFormDesigner* Designer) {
    FDesigner = Designer;
    FSelected.clear();
    FTop = 0;
    Reload();
}

// Two pixels more than the sheet's own height; PartRect ends each row one pixel early, which
// leaves room for the dividing line.
Integer TPropertyGrid::RowHeight() const {
    TBitmap measure;
    measure.Canvas()->Font()->Assign(Font());
    return TPropertySheet::RowHeight(measure.Canvas()) + 2;
}

// Replaces FRows, which ends the life of pointers got from Row and Shown. The selection is kept by
// path, so it survives if the new rows have the same path; otherwise the first shown row takes
// over. FLoading covers the refill of the edit field.
void TPropertyGrid::Reload() {
    FLoading = true;
    FRows.clear();
    if (FDesigner && !FDesigner->Selection().empty())
        FRows = FDesigner->Inspector().Rows({}, FEvents);
    if (!FSelected.empty() && !Row(FSelected)) FSelected.clear();
    if (FSelected.empty()) {
        const std::vector<const TPropertySheetRow*> shown = Shown();
        if (!shown.empty()) FSelected = shown.front()->Path;
    }
    FTop = std::clamp(FTop, 0, std::max(0, static_cast<Integer>(Shown().size()) - 1));
    PlaceEdit();
    FLoading = false;
    Invalidate();
}

// Relies on each parent coming directly before its children. For levels 0, 1, 2, 1, 0 with the
// first row closed, closedBelow is 0, the next three are skipped, and the last row ends the
// skipping. A row without children may set closedBelow too, which hides nothing because no deeper
// row follows it.
std::vector<const TPropertySheetRow*> TPropertyGrid::Shown() const {
    std::vector<const TPropertySheetRow*> shown;
    Integer closedBelow = -1; // rows deeper than this level are inside a closed row
    for (const TPropertySheetRow& r : FRows) {
        if (closedBelow >= 0 && r.Level > closedBelow) continue;
        closedBelow = -1;
        shown.push_back(&r);
        if (!Expanded(r.Path)) closedBelow = r.Level;
    }
    return shown;
}

// Searches closed rows as well, so a result does not mean that the row is on screen.
const TPropertySheetRow* TPropertyGrid::Row(const String& Path) const {
    for (const TPropertySheetRow& r : FRows)
        if (SameText(r.Path, Path)) return &r;
    return nullptr;
}

// Stores pending text first, then looks the row up again, since the new value may have removed it.
// If the value is refused, the exception leaves the selection unmoved. For Font.Style.fsBold the
// paths Font and Font.Style are opened.
bool TPropertyGrid::SelectRow(const String& Path) {
    if (!Row(Path)) return false;
    // The edit kept reads the rows again, and Path may be one of theirs.
    const String path = Path;
    CommitEdit();
    const TPropertySheetRow* row = Row(path);
    if (!row) return false;
    // Its parents open.
    for (std::size_t dot = path.find('.'); dot != String::npos; dot = path.find('.', dot + 1))
        FExpanded.insert(path.substr(0, dot));
    FSelected = row->Path;
    ScrollInView(FSelected);
    PlaceEdit();
    Invalidate();
    return true;
}

void TPropertyGrid::SetExpanded(const String& Path, bool Value) {
    if (Value)
        FExpanded.insert(Path);
    else
        FExpanded.erase(Path);
    // Rows below have moved, and the selected one may now be inside a closed parent, in which case
    // the field is hidden.
    PlaceEdit();
    Invalidate();
}

void TPropertyGrid::ScrollInView(const String& Path) {
    const std::vector<const TPropertySheetRow*> shown = Shown();
    // At least one row, even when the grid is lower than a row.
    const Integer page = std::max(1, ClientHeight() / RowHeight());
    for (Integer i = 0; i < static_cast<Integer>(shown.size()); ++i)
        if (shown[static_cast<std::size_t>(i)]->Path == Path) {
            if (i < FTop) FTop = i;
            // Makes the row the last full one: with 10 rows to a page, row 14 gives 14 - 10 + 1 =
            // 5.
            if (i >= FTop + page) FTop = i - page + 1;
        }
}

// The one source of row geometry for painting, hit tests and the edit field. The result is empty
// for rows that are closed away, scrolled off either end, or without the part asked for.
TRect TPropertyGrid::PartRect(const String& Path, TPart Part) const {
    const std::vector<const TPropertySheetRow*> shown = Shown();
    const Integer h = RowHeight();
    for (Integer i = FTop; i < static_cast<Integer>(shown.size()); ++i) {
        const TPropertySheetRow& r = *shown[static_cast<std::size_t>(i)];
        if (!SameText(r.Path, Path)) continue;
        const Integer top = (i - FTop) * h;
        if (top >= ClientHeight()) return {};
        const TRect row{0, top, ClientWidth(), top + h - 1};
        const Integer split = NameWidth();
        switch (Part) {
        case TPart::Name:
            return {0, row.Top, split, row.Bottom};
        case TPart::Value:
            return {split + 1, row.Top, row.Right, row.Bottom};
        case TPart::Button:
            return HasButton(r) ? TRect{row.Right - h, row.Top, row.Right, row.Bottom} : TRect{};
        case TPart::Expander: {
            // A 9-pixel box, centred in the row: at level 1 it starts at 1 * 12 + 2 = 14, and a
            // row height of 18 puts it 4 pixels down.
            const Integer x = r.Level * Indent + 2;
            return r.Editor->GetAttributes().Contains(paSubProperties)
                       ? TRect{x, row.Top + (h - 9) / 2, x + 9, row.Top + (h - 9) / 2 + 9}
                       : TRect{};
        }
        }
    }
    return {};
}

bool TPropertyGrid::HasButton(const TPropertySheetRow& Row) const {
    const TPropertyAttributes a = Row.Editor->GetAttributes();
    return a.Contains(paValueList) || a.Contains(paDialog);
}

// Fits the field to the selected row and fills it, or hides it when the row is out of view. Called
// after whatever moves rows: reloading, scrolling, resizing, opening and closing.
void TPropertyGrid::PlaceEdit() {
    const TPropertySheetRow* row = FSelected.empty() ? nullptr : Row(FSelected);
    TRect r = row ? PartRect(FSelected, TPart::Value) : TRect{};
    if (!row || IsRectEmpty(r)) {
        FEdit->SetVisible(false);
        return;
    }
    // The field ends where the button begins, so the button stays visible and clickable.
    if (const TRect b = PartRect(FSelected, TPart::Button); !IsRectEmpty(b)) r.Right = b.Left;
    const TPropertyAttributes a = row->Editor->GetAttributes();
    // The baseline for CommitEdit: text equal to it counts as untouched.
    FEditValue = ShownValue(row->Editor);
    // The field typed into live already shows the value, its caret where it was.
    if (FSelected != FTyping || FEdit->Text() != FEditValue) {
        FTyping.clear();
        // Filling the field must not look like typing to EditChange. The former flag is restored
        // instead of false, because Reload calls this with the flag already set.
        const bool loading = std::exchange(FLoading, true);
        FEdit->SetText(FEditValue);
        FLoading = loading;
    }
    // A read-only property still accepts typing if its editor also reports paValueEditable.
    FEdit->SetReadOnly(a.Contains(paReadOnly) && !a.Contains(paValueEditable));
    FEdit->SetBounds(r.Left + 2, r.Top + 1, std::max(1, r.Width() - 2),
                     std::max(1, r.Height() - 1));
    FEdit->SetVisible(true);
}

void TPropertyGrid::CommitEdit() {
    // Unchanged text is not written back. This matters for a mixed selection, whose field is
    // empty: merely passing through it must not blank the differing values.
    if (FLoading || !FEdit->Visible() || FSelected.empty() || FEdit->Text() == FEditValue) return;
    SetValue(FEdit->Text());
}

void TPropertyGrid::EditChange() {
    const TPropertySheetRow* row = FSelected.empty() ? nullptr : Row(FSelected);
    // Editors without paAutoUpdate wait for CommitEdit, so half-typed text does not reach them.
    if (FLoading || !row || !row->Editor->GetAttributes().Contains(paAutoUpdate)) return;
    SetValue(FEdit->Text(), true);
}

void TPropertyGrid::SetValue(const String& Text, bool Typing) {
    if (!FDesigner || FSelected.empty()) return;
    // A copy, because the reload in Changed may assign FSelected anew.
    const String path = FSelected;
    FEditValue = Text; // what fails is not tried again when the field is left
    // The first keystroke starts an undo step of its own.
    if (Typing && FTyping != path) FDesigner->UndoStack().Seal();
    // Set before the value is written, since the reload that follows reaches PlaceEdit, which uses
    // it to decide whether the field may keep its text and caret.
    FTyping = Typing ? path : String();
    try {
        FDesigner->Inspector().SetValue({}, path, Text, Typing);
    } catch (...) {
        // Shows the value the property really has after the refusal, then lets the caller see the
        // error.
        Changed();
        throw;
    }
    Changed();
}

// The rows are read first, so a listener already finds the grid up to date.
void TPropertyGrid::Changed() {
    Reload();
    if (OnChanged) OnChanged();
}

void TPropertyGrid::ClickButton() {
    const TPropertySheetRow* row = FSelected.empty() ? nullptr : Row(FSelected);
    if (!row || !FDesigner) return;
    CommitEdit();
    const TPropertyAttributes a = row->Editor->GetAttributes();
    if (a.Contains(paValueList) && !a.Contains(paDialog)) {
        // The popup takes screen coordinates, so both corners of the value cell are converted.
        const TRect v = PartRect(FSelected, TPart::Value);
        const TPoint tl = ClientToScreen({v.Left, v.Top}), br = ClientToScreen({v.Right, v.Bottom});
        FList->Show(this, {tl.X, tl.Y, br.X, br.Y}, row->Editor, ShownValue(row->Editor));
        return;
    }
    const String path = FSelected;
    FDesigner->Inspector().Edit({}, path);
    Changed();
}

// Events and rows with a dialog open their editor, even if they also have a value list. Other
// lists step on and wrap: with False and True, a double-click on True sets False.
void TPropertyGrid::DoubleClickValue() {
    const TPropertySheetRow* row = FSelected.empty() ? nullptr : Row(FSelected);
    if (!row || !FDesigner) return;
    const TPropertyAttributes a = row->Editor->GetAttributes();
    if (FEvents || a.Contains(paDialog)) {
        const String path = FSelected;
        FDesigner->Inspector().Edit({}, path);
        Changed();
    } else if (a.Contains(paValueList)) {
        const std::vector<String> values = TPropertySheet::Values(row->Editor);
        if (values.empty()) return;
        // A mixed selection shows an empty text; if the list has no such entry, the first value is
        // set.
        const auto at = std::find(values.begin(), values.end(), ShownValue(row->Editor));
        SetValue(at == values.end() || at + 1 == values.end() ? values.front() : *(at + 1));
    }
}

void TPropertyGrid::Paint() {
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(clWindow);
    c.FillRect(ClientRect());
    const std::vector<const TPropertySheetRow*> shown = Shown();
    const Integer h = RowHeight(), split = NameWidth();
    for (Integer i = FTop; i < static_cast<Integer>(shown.size()); ++i) {
        const TPropertySheetRow& r = *shown[static_cast<std::size_t>(i)];
        const Integer top = (i - FTop) * h;
        if (top >= ClientHeight()) break;
        const bool selected = SameText(r.Path, FSelected);
        const TRect name{0, top, split, top + h - 1},
            value{split + 1, top, ClientWidth(), top + h - 1};
        c.Brush()->SetColor(selected ? clHighlight : clWindow);
        c.FillRect(name);
        c.Brush()->SetColor(clWindow);
        c.FillRect(value);
        // The expander box of rows with sub-properties.
        if (const TRect e = PartRect(r.Path, TPart::Expander); !IsRectEmpty(e)) {
            c.Pen()->SetColor(clGrayText);
            c.Brush()->SetColor(clWindow);
            c.Rectangle(e);
            c.MoveTo(e.Left + 2, e.Top + 4);
            c.LineTo(e.Right - 2, e.Top + 4);
            // A horizontal bar alone means open; the upright stroke makes it a plus for a closed
            // row.
            if (!Expanded(r.Path)) {
                c.MoveTo(e.Left + 4, e.Top + 2);
                c.LineTo(e.Left + 4, e.Bottom - 2);
            }
        }
        // Set again for each row, because the colours used further down, or a custom drawing,
        // change the canvas font.
        c.Font()->Assign(Font());
        c.Font()->SetColor(selected ? clHighlightText : clWindowText);
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        // The expander ends 11 pixels after the level's indent, so the name starts clear of it at
        // 14.
        const TRect text{r.Level * Indent + 14, name.Top, name.Right, name.Bottom};
        c.TextRect(text, text.Left, text.Top + (h - 1 - c.TextHeight("Wg")) / 2,
                   r.Editor->GetName());
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        // The selected row's value is left out here, since the edit field lies over it.
        if (!selected) {
            c.Font()->SetColor(clNavy);
            if (auto drawing = std::dynamic_pointer_cast<ICustomPropertyDrawing>(r.Editor))
                drawing->PropDrawValue(&c, value, false);
            else
                DefaultPropertyListDrawValue(ShownValue(r.Editor), &c, value, false);
        }
        if (const TRect b = PartRect(r.Path, TPart::Button); !IsRectEmpty(b)) {
            c.Brush()->SetColor(clBtnFace);
            c.Pen()->SetColor(clBtnShadow);
            c.Rectangle(b);
            c.Font()->SetColor(clBtnText);
            c.Brush()->SetStyle(TBrushStyle::bsClear);
            const bool dialog = r.Editor->GetAttributes().Contains(paDialog);
            const String mark = dialog ? "..." : "v";
            c.TextOut(b.Left + (b.Width() - c.TextWidth(mark)) / 2,
                      b.Top + (b.Height() - c.TextHeight(mark)) / 2 - (dialog ? 2 : 0), mark);
            c.Brush()->SetStyle(TBrushStyle::bsSolid);
        }
        c.Pen()->SetColor(clBtnFace);
        c.MoveTo(0, top + h - 1);
        c.LineTo(ClientWidth(), top + h - 1);
    }
    c.Pen()->SetColor(clBtnFace);
    c.MoveTo(split, 0);
    // Ends with the last row instead of running on through the empty area: 5 rows, 2 scrolled off,
    // at 18 pixels each give 54.
    c.LineTo(split, std::min(ClientHeight(), (static_cast<Integer>(shown.size()) - FTop) * h));
}

void TPropertyGrid::Resize() {
    // The split is a share of the width, so a new size moves the field as well as stretching it.
    inherited::Resize();
    PlaceEdit();
}

void TPropertyGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    // If the edit field had the focus, this makes it store its text and reload the rows, so the
    // rows are fetched only afterwards.
    if (CanFocus() && !Focused()) SetFocus();
    if (Button != TMouseButton::mbLeft) return;
    const std::vector<const TPropertySheetRow*> shown = Shown();
    // With rows 18 pixels high, Y = 40 is 40 / 18 = 2 rows below the first shown.
    const Integer i = FTop + Y / RowHeight();
    if (Y < 0 || i >= static_cast<Integer>(shown.size())) return;
    const String path = shown[static_cast<std::size_t>(i)]->Path;
    if (PtInRect(PartRect(path, TPart::Expander), {X, Y})) {
        // Opening or closing a row this way does not select it.
        SetExpanded(path, !Expanded(path));
        return;
    }
    SelectRow(path);
    if (PtInRect(PartRect(path, TPart::Button), {X, Y}))
        ClickButton();
    else if (Shift.Contains(TShiftStateFlag::ssDouble) && X > NameWidth())
        DoubleClickValue();
    else if (Shift.Contains(TShiftStateFlag::ssDouble) &&
             shown[static_cast<std::size_t>(i)]->Editor->GetAttributes().Contains(paSubProperties))
        SetExpanded(path, !Expanded(path));
    else if (X > NameWidth() && FEdit->Visible()) {
        // One click on the value is enough to overtype it, as the whole text becomes selected.
        FEdit->SetFocus();
        FEdit->SelectAll();
    }
}

void TPropertyGrid::EditKeyDown(Word& Key, TShiftState Shift) {
    if (Key == VK_RETURN) {
        // A key dealt with here is set to 0, marking it as used up.
        Key = 0;
        CommitEdit();
        FTyping.clear();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        // Escape closes an open list first and leaves the text alone; without a list it brings
        // back the text the field was filled with.
        if (FList->IsOpen())
            FList->Close();
        else
            FEdit->SetText(FEditValue);
    } else if ((Key == VK_DOWN && Shift.Contains(TShiftStateFlag::ssAlt)) ||
               (Key == VK_RETURN && Shift.Contains(TShiftStateFlag::ssCtrl))) {
        Key = 0;
        ClickButton();
    } else if (FList->IsOpen() && (Key == VK_DOWN || Key == VK_UP)) {
        FList->SetItemIndex(FList->ItemIndex() + (Key == VK_DOWN ? 1 : -1));
        Key = 0;
    } else if (Key == VK_UP || Key == VK_DOWN) {
        KeyDown(Key, Shift);
    }
}

void TPropertyGrid::KeyDown(Word& Key, TShiftState Shift) {
    const std::vector<const TPropertySheetRow*> shown = Shown();
    // Stays -1 when the selected row is inside a closed parent; both arrows then clamp to the
    // first shown row.
    Integer at = -1;
    for (Integer i = 0; i < static_cast<Integer>(shown.size()); ++i)
        if (shown[static_cast<std::size_t>(i)]->Path == FSelected) at = i;
    if ((Key == VK_UP || Key == VK_DOWN) && !shown.empty()) {
        const Integer next =
            std::clamp(at + (Key == VK_DOWN ? 1 : -1), 0, static_cast<Integer>(shown.size()) - 1);
        SelectRow(shown[static_cast<std::size_t>(next)]->Path);
        Key = 0;
        return;
    }
    inherited::KeyDown(Key, Shift);
}

void TPropertyGrid::KeyPress(Char& Key) {
    // Control characters and 127, the delete character, are not text and go to the inherited
    // handler.
    if (Key >= U' ' && Key != 127 && FEdit->Visible() && !FEdit->ReadOnly()) {
        FEdit->SetFocus();
        const String typed = CharToUtf8(Key);
        // Replaces the old value, and through OnChange a property that updates live follows from
        // this first character on.
        FEdit->SetText(typed);
        FEdit->SetSelStart(static_cast<Integer>(typed.size()));
        Key = 0;
        return;
    }
    inherited::KeyPress(Key);
}

bool TPropertyGrid::DoMouseWheelDown(TShiftState, TPoint) {
    const Integer page = std::max(1, ClientHeight() / RowHeight());
    // Stops with the last page full: 30 rows at 10 to a page end at 20, so 19 + 3 becomes 20. With
    // fewer rows than a page the top stays 0.
    FTop = std::clamp(FTop + 3, 0, std::max(0, static_cast<Integer>(Shown().size()) - page));
    PlaceEdit();
    Invalidate();
    return true;
}

bool TPropertyGrid::DoMouseWheelUp(TShiftState, TPoint) {
    FTop = std::max(0, FTop - 3);
    PlaceEdit();
    Invalidate();
    return true;
}

// ---------------------------------------------------------------- the inspector

VCL_IMPLEMENT_CLASS(TPropertySheetView, "TPropertySheetView", )

TPropertySheetView::TPropertySheetView(TComponent* AOwner) : TPanel(AOwner) {
    SetName("Inspector");
    SetCaption("");
    SetBevelOuter(TBevelCut::bvNone);
    // The owner is that of the view, not the view itself, while the view is the parent; the same
    // goes for the tabs, sheets and grids.
    FCombo = new TComboBox(AOwner);
    FCombo->SetName("InspectorCombo");
    FCombo->SetStyle(TComboBoxStyle::csDropDownList);
    FCombo->SetAlign(TAlign::alTop);
    FCombo->SetParent(this);
    FCombo->SetOnSelect([this](TObject*) { ComboSelect(); });
    FTabs = new TPageControl(AOwner);
    FTabs->SetName("InspectorTabs");
    FTabs->SetAlign(TAlign::alClient);
    FTabs->SetParent(this);
    // The order fixes the page indices, Properties 0 and Events 1, on which Grid relies.
    for (bool events : {false, true}) {
        auto* sheet = new TTabSheet(AOwner);
        sheet->SetName(events ? "EventsSheet" : "PropertiesSheet");
        sheet->SetCaption(events ? "Events" : "Properties");
        sheet->SetPageControl(FTabs);
        auto* grid = new TPropertyGrid(AOwner, events);
        grid->SetName(events ? "Events" : "Properties");
        grid->SetAlign(TAlign::alClient);
        grid->SetParent(sheet);
        // Reads the view's OnChanged when a change happens, so the handler may be assigned after
        // construction.
        grid->OnChanged = [this] {
            if (OnChanged) OnChanged();
        };
        (events ? FEvents : FProperties) = grid;
    }
    FTabs->SetActivePageIndex(0);
}

TPropertyGrid* TPropertySheetView::Grid() const {
    return FTabs->ActivePageIndex() == 1 ? FEvents : FProperties;
}

void TPropertySheetView::SetDesigner(TFormDesigner* Designer) {
    FDesigner = Designer;
    FProperties->SetDesigner(Designer);
    FEvents->SetDesigner(Designer);
    Reload();
}

// Updates the combo box under FLoading, so that ComboSelect ignores it, and then both grids,
// including the hidden one. Without a designer the lists are empty and the combo box is cleared.
void TPropertySheetView::Reload() {
    FLoading = true;
    std::vector<TComponent*> items;
    std::vector<String> captions;
    if (FDesigner) {
        TComponent* root = FDesigner->Root();
        items.push_back(root);
        for (Integer i = 0; i < root->ComponentCount(); ++i)
            items.push_back(root->Components(i));
        for (TComponent* c : items)
            captions.push_back(FDesigner->PathOf(c) + ": " + c->ClassName());
    }
    // The list is made again only when a component came, went or was renamed.
    if (captions != FComboCaptions || items != FComboItems) {
        // Runs parallel to the combo's entries, as ComboSelect finds the component by index. These
        // are plain pointers, so a Reload must follow when a component is freed.
        FComboItems = std::move(items);
        FComboCaptions = std::move(captions);
        FCombo->Items()->BeginUpdate();
        FCombo->Items()->Clear();
        for (const String& c : FComboCaptions)
            FCombo->Items()->Add(c);
        FCombo->Items()->EndUpdate();
    }
    if (FDesigner) {
        const std::vector<TPersistent*> selection = FDesigner->Selection();
        // Stays -1, no entry, when several objects are selected or the single one is not in the
        // list, such as a persistent object that is no component of the root.
        Integer index = -1;
        if (selection.size() == 1)
            for (std::size_t i = 0; i < FComboItems.size(); ++i)
                if (FComboItems[i] == selection.front()) index = static_cast<Integer>(i);
        FCombo->SetItemIndex(index);
    }
    FLoading = false;
    FProperties->Reload();
    FEvents->Reload();
}

// Changes the designer's selection and reports it; it does not itself call Reload.
void TPropertySheetView::ComboSelect() {
    const Integer i = FCombo->ItemIndex();
    if (FLoading || !FDesigner || i < 0 || i >= static_cast<Integer>(FComboItems.size())) return;
    FDesigner->SetSelection({FComboItems[static_cast<std::size_t>(i)]});
    if (OnChanged) OnChanged();
}

} // namespace designer
