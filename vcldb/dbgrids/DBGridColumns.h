// The columns of a data grid: which field each shows, its title and width.
#pragma once

#include "vcl/Classes.h"
#include "vcl/stdctrls/StdTypes.h"
#include "vcldb/db/Field.h"

#include <memory>

namespace vcl {

class TColumn;
class TCustomDBGrid;

// A column's title. Caption is the field's display label until one is set.
class TColumnTitle : public TPersistent {
    VCL_CLASS(TColumnTitle, TPersistent)
public:
    explicit TColumnTitle(TColumn* Column) : FColumn(Column) {}

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

    String Caption() const;
    void SetCaption(const String& Value);
    bool IsCaptionStored() const { return FCaptionAssigned; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);

private:
    TColumn* FColumn;
    String FCaption;
    bool FCaptionAssigned = false;
    TAlignment FAlignment = TAlignment::taLeftJustify;
};

// One column: the field named FieldName of the grid's data set. Width is the
// grid's default until one is set (or the user resizes the column).
class TColumn : public TCollectionItem {
    VCL_CLASS(TColumn, TCollectionItem)
public:
    explicit TColumn(TCollection* Collection);
    ~TColumn() override;

    void Assign(const TPersistent* Source) override;

    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& Value);
    // The field of that name in the grid's open data set; null otherwise.
    TField* Field() const;
    TColumnTitle* Title() const { return FTitle.get(); }
    void SetTitle(TColumnTitle* Value) { FTitle->Assign(Value); }
    Integer Width() const;
    void SetWidth(Integer Value);
    bool IsWidthStored() const { return FWidth >= 0; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // Refuses edits of this column however the field stands.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    TCustomDBGrid* Grid() const;

protected:
    String GetDisplayName() const override;

private:
    friend class TColumnTitle;
    void Changed() { TCollectionItem::Changed(false); }

    String FFieldName;
    std::unique_ptr<TColumnTitle> FTitle;
    Integer FWidth = -1; // -1: the grid's default
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FReadOnly = false;
    bool FVisible = true;
};

// Every change lays the grid out again.
class TDBGridColumns : public TCollection {
    VCL_CLASS(TDBGridColumns, TCollection)
public:
    explicit TDBGridColumns(TCustomDBGrid* Grid);

    TColumn* Add() { return static_cast<TColumn*>(inherited::Add()); }
    TColumn* Items(Integer Index) const { return As<TColumn>(inherited::Items(Index)); }
    TCustomDBGrid* Grid() const { return FGrid; }
    TPersistent* GetOwner() const override;
    // Adds a column for each visible field of the data set (the columns a grid shows
    // while it has none of its own).
    void AddFields(const TFields& Fields);

protected:
    void Update(TCollectionItem* Item) override;

private:
    TCustomDBGrid* FGrid;
};

} // namespace vcl
