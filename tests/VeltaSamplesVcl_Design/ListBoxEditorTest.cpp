// The list box's verbs: the Items editor, the toggles and the Columns submenu.
#include "EditorTestSupport.h"

#include <VeltaSamplesVcl_Design/MvListBoxEditor.h>

using namespace vcl;
using namespace designtest;
using ::testing::ElementsAre;

namespace {

// Checks the context menu that the list box's component editor offers in the designer. Each test
// builds the menu from the list box's present state, clicks an entry or calls the editor directly,
// and then compares the list box and the designer's count of modifications. The last test goes
// through the modal string list editor, whose handler has to be in place before the click that
// opens it.
class ListBoxEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        List = new TListBox(Form.get());
        List->SetName("ListBox1");
        List->SetParent(Form.get());
        // Added in the wrong order on purpose: sorting then shows as "a" moving to the front.
        List->Items()->Add("b");
        List->Items()->Add("a");
    }
    TListBox* List = nullptr;
};

TEST_F(ListBoxEditorTest, MenuShowsTheVerbsWithTheCurrentState) {
    EXPECT_THAT(Describe(Menu<TMvListBoxEditor>(List)),
                ElementsAre("0 'Edit Items...'", "1 '-'", "2 'Sorted'", "3 'MultiSelect'",
                            "4 'Columns'", "4.0 'None' checked tag=0", "4.1 '1 - One' tag=1",
                            "4.2 '2 - Two' tag=2", "4.3 '3 - Three' tag=3"));
    List->SetSorted(true);
    List->SetMultiSelect(true);
    List->SetColumns(2);
    EXPECT_THAT(Describe(Menu<TMvListBoxEditor>(List)),
                ElementsAre("0 'Edit Items...'", "1 '-'", "2 'Sorted' checked",
                            "3 'MultiSelect' checked", "4 'Columns'", "4.0 'None' tag=0",
                            "4.1 '1 - One' tag=1", "4.2 '2 - Two' checked tag=2",
                            "4.3 '3 - Three' tag=3"));
    // A count the submenu has no entry for checks none.
    List->SetColumns(5);
    // The pointer holds until the next Menu call, which replaces the popup and frees its items.
    TMenuItem* columns = Menu<TMvListBoxEditor>(List)->Items(4);
    for (Integer i = 0; i < columns->Count(); ++i)
        EXPECT_FALSE(columns->Items(i)->Checked());
    columns->Items(3)->Click();
    EXPECT_EQ(List->Columns(), 3);
}

TEST_F(ListBoxEditorTest, TogglesSortAndSelectionModeAndMarkTheFormChanged) {
    Menu<TMvListBoxEditor>(List)->Items(2)->Click();
    EXPECT_TRUE(List->Sorted());
    EXPECT_EQ(List->Items()->Strings(0), "a");
    EXPECT_EQ(Designer->ModifiedCount, 1);
    // The menu is built again for each click, so the entry acts on the state the previous click
    // left.
    Menu<TMvListBoxEditor>(List)->Items(2)->Click();
    EXPECT_FALSE(List->Sorted());
    Menu<TMvListBoxEditor>(List)->Items(3)->Click();
    EXPECT_TRUE(List->MultiSelect());
    // Sorted on, Sorted off and MultiSelect on make three modifications, one a click.
    EXPECT_EQ(Designer->ModifiedCount, 3);
}

TEST_F(ListBoxEditorTest, ColumnEntriesSetTheCountAndAlwaysMarkTheFormChanged) {
    struct Case {
        Integer Entry, Columns;
    };
    // The entry for 2 is picked twice in a row: the second pick changes nothing in the list box
    // and still counts as a modification.
    for (const Case c : {Case{2, 2}, Case{2, 2}, Case{3, 3}, Case{1, 1}, Case{0, 0}}) {
        const Integer before = Designer->ModifiedCount;
        Menu<TMvListBoxEditor>(List)->Items(4)->Items(c.Entry)->Click();
        EXPECT_EQ(List->Columns(), c.Columns);
        EXPECT_EQ(Designer->ModifiedCount, before + 1);
    }
}

TEST_F(ListBoxEditorTest, ColumnsHandlerIgnoresAnUnknownTagButNotifies) {
    TMvListBoxEditor editor(List, Designer);
    auto item = std::make_unique<TMenuItem>(nullptr);
    item->SetTag(7);
    // Set directly on the control, this does not reach the designer, so the count of 1 below comes
    // from the handler alone.
    List->SetColumns(2);
    editor.ColumnsMenuHandler(item.get());
    EXPECT_EQ(List->Columns(), 2);
    EXPECT_EQ(Designer->ModifiedCount, 1);
}

TEST_F(ListBoxEditorTest, SeparatorAndUnknownVerbsDoNothing) {
    TMvListBoxEditor editor(List, Designer);
    // 1 is the separator, 4 the Columns entry that merely holds the submenu, and 5 and -1 lie
    // outside the verbs.
    for (Integer verb : {1, 4, 5, -1})
        editor.ExecuteVerb(verb);
    EXPECT_EQ(editor.GetVerb(5), "");
    EXPECT_EQ(Designer->ModifiedCount, 0);
    EXPECT_FALSE(List->Sorted());
}

TEST_F(ListBoxEditorTest, EditItemsOpensTheStringListEditorOfItems) {
    // The handler is queued first because the click below does not return until the dialog has
    // closed.
    OnModal([this](TCustomForm* Dlg) {
        EXPECT_EQ(Dlg->Caption(), "String List Editor");
        auto* memo = As<TMemo>(Dlg->FindComponent("memLines"));
        EXPECT_EQ(memo->Lines()->Text(), "b\na\n");
        memo->SetText("x\ny\nz");
        ClickButton(Dlg, As<TControl>(Dlg->FindComponent("btnOk")));
    });
    Menu<TMvListBoxEditor>(List)->Items(0)->Click();
    // The memo's text had no closing line break; read back as a string list, each line ends with
    // one.
    EXPECT_EQ(List->Items()->Text(), "x\ny\nz\n");
    EXPECT_EQ(Designer->ModifiedCount, 1);
}

} // namespace
