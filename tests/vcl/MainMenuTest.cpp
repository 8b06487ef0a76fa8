// The main menu of a form: its bar above the client area, lists that
// drop down from it with the mouse and the keyboard, shortcuts, streaming and
// drawing in each style.
#include "StdCtrlsTestSupport.h"

#include <vcl/Menus.h>
#include <vcl/Themes.h>
#include <vcl/classes/TextForm.h>
#include <vcl/menus/MenuBar.h>

using namespace vcl;
using namespace vcltest;

namespace {

class MainMenus : public StdCtrlsTest {
protected:
    TMainMenu* Menu = nullptr;
    TMenuItem *File = nullptr, *Open = nullptr, *Save = nullptr, *Edit = nullptr, *Copy = nullptr,
              *Gone = nullptr, *Help = nullptr;
    TEdit* Field = nullptr;
    TPanel* Top = nullptr;
    std::vector<String> Log;

    TMenuItem* Item(TMenuItem* Parent, const char* Caption) {
        auto* item = new TMenuItem(Form.get());
        item->SetCaption(Caption);
        item->SetOnClick([this, item](TObject*) { Log.push_back(StripHotkey(item->Caption())); });
        Parent->Add(item);
        return item;
    }

    void SetUp() override {
        StdCtrlsTest::SetUp();
        Menu = new TMainMenu(Form.get());
        Menu->SetName("MainMenu1");
        File = Item(Menu->Items(), "&File");
        Open = Item(File, "&Open");
        Save = Item(File, "&Save");
        Save->SetShortCut(TextToShortCut("Ctrl+S"));
        Edit = Item(Menu->Items(), "&Edit");
        Copy = Item(Edit, "&Copy");
        Gone = Item(Menu->Items(), "&Disabled");
        Gone->SetEnabled(false);
        Item(Gone, "Never");
        Help = Item(Menu->Items(), "&Help"); // an item of the bar without a list
        Top = Put<TPanel>("Panel1", Bounds(0, 0, 100, 30));
        Top->SetAlign(TAlign::alTop);
        Field = Put<TEdit>("Edit1", Bounds(10, 100, 150, 21));
        Form->SetMenu(Menu);
        Show();
        Field->SetFocus();
        Pump();
    }
    TMenuBar* Bar() { return Form->MenuBar(); }
    // The window point in the middle of Item on the bar: the bar starts the window.
    TPoint On(TMenuItem* Item) {
        const TRect r = Bar()->ItemRect(Item);
        return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // The window point on Item in List, which lies in the client area below the bar.
    TPoint In(TMenuPopup* List, TMenuItem* Item) {
        const TRect r = List->ItemRect(Item);
        return Point(List->Left() + r.Left + 20,
                     Bar()->BarHeight() + List->Top() + (r.Top + r.Bottom) / 2);
    }
    TMenuItem* Hot() { return Bar()->DropDown() ? Bar()->DropDown()->HotItem() : nullptr; }
    void Alt() {
        H.KeyDown(W(), VK_MENU, {ssAlt});
        H.KeyUp(W(), VK_MENU);
        Pump();
    }
};

TEST_F(MainMenus, TheBarLiesAboveTheClientAreaAndTheWindowGrowsToHoldIt) {
    ASSERT_NE(Bar(), nullptr);
    const Integer h = Bar()->BarHeight();
    EXPECT_GT(h, 10);
    // Not one of the form's controls: above its client area, which keeps its size.
    EXPECT_EQ(Bar()->Parent(), Form.get());
    for (Integer i = 0; i < Form->ControlCount(); ++i)
        EXPECT_NE(Form->Controls(i), Bar());
    EXPECT_EQ(Bar()->BoundsRect(), Rect(0, -h, Form->ClientWidth(), 0));
    EXPECT_EQ(Form->ClientRect(), Rect(0, 0, 400, 300));
    EXPECT_EQ(Form->WindowBounds(), Bounds(Form->Left(), Form->Top(), 400, 300 + h));
    EXPECT_EQ(Form->NativeWindow()->Surface().View().Height, 300 + h);
    EXPECT_EQ(Form->ClientOrigin(), Point(Form->Left(), Form->Top() + h));
    EXPECT_EQ(Top->Top(), 0);
    EXPECT_EQ(Top->WindowOrigin(), Point(0, h));
    // The items stand side by side, in order; hidden ones and lines take no room.
    EXPECT_LT(Bar()->ItemRect(File).Right, Bar()->ItemRect(Edit).Left + 1);
    Edit->SetVisible(false);
    EXPECT_TRUE(IsRectEmpty(Bar()->ItemRect(Edit)));
    EXPECT_EQ(Bar()->ItemRect(Gone).Left, Bar()->ItemRect(File).Right);
    // A menu with no items shows no bar; a form without a menu has none.
    Menu->Items()->Clear();
    EXPECT_EQ(Bar()->BarHeight(), 0);
    EXPECT_EQ(Form->NativeWindow()->Surface().View().Height, 300);
    EXPECT_EQ(Top->WindowOrigin(), Point(0, 0));
    Item(Menu->Items(), "&Back");
    EXPECT_EQ(Form->NativeWindow()->Surface().View().Height, 300 + h);
    EXPECT_EQ(Top->WindowOrigin(), Point(0, h));
    Form->SetMenu(nullptr);
    EXPECT_EQ(Form->MenuBar(), nullptr);
    EXPECT_EQ(Form->ClientHeight(), 300);
    EXPECT_EQ(Form->NativeWindow()->Surface().View().Height, 300);
    EXPECT_EQ(Top->Top(), 0);
    // The bar goes with its menu; a popup menu gets none.
    Form->SetMenu(Menu);
    delete Menu;
    EXPECT_EQ(Form->Menu(), nullptr);
    EXPECT_EQ(Form->MenuBar(), nullptr);
    EXPECT_EQ(Top->Top(), 0);
    auto* popup = new TPopupMenu(Form.get());
    Form->SetMenu(popup);
    EXPECT_EQ(Form->MenuBar(), nullptr);
}

TEST_F(MainMenus, APressOpensTheListBelowItsItemAndAClickChooses) {
    const TPoint file = On(File);
    ClickAt(file.X, file.Y);
    TMenuPopup* list = Bar()->DropDown();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Item(), File);
    EXPECT_EQ(list->Left(), Bar()->ItemRect(File).Left);
    EXPECT_EQ(list->Top(), 0); // just below the bar, in the client area
    EXPECT_EQ(Bar()->SelectedItem(), File);
    EXPECT_EQ(Hot(), nullptr); // opened by the mouse: nothing lit yet
    const TPoint save = In(list, Save);
    Move(Form.get(), save.X, save.Y);
    ClickAt(save.X, save.Y);
    EXPECT_EQ(Log, std::vector<String>{"Save"});
    EXPECT_EQ(Bar()->DropDown(), nullptr);
    EXPECT_FALSE(Bar()->InMenu());
    EXPECT_TRUE(Field->Focused());
}

TEST_F(MainMenus, MovingAlongTheBarSwitchesTheOpenListAndASecondPressClosesIt) {
    ClickAt(On(File).X, On(File).Y);
    Move(Form.get(), On(Edit).X, On(Edit).Y);
    ASSERT_NE(Bar()->DropDown(), nullptr);
    EXPECT_EQ(Bar()->DropDown()->Item(), Edit);
    // A disabled item opens nothing; the open list stays.
    Move(Form.get(), On(Gone).X, On(Gone).Y);
    EXPECT_EQ(Bar()->DropDown()->Item(), Edit);
    ClickAt(On(Edit).X, On(Edit).Y);
    EXPECT_EQ(Bar()->DropDown(), nullptr);
    EXPECT_FALSE(Bar()->InMenu());
    // Without an open list moving over the bar only lights its items.
    Move(Form.get(), On(File).X, On(File).Y);
    EXPECT_EQ(Bar()->DropDown(), nullptr);
    // An item without a list is chosen by its press; a disabled one by nothing.
    ClickAt(On(Gone).X, On(Gone).Y);
    ClickAt(On(Help).X, On(Help).Y);
    EXPECT_EQ(Log, std::vector<String>{"Help"});
    EXPECT_FALSE(Bar()->InMenu());
}

TEST_F(MainMenus, AltSelectsTheBarAndTheArrowsWorkIt) {
    Alt();
    EXPECT_TRUE(Bar()->InMenu());
    EXPECT_EQ(Bar()->SelectedItem(), File);
    EXPECT_EQ(Bar()->DropDown(), nullptr);
    Press(VK_RIGHT);
    EXPECT_EQ(Bar()->SelectedItem(), Edit);
    Press(VK_RIGHT); // over the disabled item
    EXPECT_EQ(Bar()->SelectedItem(), Help);
    Press(VK_RIGHT); // round the end
    EXPECT_EQ(Bar()->SelectedItem(), File);
    Press(VK_DOWN);
    ASSERT_NE(Bar()->DropDown(), nullptr);
    EXPECT_EQ(Hot(), Open); // opened by the keyboard: the first item lit
    Press(VK_RIGHT);
    EXPECT_EQ(Bar()->DropDown()->Item(), Edit);
    EXPECT_EQ(Hot(), Copy);
    Press(VK_LEFT);
    EXPECT_EQ(Bar()->DropDown()->Item(), File);
    Press(VK_ESCAPE); // back to the bar
    EXPECT_EQ(Bar()->DropDown(), nullptr);
    EXPECT_EQ(Bar()->SelectedItem(), File);
    Press(VK_ESCAPE);
    EXPECT_FALSE(Bar()->InMenu());
    // The keys went to the menu, not to the focused edit.
    EXPECT_TRUE(Field->Focused());
    EXPECT_EQ(Field->Text(), "");
    Type("x");
    EXPECT_EQ(Field->Text(), "x");
}

TEST_F(MainMenus, EnterChoosesAndAltOrF10LeaveAgain) {
    Alt();
    Press(VK_RETURN);
    Press(VK_DOWN);
    EXPECT_EQ(Hot(), Save);
    Press(VK_RETURN);
    EXPECT_EQ(Log, std::vector<String>{"Save"});
    EXPECT_FALSE(Bar()->InMenu());
    for (bool viaAlt : {true, false}) {
        Press(VK_F10);
        EXPECT_EQ(Bar()->SelectedItem(), File);
        if (viaAlt)
            Alt();
        else
            Press(VK_F10);
        EXPECT_FALSE(Bar()->InMenu()) << viaAlt;
    }
    // Alt with another key between is no menu key; nor is a click while it is down.
    H.KeyDown(W(), VK_MENU, {ssAlt});
    H.Key(W(), 'X', {ssAlt});
    H.KeyUp(W(), VK_MENU);
    Pump();
    EXPECT_FALSE(Bar()->InMenu());
    // A press outside the selected bar leaves it, and so does the form going inactive.
    Press(VK_F10);
    ClickAt(300, 250);
    EXPECT_FALSE(Bar()->InMenu());
    Press(VK_F10);
    Press(VK_DOWN);
    Form->SetActive(false);
    EXPECT_FALSE(Bar()->InMenu());
    EXPECT_EQ(Bar()->DropDown(), nullptr);
}

TEST_F(MainMenus, AltWithAnAcceleratorOpensItsItemAfterTheControlsAccelerators) {
    Press('E', {ssAlt});
    ASSERT_NE(Bar()->DropDown(), nullptr);
    EXPECT_EQ(Bar()->DropDown()->Item(), Edit);
    EXPECT_EQ(Hot(), Copy);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    // In the bar a plain letter opens its item.
    Press(VK_F10);
    Type("h");
    EXPECT_EQ(Log, std::vector<String>{"Help"});
    // A control's accelerator comes first; a disabled item's is none.
    auto* button = Put<TButton>("Button1", Bounds(200, 100, 75, 25));
    button->SetCaption("&Edit here");
    button->SetOnClick([this](TObject*) { Log.push_back("button"); });
    Press('E', {ssAlt});
    EXPECT_EQ(Log.back(), "button");
    EXPECT_FALSE(Bar()->InMenu());
    Press('D', {ssAlt});
    EXPECT_FALSE(Bar()->InMenu());
}

TEST_F(MainMenus, ShortCutsOfEnabledItemsWorkWithTheBarClosed) {
    Press('S', {ssCtrl});
    EXPECT_EQ(Log, std::vector<String>{"Save"});
    Save->SetEnabled(false);
    Press('S', {ssCtrl});
    EXPECT_EQ(Log.size(), 1u);
    File->SetEnabled(false);
    Save->SetEnabled(true);
    Press('S', {ssCtrl});
    EXPECT_EQ(Log.size(), 1u);
}

TEST_F(MainMenus, AFormStoresItsMenuAndReadsItBackWithTheBar) {
    Form->SetName("Form1");
    Menu->SetAutoMerge(false);
    const String text = WriteComponentText(Form.get());
    EXPECT_NE(text.find("  Menu = MainMenu1\n"), String::npos);
    EXPECT_NE(text.find("  object MainMenu1: TMainMenu\n    object "), String::npos);
    EXPECT_EQ(text.find("AutoMerge"), String::npos); // the default is not stored
    std::unique_ptr<TComponent> again(ReadComponentText(text, "again.vfm"));
    auto* form = As<TForm>(again.get());
    auto* menu = As<TMainMenu>(form->FindComponent("MainMenu1"));
    ASSERT_EQ(form->Menu(), menu);
    ASSERT_NE(form->MenuBar(), nullptr);
    EXPECT_EQ(menu->Items()->Count(), 4);
    EXPECT_EQ(menu->Items()->Items(0)->Count(), 2);
    EXPECT_EQ(As<TPanel>(form->FindComponent("Panel1"))->Top(), 0);
    EXPECT_EQ(WriteComponentText(form), text);
    menu->SetAutoMerge(true);
    EXPECT_NE(WriteComponentText(form).find("    AutoMerge = True\n"), String::npos);
}

TEST_F(MainMenus, ChangingTheItemsClosesAnOpenListAndKeepsTheBarRight) {
    ClickAt(On(File).X, On(File).Y);
    ASSERT_NE(Bar()->DropDown(), nullptr);
    delete Save;
    EXPECT_EQ(Bar()->DropDown(), nullptr);
    EXPECT_FALSE(Bar()->InMenu());
    // The selected item going leaves the bar too.
    Press(VK_F10);
    Press(VK_LEFT); // round to the last item
    EXPECT_EQ(Bar()->SelectedItem(), Help);
    delete File;
    Pump();
    EXPECT_FALSE(Bar()->InMenu());
    EXPECT_EQ(Bar()->ItemRect(Edit).Left, ScaleToScreen(2)); // first now
    ClickAt(On(Edit).X, On(Edit).Y);
    EXPECT_EQ(Bar()->DropDown()->Item(), Edit);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    EXPECT_FALSE(Bar()->InMenu());
}

TEST_F(MainMenus, TheListsShowTheItemsPicturesFromTheMenusImages) {
    auto* images = new TImageList(Form.get());
    TBitmap red(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(Rect(0, 0, 16, 16));
    images->Add(&red, nullptr);
    Menu->SetImages(images);
    Save->SetImageIndex(0);
    ClickAt(On(File).X, On(File).Y);
    TMenuPopup* list = Bar()->DropDown();
    ASSERT_NE(list, nullptr);
    const TRect save = list->ItemRect(Save), open = list->ItemRect(Open);
    const auto red32 = PixelToColor(ColorToPixel(clRed));
    const Integer top = Bar()->BarHeight() + list->Top();
    EXPECT_EQ(PixelAt(list->Left() + 12, top + (save.Top + save.Bottom) / 2), red32);
    EXPECT_NE(PixelAt(list->Left() + 12, top + (open.Top + open.Bottom) / 2), red32);
    delete images; // the menu forgets it
    EXPECT_EQ(Menu->Images(), nullptr);
}

TEST_F(MainMenus, TheBarIsDrawnInTheStylesColours) {
    for (const char* style : {"Classic", "System", "Midnight"}) {
        TStyleManager::SetStyle(style);
        Form->Invalidate();
        Pump();
        const TControlLook look = TControlLook::Current();
        auto color = [](TColor C) { return PixelToColor(ColorToPixel(C)); };
        const TRect file = Bar()->ItemRect(File);
        const Integer bottom = Bar()->BarHeight() - 1;
        EXPECT_EQ(PixelAt(Form->ClientWidth() - 5, 3), color(look.Face())) << style;
        EXPECT_EQ(PixelAt(Form->ClientWidth() - 5, bottom), color(look.Line())) << style;
        EXPECT_EQ(PixelAt(file.Left + 1, file.Top + 1), color(look.Face())) << style;
        // Selected: the highlight with its text colour.
        Press(VK_F10);
        EXPECT_EQ(PixelAt(file.Left + 1, file.Top + 1), color(look.Highlight())) << style;
        std::set<TColor> ink;
        for (Integer x = file.Left; x < file.Right; ++x)
            for (Integer y = file.Top; y < file.Bottom; ++y)
                ink.insert(PixelAt(x, y));
        EXPECT_TRUE(ink.count(color(look.HighlightText()))) << style;
        Press(VK_ESCAPE);
        // Disabled: greyed text.
        const TRect gone = Bar()->ItemRect(Gone);
        ink.clear();
        for (Integer x = gone.Left; x < gone.Right; ++x)
            for (Integer y = gone.Top; y < gone.Bottom; ++y)
                ink.insert(PixelAt(x, y));
        EXPECT_TRUE(ink.count(color(look.DisabledText()))) << style;
        EXPECT_FALSE(ink.count(color(look.FaceText()))) << style;
    }
    TStyleManager::SetStyle("Classic");
}

} // namespace

namespace {

// A form file with a main menu over aligned and anchored controls, as a user keeps it.
const char* const MenuFormText = R"(object Form1: TForm
  Left = 0
  Top = 0
  Caption = 'Editor'
  ClientHeight = 240
  ClientWidth = 320
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Segoe UI'
  Font.Style = []
  Menu = MainMenu1
  PixelsPerInch = 96
  object ToolBar1: TToolBar
    Left = 0
    Top = 0
    Width = 320
    Height = 29
    TabOrder = 0
  end
  object Memo1: TMemo
    Left = 0
    Top = 29
    Width = 320
    Height = 211
    Align = alClient
    Color = clYellow
    TabOrder = 1
  end
  object Button1: TButton
    Left = 232
    Top = 200
    Width = 75
    Height = 25
    Anchors = [akRight, akBottom]
    Caption = 'OK'
    TabOrder = 2
  end
  object MainMenu1: TMainMenu
    object mnuFile: TMenuItem
      Caption = '&File'
      object mnuOpen: TMenuItem
        Caption = '&Open'
      end
    end
  end
end
)";

class MainMenuForms : public StdCtrlsTest {};

TEST_F(MainMenuForms, AFormWithAMenuReadsAndWritesBackAsItsFileStoresIt) {
    std::unique_ptr<TComponent> read(ReadComponentText(MenuFormText, "editor.vfm"));
    auto* form = As<TForm>(read.get());
    ASSERT_NE(form->MenuBar(), nullptr);
    EXPECT_EQ(form->ClientHeight(), 240);
    EXPECT_EQ(As<TToolBar>(form->FindComponent("ToolBar1"))->Top(), 0);
    EXPECT_EQ(WriteComponentText(form), MenuFormText);
    std::unique_ptr<TComponent> again(ReadComponentText(WriteComponentText(form), "again.vfm"));
    EXPECT_EQ(WriteComponentText(again.get()), MenuFormText);
    // Shown, with its window made and the bar measured, nothing moves.
    form->Show();
    Pump();
    EXPECT_EQ(form->ClientRect(), Rect(0, 0, 320, 240));
    EXPECT_EQ(As<TControl>(form->FindComponent("ToolBar1"))->Top(), 0);
    EXPECT_EQ(As<TControl>(form->FindComponent("Memo1"))->BoundsRect(), Bounds(0, 29, 320, 211));
    EXPECT_EQ(As<TControl>(form->FindComponent("Button1"))->Top(), 200);
}

TEST_F(MainMenuForms, ChildrenPaintAndTakeTheMouseBelowTheBar) {
    std::unique_ptr<TComponent> read(ReadComponentText(MenuFormText, "editor.vfm"));
    auto* form = As<TForm>(read.get());
    auto* memo = As<TMemo>(form->FindComponent("Memo1"));
    auto* button = As<TButton>(form->FindComponent("Button1"));
    Integer clicks = 0;
    button->SetOnClick([&](TObject*) { ++clicks; });
    form->Show();
    Pump();
    const HWND w = form->Handle();
    const Integer h = form->MenuBar()->BarHeight();
    ASSERT_GT(h, 0);
    auto pixel = [&](Integer X, Integer Y) { return PixelToColor(H.Pixel(w, X, Y)); };
    const auto yellow = PixelToColor(ColorToPixel(clYellow));
    // Window pixels: the bar in the strip above, the client area below it.
    EXPECT_EQ(pixel(160, h - 1), PixelToColor(ColorToPixel(TControlLook::Current().Line())));
    EXPECT_EQ(pixel(5, h + memo->Top() + 5), yellow);
    EXPECT_NE(pixel(5, memo->Top() - 5 + h), yellow); // the tool bar above the memo
    EXPECT_NE(pixel(5, h - 3), yellow);
    // A click at the button's stored place, the bar's height down in the window.
    Click(form, button->Left() + 5, h + button->Top() + 5);
    EXPECT_EQ(clicks, 1);
    Click(form, button->Left() + 5, button->Top() + 5); // where the old layout had it
    EXPECT_EQ(clicks, 1);
    // The window grows; the anchored button follows the client area's corner.
    H.ResizeWindow(w, {360, 280 + h});
    Pump();
    EXPECT_EQ(form->ClientRect(), Rect(0, 0, 360, 280));
    EXPECT_EQ(button->BoundsRect(), Bounds(272, 240, 75, 25));
    Click(form, 272 + 5, h + 240 + 5);
    EXPECT_EQ(clicks, 2);
    // A press on the bar opens its item's list just below it.
    const TRect file = form->MenuBar()->ItemRect(As<TMenuItem>(form->FindComponent("mnuFile")));
    Click(form, file.Left + 5, file.Top + 5);
    TMenuPopup* list = form->MenuBar()->DropDown();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ClientToScreen(Point(0, 0)), form->ClientToScreen(Point(file.Left, 0)));
    EXPECT_EQ(form->ClientToScreen(Point(0, 0)), Point(form->Left(), form->Top() + h));
    EXPECT_EQ(form->ScreenToClient(Point(form->Left(), form->Top())), Point(0, -h));
}

} // namespace
