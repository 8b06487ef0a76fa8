// Menu items in a tree, radio items, shortcuts and their text, accelerators,
// and menus streamed in forms.
#include <vcl/Menus.h>
#include <vcl/classes/TextForm.h>

#include <gtest/gtest.h>

using namespace vcl;

// Tests menu items, shortcuts and captions through direct calls, without showing a window. The
// tests share no state: those that need items create them with a local owner and then hang them
// into a menu's tree with Add. Owner and tree parent are separate things, so an item can change
// its place in the tree while its owner stays the same. The last test writes such a tree as text,
// reads it back and compares the two.
TEST(ShortCut, TextRoundTrips) {
    // ShortCutOf takes the key, then Shift, Ctrl and Alt in that order. The text names the
    // modifiers in the same order, as "Shift+Ctrl+A" and "Ctrl+Alt+5" show.
    struct Case {
        TShortCut ShortCut;
        const char* Text;
    } cases[] = {
        {ShortCutOf('S', false, true, false), "Ctrl+S"},
        {ShortCutOf('A', true, true, false), "Shift+Ctrl+A"},
        {ShortCutOf(0x2E, false, false, false), "Del"},
        {ShortCutOf(0x79, true, false, false), "Shift+F10"},
        {ShortCutOf(0x0D, false, false, true), "Alt+Enter"},
        {ShortCutOf('5', false, true, true), "Ctrl+Alt+5"},
        {ShortCutOf(0x87, false, false, false), "F24"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortCutToText(c.ShortCut), c.Text);
        EXPECT_EQ(TextToShortCut(c.Text), c.ShortCut) << c.Text;
    }
    // Ctrl adds 16384 to the key code: 16384 + 83 for 'S' gives 16467.
    EXPECT_EQ(ShortCutOf('S', false, true, false), 16467);
    // Reading is looser than writing: case and the order of the modifiers do not matter.
    EXPECT_EQ(TextToShortCut("ctrl+shift+x"), ShortCutOf('X', true, true, false));
    EXPECT_EQ(ShortCutToText(0), "");
    EXPECT_EQ(ShortCutToText(0x00FF), "");
    // Empty text, a modifier without a key, an unknown modifier, a function key past F24 and a
    // doubled modifier all give 0, the same value as no shortcut.
    for (const char* bad : {"", "Ctrl+", "Hyper+S", "F25", "Ctrl+Ctrl"})
        EXPECT_EQ(TextToShortCut(bad), 0) << bad;
}

TEST(ShortCut, HotkeysOfCaptions) {
    EXPECT_EQ(GetHotkey("&Help"), U'h');
    EXPECT_EQ(GetHotkey("Save &As"), U'a');
    // A doubled ampersand stands for a literal one and marks no hotkey, so the search goes on to
    // the single one before the C.
    EXPECT_EQ(GetHotkey("Fish && &Chips"), U'c');
    EXPECT_EQ(GetHotkey("No hotkey &&"), 0u);
    // The result is a whole lower-case character, even where the letter is not ASCII.
    EXPECT_EQ(GetHotkey("&Über"), U'ü');
    EXPECT_EQ(StripHotkey("Fish && &Chips"), "Fish & Chips");
    EXPECT_EQ(StripHotkey("trailing&"), "trailing");
}

TEST(MenuItem, TreeAddsRemovesAndDestroysSubItems) {
    TComponent owner(nullptr);
    TPopupMenu menu(&owner);
    auto* file = new TMenuItem(&owner);
    auto* open = new TMenuItem(&owner);
    auto* close = new TMenuItem(&owner);
    file->SetCaption("&File");
    open->SetCaption("&Open");
    close->SetCaption("Close");
    menu.Items()->Add(file);
    file->Add(close);
    // Inserting at 0 pushes close from index 0 to 1.
    file->Insert(0, open);
    EXPECT_EQ(file->Count(), 2);
    EXPECT_EQ(file->Items(0), open);
    EXPECT_EQ(close->MenuIndex(), 1);
    EXPECT_EQ(close->GetParentMenu(), &menu);
    // Find ignores both the ampersand and the case of "&Open".
    EXPECT_EQ(file->Find("open"), open);
    // Putting file under its own sub-item would close the tree into a loop, so it throws.
    EXPECT_THROW(open->Add(file), EMenuError);
    EXPECT_THROW(file->Items(2), EMenuError);

    close->SetMenuIndex(0);
    EXPECT_EQ(file->Items(0), close);
    menu.Items()->Add(close); // moves it up a level
    EXPECT_EQ(file->Count(), 1);
    EXPECT_EQ(close->Parent(), menu.Items());

    Integer before = owner.ComponentCount();
    delete file; // takes its sub-item along
    // Two components go: file and open. close had moved up to the menu's own items by then, so it
    // survives and is the one item counted next.
    EXPECT_EQ(owner.ComponentCount(), before - 2);
    EXPECT_EQ(menu.Items()->Count(), 1);
}

TEST(MenuItem, RadioItemsOfAGroupExcludeEachOther) {
    TComponent owner(nullptr);
    TPopupMenu menu(&owner);
    TMenuItem* items[3];
    // The loop variable is a reference to the pointer, so each new item lands in the array.
    for (auto*& item : items) {
        item = new TMenuItem(&owner);
        item->SetRadioItem(true);
        item->SetGroupIndex(1);
        menu.Items()->Add(item);
    }
    // Leaving group 1 keeps this item checked when items[1] is checked below, while items[0] loses
    // its check.
    items[2]->SetGroupIndex(2);
    items[0]->SetChecked(true);
    items[2]->SetChecked(true);
    items[1]->SetChecked(true);
    EXPECT_FALSE(items[0]->Checked());
    EXPECT_TRUE(items[1]->Checked());
    EXPECT_TRUE(items[2]->Checked()); // another group
}

TEST(MenuItem, ClickChecksAutoCheckItemsAndRunsOnClickOnlyWhenEnabled) {
    TComponent owner(nullptr);
    auto* item = new TMenuItem(&owner);
    int clicks = 0;
    item->SetOnClick([&](TObject* Sender) {
        EXPECT_EQ(Sender, item);
        ++clicks;
    });
    item->SetAutoCheck(true);
    item->Click();
    EXPECT_TRUE(item->Checked());
    item->Click();
    EXPECT_FALSE(item->Checked());
    item->SetEnabled(false);
    item->Click();
    // Three clicks, but the last one met a disabled item and ran no handler.
    EXPECT_EQ(clicks, 2);
}

TEST(Menu, ShortCutsReachEnabledVisibleItemsOnly) {
    TComponent owner(nullptr);
    TPopupMenu menu(&owner);
    auto* edit = new TMenuItem(&owner);
    auto* copy = new TMenuItem(&owner);
    auto* paste = new TMenuItem(&owner);
    menu.Items()->Add(edit);
    edit->Add(copy);
    edit->Add(paste);
    copy->SetShortCut(TextToShortCut("Ctrl+C"));
    paste->SetShortCut(TextToShortCut("Ctrl+V"));
    int copies = 0;
    copy->SetOnClick([&](TObject*) { ++copies; });

    // The item sits one level below the menu's top items, so the search has to go down into
    // submenus.
    EXPECT_TRUE(menu.DispatchShortCut(TextToShortCut("Ctrl+C")));
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(menu.FindItemByShortCut(TextToShortCut("Ctrl+V")), paste);
    paste->SetVisible(false);
    EXPECT_EQ(menu.FindItemByShortCut(TextToShortCut("Ctrl+V")), nullptr);
    // copy itself stays enabled; its disabled parent is enough to keep the shortcut from reaching
    // it.
    edit->SetEnabled(false);
    EXPECT_FALSE(menu.DispatchShortCut(TextToShortCut("Ctrl+C")));
    // 0 means no shortcut and must not match an item that has none, such as edit.
    EXPECT_FALSE(menu.DispatchShortCut(0));
}

TEST(Menu, MenusStreamTheirItemTree) {
    TComponent owner(nullptr);
    owner.SetName("Form1");
    auto* menu = new TPopupMenu(&owner);
    menu->SetName("PopupMenu1");
    auto* edit = new TMenuItem(&owner);
    edit->SetName("mnuEdit");
    edit->SetCaption("&Edit");
    auto* copy = new TMenuItem(&owner);
    copy->SetName("mnuCopy");
    copy->SetCaption("&Copy");
    copy->SetShortCut(TextToShortCut("Ctrl+C"));
    auto* line = new TMenuItem(&owner);
    line->SetName("N1");
    line->SetCaption("-");
    menu->Items()->Add(edit);
    edit->Add(copy);
    menu->Items()->Add(line);

    String text = WriteComponentText(&owner);
    // Nesting follows the menu tree although all items have the same owner. ShortCut is stored as
    // a number: 16384 for Ctrl + 67 for 'C' = 16451.
    EXPECT_EQ(text, "object Form1: TComponent\n"
                    "  object PopupMenu1: TPopupMenu\n"
                    "    object mnuEdit: TMenuItem\n"
                    "      Caption = '&Edit'\n"
                    "      object mnuCopy: TMenuItem\n"
                    "        Caption = '&Copy'\n"
                    "        ShortCut = 16451\n"
                    "      end\n"
                    "    end\n"
                    "    object N1: TMenuItem\n"
                    "      Caption = '-'\n"
                    "    end\n"
                    "  end\n"
                    "end\n");

    std::unique_ptr<TComponent> copyOf(ReadComponentText(text, "menu.vfm"));
    auto* menu2 = As<TPopupMenu>(copyOf->FindComponent("PopupMenu1"));
    ASSERT_NE(menu2, nullptr);
    ASSERT_EQ(menu2->Items()->Count(), 2);
    EXPECT_TRUE(menu2->Items()->Items(1)->IsLine());
    TMenuItem* copy2 = menu2->Items()->Items(0)->Items(0);
    EXPECT_EQ(copy2->Name(), "mnuCopy");
    EXPECT_EQ(ShortCutToText(copy2->ShortCut()), "Ctrl+C");
    // Writing the copy again must give the same text, which also covers stored properties not
    // checked one by one above.
    EXPECT_EQ(WriteComponentText(copyOf.get()), text);
}
