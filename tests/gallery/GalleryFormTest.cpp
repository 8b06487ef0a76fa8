// The gallery's window driven as a user drives it, headless: clicks, keys and
// the pixels the pages show.
#include "ChartPage.h"
#include "CustomersDatabase.h"
#include "DataPage.h"
#include "GalleryTestSupport.h"
#include "MainForm.h"
#include "SpinnersPage.h"

#include <vcl/Themes.h>
#include <vcl/backend/Headless.h>

#include <memory>

using namespace gallerytest;
using namespace vcl;

namespace {

// Shows a fresh main form over a new sample database for each case. The helpers take positions
// within a control and turn them into the form's coordinates, which is what the headless window
// expects.
class GalleryForm : public DataHomeTest {
protected:
    void SetUp() override {
        // The style is shared by the whole program, so it is chosen before the form is built and
        // put back in TearDown.
        TStyleManager::SetStyle("System");
        // The database has to exist before the form does, as the data page already shows its first
        // record once the form has loaded.
        gallery::EnsureCustomersDatabase(gallery::CustomersDatabaseFile());
        Headless().ResetCounters();
        Form.reset(new TMainForm(nullptr));
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        // The form goes first, so that the change of style below no longer reaches its controls.
        Form.reset();
        TStyleManager::SetStyle(TStyleManager::ClassicStyleName);
    }

    // Clicks Control at (X, Y) of its own area, as the mouse would.
    void Click(TControl* Control, Integer X, Integer Y) {
        // WindowOrigin is where the control starts in the form: with an origin of (20, 50), a
        // click at (5, 5) lands on (25, 55).
        const TPoint o = Control->WindowOrigin();
        Headless().Click(Form->Handle(), {o.X + X, o.Y + Y});
        Application->ProcessMessages();
    }
    void ClickMiddle(TControl* Control) {
        Click(Control, Control->Width() / 2, Control->Height() / 2);
    }
    // A page is a frame placed on a tab sheet, so its parent gives the index of the tab to click.
    void ClickTab(TFrame* Page) {
        const TRect r =
            Form->pgcPages->TabRect(static_cast<TTabSheet*>(Page->Parent())->TabIndex());
        Click(Form->pgcPages, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    void Key(Word Key, TShiftState Shift = {}) {
        Headless().Key(Form->Handle(), Key, Shift);
        Application->ProcessMessages();
    }
    // Plus is the button at the right end, minus the one at the left. With a width of 100 and
    // buttons 20 wide, the clicks land at X 90 and X 10.
    void ClickPlus(TMvSpinner* Spinner) {
        Click(Spinner, Spinner->Width() - Spinner->ButtonWidth() / 2, Spinner->Height() / 2);
    }
    void ClickMinus(TMvSpinner* Spinner) {
        Click(Spinner, Spinner->ButtonWidth() / 2, Spinner->Height() / 2);
    }
    TPixel PixelAt(TControl* Control, Integer X, Integer Y) {
        const TPoint o = Control->WindowOrigin();
        return Headless().Pixel(Form->Handle(), o.X + X, o.Y + Y);
    }

    std::unique_ptr<TMainForm> Form;
};

TEST_F(GalleryForm, TheFormsLoadWithoutAComplaintAndShowTheFirstPage) {
    EXPECT_TRUE(Headless().Errors().empty());
    EXPECT_TRUE(Headless().Messages().empty());
    ASSERT_EQ(Form->Pages().size(), 3u);
    // The data page has opened its table although another page is in front.
    EXPECT_EQ(Form->DataPage->lblRecord->Caption(), "Record 1 of 8, browsing");
    EXPECT_EQ(Form->ActivePage(), Form->SpinnersPage);
    EXPECT_TRUE(Form->SpinnersPage->Showing());
    EXPECT_FALSE(Form->ChartPage->Showing());
    EXPECT_EQ(Form->cbxStyle->Text(), "System");
    // The first spinner has the focus, the image list its six pictures.
    EXPECT_EQ(Form->FocusedControl(), Form->SpinnersPage->spnPlain);
    EXPECT_EQ(Form->SpinnersPage->ilsButtons->Count(), 6);
}

TEST_F(GalleryForm, TabsShowTheirPages) {
    ClickTab(Form->ChartPage);
    EXPECT_EQ(Form->ActivePage(), Form->ChartPage);
    EXPECT_TRUE(Form->ChartPage->Showing());
    EXPECT_FALSE(Form->SpinnersPage->Showing());
    // A click on a tab leaves the focus on the page control, while ShowPage below moves it into
    // the page.
    EXPECT_EQ(Form->FocusedControl(), Form->pgcPages);
    ClickTab(Form->SpinnersPage);
    EXPECT_EQ(Form->ActivePage(), Form->SpinnersPage);
    EXPECT_EQ(TMainForm::PageKey(Form->ChartPage), "chart");
    // Focus on a page that goes away moves to the next page's first control.
    Form->SpinnersPage->spnCursor->SetFocus();
    Form->ShowPage(Form->ChartPage);
    EXPECT_EQ(Form->FocusedControl(), Form->ChartPage->ValueEditor(0));
}

// With three pages, the third Ctrl+Tab comes back to the first, and Ctrl+Shift+Tab from there goes
// to the last.
TEST_F(GalleryForm, CtrlTabTurnsThePagesFromInsideThemRoundTheEnd) {
    ASSERT_EQ(Form->FocusedControl(), Form->SpinnersPage->spnPlain);
    Key(VK_TAB, {TShiftStateFlag::ssCtrl});
    EXPECT_EQ(Form->ActivePage(), Form->ChartPage);
    Key(VK_TAB, {TShiftStateFlag::ssCtrl});
    EXPECT_EQ(Form->ActivePage(), Form->DataPage);
    Key(VK_TAB, {TShiftStateFlag::ssCtrl});
    EXPECT_EQ(Form->ActivePage(), Form->SpinnersPage);
    Key(VK_TAB, {TShiftStateFlag::ssCtrl, TShiftStateFlag::ssShift});
    EXPECT_EQ(Form->ActivePage(), Form->DataPage);
    EXPECT_TRUE(Form->DataPage->Showing());
}

TEST_F(GalleryForm, TheStyleChooserRestylesTheWholeWindowAtOnce) {
    // Both pixels are taken under the old style, to compare with the same spots after the change.
    const TPixel header = PixelAt(Form->pnlHeader, 4, 4);
    const TPixel page = PixelAt(Form->SpinnersPage, 4, 4);
    Form->cbxStyle->SetItemIndex(Form->cbxStyle->Items()->IndexOf("Midnight"));
    EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Midnight");
    // One paint, no further input: header and page are both dark now.
    Application->ProcessMessages();
    EXPECT_NE(PixelAt(Form->pnlHeader, 4, 4), header);
    EXPECT_NE(PixelAt(Form->SpinnersPage, 4, 4), page);
    const TPixel dark = PixelAt(Form->SpinnersPage, 4, 4);
    // Adds the three colour channels, whatever their order: a sum below 288 means an average below
    // 96 of 255.
    EXPECT_LT((dark & 0xFF) + ((dark >> 8) & 0xFF) + ((dark >> 16) & 0xFF), 3 * 96);
}

TEST_F(GalleryForm, SpinnerStepsAreReportedVetoedAndRefusedWhenDisabled) {
    TSpinnersPage& p = *Form->SpinnersPage;
    ClickPlus(p.spnImages);
    EXPECT_EQ(p.spnImages->Value(), 31);
    EXPECT_EQ(p.lblChange->Caption(), "OnChange: TMvImageListSpinner is now 31");
    EXPECT_EQ(p.lblChanging->Caption(), "OnChanging: asked 1 times, vetoed 0");

    ClickMiddle(p.chkVeto);
    ASSERT_TRUE(p.chkVeto->Checked());
    // A vetoed step still counts as asked, but the value stays at 40 and OnChange is not raised,
    // so its label keeps the text of the step before.
    ClickMinus(p.spnStyle);
    EXPECT_EQ(p.spnStyle->Value(), 40);
    EXPECT_EQ(p.lblChanging->Caption(), "OnChanging: asked 2 times, vetoed 1");
    EXPECT_EQ(p.lblChange->Caption(), "OnChange: TMvImageListSpinner is now 31");
    // The veto is lifted again, or it would also stop the last step of this case.
    ClickMiddle(p.chkVeto);

    ClickMiddle(p.chkEnabled);
    for (TMvSpinner* s : p.Spinners())
        EXPECT_FALSE(s->Enabled()) << s->Name();
    // A disabled spinner ignores the click and stays at 10; the same click counts once it is
    // enabled again.
    ClickPlus(p.spnPlain);
    EXPECT_EQ(p.spnPlain->Value(), 10);
    ClickMiddle(p.chkEnabled);
    ClickPlus(p.spnPlain);
    EXPECT_EQ(p.spnPlain->Value(), 11);
}

TEST_F(GalleryForm, TheOptionsReachTheSpinners) {
    TSpinnersPage& p = *Form->SpinnersPage;
    // Choice 1 takes pictures 2 and 3 of the list. Choice 3 gives -1, which is no picture.
    p.cbxImages->SetItemIndex(1);
    EXPECT_EQ(p.spnImages->ImageIndexMinus(), 2);
    EXPECT_EQ(p.spnImages->ImageIndexPlus(), 3);
    p.cbxImages->SetItemIndex(3);
    EXPECT_EQ(p.spnImages->ImageIndexMinus(), -1);

    ClickMiddle(p.chkStyleAware);
    EXPECT_FALSE(p.spnStyle->VclStyleAware());

    // The step spinner sets every spinner's Increment, from 1 to 100.
    ClickPlus(p.spnStep);
    ClickPlus(p.spnStep);
    for (TMvSpinner* s : p.Spinners())
        EXPECT_EQ(s->Increment(), 3) << s->Name();
    ClickPlus(p.spnCursor);
    EXPECT_EQ(p.spnCursor->Value(), 23);
    // At 100 a further plus changes nothing. The minus then gives 99, so the step spinner itself
    // still moves by 1.
    p.spnStep->SetValue(100);
    ClickPlus(p.spnStep);
    EXPECT_EQ(p.spnStep->Value(), 100);
    ClickMinus(p.spnStep);
    EXPECT_EQ(p.spnStep->Value(), 99);
}

TEST_F(GalleryForm, TheChartFollowsItsEditors) {
    ClickTab(Form->ChartPage);
    TChartPage& p = *Form->ChartPage;
    TMvBars& bars = *p.chtSales->Bars();
    ASSERT_EQ(bars.Count(), 5);
    // The editors start from the bars in the form.
    for (Integer i = 0; i < bars.Count(); ++i) {
        EXPECT_EQ(p.ValueEditor(i)->Value(), bars.Items(i)->Value());
        // An index of -1 would mean that the bar's colour is missing from the editor's list.
        EXPECT_GE(p.ColorEditor(i)->ItemIndex(), 0);
    }
    ClickPlus(p.ValueEditor(1));
    EXPECT_EQ(bars.Items(1)->Value(), 8);
    // The values stay between 0 and 99.
    p.ValueEditor(2)->SetValue(0);
    ClickMinus(p.ValueEditor(2));
    EXPECT_EQ(bars.Items(2)->Value(), 0);

    p.ColorEditor(3)->SetItemIndex(p.ColorEditor(3)->Items()->IndexOf("Red"));
    EXPECT_EQ(bars.Items(3)->Color(), 0x4145D6);
    // Red is stored as a fixed colour, while Highlight is stored as the system colour clHighlight
    // itself.
    p.ColorEditor(3)->SetItemIndex(p.ColorEditor(3)->Items()->IndexOf("Highlight"));
    EXPECT_EQ(bars.Items(3)->Color(), clHighlight);

    ASSERT_TRUE(p.chtSales->ShowCaptions());
    ClickMiddle(p.chkShowCaptions);
    EXPECT_FALSE(p.chtSales->ShowCaptions());
}

// The data page as a user drives it: every step reaches the file.
class GalleryDataPage : public GalleryForm {
protected:
    void SetUp() override {
        // The base SetUp creates the form that the next lines use.
        GalleryForm::SetUp();
        ClickTab(Form->DataPage);
        ASSERT_EQ(Form->ActivePage(), Form->DataPage);
    }
    TDataPage& Page() { return *Form->DataPage; }
    // Set while the fixture is constructed, before SetUp runs, so the data home has to be in place
    // by then.
    const std::filesystem::path File = gallery::CustomersDatabaseFile();
    // Reads the current record of the page's own table, which includes edits not yet posted;
    // Scalar asks the file instead.
    String Field(const char* Name) { return Page().tblCustomers->FieldByName(Name)->AsString(); }
};

TEST_F(GalleryDataPage, StepTheSpinnerMoveToTheNextRecordAndTheFileHasTheValue) {
    TDataPage& p = Page();
    EXPECT_EQ(p.spnQuantity->Value(), 3);
    EXPECT_FALSE(p.btnPrior->Enabled());
    EXPECT_FALSE(p.btnPost->Enabled());
    ClickPlus(p.spnQuantity);
    EXPECT_EQ(p.spnQuantity->Value(), 4);
    EXPECT_EQ(p.lblRecord->Caption(), "Record 1 of 8, editing");
    EXPECT_TRUE(p.btnPost->Enabled());
    // The step has changed only the record being edited; the file keeps 3 until the record is
    // posted.
    EXPECT_EQ(Scalar(File, "SELECT Quantity FROM customers WHERE ID = 1"), 3);

    // Moving to another record posts the pending edit, so the file has 4 without a click on Post.
    ClickMiddle(p.btnNext);
    EXPECT_EQ(p.lblRecord->Caption(), "Record 2 of 8, browsing");
    EXPECT_EQ(p.spnQuantity->Value(), 12);
    EXPECT_EQ(p.adrSub->FirstNameEdit()->Text(), "Marcus");
    EXPECT_EQ(Scalar(File, "SELECT Quantity FROM customers WHERE ID = 1"), 4);

    ClickMiddle(p.btnLast);
    EXPECT_EQ(p.lblRecord->Caption(), "Record 8 of 8, browsing");
    EXPECT_FALSE(p.btnNext->Enabled());
    ClickMiddle(p.btnFirst);
    EXPECT_EQ(p.spnQuantity->Value(), 4);
}

TEST_F(GalleryDataPage, CancelForgetsTheStepAndPostWritesIt) {
    TDataPage& p = Page();
    // The step down to 2 is dropped by Cancel, which brings back 3. The same step is then posted
    // and reaches the file as 2.
    ClickMinus(p.spnQuantity);
    ClickMiddle(p.btnCancel);
    EXPECT_EQ(p.spnQuantity->Value(), 3);
    EXPECT_EQ(p.lblRecord->Caption(), "Record 1 of 8, browsing");
    ClickMinus(p.spnQuantity);
    ClickMiddle(p.btnPost);
    EXPECT_EQ(p.lblRecord->Caption(), "Record 1 of 8, browsing");
    EXPECT_EQ(Scalar(File, "SELECT Quantity FROM customers WHERE ID = 1"), 2);
}

TEST_F(GalleryDataPage, TheFramesZipLookupFillsCityAndStateForEveryAddressControl) {
    TDataPage& p = Page();
    ClickMiddle(p.adrFrame->edtZIP);
    ASSERT_EQ(Form->FocusedControl(), p.adrFrame->edtZIP);
    // Ctrl+A selects the old ZIP so that the typed digits replace it, and Tab leaves the edit,
    // after which the city and state are filled in.
    Headless().Key(Form->Handle(), 'A', {TShiftStateFlag::ssCtrl});
    Headless().Type(Form->Handle(), "48213");
    Headless().Key(Form->Handle(), VK_TAB);
    Application->ProcessMessages();
    EXPECT_EQ(Field("ZIP"), "48213");
    EXPECT_EQ(Field("City"), "Harwick");
    EXPECT_EQ(Field("State"), "IL");
    // The other address control shows the same record, so it follows the lookup made in the frame.
    EXPECT_EQ(p.adrSub->CityEdit()->Text(), "Harwick");
    EXPECT_EQ(p.adrSub->StateCombo()->Text(), "IL");
    EXPECT_EQ(p.lblRecord->Caption(), "Record 1 of 8, editing");

    ClickMiddle(p.btnPost);
    // Joins the three columns into one text, so a single query checks that the typed ZIP and both
    // looked-up values were posted together.
    EXPECT_EQ(ScalarText(File, "SELECT City || ' ' || State || ' ' || ZIP FROM customers "
                               "WHERE ID = 1"),
              "Harwick IL 48213");
}

} // namespace
