// TListLayout: where the items of a list stand. With Columns 0 the items form
// one column that scrolls vertically, TopIndex being the first visible item;
// with Columns n the client width holds n columns side by side, the items run
// down each column and on into the next, and the list scrolls sideways a
// column at a time (TopIndex is then the first item of the first visible column).
#pragma once

#include "vcl/System.h"

namespace vcl {

struct TListLayout {
    Integer Count = 0;
    Integer ItemHeight = 16;
    Integer Columns = 0;
    Integer ClientWidth = 0;
    Integer ClientHeight = 0;
    Integer TopIndex = 0;

    bool MultiColumn() const { return Columns > 0; }
    // Whole items that fit one above the other; at least one.
    Integer Rows() const;
    Integer ColumnWidth() const;
    // Items in the client area, counting whole ones only.
    Integer PageSize() const { return Rows() * (MultiColumn() ? Columns : 1); }
    Integer ItemRow(Integer Index) const;
    Integer ItemColumn(Integer Index) const;
    // Relative to the client area, for the current TopIndex.
    TRect ItemRect(Integer Index) const;
    // The item under P, or -1 when P is beside every item.
    Integer ItemAt(const TPoint& P) const;
    // The largest useful TopIndex, and a TopIndex kept within 0..MaxTopIndex
    // (rounded down to a column's first item in multi-column lists).
    Integer MaxTopIndex() const;
    Integer ClampTop(Integer Top) const;
    // The TopIndex nearest to the current one that shows Index whole.
    Integer TopToShow(Integer Index) const;
};

} // namespace vcl
