// Page controls with their sheets, and tab controls: which page shows, the
// user's ways to another tab and the veto, tabs that scroll, streaming and
// drawing in each style.
#include "StdCtrlsTestSupport.h"

#include <vcl/Themes.h>
#include <vcl/classes/TextForm.h>

using namespace vcl;
using namespace vcltest;

namespace {

// Exercises page controls and plain tab controls on a shown form, through code, mouse and keys.
// The first fixture holds three sheets, and its handlers log each change and refuse to let the
// user leave Events; the second holds a tab control with three captions and counts its changes. A
// change made by code runs no handler and so escapes the refusal, which the tests use to get back
// to a known page. Both controls stand at 10, 10 on the form, so the tests add 10 to the control's
// own coordinates before clicking or reading pixels.
class PageControls : public StdCtrlsTest {
protected:
    TPageControl* Pages = nullptr;
    TTabSheet* General = nullptr;
    TTabSheet* Layout = nullptr;
    TTabSheet* Events = nullptr;
    TEdit* NameEdit = nullptr;
    std::vector<String> Log;

    void SetUp() override {
        StdCtrlsTest::SetUp();
        Pages = Put<TPageControl>("pgcInspector", Bounds(10, 10, 300, 200));
        General = AddSheet("tshGeneral", "General");
        Layout = AddSheet("tshLayout", "Layout");
        Events = AddSheet("tshEvents", "Events");
        NameEdit = Put<TEdit>("edtName", Bounds(8, 8, 120, 21), General);
        Put<TEdit>("edtLeft", Bounds(8, 8, 120, 21), Layout);
        // Runs before the change, while ActivePage is still the old page. Clearing Allow keeps
        // that page, which happens here only while Events is active.
        Pages->SetOnChanging([this](TObject*, bool& Allow) {
            Log.push_back("changing from " + Pages->ActivePage()->Caption());
            Allow = Pages->ActivePage() != Events;
        });
        // Runs after the change, so ActivePage is already the new page.
        Pages->SetOnChange(
            [this](TObject*) { Log.push_back("change to " + Pages->ActivePage()->Caption()); });
        Show();
    }
    void TearDown() override {
        // The style is global and the drawing test ends in the last style of its list. Without the
        // reset, later tests would start in that style.
        TStyleManager::SetStyle(TStyleManager::ClassicStyleName);
        StdCtrlsTest::TearDown();
    }
    TTabSheet* AddSheet(const char* Name, const char* Caption) {
        auto* sheet = new TTabSheet(Form.get());
        sheet->SetName(Name);
        sheet->SetCaption(Caption);
        // Joining the page control puts the sheet behind those already there, so the order of the
        // calls is the order of the pages.
        sheet->SetPageControl(Pages);
        return sheet;
    }
    void ClickTab(Integer Index) {
        // TabRect counts from the page control's corner. A tab from 2 to 52 has its middle at 27
        // and is clicked at form x = 37.
        const TRect r = Pages->TabRect(Index);
        ClickAt(10 + (r.Left + r.Right) / 2, 10 + (r.Top + r.Bottom) / 2);
    }
};

TEST_F(PageControls, TheFirstPageShowsAndCodeChangesPagesWithoutEvents) {
    ASSERT_EQ(Pages->PageCount(), 3);
    EXPECT_EQ(Pages->ActivePage(), General);
    EXPECT_TRUE(General->Visible());
    EXPECT_FALSE(Layout->Visible());
    // The sheet fills the room below the tabs.
    EXPECT_EQ(General->BoundsRect(), Pages->DisplayRect());
    // A sheet's Top counts from the page control's edge, so this is the room taken by the tabs.
    EXPECT_GT(General->Top(), 10);

    Pages->SetActivePage(Events);
    EXPECT_TRUE(Events->Visible());
    EXPECT_FALSE(General->Visible());
    EXPECT_EQ(Pages->TabIndex(), 2);
    // Leaves Events without trouble: OnChanging would have refused, but code does not ask it.
    Pages->SetTabIndex(1);
    EXPECT_EQ(Pages->ActivePage(), Layout);
    Pages->SetActivePageIndex(0);
    EXPECT_EQ(Pages->ActivePage(), General);
    EXPECT_TRUE(Log.empty());

    // Another control's sheet is refused.
    TPageControl other(nullptr);
    // Declared after other, so it is destroyed first, while its page control still exists.
    TTabSheet stray(nullptr);
    stray.SetPageControl(&other);
    // The call is ignored without an exception and the active page stays.
    Pages->SetActivePage(&stray);
    EXPECT_EQ(Pages->ActivePage(), General);
}

TEST_F(PageControls, AFormNotShownYetShowsWithTheFocusOffThePageCodeHid) {
    // SetUp has already shown the form, so it is hidden to set the active control and page while
    // nothing is on screen.
    Form->Hide();
    Form->SetActiveControl(NameEdit);
    // This hides General and the edit on it. A hidden control cannot take the focus when the form
    // shows, so the active control moves to the page control.
    Pages->SetActivePage(Layout);
    EXPECT_EQ(Form->ActiveControl(), Pages);
    Show();
    EXPECT_EQ(Form->FocusedControl(), Pages);
    EXPECT_TRUE(Layout->Showing());
}

TEST_F(PageControls, SheetsMoveHideTheirTabsAndLeave) {
    // The order is now Events, General, Layout. General stays the active page and only its index
    // changes, from 0 to 1.
    Events->SetPageIndex(0);
    EXPECT_EQ(Pages->Pages(0), Events);
    EXPECT_EQ(General->PageIndex(), 1);
    EXPECT_EQ(Pages->TabIndex(), 1);
    // Tab indexes count only the visible tabs, while page indexes count every sheet. General keeps
    // page index 1 but becomes tab 0.
    Events->SetTabVisible(false);
    EXPECT_EQ(Pages->TabIndex(), 0); // General is now the first tab
    EXPECT_EQ(Events->TabIndex(), -1);
    Pages->SetActivePage(Events); // a page without a tab can still show
    EXPECT_EQ(Pages->TabIndex(), -1);
    Pages->SetActivePage(Layout);
    // Deleting the active page shows the next one.
    delete Layout;
    // Layout was the last page, so there is nothing after it; the page before it, General, takes
    // over.
    EXPECT_EQ(Pages->ActivePage(), General);
    EXPECT_TRUE(General->Visible());
    EXPECT_EQ(Pages->PageCount(), 2);
    EXPECT_THROW(Pages->Pages(2), EListError);
    // Taking the sheet out drops it from the page list without destroying it, which is why it is
    // deleted separately below.
    General->SetPageControl(nullptr);
    EXPECT_EQ(Pages->PageCount(), 1);
    delete General;
}

TEST_F(PageControls, AClickOnATabAsksOnChangingAndMovesTheFocusOffTheOldPage) {
    NameEdit->SetFocus();
    ClickTab(1);
    EXPECT_EQ(Pages->ActivePage(), Layout);
    EXPECT_TRUE(Pages->Focused()); // the edit went out of sight
    ClickTab(2);
    ClickTab(0); // refused while Events shows
    EXPECT_EQ(Pages->ActivePage(), Events);
    ClickTab(2); // the active tab: nothing to ask
    // The refused click leaves "changing from Events" with no "change to" after it, and the click
    // on the active tab adds nothing.
    EXPECT_EQ(Log, (std::vector<String>{"changing from General", "change to Layout",
                                        "changing from Layout", "change to Events",
                                        "changing from Events"}));
}

TEST_F(PageControls, ArrowsAndCtrlTabTurnThePages) {
    Pages->SetFocus();
    Press(VK_RIGHT);
    EXPECT_EQ(Pages->ActivePage(), Layout);
    Press(VK_LEFT);
    // The arrow keys stop at the ends, unlike Ctrl+Tab, which wraps around.
    Press(VK_LEFT); // already the first
    EXPECT_EQ(Pages->ActivePage(), General);
    Press(VK_END);
    EXPECT_EQ(Pages->ActivePage(), Events);
    // Set by code because a key press could not leave Events: OnChanging would refuse it.
    Pages->SetActivePage(General);
    // From a control on a page; backwards from the first wraps to the last.
    NameEdit->SetFocus();
    Press(VK_TAB, {ssCtrl});
    EXPECT_EQ(Pages->ActivePage(), Layout);
    // The first press goes back from Layout to General, the second wraps from there to Events.
    Press(VK_TAB, {ssCtrl, ssShift});
    Press(VK_TAB, {ssCtrl, ssShift});
    EXPECT_EQ(Pages->ActivePage(), Events);
    Press(VK_TAB, {ssCtrl}); // refused by OnChanging
    EXPECT_EQ(Pages->ActivePage(), Events);
    // A plain Tab still moves the focus.
    Pages->SetActivePage(General);
    Pages->SetFocus();
    // With the focus on the page control itself, the next stop is the first control on the active
    // page.
    Press(VK_TAB);
    EXPECT_TRUE(NameEdit->Focused());
}

TEST_F(PageControls, TabsThatDoNotFitScroll) {
    // Three tabs fit, so there are no scroll buttons and their rectangle is empty.
    EXPECT_TRUE(IsRectEmpty(Pages->ScrollButtonRect(true)));
    // Twelve more sheets make fifteen, so the last tab has index 14.
    for (Integer i = 0; i < 12; ++i)
        AddSheet(("tshMore" + IntToStr(i)).c_str(), ("More pages " + IntToStr(i)).c_str());
    const TRect forward = Pages->ScrollButtonRect(true);
    const TRect back = Pages->ScrollButtonRect(false);
    ASSERT_FALSE(IsRectEmpty(forward));
    EXPECT_EQ(forward.Right, Pages->Width());
    EXPECT_TRUE(IsRectEmpty(Pages->TabRect(14))); // beyond the buttons
    Pages->SetFocus();
    Log.clear();
    // Choosing the last tab must also scroll it into view, clear of the back button.
    Press(VK_END);
    EXPECT_EQ(Pages->TabIndex(), 14);
    EXPECT_GT(Pages->FirstTab(), 0);
    EXPECT_FALSE(IsRectEmpty(Pages->TabRect(14)));
    EXPECT_LE(Pages->TabRect(14).Right, back.Left);
    const Integer first = Pages->FirstTab();
    ClickAt(10 + (back.Left + back.Right) / 2, 10 + (back.Top + back.Bottom) / 2);
    EXPECT_EQ(Pages->FirstTab(), first - 1);
    // The first click undoes the step back and the second must do nothing, because the last tab is
    // already in full view.
    ClickAt(10 + (forward.Left + forward.Right) / 2, 10 + (forward.Top + forward.Bottom) / 2);
    ClickAt(10 + (forward.Left + forward.Right) / 2, 10 + (forward.Top + forward.Bottom) / 2);
    EXPECT_EQ(Pages->FirstTab(), first); // no further than the last tab needs
    EXPECT_EQ(Pages->TabIndex(), 14);    // scrolling the tabs does not change the page
}

TEST_F(PageControls, InTheDesignerTheTabsStillTurnThePages) {
    Form->SetDesigning(true);
    ClickTab(2);
    EXPECT_EQ(Pages->ActivePage(), Events);
    EXPECT_TRUE(Log.empty());    // the designer's choice runs no handler
    // This point lies on the sheet, well below the tabs, so the click must not count as a choice
    // of tab.
    ClickAt(10 + 150, 10 + 100); // the page itself is the designer's
    EXPECT_EQ(Pages->ActivePage(), Events);
    Form->SetDesigning(false);
}

TEST_F(PageControls, PagesStreamInOrderWithTheActivePage) {
    Pages->SetActivePage(Layout);
    Form->SetName("Form1");
    const String text = WriteComponentText(Form.get());
    // The active page is stored by name, and properties come before the sheets in the text. The
    // reader meets the name before the sheet exists and has to resolve it later.
    EXPECT_NE(text.find("    ActivePage = tshLayout\n"), String::npos) << text;
    // The child object follows the caption directly, so the sheet stores no bounds or visibility
    // of its own.
    EXPECT_NE(text.find("    object tshGeneral: TTabSheet\n      Caption = 'General'\n"
                        "      object edtName: TEdit\n"),
              String::npos)
        << text;
    std::unique_ptr<TComponent> again(ReadComponentText(text, "again.vfm"));
    auto* pages = As<TPageControl>(again->FindComponent("pgcInspector"));
    ASSERT_EQ(pages->PageCount(), 3);
    EXPECT_EQ(pages->ActivePage()->Name(), "tshLayout");
    EXPECT_EQ(pages->Pages(2)->Caption(), "Events");
    // Visibility was not in the text; it has to follow from the active page after reading.
    EXPECT_TRUE(pages->ActivePage()->Visible());
    EXPECT_FALSE(pages->Pages(0)->Visible());
    EXPECT_EQ(pages->TabIndex(), 1);
    EXPECT_EQ(WriteComponentText(again.get()), text);
}

TEST_F(PageControls, EachStyleDrawsTheTabsThePageAndTheFocus) {
    Pages->SetFocus();
    for (const char* name : {"Classic", "System", "Midnight"}) {
        SCOPED_TRACE(name);
        TStyleManager::SetStyle(name);
        // The round before left the control disabled, and a disabled control cannot hold the
        // focus, so it is enabled first and focused again.
        Pages->SetEnabled(true);
        Pages->SetFocus();
        Pump();
        // Read after SetStyle, so the expected colours belong to the style being drawn.
        const TControlLook look = TControlLook::Current();
        const TRect active = Pages->TabRect(0);
        const TRect other = Pages->TabRect(2);
        // The active tab has a highlight line along its top edge. The other tab is sampled a
        // little lower, on its plain face.
        EXPECT_EQ(PixelAt(10 + active.Left + 4, 10 + active.Top), ColorToRGB(look.Highlight()));
        EXPECT_EQ(PixelAt(10 + other.Left + 2, 10 + other.Top + 3),
                  ColorToRGB(look.Button(TLookState::Normal).Face));
        EXPECT_EQ(PixelAt(10 + 150, 10 + 150), ColorToRGB(look.Face())); // the sheet
        EXPECT_EQ(PixelAt(10, 10 + 150), ColorToRGB(look.Line()));       // the frame
        // The focus frame sits inside the active tab.
        const Integer middle = 10 + (active.Top + active.Bottom) / 2;
        // Two neighbouring pixels must differ where the left side of the focus frame runs.
        EXPECT_NE(PixelAt(10 + active.Left + 3, middle), PixelAt(10 + active.Left + 2, middle));

        Pages->SetEnabled(false);
        Pump();
        // When disabled, the active tab's top line falls back to the ordinary line colour.
        EXPECT_EQ(PixelAt(10 + active.Left + 4, 10 + active.Top), ColorToRGB(look.Line()));
    }
}

TEST_F(PageControls, TabsStandOnTheSideTabPositionNames) {
    struct Case {
        TTabPosition Position;
        // Tab is the rectangle of the second tab, Page the control's client area and Display the
        // area left for the sheet.
        bool (*Placed)(const TRect& Tab, const TRect& Page, const TRect& Display);
    };
    const Case cases[] = {
        {TTabPosition::tpBottom,
         [](const TRect& T, const TRect& P, const TRect& D) {
             // Besides lying below the display area, the tabs must free the room at the top, where
             // only 4 pixels of border remain.
             return T.Top >= D.Bottom && T.Bottom <= P.Height() && D.Top == 4;
         }},
        {TTabPosition::tpLeft,
         [](const TRect& T, const TRect&, const TRect& D) {
             return T.Right <= D.Left && T.Top < T.Bottom && T.Bottom < D.Bottom;
         }},
        {TTabPosition::tpRight,
         [](const TRect& T, const TRect& P, const TRect& D) {
             return T.Left >= D.Right && T.Right <= P.Width();
         }},
        {TTabPosition::tpTop,
         [](const TRect& T, const TRect&, const TRect& D) { return T.Bottom <= D.Top + 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Position));
        Pages->SetTabPosition(c.Position);
        Pump();
        const TRect display = Pages->DisplayRect();
        // The sheet has to follow the display area each time the tabs change sides.
        EXPECT_EQ(General->BoundsRect(), display);
        EXPECT_TRUE(c.Placed(Pages->TabRect(1), Pages->ClientRect(), display));
        // The tabs still answer the mouse and stand apart.
        ClickTab(1);
        EXPECT_EQ(Pages->ActivePage(), Layout);
        TRect overlap;
        // The first and third tabs are compared, since they must stay apart in a row as well as in
        // a column.
        EXPECT_FALSE(IntersectRect(overlap, Pages->TabRect(0), Pages->TabRect(2)));
        // Back to the first page, so that the next round's click is a real change and General's
        // bounds are checked while it shows.
        Pages->SetActivePage(General);
    }
    // The loop ended with the tabs on top, so another side is set before looking for the property
    // in the text.
    Pages->SetTabPosition(TTabPosition::tpLeft);
    Form->SetName("Form1");
    const String text = WriteComponentText(Form.get());
    EXPECT_NE(text.find("    TabPosition = tpLeft\n"), String::npos);
}

TEST_F(PageControls, MultiLineTabsWrapAndTheChosenRowMeetsThePage) {
    for (Integer i = 0; i < 6; ++i)
        AddSheet(("tshMore" + IntToStr(i)).c_str(), ("More pages " + IntToStr(i)).c_str());
    // Measured while the tabs still share one row, for comparison once they wrap.
    const Integer oneRow = Pages->DisplayRect().Top;
    Pages->SetMultiLine(true);
    Pump();
    EXPECT_TRUE(IsRectEmpty(Pages->ScrollButtonRect(true)));
    EXPECT_GT(Pages->DisplayRect().Top, oneRow); // more rows take more room
    EXPECT_EQ(General->BoundsRect().Top, Pages->DisplayRect().Top);
    const Integer last = Pages->PageCount() - 1;
    // The first tab's row lies next to the page until another row's tab is chosen.
    EXPECT_GT(Pages->TabRect(0).Top, Pages->TabRect(last).Top);
    Pages->SetFocus();
    // The rows trade places: the chosen tab's row moves down next to the page, so its Top becomes
    // the larger one.
    Press(VK_END);
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(last));
    EXPECT_GT(Pages->TabRect(last).Top, Pages->TabRect(0).Top);
    EXPECT_FALSE(IsRectEmpty(Pages->TabRect(last)));
    // Every tab takes a click wherever its row went.
    Pages->SetOnChanging(nullptr);
    // OnChanging is gone by now; it would refuse to leave Events, and the loop would stick at page
    // 2.
    for (Integer i = 0; i <= last; ++i) {
        // Asked for again in each round, because the previous click may have moved the rows.
        const TRect r = Pages->TabRect(i);
        ClickAt(10 + (r.Left + r.Right) / 2, 10 + (r.Top + r.Bottom) / 2);
        EXPECT_EQ(Pages->ActivePage(), Pages->Pages(i)) << i;
    }
    Form->SetName("Form1");
    EXPECT_NE(WriteComponentText(Form.get()).find("    MultiLine = True\n"), String::npos);
}

class TabControls : public StdCtrlsTest {
protected:
    TTabControl* Tabs = nullptr;
    Counter Changes;

    void SetUp() override {
        StdCtrlsTest::SetUp();
        Tabs = Put<TTabControl>("tabFilter", Bounds(10, 10, 300, 120));
        Tabs->Tabs()->SetCommaText("All,Open,Closed");
        // The new index is recorded as text, so the tests can check the order of the changes as
        // well as their number.
        Tabs->SetOnChange(Changes.Event([this] { return IntToStr(Tabs->TabIndex()); }));
        Show();
    }
};

TEST_F(TabControls, TabsComeFromTheListAndTheIndexStaysInside) {
    // Unlike a page control, a tab control starts with no tab chosen.
    EXPECT_EQ(Tabs->TabIndex(), -1);
    Tabs->SetTabIndex(1);
    // An index past the end is cut to the last tab: 7 becomes 2.
    Tabs->SetTabIndex(7);
    EXPECT_EQ(Tabs->TabIndex(), 2);
    // Deleting the chosen last tab moves the choice to the new last one, index 1.
    Tabs->Tabs()->Delete(2);
    EXPECT_EQ(Tabs->TabIndex(), 1);
    EXPECT_EQ(Changes.Count, 0);
    // Children stay inside the display area.
    auto* list = Put<TListBox>("lstItems", Bounds(0, 0, 10, 10), Tabs);
    // The list starts at 10 by 10 pixels; alignment must stretch it over the display area and not
    // over the tabs.
    list->SetAlign(TAlign::alClient);
    EXPECT_EQ(list->BoundsRect(), Tabs->DisplayRect());
}

TEST_F(TabControls, TheUserPicksTabsUnlessOnChangingRefuses) {
    const TRect r = Tabs->TabRect(1);
    ClickAt(10 + r.Left + 5, 10 + r.Top + 5);
    EXPECT_EQ(Tabs->TabIndex(), 1);
    EXPECT_TRUE(Tabs->Focused());
    Press(VK_RIGHT);
    // Already on the last tab, so this press changes nothing and Changes holds only "1" and "2".
    Press(VK_RIGHT);
    EXPECT_EQ(Changes.Texts, (std::vector<String>{"1", "2"}));
    Tabs->SetOnChanging([](TObject*, bool& Allow) { Allow = false; });
    Press(VK_HOME);
    EXPECT_EQ(Tabs->TabIndex(), 2);
}

TEST_F(TabControls, TabsAndIndexStreamAndAFreshControlStoresItsDefaults) {
    Tabs->SetTabIndex(2);
    Form->SetName("Form1");
    const String text = WriteComponentText(Form.get());
    // The captions come before the index. Read the other way round, index 2 would be set while the
    // list still had no tabs.
    EXPECT_NE(text.find("    Tabs.Strings = (\n      'All'\n      'Open'\n      'Closed')\n"
                        "    TabIndex = 2\n"),
              String::npos)
        << text;
    std::unique_ptr<TComponent> again(ReadComponentText(text, "again.vfm"));
    EXPECT_EQ(As<TTabControl>(again->FindComponent("tabFilter"))->TabIndex(), 2);
    EXPECT_EQ(WriteComponentText(again.get()), text);

    TForm empty(nullptr);
    empty.SetName("Form2");
    for (TControl* c :
         std::initializer_list<TControl*>{new TTabControl(&empty), new TPageControl(&empty)}) {
        c->SetParent(&empty);
        // Dropping the leading T turns "TTabControl" into the name "TabControl".
        c->SetName(c->ClassName().substr(1));
    }
    const String plain = WriteComponentText(&empty);
    // Nothing stands between Height and TabOrder or after it, so tabs, index, position and other
    // properties left at their defaults are not written.
    EXPECT_NE(plain.find("  object TabControl: TTabControl\n    Left = 0\n    Top = 0\n"
                         "    Width = 289\n    Height = 193\n    TabOrder = 0\n  end\n"),
              String::npos)
        << plain;
    EXPECT_NE(plain.find("  object PageControl: TPageControl\n    Left = 0\n    Top = 0\n"
                         "    Width = 289\n    Height = 193\n    TabOrder = 1\n  end\n"),
              String::npos)
        << plain;
}

} // namespace
