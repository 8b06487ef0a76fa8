// Component editors: verbs and sub-items through IMenuItem, the double-click,
// and the editor dialogs driven as a user would.
#include "DesignTestSupport.h"

#include <designide/EditorDialogs.h>
#include <vcl/StdCtrls.h>

using namespace vcl;
using namespace designtest;
using ::testing::ElementsAre;

namespace designtest {

// Verbs like a list box editor's: a plain verb, a separator, a check-marked
// toggle and a submenu of choices tagged with their value.
class TCountEditor : public TDefaultEditor {
    VCL_CLASS(TCountEditor, TDefaultEditor)
public:
    using TDefaultEditor::TDefaultEditor;
    // The four indices 0 to 3 are shared by GetVerb, PrepareItem and ExecuteVerb, so adding or
    // reordering a verb means changing all of them together.
    Integer GetVerbCount() override { return 4; }
    String GetVerb(Integer Index) override {
        switch (Index) {
        case 0:
            return "Reset";
        case 1:
            return "-";
        case 2:
            return "Flag";
        case 3:
            return "Count";
        default:
            return {};
        }
    }
    // Reads the probe when called, so the check marks show the component's state at that moment.
    // Reset and the separator need no preparation.
    void PrepareItem(Integer Index, const IMenuItemPtr& AItem) override {
        auto* probe = As<TProbe>(Component());
        if (Index == 2) AItem->SetChecked(probe->Flag());
        if (Index == 3)
            for (Integer i = 0; i < 3; ++i) {
                // The choice equal to the current count gets the mark: with a count of 1, only the
                // sub-item '1' is checked. The event holds a plain pointer to this editor, so the
                // editor must live as long as the menu items.
                auto sub = AItem->AddItem(std::to_string(i), 0, probe->Count() == i, true,
                                          TNotifyEvent(this, &TCountEditor::CountClick));
                // The tag carries the value that CountClick reads back, so the caption never has
                // to be parsed.
                sub->SetTag(i);
            }
    }
    // Verbs 1 and 3 fall through without any change and without reporting a modification; the
    // choices under verb 3 act through CountClick instead.
    void ExecuteVerb(Integer Index) override {
        auto* probe = As<TProbe>(Component());
        if (Index == 0) probe->SetCount(0);
        if (Index == 2) probe->SetFlag(!probe->Flag());
        if (Index == 0 || Index == 2) GetDesigner()->Modified();
    }
    // Serves all three choices, telling them apart by the sender's tag; the sender must therefore
    // be the TMenuItem itself.
    void CountClick(TObject* Sender) {
        As<TProbe>(Component())->SetCount(static_cast<Integer>(As<TMenuItem>(Sender)->Tag()));
        GetDesigner()->Modified();
    }
};
VCL_IMPLEMENT_CLASS(TCountEditor, "TCountEditor", )

} // namespace designtest

namespace {

// The menu as the designer shows it: "I 'TEXT' [checked]" and "I.J 'CAPTION' tag=N".
std::vector<String> Describe(TMenuItem* Root) {
    // Goes two levels deep, listing each item's sub-items directly after it. The tag is printed
    // for sub-items only.
    std::vector<String> lines;
    for (Integer i = 0; i < Root->Count(); ++i) {
        TMenuItem* item = Root->Items(i);
        lines.push_back(std::to_string(i) + " '" + item->Caption() + "'" +
                        (item->Checked() ? " checked" : ""));
        for (Integer j = 0; j < item->Count(); ++j)
            lines.push_back(std::to_string(i) + "." + std::to_string(j) + " '" +
                            item->Items(j)->Caption() + "'" +
                            (item->Items(j)->Checked() ? " checked" : "") +
                            " tag=" + std::to_string(item->Items(j)->Tag()));
    }
    return lines;
}

TEST_F(DesignTest, VerbsBecomeMenuItemsWithCheckMarksAndSubItems) {
    auto* probe = AddProbe("Probe1");
    probe->SetCount(1);
    probe->SetFlag(true);
    auto menu = std::make_unique<TPopupMenu>(nullptr);
    {
        auto editor = std::make_shared<TCountEditor>(probe, Designer);
        // The local shared pointer ends with this block, so the clicks below work only if the menu
        // items hold a reference of their own.
        AddEditorVerbs(editor, menu->Items());
    } // the menu keeps the editor alive
    EXPECT_THAT(Describe(menu->Items()),
                ElementsAre("0 'Reset'", "1 '-'", "2 'Flag' checked", "3 'Count'", "3.0 '0' tag=0",
                            "3.1 '1' checked tag=1", "3.2 '2' tag=2"));
    EXPECT_TRUE(menu->Items()->Items(1)->IsLine());
    // Sub-item 2 carries tag 2, so the count goes from 1 to 2.
    menu->Items()->Items(3)->Items(2)->Click();
    EXPECT_EQ(probe->Count(), 2);
    menu->Items()->Items(2)->Click();
    EXPECT_FALSE(probe->Flag());
    menu->Items()->Items(1)->Click(); // the separator does nothing
    menu->Items()->Items(0)->Click();
    EXPECT_EQ(probe->Count(), 0);
    // One each for the count choice, the flag toggle and the reset; the separator click adds none.
    EXPECT_EQ(Designer->ModifiedCount, 3);
}

TEST_F(DesignTest, MenuItemInterfaceReadsAndWritesTheItem) {
    auto menu = std::make_unique<TPopupMenu>(nullptr);
    IMenuItemPtr root = MenuItemIntf(menu->Items());
    Integer clicks = 0;
    // Created checked but disabled, with a help context of 7 and a component name, so that each
    // argument can be read back below.
    IMenuItemPtr item = root->AddItem(
        "&Open", ShortCutOf('O', false, true, false), true, false, [&](TObject*) { ++clicks; }, 7,
        "mnuOpen");
    root->AddLine();
    EXPECT_EQ(root->Count(), 2);
    // Compares the underlying menu items, so the test does not depend on Items handing out the
    // same interface object that AddItem returned.
    EXPECT_EQ(root->Items(0)->MenuItem(), item->MenuItem());
    EXPECT_EQ(item->Caption(), "&Open");
    EXPECT_TRUE(item->Checked());
    EXPECT_FALSE(item->Enabled());
    EXPECT_EQ(item->MenuItem()->Name(), "mnuOpen");
    EXPECT_EQ(item->MenuItem()->HelpContext(), 7);
    EXPECT_EQ(ShortCutToText(item->MenuItem()->ShortCut()), "Ctrl+O");
    item->MenuItem()->Click(); // disabled
    item->SetEnabled(true);
    item->SetVisible(false);
    EXPECT_FALSE(item->Visible());
    item->MenuItem()->Click();
    // Only the second click counts: the first met a disabled item, while being hidden does not
    // stop the second.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(root->Items(1)->Caption(), "-");
    // With two items the valid indices are 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(root->Items(2), EMenuError);
    root->Clear();
    EXPECT_EQ(root->Count(), 0);
}

TEST_F(DesignTest, DoubleClickCreatesTheHandlerOfTheMostSignificantEvent) {
    auto* probe = AddProbe("Button1");
    // OnChange comes before OnClick in the order of preference.
    GetComponentEditor(probe, Designer)->Edit();
    // The handler's name is the component's name plus the event's name without "On".
    EXPECT_EQ(probe->OnChange().MethodName(), "Button1Change");
    EXPECT_FALSE(probe->OnClick());
    EXPECT_THAT(Designer->Shown, ::testing::Contains("Button1Change"));
    // An existing handler is shown, not made again.
    Designer->Shown.clear();
    GetComponentEditor(probe, Designer)->Edit();
    EXPECT_THAT(Designer->Shown, ElementsAre("Button1Change"));
    // A platform button: OnClick; a component with neither: its first event.
    auto* button = new TButton(Form.get());
    button->SetName("Button2");
    GetComponentEditor(button, Designer)->Edit();
    EXPECT_EQ(button->OnClick().MethodName(), "Button2Click");
    // The form is passed as owner and frees the component, so the test does not delete it.
    auto* other = new TEventProbe(Form.get());
    other->SetName("Probe3");
    GetComponentEditor(other, Designer)->Edit();
    EXPECT_EQ(other->OnEnter().MethodName(), "Probe3Enter");
    EXPECT_FALSE(other->OnExit());
    // The root: FormCreate.
    GetComponentEditor(Form.get(), Designer)->Edit();
    EXPECT_EQ(Form->OnCreate().MethodName(), "FormCreate");
}

TEST_F(DesignTest, StringListEditorChangesTheLinesOnlyAfterOk) {
    auto* probe = AddProbe("Probe1");
    probe->Lines()->Add("one");
    auto lines = Props({probe})["Lines"];
    // The callback must be set before Edit, which runs the dialog modally and returns only once
    // the callback has closed it.
    OnModal([&](TCustomForm* Dlg) {
        EXPECT_EQ(Dlg->Caption(), "String List Editor");
        auto* memo = As<TMemo>(Dlg->FindComponent("memLines"));
        EXPECT_EQ(memo->Lines()->Text(), "one\n");
        memo->Lines()->Add("two");
        // The label follows the memo while the dialog is still open: one original line plus the
        // added one.
        EXPECT_EQ(As<TLabel>(Dlg->FindComponent("lblCount"))->Caption(), "2 lines");
        H.Key(Dlg->Handle(), VK_ESCAPE); // Cancel
    });
    lines->Edit();
    EXPECT_EQ(probe->Lines()->Count(), 1);
    EXPECT_EQ(Designer->ModifiedCount, 0);
    OnModal([&](TCustomForm* Dlg) {
        As<TMemo>(Dlg->FindComponent("memLines"))->SetText("a\nb\nc");
        auto* ok = As<TButton>(Dlg->FindComponent("btnOk"));
        // A point 5 pixels inside the button's top left corner, given in the dialog's coordinates.
        H.Click(Dlg->Handle(), {ok->Left() + 5, ok->Top() + 5});
    });
    lines->Edit();
    // The text set had no final line break; reading it back from the list ends every line with
    // one.
    EXPECT_EQ(probe->Lines()->Text(), "a\nb\nc\n");
    EXPECT_EQ(Designer->ModifiedCount, 1);
}

TEST_F(DesignTest, CollectionEditorAddsDeletesMovesAndEditsItems) {
    auto* probe = AddProbe("Probe1");
    auto items = Props({probe})["Items"];
    OnModal([&](TCustomForm* Form_) {
        auto* dlg = As<TCollectionEditDlg>(Form_);
        EXPECT_EQ(dlg->Caption(), "Editing Probe1.Items");
        auto* add = dlg->btnAdd;
        H.Click(dlg->Handle(), {add->Left() + 5, add->Top() + 5});
        H.Click(dlg->Handle(), {add->Left() + 5, add->Top() + 5});
        // Lets pending messages run before the list and the selection are checked.
        Application->ProcessMessages();
        EXPECT_EQ(dlg->lstItems->Count(), 2);
        EXPECT_EQ(Designer->Selection.size(), 1u); // the new item, for the inspector
        // No SelectItem is needed here, as the item added last is the current one.
        dlg->SetItemProperty("Caption", "Second");
        dlg->SelectItem(0);
        dlg->SetItemProperty("Caption", "First");
        dlg->SetItemProperty("Value", "7");
        EXPECT_EQ(dlg->lstItems->Items()->Strings(0), "0 - First");
        EXPECT_THAT(dlg->lstProps->Items()->Strings(1), "Value = 7");
        // Moves the selected item down one place, from 0 to 1, and the selection goes with it.
        // "First" now stands after "Second".
        dlg->MoveItem(1);
        EXPECT_EQ(dlg->lstItems->ItemIndex(), 1);
        // The new item becomes current, so DeleteItem removes just that one and two items remain.
        dlg->AddItem();
        dlg->DeleteItem();
        dlg->SetModalResult(mrOk);
    });
    items->Edit();
    // Stops the test here on a wrong count, since the lines below index both items.
    ASSERT_EQ(probe->Items()->Count(), 2);
    EXPECT_EQ(As<TProbeItem>(probe->Items()->Items(0))->Caption(), "Second");
    // The value 7 was set on "First" and moved with it to index 1.
    EXPECT_EQ(As<TProbeItem>(probe->Items()->Items(1))->Value(), 7);
    // A lower bound, so the test does not fix exactly how many notifications the dialog's steps
    // send.
    EXPECT_GE(Designer->ModifiedCount, 6);
    // Closing gives the inspector back the component.
    EXPECT_THAT(Designer->Selection, ElementsAre(probe));
}

} // namespace
