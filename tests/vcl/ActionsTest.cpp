// Actions and their clients: what the linked buttons and menu items show,
// executing from a click or a shortcut, updates when the application is idle,
// checked groups, and action lists in form files.
#include "StdCtrlsTestSupport.h"

#include <vcl/ActnList.h>
#include <vcl/Buttons.h>
#include <vcl/Menus.h>
#include <vcl/classes/TextForm.h>

using namespace vcl;
using namespace vcltest;

namespace {

// Fixture with one action, Save, linked to both a button and a popup menu item, so that each test
// can compare two kinds of client. Log collects the name of each action that runs through the
// handler MakeAction installs; a test that sets another handler sees nothing there unless it logs
// itself.
class Actions : public StdCtrlsTest {
protected:
    TActionList* List = nullptr;
    TAction* Save = nullptr;
    TButton* Button = nullptr;
    TPopupMenu* Popup = nullptr;
    TMenuItem* Item = nullptr;
    std::vector<String> Log;

    // Form owns the action while List only holds it, so FindComponent on the form finds it by
    // name. The handler reads the name when it runs, and it captures the fixture and the action,
    // so it must not run after either is gone.
    TAction* MakeAction(const char* Name, const char* Caption) {
        auto* a = new TAction(Form.get());
        a->SetName(Name);
        a->SetCaption(Caption);
        a->SetActionList(List);
        a->SetOnExecute([this, a](TObject*) { Log.push_back(a->Name()); });
        return a;
    }
    // The base class goes first because the lines after it use Form. The button and the item are
    // linked once Save has its caption, hint and shortcut, and the form is shown last.
    void SetUp() override {
        StdCtrlsTest::SetUp();
        Form->SetName("Form1");
        List = new TActionList(Form.get());
        List->SetName("ActionList1");
        Save = MakeAction("actSave", "&Save");
        Save->SetHint("Save the file");
        Save->SetShortCut(TextToShortCut("Ctrl+S"));
        Button = Put<TButton>("Button1", Bounds(10, 10, 75, 25));
        Button->SetAction(Save);
        Popup = new TPopupMenu(Form.get());
        Popup->SetName("PopupMenu1");
        Item = new TMenuItem(Form.get());
        Item->SetName("mnuSave");
        Popup->Items()->Add(Item);
        Item->SetAction(Save);
        Show();
    }
    // Lets the application go idle once, as it does when the input runs out.
    void Idle() {
        // With a wait that does nothing, HandleMessage returns although no input follows. The hook
        // is cleared afterwards so that a later wait in the same test does not use it.
        H.OnWait = [] {};
        Application->HandleMessage();
        H.OnWait = nullptr;
    }
};

TEST_F(Actions, LinkedClientsShowTheActionAndFollowItsChanges) {
    EXPECT_EQ(Button->Caption(), "&Save");
    EXPECT_EQ(Button->Hint(), "Save the file");
    EXPECT_EQ(Item->Caption(), "&Save");
    EXPECT_EQ(Item->ShortCut(), TextToShortCut("Ctrl+S"));
    struct Case {
        const char* What;
        std::function<void()> Change;
        std::function<bool()> ButtonShows, ItemShows;
    };
    // The changes add up, since nothing undoes them between cases: from the second case on Save
    // stays disabled, from the third also hidden. ButtonShows just returns true where the test
    // expects nothing of the button, as for the checked state, the image and the shortcut.
    const Case cases[] = {
        {"caption", [&] { Save->SetCaption("Save &as"); },
         [&] { return Button->Caption() == "Save &as"; },
         [&] { return Item->Caption() == "Save &as"; }},
        {"enabled", [&] { Save->SetEnabled(false); }, [&] { return !Button->Enabled(); },
         [&] { return !Item->Enabled(); }},
        {"visible", [&] { Save->SetVisible(false); }, [&] { return !Button->Visible(); },
         [&] { return !Item->Visible(); }},
        {"hint", [&] { Save->SetHint("Keep it"); }, [&] { return Button->Hint() == "Keep it"; },
         [&] { return Item->Hint() == "Keep it"; }},
        {"checked", [&] { Save->SetChecked(true); }, [] { return true; },
         [&] { return Item->Checked(); }},
        {"image", [&] { Save->SetImageIndex(3); }, [] { return true; },
         [&] { return Item->ImageIndex() == 3; }},
        {"shortcut", [&] { Save->SetShortCut(TextToShortCut("F2")); }, [] { return true; },
         [&] { return Item->ShortCut() == TextToShortCut("F2"); }},
    };
    for (const Case& c : cases) {
        c.Change();
        EXPECT_TRUE(c.ButtonShows()) << c.What;
        EXPECT_TRUE(c.ItemShows()) << c.What;
    }
    // A client that sets a property of its own keeps it.
    Button->SetCaption("Mine");
    // The button's caption now differs from the action's, so the change passes it by, while the
    // item still follows.
    Save->SetCaption("Other");
    EXPECT_EQ(Button->Caption(), "Mine");
    EXPECT_EQ(Item->Caption(), "Other");
    // Unlinked, the client keeps what it shows.
    Item->SetAction(nullptr);
    Save->SetCaption("Third");
    EXPECT_EQ(Item->Caption(), "Other");
    EXPECT_EQ(Item->Action(), nullptr);
}

TEST_F(Actions, AClickExecutesTheActionUnlessTheClientHasItsOwnHandler) {
    // The point lies inside Button, which covers x 10 to 84 and y 10 to 34. Item is clicked by a
    // direct call, so the popup need not be open.
    ClickAt(40, 20);
    Item->Click();
    EXPECT_EQ(Log, (std::vector<String>{"actSave", "actSave"}));
    Button->SetOnClick([this](TObject*) { Log.push_back("own"); });
    ClickAt(40, 20);
    EXPECT_EQ(Log.back(), "own");
    // A disabled action disables its clients and executes nothing.
    Log.clear();
    Save->SetEnabled(false);
    // Without this, the button's own handler could still add "own" to the log, and an empty log
    // would say nothing about the disabled action.
    Button->SetOnClick(nullptr);
    ClickAt(40, 20);
    Item->Click();
    EXPECT_FALSE(Save->Execute());
    EXPECT_TRUE(Log.empty());
}

TEST_F(Actions, TheListsHandlersComeFirstAndCanStopTheActionsOwn) {
    std::vector<String> order;
    // Handled depends on how much has been logged. The first execution makes the size 1, so
    // Handled is false and the action's handler runs too, making it 2. The second makes it 3, so
    // Handled is true and the action's handler is skipped. Execute returns true both times,
    // whoever did the work.
    List->SetOnExecute([&](TBasicAction*, bool& Handled) {
        order.push_back("list");
        Handled = order.size() > 1;
    });
    Save->SetOnExecute([&](TObject*) { order.push_back("action"); });
    EXPECT_TRUE(Save->Execute());
    EXPECT_TRUE(Save->Execute());
    EXPECT_EQ(order, (std::vector<String>{"list", "action", "list"}));
    // A suspended list executes and updates nothing.
    List->SetState(TActionListState::asSuspended);
    // The size is still 3, so neither the list's handler nor the action's ran.
    EXPECT_FALSE(Save->Execute());
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(Actions, UpdatesRunWhenTheApplicationIsIdle) {
    bool canSave = false;
    Integer updates = 0;
    // The handler decides Enabled from canSave on each update, which is how a change of program
    // state reaches the button and the item without either being touched directly.
    Save->SetOnUpdate([&](TObject*) {
        ++updates;
        Save->SetEnabled(canSave);
    });
    Pump(); // handling messages is not idling
    EXPECT_EQ(updates, 0);
    Idle();
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(Button->Enabled());
    canSave = true;
    Idle();
    EXPECT_TRUE(Button->Enabled());
    EXPECT_TRUE(Item->Enabled());
    // Nobody executes or updates it: the update disables it, unless told not to.
    auto* idle = MakeAction("actIdle", "Idle");
    // MakeAction gave the action a handler; it has to go for the action to count as one that
    // nobody executes.
    idle->SetOnExecute(nullptr);
    auto* kept = MakeAction("actKept", "Kept");
    kept->SetOnExecute(nullptr);
    kept->SetDisableIfNoHandler(false);
    Idle();
    EXPECT_FALSE(idle->Enabled());
    EXPECT_TRUE(kept->Enabled());
    // Hidden forms are not updated.
    Form->Hide();
    Idle();
    // Three of the four idle rounds count: the first two and the one that updated idle and kept.
    // The last came after the form was hidden.
    EXPECT_EQ(updates, 3);
}

TEST_F(Actions, ShortCutsExecuteEnabledActionsOnce) {
    auto* field = Put<TEdit>("Edit1", Bounds(10, 50, 100, 21));
    // The edit has the focus, so the keys arrive at a control that could take them as text. Its
    // text is still empty at the end.
    field->SetFocus();
    Press('S', {ssCtrl}); // the menu item and the action share it: one execution
    EXPECT_EQ(Log, std::vector<String>{"actSave"});
    auto* open = MakeAction("actOpen", "&Open");
    open->SetShortCut(TextToShortCut("Ctrl+O"));
    Press('O', {ssCtrl});
    EXPECT_EQ(Log.back(), "actOpen");
    open->SetEnabled(false);
    open->SetOnUpdate([&](TObject*) {}); // keeps it disabled
    Press('O', {ssCtrl});
    // The two entries are actSave and actOpen from the earlier presses; the press on the disabled
    // action adds none.
    EXPECT_EQ(Log.size(), 2u);
    EXPECT_EQ(field->Text(), "");
}

TEST_F(Actions, AutoCheckAndGroupsCheckOneActionAndItsClients) {
    auto* left = MakeAction("actLeft", "Left");
    auto* right = MakeAction("actRight", "Right");
    for (TAction* a : {left, right}) {
        // AutoCheck makes Execute change Checked, and the shared group index makes checking one
        // action uncheck the other.
        a->SetAutoCheck(true);
        a->SetGroupIndex(1);
    }
    auto* item = new TMenuItem(Form.get());
    Popup->Items()->Add(item);
    // The second item has no caption or handler of its own; it is there to show that Checked
    // travels from right to its client.
    item->SetAction(right);
    left->Execute();
    EXPECT_TRUE(left->Checked());
    right->Execute();
    EXPECT_FALSE(left->Checked());
    EXPECT_TRUE(right->Checked());
    EXPECT_TRUE(item->Checked());
    right->Execute(); // a grouped action stays checked
    EXPECT_TRUE(right->Checked());
    Save->SetAutoCheck(true);
    // Save has AutoCheck but is given no group, so it toggles: the first click checks it, the
    // second unchecks it. Compare right above, which a second Execute leaves checked.
    Item->Click();
    Item->Click();
    EXPECT_FALSE(Save->Checked());
    EXPECT_FALSE(Item->Checked());
}

TEST_F(Actions, DestroyingAnActionOrAClientUnlinksThem) {
    // The button dies while still linked, so the caption change that follows must reach only the
    // item that is left.
    delete Button;
    Save->SetCaption("After");
    EXPECT_EQ(Item->Caption(), "After");
    delete Save;
    EXPECT_EQ(Item->Action(), nullptr);
    EXPECT_EQ(List->ActionCount(), 0);
    Item->Click(); // nothing to execute
    EXPECT_TRUE(Log.empty());
    // The list destroys its actions with itself.
    auto* a = MakeAction("actGone", "Gone");
    // The link is made before the list goes, so the item has an action to lose. Form owns the
    // action as well, yet deleting the list destroys it, and FindComponent no longer finds it.
    Item->SetAction(a);
    delete List;
    EXPECT_EQ(Form->FindComponent("actGone"), nullptr);
    EXPECT_EQ(Item->Action(), nullptr);
}

TEST_F(Actions, FormsStoreActionsInTheirListAndLinkedPropertiesOnlyWhereTheyDiffer) {
    Save->SetOnExecute(nullptr);
    const String text = WriteComponentText(Form.get());
    // The action is stored nested inside its list although the form owns it. Its shortcut is a
    // number: 83 for 'S' plus 16384 for Ctrl gives 16467.
    EXPECT_NE(text.find("  object ActionList1: TActionList\n    object actSave: TAction\n"
                        "      Caption = '&Save'\n      Hint = 'Save the file'\n"
                        "      ShortCut = 16467\n    end\n  end\n"),
              String::npos)
        << text;
    const auto button = text.find("object Button1: TButton");
    // Cuts out the button's own block, so that the caption of the action or of the menu item
    // cannot match in the search below.
    const String buttonText = text.substr(button, text.find("  end\n", button) - button);
    EXPECT_NE(buttonText.find("Action = actSave"), String::npos);
    EXPECT_EQ(buttonText.find("Caption"), String::npos);
    // The two positions agree when Action is the only property between the item's object line and
    // its end, so caption, hint and shortcut are left to the link.
    EXPECT_EQ(text.find("  object mnuSave: TMenuItem\n      Action = actSave\n    end"),
              text.find("  object mnuSave"));
    std::unique_ptr<TComponent> again(ReadComponentText(text, "again.vfm"));
    auto* form = As<TForm>(again.get());
    auto* save = As<TAction>(form->FindComponent("actSave"));
    auto* list = As<TActionList>(form->FindComponent("ActionList1"));
    ASSERT_EQ(list->ActionCount(), 1);
    EXPECT_EQ(save->ActionList(), list);
    // None of these values was stored with the clients; they come back from the action through the
    // link.
    EXPECT_EQ(As<TButton>(form->FindComponent("Button1"))->Caption(), "&Save");
    EXPECT_EQ(As<TButton>(form->FindComponent("Button1"))->Hint(), "Save the file");
    EXPECT_EQ(As<TMenuItem>(form->FindComponent("mnuSave"))->ShortCut(), save->ShortCut());
    EXPECT_EQ(WriteComponentText(form), text);
    // A client read from a form keeps what it stored.
    const String own = "object F: TForm\n"
                       "  object L: TActionList\n    object A: TAction\n"
                       "      Caption = 'Action'\n    end\n  end\n"
                       "  object B: TButton\n    Action = A\n    Caption = 'Own'\n  end\nend\n";
    // Action stands before Caption in the text, so the link is read first, and the stored caption
    // must still win over the action's.
    std::unique_ptr<TComponent> f(ReadComponentText(own, "own.vfm"));
    EXPECT_EQ(As<TButton>(f->FindComponent("B"))->Caption(), "Own");
}

TEST_F(Actions, BitmapButtonsStoreEnabledAndVisibleOnlyWhereTheyDifferFromTheAction) {
    auto* bit = Put<TBitBtn>("BitBtn1", Bounds(10, 40, 75, 25));
    bit->SetAction(Save);
    // Changed after linking, so the button takes both values from the action and has nothing of
    // its own to store.
    Save->SetEnabled(false);
    Save->SetVisible(false);
    const String text = WriteComponentText(Form.get());
    const auto at = text.find("object BitBtn1: TBitBtn");
    const String bitText = text.substr(at, text.find("  end\n", at) - at);
    EXPECT_EQ(bitText.find("Enabled"), String::npos) << bitText;
    EXPECT_EQ(bitText.find("Visible"), String::npos) << bitText;
    bit->SetAction(nullptr);
    bit->SetEnabled(false);
    EXPECT_NE(WriteComponentText(Form.get()).find("Enabled = False"), String::npos);
}

} // namespace
