/*
 * Keeps the display texts of the records in view in FRecords and paints the grid from them, with
 * FCurrent as the current record's row among them. Keys, the mouse and the scroll bar do not
 * change the rows themselves: they move the data set, whose link calls back into DataChanged,
 * Scrolled or RecordChanged, and these refresh the texts and the current cell. LayoutChanged
 * rebuilds the shown columns and the row count, then reads the records again. Typed text waits in
 * FEditText while FEditPending is set, until UpdateData hands it to the field.
 */
#include "vcldb/dbgrids/DBGrid.h"

#include "vcl/Forms.h"
#include "vcl/classes/Filer.h"
#include "vcl/stdctrls/ControlLook.h"

#include <algorithm>

namespace vcl {

// The names stand in the declaration order of TDBGridOption with no values beside them, so a new
// option needs its name at the same place here.
VCL_ENUM_TYPEINFO(TDBGridOption, "dgEditing", "dgAlwaysShowEditor", "dgTitles", "dgIndicator",
                  "dgColumnResize", "dgColLines", "dgRowLines", "dgTabs", "dgRowSelect",
                  "dgAlwaysShowSelection", "dgConfirmDelete", "dgCancelOnExit", "dgMultiSelect")
VCL_SET_TYPEINFO(TDBGridOptions, TDBGridOption)

namespace {

using enum TDBGridOption;

// Used both by the constructor and as the published Default of Options. A property at its default
// is not stored, so a new grid has to start with this same set.
const TDBGridOptions DefaultDBGridOptions{dgEditing,      dgTitles,        dgIndicator,
                                          dgColumnResize, dgColLines,      dgRowLines,
                                          dgTabs,         dgConfirmDelete, dgCancelOnExit};

} // namespace

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomDBGrid, "TCustomDBGrid", )

VCL_IMPLEMENT_CLASS(TDBGrid, "TDBGrid",
    .Publish({"Align", "Anchors", "Constraints", "BorderStyle", "Color"})
    .Publish("ParentColor").Default(false)
    .Property("Columns", &TDBGrid::Columns, &TDBGrid::SetColumns).Stored(&TDBGrid::IsColumnsStored)
    .Property("DataSource", &TDBGrid::DataSource, &TDBGrid::SetDataSource)
    .Publish({"DefaultDrawing", "DragCursor", "DragKind", "DragMode", "FixedColor"})
    .Property("Options", &TDBGrid::Options, &TDBGrid::SetOptions).Default(DefaultDBGridOptions)
    .Property("ReadOnly", &TDBGrid::ReadOnly, &TDBGrid::SetReadOnly).Default(false)
    .Publish({"Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch",
              "Visible", "TabOrder"})
    .Publish("TabStop").Default(true)
    .Property("OnCellClick", &TDBGrid::OnCellClick, &TDBGrid::SetOnCellClick)
    .Property("OnColEnter", &TDBGrid::OnColEnter, &TDBGrid::SetOnColEnter)
    .Property("OnColExit", &TDBGrid::OnColExit, &TDBGrid::SetOnColExit)
    .Publish("OnDblClick")
    .Property("OnDrawColumnCell", &TDBGrid::OnDrawColumnCell, &TDBGrid::SetOnDrawColumnCell)
    .Publish({"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnDragDrop", "OnDragOver",
              "OnEndDrag", "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove",
              "OnMouseUp", "OnStartDrag"})
    .Property("OnTitleClick", &TDBGrid::OnTitleClick, &TDBGrid::SetOnTitleClick))
// clang-format on

// ---------------------------------------------------------------- the data link

class TDBGridDataLink : public TDataLink {
public:
    explicit TDBGridDataLink(TCustomDBGrid* Grid) : FGrid(Grid) {}

protected:
    // The state passed here is not used by the grid's LinkActive, which has LayoutChanged ask the
    // link again.
    void ActiveChanged() override { FGrid->LinkActive(Active()); }
    void DataSetChanged() override { FGrid->DataChanged(); }
    void DataSetScrolled(Integer Distance) override { FGrid->Scrolled(Distance); }
    void LayoutChanged() override { FGrid->LayoutChanged(); }
    void RecordChanged(TField* Field) override { FGrid->RecordChanged(Field); }
    void EditingChanged() override { FGrid->EditingChanged(); }
    void UpdateData() override { FGrid->UpdateData(); }

private:
    // The grid owns this link through FDataLink, so the pointer is not owned here.
    TCustomDBGrid* FGrid;
};

// ---------------------------------------------------------------- construction

TCustomDBGrid::TCustomDBGrid(TComponent* AOwner)
    : TCustomGrid(AOwner), FDataLink(std::make_unique<TDBGridDataLink>(this)),
      FColumns(std::make_unique<TDBGridColumns>(this)),
      FFieldColumns(std::make_unique<TDBGridColumns>(this)) {
    SetOptions(DefaultDBGridOptions);
    LayoutChanged();
}

TCustomDBGrid::~TCustomDBGrid() {
    // The link goes first, so no data event reaches a grid being taken apart. Notification and
    // ActiveDataSet test FDataLink because it is null from here on.
    FDataLink.reset();
    // FShown holds plain pointers to items of the two column collections, which are destroyed with
    // the members.
    FShown.clear();
}

void TCustomDBGrid::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // The base answers first; the flag is then added to its result rather than replacing it.
        inherited::Dispatch(Message);
        // Escape cancels the record being edited rather than closing the form.
        if (TDataSet* d = ActiveDataSet(); d && IsEditState(d->State()))
            Message.Result |= DLGC_WANTALLKEYS;
        return;
    case CM_FONTCHANGED:
        inherited::Dispatch(Message);
        // The row height is measured from the font, so the number of rows that fit changes with
        // it.
        LayoutChanged();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

void TCustomDBGrid::DefineProperties(TFiler& Filer) {
    // The sizes follow the columns: nothing of the base grid's own is stored.
    TCustomControl::DefineProperties(Filer);
}

TDataLink& TCustomDBGrid::DataLink() const { return *FDataLink; }

TDataSource* TCustomDBGrid::DataSource() const { return FDataLink->DataSource(); }

void TCustomDBGrid::SetDataSource(TDataSource* Value) {
    if (Value == DataSource()) return;
    FDataLink->SetDataSource(Value);
    // Asks to be told when the source is destroyed; Notification then drops it from the link.
    if (Value) Value->FreeNotification(this);
    LayoutChanged();
}

void TCustomDBGrid::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && FDataLink && AComponent == DataSource())
        SetDataSource(nullptr);
}

// Null without a link, while the link is inactive and during destruction. Callers take null as
// "nothing to show or move".
TDataSet* TCustomDBGrid::ActiveDataSet() const {
    return FDataLink && FDataLink->Active() ? FDataLink->DataSet() : nullptr;
}

void TCustomDBGrid::SetOptions(TDBGridOptions Value) {
    FOptions = Value;
    using enum TGridOption;
    // The base grid gets only the options it can act on. Titles and indicator work through
    // TitleOffset and IndicatorOffset instead, and dgConfirmDelete and dgCancelOnExit are read in
    // KeyDown and DoExit.
    TGridOptions g{goFixedVertLine, goFixedHorzLine};
    if (Value.Contains(dgColLines)) g << goVertLine;
    if (Value.Contains(dgRowLines)) g << goHorzLine;
    if (Value.Contains(dgColumnResize)) g << goColSizing;
    if (Value.Contains(dgEditing)) g << goEditing;
    if (Value.Contains(dgAlwaysShowEditor)) g << goAlwaysShowEditor;
    if (Value.Contains(dgTabs)) g << goTabs;
    if (Value.Contains(dgRowSelect)) g << goRowSelect;
    inherited::SetOptions(g);
    // Titles and indicator take a row and a column of the grid, so the counts are worked out
    // again.
    LayoutChanged();
}

void TCustomDBGrid::SetReadOnly(bool Value) {
    if (Value == FReadOnly) return;
    FReadOnly = Value;
    if (Value) HideEditor();
}

TField* TCustomDBGrid::SelectedField() const {
    const Integer i = SelectedIndex();
    // The index is -1 on the indicator column, and 0 with no column behind it when the grid shows
    // its single empty column.
    return i >= 0 && i < ColumnCount() ? ShownColumn(i)->Field() : nullptr;
}

const String& TCustomDBGrid::RecordText(Integer Record, Integer Column) const {
    // A static empty string lets the method return a reference for a row or column out of range as
    // well.
    static const String none;
    if (Record < 0 || Record >= VisibleRecordCount()) return none;
    const auto& texts = FRecords[static_cast<std::size_t>(Record)];
    return Column >= 0 && Column < static_cast<Integer>(texts.size())
               ? texts[static_cast<std::size_t>(Column)]
               : none;
}

// ---------------------------------------------------------------- layout

Integer TCustomDBGrid::RowsThatFit(Integer Height) const {
    const Integer row = DefaultRowHeight() + GridLineWidth();
    const Integer titles = TitleOffset() ? row : 0;
    // With a height of 200 and rows of 19 plus a line of 1, the titles take 20 and (200 - 20) / 20
    // gives 9 records. Both max calls keep the divisor and the result at 1 or more; ReadRecords
    // relies on at least one row.
    return std::max(1, (Height - titles) / std::max(1, row));
}

void TCustomDBGrid::LayoutChanged() {
    if (FLayingOut || IsLoading() || ComponentState().Contains(TComponentStateFlag::csDestroying))
        return;
    // Rebuilding FFieldColumns below makes the collection report changes, which come back here
    // through TDBGridColumns::Update. The flag ends those nested calls at once.
    FLayingOut = true;
    try {
        HideEditor();
        // The row height follows the font.
        Canvas()->Font()->Assign(Font());
        SetDefaultRowHeight(Canvas()->TextHeight("Wg") + ScaleToScreen(5));
        // Emptied before FFieldColumns is cleared, since it may point to the columns destroyed
        // there.
        FShown.clear();
        TDataSet* data = ActiveDataSet();
        FFieldColumns->Clear();
        TDBGridColumns* columns = FColumns.get();
        // Chosen columns win; only when there are none does an active data set supply one per
        // visible field. With neither, FShown stays empty.
        if (FColumns->Count() == 0 && data) {
            FFieldColumns->AddFields(*data->Fields());
            columns = FFieldColumns.get();
        }
        for (Integer i = 0; i < columns->Count(); ++i)
            if (columns->Items(i)->Visible()) FShown.push_back(columns->Items(i));
        const Integer indicator = IndicatorOffset(), titles = TitleOffset();
        // Taken before the column counts change, so that the same column can be selected again at
        // the end.
        const Integer col = Col();
        // At least one data column remains even with nothing to show; DrawCell leaves it blank.
        SetColCount(indicator + std::max<Integer>(1, ColumnCount()));
        SetFixedCols(indicator);
        if (indicator) SetColWidths(0, ScaleToScreen(11));
        for (Integer i = 0; i < ColumnCount(); ++i)
            SetColWidths(indicator + i, ShownColumn(i)->Width());
        // The rows follow the height left by a horizontal bar, which the columns decide.
        SetRowCount(titles + RowsThatFit(GridRect().Height()));
        SetFixedRows(titles);
        SetCurrentCell(col, Row());
    } catch (...) {
        FLayingOut = false;
        throw;
    }
    // Cleared before ReadRecords, which places the current cell only outside a layout.
    FLayingOut = false;
    ReadRecords();
}

void TCustomDBGrid::Resize() {
    inherited::Resize();
    LayoutChanged();
}

void TCustomDBGrid::Loaded() {
    inherited::Loaded();
    LayoutChanged();
}

// ---------------------------------------------------------------- records

void TCustomDBGrid::ReadRecord(std::vector<String>& Texts) const {
    Texts.resize(FShown.size());
    for (std::size_t i = 0; i < FShown.size(); ++i) {
        // The field gives the text of the record the data set presents at this moment, so within
        // VisitRecords it is the visited record. A column without a field gets an empty text.
        TField* f = FShown[i]->Field();
        Texts[i] = f ? f->DisplayText() : String();
    }
}

void TCustomDBGrid::ReadRecords() {
    TDataSet* data = ActiveDataSet();
    const Integer rows = RowCount() - TitleOffset();
    std::size_t n = 0;
    auto visit = [&] {
        // Existing rows are overwritten and new ones added only when needed; the resize after the
        // reading cuts off what is left over.
        if (FRecords.size() <= n) FRecords.emplace_back();
        ReadRecord(FRecords[n++]);
    };
    Integer before = 0;
    if (data && !data->IsEmpty()) {
        // FCurrent may lie outside the view after a long move. With 10 rows, 25 becomes 9 and the
        // record lands at the bottom; -5 becomes 0 and it lands at the top.
        const Integer wanted = std::clamp(FCurrent, 0, rows - 1);
        // Asks for up to `rows` records starting `wanted` before the current one. The result is
        // how many really came before it, which is the current record's row.
        before = data->VisitRecords(wanted, rows, visit);
        // Near the end: more of the records before fill the rows left below.
        if (const auto missing = rows - static_cast<Integer>(n); missing > 0 && before == wanted) {
            n = 0;
            // With 10 rows, wanted 4 and only 7 records found, 3 are missing, so the second read
            // starts 7 before the current record. A first read with fewer than wanted before it
            // had already reached the first record, and is kept.
            before = data->VisitRecords(wanted + missing, rows, visit);
        }
    }
    FRecords.resize(n);
    FCurrent = before;
    if (!FLayingOut) SetCurrentCell(Col(), TitleOffset() + FCurrent);
    Invalidate();
}

void TCustomDBGrid::LinkActive(bool) {
    FCurrent = 0;
    // Dropped before LayoutChanged hides the editor, so text typed for the former data cannot go
    // into a field of the new.
    FEditPending = false;
    LayoutChanged();
}

// The data set moved or changed under the editor: what the editor held was
// taken (a move or a post collects it first) or thrown away (a cancel).
void TCustomDBGrid::DataChanged() {
    HideEditor(false);
    TDataSet* data = ActiveDataSet();
    if (!data || data->State() != TDataSetState::dsInsert) {
        ReadRecords();
        return;
    }
    // The new record is in no store yet: it joins the rows in view, before the
    // current one, or after it when the grid appended.
    const auto rows = static_cast<std::size_t>(RowCount() - TitleOffset());
    // With FCurrent 3 an insert takes row 3 and pushes the old record down to 4; an append takes
    // row 4.
    auto at = static_cast<std::size_t>(
        std::clamp<Integer>(FCurrent + (FAppending ? 1 : 0), 0, VisibleRecordCount()));
    std::vector<String> texts;
    ReadRecord(texts);
    FRecords.insert(FRecords.begin() + static_cast<std::ptrdiff_t>(at), std::move(texts));
    if (FRecords.size() > rows) {
        // One row too many is dropped from the end away from the new record. In a full view of 10,
        // an append after row 9 lands at 10, so the top row goes and the new one becomes 9;
        // otherwise the bottom row goes.
        if (at + 1 >= FRecords.size()) {
            FRecords.erase(FRecords.begin());
            --at;
        } else {
            FRecords.pop_back();
        }
    }
    FCurrent = static_cast<Integer>(at);
    SetCurrentCell(Col(), TitleOffset() + FCurrent);
    Invalidate();
}

void TCustomDBGrid::Scrolled(Integer Distance) {
    HideEditor(false);
    const Integer rows = RowCount() - TitleOffset();
    const Integer target = FCurrent + Distance;
    TDataSet* data = ActiveDataSet();
    // Within the view the records stay; past an edge the view moves and only the
    // records that come into it are read.
    const Integer shift = target < 0 ? target : target >= rows ? target - (rows - 1) : 0;
    const Integer fresh = std::abs(shift);
    // Rotating works only on a full view that keeps at least one of its rows; otherwise everything
    // is read again below.
    if (data && VisibleRecordCount() == rows && fresh < rows) {
        auto n = static_cast<std::size_t>(shift > 0 ? rows - fresh : 0);
        const std::size_t end = n + static_cast<std::size_t>(fresh);
        if (shift > 0)
            std::rotate(FRecords.begin(), FRecords.begin() + fresh, FRecords.end());
        else if (shift < 0)
            std::rotate(FRecords.rbegin(), FRecords.rbegin() + fresh, FRecords.rend());
        // For shift 2 in 10 rows, the rotation leaves rows 8 and 9 stale, and they take the record
        // before the current one and the current one itself. For shift -2, rows 0 and 1 take the
        // current record and the next.
        if (fresh > 0)
            data->VisitRecords(shift > 0 ? fresh - 1 : 0, fresh,
                               [&] { ReadRecord(FRecords[n++]); });
        // Fewer records than expected leave stale rows behind, so that case also falls through to
        // the full read.
        if (n == end) {
            FCurrent = target - shift;
            SetCurrentCell(Col(), TitleOffset() + FCurrent);
            Invalidate();
            return;
        }
    }
    // May be outside the view; ReadRecords brings it into range.
    FCurrent = target;
    ReadRecords();
}

void TCustomDBGrid::RecordChanged(TField*) {
    if (FCurrent < VisibleRecordCount()) ReadRecord(FRecords[static_cast<std::size_t>(FCurrent)]);
    // The editor is not reloaded over text the user is still typing.
    if (!EditorMode() || !FEditPending) InvalidateEditor();
    Invalidate();
}

// The indicator's mark depends on the data set's state, so it is painted again.
void TCustomDBGrid::EditingChanged() { Invalidate(); }

void TCustomDBGrid::UpdateData() {
    if (!FEditPending) return;
    TField* field = SelectedField();
    if (!field) return;
    field->SetText(FEditText);
    // Cleared only after SetText returns, so a text the field refuses by raising stays pending.
    FEditPending = false;
}

// ---------------------------------------------------------------- editing

bool TCustomDBGrid::CanEditShow() {
    const Integer i = SelectedIndex();
    return inherited::CanEditShow() && !FReadOnly && ActiveDataSet() && i >= 0 &&
           i < ColumnCount() && ShownColumn(i)->Field();
}

bool TCustomDBGrid::CanEditModify() {
    const Integer i = SelectedIndex();
    TField* field = SelectedField();
    // A field found here also proves that i is a valid index for ShownColumn.
    if (FReadOnly || !field || ShownColumn(i)->ReadOnly() || !field->CanModify()) return false;
    // Comes last because it puts the data set into edit mode, which must not happen for a cell
    // that may not change.
    return FDataLink->Edit();
}

String TCustomDBGrid::GetEditText(Integer, Integer) {
    // Typed text comes before the field's own, so an editor that asks again does not lose it.
    // Otherwise the editor gets Text, not the DisplayText that is painted.
    if (FEditPending) return FEditText;
    TField* field = SelectedField();
    return field ? field->Text() : String();
}

void TCustomDBGrid::SetEditText(Integer, Integer, const String& Value) {
    FEditText = Value;
    FEditPending = true;
    const Integer i = SelectedIndex();
    // The painted copy follows the typing, though the field does not have the text yet.
    if (FCurrent < VisibleRecordCount() && i >= 0 && i < ColumnCount())
        FRecords[static_cast<std::size_t>(FCurrent)][static_cast<std::size_t>(i)] = Value;
}

void TCustomDBGrid::EditorClosed(bool Accept) {
    if (!Accept) {
        FEditPending = false;
        // Reads the row from the fields again, which undoes the copy SetEditText put into
        // FRecords.
        RecordChanged(nullptr);
        return;
    }
    // The field takes the text now; a refusal raises and keeps the text pending.
    if (FEditPending) FDataLink->UpdateRecord();
}

void TCustomDBGrid::ColWidthsChanged() {
    const Integer indicator = IndicatorOffset();
    // Each SetWidth reports a change that would start a layout and reset the widths still to be
    // copied; the flag holds that back.
    FLayingOut = true;
    for (Integer i = 0; i < ColumnCount(); ++i)
        ShownColumn(i)->SetWidth(ColWidths(indicator + i));
    FLayingOut = false;
}

// ---------------------------------------------------------------- moving

bool TCustomDBGrid::SelectCell(Integer ACol, Integer ARow) {
    if (!inherited::SelectCell(ACol, ARow)) return false;
    if (ACol != Col() && FOnColExit) FOnColExit(this);
    TDataSet* data = ActiveDataSet();
    if (ARow != Row() && data) {
        // The link updates FCurrent during this call. The move may stop early or scroll the view,
        // so the cell is set from FCurrent, not ARow, and false keeps the base from selecting ARow
        // afterwards.
        data->MoveBy(ARow - Row());
        SetCurrentCell(ACol, TitleOffset() + FCurrent);
        if (ACol != Col() && FOnColEnter) FOnColEnter(this);
        return false;
    }
    if (ACol != Col() && FOnColEnter) {
        // Enter after the column changed: the base sets it on return.
        SetCurrentCell(ACol, Row());
        FOnColEnter(this);
    }
    return true;
}

bool TCustomDBGrid::NeedsVertBar(Integer Height) {
    TDataSet* data = ActiveDataSet();
    return data && data->RecordCount() > RowsThatFit(Height);
}

void TCustomDBGrid::GetVertScrollRange(Integer& Max, Integer& Page, Integer& Position) {
    TDataSet* data = ActiveDataSet();
    Page = std::max(1, RowCount() - TitleOffset());
    Max = data ? data->RecordCount() : 0;
    // The number of records above the view: record 15 shown in row 4 gives 15 - 1 - 4 = 10.
    // VertScrollTo reverses this, 10 + 1 + 4 = 15, so the current record keeps its row where the
    // range allows.
    Position = data ? std::clamp(data->RecNo() - 1 - FCurrent, 0, std::max(0, Max - Page)) : 0;
}

void TCustomDBGrid::VertScrollTo(Integer Position) {
    TDataSet* data = ActiveDataSet();
    if (!data) return;
    HideEditor();
    const Integer count = data->RecordCount();
    if (count > 0) data->SetRecNo(std::clamp(Position + 1 + FCurrent, 1, count));
}

void TCustomDBGrid::VertScrollBy(Integer Lines) {
    if (TDataSet* data = ActiveDataSet()) {
        HideEditor();
        data->MoveBy(Lines);
    }
}

void TCustomDBGrid::KeyDown(Word& Key, TShiftState Shift) {
    TDataSet* data = ActiveDataSet();
    if (!data) {
        inherited::KeyDown(Key, Shift);
        return;
    }
    const bool ctrl = Shift.Contains(TShiftStateFlag::ssCtrl);
    // One less than the rows in view, so a page step of 9 in a view of 10 keeps one record in
    // sight.
    const Integer page = std::max(1, RowCount() - TitleOffset() - 1);
    auto move = [&](auto Action) {
        // The editor closes before the move, while its text still belongs to the current record.
        // If the field refuses the text, the exception skips the action.
        HideEditor();
        Action();
        // Zero marks the key as handled. It is set after the action, because the Home and End
        // action still reads Key.
        Key = 0;
    };
    switch (Key) {
    case VK_UP:
        move([&] { data->Prior(); });
        return;
    case VK_DOWN:
        move([&] {
            // Past the last record an editable grid appends one.
            if (data->MoveBy(1) == 0 && FOptions.Contains(dgEditing) && !FReadOnly &&
                data->CanModify() && data->State() != TDataSetState::dsInsert) {
                // DataChanged runs inside Append and reads this flag to place the new row below
                // the current one, so it is set for that call alone and reset on an exception too.
                FAppending = true;
                try {
                    data->Append();
                } catch (...) {
                    FAppending = false;
                    throw;
                }
                FAppending = false;
            }
        });
        return;
    case VK_PRIOR:
        move([&] { data->MoveBy(-page); });
        return;
    case VK_NEXT:
        move([&] { data->MoveBy(page); });
        return;
    case VK_HOME:
    case VK_END:
        if (ctrl) {
            move([&] { Key == VK_HOME ? data->First() : data->Last(); });
            return;
        }
        // Without Ctrl these keys go to the base grid.
        break;
    case VK_INSERT:
        if (FOptions.Contains(dgEditing) && !FReadOnly && data->CanModify()) {
            move([&] { data->Insert(); });
            return;
        }
        break;
    case VK_DELETE:
        // Ctrl+Delete deletes the current record, asking first with dgConfirmDelete.
        if (ctrl && !FReadOnly && data->CanModify() && !data->IsEmpty()) {
            move([&] {
                if (!FOptions.Contains(dgConfirmDelete) ||
                    MessageDlg("Delete record?", TMsgDlgType::mtConfirmation,
                               {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}) == mrOk)
                    data->Delete();
            });
            return;
        }
        break;
    case VK_ESCAPE:
        if (IsEditState(data->State())) {
            move([&] { data->Cancel(); });
            return;
        }
        break;
    default:
        break;
    }
    inherited::KeyDown(Key, Shift);
}

void TCustomDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // The base handles the click first, so the handlers below run after any change of the current
    // cell.
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft || IsDesigning()) return;
    Integer c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    const Integer i = c - IndicatorOffset();
    if (i < 0 || i >= ColumnCount()) return;
    if (r >= 0 && r < TitleOffset()) {
        if (FOnTitleClick) FOnTitleClick(ShownColumn(i));
    } else if (r >= TitleOffset() && FOnCellClick) {
        FOnCellClick(ShownColumn(i));
    }
}

void TCustomDBGrid::DoExit() {
    // The cell's text goes into the field when the focus leaves; the record stays.
    const bool toEditor = InplaceEditor() && InplaceEditor()->Focused();
    // Done before the Modified test below, so that the test sees the record with the typed text in
    // it.
    if (FEditPending && !toEditor) FDataLink->UpdateRecord();
    // An appended record left untouched goes when the user leaves the grid.
    if (TDataSet* d = ActiveDataSet(); d && !toEditor && FOptions.Contains(dgCancelOnExit) &&
                                       d->State() == TDataSetState::dsInsert && !d->Modified())
        d->Cancel();
    inherited::DoExit();
}

// ---------------------------------------------------------------- painting

void TCustomDBGrid::DrawIndicator(const TRect& R) {
    TDataSet* data = ActiveDataSet();
    if (!data) return;
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const TColor glyph = Enabled() ? look.FaceText() : look.DisabledText();
    switch (data->State()) {
    case TDataSetState::dsEdit:
        DrawCellText(R, "I", TGridDrawState{TGridDrawStateFlag::gdFixed}, TAlignment::taCenter);
        break;
    case TDataSetState::dsInsert:
        DrawCellText(R, "*", TGridDrawState{TGridDrawStateFlag::gdFixed}, TAlignment::taCenter);
        break;
    default:
        TControlLook::DrawArrow(c, R, TArrowDirection::Right, glyph);
        break;
    }
}

void TCustomDBGrid::DrawCell(Integer ACol, Integer ARow, const TRect& ARect,
                             TGridDrawState AState) {
    // With titles and indicator on, grid cell (2, 3) is shown column 1 of record 2.
    const Integer i = ACol - IndicatorOffset();
    const Integer record = ARow - TitleOffset();
    if (ARow < TitleOffset()) {
        if (DefaultDrawing() && i >= 0 && i < ColumnCount())
            DrawCellText(ARect, ShownColumn(i)->Title()->Caption(), AState,
                         ShownColumn(i)->Title()->Alignment());
        return;
    }
    if (i < 0) {
        // Only the current record's row gets a mark, and an empty data set gets none.
        if (record == FCurrent && record < VisibleRecordCount()) DrawIndicator(ARect);
        return;
    }
    if (i >= ColumnCount() || record >= VisibleRecordCount()) return;
    TColumn* column = ShownColumn(i);
    if (DefaultDrawing()) DrawCellText(ARect, RecordText(record, i), AState, column->Alignment());
    // Runs after the default drawing, so a handler can paint over it; title and indicator cells do
    // not reach it.
    if (FOnDrawColumnCell) FOnDrawColumnCell(this, ARect, i, column, AState);
}

} // namespace vcl
