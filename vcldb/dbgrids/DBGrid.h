// TCustomDBGrid and TDBGrid: the records of a data set as the rows of a grid,
// its fields (or the Columns chosen) as the columns, a title row above and an
// indicator column at the left marking the current record.
#pragma once

#include "vcl/Grids.h"
#include "vcldb/db/DataLink.h"
#include "vcldb/dbgrids/DBGridColumns.h"

#include <memory>
#include <vector>

namespace vcl {

enum class TDBGridOption : std::uint8_t {
    dgEditing,
    dgAlwaysShowEditor,
    dgTitles,
    dgIndicator,
    dgColumnResize,
    dgColLines,
    dgRowLines,
    dgTabs,
    dgRowSelect,
    dgAlwaysShowSelection,
    dgConfirmDelete,
    dgCancelOnExit,
    dgMultiSelect
};
VCL_DECLARE_TYPEINFO(TDBGridOption);
using TDBGridOptions = TSet<TDBGridOption>;
VCL_DECLARE_TYPEINFO(TDBGridOptions);

using TDBGridClickEvent = TEvent<void(TColumn* Column)>;
using TDrawColumnCellEvent = TEvent<void(TObject* Sender, const TRect& Rect, Integer DataCol,
                                         TColumn* Column, TGridDrawState State)>;

class TDBGridDataLink;

// Only the records in view are read: the grid keeps their display texts, asks the
// data set for them (VisitRecords) when it scrolls or changes, and never walks the
// table. Keys and the mouse move the data set's current record; the vertical bar
// stands for the record number among all records. An edit of a cell puts the data
// set into edit mode through the data link, as a data-aware edit does, and writes
// the text into the field when the cell is left; leaving the record posts it.
class TCustomDBGrid : public TCustomGrid {
    VCL_CLASS(TCustomDBGrid, TCustomGrid)
public:
    explicit TCustomDBGrid(TComponent* AOwner);
    ~TCustomDBGrid() override;

    void Dispatch(TMessage& Message) override;
    // The sizes follow the columns; nothing of the grid's own is stored.
    void DefineProperties(TFiler& Filer) override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    // The columns chosen; while there are none the grid shows every field.
    TDBGridColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TDBGridColumns* Value) { FColumns->Assign(Value); }
    bool IsColumnsStored() const { return FColumns->Count() > 0; }
    TDBGridOptions Options() const { return FOptions; }
    void SetOptions(TDBGridOptions Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);

    // The columns in view: the chosen ones that are visible, or one per field.
    Integer ColumnCount() const { return static_cast<Integer>(FShown.size()); }
    TColumn* ShownColumn(Integer Index) const { return FShown[static_cast<std::size_t>(Index)]; }
    // The current column among them, and its field.
    Integer SelectedIndex() const { return Col() - IndicatorOffset(); }
    void SetSelectedIndex(Integer Value) { SetCol(Value + IndicatorOffset()); }
    TField* SelectedField() const;
    // Records in view (the rows below the titles).
    Integer VisibleRecordCount() const { return static_cast<Integer>(FRecords.size()); }
    // The display text of a column of a record in view (0: the top one).
    const String& RecordText(Integer Record, Integer Column) const;

    const TDBGridClickEvent& OnCellClick() const { return FOnCellClick; }
    void SetOnCellClick(TDBGridClickEvent Value) { FOnCellClick = std::move(Value); }
    const TDBGridClickEvent& OnTitleClick() const { return FOnTitleClick; }
    void SetOnTitleClick(TDBGridClickEvent Value) { FOnTitleClick = std::move(Value); }
    const TNotifyEvent& OnColEnter() const { return FOnColEnter; }
    void SetOnColEnter(TNotifyEvent Value) { FOnColEnter = std::move(Value); }
    const TNotifyEvent& OnColExit() const { return FOnColExit; }
    void SetOnColExit(TNotifyEvent Value) { FOnColExit = std::move(Value); }
    const TDrawColumnCellEvent& OnDrawColumnCell() const { return FOnDrawColumnCell; }
    void SetOnDrawColumnCell(TDrawColumnCellEvent Value) { FOnDrawColumnCell = std::move(Value); }

protected:
    friend class TDBGridDataLink;
    friend class TDBGridColumns;
    friend class TColumn;

    // ---- what the data link reports
    virtual void LinkActive(bool Value);
    virtual void DataChanged();
    virtual void Scrolled(Integer Distance);
    virtual void RecordChanged(TField* Field);
    virtual void EditingChanged();
    // Writes the cell's pending text into its field.
    virtual void UpdateData();
    // The columns or the fields changed: the columns in view are found again.
    virtual void LayoutChanged();

    void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
    bool SelectCell(Integer ACol, Integer ARow) override;
    String GetEditText(Integer ACol, Integer ARow) override;
    void SetEditText(Integer ACol, Integer ARow, const String& Value) override;
    bool CanEditShow() override;
    bool CanEditModify() override;
    void EditorClosed(bool Accept) override;
    void ColWidthsChanged() override;
    bool NeedsVertBar(Integer Height) override;
    void GetVertScrollRange(Integer& Max, Integer& Page, Integer& Position) override;
    void VertScrollTo(Integer Position) override;
    void VertScrollBy(Integer Lines) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void DoExit() override;
    void Resize() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    TDataLink& DataLink() const;
    Integer IndicatorOffset() const {
        return FOptions.Contains(TDBGridOption::dgIndicator) ? 1 : 0;
    }
    Integer TitleOffset() const { return FOptions.Contains(TDBGridOption::dgTitles) ? 1 : 0; }

private:
    // Reads the records in view again around the current one.
    void ReadRecords();
    void ReadRecord(std::vector<String>& Texts) const;
    // Rows of records that fit the grid's height.
    Integer RowsThatFit(Integer Height) const;
    TDataSet* ActiveDataSet() const;
    void DrawIndicator(const TRect& R);

    std::unique_ptr<TDBGridDataLink> FDataLink;
    std::unique_ptr<TDBGridColumns> FColumns;
    std::unique_ptr<TDBGridColumns> FFieldColumns; // one per field while Columns is empty
    std::vector<TColumn*> FShown;
    std::vector<std::vector<String>> FRecords;
    Integer FCurrent = 0; // the current record's place among FRecords
    TDBGridOptions FOptions;
    bool FReadOnly = false;
    bool FLayingOut = false;
    bool FAppending = false;   // the grid appends: the new row goes below the current
    bool FEditPending = false; // the user changed the cell's text
    String FEditText;

    TDBGridClickEvent FOnCellClick, FOnTitleClick;
    TNotifyEvent FOnColEnter, FOnColExit;
    TDrawColumnCellEvent FOnDrawColumnCell;
};

class TDBGrid : public TCustomDBGrid {
    VCL_CLASS(TDBGrid, TCustomDBGrid)
public:
    explicit TDBGrid(TComponent* AOwner) : TCustomDBGrid(AOwner) {}
};

} // namespace vcl
