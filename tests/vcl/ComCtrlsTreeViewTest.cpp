// Tree views: building the nodes, selection from code and by the user,
// opening and closing nodes, streaming the nodes and drawing in each style.
#include "StdCtrlsTestSupport.h"

#include <vcl/Themes.h>
#include <vcl/classes/TextForm.h>

using namespace vcl;
using namespace vcltest;

namespace {

// A tree of two closed top nodes, Forms with Main and About, and Units with Strings, in a view at
// (10, 10) on the form. Changes collects the text of the node at each OnChange, or "(none)".
class TreeViews : public StdCtrlsTest {
protected:
    TTreeView* Tree = nullptr;
    // These point at nodes the tree owns. Once a test has deleted a node, its pointer must not be
    // used again.
    TTreeNode* Forms = nullptr;
    TTreeNode* Main = nullptr;
    TTreeNode* About = nullptr;
    TTreeNode* Units = nullptr;
    std::vector<String> Changes;

    void SetUp() override {
        StdCtrlsTest::SetUp();
        Tree = Put<TTreeView>("tvStructure", Bounds(10, 10, 200, 150));
        TTreeNodes* items = Tree->Items();
        Forms = items->Add(nullptr, "Forms");
        Main = items->AddChild(Forms, "Main");
        About = items->AddChild(Forms, "About");
        // Add makes a sibling of the node it is given, AddChild a child, so Units stands beside
        // Forms and not under it.
        Units = items->Add(Forms, "Units");
        items->AddChild(Units, "Strings");
        Tree->SetOnChange([this](TObject*, TTreeNode* Node) {
            Changes.push_back(Node ? Node->Text() : String("(none)"));
        });
        Show();
    }
    void TearDown() override {
        // The style is shared by the whole program, so it is put back for the tests that follow.
        TStyleManager::SetStyle(TStyleManager::ClassicStyleName);
        StdCtrlsTest::TearDown();
    }
    // A point of a node's text, in form coordinates.
    TPoint TextOf(TTreeNode* Node) {
        // The rectangle of the text alone, relative to the view. Adding 10 turns it into form
        // coordinates, and 4 more moves the point inside the text.
        const TRect r = Node->DisplayRect(true);
        return Point(10 + r.Left + 4, 10 + (r.Top + r.Bottom) / 2);
    }
    TPoint ButtonOf(TTreeNode* Node) {
        const TRect r = Tree->ButtonRect(Node);
        return Point(10 + (r.Left + r.Right) / 2, 10 + (r.Top + r.Bottom) / 2);
    }
    std::vector<String> VisibleTexts() {
        std::vector<String> v;
        // GetNextVisible passes over the children of closed nodes, so the list holds the rows that
        // can be shown, scrolled into view or not.
        for (TTreeNode* n = Tree->Items()->GetFirstNode(); n; n = n->GetNextVisible())
            v.push_back(n->Text());
        return v;
    }
};

TEST_F(TreeViews, NodesKnowTheirPlaceInTheTree) {
    TTreeNodes* items = Tree->Items();
    // AddFirst goes to the head of the level of the node given, here before Forms although Units
    // is passed. Insert goes directly before its node.
    TTreeNode* first = items->AddFirst(Units, "Project");
    TTreeNode* before = items->Insert(About, "Splash");
    EXPECT_EQ(items->Count(), 7);
    // Depth first: Project, Forms, Main, Splash, About, Units, Strings.
    EXPECT_EQ(items->Item(0), first);
    EXPECT_EQ(items->Item(3), before);
    EXPECT_EQ(items->Item(6)->Text(), "Strings");
    EXPECT_THROW(items->Item(7), EListError);
    // AbsoluteIndex counts the whole tree depth first, while Index counts among siblings: About is
    // third after Main and Splash, hence 2.
    EXPECT_EQ(About->AbsoluteIndex(), 4);
    EXPECT_EQ(About->Index(), 2);
    EXPECT_EQ(About->Level(), 1);
    EXPECT_EQ(About->Parent(), Forms);
    EXPECT_EQ(Forms->Parent(), nullptr);
    EXPECT_EQ(Forms->Count(), 3);
    EXPECT_EQ(Forms->getFirstChild(), Main);
    EXPECT_EQ(Forms->GetLastChild(), About);
    EXPECT_EQ(Main->getNextSibling(), before);
    EXPECT_EQ(About->GetNext(), Units);
    EXPECT_EQ(Units->GetPrev(), About);
    EXPECT_EQ(Forms->getPrevSibling(), first);
    EXPECT_TRUE(About->HasAsParent(Forms));
    EXPECT_FALSE(About->IsVisible()); // Forms is closed
    // The children go with their parent: 7 nodes less Forms and its three leaves Project, Units
    // and Strings.
    Forms->Delete();
    EXPECT_EQ(items->Count(), 3);
    items->Clear();
    EXPECT_EQ(items->GetFirstNode(), nullptr);
}

TEST_F(TreeViews, SelectionFromCodeAsksOnChangingAndRunsOnChange) {
    Tree->SetSelected(Forms);
    // Selecting the selected node again is no change, so "Forms" is recorded once.
    Tree->SetSelected(Forms);
    About->SetSelected(true); // opens the way to the node
    EXPECT_TRUE(Forms->Expanded());
    EXPECT_TRUE(About->Selected());
    Tree->SetOnChanging([](TObject*, TTreeNode* Node, bool& Allow) {
        // The handler can be called without a node, when the selection is being dropped, so null
        // is tested before the text is read.
        Allow = Node == nullptr || Node->Text() != "Units";
    });
    // A refusal makes Select return false, keeps About selected and runs no OnChange.
    EXPECT_FALSE(Tree->Select(Units));
    EXPECT_EQ(Tree->Selected(), About);
    EXPECT_EQ(Changes, (std::vector<String>{"Forms", "About"}));
}

TEST_F(TreeViews, DeletingTheSelectedNodeMovesTheSelectionToANeighbour) {
    std::vector<String> deleted;
    Tree->SetOnDeletion([&](TObject*, TTreeNode* Node) { deleted.push_back(Node->Text()); });
    Tree->Select(About);
    About->Delete();
    EXPECT_EQ(Tree->Selected(), Main); // no next sibling: the previous one
    Main->Delete();
    EXPECT_EQ(Tree->Selected(), Forms); // no sibling left: the parent
    // Forms has a next sibling, so the selection goes to Units.
    Forms->Delete();
    EXPECT_EQ(Tree->Selected(), Units);
    Tree->Items()->Clear();
    EXPECT_EQ(Tree->Selected(), nullptr);
    // A child is reported before its parent, so Strings comes before Units when the tree is
    // cleared.
    EXPECT_EQ(deleted, (std::vector<String>{"About", "Main", "Forms", "Strings", "Units"}));
    EXPECT_EQ(Changes, (std::vector<String>{"About", "Main", "Forms", "Units", "(none)"}));
    // Clearing drops the selection once, whichever node held it.
    Tree->Items()->Add(nullptr, "A");
    Tree->Items()->Add(nullptr, "B");
    Tree->Select(Tree->Items()->Add(nullptr, "C"));
    Changes.clear();
    Tree->Items()->Clear();
    EXPECT_EQ(Changes, (std::vector<String>{"(none)"}));
    // A view that goes tells of its nodes too, and of no other change.
    Tree->Select(Tree->Items()->AddChild(Tree->Items()->Add(nullptr, "Last"), "Child"));
    Changes.clear();
    deleted.clear();
    // Tree dangles after this, as do its nodes; the fixture's TearDown uses none of them.
    delete Tree;
    EXPECT_EQ(deleted, (std::vector<String>{"Child", "Last"}));
    EXPECT_TRUE(Changes.empty());
}

TEST_F(TreeViews, TheKeysMoveOpenAndClose) {
    Tree->SetFocus();
    Press(VK_DOWN); // no selection yet: the first row
    EXPECT_EQ(Tree->Selected(), Forms);
    Press(VK_RIGHT);
    EXPECT_TRUE(Forms->Expanded());
    // Right opens a closed node, and on an open one moves to the first child. Left mirrors this:
    // from a child to the parent, then closing it.
    Press(VK_RIGHT);
    EXPECT_EQ(Tree->Selected(), Main);
    Press(VK_DOWN);
    EXPECT_EQ(Tree->Selected(), About);
    Press(VK_LEFT); // a leaf: up to its parent
    EXPECT_EQ(Tree->Selected(), Forms);
    Press(VK_LEFT);
    EXPECT_FALSE(Forms->Expanded());
    // Forms is closed again, so the last row that can be reached is Units, not its child Strings.
    Press(VK_END);
    EXPECT_EQ(Tree->Selected(), Units);
    Press(VK_MULTIPLY);
    // VK_MULTIPLY opened the branch below Units. Forms stays closed, so Main and About are missing
    // here.
    EXPECT_EQ(VisibleTexts(), (std::vector<String>{"Forms", "Units", "Strings"}));
    Press(VK_SUBTRACT);
    EXPECT_FALSE(Units->Expanded());
    Press(VK_HOME);
    Press(VK_ADD);
    EXPECT_TRUE(Forms->Expanded());
    Type("a"); // the next row whose text starts with the letter
    EXPECT_EQ(Tree->Selected(), About);
    Type("-");
    EXPECT_TRUE(Forms->Expanded()); // About has no children
    EXPECT_EQ(Changes,
              (std::vector<String>{"Forms", "Main", "About", "Forms", "Units", "Forms", "About"}));
}

TEST_F(TreeViews, TheMouseSelectsAndItsButtonsOpenAndClose) {
    const TPoint units = TextOf(Units);
    ClickAt(units.X, units.Y);
    EXPECT_EQ(Tree->Selected(), Units);
    EXPECT_TRUE(Tree->Focused());
    // The button can be used at the same point for both clicks, since opening Forms moves the rows
    // below it and not its own.
    const TPoint button = ButtonOf(Forms);
    ClickAt(button.X, button.Y);
    EXPECT_TRUE(Forms->Expanded());
    EXPECT_EQ(Tree->Selected(), Units); // a button does not select
    ClickAt(button.X, button.Y);
    EXPECT_FALSE(Forms->Expanded());
    const TPoint forms = TextOf(Forms);
    DoubleClickAt(forms.X, forms.Y);
    EXPECT_TRUE(Forms->Expanded());
    EXPECT_EQ(Tree->Selected(), Forms);
    // Closing a node whose child is selected selects the node.
    Tree->Select(Main);
    // Main's row disappears with the closing, so the selection moves up to Forms, the node that
    // hides it.
    ClickAt(button.X, button.Y);
    EXPECT_EQ(Tree->Selected(), Forms);
    ClickAt(10 + 100, 10 + 140); // below the rows: nothing changes
    EXPECT_EQ(Tree->Selected(), Forms);
}

TEST_F(TreeViews, ManyRowsScrollWithTheBarAndTheWheel) {
    // Brackets the forty additions so that the view is brought up to date once, at EndUpdate.
    Tree->Items()->BeginUpdate();
    for (Integer i = 0; i < 40; ++i)
        Tree->Items()->AddChild(Units, "Unit" + IntToStr(i));
    Tree->Items()->EndUpdate();
    Units->Expand(false);
    EXPECT_EQ(Tree->TopItem(), Forms);
    // One notch scrolls three rows, past Forms, Units and Strings, which leaves Unit0 on top.
    // Forms is closed, so its children take up no rows.
    H.Wheel(W(), -1, {50, 50});
    Pump();
    EXPECT_EQ(Tree->TopItem()->Text(), "Unit0"); // three rows down
    Tree->Select(Units->GetLastChild());
    // The last child has absolute index 44, after five original nodes and 39 units. A top row past
    // 30 shows that selecting it scrolled the view down.
    EXPECT_GT(Tree->TopItem()->AbsoluteIndex(), 30);
    // A press on the bar's upper arrow scrolls one row back.
    TTreeNode* top = Tree->TopItem();
    ClickAt(10 + 200 - 5, 10 + 5);
    EXPECT_EQ(Tree->TopItem(), top->GetPrevVisible());
}

TEST_F(TreeViews, WideRowsScrollSideways) {
    const Integer t = TScrollBarBox::Thickness();
    TTreeNode* wide = Tree->Items()->AddChild(About, "A caption far too wide for the view");
    // A point on the view's bottom edge, one pixel in for the border and half a bar's thickness
    // up: in the middle of the horizontal bar whenever it is shown.
    const TPoint track = Point(10 + 100, 10 + 150 - 1 - t / 2);
    EXPECT_EQ(PixelAt(track.X, track.Y), ColorToRGB(clWindow)); // no bar while it is hidden
    // Selected, the row scrolls as little as shows the start of its text.
    Tree->Select(wide);
    Pump();
    // One pixel of border and three steps of 19, as the node is at level 2 and the top level
    // already has one step: 58 in all.
    const Integer indent = 1 + 3 * 19; // the text's place, unscrolled
    // The text's start has moved from 58 to 1, just inside the border, so the view has scrolled 57
    // pixels.
    EXPECT_EQ(wide->DisplayRect(true).Left, 1);
    EXPECT_EQ(PixelAt(track.X, track.Y), ColorToRGB(clBtnFace)); // the bar's track
    // Shift turns the wheel sideways; the bar's right arrow steps an indent.
    H.Wheel(W(), 1, {50, 50}, {ssShift});
    Pump();
    EXPECT_EQ(wide->DisplayRect(true).Left, indent);
    ClickAt(10 + 200 - 1 - t / 2, track.Y);
    // From the unscrolled place at 58, one press on the right arrow moves the text 19 pixels left,
    // to 39.
    EXPECT_EQ(wide->DisplayRect(true).Left, indent - 19);
    // Closing the wide row takes the bar away and scrolls back.
    Forms->Collapse(false);
    EXPECT_EQ(Forms->DisplayRect(true).Left, 1 + 19);
}

TEST_F(TreeViews, F2EditsTheSelectedNodeInPlace) {
    // The function keys have consecutive codes, so F2 follows VK_F1.
    constexpr Word F2 = VK_F1 + 1;
    std::vector<String> edited;
    // S is passed by reference and what the handler leaves there becomes the node's text. It is
    // recorded before being changed, so the log shows what was typed, "upper" and not "UPPER".
    Tree->SetOnEdited([&](TObject*, TTreeNode* Node, String& S) {
        edited.push_back(Node->Text() + "->" + S);
        if (S == "upper") S = "UPPER";
    });
    Tree->Select(Units);
    Tree->SetFocus();
    Press(F2);
    ASSERT_TRUE(Tree->IsEditing());
    TCustomEdit* field = Tree->EditControl();
    EXPECT_TRUE(field->Focused());
    EXPECT_EQ(field->Text(), "Units");
    EXPECT_EQ(field->SelLength(), 5); // all of it, to type over
    Type("Modules");
    Press(VK_RETURN);
    EXPECT_FALSE(Tree->IsEditing());
    EXPECT_TRUE(Tree->Focused());
    EXPECT_EQ(Units->Text(), "Modules");
    // Escape drops the edit; OnEdited may change the text.
    Press(F2);
    Type("Gone");
    // The dropped text "Gone" does not reach OnEdited either: the list checked below has no entry
    // for it.
    Press(VK_ESCAPE);
    EXPECT_EQ(Units->Text(), "Modules");
    Press(F2);
    Type("upper");
    Press(VK_RETURN);
    EXPECT_EQ(Units->Text(), "UPPER");
    EXPECT_EQ(edited, (std::vector<String>{"Units->Modules", "Modules->upper"}));
    // Leaving the field keeps the text; deleting the node drops the edit.
    Put<TEdit>("edtOther", Bounds(250, 10, 100, 21));
    Press(F2);
    Type("Kept");
    ClickAt(260, 15);
    EXPECT_EQ(Units->Text(), "Kept");
    EXPECT_FALSE(Tree->IsEditing());
    Tree->StartEdit(Forms);
    // If the field outlived its node, ending the edit would write to a destroyed node.
    Forms->Delete();
    EXPECT_FALSE(Tree->IsEditing());
}

TEST_F(TreeViews, EditingIsRefusedWhenReadOnlyOrByOnEditing) {
    // The answer depends on the node: Units is refused while Forms can be edited, so the refusal
    // comes from the handler and not from the view.
    Tree->SetOnEditing(
        [](TObject*, TTreeNode* Node, bool& Allow) { Allow = Node->Text() != "Units"; });
    EXPECT_FALSE(Tree->StartEdit(Units));
    EXPECT_TRUE(Tree->StartEdit(Forms));
    Tree->EndEdit(true);
    // ReadOnly closes the way for the key as well: Forms, which the handler allows, can no longer
    // be edited with F2.
    Tree->SetReadOnly(true);
    Tree->Select(Forms);
    Tree->SetFocus();
    Press(VK_F1 + 1);
    EXPECT_FALSE(Tree->IsEditing());
}

TEST_F(TreeViews, ExpandingMayFillTheNodeOrBeRefused) {
    TTreeNode* lazy = Tree->Items()->Add(nullptr, "Lazy");
    // Marks the node as having children before there are any. Without this mark opening it would
    // ask nothing, as Main shows below, and OnExpanding could not fill it.
    lazy->SetHasChildren(true);
    std::vector<String> log;
    Tree->SetOnExpanding([&](TObject*, TTreeNode* Node, bool& Allow) {
        log.push_back("expanding " + Node->Text());
        if (Node == Units) Allow = false;
        // The test for an empty node keeps a second opening from adding "Loaded" again.
        if (Node == lazy && Node->Count() == 0) Tree->Items()->AddChild(Node, "Loaded");
    });
    Tree->SetOnExpanded(
        [&](TObject*, TTreeNode* Node) { log.push_back("expanded " + Node->Text()); });
    Tree->SetOnCollapsing(
        [&](TObject*, TTreeNode* Node, bool&) { log.push_back("collapsing " + Node->Text()); });
    Tree->SetOnCollapsed(
        [&](TObject*, TTreeNode* Node) { log.push_back("collapsed " + Node->Text()); });
    lazy->Expand(false);
    // The refused node logs "expanding Units" with no "expanded" after it, and stays closed.
    Units->Expand(false);
    lazy->Collapse(false);
    Main->Expand(false); // no children: nothing to ask
    EXPECT_EQ(lazy->getFirstChild()->Text(), "Loaded");
    EXPECT_FALSE(Units->Expanded());
    EXPECT_EQ(log, (std::vector<String>{"expanding Lazy", "expanded Lazy", "expanding Units",
                                        "collapsing Lazy", "collapsed Lazy"}));
}

TEST_F(TreeViews, NodesShowTheirImagesAndTheSelectedOneItsOwn) {
    // Held by a pointer of its own so that the test can destroy the list while the view still uses
    // it.
    auto owned = std::make_unique<TImageList>(nullptr);
    TImageList& images = *owned;
    images.SetSize(20, 20);
    // The order gives the indexes: red is image 0, for the plain node, and blue is image 1, for
    // the selected one.
    for (TColor c : {clRed, clBlue}) {
        TBitmap b;
        b.SetSize(20, 20);
        b.Canvas()->Brush()->SetColor(c);
        b.Canvas()->FillRect(Rect(0, 0, 20, 20));
        images.Add(&b, nullptr);
    }
    Forms->SetImageIndex(0);
    Forms->SetSelectedIndex(1);
    Tree->SetImages(&images);
    Pump();
    // The 20 pixels of the image and one more.
    EXPECT_EQ(Tree->RowHeight(), 21); // the images are taller than the text
    const TRect text = Forms->DisplayRect(true);
    // The image stands directly left of the text and is 20 wide, so 10 pixels left of the text is
    // its middle. The other 10s are the view's place on the form.
    const TPoint image = Point(10 + text.Left - 10, 10 + (text.Top + text.Bottom) / 2);
    EXPECT_EQ(PixelAt(image.X, image.Y), clRed);
    Tree->SetFocus();
    Tree->Select(Forms);
    Pump();
    EXPECT_EQ(PixelAt(image.X, image.Y), clBlue);
    // The list going away leaves the view without images.
    owned.reset();
    EXPECT_EQ(Tree->Images(), nullptr);
    // Draws once more after the list has gone, which would reach freed memory if the view still
    // held its pointer.
    Pump();
}

TEST_F(TreeViews, NodesStreamWithTheirLevelsAndAFreshViewStoresOnlyItsBounds) {
    Main->SetImageIndex(2);
    Main->SetSelectedIndex(3);
    Form->SetName("Form1");
    const String text = WriteComponentText(Form.get());
    // A node is written as four values: its level, its two image indexes, -1 where none was set,
    // and its text. Forms is a top node, hence level 0.
    EXPECT_NE(text.find("    Items.Nodes = (\n      0\n      -1\n      -1\n      'Forms'\n"),
              String::npos)
        << text;
    std::unique_ptr<TComponent> again(ReadComponentText(text, "again.vfm"));
    auto* tree = As<TTreeView>(again->FindComponent("tvStructure"));
    ASSERT_EQ(tree->Items()->Count(), 5);
    TTreeNode* main = tree->Items()->Item(1);
    EXPECT_EQ(main->Text(), "Main");
    // The file holds levels and no parents: a node at level 1 becomes a child of the nearest level
    // 0 node before it. So Main goes under Forms, and Strings, the last, under Units.
    EXPECT_EQ(main->Parent()->Text(), "Forms");
    EXPECT_EQ(main->ImageIndex(), 2);
    EXPECT_EQ(main->SelectedIndex(), 3);
    EXPECT_EQ(tree->Items()->Item(4)->Parent()->Text(), "Units");
    // Writing what was read gives the same text again, so nothing is lost or added on the way.
    EXPECT_EQ(WriteComponentText(again.get()), text);

    TForm empty(nullptr);
    empty.SetName("Form2");
    auto* fresh = new TTreeView(&empty);
    fresh->SetName("tv");
    fresh->SetParent(&empty);
    // The expected text goes from TabOrder straight to "end": a tree without nodes writes no Items
    // at all.
    const String plain = WriteComponentText(&empty);
    EXPECT_NE(plain.find("  object tv: TTreeView\n    Left = 0\n    Top = 0\n    Width = 121\n"
                         "    Height = 97\n    TabOrder = 0\n  end\n"),
              String::npos)
        << plain;
    // A node may go one level deeper than the one before it, never more.
    EXPECT_THROW(ReadComponentText("object F: TForm\n object T: TTreeView\n"
                                   "  Items.Nodes = (0 -1 -1 'A' 2 -1 -1 'B')\n end\nend\n",
                                   "bad.vfm"),
                 EReadError);
}

TEST_F(TreeViews, EachStyleDrawsTheFieldTheSelectionAndTheButtons) {
    Forms->Expand(false);
    Tree->Select(Main);
    Tree->SetFocus();
    for (const char* name : {"Classic", "System", "Midnight"}) {
        SCOPED_TRACE(name);
        TStyleManager::SetStyle(name);
        // The round before ended with the view disabled, when it cannot hold the focus. It must be
        // enabled first and then focused, or the border checked below would lack the accent.
        Tree->SetEnabled(true);
        Tree->SetFocus();
        Pump();
        // Read after the style is set, so the expected colours are those of the style being drawn.
        const TControlLook look = TControlLook::Current();
        const TRect text = Main->DisplayRect(true);
        // Near the lower right corner, clear of the rows and their text.
        EXPECT_EQ(PixelAt(10 + 190, 10 + 140),
                  ColorToRGB(look.Field(TLookState::Normal).Face)); // the empty field
        EXPECT_EQ(PixelAt(10, 10 + 60), ColorToRGB(look.Highlight())) << "focused border";
        // Just inside the upper right corner of the selected text, where the highlight shows and
        // no letter covers it.
        EXPECT_EQ(PixelAt(10 + text.Right - 2, 10 + text.Top + 2), ColorToRGB(look.Highlight()));
        const TRect button = Tree->ButtonRect(Forms);
        // The button's left edge shows its frame, and its middle the glyph, which crosses there.
        EXPECT_EQ(PixelAt(10 + button.Left, 10 + button.Top + 3), ColorToRGB(look.Line()));
        EXPECT_EQ(
            PixelAt(10 + (button.Left + button.Right) / 2, 10 + (button.Top + button.Bottom) / 2),
            ColorToRGB(look.Field(TLookState::Normal).Glyph));

        // Disabled: a greyed field, and the selection no longer shows the accent.
        Tree->SetEnabled(false);
        Pump();
        EXPECT_EQ(PixelAt(10 + 190, 10 + 140), ColorToRGB(look.Field(TLookState::Disabled).Face));
        // The selected row is still there, so the same point is tested again, this time for not
        // having the accent colour.
        EXPECT_NE(PixelAt(10 + text.Right - 2, 10 + text.Top + 2), ColorToRGB(look.Highlight()));
    }
}

} // namespace
