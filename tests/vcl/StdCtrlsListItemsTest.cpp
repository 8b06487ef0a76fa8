// The items of list and combo boxes: sorted insertion, the current item and
// the selection following their items, and where the items stand.
#include <vcl/stdctrls/ListItems.h>
#include <vcl/stdctrls/ListLayout.h>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

String Joined(const TStrings& S) { return S.CommaText(); }

} // namespace

TEST(ListItems, SortedItemsGoToTheirPlaceAndStayThere) {
    TListItems items;
    items.SetSorted(true);
    EXPECT_EQ(items.Add("pear"), 0);
    // Add returns the place the item was given, not the end of the list: "Apple" goes before
    // "pear", and "fig" then lands between them.
    EXPECT_EQ(items.Add("Apple"), 0);
    EXPECT_EQ(items.Add("fig"), 1);
    items.Insert(0, "zucchini"); // the index gives way to the order
    EXPECT_EQ(Joined(items), "Apple,fig,pear,zucchini");
    // Replacing an item sorts it in anew: "yam" takes the place of "Apple" but moves to index 2.
    items.Put(0, "yam");
    EXPECT_EQ(Joined(items), "fig,pear,yam,zucchini");

    TStringList states;
    states.SetCommaText("WY,AK,CA");
    items.Assign(&states);
    EXPECT_EQ(Joined(items), "AK,CA,WY");
}

TEST(ListItems, TurningSortedOnSortsAtOnceAndTheCurrentItemFollows) {
    TListItems items;
    items.SetCommaText("c,a,b");
    items.SetItemIndex(0);
    int changes = 0;
    // Set after the list was filled, so the count covers the sorting alone.
    items.SetOnChange([&] { ++changes; });
    items.SetSorted(true);
    EXPECT_EQ(Joined(items), "a,b,c");
    // "c" was current at 0 and is still current at its new place, 2.
    EXPECT_EQ(items.ItemIndex(), 2);
    EXPECT_EQ(changes, 1);
    items.SetSorted(false);
    // Switching the order off leaves the items as they are, and "0" is appended though it would
    // sort first.
    items.Add("0");
    EXPECT_EQ(Joined(items), "a,b,c,0");
}

TEST(ListItems, TheCurrentItemFollowsInsertionsAndDeletions) {
    TListItems items;
    items.SetCommaText("a,b,c,d");
    items.SetItemIndex(2);
    // The index goes from 2 to 3 so that "c" remains current.
    items.Insert(0, "x");
    EXPECT_EQ(items.ItemIndex(), 3);
    items.Delete(0);
    EXPECT_EQ(items.ItemIndex(), 2);
    items.Move(2, 0);
    EXPECT_EQ(items.ItemIndex(), 0);
    items.Exchange(0, 3);
    EXPECT_EQ(items.ItemIndex(), 3);
    // Deleting the current item leaves none current, rather than passing to a neighbour.
    items.Delete(3);
    EXPECT_EQ(items.ItemIndex(), -1);
    // An index past the end means no current item; it is not clamped and does not throw.
    items.SetItemIndex(7);
    EXPECT_EQ(items.ItemIndex(), -1);
}

TEST(ListItems, MultiSelectKeepsAFlagPerItem) {
    TListItems items;
    items.SetCommaText("a,b,c,d");
    items.SetItemIndex(1);
    // The current item becomes the first selected one on entering this mode.
    items.SetMultiSelect(true);
    EXPECT_TRUE(items.Selected(1));
    EXPECT_EQ(items.SelCount(), 1);
    items.SetSelected(3, true);
    EXPECT_EQ(items.SelCount(), 2);
    // The flags move along with their items: 1 and 3 become 2 and 4.
    items.Insert(0, "z");
    EXPECT_TRUE(items.Selected(2));
    EXPECT_TRUE(items.Selected(4));
    EXPECT_FALSE(items.Selected(3));
    // The ends may come in either order, and the range replaces the earlier selection, so the flag
    // at 4 goes.
    items.SelectRange(3, 1);
    EXPECT_EQ(items.SelCount(), 3);
    EXPECT_FALSE(items.Selected(4));
    items.ClearSelection();
    EXPECT_EQ(items.SelCount(), 0);
    EXPECT_THROW(items.Selected(9), EStringListError);
}

TEST(ListItems, LeavingMultiSelectKeepsTheCurrentItemIfSelected) {
    TListItems items;
    items.SetCommaText("a,b,c");
    items.SetMultiSelect(true);
    items.SetSelected(0, true);
    items.SetSelected(2, true);
    items.SetItemIndex(2);
    items.SetMultiSelect(false);
    EXPECT_EQ(items.ItemIndex(), 2);
    EXPECT_EQ(items.SelCount(), 1);
    EXPECT_FALSE(items.Selected(0));

    items.SetMultiSelect(true);
    // Item 2 is still the current one but no longer selected, so leaving the mode keeps nothing.
    items.SetSelected(2, false);
    items.SetMultiSelect(false);
    EXPECT_EQ(items.ItemIndex(), -1);
}

TEST(ListItems, OneChangePerUpdateBracket) {
    TListItems items;
    int changes = 0, selections = 0;
    items.SetOnChange([&] { ++changes; });
    items.SetOnSelect([&] { ++selections; });
    items.SetCommaText("a,b,c");
    // Filling the list with three items counts as one change.
    EXPECT_EQ(changes, 1);
    items.SetItemIndex(1);
    items.SetItemIndex(1);
    EXPECT_EQ(selections, 1);
    items.Clear();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(selections, 2); // the current item went away
}

TEST(ListLayout, OneColumnScrollsByItems) {
    TListLayout l{
        .Count = 10, .ItemHeight = 13, .Columns = 0, .ClientWidth = 100, .ClientHeight = 40};
    // Only whole rows count: 40 / 13 gives 3. The last top index is therefore 10 - 3 = 7.
    EXPECT_EQ(l.Rows(), 3);
    EXPECT_EQ(l.ItemRect(1), Bounds(0, 13, 100, 13));
    EXPECT_EQ(l.ItemAt(Point(5, 27)), 2);
    // A width of 100 covers x from 0 to 99, so 100 is already outside.
    EXPECT_EQ(l.ItemAt(Point(100, 5)), -1);
    EXPECT_EQ(l.MaxTopIndex(), 7);
    // Scrolls no further than needed: item 5 becomes the last of three rows, 5 - 3 + 1 = 3.
    EXPECT_EQ(l.TopToShow(5), 3);
    l.TopIndex = 3;
    EXPECT_EQ(l.ItemRect(3).Top, 0);
    // An item above the view becomes the top one, while item 4 below is already visible and leaves
    // the top alone.
    EXPECT_EQ(l.TopToShow(1), 1);
    EXPECT_EQ(l.TopToShow(4), 3);
    EXPECT_EQ(l.ClampTop(99), 7);
}

TEST(ListLayout, ColumnsStandSideBySideAndScrollByColumns) {
    TListLayout l{
        .Count = 11, .ItemHeight = 10, .Columns = 2, .ClientWidth = 120, .ClientHeight = 35};
    EXPECT_EQ(l.Rows(), 3);
    EXPECT_EQ(l.ColumnWidth(), 60);
    EXPECT_EQ(l.ItemRect(4), Bounds(60, 10, 60, 10));
    // Items fill a column downwards before the next one starts: column 1, row 2 is 1 * 3 + 2 = 5.
    EXPECT_EQ(l.ItemAt(Point(61, 21)), 5);
    EXPECT_EQ(l.ItemAt(Point(61, 31)), -1); // below the last whole row
    // Four columns of items, two visible: the top moves by whole columns.
    EXPECT_EQ(l.MaxTopIndex(), 6);
    // Item 7 is in column 2; to make that the second visible column, the view starts at column 1,
    // whose first item is 3.
    EXPECT_EQ(l.TopToShow(7), 3);
    // A top inside a column is rounded down to the column's first item.
    EXPECT_EQ(l.ClampTop(5), 3);
    l.TopIndex = 6;
    EXPECT_EQ(l.ItemRect(10), Bounds(60, 10, 60, 10));
    EXPECT_EQ(l.ItemAt(Point(70, 15)), 10);
    // This spot would be 6 + 3 + 2 = 11, while the last of the 11 items is 10.
    EXPECT_EQ(l.ItemAt(Point(70, 25)), -1); // past the last item
    EXPECT_EQ(l.TopToShow(0), 0);
}
