// Popup menus on a form: opening on a right click, choosing with the mouse,
// closing on an outside press, submenus and shortcuts.
#include "StdCtrlsTestSupport.h"

#include <vcl/Menus.h>
#include <vcl/menus/MenuPopup.h>

using namespace vcl;
using namespace vcltest;

namespace {

// Feeds raw mouse and key input to a form whose edit carries a popup menu, and judges the outcome
// mostly by a shared Log. SetUp builds a menu with a normal item, a separator, a disabled item and
// an item with a submenu, and wires every handler to append to Log. The order of its entries
// therefore shows what ran and when, and a click that should do nothing shows as a missing entry.
// RightClick opens the menu, and At turns an item into a point that ClickAt or Move can use.
class PopupMenus : public StdCtrlsTest {
protected:
    TEdit* Edit = nullptr;
    TPopupMenu* Menu = nullptr;
    TMenuItem *Cut = nullptr, *Line = nullptr, *Gone = nullptr, *More = nullptr, *Deep = nullptr;
    std::vector<String> Log;

    // The handler reads the caption when it runs and keeps its ampersand, so choosing Cut logs
    // "Cu&t". The separator and the disabled item get a handler too, so a wrong click on them
    // would show in Log.
    TMenuItem* Item(TMenuItem* Parent, const char* Caption) {
        auto* item = new TMenuItem(Form.get());
        item->SetCaption(Caption);
        item->SetOnClick([this, item](TObject*) { Log.push_back(item->Caption()); });
        Parent->Add(item);
        return item;
    }

    void SetUp() override {
        StdCtrlsTest::SetUp();
        Edit = Put<TEdit>("Edit1", Bounds(10, 10, 150, 21));
        Menu = new TPopupMenu(Form.get());
        Cut = Item(Menu->Items(), "Cu&t");
        Cut->SetShortCut(TextToShortCut("Ctrl+T"));
        Line = Item(Menu->Items(), "-");
        Gone = Item(Menu->Items(), "Disabled");
        Gone->SetEnabled(false);
        More = Item(Menu->Items(), "More");
        Deep = Item(More, "Deep");
        Menu->SetOnPopup([this](TObject*) { Log.push_back("popup"); });
        Menu->SetOnClose([this](TObject*) { Log.push_back("close"); });
        Edit->SetPopupMenu(Menu);
        Show();
        Edit->SetFocus();
        Pump();
    }
    void RightClick(Integer X, Integer Y) {
        H.MouseDown(W(), TRawButton::Right, {X, Y});
        H.MouseUp(W(), TRawButton::Right, {X, Y});
        Pump();
    }
    // The form point in the middle of Item's row in Popup.
    TPoint At(TMenuPopup* Popup, TMenuItem* Item) {
        // ItemRect counts from the popup's own corner, so Left and Top are added to reach form
        // coordinates. With the popup at top 20, a row from 0 to 18 gives y = 29.
        const TRect r = Popup->ItemRect(Item);
        return Point(Popup->Left() + r.Left + 20, Popup->Top() + (r.Top + r.Bottom) / 2);
    }
};

TEST_F(PopupMenus, ARightClickOpensTheMenuAndAClickChooses) {
    RightClick(20, 20);
    ASSERT_TRUE(Menu->IsOpen());
    EXPECT_EQ(Menu->PopupComponent(), Edit);
    TMenuPopup* list = Menu->PopupList();
    EXPECT_EQ(list->Left(), 20);
    EXPECT_EQ(list->Top(), 20);
    EXPECT_EQ(Log, std::vector<String>{"popup"}); // the release that opened it chose nothing
    const TPoint p = At(list, Cut);
    ClickAt(p.X, p.Y);
    EXPECT_FALSE(Menu->IsOpen());
    // The menu closes before the chosen item's handler runs.
    EXPECT_EQ(Log, (std::vector<String>{"popup", "close", "Cu&t"}));
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(PopupMenus, SeparatorsAndDisabledItemsChooseNothingAndAnOutsidePressCloses) {
    // Popup is given screen coordinates, so the form point is converted first.
    Menu->Popup(Form->ClientToScreen(Point(50, 50)).X, Form->ClientToScreen(Point(50, 50)).Y);
    TMenuPopup* list = Menu->PopupList();
    ASSERT_NE(list, nullptr);
    for (TMenuItem* item : {Line, Gone}) {
        const TPoint p = At(list, item);
        ClickAt(p.X, p.Y);
        EXPECT_TRUE(Menu->IsOpen());
    }
    ClickAt(390, 290);
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_EQ(Log, (std::vector<String>{"popup", "close"}));
    // The press that closed the menu went no further.
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(PopupMenus, SubmenusOpenBesideTheirItem) {
    RightClick(20, 20);
    TMenuPopup* list = Menu->PopupList();
    const TPoint more = At(list, More);
    // Resting the mouse on More is enough to open its submenu; no click is needed.
    Move(Form.get(), more.X, more.Y);
    TMenuPopup* sub = list->Submenu();
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->IsOpen());
    EXPECT_GT(sub->Left(), list->Left() + list->Width() / 2);
    const TPoint deep = At(sub, Deep);
    Move(Form.get(), deep.X, deep.Y);
    ClickAt(deep.X, deep.Y);
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_FALSE(sub->IsOpen());
    EXPECT_EQ(Log.back(), "Deep");
    // Moving back onto another item closes the submenu.
    RightClick(20, 20);
    list = Menu->PopupList();
    Move(Form.get(), At(list, More).X, At(list, More).Y);
    Move(Form.get(), At(list, Cut).X, At(list, Cut).Y);
    // Passes both when there is no submenu and when one is left but closed.
    EXPECT_FALSE(list->Submenu() && list->Submenu()->IsOpen());
}

TEST_F(PopupMenus, AnOpenMenuTakesTheKeyboard) {
    Edit->SetText("kept");
    RightClick(20, 20);
    TMenuPopup* list = Menu->PopupList();
    Press(VK_DOWN);
    EXPECT_EQ(list->HotItem(), Cut);
    Press(VK_DOWN); // over the separator
    // The keys skip a separator but do stop on a disabled item.
    EXPECT_EQ(list->HotItem(), Gone);
    // The first Up goes from Gone back over the separator to Cut, the second wraps to the last
    // item.
    Press(VK_UP);
    Press(VK_UP); // round the top
    EXPECT_EQ(list->HotItem(), More);
    Press(VK_RIGHT);
    ASSERT_NE(list->Submenu(), nullptr);
    EXPECT_EQ(list->Submenu()->HotItem(), Deep);
    // Left closes only the submenu; the menu itself stays open.
    Press(VK_LEFT);
    EXPECT_FALSE(list->Submenu() && list->Submenu()->IsOpen());
    EXPECT_TRUE(Menu->IsOpen());
    Type("x"); // no item of that letter; the edit hears nothing either
    EXPECT_EQ(Edit->Text(), "kept");
    Press(VK_RETURN); // opens the submenu of More
    Press(VK_RETURN);
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_EQ(Log.back(), "Deep");

    RightClick(20, 20);
    Type("t"); // Cu&t's accelerator
    EXPECT_EQ(Log.back(), "Cu&t");
    RightClick(20, 20);
    Press(VK_ESCAPE);
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_EQ(Log.back(), "close");
    Type("!");
    EXPECT_EQ(Edit->Text(), "!kept"); // the caret stood at the start
}

TEST_F(PopupMenus, ShortcutsOfTheFocusedControlsMenuClickTheirItem) {
    // The menu stays closed here, so Log gets the item's caption without "popup" or "close".
    Press('T', {ssCtrl});
    EXPECT_EQ(Log, std::vector<String>{"Cu&t"});
    Cut->SetEnabled(false);
    Press('T', {ssCtrl});
    EXPECT_EQ(Log.size(), 1u);
    // Without AutoPopup a right click opens nothing.
    Menu->SetAutoPopup(false);
    RightClick(20, 20);
    EXPECT_FALSE(Menu->IsOpen());
}

TEST_F(PopupMenus, ChangingTheItemsClosesAnOpenMenu) {
    RightClick(20, 20);
    ASSERT_TRUE(Menu->IsOpen());
    delete Gone;
    EXPECT_FALSE(Menu->IsOpen());
    RightClick(20, 20);
    EXPECT_TRUE(Menu->IsOpen());
    delete Menu; // an open menu goes quietly
    Pump();
    // The last entry is still that of the second opening, so deleting the open menu did not run
    // OnClose.
    EXPECT_EQ(Log.back(), "popup");
}

} // namespace
