// The designer model: palette, dropping, selection, moving and sizing, the
// clipboard, undo and redo, the inspector's model, the tree and the document.
#include <designide/FormDesigner.h>
#include <vcl/ExtCtrls.h>
#include <vcl/StdCtrls.h>
#include <vcl/backend/Headless.h>

#include <gtest/gtest.h>

#include <cstdio>

using namespace vcl;

namespace {

using enum TShiftStateFlag;

class FormDesignerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetWindowSystem(std::make_unique<THeadlessWindowSystem>());
        D = TFormDesigner::CreateNew();
    }
    void TearDown() override { D.reset(); }

    TComponent* Drop(const char* ClassName, Integer X, Integer Y) {
        return D->DropComponent(TFormDesigner::PaletteClass(ClassName), {X, Y});
    }
    TControl* Control(const char* Name) {
        return dynamic_cast<TControl*>(D->FindComponentPath(Name));
    }
    String Bounds(const char* Name) {
        TControl* c = Control(Name);
        return IntToStr(c->Left()) + "," + IntToStr(c->Top()) + "," + IntToStr(c->Width()) + "," +
               IntToStr(c->Height());
    }

    std::shared_ptr<TFormDesigner> D;
};

} // namespace

TEST_F(FormDesignerTest, PaletteStartsWithTheDesignersOwnPages) {
    const std::vector<TPalettePage> pages = TFormDesigner::Palette();
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0].Name, "Standard");
    EXPECT_EQ(pages[1].Name, "Data");
    EXPECT_EQ(TFormDesigner::PaletteClass("tbutton"), ClassOf<TButton>());
    EXPECT_EQ(TFormDesigner::PaletteClass("TNothing"), nullptr);
}

TEST_F(FormDesignerTest, DropNamesCaptionsAndFindsTheContainer) {
    TComponent* b1 = Drop("TButton", 20, 21);
    TComponent* b2 = Drop("TButton", 100, 20);
    EXPECT_EQ(b1->Name(), "Button1");
    EXPECT_EQ(b2->Name(), "Button2");
    EXPECT_EQ(GetStrProp(b1, "Caption"), "Button1");
    EXPECT_EQ(GetStrProp(Drop("TEdit", 20, 80), "Text"), "Edit1");
    EXPECT_TRUE(b1->IsDesigning());
    // On the grid.
    EXPECT_EQ(Bounds("Button1").substr(0, 5), "16,16");

    auto* panel = dynamic_cast<TPanel*>(Drop("TPanel", 200, 100));
    ASSERT_TRUE(panel);
    TComponent* inner = Drop("TCheckBox", panel->Left() + 10, panel->Top() + 10);
    EXPECT_EQ(dynamic_cast<TControl*>(inner)->Parent(), panel);
    EXPECT_EQ(inner->Owner(), D->Root());
    EXPECT_EQ(D->SelectionText(), "CheckBox1");
    EXPECT_EQ(D->ModifiedCount(), 5);
}

TEST_F(FormDesignerTest, SelectionByClickShiftBandAndEscape) {
    Drop("TButton", 16, 16);
    Drop("TButton", 160, 16);
    auto* panel = dynamic_cast<TWinControl*>(Drop("TPanel", 16, 120));
    Drop("TLabel", panel->Left() + 8, panel->Top() + 8);

    D->ClickAt({20, 20});
    EXPECT_EQ(D->SelectionText(), "Button1");
    D->ClickAt({165, 20}, {ssShift});
    EXPECT_EQ(D->SelectionText(), "Button1,Button2");
    D->ClickAt({165, 20}, {ssShift});
    EXPECT_EQ(D->SelectionText(), "Button1");
    D->RubberBand({0, 0, 400, 60});
    EXPECT_EQ(D->SelectionText(), "Button1,Button2");
    D->RubberBand({400, 300, 410, 310});
    EXPECT_EQ(D->SelectionText(), "Form1");

    D->ClickAt({panel->Left() + 10, panel->Top() + 10});
    EXPECT_EQ(D->SelectionText(), "Label1");
    D->KeyDown(VK_ESCAPE, {});
    EXPECT_EQ(D->SelectionText(), "Panel1");
    D->KeyDown(VK_ESCAPE, {});
    EXPECT_EQ(D->SelectionText(), "Form1");
}

TEST_F(FormDesignerTest, KeyboardMovesAndSizesAndMovesMergeIntoOneUndo) {
    Drop("TButton", 16, 16);
    const String start = Bounds("Button1");
    D->KeyDown(VK_RIGHT, {ssCtrl});
    D->KeyDown(VK_RIGHT, {ssCtrl});
    D->KeyDown(VK_DOWN, {ssCtrl});
    EXPECT_EQ(Bounds("Button1").substr(0, 5), "18,17");
    D->KeyDown(VK_RIGHT, {ssCtrl, ssShift});
    EXPECT_EQ(Control("Button1")->Left(), 24);
    D->KeyDown(VK_LEFT, {ssCtrl, ssShift});
    EXPECT_EQ(Control("Button1")->Left(), 16);
    const Integer width = Control("Button1")->Width();
    D->KeyDown(VK_RIGHT, {ssShift});
    EXPECT_EQ(Control("Button1")->Width(), width + 1);

    // Size, then one merged move, then the drop.
    D->Undo();
    EXPECT_EQ(Control("Button1")->Width(), width);
    D->Undo();
    EXPECT_EQ(Bounds("Button1"), start);
    D->Redo();
    EXPECT_EQ(Control("Button1")->Left(), 16);
    EXPECT_EQ(Control("Button1")->Top(), 17);
    D->Undo();
    D->Undo();
    EXPECT_EQ(Control("Button1"), nullptr);
    D->Redo();
    EXPECT_EQ(Bounds("Button1"), start);
}

TEST_F(FormDesignerTest, PasteGivesUniqueNamesAndKeepsPropertiesAndChildren) {
    auto* panel = dynamic_cast<TWinControl*>(Drop("TPanel", 16, 16));
    TComponent* b = Drop("TButton", panel->Left() + 8, panel->Top() + 8);
    SetStrProp(b, "Caption", "Press");
    D->SetSelection({panel});
    D->CopySelection();
    D->SetSelection({D->Root()});
    D->Paste();
    EXPECT_EQ(D->SelectionText(), "Panel2");
    TComponent* copy = D->FindComponentPath("Button2");
    ASSERT_TRUE(copy);
    EXPECT_EQ(GetStrProp(copy, "Caption"), "Press");
    EXPECT_EQ(dynamic_cast<TControl*>(copy)->Parent(), D->FindComponentPath("Panel2"));
    EXPECT_EQ(copy->Owner(), D->Root());

    D->Undo();
    EXPECT_EQ(D->FindComponentPath("Panel2"), nullptr);
    EXPECT_EQ(D->FindComponentPath("Button2"), nullptr);
    D->Redo();
    EXPECT_TRUE(D->FindComponentPath("Button2"));

    // Cut and delete come back with their children where they were.
    D->SetSelection({D->FindComponentPath("Panel1")});
    D->CutSelection();
    EXPECT_EQ(D->FindComponentPath("Button1"), nullptr);
    D->Undo();
    ASSERT_TRUE(Control("Button1"));
    EXPECT_EQ(Control("Button1")->Parent(), D->FindComponentPath("Panel1"));
    EXPECT_EQ(GetStrProp(Control("Button1"), "Caption"), "Press");
}

TEST_F(FormDesignerTest, InspectorSetsEachComponentsOwnPartOnAMultiSelection) {
    TComponent* a = Drop("TButton", 16, 16);
    TComponent* b = Drop("TButton", 160, 48);
    D->SetSelection({a, b});
    TInspector& in = D->Inspector();
    in.SetValue({}, "Top", "100");
    EXPECT_EQ(Control("Button1")->Top(), 100);
    EXPECT_EQ(Control("Button2")->Top(), 100);
    EXPECT_EQ(Control("Button1")->Left(), 16);
    EXPECT_EQ(Control("Button2")->Left(), 160);
    in.SetValue({}, "Font.Size", "14");
    EXPECT_EQ(GetPropText(a, "Font.Size"), "14");
    D->Undo();
    EXPECT_NE(GetPropText(a, "Font.Size"), "14");
    D->Undo();
    EXPECT_EQ(Control("Button1")->Top(), 16);
    EXPECT_EQ(Control("Button2")->Top(), 48);
}

TEST_F(FormDesignerTest, InspectorRowsValuesAndRenames) {
    TComponent* b = Drop("TButton", 16, 16);
    TInspector& in = D->Inspector();
    std::vector<String> paths;
    for (const TInspectorRow& r : in.Rows({b}))
        paths.push_back(r.Path);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Caption"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Font.Size"), paths.end());
    bool events = false;
    for (const TInspectorRow& r : in.Rows({b}, true))
        events = events || r.Path == "OnClick";
    EXPECT_TRUE(events);

    const std::vector<String> colours = TInspector::Values(in.Find({b}, "Font.Color"));
    EXPECT_FALSE(colours.empty());
    if (in.Find({b}, "Font.Color")->GetAttributes().Contains(TPropertyAttribute::paSortList)) {
        EXPECT_TRUE(
            std::is_sorted(colours.begin(), colours.end(),
                           [](const String& x, const String& y) { return CompareText(x, y) < 0; }));
    }

    in.SetValue({b}, "Name", "btnOk");
    EXPECT_EQ(b->Name(), "btnOk");
    D->Undo();
    EXPECT_EQ(b->Name(), "Button1");
    D->Redo();
    EXPECT_EQ(b->Name(), "btnOk");
    EXPECT_THROW(in.Find({b}, "Nothing"), EPropertyError);
}

TEST_F(FormDesignerTest, TreeMenusAndTheDocument) {
    auto* panel = dynamic_cast<TWinControl*>(Drop("TPanel", 16, 16));
    Drop("TButton", panel->Left() + 8, panel->Top() + 8);
    Drop("TLabel", 16, 200);
    std::vector<String> tree;
    for (const TStructureNode& n : D->StructureTree())
        tree.push_back(String(2 * n.Level, ' ') + n.Caption);
    EXPECT_EQ(tree, (std::vector<String>{"Form1: TForm", "  Panel1: TPanel", "    Button1: TButton",
                                         "  Label1: TLabel"}));

    std::unique_ptr<TPopupMenu> menu = D->ContextMenu(D->FindComponentPath("Label1"));
    const Integer n = menu->Items()->Count();
    ASSERT_GE(n, 4);
    EXPECT_EQ(menu->Items()->Items(n - 1)->Caption(), "Delete");
    D->ClickMenuItem(menu->Items()->Items(n - 1));
    EXPECT_EQ(D->FindComponentPath("Label1"), nullptr);
    D->Undo();
    EXPECT_TRUE(D->FindComponentPath("Label1"));

    const String file = testing::TempDir() + "designed.vfm";
    D->SaveToFile(file);
    auto again = TFormDesigner::Open(file);
    EXPECT_EQ(again->RootText(), D->RootText());
    std::remove(file.c_str());
}
