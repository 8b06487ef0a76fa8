// velta-designer's window driven as a user drives it: clicks, drags and keys
// through the headless window system, with the design packages of the build
// tree loaded.
#include "DesignerWindow.h"

#include <designide/DesignPackages.h>
#include <vcl/Graphics.h>
#include <vcl/backend/Headless.h>
#include <vcl/menus/MenuBar.h>
#include <vcl/menus/MenuPopup.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace vcl;
using namespace designer;
namespace fs = std::filesystem;

// Drives the form designer's main window through a headless window system and checks the outcome
// on the designed form, the inspector, the menus and the saved files. The window system and the
// design packages are set up once for the suite; the window, its folder and its settings are new
// for each test. Helpers turn a point of a control into a window point, send the input and then
// pump messages, so a test can look at the result directly after a call. Message boxes and file
// dialogs take their answers from queues that have to be filled before the action that opens them.
std::string ReadFile(const fs::path& P) {
    std::ifstream in(P, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class DesignerWindowTest : public testing::Test {
protected:
    // A package the designer refuses fails every test, rather than skipping them all.
    static void SetUpTestSuite() {
        SetWindowSystem(std::make_unique<THeadlessWindowSystem>());
        try {
            for (const String& p : FindDesignPackages())
                LoadDesignPackage(p);
        } catch (const Exception& E) {
            PackageError() = E.Message();
        }
    }
    // Empty while the packages have loaded without error; SetUp compares it with that. The static
    // inside the function is created at first use and needs no definition outside the class.
    static String& PackageError() {
        static String error;
        return error;
    }

    void SetUp() override {
        ASSERT_EQ(PackageError(), "");
        std::string pattern = (fs::temp_directory_path() / "designer-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        // The config folder below it has to be in the environment before the window is built, so
        // that the recent list and the settings file end up in the test's own folder.
        FFolder = pattern;
        ::setenv("XDG_CONFIG_HOME", (FFolder / "config").c_str(), 1);
        // The window system outlives the single test, so what an earlier one left in it has to go:
        // counters and unused answers.
        Headless().ResetCounters();
        Headless().MessageBoxAnswers.clear();
        Headless().FileDialogAnswers.clear();
        W = std::make_unique<TDesignerWindow>(nullptr);
        W->Show();
        Pump();
    }

    void TearDown() override {
        // A test's handler captures its locals by reference, and they are gone by now; it must not
        // run while the window is torn down.
        Headless().OnWait = nullptr;
        W.reset();
        // With an error code remove_all does not throw, so a folder that cannot be deleted does
        // not fail a test that has passed.
        std::error_code ignored;
        fs::remove_all(FFolder, ignored);
    }

    // Settles the window after an input. The queue is emptied on both sides of Sync, so messages
    // caused by the update are handled too before a test looks.
    void Pump() {
        Application->ProcessMessages();
        W->Sync();
        Application->ProcessMessages();
    }
    // In its window, whose client area starts below the menu bar.
    TPoint At(TControl* C, TPoint P) const {
        TCustomForm* f = ValidParentForm(C);
        // The point goes from the control to the screen and on to the form's client area; then the
        // client origin is added. With an origin of {0, 20}, the client point {5, 5} becomes {5,
        // 25}.
        const TPoint p = f->ScreenToClient(C->ClientToScreen(P)), o = f->WindowClientOrigin();
        return {p.X + o.X, p.Y + o.Y};
    }
    HWND Window(TControl* C) const { return ValidParentForm(C)->Handle(); }
    // P is in C's own coordinates here and in the other mouse helpers.
    void Click(TControl* C, TPoint P, TShiftState Mods = {}) {
        Headless().Click(Window(C), At(C, P), Mods);
        Pump();
    }
    // A whole click comes first, then a press with click count 2. The position is worked out again
    // for the second press, since the first click may have changed the layout.
    void DoubleClick(TControl* C, TPoint P) {
        Click(C, P);
        Headless().MouseDown(Window(C), TRawButton::Left, At(C, P), {}, 2);
        Headless().MouseUp(Window(C), TRawButton::Left, At(C, P));
        Pump();
    }
    void RightClick(TControl* C, TPoint P) {
        Headless().MouseDown(Window(C), TRawButton::Right, At(C, P));
        Headless().MouseUp(Window(C), TRawButton::Right, At(C, P));
        Pump();
    }
    // Moves in four steps, as a real drag passes through points in between. From x = 20 to 45 they
    // are 26, 32, 38 and 45: integer division cuts the fractions, and the last step meets To
    // exactly.
    void Drag(TControl* C, TPoint From, TPoint To) {
        Headless().MouseDown(Window(C), TRawButton::Left, At(C, From));
        for (int i = 1; i <= 4; ++i)
            Headless().MouseMove(Window(C), At(C, {From.X + (To.X - From.X) * i / 4,
                                                   From.Y + (To.Y - From.Y) * i / 4}));
        Headless().MouseUp(Window(C), TRawButton::Left, At(C, To));
        Pump();
    }
    // The key goes to the window and from there to whatever has the focus, so a test first clicks
    // where it is meant to land.
    void Key(Word K, TShiftState Mods = {}) {
        Headless().Key(W->Handle(), K, Mods);
        Pump();
    }
    void Type(const String& Text) {
        Headless().Type(W->Handle(), Text);
        Pump();
    }
    TPoint Centre(const TRect& R) const { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

    // Clicks the palette's tab and button of the class, then the surface at P.
    TComponent* Drop(const String& ClassName, TPoint P) {
        TSpeedButton* b = W->Palette()->Button(ClassName);
        EXPECT_NE(b, nullptr) << ClassName;
        // The button sits on its page's tab sheet, and that page has to be in front before the
        // button can be clicked.
        auto* sheet = static_cast<TTabSheet*>(b->Parent());
        Click(W->Palette(), Centre(W->Palette()->TabRect(sheet->TabIndex())));
        Click(b, {5, 5});
        Click(W->Surface(), P);
        // Relies on a drop leaving the new component as the whole selection; with another number
        // of selected objects the result is nullptr.
        const auto selection = W->Designer()->Selection();
        return selection.size() == 1 ? dynamic_cast<TComponent*>(selection.front()) : nullptr;
    }
    TComponent* Find(const String& Name) const { return W->Designer()->FindComponentPath(Name); }
    // Brings the wanted page to the front before returning its grid, so a call also changes which
    // page the user would see.
    TPropertyGrid* Grid(bool Events = false) {
        W->InspectorView()->Tabs()->SetActivePageIndex(Events ? 1 : 0);
        Pump();
        return Events ? W->InspectorView()->Events() : W->InspectorView()->Properties();
    }
    // Clicks a part of an inspector row, the row scrolled into view first.
    void ClickRow(const String& Path, TPropertyGrid::TPart Part, bool Events = false) {
        // A failed ASSERT in here leaves just this helper; the test that called it goes on.
        TPropertyGrid* g = Grid(Events);
        ASSERT_TRUE(g->SelectRow(Path)) << Path;
        // Selecting may scroll the grid, so the part's rectangle is read after the window has
        // settled.
        Pump();
        const TRect r = g->PartRect(Path, Part);
        ASSERT_FALSE(IsRectEmpty(r)) << Path;
        Click(g, Centre(r));
    }
    // Needs a value list that is already open, normally by a ClickRow on the row's button.
    void Pick(const String& Value) {
        TValueList* list = W->InspectorView()->Grid()->ValueList();
        ASSERT_TRUE(list->IsOpen());
        const Integer i = list->IndexOf(Value);
        ASSERT_GE(i, 0) << Value;
        // Selecting the entry may scroll the list, so this comes before its rectangle is read.
        list->SetItemIndex(i);
        const TPoint p = Centre(list->EntryRect(i));
        Headless().MouseMove(Window(list), At(list, p));
        Click(list, p);
    }
    // Gives nullptr when there is no context menu or it has closed, which tests also use to see
    // that a click dismissed it.
    TMenuPopup* OpenMenu() const {
        TPopupMenu* m = W->ContextMenu();
        return m && m->IsOpen() ? m->PopupList() : nullptr;
    }
    // Looks through the direct children of Parent for the exact caption. A miss fails the test and
    // gives nullptr, which the caller still has to handle.
    TMenuItem* MenuItem(TMenuItem* Parent, const String& Caption) const {
        for (Integer i = 0; i < Parent->Count(); ++i)
            if (Parent->Items(i)->Caption() == Caption) return Parent->Items(i);
        ADD_FAILURE() << "no menu item " << Caption;
        return nullptr;
    }
    // Values come back as form text writes them: a caption Go is read as 'Go' with its quotes, a
    // Left of 40 as plain 40.
    String Prop(TComponent* C, const String& Path) const {
        return GetPropText(C, Path, C->Owner());
    }

    fs::path FFolder;
    std::unique_ptr<TDesignerWindow> W;
};

TEST_F(DesignerWindowTest, PaletteShowsThePackagesPagesWithImagesAndHints) {
    const String pages[] = {"Standard", "Data", "Velta VCL Samples"};
    for (Integer i = 0; i < 3; ++i)
        EXPECT_EQ(W->Palette()->Pages(i)->Caption(), pages[i]);
    TSpeedButton* spinner = W->Palette()->Button("TMvSpinner");
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->Hint(), "TMvSpinner");
    // The package's own image, of seven colours or more.
    auto colours = [](TBitmap* B) {
        std::set<TColor> c;
        for (Integer y = 0; y < B->Height(); ++y)
            for (Integer x = 0; x < B->Width(); ++x)
                c.insert(B->Canvas()->Pixels(x, y));
        // The number of different colours, counted over the whole bitmap.
        return c.size();
    };
    EXPECT_EQ(spinner->Glyph()->Width(), 24);
    EXPECT_GE(colours(spinner->Glyph()), 7u);
    const std::vector<const TDesignPackage*> loaded = LoadedDesignPackages();
    EXPECT_TRUE(std::any_of(loaded.begin(), loaded.end(), [](const TDesignPackage* P) {
        return FindResource(P->Module, "TMVSPINNER", RT_BITMAP) != nullptr;
    }));
    // A class without an image gets one drawn for it.
    EXPECT_EQ(PaletteImage(ClassOf<TButton>())->Width(), 24);
}

TEST_F(DesignerWindowTest, ClickingAPaletteButtonAndTheSurfaceDropsThere) {
    // The grid is 8 pixels and the position is rounded down: 45 is nearer to 48, yet Top becomes
    // 40.
    TComponent* b = Drop("TButton", {42, 45});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Name(), "Button1");
    EXPECT_EQ(Prop(b, "Left"), "40"); // on the grid
    EXPECT_EQ(Prop(b, "Top"), "40");
    EXPECT_EQ(W->Palette()->Chosen(), nullptr); // the button came up again
    EXPECT_TRUE(W->IsModified());
    EXPECT_EQ(W->Tree()->Selected()->Text(), "Button1: TButton");
    EXPECT_EQ(W->StatusBar()->Panels()->Items(0)->Text(), "Button1: TButton");
    EXPECT_EQ(W->StatusBar()->Panels()->Items(1)->Text(), "40, 40");
    EXPECT_EQ(W->StatusBar()->Panels()->Items(3)->Text(), "Modified");
    EXPECT_EQ(W->InspectorView()->Combo()->Text(), "Button1: TButton");
    // Dropped into the panel under the click.
    TComponent* panel = Drop("TPanel", {160, 16});
    // The click lies 20 pixels right of and 24 below the panel's corner, so the label has to
    // become the panel's child and not the form's.
    TComponent* inner = Drop("TLabel", {180, 40});
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(dynamic_cast<TControl*>(inner)->Parent(), panel);
}

TEST_F(DesignerWindowTest, SelectingOnTheSurfaceWithShiftAndInTheTree) {
    Drop("TButton", {16, 16});
    Drop("TEdit", {16, 80});
    Click(W->Surface(), {20, 20});
    EXPECT_EQ(W->Designer()->SelectionText(), "Button1");
    // The edit was dropped at {16, 80}, so this is 4 pixels inside it. Shift adds it to the
    // selection behind the button.
    Click(W->Surface(), {20, 84}, {TShiftStateFlag::ssShift});
    EXPECT_EQ(W->Designer()->SelectionText(), "Button1,Edit1");
    EXPECT_EQ(W->StatusBar()->Panels()->Items(0)->Text(), "2 components selected");
    // A rubber band from the form's background.
    Click(W->Surface(), {300, 250});
    EXPECT_EQ(W->Designer()->SelectionText(), "Form1");
    // The band ends at x = 30 while the button, 75 wide, reaches to 91: touching a control is
    // enough to select it.
    Drag(W->Surface(), {4, 4}, {30, 100});
    EXPECT_EQ(W->Designer()->SelectionText(), "Button1,Edit1");
    // The tree's rows select.
    TTreeNode* edit = nullptr;
    // GetNext walks through the nodes of all levels, so the edit is found below the form's node.
    for (TTreeNode* n = W->Tree()->Items()->GetFirstNode(); n; n = n->GetNext())
        if (n->Text() == "Edit1: TEdit") edit = n;
    ASSERT_NE(edit, nullptr);
    Click(W->Tree(), Centre(edit->DisplayRect(true)));
    EXPECT_EQ(W->Designer()->SelectionText(), "Edit1");
}

TEST_F(DesignerWindowTest, MovingWithTheMouseAndTheKeysIsUndoneAndRedone) {
    TComponent* b = Drop("TButton", {16, 16});
    // The mouse moves by 25 and 17. From 16 that gives 41 and 33, which the grid brings down to 40
    // and 32.
    Drag(W->Surface(), {20, 20}, {45, 37});
    EXPECT_EQ(Prop(b, "Left"), "40");
    EXPECT_EQ(Prop(b, "Top"), "32");
    // Ctrl with an arrow key moves by one pixel and ignores the grid; Shift with an arrow key,
    // further down, changes the size instead.
    Key(VK_RIGHT, {TShiftStateFlag::ssCtrl});
    Key(VK_DOWN, {TShiftStateFlag::ssCtrl});
    EXPECT_EQ(Prop(b, "Left"), "41");
    EXPECT_EQ(Prop(b, "Top"), "33");
    EXPECT_EQ(W->StatusBar()->Panels()->Items(1)->Text(), "41, 33");
    Key(VK_RIGHT, {TShiftStateFlag::ssShift});
    EXPECT_EQ(Prop(b, "Width"), "76");
    // Each key's change and the drag: undone in turn, then redone.
    Key('Z', {TShiftStateFlag::ssCtrl});
    EXPECT_EQ(Prop(b, "Width"), "75");
    // This one step takes back both arrow keys, from 41, 33 to 40, 32: moves that follow each
    // other directly are joined. The next undo reverts the drag.
    Key('Z', {TShiftStateFlag::ssCtrl});
    EXPECT_EQ(Prop(b, "Left"), "40");
    EXPECT_EQ(Prop(b, "Top"), "32");
    Key('Z', {TShiftStateFlag::ssCtrl});
    EXPECT_EQ(Prop(b, "Left"), "16");
    Click(static_cast<TControl*>(W->FindComponent("RedoButton")), {5, 5});
    EXPECT_EQ(Prop(b, "Left"), "40");
    // Ctrl+Shift+Z is redo from the keyboard, next to the tool bar button used just before.
    Key('Z', {TShiftStateFlag::ssCtrl, TShiftStateFlag::ssShift});
    EXPECT_EQ(Prop(b, "Left"), "41");
}

TEST_F(DesignerWindowTest, InspectorEditsTextEnumerationColourFontAndEvents) {
    using P = TPropertyGrid::TPart;
    TComponent* b = Drop("TButton", {16, 16});
    // Text typed on a row, kept with Enter.
    ClickRow("Caption", P::Name);
    Type("Go");
    Key(VK_RETURN);
    EXPECT_EQ(Prop(b, "Caption"), "'Go'");
    // An enumeration from its list.
    ClickRow("Cursor", P::Button);
    Pick("crHandPoint");
    EXPECT_EQ(Prop(b, "Cursor"), "crHandPoint");
    // A colour from its list, whose entries the editor measures and draws with a swatch.
    TComponent* panel = Drop("TPanel", {120, 120});
    ClickRow("Color", P::Button);
    TValueList* list = W->InspectorView()->Grid()->ValueList();
    const Integer red = list->IndexOf("clRed");
    ASSERT_GE(red, 0);
    list->SetItemIndex(red);
    Pump();
    const TRect entry = list->EntryRect(red);
    const TPoint swatch = At(list, {entry.Left + 6, (entry.Top + entry.Bottom) / 2});
    // The mask drops the byte above the colour. Screen pixels have red in the high byte, so red is
    // FF0000 here, while a TColor holds it in the low byte.
    EXPECT_EQ(Headless().Pixel(W->Handle(), swatch.X, swatch.Y) & 0xFFFFFF, 0xFF0000u);
    Pick("clRed");
    EXPECT_EQ(Prop(panel, "Color"), "clRed");
    // A font's sub-property, its row opened first.
    ClickRow("Font", P::Expander);
    EXPECT_TRUE(Grid()->Expanded("Font"));
    ClickRow("Font.Size", P::Name);
    Type("14");
    Key(VK_RETURN);
    EXPECT_EQ(Prop(panel, "Font.Size"), "14");
    // A double-click on an event names and creates its handler.
    ClickRow("OnClick", P::Value, true);
    // The click above has brought up the events page and selected the row; the double-click then
    // goes to the value cell.
    TPropertyGrid* events = Grid(true);
    DoubleClick(events, Centre(events->PartRect("OnClick", P::Value)));
    // The name is made of the component's name and the event's without its "On".
    EXPECT_EQ(Prop(panel, "OnClick"), "Panel1Click");
    EXPECT_EQ(W->Designer()->ShownMethod(), "Panel1Click");
}

TEST_F(DesignerWindowTest, ImageIndexListDrawsTheSpinnersImages) {
    W->OpenForm(VELTA_SOURCE_DIR "/examples/forms/imagelist.vfm");
    Pump();
    // The middle: the spinner's buttons keep their clicks in the designer.
    Click(W->Surface(), {76, 26});
    ASSERT_EQ(W->Designer()->SelectionText(), "spnBoth");
    ClickRow("ImageIndexMinus", TPropertyGrid::TPart::Button);
    TValueList* list = W->InspectorView()->Grid()->ValueList();
    ASSERT_TRUE(list->IsOpen());
    ASSERT_EQ(list->Values().size(), 2u); // one entry per image of the list
    EXPECT_EQ(list->Values()[0], "0");
    // The entry of image 0 shows the image: colours other than the list's own.
    const TRect r = list->EntryRect(0);
    std::set<TPixel> colours;
    // Just the first 20 columns are read, because the editor draws the image at the left of the
    // entry.
    for (Integer x = r.Left; x < r.Left + 20; ++x)
        for (Integer y = r.Top; y < r.Bottom; ++y) {
            const TPoint p = At(list, {x, y});
            colours.insert(Headless().Pixel(W->Handle(), p.X, p.Y) & 0xFFFFFF);
        }
    EXPECT_GE(colours.size(), 3u);
    Pick("1");
    EXPECT_EQ(Prop(Find("spnBoth"), "ImageIndexMinus"), "1");
}

TEST_F(DesignerWindowTest, ContextMenuVerbWithSubMenuAndTheButtonEditorsDialog) {
    Drop("TListBox", {16, 16});
    RightClick(W->Surface(), {30, 30});
    TMenuPopup* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    TMenuItem* columns = MenuItem(menu->Item(), "Columns");
    ASSERT_NE(columns, nullptr);
    ASSERT_GT(columns->Count(), 1);
    // A new list box has 0 columns, so the first entry, the one for none, carries the check mark.
    EXPECT_TRUE(columns->Items(0)->Checked());
    EXPECT_TRUE(MenuItem(menu->Item(), "Bring to Front"));
    EXPECT_TRUE(MenuItem(menu->Item(), "Align to Grid"));
    // Resting on Columns opens its sub-menu; a click on an entry runs it.
    const TPoint c = Centre(menu->ItemRect(columns));
    // The mouse only moves here; no press is needed for the sub-menu to come up.
    Headless().MouseMove(W->Handle(), At(menu, c));
    Pump();
    ASSERT_TRUE(menu->Submenu() && menu->Submenu()->IsOpen());
    TMenuPopup* sub = menu->Submenu();
    TMenuItem* two = columns->Items(2);
    // Copied before the click, because the menu closes with it and the item is not to be touched
    // afterwards.
    const String caption = two->Caption();
    Click(sub, Centre(sub->ItemRect(two)));
    EXPECT_FALSE(OpenMenu());
    const String columnsAfter = Prop(Find("ListBox1"), "Columns");
    EXPECT_NE(columnsAfter, "0") << caption;
    // One undo step.
    Key('Z', {TShiftStateFlag::ssCtrl});
    EXPECT_EQ(Prop(Find("ListBox1"), "Columns"), "0");

    // The button editor's dialog opens modally from the menu.
    Drop("TButton", {200, 16});
    RightClick(W->Surface(), {210, 20});
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    String shown;
    // The modal loop runs this when it has nothing to do. It has to be set before the click, as
    // nothing else would close the dialog and the click would not return.
    Headless().OnWait = [&] {
        // The handler may also be called while no dialog is open, hence the test for a modal form.
        if (TCustomForm* modal = Application->ModalForm()) {
            shown = modal->Caption();
            modal->SetModalResult(mrCancel);
        }
    };
    TMenuItem* edit = MenuItem(menu->Item(), "Edit Button...");
    Click(menu, Centre(menu->ItemRect(edit)));
    EXPECT_NE(shown.find("Button1"), String::npos) << shown;
}

TEST_F(DesignerWindowTest, SavedFormReopensEqualAndGoesOnTheRecentList) {
    Drop("TButton", {16, 16});
    Drop("TMvSpinner", {16, 64});
    const fs::path file = FFolder / "saved.vfm";
    Headless().FileDialogAnswers.push_back(file.string());
    W->Commands().Run("Save"); // never saved: Save asks for a name
    EXPECT_EQ(W->FileName(), file.string());
    EXPECT_FALSE(W->IsModified());
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("object MvSpinner1: TMvSpinner"), std::string::npos);
    ASSERT_TRUE(W->OpenForm(file.string()));
    // Reading the file and writing the form again gives the same text, so nothing is lost or
    // reordered on the way.
    EXPECT_EQ(W->Designer()->RootText(), text);
    EXPECT_EQ(W->Settings().Recent().front(), fs::absolute(file).lexically_normal().string());
    // The list lives in the user's config, newest first, at most ten.
    for (int i = 0; i < 12; ++i) {
        // With saved.vfm these twelve make 13 names, three more than the list keeps.
        const fs::path f = FFolder / ("f" + std::to_string(i) + ".vfm");
        W->SaveTo(f.string());
    }
    // A second settings object reads what was stored, so the check does not rest on the window's
    // own memory.
    TSettings again;
    ASSERT_EQ(again.Recent().size(), 10u);
    EXPECT_EQ(fs::path(again.Recent().front()).filename(), "f11.vfm");
    EXPECT_TRUE(fs::exists(FFolder / "config" / "velta-samples" / "designer.conf"));
    EXPECT_EQ(W->Commands().Item("Reopen")->Count(), 10);
}

TEST_F(DesignerWindowTest, AUsersFormWithUnknownClassesOpensAndSavesUnchanged) {
    // A form of an application: its own root class, handlers without code here,
    // classes and properties this library does not have; in canonical layout.
    const std::string fixture =
        ReadFile(fs::path(VELTA_SOURCE_DIR) / "tests/forms/real-world/customers.vfm");
    // rmKeep lets the reader hold on to classes it does not know. Reading and writing the fixture
    // once brings it into the writer's own layout, so the comparisons below are exact to the byte.
    std::unique_ptr<TComponent> kept(
        ReadComponentText(fixture, "customers.vfm", nullptr, TFormReadMode::rmKeep));
    const String text = WriteComponentText(kept.get());
    // Freed before the designer opens the same form, so two copies of it do not exist at once.
    kept.reset();
    const fs::path file = FFolder / "customers.vfm";
    std::ofstream(file, std::ios::binary) << text;
    ASSERT_TRUE(W->OpenForm(file.string()));
    EXPECT_EQ(W->Designer()->RootText(), text);
    const fs::path saved = FFolder / "saved.vfm";
    W->SaveTo(saved.string());
    EXPECT_EQ(ReadFile(saved), text);
}

TEST_F(DesignerWindowTest, UnsavedChangesAreAskedAbout) {
    Drop("TButton", {16, 16});
    // Each queued answer serves one message box. Cancel makes NewForm give up, and the button has
    // to be still there.
    Headless().MessageBoxAnswers.push_back(mrCancel);
    EXPECT_FALSE(W->NewForm());
    EXPECT_NE(Find("Button1"), nullptr);
    EXPECT_EQ(Headless().Messages().size(), 1u);
    EXPECT_NE(Headless().Messages().back().Text.find("Save changes to Form1?"), String::npos);
    Headless().MessageBoxAnswers.push_back(mrNo);
    EXPECT_TRUE(W->NewForm());
    EXPECT_EQ(Find("Button1"), nullptr);
    // Yes saves first.
    Drop("TEdit", {16, 16});
    const fs::path file = FFolder / "kept.vfm";
    // The form has no file yet, so Yes leads on to the save dialog; both queues need an answer.
    Headless().MessageBoxAnswers.push_back(mrYes);
    Headless().FileDialogAnswers.push_back(file.string());
    EXPECT_TRUE(W->CloseQuery());
    EXPECT_NE(ReadFile(file).find("Edit1: TEdit"), std::string::npos);
    // Nothing asked without changes.
    const std::size_t asked = Headless().Messages().size();
    EXPECT_TRUE(W->NewForm());
    EXPECT_EQ(Headless().Messages().size(), asked);
}

TEST_F(DesignerWindowTest, AutosaveEveryMinuteOfAModifiedFormIsOfferedBack) {
    const fs::path copy = W->Settings().AutosaveFile();
    // The application's clock is moved on by just over a minute, which lets the timer fire without
    // waiting.
    Application->AdvanceTime(61 * 1000);
    Pump();
    EXPECT_FALSE(fs::exists(copy)); // nothing to keep yet
    Drop("TButton", {16, 16});
    Application->AdvanceTime(61 * 1000);
    Pump();
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(ReadFile(copy), W->Designer()->RootText());
    // A session that ends without closing leaves the copy; the next offers it.
    auto next = std::make_unique<TDesignerWindow>(nullptr);
    // The first window is still open and modified, as after a crash; the new one uses the same
    // config folder and so finds the copy.
    Headless().MessageBoxAnswers.push_back(mrYes);
    EXPECT_TRUE(next->OfferAutosave());
    EXPECT_NE(next->Designer()->FindComponentPath("Button1"), nullptr);
    // The recovered form counts as changed, because its content is not in a file of the user's
    // yet.
    EXPECT_TRUE(next->IsModified());
    // Saving it ends the copy.
    next->SaveTo((FFolder / "recovered.vfm").string());
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(next->OfferAutosave());
}

TEST_F(DesignerWindowTest, RunShowsACopyReadFromTheText) {
    TComponent* b = Drop("TButton", {16, 16});
    TCustomForm* run = W->RunForm();
    ASSERT_NE(run, nullptr);
    EXPECT_NE(run, W->Designer()->Form());
    EXPECT_FALSE(run->IsDesigning());
    auto* copy = dynamic_cast<TButton*>(run->FindComponent("Button1"));
    ASSERT_NE(copy, nullptr);
    // The running button has the designed one's name but is another object, so what happens to it
    // does not reach the design.
    EXPECT_NE(copy, b);
    EXPECT_TRUE(Headless().WindowVisible(run->Handle()));
}

TEST_F(DesignerWindowTest, PackagesDialogListsAddsAndRemovesShowingRefusals) {
    const std::vector<const TDesignPackage*> loaded = LoadedDesignPackages();
    ASSERT_FALSE(loaded.empty());
    // The last one loaded: no other package requires it, so it may go.
    const TPackageAttributes first = loaded.back()->Attributes;
    const String file = loaded.back()->FileName;
    const std::size_t count = loaded.size();
    String listed;
    std::vector<std::size_t> counts;
    int step = 0;
    // Added again while loaded: refused; removed; added back.
    Headless().FileDialogAnswers = {file, file};
    // Runs each time the dialog is idle and carries out one step: add, remove, add again, close.
    Headless().OnWait = [&] {
        TCustomForm* dialog = Application->ModalForm();
        if (!dialog) return;
        auto* list = static_cast<TListBox*>(dialog->FindComponent("PackageList"));
        auto click = [&](const char* Name) {
            static_cast<TButton*>(dialog->FindComponent(Name))->InvokeClick();
        };
        // Noted before the step acts, so an entry shows the effect of the step before it.
        counts.push_back(LoadedDesignPackages().size());
        if (step == 0) {
            listed = list->Items()->Text();
            click("AddButton");
        } else if (step == 1) {
            for (Integer i = 0; i < list->Items()->Count(); ++i)
                if (list->Items()->Strings(i).find(first.Name) != String::npos)
                    list->SetItemIndex(i);
            click("RemoveButton");
        } else if (step == 2) {
            click("AddButton");
        } else {
            dialog->SetModalResult(mrOk);
        }
        ++step;
    };
    W->Commands().Run("Packages");
    EXPECT_NE(listed.find(first.Name), String::npos) << listed;
    EXPECT_NE(listed.find(first.Description), String::npos) << listed;
    ASSERT_EQ(Headless().Messages().size(), 1u);
    EXPECT_NE(Headless().Messages()[0].Text.find(first.Name + " is loaded already"), String::npos)
        << Headless().Messages()[0].Text;
    // At the start count, still count after the refused add, count - 1 after the removal and count
    // again after the second add.
    EXPECT_EQ(counts, (std::vector<std::size_t>{count, count, count - 1, count}));
    EXPECT_EQ(LoadedDesignPackages().size(), count);
    EXPECT_NE(W->Palette()->Button("TMvSpinner"), nullptr);
}

TEST_F(DesignerWindowTest, MainMenuAndToolBarShowTheActionsAndTheirState) {
    TCommandBar& c = W->Commands();
    ASSERT_EQ(W->Menu(), c.MainMenu());
    EXPECT_GT(W->MenuBar()->BarHeight(), 0);
    // Every tool button shows its action's picture and hint.
    Integer buttons = 0;
    for (Integer i = 0; i < c.ToolBar()->ButtonCount(); ++i) {
        TToolButton* b = c.ToolBar()->Buttons(i);
        // Separators have no action, so they are left out of the checks and of the count of 12.
        if (b->IsSeparator()) continue;
        ++buttons;
        ASSERT_NE(b->Action(), nullptr) << b->Name();
        EXPECT_GE(b->ImageIndex(), 0) << b->Name();
        EXPECT_FALSE(b->Hint().empty()) << b->Name();
    }
    EXPECT_EQ(buttons, 12);
    EXPECT_EQ(c.Action("Save")->Hint(), "Save (Ctrl+S)");
    // Undo follows the stack when the actions update, as the idle time does.
    W->UpdateActions();
    EXPECT_FALSE(c.Action("Undo")->Enabled());
    EXPECT_FALSE(static_cast<TToolButton*>(W->FindComponent("UndoButton"))->Enabled());
    TComponent* b = Drop("TButton", {16, 16});
    W->UpdateActions();
    EXPECT_TRUE(c.Action("Undo")->Enabled());
    EXPECT_TRUE(c.Item("Undo")->Enabled());
    // The menu bar's Edit list, clicked as a user clicks it.
    const TRect edit = W->MenuBar()->ItemRect(c.Menu("Edit"));
    Headless().Click(W->Handle(), Centre(edit)); // the bar starts the window
    Pump();
    TMenuPopup* list = c.OpenList();
    ASSERT_NE(list, nullptr);
    Click(list, Centre(list->ItemRect(c.Item("Delete"))));
    EXPECT_EQ(Find("Button1"), nullptr);
    // Shortcuts reach the actions, except the editing keys of a field.
    Key('Z', {TShiftStateFlag::ssCtrl});
    // Undoing a deletion creates the button again, so the old pointer is dead and has to be
    // fetched anew.
    b = Find("Button1");
    ASSERT_NE(b, nullptr);
    W->Designer()->SetSelection({b});
    Pump();
    TPropertyGrid* g = Grid();
    ASSERT_TRUE(g->SelectRow("Name"));
    g->Edit()->SetFocus();
    Pump();
    // With the focus in the inspector's field, Ctrl+Z belongs to the field: the button stays and
    // the designer's undo stack still has its steps.
    Key('Z', {TShiftStateFlag::ssCtrl});
    EXPECT_TRUE(W->Designer()->UndoStack().CanUndo());
    EXPECT_EQ(Find("Button1"), b);
    Key(VK_F10);
    EXPECT_TRUE(W->MenuBar()->InMenu());
}

TEST_F(DesignerWindowTest, CaptionFollowsTheTypingAsOneUndoStep) {
    TComponent* b = Drop("TButton", {16, 16});
    ClickRow("Caption", TPropertyGrid::TPart::Name);
    Type("G");
    EXPECT_EQ(Prop(b, "Caption"), "'G'");
    Type("o");
    EXPECT_EQ(Prop(b, "Caption"), "'Go'");
    // The caption is written after each letter, and the field must keep its own text and go on
    // taking letters while that happens.
    EXPECT_EQ(Grid()->Edit()->Text(), "Go");
    // Names are not renamed a letter at a time.
    ClickRow("Name", TPropertyGrid::TPart::Name);
    Type("x");
    EXPECT_EQ(b->Name(), "Button1");
    // Escape drops the typed x, so the undo that follows has to do with the caption alone.
    Key(VK_ESCAPE);
    // One undo goes straight back to 'Button1' and not to 'G', since both letters belong to the
    // same step.
    W->Commands().Run("Undo");
    EXPECT_EQ(Prop(b, "Caption"), "'Button1'");
    W->Commands().Run("Redo");
    EXPECT_EQ(Prop(b, "Caption"), "'Go'");
}

TEST_F(DesignerWindowTest, ASpinnersButtonsSelectAndDragItUnlessTheyAskForTheClick) {
    TComponent* s = Drop("TMvSpinner", {16, 16});
    ASSERT_NE(s, nullptr);
    auto* spinner = static_cast<TControl*>(s);
    // Remembered to show later that pressing the plus button did not step the spinner.
    const String value = Prop(s, "Value");
    W->Designer()->SetSelection({W->Designer()->Root()});
    Pump();
    // The plus button at the right end: a press selects, a drag moves.
    const TPoint plus{16 + spinner->Width() - 4, 16 + spinner->Height() / 2};
    Click(W->Surface(), plus);
    EXPECT_EQ(W->Designer()->SelectionText(), s->Name());
    // A move by 16 each way is two grid steps, so Left goes from 16 to 32 without rounding.
    Drag(W->Surface(), plus, {plus.X + 16, plus.Y + 16});
    EXPECT_EQ(Prop(s, "Left"), "32");
    EXPECT_EQ(Prop(s, "Value"), value);
    EXPECT_FALSE(static_cast<TWinControl*>(spinner)->Focused());

    // A cursor spinner's buttons step it on the surface and mark the form
    // changed; Shift and Alt leave the click to the designer.
    Headless().MessageBoxAnswers.push_back(mrNo);
    W->OpenForm(VELTA_SOURCE_DIR "/examples/forms/imagelist.vfm");
    Pump();
    ASSERT_FALSE(W->IsModified());
    Click(W->Surface(), {130, 26}, {TShiftStateFlag::ssShift, TShiftStateFlag::ssAlt});
    EXPECT_EQ(W->Designer()->SelectionText(), "spnBoth");
    EXPECT_EQ(Prop(Find("spnBoth"), "Value"), "12");
    // With the form selected, the plain click can be told apart: the selection stays on the form
    // while the value goes from 12 to 13.
    W->Designer()->SetSelection({W->Designer()->Root()});
    Click(W->Surface(), {130, 26});
    EXPECT_EQ(W->Designer()->SelectionText(), "ImagesForm");
    EXPECT_EQ(Prop(Find("spnBoth"), "Value"), "13");
    EXPECT_TRUE(W->IsModified());
    EXPECT_FALSE(static_cast<TWinControl*>(Find("spnBoth"))->Focused());
}

TEST_F(DesignerWindowTest, RemovingAPackageWhoseClassesTheFormUsesIsRefused) {
    TComponent* s = Drop("TMvDBSpinner", {16, 16});
    ASSERT_NE(s, nullptr);
    const TDesignPackage* db = nullptr;
    for (const TDesignPackage* p : LoadedDesignPackages())
        if (DesignRegistry().PackageOf(s->ClassType()) == p->Attributes.Name) db = p;
    ASSERT_NE(db, nullptr);
    const String name = db->Attributes.Name;
    Headless().OnWait = [&] {
        TCustomForm* dialog = Application->ModalForm();
        if (!dialog) return;
        // No message yet means the removal has not been tried. It is tried once, and the dialog
        // then closes on the same pass.
        if (Headless().Messages().empty()) {
            auto* list = static_cast<TListBox*>(dialog->FindComponent("PackageList"));
            // The space after the name keeps a package whose name merely starts the same from
            // matching.
            for (Integer i = 0; i < list->Items()->Count(); ++i)
                if (list->Items()->Strings(i).starts_with(name + " ")) list->SetItemIndex(i);
            static_cast<TButton*>(dialog->FindComponent("RemoveButton"))->InvokeClick();
        }
        dialog->SetModalResult(mrOk);
    };
    W->Commands().Run("Packages");
    ASSERT_EQ(Headless().Messages().size(), 1u);
    EXPECT_EQ(Headless().Messages()[0].Text, "Cannot unload " + name +
                                                 ": the designed Form1 holds MvDBSpinner1 of "
                                                 "class TMvDBSpinner from it");
    const std::vector<const TDesignPackage*> after = LoadedDesignPackages();
    // The package is still loaded as the same object, not unloaded and loaded again.
    EXPECT_NE(std::find(after.begin(), after.end(), db), after.end());
    EXPECT_NE(W->Palette()->Button("TMvDBSpinner"), nullptr);
}

// The form's Align and Anchors are for where it runs: in the designer it keeps
// the bounds it is saved with, however often the box follows it.
TEST_F(DesignerWindowTest, AlignedOrAnchoredFormKeepsItsBoundsOnTheSurface) {
    const std::pair<const char*, const char*> cases[] = {
        {"Align", "alRight"}, {"Align", "alClient"}, {"Anchors", "[akRight, akBottom]"}};
    for (const auto& [path, value] : cases) {
        // Assigned rather than appended, so the answer that the first, unchanged form does not
        // need is not left over for later.
        Headless().MessageBoxAnswers = {mrNo}; // the last case's form goes unsaved
        W->NewForm();
        Pump();
        TComponent* form = W->Designer()->Root();
        const String bounds = Prop(form, "Left") + " " + Prop(form, "Top") + " " +
                              Prop(form, "ClientWidth") + " " + Prop(form, "ClientHeight");
        // The value is set through the inspector, as a user would set it, and not on the form
        // object directly.
        W->Designer()->Inspector().SetValue({form}, path, value);
        Pump();
        ASSERT_EQ(Prop(form, path), value);
        const String text = W->Designer()->RootText();
        // Several rounds, because a form that shifted a little with each one would show it here.
        for (int i = 0; i < 3; ++i) {
            W->SurfaceBox()->Follow();
            Pump();
        }
        EXPECT_EQ(Prop(form, "Left") + " " + Prop(form, "Top") + " " + Prop(form, "ClientWidth") +
                      " " + Prop(form, "ClientHeight"),
                  bounds)
            << path << " = " << value;
        EXPECT_EQ(W->Designer()->RootText(), text) << path << " = " << value;
    }
}

// A control that kept its own press (a spinner's button) may take the release
// too; deleted afterwards, the surface goes on without it.
TEST_F(DesignerWindowTest, DeletedControlThatKeptItsPressLeavesTheSurfaceWorking) {
    auto* spinner = dynamic_cast<TControl*>(Drop("TMvStyleSpinner", {16, 16}));
    ASSERT_NE(spinner, nullptr);
    // The spinner's corner in the surface's coordinates, from which the drags below are measured.
    const TPoint o = W->Surface()->ScreenToClient(spinner->ClientToScreen({0, 0}));
    // Pressed on each of its parts.
    for (Integer x = 2; x < spinner->Width(); x += 4)
        Drag(W->Surface(), {o.X + x, o.Y + spinner->Height() / 2},
             {o.X + x + 6, o.Y + spinner->Height() / 2 + 3});
    // The next press is the form's.
    Click(W->Surface(), {300, 250});
    EXPECT_EQ(W->Designer()->SelectionText(), "Form1");
    // Selected from code, as the drags above may have left the spinner somewhere else.
    W->Designer()->SetSelection({spinner});
    W->Commands().Run("Delete");
    Pump();
    ASSERT_EQ(Find("MvStyleSpinner1"), nullptr);
    // If the surface still held on to the control that took the earlier presses, this press and
    // release would go to an object that no longer exists.
    Drag(W->Surface(), {300, 250}, {310, 255});
    Click(W->Surface(), {300, 250});
    EXPECT_EQ(W->Designer()->SelectionText(), "Form1");
}

// Down from a row being typed in keeps the value, which reads the rows again,
// and goes on to the next row.
TEST_F(DesignerWindowTest, ArrowFromAnEditedRowKeepsTheValueAndMovesOn) {
    TComponent* b = Drop("TButton", {16, 16});
    ClickRow("Caption", TPropertyGrid::TPart::Name);
    Type("Go");
    // One key does two things: it stores the typed text and then moves the selection down.
    Key(VK_DOWN);
    EXPECT_EQ(Prop(b, "Caption"), "'Go'");
    TPropertyGrid* g = Grid();
    // Read after the key, because storing the value rebuilds the rows and earlier row pointers
    // would be stale.
    const std::vector<const TPropertySheetRow*> shown = g->Shown();
    std::size_t at = 0;
    while (at < shown.size() && shown[at]->Path != "Caption")
        ++at;
    // Caption must have been found and must not be the last row, or there would be no next one to
    // compare with.
    ASSERT_LT(at + 1, shown.size());
    EXPECT_EQ(g->SelectedPath(), shown[at + 1]->Path);
}

} // namespace
