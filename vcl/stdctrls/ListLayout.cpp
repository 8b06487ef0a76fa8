/*
 * Pure arithmetic between item indexes and client coordinates, computed from the struct's fields
 * without changing them. Rows is the base of the multi-column sums, where index / rows gives the
 * column and index % rows the row. Scrolling code asks TopToShow or ClampTop for a new TopIndex
 * and stores it itself.
 */
#include "vcl/stdctrls/ListLayout.h"

#include <algorithm>

namespace vcl {

Integer TListLayout::Rows() const {
    return ItemHeight > 0 ? std::max(1, ClientHeight / ItemHeight) : 1;
}

Integer TListLayout::ColumnWidth() const {
    return MultiColumn() ? ClientWidth / Columns : ClientWidth;
}

Integer TListLayout::ItemRow(Integer Index) const {
    return MultiColumn() ? Index % Rows() : Index - TopIndex;
}

Integer TListLayout::ItemColumn(Integer Index) const {
    return MultiColumn() ? Index / Rows() - TopIndex / Rows() : 0;
}

TRect TListLayout::ItemRect(Integer Index) const {
    Integer w = ColumnWidth();
    return Bounds(ItemColumn(Index) * w, ItemRow(Index) * ItemHeight, w, ItemHeight);
}

Integer TListLayout::ItemAt(const TPoint& P) const {
    if (P.X < 0 || P.Y < 0 || ItemHeight <= 0) return -1;
    Integer row = P.Y / ItemHeight;
    Integer index;
    if (MultiColumn()) {
        Integer w = ColumnWidth();
        // Below the last whole row the sum would run on into the next column's items, so that
        // strip counts as empty.
        if (w <= 0 || row >= Rows()) return -1;
        index = TopIndex + (P.X / w) * Rows() + row;
    } else {
        if (P.X >= ClientWidth) return -1;
        index = TopIndex + row;
    }
    return index < Count ? index : -1;
}

Integer TListLayout::MaxTopIndex() const {
    if (!MultiColumn()) return std::max(0, Count - Rows());
    Integer rows = Rows();
    // Rounds up: 10 items in rows of 4 need 3 columns, so with 2 visible the largest top is 4.
    Integer columns = (Count + rows - 1) / rows;
    return std::max(0, columns - Columns) * rows;
}

Integer TListLayout::ClampTop(Integer Top) const {
    Top = std::clamp(Top, 0, MaxTopIndex());
    return MultiColumn() ? Top - Top % Rows() : Top;
}

Integer TListLayout::TopToShow(Integer Index) const {
    if (Index < 0) return TopIndex;
    Integer page = PageSize();
    Integer top = TopIndex;
    if (MultiColumn()) {
        Integer rows = Rows();
        Integer first = Index - Index % rows;
        if (first < top)
            top = first;
        else if (first >= top + page)
            top = first - (Columns - 1) * rows;
    } else if (Index < top)
        top = Index;
    else if (Index >= top + page)
        top = Index - page + 1;
    return ClampTop(top);
}

} // namespace vcl
