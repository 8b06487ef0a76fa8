// The designer model: palette, dropping, selection, moving and sizing, the
// clipboard, undo and redo, the inspector's model, the tree and the document.
#include <designide/FormDesigner.h>
#include <vcl/Classes.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>
#include <vcl/StdCtrls.h>
#include <vcl/backend/Headless.h>

#include <gtest/gtest.h>

#include <cstdio>

using namespace vcl;

namespace {

using enum TShiftStateFlag;

// Gives each test an empty new form in a designer of its own. The helpers find controls by name at
// each call, because undo and redo can put a new object under an old name.
class FormDesignerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the designer, whose form needs a window system to create its window in.
        SetWindowSystem(std::make_unique<THeadlessWindowSystem>());
        D = TFormDesigner::CreateNew();
    }
    // The designer goes here, before the next SetUp replaces the window system its form lives in.
    void TearDown() override { D.reset(); }

    // X and Y are in the form's coordinates even when the point lies in a panel. What was dropped
    // becomes the selection, and several tests act on it without selecting it first.
    TComponent* Drop(const char* ClassName, Integer X, Integer Y) {
        return D->DropComponent(TFormDesigner::PaletteClass(ClassName), {X, Y});
    }
    TControl* Control(const char* Name) {
        // A missing name and a component that is not a control both give null, so the same helper
        // can show that something is gone.
        return dynamic_cast<TControl*>(D->FindComponentPath(Name));
    }
    // Gives "left,top,width,height". The control must exist, as a null result of the lookup is not
    // tested for.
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
    // At least two, because packages may add pages after the designer's own.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0].Name, "Standard");
    EXPECT_EQ(pages[1].Name, "Data");
    // The lookup ignores case, and an unknown name is answered with null rather than an exception.
    EXPECT_EQ(TFormDesigner::PaletteClass("tbutton"), ClassOf<TButton>());
    EXPECT_EQ(TFormDesigner::PaletteClass("TNothing"), nullptr);
}

TEST_F(FormDesignerTest, DropNamesCaptionsAndFindsTheContainer) {
    // Neither coordinate is on the grid of 8. Both go down to 16, where rounding to the nearest
    // line would have taken 21 to 24.
    TComponent* b1 = Drop("TButton", 20, 21);
    TComponent* b2 = Drop("TButton", 100, 20);
    EXPECT_EQ(b1->Name(), "Button1");
    EXPECT_EQ(b2->Name(), "Button2");
    EXPECT_EQ(GetStrProp(b1, "Caption"), "Button1");
    // An edit has no caption to receive its name, so the name goes into Text.
    EXPECT_EQ(GetStrProp(Drop("TEdit", 20, 80), "Text"), "Edit1");
    EXPECT_TRUE(b1->IsDesigning());
    // On the grid.
    EXPECT_EQ(Bounds("Button1").substr(0, 5), "16,16");

    auto* panel = dynamic_cast<TPanel*>(Drop("TPanel", 200, 100));
    ASSERT_TRUE(panel);
    // The point lies inside the panel, which becomes the parent. The owner is still the root, so
    // names are unique over the whole form and not per container.
    TComponent* inner = Drop("TCheckBox", panel->Left() + 10, panel->Top() + 10);
    EXPECT_EQ(dynamic_cast<TControl*>(inner)->Parent(), panel);
    EXPECT_EQ(inner->Owner(), D->Root());
    EXPECT_EQ(D->SelectionText(), "CheckBox1");
    // One for each of the five drops; naming the component and setting its caption belong to the
    // drop and are not counted apart.
    EXPECT_EQ(D->ModifiedCount(), 5);
}

TEST_F(FormDesignerTest, SelectionByClickShiftBandAndEscape) {
    Drop("TButton", 16, 16);
    Drop("TButton", 160, 16);
    auto* panel = dynamic_cast<TWinControl*>(Drop("TPanel", 16, 120));
    Drop("TLabel", panel->Left() + 8, panel->Top() + 8);

    D->ClickAt({20, 20});
    EXPECT_EQ(D->SelectionText(), "Button1");
    // Shift toggles: the first click adds Button2, and the same click repeated takes it out again.
    D->ClickAt({165, 20}, {ssShift});
    EXPECT_EQ(D->SelectionText(), "Button1,Button2");
    D->ClickAt({165, 20}, {ssShift});
    EXPECT_EQ(D->SelectionText(), "Button1");
    // The band ends at 60. It reaches both buttons, which start at 16, but not the panel, which
    // starts at 120.
    D->RubberBand({0, 0, 400, 60});
    EXPECT_EQ(D->SelectionText(), "Button1,Button2");
    // A band that touches nothing selects the root, so the selection does not become empty.
    D->RubberBand({400, 300, 410, 310});
    EXPECT_EQ(D->SelectionText(), "Form1");

    // The point lies in the panel and in the label on it, and the innermost control takes the
    // click.
    D->ClickAt({panel->Left() + 10, panel->Top() + 10});
    EXPECT_EQ(D->SelectionText(), "Label1");
    // Escape climbs one parent at a time, from the label to the panel and from there to the form.
    D->KeyDown(VK_ESCAPE, {});
    EXPECT_EQ(D->SelectionText(), "Panel1");
    D->KeyDown(VK_ESCAPE, {});
    EXPECT_EQ(D->SelectionText(), "Form1");
}

TEST_F(FormDesignerTest, KeyboardMovesAndSizesAndMovesMergeIntoOneUndo) {
    Drop("TButton", 16, 16);
    const String start = Bounds("Button1");
    // Ctrl with an arrow moves by one pixel: two to the right and one down take 16,16 to 18,17.
    D->KeyDown(VK_RIGHT, {ssCtrl});
    D->KeyDown(VK_RIGHT, {ssCtrl});
    D->KeyDown(VK_DOWN, {ssCtrl});
    EXPECT_EQ(Bounds("Button1").substr(0, 5), "18,17");
    // With Shift added the move goes to the next grid line in that direction, 18 to 24 and back to
    // 16. The top is not touched and stays at 17.
    D->KeyDown(VK_RIGHT, {ssCtrl, ssShift});
    EXPECT_EQ(Control("Button1")->Left(), 24);
    D->KeyDown(VK_LEFT, {ssCtrl, ssShift});
    EXPECT_EQ(Control("Button1")->Left(), 16);
    const Integer width = Control("Button1")->Width();
    // Shift alone changes the size, by one pixel, which starts a new undo step.
    D->KeyDown(VK_RIGHT, {ssShift});
    EXPECT_EQ(Control("Button1")->Width(), width + 1);

    // Size, then one merged move, then the drop.
    D->Undo();
    EXPECT_EQ(Control("Button1")->Width(), width);
    // The three pixel moves and the two grid moves were merged, so one undo takes back all five.
    D->Undo();
    EXPECT_EQ(Bounds("Button1"), start);
    // Redo brings the net result of the merged moves, 16,17, and not the first of them.
    D->Redo();
    EXPECT_EQ(Control("Button1")->Left(), 16);
    EXPECT_EQ(Control("Button1")->Top(), 17);
    D->Undo();
    // The undo before this one took back the move; this one takes back the drop, and the button is
    // gone.
    D->Undo();
    EXPECT_EQ(Control("Button1"), nullptr);
    D->Redo();
    EXPECT_EQ(Bounds("Button1"), start);
}

TEST_F(FormDesignerTest, PasteGivesUniqueNamesAndKeepsPropertiesAndChildren) {
    auto* panel = dynamic_cast<TWinControl*>(Drop("TPanel", 16, 16));
    TComponent* b = Drop("TButton", panel->Left() + 8, panel->Top() + 8);
    SetStrProp(b, "Caption", "Press");
    // No code stands behind the name, so the handler has to travel through the clipboard as text.
    D->Inspector().SetValue({b}, "OnClick", "PressClick");
    D->SetSelection({panel});
    D->CopySelection();
    // Paste goes into the selected container. With the panel still selected the copy would land
    // inside the original.
    D->SetSelection({D->Root()});
    D->Paste();
    // The pasted panel alone is selected; its child came along as part of it.
    EXPECT_EQ(D->SelectionText(), "Panel2");
    TComponent* copy = D->FindComponentPath("Button2");
    ASSERT_TRUE(copy);
    EXPECT_EQ(GetStrProp(copy, "Caption"), "Press");
    EXPECT_EQ(dynamic_cast<TControl*>(copy)->Parent(), D->FindComponentPath("Panel2"));
    EXPECT_EQ(copy->Owner(), D->Root());
    // Handlers without code travel by name.
    EXPECT_EQ(GetPropText(copy, "OnClick"), "PressClick");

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
    // The cut destroyed the objects behind panel and b, so from here on the components are looked
    // up by name.
    ASSERT_TRUE(Control("Button1"));
    EXPECT_EQ(Control("Button1")->Parent(), D->FindComponentPath("Panel1"));
    EXPECT_EQ(GetStrProp(Control("Button1"), "Caption"), "Press");
}

// Pasted controls take the focus last in their new parent; the others keep their turn.
TEST_F(FormDesignerTest, PastedControlsGoToTheEndOfTheirParentsTabOrder) {
    Drop("TButton", 16, 16);
    Drop("TEdit", 16, 56);
    auto* panel = dynamic_cast<TWinControl*>(Drop("TPanel", 16, 96));
    Drop("TCheckBox", panel->Left() + 8, panel->Top() + 8);
    // Each number is followed by a space, hence the space at the end of the expected strings. The
    // names must be those of windowed controls, as others have no tab order.
    auto orders = [&](std::initializer_list<const char*> Names) {
        String s;
        for (const char* n : Names)
            s += IntToStr(dynamic_cast<TWinControl*>(Control(n))->TabOrder()) + " ";
        return s;
    };
    // Tab order counts within one parent, so the check box starts at 0 again inside the panel.
    ASSERT_EQ(orders({"Button1", "Edit1", "Panel1", "CheckBox1"}), "0 1 2 0 ");
    D->SetSelection({D->FindComponentPath("Button1"), D->FindComponentPath("Edit1")});
    D->CopySelection();
    D->SetSelection({D->Root()});
    D->Paste();
    // The copies follow the three controls already on the form and keep their order among
    // themselves.
    EXPECT_EQ(orders({"Button1", "Edit1", "Panel1", "Button2", "Edit2"}), "0 1 2 3 4 ");
    D->SetSelection({panel});
    // The clipboard is unchanged by the first paste, and the names go on to 3. In the panel the
    // copies follow the check box as 1 and 2, while the originals on the form keep 0 and 1.
    D->Paste();
    EXPECT_EQ(orders({"CheckBox1", "Button3", "Edit3", "Button1", "Edit1"}), "0 1 2 0 1 ");
    // Undone and redone, the paste comes back as it was made.
    D->Undo();
    D->Redo();
    EXPECT_EQ(orders({"CheckBox1", "Button3", "Edit3"}), "0 1 2 ");
}

// The undo reads the child back into the panel that stayed: nothing new is
// created before it.
TEST_F(FormDesignerTest, DeletedChildOfAContainerComesBackIntoIt) {
    auto* panel = dynamic_cast<TWinControl*>(Drop("TPanel", 16, 16));
    TComponent* b = Drop("TButton", panel->Left() + 8, panel->Top() + 8);
    ASSERT_EQ(dynamic_cast<TControl*>(b)->Parent(), panel);
    const String before = D->RootText();
    // The button was dropped last, so it is what gets deleted, and the panel stays.
    D->DeleteSelection();
    EXPECT_EQ(D->FindComponentPath("Button1"), nullptr);
    D->Undo();
    ASSERT_TRUE(Control("Button1"));
    // Compared with the pointer taken before the deletion: it has to be the same panel object, not
    // one made anew under its name.
    EXPECT_EQ(Control("Button1")->Parent(), panel);
    EXPECT_EQ(D->RootText(), before);
}

// A pasted reference to what is gone stays as text; a popup menu of that name
// dropped later is what it names, in its place, as the saved file reads back.
TEST_F(FormDesignerTest, AKeptReferenceFindsWhatIsDroppedLater) {
    TComponent* menu = Drop("TPopupMenu", 300, 16);
    auto* button = dynamic_cast<TButton*>(Drop("TButton", 16, 16));
    button->SetPopupMenu(menu);
    D->SetSelection({button});
    D->CopySelection();
    // With the menu gone too, the reference in the clipboard has no target, and the name
    // PopupMenu1 is free again.
    D->SetSelection({menu, button});
    D->DeleteSelection();
    D->Paste();
    // Gets the freed name PopupMenu1, which is what the pasted button still refers to in text.
    Drop("TPopupMenu", 300, 16);
    ASSERT_TRUE(Control("Button1"));
    EXPECT_EQ(Control("Button1")->PopupMenu(), D->FindComponentPath("PopupMenu1"));
    const String text = D->RootText();
    std::unique_ptr<TComponent> read(
        ReadComponentText(text, "read", nullptr, TFormReadMode::rmKeep));
    // Comparing the whole text also checks the place of the reference among the button's
    // properties, not just its value.
    EXPECT_EQ(WriteComponentText(read.get()), text);
}

TEST_F(FormDesignerTest, InspectorSetsEachComponentsOwnPartOnAMultiSelection) {
    TComponent* a = Drop("TButton", 16, 16);
    TComponent* b = Drop("TButton", 160, 48);
    D->SetSelection({a, b});
    TPropertySheet& in = D->Inspector();
    // An empty list stands for the current selection, here both buttons. Only Top is written to
    // each of them, so they keep their different Left values.
    in.SetValue({}, "Top", "100");
    EXPECT_EQ(Control("Button1")->Top(), 100);
    EXPECT_EQ(Control("Button2")->Top(), 100);
    EXPECT_EQ(Control("Button1")->Left(), 16);
    EXPECT_EQ(Control("Button2")->Left(), 160);
    // A dotted path reaches into the font object of each selected button.
    in.SetValue({}, "Font.Size", "14");
    EXPECT_EQ(GetPropText(a, "Font.Size"), "14");
    D->Undo();
    EXPECT_NE(GetPropText(a, "Font.Size"), "14");
    // One undo covers the whole selection, yet each button gets back its own old value, 16 and 48,
    // and not a common one.
    D->Undo();
    EXPECT_EQ(Control("Button1")->Top(), 16);
    EXPECT_EQ(Control("Button2")->Top(), 48);
}

TEST_F(FormDesignerTest, InspectorRowsValuesAndRenames) {
    TComponent* b = Drop("TButton", 16, 16);
    TPropertySheet& in = D->Inspector();
    std::vector<String> paths;
    for (const TPropertySheetRow& r : in.Rows({b}))
        paths.push_back(r.Path);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Caption"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Font.Size"), paths.end());
    bool events = false;
    // The second argument switches from the properties to the events, which are listed apart.
    for (const TPropertySheetRow& r : in.Rows({b}, true))
        events = events || r.Path == "OnClick";
    EXPECT_TRUE(events);

    const std::vector<String> colours = TPropertySheet::Values(in.Find({b}, "Font.Color"));
    EXPECT_FALSE(colours.empty());
    // The order is demanded only where the editor declares its values sorted, and then without
    // regard to case.
    if (in.Find({b}, "Font.Color")->GetAttributes().Contains(TPropertyAttribute::paSortList)) {
        EXPECT_TRUE(
            std::is_sorted(colours.begin(), colours.end(),
                           [](const String& x, const String& y) { return CompareText(x, y) < 0; }));
    }

    in.SetValue({b}, "Name", "btnOk");
    EXPECT_EQ(b->Name(), "btnOk");
    // b stays usable through undo and redo of the rename: the change is reversed on the same
    // object, and nothing is created again.
    D->Undo();
    EXPECT_EQ(b->Name(), "Button1");
    D->Redo();
    EXPECT_EQ(b->Name(), "btnOk");
    // An unknown path is an exception and not an empty editor, so the calls above need no null
    // check.
    EXPECT_THROW(in.Find({b}, "Nothing"), EPropertyError);
}

TEST_F(FormDesignerTest, TreeMenusAndTheDocument) {
    auto* panel = dynamic_cast<TWinControl*>(Drop("TPanel", 16, 16));
    Drop("TButton", panel->Left() + 8, panel->Top() + 8);
    Drop("TLabel", 16, 200);
    std::vector<String> tree;
    // Two spaces for each level make the nesting part of the compared text: Button1 at level 2
    // gets four.
    for (const TStructureNode& n : D->StructureTree())
        tree.push_back(String(2 * n.Level, ' ') + n.Caption);
    EXPECT_EQ(tree, (std::vector<String>{"Form1: TForm1", "  Panel1: TPanel",
                                         "    Button1: TButton", "  Label1: TLabel"}));

    std::unique_ptr<TPopupMenu> menu = D->ContextMenu(D->FindComponentPath("Label1"));
    const Integer n = menu->Items()->Count();
    ASSERT_GE(n, 4);
    // Found from the end, because the items before it can depend on the component the menu is for.
    EXPECT_EQ(menu->Items()->Items(n - 1)->Caption(), "Delete");
    D->ClickMenuItem(menu->Items()->Items(n - 1));
    EXPECT_EQ(D->FindComponentPath("Label1"), nullptr);
    D->Undo();
    EXPECT_TRUE(D->FindComponentPath("Label1"));

    // A new form is of the application's class and behaves as a form.
    EXPECT_TRUE(dynamic_cast<TForm*>(D->Root()));
    // 21 is the length of that first line with its line break.
    EXPECT_EQ(D->RootText().substr(0, 21), "object Form1: TForm1\n");
    const String file = testing::TempDir() + "designed.vfm";
    D->SaveToFile(file);
    auto again = TFormDesigner::Open(file);
    // Two designers with the same text have the same form, so comparing the text covers all that
    // is stored.
    EXPECT_EQ(again->RootText(), D->RootText());
    std::remove(file.c_str());
}

TEST(FormDesignerFrame, AFrameIsDesignedInAHostForm) {
    SetWindowSystem(std::make_unique<THeadlessWindowSystem>());
    auto frame = std::make_unique<TFrame>(nullptr);
    frame->SetName("Frame1");
    frame->SetBounds(0, 0, 320, 240);
    // Kept for the comparisons below, because ownership of the frame moves into the designer on
    // the next line.
    TFrame* root = frame.get();
    auto d = TFormDesigner::Create(std::move(frame));
    // A frame cannot stand as a window by itself, so the designer puts it on a form. Form and Root
    // are then different objects, unlike for a designed form.
    EXPECT_NE(static_cast<TComponent*>(d->Form()), root);
    EXPECT_EQ(root->Parent(), d->Form());
    EXPECT_TRUE(root->IsDesigning());
    TComponent* b = d->DropComponent(ClassOf<TButton>(), {20, 20});
    EXPECT_EQ(dynamic_cast<TControl*>(b)->Parent(), root);
    EXPECT_EQ(b->Owner(), root);
    d->CopySelection();
    // The selected button is no container, so the copy goes beside it into the frame and not onto
    // the host form.
    d->Paste();
    ASSERT_TRUE(d->FindComponentPath("Button2"));
    EXPECT_EQ(dynamic_cast<TControl*>(d->FindComponentPath("Button2"))->Parent(), root);
    // The copy lies over the button it was made from, and the upper of the two takes the click.
    d->ClickAt({25, 25});
    EXPECT_EQ(d->SelectionText(), "Button2");
}

// What goes with a deleted container leaves the selection too, though a frame
// root tells the designer nothing of the components it loses.
TEST(FormDesignerFrame, CuttingEverythingLeavesOnlyTheRootSelected) {
    SetWindowSystem(std::make_unique<THeadlessWindowSystem>());
    auto frame = std::make_unique<TFrame>(nullptr);
    frame->SetName("Frame1");
    frame->SetBounds(0, 0, 320, 240);
    auto d = TFormDesigner::Create(std::move(frame));
    auto* panel = dynamic_cast<TWinControl*>(d->DropComponent(ClassOf<TPanel>(), {10, 10}));
    ASSERT_TRUE(panel);
    TComponent* inside = d->DropComponent(ClassOf<TButton>(), {20, 20});
    ASSERT_EQ(dynamic_cast<TControl*>(inside)->Parent(), panel);
    // The button is selected both by itself and as part of the panel, and it must neither be
    // deleted twice nor stay selected after its parent took it along.
    d->SetSelection({panel, inside});
    d->DeleteSelection();
    EXPECT_EQ(d->SelectionText(), "Frame1");
    d->Undo();
    EXPECT_TRUE(d->FindComponentPath("Button1"));
}

namespace {

// A user's form with what this program lacks: the application's form class, a
// container of an unknown class with children, unknown properties and handlers
// whose code is elsewhere. Written as the designer writes forms.
const String KeptForm = R"(object Form1: TForm1
  Left = 0
  Top = 0
  Width = 320
  Height = 240
  Caption = 'Kept'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Segoe UI'
  Font.Style = []
  PixelsPerInch = 96
  ShowHint = False
  OnCreate = FormCreate
  Theme = 'dark'
  object Button1: TButton
    Left = 8
    Top = 0
    Width = 75
    Height = 25
    Caption = 'OK'
    TabOrder = 0
    OnClick = Button1Click
    Flavour = 3
  end
  object Gadget1: TGadgetPanel
    Left = 8
    Top = 40
    Width = 200
    Height = 100
    Sparkle = True
    object Edit1: TEdit
      Left = 4
      Top = 4
      Width = 121
      Height = 21
      TabOrder = 0
      Text = 'inside'
    end
    object Gizmo1: TGizmo
      Left = 4
      Top = 40
      Width = 50
      Height = 20
      Mode = gmFast
    end
  end
  object Store1: TRecordStore
    Table = 'orders'
    object Field1: TRecordField
      Size = 10
    end
  end
end
)";

// Returns the raw contents, so a comparison sees what is on disk and not what a second reading
// would make of it.
String ReadFile(const String& Name) {
    TFileStream f(Name, fmOpenRead);
    return f.ReadAll();
}

} // namespace

TEST(FormDesignerKeeping, UnknownClassesAndPropertiesSurviveEditsUndoPasteAndSave) {
    SetWindowSystem(std::make_unique<THeadlessWindowSystem>());
    const String file = testing::TempDir() + "kept.vfm";
    {
        // The inner block closes the stream, so the whole text is in the file before the designer
        // opens it.
        TFileStream f(file, fmCreate);
        f.WriteBuffer(KeptForm.data(), static_cast<Int64>(KeptForm.size()));
    }
    auto d = TFormDesigner::Open(file);
    // This program has no class TForm1. The root is an ordinary form that answers with the class
    // name from the file, as the next check shows.
    EXPECT_EQ(d->Root()->ClassName(), "TForm1");
    EXPECT_TRUE(dynamic_cast<TForm*>(d->Root()));
    // Exact equality from the start: a property added, dropped or moved by mere opening would
    // already fail here.
    EXPECT_EQ(d->RootText(), KeptForm);
    std::vector<String> tree;
    for (const TStructureNode& n : d->StructureTree())
        tree.push_back(String(2 * n.Level, ' ') + n.Caption);
    // Components of unknown classes appear under the names from the file, and known ones keep
    // their place inside them.
    EXPECT_EQ(tree, (std::vector<String>{"Form1: TForm1", "  Button1: TButton",
                                         "  Gadget1: TGadgetPanel", "    Edit1: TEdit",
                                         "    Gizmo1: TGizmo", "  Store1: TRecordStore"}));
    // The form's handlers are the designer's to offer.
    EXPECT_TRUE(d->MethodExists("FormCreate"));
    // Known from the text of the properties alone, as this program contains no code for it.
    EXPECT_TRUE(d->MethodExists("Button1Click"));

    TComponent* button = d->FindComponentPath("Button1");
    d->Inspector().SetValue({button}, "Caption", "Go");
    String edited = KeptForm;
    // 4 is the length of 'OK' with its quotes. Replacing that one value says that everything else
    // in the text must be unchanged.
    edited.replace(edited.find("'OK'"), 4, "'Go'");
    EXPECT_EQ(d->RootText(), edited);
    d->Undo();
    EXPECT_EQ(d->RootText(), KeptForm);
    d->Redo();
    EXPECT_EQ(d->RootText(), edited);
    // A change recorded as the root's text, undone: the root's own unknown
    // properties are read back once, not added again.
    d->RecordChange("Edit", [&] { SetStrProp(d->FindComponentPath("Edit1"), "Text", "x"); });
    // The undo reads the root back from text, so components are looked up by name afterwards and
    // button is not used again.
    d->Undo();
    EXPECT_EQ(d->RootText(), edited);

    // A copy of the known button keeps its unknown property and its handler name.
    d->SetSelection({d->FindComponentPath("Button1")});
    d->CopySelection();
    d->SetSelection({d->Root()});
    d->Paste();
    TComponent* copy = d->FindComponentPath("Button2");
    ASSERT_TRUE(copy);
    EXPECT_EQ(GetPropText(copy, "OnClick"), "Button1Click");
    const String text = d->RootText();
    const std::size_t at = text.find("  object Button2: TButton\n");
    ASSERT_NE(at, String::npos);
    // Cuts out the copy from its header to the first end after it. This works because a button has
    // no children, whose own end lines would match earlier.
    const String block = text.substr(at, text.find("  end\n", at) - at);
    EXPECT_NE(block.find("    Caption = 'Go'\n"), String::npos) << block;
    // One string for both lines, so their order is checked too: the unknown property follows the
    // last known one, as in the original.
    EXPECT_NE(block.find("    OnClick = Button1Click\n    Flavour = 3\n"), String::npos) << block;
    d->Undo();
    EXPECT_EQ(d->RootText(), edited);
    d->Redo();
    EXPECT_TRUE(d->FindComponentPath("Button2"));
    // Takes the copy out again, so the file saved below has to equal the text with the one edited
    // caption.
    d->Undo();

    d->SaveToFile(file);
    EXPECT_EQ(ReadFile(file), edited);
    std::remove(file.c_str());
}

// On the surface hidden controls keep their place in the alignment: a form
// saved from there opens as it was saved, though it runs otherwise.
TEST(FormDesignerKeeping, HiddenAlignedControlsOpenWhereTheDesignerSavedThem) {
    SetWindowSystem(std::make_unique<THeadlessWindowSystem>());
    // Both memos are aligned right in a width of 480: the hidden one takes 295 to 480 and the
    // shown one 110 to 295. If the hidden one gave up its place, the shown one would move to 295
    // and the text would differ.
    const String form = "object Form1: TForm\n"
                        "  Left = 0\n  Top = 0\n  ClientHeight = 320\n  ClientWidth = 480\n"
                        "  Font.Charset = DEFAULT_CHARSET\n  Font.Color = clWindowText\n"
                        "  Font.Height = -12\n  Font.Name = 'Segoe UI'\n  Font.Style = []\n"
                        "  PixelsPerInch = 96\n"
                        "  object Hidden: TMemo\n"
                        "    Left = 295\n    Top = 0\n    Width = 185\n    Height = 320\n"
                        "    Align = alRight\n    Visible = False\n    TabOrder = 0\n  end\n"
                        "  object Shown: TMemo\n"
                        "    Left = 110\n    Top = 0\n    Width = 185\n    Height = 320\n"
                        "    Align = alRight\n    TabOrder = 1\n  end\n"
                        "end\n";
    const String file = testing::TempDir() + "hidden-aligned.vfm";
    {
        TFileStream f(file, fmCreate);
        f.WriteBuffer(form.data(), static_cast<Int64>(form.size()));
    }
    EXPECT_EQ(TFormDesigner::Open(file)->RootText(), form);
    // The same form read from text without a designer around it has to keep the same places.
    EXPECT_EQ(WriteComponentText(TFormDesigner::ReadDesigned(form, "hidden.vfm").get()), form);
    std::remove(file.c_str());
}

TEST(FormDesignerKeeping, AFormWithoutItsAncestorIsWrittenAsReadAfterUndo) {
    SetWindowSystem(std::make_unique<THeadlessWindowSystem>());
    // The first word says that the form descends from another one, which is not at hand here. It
    // has to survive as the first word, together with the few properties the child stores.
    const String form = "inherited Form2: TForm2\n  Caption = 'Child'\n"
                        "  object Button1: TButton\n    Left = 0\n    Top = 0\n"
                        "    Width = 75\n    Height = 25\n    Caption = 'OK'\n"
                        "    TabOrder = 0\n  end\nend\n";
    const String file = testing::TempDir() + "inherited.vfm";
    {
        TFileStream f(file, fmCreate);
        f.WriteBuffer(form.data(), static_cast<Int64>(form.size()));
    }
    auto d = TFormDesigner::Open(file);
    // The designer has read the file completely by now, and what follows works on the form in
    // memory.
    std::remove(file.c_str());
    ASSERT_EQ(d->RootText(), form);
    // Recorded as a change of the whole root, so the undo rebuilds it from text, which is where
    // the word inherited could get lost.
    d->RecordChange("Edit", [&] { SetStrProp(d->FindComponentPath("Button1"), "Caption", "Go"); });
    d->Undo();
    EXPECT_EQ(d->RootText(), form);
    d->Redo();
    String edited = form;
    edited.replace(edited.find("'OK'"), 4, "'Go'");
    EXPECT_EQ(d->RootText(), edited);
}

// The designer shows the form it designs; what the form stores as Visible stays.
TEST(FormDesignerKeeping, ShowingTheDesignedFormLeavesItsVisibleAsStored) {
    SetWindowSystem(std::make_unique<THeadlessWindowSystem>());
    // The first form stores no Visible at all and the second stores True, so showing must neither
    // add the property nor drop it.
    for (const String& form : {KeptForm, String("object Form2: TForm\n  Visible = True\nend\n")}) {
        auto d = TFormDesigner::Create(std::unique_ptr<TComponent>(
            ReadComponentText(form, "shown.vfm", nullptr, TFormReadMode::rmKeep)));
        const String before = d->RootText();
        d->Form()->Show();
        Application->ProcessMessages();
        // Makes sure that the window is really on the screen; otherwise the equal text below would
        // say nothing about showing it.
        EXPECT_TRUE(Headless().WindowVisible(d->Form()->Handle()));
        EXPECT_EQ(d->RootText(), before);
    }
}

namespace {

// The text has a collection in angle brackets, a list in parentheses and a component nested in a
// component that is not a control, so reading and writing it unchanged covers each of these.
const String ModuleWithFields = R"(object Data: TDataModule
  OldCreateOrder = False
  Height = 150
  Width = 215
  object People: TMemDataSet
    Active = True
    FieldDefs = <
      item
        Name = 'id'
        DataType = ftInteger
      end
      item
        Name = 'name'
        DataType = ftString
        Size = 20
      end>
    Records = (
      1
      'Ann')
    object PeopleName: TStringField
      DisplayLabel = 'Name'
      FieldName = 'name'
    end
  end
end
)";

} // namespace

TEST(FormDesignerDataModule, ADataModuleShowsItsFieldsUnderTheirDataSetAndSavesAsRead) {
    SetWindowSystem(std::make_unique<THeadlessWindowSystem>());
    const String file = testing::TempDir() + "module.vfm";
    {
        TFileStream f(file, fmCreate);
        f.WriteBuffer(ModuleWithFields.data(), static_cast<Int64>(ModuleWithFields.size()));
    }
    auto d = TFormDesigner::Open(file);
    // The root is not a control here, so the designer cannot rely on the root having a parent or
    // bounds.
    EXPECT_TRUE(d->Root()->InheritsFrom(ClassOf<TDataModule>()));
    EXPECT_EQ(d->RootText(), ModuleWithFields);
    std::vector<String> tree;
    for (const TStructureNode& n : d->StructureTree())
        tree.push_back(String(2 * n.Level, ' ') + n.Caption);
    // The field stands under its data set and not directly under the module, as the text nests it.
    EXPECT_EQ(tree, (std::vector<String>{"Data: TDataModule", "  People: TMemDataSet",
                                         "    PeopleName: TStringField"}));

    // The inspector edits a field like any component, and undo takes it back.
    TComponent* name = d->FindComponentPath("PeopleName");
    ASSERT_TRUE(name);
    d->Inspector().SetValue({name}, "DisplayLabel", "Full name");
    EXPECT_NE(d->RootText().find("DisplayLabel = 'Full name'"), String::npos);
    d->Undo();
    // The whole text is compared, so the undo must also leave the records and field definitions as
    // they were.
    EXPECT_EQ(d->RootText(), ModuleWithFields);
    std::remove(file.c_str());
}

// An AutoSize label has its text's size and an AutoSize edit its font's height:
// sized by the handles or the inspector they give way, so the form as saved is
// the form as it reads back.
TEST_F(FormDesignerTest, SizingAnAutoSizeLabelOrEditKeepsItsOwnSize) {
    for (const char* cls : {"TLabel", "TEdit"}) {
        // A new designer for each class starts with an empty form, so the dropped component gets
        // the number 1 and is the selection.
        D = TFormDesigner::CreateNew();
        // Skips the leading T, so TLabel becomes Label1, the name the drop gives.
        const String name = String(cls + 1) + "1";
        Drop(cls, 16, 16);
        D->SizeSelection(0, 16);
        const String size = Bounds(name.c_str());
        // The size is noted after a first attempt, and a second, equal request for 16 more in
        // height has to leave it alone.
        D->SizeSelection(0, 16);
        EXPECT_EQ(Bounds(name.c_str()), size) << cls;
        D->Inspector().SetValue(D->Selection(), "Height", "100");
        EXPECT_EQ(Bounds(name.c_str()), size) << cls;
        // Aligned it takes its parent's width; undone, a label has its own again.
        const Integer width = Control(name.c_str())->Width();
        D->Inspector().SetValue(D->Selection(), "Align", "alBottom");
        D->Undo();
        // Checked for the label alone: its width follows from its text, whereas AutoSize in an
        // edit governs just the height.
        if (String(cls) == "TLabel") {
            EXPECT_EQ(Control(name.c_str())->Width(), width);
        }
        const String text = D->RootText();
        std::unique_ptr<TComponent> read(
            ReadComponentText(text, "saved", nullptr, TFormReadMode::rmKeep));
        // If a size were stored that AutoSize would not allow, reading the text back would correct
        // it and the two texts would differ.
        EXPECT_EQ(WriteComponentText(read.get()), text) << cls;
        // Without AutoSize the handles size it.
        D->Inspector().SetValue(D->Selection(), "AutoSize", "False");
        // The same call that had no effect above must now change the bounds, which shows that
        // AutoSize was what held them.
        D->SizeSelection(0, 16);
        EXPECT_NE(Bounds(name.c_str()), size) << cls;
    }
}
