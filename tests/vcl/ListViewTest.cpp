// The list view in its report, list and icon styles: selection by the mouse
// and the keys with its events, column headers, scrolling, streaming and its
// looks in the three styles.
#include "StdCtrlsTestSupport.h"

#include <vcl/ComCtrls.h>
#include <vcl/Themes.h>
#include <vcl/classes/TextForm.h>
#include <vcl/stdctrls/ControlLook.h>

using namespace vcl;
using namespace vcltest;

namespace {

// Drives a list view with 30 items and two columns through simulated clicks and keys, and checks
// its selection, events, layout, stored form text and painted pixels. The fixture fills the view
// before any handler is attached, so the event log starts empty. Tests that use the mouse or keys
// show the form first, then aim clicks through the view's own item rectangles instead of fixed row
// heights. Handlers append to one shared log, which a test empties as it reads it, so each
// comparison covers just what happened since the last one.
class ListViews : public StdCtrlsTest {
protected:
    TListView* View = Put<TListView>("View", Rect(10, 10, 270, 170));
    std::vector<String> Events;

    void SetUp() override {
        StdCtrlsTest::SetUp();
        TListColumn* name = View->Columns()->Add();
        name->SetCaption("Name");
        name->SetWidth(100);
        TListColumn* size = View->Columns()->Add();
        size->SetCaption("Size");
        size->SetWidth(60);
        size->SetAlignment(TAlignment::taRightJustify);
        for (int i = 0; i < 30; ++i) {
            TListItem* item = View->Items()->Add();
            item->SetCaption("Item" + IntToStr(i));
            item->SubItems()->Add(IntToStr(i * 10));
        }
        View->SetViewStyle(TViewStyle::vsReport);
        View->SetOnSelectItem([this](TObject*, TListItem* Item, bool Selected) {
            Events.push_back((Selected ? "select " : "deselect ") + Item->Caption());
        });
        View->SetOnChange([this](TObject*, TListItem* Item, TItemChange Change) {
            // Other kinds of change are left out of the log, so a selection is logged once, by the
            // handler above.
            if (Change == TItemChange::ctText) Events.push_back("text " + Item->Caption());
        });
    }
    void TearDown() override {
        // The style is global to the program; without this a test that ends in another style would
        // pass it on to the next one.
        TStyleManager::SetStyle(TStyleManager::ClassicStyleName);
        StdCtrlsTest::TearDown();
    }
    // ItemRect counts from the view's corner while clicks count from the form's, hence the 10
    // added for the view's place. Going 20 further right lands inside the item, and halfway down
    // keeps clear of its neighbours.
    TPoint At(Integer Index) {
        const TRect r = View->ItemRect(Index);
        return {10 + r.Left + 20, 10 + (r.Top + r.Bottom) / 2};
    }
    void ClickItem(Integer Index, TShiftState Mods = {}) {
        const TPoint p = At(Index);
        ClickAt(p.X, p.Y, Mods);
    }
    std::vector<String> TakeEvents() { return std::exchange(Events, {}); }
};

TEST_F(ListViews, ReportRowsSelectByClicksAndKeysWithTheirEvents) {
    Show();
    ClickItem(2);
    EXPECT_TRUE(View->Focused());
    EXPECT_EQ(2, View->ItemIndex());
    EXPECT_EQ(View->Items()->Item(2), View->ItemFocused());
    ClickItem(4);
    // The old item is reported as deselected before the new one is reported as selected.
    EXPECT_EQ((std::vector<String>{"select Item2", "deselect Item2", "select Item4"}),
              TakeEvents());
    Press(VK_DOWN);
    EXPECT_EQ(5, View->ItemIndex());
    Press(VK_END);
    EXPECT_EQ(29, View->ItemIndex());
    EXPECT_GT(View->TopIndex(), 0); // brought into view
    Press(VK_HOME);
    EXPECT_EQ(0, View->ItemIndex());
    EXPECT_EQ(0, View->TopIndex());
    // The search starts after the current item: Item0 matches too, but Item1 is chosen. Case makes
    // no difference.
    Type("i"); // the next caption starting with the letter
    EXPECT_EQ(1, View->ItemIndex());
    EXPECT_EQ(1, View->SelCount());

    // A header click names its column.
    std::vector<String> columns;
    View->SetOnColumnClick(
        [&](TObject*, TListColumn* Column) { columns.push_back(Column->Caption()); });
    // Name covers 0 to 100 and Size 100 to 160, so 120 falls in Size; 5 down is still in the
    // header.
    ClickAt(10 + 1 + 120, 10 + 5);
    EXPECT_EQ((std::vector<String>{"Size"}), columns);

    // From code: the same events.
    TakeEvents();
    // Item1 is still selected from the typed letter, so its deselection comes first. The text
    // event already carries the new caption.
    View->Items()->Item(7)->SetSelected(true);
    View->Items()->Item(7)->SetCaption("Seven");
    EXPECT_EQ((std::vector<String>{"deselect Item1", "select Item7", "text Seven"}), TakeEvents());
    EXPECT_EQ("Seven", View->Selected()->Caption());
    // Deleting the selected item leaves nothing selected; no neighbour takes its place.
    View->Items()->Delete(7);
    EXPECT_EQ(nullptr, View->Selected());
}

TEST_F(ListViews, MultiSelectTakesCtrlShiftSpaceAndCtrlA) {
    View->SetMultiSelect(true);
    Show();
    ClickItem(1);
    // Besides adding item 3, this click moves the anchor there, which the Shift click below
    // extends from. That range replaces the selection, so item 1 drops out.
    ClickItem(3, {ssCtrl});
    EXPECT_EQ(2, View->SelCount());
    ClickItem(5, {ssShift});
    EXPECT_EQ(3, View->SelCount()); // 3 to 5 from the last anchor
    EXPECT_FALSE(View->Items()->Item(1)->Selected());
    Press(VK_DOWN, {ssCtrl}); // the focus alone moves
    EXPECT_EQ(6, View->ItemFocused()->Index());
    EXPECT_FALSE(View->Items()->Item(6)->Selected());
    Press(VK_SPACE, {ssCtrl});
    EXPECT_TRUE(View->Items()->Item(6)->Selected());
    Press('A', {ssCtrl});
    EXPECT_EQ(30, View->SelCount());
    // Leaving MultiSelect keeps the first.
    View->SetMultiSelect(false);
    EXPECT_EQ(1, View->SelCount());
    EXPECT_EQ(0, View->ItemIndex());
}

TEST_F(ListViews, ListAndIconStylesLayItemsOutAndMoveAcrossThem) {
    View->SetViewStyle(TViewStyle::vsList);
    View->SetWidth(130); // two columns in view
    Show();
    // Captions run down a column and on into the next.
    const TRect first = View->ItemRect(0), second = View->ItemRect(1);
    EXPECT_EQ(first.Left, second.Left);
    EXPECT_EQ(first.Bottom, second.Top);
    Integer perColumn = 1;
    // Ends at the first item of the second column. The view must be too low for all 30 items in
    // one column, or the index would run past the last item.
    while (View->ItemRect(perColumn).Left == first.Left)
        ++perColumn;
    EXPECT_GT(View->ItemRect(perColumn).Left, first.Left);
    ClickItem(0);
    // Right keeps the row and moves one column on: from 0 to the item at perColumn.
    Press(VK_RIGHT);
    EXPECT_EQ(perColumn, View->ItemIndex());
    Press(VK_DOWN);
    EXPECT_EQ(perColumn + 1, View->ItemIndex());
    // The wheel scrolls a column at a time.
    H.Wheel(W(), -1, At(0));
    Pump();
    EXPECT_EQ(perColumn, View->TopIndex());

    // Icons: row by row.
    View->SetViewStyle(TViewStyle::vsIcon);
    View->SetWidth(260);
    // Back to the first item, so that Down must land exactly one row later, at perRow.
    View->SetItemIndex(0);
    EXPECT_EQ(View->ItemRect(0).Top, View->ItemRect(1).Top);
    EXPECT_LT(View->ItemRect(0).Left, View->ItemRect(1).Left);
    Integer perRow = 1;
    while (View->ItemRect(perRow).Top == View->ItemRect(0).Top)
        ++perRow;
    Press(VK_DOWN);
    EXPECT_EQ(perRow, View->ItemIndex());
    Press(VK_RIGHT);
    EXPECT_EQ(perRow + 1, View->ItemIndex());
}

TEST_F(ListViews, StreamingStoresColumnsItemsAndNoDefaults) {
    TForm form(nullptr);
    form.SetName("Form1");
    auto* v = new TListView(&form);
    v->SetName("V");
    v->SetParent(&form);
    String text = WriteComponentText(&form);
    // The closing end straight after TabOrder proves that an untouched view writes no columns,
    // items or style.
    EXPECT_NE(String::npos, text.find("object V: TListView\n    Left = 0\n    Top = 0\n"
                                      "    Width = 250\n    Height = 150\n    TabOrder = 0\n"
                                      "  end"))
        << text;
    v->Columns()->Assign(View->Columns());
    v->Items()->Add()->SetCaption("it's");
    TListItem* b = v->Items()->Add();
    b->SetCaption("B");
    b->SubItems()->Add("2");
    b->SubItems()->Add("x");
    v->SetViewStyle(TViewStyle::vsReport);
    v->SetRowSelect(true);
    text = WriteComponentText(&form);
    // Only Size has an Alignment line, as Name keeps the default.
    EXPECT_NE(String::npos, text.find("    Columns = <\n      item\n        Caption = 'Name'\n"
                                      "        Width = 100\n      end\n      item\n"
                                      "        Alignment = taRightJustify\n"
                                      "        Caption = 'Size'\n        Width = 60\n      end>\n"))
        << text;
    // Each item is stored as its caption, the number of its subitems, then the subitems: it's has
    // 0, B has 2. A quote inside a caption is doubled.
    EXPECT_NE(String::npos, text.find("Items.Data = (\n      'it''s'\n      0\n      'B'\n      2\n"
                                      "      '2'\n      'x')"))
        << text;
    EXPECT_NE(String::npos, text.find("ViewStyle = vsReport")) << text;
    std::unique_ptr<TComponent> again(ReadComponentText(text, "view.vfm"));
    auto* v2 = As<TListView>(again->FindComponent("V"));
    ASSERT_EQ(2, v2->Items()->Count());
    EXPECT_EQ("x", v2->Items()->Item(1)->SubItems()->Strings(1));
    EXPECT_EQ(60, v2->Columns()->Items(1)->Width());
    EXPECT_EQ(text, WriteComponentText(again.get()));
}

TEST_F(ListViews, EachStyleDrawsTheHeaderRowsSelectionAndTheDisabledView) {
    View->SetRowSelect(true);
    View->SetGridLines(true);
    for (const char* name : {"Classic", "System", "Midnight"}) {
        SCOPED_TRACE(name);
        TStyleManager::SetStyle(name);
        // The previous pass left the view disabled, so it is enabled again before taking the
        // focus.
        View->SetEnabled(true);
        Show();
        View->SetFocus();
        View->SetItemIndex(1);
        Form->Repaint();
        const TControlLook look = TControlLook::Current();
        EXPECT_EQ(ColorToRGB(look.Face()), PixelAt(10 + 1 + 90, 10 + 3));
        // Name is 100 wide, so 99 is its last pixel, where the dividing line is drawn; 90 above is
        // plain header face.
        EXPECT_EQ(ColorToRGB(look.Line()), PixelAt(10 + 1 + 99, 10 + 3));
        // The selected row, across both columns; the next one plain.
        EXPECT_EQ(ColorToRGB(look.Highlight()), PixelAt(10 + 1 + 105, At(1).Y));
        EXPECT_EQ(ColorToRGB(look.Field(TLookState::Normal).Face), PixelAt(10 + 1 + 105, At(2).Y));
        View->SetEnabled(false);
        Form->Repaint();
        // Row 2 is not selected, so its background shows the disabled field colour without any
        // highlight.
        EXPECT_EQ(ColorToRGB(look.Field(TLookState::Disabled).Face),
                  PixelAt(10 + 1 + 105, At(2).Y));
    }
}

} // namespace
