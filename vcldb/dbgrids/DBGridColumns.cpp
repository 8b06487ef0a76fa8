/*
 * Describes the columns of a data grid: which field each one shows, and how wide, aligned and
 * titled it is. A setter that really changes a value calls Changed, which reaches
 * TDBGridColumns::Update and makes the grid lay itself out again. What was not set is worked out
 * on request: a title falls back to the field's label and a width to the grid's default.
 */
#include "vcldb/dbgrids/DBGridColumns.h"

#include "vcldb/db/DataSet.h"
#include "vcldb/dbgrids/DBGrid.h"

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TColumnTitle, "TColumnTitle",
    .Property("Alignment", &TColumnTitle::Alignment, &TColumnTitle::SetAlignment)
        .Default(TAlignment::taLeftJustify)
    .Property("Caption", &TColumnTitle::Caption, &TColumnTitle::SetCaption)
        .Stored(&TColumnTitle::IsCaptionStored))

VCL_IMPLEMENT_CLASS(TColumn, "TColumn",
    .Property("Alignment", &TColumn::Alignment, &TColumn::SetAlignment)
        .Default(TAlignment::taLeftJustify)
    .Property("FieldName", &TColumn::FieldName, &TColumn::SetFieldName)
    .Property("ReadOnly", &TColumn::ReadOnly, &TColumn::SetReadOnly).Default(false)
    .Property("Title", &TColumn::Title, &TColumn::SetTitle)
    .Property("Visible", &TColumn::Visible, &TColumn::SetVisible).Default(true)
    .Property("Width", &TColumn::Width, &TColumn::SetWidth).Stored(&TColumn::IsWidthStored))

VCL_IMPLEMENT_CLASS(TDBGridColumns, "TDBGridColumns", )
// clang-format on

// ---------------------------------------------------------------- TColumnTitle

void TColumnTitle::Assign(const TPersistent* Source) {
    if (auto* t = dynamic_cast<const TColumnTitle*>(Source)) {
        FCaption = t->FCaption;
        // The flag is copied with the text, so a title that follows its field still does so in the
        // copy.
        FCaptionAssigned = t->FCaptionAssigned;
        FAlignment = t->FAlignment;
        FColumn->Changed();
        return;
    }
    inherited::Assign(Source);
}

TPersistent* TColumnTitle::GetOwner() const { return FColumn; }

String TColumnTitle::Caption() const {
    if (FCaptionAssigned) return FCaption;
    if (TField* f = FColumn->Field()) return f->DisplayLabel();
    return FColumn->FieldName();
}

void TColumnTitle::SetCaption(const String& Value) {
    // The flag is tested too: a first caption equal to the initial FCaption must still count as
    // assigned, or the field's label would go on showing.
    if (FCaptionAssigned && Value == FCaption) return;
    FCaption = Value;
    FCaptionAssigned = true;
    FColumn->Changed();
}

void TColumnTitle::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    FColumn->Changed();
}

// ---------------------------------------------------------------- TColumn

TColumn::TColumn(TCollection* Collection)
    : TCollectionItem(Collection), FTitle(std::make_unique<TColumnTitle>(this)) {}

TColumn::~TColumn() = default;

void TColumn::Assign(const TPersistent* Source) {
    if (auto* c = dynamic_cast<const TColumn*>(Source)) {
        FFieldName = c->FFieldName;
        FWidth = c->FWidth;
        FAlignment = c->FAlignment;
        FReadOnly = c->FReadOnly;
        FVisible = c->FVisible;
        // Comes last because the fields above are copied without notice; the title's Assign calls
        // Changed on this column once for all of them.
        FTitle->Assign(c->FTitle.get());
        return;
    }
    inherited::Assign(Source);
}

TCustomDBGrid* TColumn::Grid() const {
    auto* columns = dynamic_cast<TDBGridColumns*>(Collection());
    return columns ? columns->Grid() : nullptr;
}

TField* TColumn::Field() const {
    TCustomDBGrid* grid = Grid();
    TDataSet* data = grid ? grid->DataLink().DataSet() : nullptr;
    // Looked up by name at each call, so no pointer is kept to a field that may be gone after the
    // data set closes.
    return data && data->Active() && !FFieldName.empty() ? data->FindField(FFieldName) : nullptr;
}

void TColumn::SetFieldName(const String& Value) {
    if (Value == FFieldName) return;
    FFieldName = Value;
    Changed();
}

Integer TColumn::Width() const {
    // A negative FWidth means none was set, and the column then follows the grid's default.
    if (FWidth >= 0) return FWidth;
    TCustomDBGrid* grid = Grid();
    return grid ? grid->DefaultColWidth() : 64;
}

void TColumn::SetWidth(Integer Value) {
    // Keeps a caller from storing the negative "not set" value: -5 becomes 0.
    Value = std::max(0, Value);
    if (Value == FWidth) return;
    FWidth = Value;
    Changed();
}

void TColumn::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Changed();
}

void TColumn::SetReadOnly(bool Value) {
    if (Value == FReadOnly) return;
    FReadOnly = Value;
    Changed();
}

void TColumn::SetVisible(bool Value) {
    if (Value == FVisible) return;
    FVisible = Value;
    Changed();
}

String TColumn::GetDisplayName() const {
    return FFieldName.empty() ? inherited::GetDisplayName() : FFieldName;
}

// ---------------------------------------------------------------- TDBGridColumns

TDBGridColumns::TDBGridColumns(TCustomDBGrid* Grid)
    : TCollection(ClassOf<TColumn>()), FGrid(Grid) {}

TPersistent* TDBGridColumns::GetOwner() const { return FGrid; }

void TDBGridColumns::AddFields(const TFields& Fields) {
    // Holds the change reports back until the columns are all added; the catch keeps the Begin and
    // End calls paired.
    BeginUpdate();
    try {
        for (Integer i = 0; i < Fields.Count(); ++i)
            if (Fields[i]->Visible()) Add()->SetFieldName(Fields[i]->FieldName());
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TDBGridColumns::Update(TCollectionItem*) {
    // The grid ignores this call while it is laying out, which lets it rebuild its own field
    // columns without recursion.
    if (FGrid) FGrid->LayoutChanged();
}

} // namespace vcl
