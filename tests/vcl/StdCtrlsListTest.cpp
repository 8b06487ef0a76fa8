// List boxes and combo boxes: sorted items, selection by mouse and keys,
// multi-selection, columns, the drop-down list and its handlers.
#include "StdCtrlsTestSupport.h"

using namespace vcl;
using namespace vcltest;

namespace {

// Holds one list box with five unsorted items: Delta 0, alpha 1, Charlie 2, bravo 3 and Echo 4.
// The indexes the tests expect follow from that order.
class Lists : public StdCtrlsTest {
protected:
    TListBox* List = nullptr;
    Counter Clicks;
    Integer ItemH = 0;

    void SetUp() override {
        StdCtrlsTest::SetUp();
        List = Put<TListBox>("ListBox1", Bounds(10, 10, 150, 100));
        List->Items()->SetCommaText("Delta,alpha,Charlie,bravo,Echo");
        List->SetOnClick(Clicks.Event());
        // Row and ClickRow multiply by this height, so they work only once SetUp has read it.
        ItemH = List->ItemHeight();
        Show();
    }
    // The form point in the middle of row R (column C of a multi-column list).
    TPoint Row(Integer R, Integer C = 0, Integer ColumnWidth = 0) {
        // The 10 is the list's corner on the form, 1 its border and 5 a small step into the
        // column. With rows 13 high, Row(2) has Y = 11 + 26 + 6 = 43, inside the third row.
        return Point(10 + 1 + 5 + C * ColumnWidth, 10 + 1 + R * ItemH + ItemH / 2);
    }
    void ClickRow(Integer R, TShiftState Mods = {}) {
        const TPoint p = Row(R);
        ClickAt(p.X, p.Y, Mods);
    }
};

TEST_F(Lists, SortedSortsAtOnceAndKeepsTheCurrentItem) {
    // Item 0 is Delta. Sorting moves it to 3, and Bingo, going in at 1 between alpha and bravo,
    // pushes it on to 4: the index follows the string, not the place.
    List->SetItemIndex(0);
    List->SetSorted(true);
    EXPECT_EQ(List->Items()->CommaText(), "alpha,bravo,Charlie,Delta,Echo");
    EXPECT_EQ(List->ItemIndex(), 3);
    List->Items()->Add("Bingo");
    EXPECT_EQ(List->Items()->Strings(1), "Bingo");
    EXPECT_EQ(List->ItemIndex(), 4);
    EXPECT_EQ(Clicks.Count, 0); // code changes are no clicks
}

TEST_F(Lists, ClicksAndKeysSelectAndRunOnClick) {
    ClickRow(2);
    EXPECT_EQ(List->ItemIndex(), 2);
    EXPECT_TRUE(List->Focused());
    EXPECT_EQ(Clicks.Count, 1);
    ClickRow(2);
    EXPECT_EQ(Clicks.Count, 1); // nothing changed
    Press(VK_DOWN);
    EXPECT_EQ(List->ItemIndex(), 3);
    Press(VK_END);
    EXPECT_EQ(List->ItemIndex(), 4);
    Press(VK_HOME);
    EXPECT_EQ(List->ItemIndex(), 0);
    Type("e"); // the next item that starts with the letter
    EXPECT_EQ(List->ItemIndex(), 4);
    EXPECT_EQ(Clicks.Count, 5);
    // Y 105 lies 94 pixels below the list's inner top edge, so it misses the five rows only while
    // a row is at most 18 high.
    ClickAt(100, 105); // below the last item
    EXPECT_EQ(List->ItemIndex(), 4);
}

TEST_F(Lists, MultiSelectWithCtrlAndShift) {
    List->SetMultiSelect(true);
    ClickRow(1);
    ClickRow(3, {ssCtrl});
    EXPECT_EQ(List->SelCount(), 2);
    EXPECT_TRUE(List->Selected(1));
    EXPECT_TRUE(List->Selected(3));
    ClickRow(4, {ssShift}); // from the last Ctrl click
    // The range 3 to 4 replaces the old selection, so row 1 drops out and the count stays 2.
    EXPECT_EQ(List->SelCount(), 2);
    EXPECT_TRUE(List->Selected(4));
    EXPECT_FALSE(List->Selected(1));
    ClickRow(0);
    EXPECT_EQ(List->SelCount(), 1);
    // The plain click set the anchor to 0, so two steps with Shift select 0 to 2, and ItemIndex is
    // the moving end.
    Press(VK_DOWN, {ssShift});
    Press(VK_DOWN, {ssShift});
    EXPECT_EQ(List->SelCount(), 3);
    EXPECT_EQ(List->ItemIndex(), 2);
    List->ClearSelection();
    EXPECT_EQ(List->SelCount(), 0);
    EXPECT_THROW(List->Selected(5), EStringListError);
    // Without extended selection a plain click toggles its own row: 1 on, 2 on, 1 off, which
    // leaves row 2.
    List->SetExtendedSelect(false);
    ClickRow(1);
    ClickRow(2);
    ClickRow(1);
    EXPECT_EQ(List->SelCount(), 1);
    EXPECT_TRUE(List->Selected(2));
}

TEST_F(Lists, ColumnsStandSideBySide) {
    List->Items()->Clear();
    for (int i = 0; i < 20; ++i)
        List->Items()->Add("Item " + IntToStr(i));
    List->SetColumns(2);
    // Full rows in the client area, less the horizontal bar that 20 items need.
    const Integer rows = (100 - 2 - GetSystemMetrics(SM_CYHSCROLL)) / ItemH;
    const Integer columnWidth = (150 - 2) / 2;
    const TPoint p = Row(1, 1, columnWidth);
    ClickAt(p.X, p.Y);
    EXPECT_EQ(List->ItemIndex(), rows + 1);
    EXPECT_EQ(List->ItemAtPos(Point(5 + columnWidth, 1 + ItemH / 2), true), rows);
    // Right moves by a whole column, from rows + 1 to 2 * rows + 1. That is the third column, and
    // as two fit, the first one scrolls out.
    Press(VK_RIGHT);
    EXPECT_EQ(List->ItemIndex(), 2 * rows + 1);
    EXPECT_EQ(List->TopIndex(), rows); // scrolled a column sideways
}

TEST_F(Lists, ManyItemsScrollWithTheWheelAndTheBar) {
    List->Items()->Clear();
    for (int i = 0; i < 50; ++i)
        List->Items()->Add("Item " + IntToStr(i));
    H.Wheel(W(), -1, {50, 50});
    Pump();
    EXPECT_EQ(List->TopIndex(), 3);
    const Integer t = GetSystemMetrics(SM_CXVSCROLL);
    ClickAt(10 + 150 - 1 - t / 2, 10 + 100 - 1 - t / 2); // the lower arrow
    EXPECT_EQ(List->TopIndex(), 4);
    // Selecting a hidden item scrolls just far enough to make it the last full row: with rows 13
    // high, 7 fit and the top item is 43.
    List->SetItemIndex(49);
    EXPECT_EQ(List->TopIndex(), 50 - (100 - 2) / ItemH);
}

// ---------------------------------------------------------------- combo box

class Combos : public StdCtrlsTest {
protected:
    TComboBox* Combo = nullptr;
    TEdit* Other = nullptr;
    Counter Changes, Selects, Drops;

    void SetUp() override {
        StdCtrlsTest::SetUp();
        Combo = Put<TComboBox>("cbxState", Bounds(10, 10, 100, 21));
        Other = Put<TEdit>("Edit1", Bounds(200, 10, 100, 21));
        Combo->Items()->SetCommaText("WY,CA,AK,TX,NY");
        // The text is read when the event runs, so Texts holds what a handler would see at that
        // moment.
        Combo->SetOnChange(Changes.Event([this] { return Combo->Text(); }));
        Combo->SetOnSelect(Selects.Event([this] { return Combo->Text(); }));
        Combo->SetOnDropDown(Drops.Event());
        Show();
        Combo->SetFocus();
        Pump();
    }
    TPopupControl* Popup() {
        for (Integer i = 0; i < Form->ControlCount(); ++i)
            if (auto* p = dynamic_cast<TPopupControl*>(Form->Controls(i))) return p;
        return nullptr;
    }
    // Works only while the list is open, since Popup returns null otherwise.
    Integer ItemH() { return dynamic_cast<TCustomListBox*>(Popup()->Controls(0))->ItemHeight(); }
};

TEST_F(Combos, ItemIndexAndTextFromCodeRunOnChange) {
    Combo->SetItemIndex(3);
    EXPECT_EQ(Combo->Text(), "TX");
    // The match with NY ignores case, yet the text stays as it was given.
    Combo->SetText("ny");
    EXPECT_EQ(Combo->ItemIndex(), 4);
    Combo->SetText("Elsewhere");
    EXPECT_EQ(Combo->ItemIndex(), -1);
    // The index is already -1, but setting it still clears Elsewhere, which makes the fourth
    // change.
    Combo->SetItemIndex(-1);
    EXPECT_EQ(Changes.Texts, (std::vector<String>{"TX", "ny", "Elsewhere", ""}));
    EXPECT_EQ(Selects.Count, 0);
}

TEST_F(Combos, SortedItemsAppearAndStayInOrder) {
    Combo->SetSorted(true);
    EXPECT_EQ(Combo->Items()->CommaText(), "AK,CA,NY,TX,WY");
    Combo->Items()->Add("DC");
    EXPECT_EQ(Combo->Items()->IndexOf("DC"), 2);
    TStringList states;
    states.SetCommaText("VT,AL,MA");
    Combo->Items()->Assign(&states);
    EXPECT_EQ(Combo->Items()->CommaText(), "AL,MA,VT");
}

TEST_F(Combos, TheListDropsDownAndAClickChoosesAnItem) {
    ClickAt(100, 20); // the button
    ASSERT_TRUE(Combo->DroppedDown());
    EXPECT_EQ(Drops.Count, 1);
    TPopupControl* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // 31 is the combo's top of 10 plus its height of 21. The popup's height is five rows and a
    // border pixel above and below.
    EXPECT_EQ(popup->Top(), 31);
    EXPECT_EQ(popup->Height(), 5 * ItemH() + 2);
    // Pixels of the open list are on the form.
    EXPECT_NE(PixelAt(30, 31 + ItemH()), PixelAt(30, 31 + 6 * ItemH()));

    ClickAt(30, 31 + 1 + 2 * ItemH() + ItemH() / 2); // the third item, AK
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->Text(), "AK");
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Changes.Texts, std::vector<String>{"AK"});
    EXPECT_EQ(Selects.Texts, std::vector<String>{"AK"});
    EXPECT_TRUE(Combo->Focused());
}

TEST_F(Combos, APressOutsideTheListClosesItAndGoesNoFurther) {
    Combo->SetDroppedDown(true);
    ASSERT_TRUE(Combo->DroppedDown());
    ClickAt(250, 20); // on the other edit
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_TRUE(Combo->Focused());
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Changes.Count, 0);
    ClickAt(250, 20);
    EXPECT_TRUE(Other->Focused());
}

TEST_F(Combos, KeysChooseItemsAndWorkTheOpenList) {
    Press(VK_DOWN);
    EXPECT_EQ(Combo->Text(), "WY");
    Press(VK_DOWN);
    EXPECT_EQ(Combo->Text(), "CA");
    EXPECT_EQ(Selects.Count, 2);
    Press(VK_DOWN, {ssAlt});
    ASSERT_TRUE(Combo->DroppedDown());
    // Two steps from CA at 1 reach TX at 3, which becomes the text only with Return.
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(Combo->Text(), "CA"); // moving in the open list chooses nothing yet
    Press(VK_RETURN);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->Text(), "TX");
    EXPECT_EQ(Selects.Count, 3);
    // VK_F1 + 3 is VK_F4, the usual key for dropping a combo's list. Escape is then spent on the
    // list, so the form gets no modal result.
    Press(VK_F1 + 3);
    Press(VK_ESCAPE);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->Text(), "TX");
    EXPECT_EQ(Form->ModalResult(), mrNone);
}

TEST_F(Combos, TypingEditsAndCompletesFromTheItems) {
    Combo->SetText("");
    // The handler holds the address of Changes, so assigning a new Counter resets its count and
    // texts without detaching it.
    Changes = {};
    Type("n");
    EXPECT_EQ(Combo->Text(), "NY");
    EXPECT_EQ(Combo->SelText(), "Y");
    EXPECT_EQ(Combo->ItemIndex(), 4);
    Type("x"); // replaces the completion; the completed case stays
    EXPECT_EQ(Combo->Text(), "Nx");
    EXPECT_EQ(Combo->ItemIndex(), -1);
    // Deleting must not complete again, or N would turn straight back into NY.
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_EQ(Combo->Text(), "");
    EXPECT_EQ(Changes.Texts, (std::vector<String>{"NY", "Nx", "N", ""}));
    Combo->SetAutoComplete(false);
    Type("t");
    EXPECT_EQ(Combo->Text(), "t");
    EXPECT_EQ(Selects.Count, 0);
}

TEST_F(Combos, AFixedListChoosesByTypedLetters) {
    Combo->SetStyle(TComboBoxStyle::csDropDownList);
    Type("t");
    EXPECT_EQ(Combo->Text(), "TX");
    // No item starts with tw, so the W finds WY at 0 even though a T came just before.
    Type("w");
    EXPECT_EQ(Combo->ItemIndex(), 0);
    EXPECT_EQ(Selects.Count, 2);
    ClickAt(30, 20); // anywhere on a fixed list opens it
    EXPECT_TRUE(Combo->DroppedDown());
    Combo->SetText("NY");
    EXPECT_EQ(Combo->ItemIndex(), 4);
    // A text that matches no item is refused in this style, so the earlier choice of NY stays.
    Combo->SetText("none such");
    EXPECT_EQ(Combo->ItemIndex(), 4);
}

TEST_F(Combos, TheFormDestroyingAnOpenListLeavesTheComboItsItems) {
    Combo->SetDroppedDown(true);
    // The combo has to notice that its popup is gone, and its items must not go with it, so that
    // the list can drop down again.
    delete Popup();
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->Items()->Count(), 5);
    Combo->SetDroppedDown(true);
    EXPECT_TRUE(Combo->DroppedDown());
}

} // namespace
