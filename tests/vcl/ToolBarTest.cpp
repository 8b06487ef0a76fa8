// Toolbars: laying their buttons out in rows, pushing, checking and grouping
// with the mouse and the keyboard, actions, form files and drawing.
#include "StdCtrlsTestSupport.h"

#include <vcl/ActnList.h>
#include <vcl/Themes.h>
#include <vcl/classes/TextForm.h>

using namespace vcl;
using namespace vcltest;

namespace {

// Builds a form with a toolbar and a two-picture image list, and logs clicks by button name so
// that tests can compare their order. Showing the form is left to the tests that need the mouse,
// the keyboard or pixels.
class ToolBars : public StdCtrlsTest {
protected:
    TToolBar* Bar = nullptr;
    TImageList* Images = nullptr;
    std::vector<String> Log;

    // The form owns the button and the bar is its parent, so buttons line up in the order of these
    // calls. The handler captures the button and reads its name at the click. Tests that need a
    // button without a handler of its own clear it afterwards.
    TToolButton* Button(const char* Name, TToolButtonStyle Style = TToolButtonStyle::tbsButton,
                        Integer Image = -1) {
        auto* b = new TToolButton(Form.get());
        b->SetName(Name);
        b->SetStyle(Style);
        b->SetImageIndex(Image);
        b->SetParent(Bar);
        b->SetOnClick([this, b](TObject*) { Log.push_back(b->Name()); });
        return b;
    }
    void SetUp() override {
        StdCtrlsTest::SetUp();
        Form->SetName("Form1");
        Images = new TImageList(Form.get());
        Images->SetName("ImageList1");
        // Picture 0 is solid red and picture 1 solid blue, so the drawing test can recognise a
        // picture by a single pixel.
        for (TColor c : {clRed, clBlue}) {
            TBitmap b(16, 16);
            b.Canvas()->Brush()->SetColor(c);
            b.Canvas()->FillRect(Rect(0, 0, 16, 16));
            Images->Add(&b, nullptr);
        }
        Bar = Put<TToolBar>("ToolBar1", Bounds(0, 0, 200, 29));
        Bar->SetImages(Images);
    }
    // Left and Top are relative to the bar. They serve as window coordinates because the bar
    // stands at the form's top left corner. A button at 0, 0 that is 23 by 22 gives the point 11,
    // 11.
    TPoint Middle(TControl* C) {
        return Point(C->Left() + C->Width() / 2, C->Top() + C->Height() / 2);
    }
    void ClickOn(TControl* C) { ClickAt(Middle(C).X, Middle(C).Y); }
};

TEST_F(ToolBars, ButtonsStandInOrderAndWrapIntoRows) {
    EXPECT_EQ(Bar->Align(), TAlign::alTop);
    EXPECT_EQ(Bar->Width(), Form->ClientWidth());
    auto* a = Button("A");
    auto* sep = Button("Sep", TToolButtonStyle::tbsSeparator);
    auto* b = Button("B");
    auto* div = Button("Div", TToolButtonStyle::tbsDivider);
    auto* c = Button("C");
    // Buttons are 23 wide, separators and dividers 8, so the left edges run 0, 23, 31, 54, 62.
    EXPECT_EQ(a->BoundsRect(), Rect(0, 0, 23, 22));
    EXPECT_EQ(sep->BoundsRect(), Rect(23, 0, 31, 22));
    EXPECT_EQ(b->Left(), 31);
    EXPECT_EQ(div->Width(), 8);
    EXPECT_EQ(c->Left(), 62);
    Bar->SetIndent(4);
    EXPECT_EQ(a->Left(), 4);
    b->SetVisible(false);
    // A hidden button gives up its place: indent 4, A 23 and the separator 8 put the divider at
    // 35.
    EXPECT_EQ(div->Left(), 35);
    b->SetVisible(true);
    // Wrap ends the row after this button, so the divider opens the second row at the indent.
    b->SetWrap(true);
    EXPECT_EQ(div->BoundsRect(), Rect(4, 22, 12, 44));
    b->SetWrap(false);
    // Too narrow: the buttons that do not fit go on to the next row.
    Bar->SetAlign(TAlign::alNone);
    // A ends at 27 and the separator at 35; B would end at 58, past the width of 50, so it opens
    // the second row.
    Bar->SetWidth(50);
    EXPECT_EQ(b->Top(), 22);
    EXPECT_EQ(b->Left(), 4);
    Bar->SetWrapable(false);
    EXPECT_EQ(b->Top(), 0);
    Bar->SetAutoSize(true);
    EXPECT_EQ(Bar->Height(), 22);
    Bar->SetWrapable(true);
    // Three rows of 22: A with the separator, B with the divider, then C, which would have ended
    // at 58 beside them.
    EXPECT_EQ(Bar->Height(), 66);
    Bar->SetButtonHeight(30);
    Bar->SetButtonWidth(40);
    EXPECT_EQ(a->BoundsRect(), Rect(4, 0, 44, 30));
}

TEST_F(ToolBars, CaptionsWidenEveryButtonToTheWidestAndGoBelowOrBesideThePicture) {
    auto* a = Button("A", TToolButtonStyle::tbsButton, 0);
    auto* b = Button("B", TToolButtonStyle::tbsButton, 1);
    a->SetCaption("Open");
    b->SetCaption("Save everything");
    Bar->SetShowCaptions(true);
    // The expected sizes are measured with the bar's own font, as text widths depend on the fonts
    // at hand.
    TCanvas c;
    c.Font()->Assign(Bar->Font());
    EXPECT_EQ(a->Width(), c.TextWidth("Save everything") + 8);
    EXPECT_EQ(b->Width(), a->Width());
    // The caption stands below the 16 pixel picture, so the two heights add up, with 8 for the
    // space around them.
    EXPECT_EQ(a->Height(), 16 + c.TextHeight("Wg") + 8);
    Bar->SetList(true);
    // In list mode the caption stands beside the picture: now the widths add up, with 12 for the
    // spacing, and the height falls back to 22.
    EXPECT_EQ(a->Width(), 16 + c.TextWidth("Save everything") + 12);
    EXPECT_EQ(a->Height(), 22);
}

TEST_F(ToolBars, AClickPushesAButtonAndChecksACheckButton) {
    auto* push = Button("Push");
    auto* sep = Button("Sep", TToolButtonStyle::tbsSeparator);
    auto* check = Button("Check", TToolButtonStyle::tbsCheck);
    Show();
    ClickOn(push);
    ClickOn(sep);
    // The separator has a logging handler too, so its missing name shows that it takes no clicks.
    EXPECT_EQ(Log, std::vector<String>{"Push"});
    EXPECT_FALSE(push->Down());
    ClickOn(check);
    EXPECT_TRUE(check->Down());
    ClickOn(check);
    EXPECT_FALSE(check->Down());
    // A press that leaves the button before the release does nothing.
    H.MouseDown(W(), TRawButton::Left, Middle(push));
    // This point lies below the bar, which is 29 high.
    H.MouseMove(W(), {150, 100}, {ssLeft});
    H.MouseUp(W(), TRawButton::Left, {150, 100});
    Pump();
    // The three entries are one click on Push and two on Check; the abandoned press added none.
    EXPECT_EQ(Log.size(), 3u);
    push->SetEnabled(false);
    ClickOn(push);
    EXPECT_EQ(Log.size(), 3u);
}

TEST_F(ToolBars, GroupedCheckButtonsHaveOneDownAndSeparatorsPartGroups) {
    auto* left = Button("Left", TToolButtonStyle::tbsCheck);
    auto* center = Button("Center", TToolButtonStyle::tbsCheck);
    Button("Sep", TToolButtonStyle::tbsSeparator);
    auto* other = Button("Other", TToolButtonStyle::tbsCheck);
    for (TToolButton* b : {left, center, other})
        b->SetGrouped(true);
    Show();
    // Set down first, so that the clicks in the other group can show that they leave it alone.
    other->SetDown(true);
    ClickOn(left);
    EXPECT_TRUE(left->Down());
    ClickOn(center);
    EXPECT_FALSE(left->Down());
    EXPECT_TRUE(center->Down());
    EXPECT_TRUE(other->Down()); // its own group
    ClickOn(center);            // stays down
    EXPECT_TRUE(center->Down());
    // The same click that just left the button down now releases it, so the group may end with
    // none down.
    center->SetAllowAllUp(true);
    ClickOn(center);
    EXPECT_FALSE(center->Down());
    // Down from code works the group too.
    left->SetDown(true);
    center->SetDown(true);
    EXPECT_FALSE(left->Down());
}

TEST_F(ToolBars, LinkedButtonsShowAndExecuteTheirAction) {
    auto* list = new TActionList(Form.get());
    auto* bold = new TAction(Form.get());
    bold->SetActionList(list);
    bold->SetCaption("&Bold");
    bold->SetImageIndex(1);
    bold->SetAutoCheck(true);
    bold->SetOnExecute([this](TObject*) { Log.push_back("bold"); });
    auto* b = Button("B", TToolButtonStyle::tbsCheck);
    // Without the logging handler, whatever reaches the log comes from the action.
    b->SetOnClick(nullptr);
    b->SetAction(bold);
    EXPECT_EQ(b->Caption(), "&Bold");
    EXPECT_EQ(b->ImageIndex(), 1);
    Show();
    ClickOn(b);
    EXPECT_EQ(Log, std::vector<String>{"bold"});
    // The click runs the action, which toggles its own Checked through AutoCheck, and the button's
    // Down follows. The next lines change the action from code and expect the button to follow
    // again.
    EXPECT_TRUE(bold->Checked());
    EXPECT_TRUE(b->Down());
    bold->SetChecked(false);
    EXPECT_FALSE(b->Down());
    bold->SetEnabled(false);
    EXPECT_FALSE(b->Enabled());
}

TEST_F(ToolBars, WithTheFocusTheArrowsMoveAlongTheButtonsAndSpaceClicks) {
    auto* a = Button("A");
    Button("Sep", TToolButtonStyle::tbsSeparator);
    auto* gone = Button("Gone");
    gone->SetEnabled(false);
    auto* c = Button("C", TToolButtonStyle::tbsCheck);
    Bar->SetTabStop(true);
    // No button is the focused one until the bar itself has the focus.
    EXPECT_EQ(Bar->FocusedButton(), nullptr);
    Show();
    Bar->SetFocus();
    Pump();
    EXPECT_EQ(Bar->FocusedButton(), a);
    // Counts the pixels of the button's fourth row that differ from a reference pixel near its top
    // edge. The focus mark crosses that row, so the count is above 4 with the focus and 0 without
    // it. The buttons used here have no picture that could add to it.
    auto focusPixels = [&](TControl* B) {
        Integer n = 0;
        for (Integer x = B->Left(); x < B->Left() + B->Width(); ++x)
            if (PixelAt(x, B->Top() + 3) != PixelAt(B->Left() + B->Width() / 2, B->Top() + 1)) ++n;
        return n;
    };
    EXPECT_GT(focusPixels(a), 4);
    Press(VK_RIGHT); // over the separator and the disabled button
    EXPECT_EQ(Bar->FocusedButton(), c);
    EXPECT_EQ(focusPixels(a), 0);
    // C is the last button, so the arrow stays there instead of going round to the first.
    Press(VK_RIGHT);
    EXPECT_EQ(Bar->FocusedButton(), c);
    Press(VK_SPACE);
    EXPECT_TRUE(c->Down());
    Press(VK_HOME);
    Press(VK_SPACE);
    EXPECT_EQ(Log, (std::vector<String>{"C", "A"}));
    // Focus passes over the separator and the disabled button here as well.
    delete a; // the keyboard moves on to the next button
    EXPECT_EQ(Bar->FocusedButton(), c);
}

TEST_F(ToolBars, FormsStoreTheButtonsPlacesAndOnlySeparatorsTheirWidth) {
    auto* a = Button("btnA", TToolButtonStyle::tbsButton, 0);
    a->SetOnClick(nullptr);
    auto* sep = Button("btnSep", TToolButtonStyle::tbsSeparator);
    sep->SetOnClick(nullptr);
    // Differs from the usual 8, so a width that comes back as 12 must have been read from the
    // file.
    sep->SetWidth(12);
    const String text = WriteComponentText(Form.get());
    // The bar's width is 400, not the 200 it was created with, because it is aligned to the top of
    // the form. The plain button stores neither width nor height, since the bar's layout sets
    // them.
    EXPECT_NE(text.find("  object ToolBar1: TToolBar\n    Left = 0\n    Top = 0\n"
                        "    Width = 400\n    Height = 29\n    Images = ImageList1\n"
                        "    TabOrder = 0\n"
                        "    object btnA: TToolButton\n      Left = 0\n      Top = 0\n"
                        "      ImageIndex = 0\n    end\n"
                        "    object btnSep: TToolButton\n      Left = 23\n      Top = 0\n"
                        "      Width = 12\n      Style = tbsSeparator\n    end\n  end\n"),
              String::npos)
        << text;
    std::unique_ptr<TComponent> again(ReadComponentText(text, "again.vfm"));
    auto* bar = As<TToolBar>(again->FindComponent("ToolBar1"));
    ASSERT_EQ(bar->ButtonCount(), 2);
    EXPECT_EQ(bar->Buttons(1)->Width(), 12);
    // The file holds no height for the separator; the layout gives it the row's 22 again.
    EXPECT_EQ(bar->Buttons(1)->Height(), 22);
    // The reference is stored by name and must lead to the image list of the new form, not to the
    // one still alive in the old form.
    EXPECT_EQ(bar->Images(), again->FindComponent("ImageList1"));
    EXPECT_EQ(WriteComponentText(again.get()), text);
}

TEST_F(ToolBars, ButtonsAreDrawnInTheStylesLooks) {
    auto* a = Button("A", TToolButtonStyle::tbsButton, 0);
    auto* check = Button("Check", TToolButtonStyle::tbsCheck, 1);
    auto* div = Button("Div", TToolButtonStyle::tbsDivider);
    auto* off = Button("Off", TToolButtonStyle::tbsButton, 0);
    off->SetEnabled(false);
    check->SetDown(true);
    Show();
    // Takes a colour through the same pixel conversion as the screen, so that it can be compared
    // with what PixelAt returns.
    auto color = [](TColor C) { return PixelToColor(ColorToPixel(C)); };
    for (const char* style : {"Classic", "System", "Midnight"}) {
        TStyleManager::SetStyle(style);
        Form->Invalidate();
        // Parks the mouse away from the buttons, as a button under it would be drawn hot.
        Move(Form.get(), 300, 200);
        // Fetched anew on each pass, because the look depends on the style just set.
        const TControlLook look = TControlLook::Current();
        EXPECT_EQ(PixelAt(a->Left() + 2, a->Top() + 2), color(look.Face())) << style; // flat
        EXPECT_EQ(PixelAt(a->Left() + 11, 11), PixelToColor(ColorToPixel(clRed))) << style;
        // Two pixels in from the corner lies outside the picture, so this reads the face of the
        // button that is down.
        EXPECT_EQ(PixelAt(check->Left() + 2, check->Top() + 2),
                  color(look.Button(TLookState::Pressed).Face))
            << style;
        EXPECT_EQ(PixelAt(div->Left() + 4, 10), color(look.Line())) << style;
        // A disabled picture is greyed.
        EXPECT_NE(PixelAt(off->Left() + 11, 11), PixelToColor(ColorToPixel(clRed))) << style;
        Move(Form.get(), Middle(a).X, Middle(a).Y);
        EXPECT_EQ(PixelAt(a->Left() + 2, a->Top() + 2), color(look.Button(TLookState::Hot).Face))
            << style;
        // Not flat: every button shows its face.
        Bar->SetFlat(false);
        Move(Form.get(), 300, 200);
        EXPECT_EQ(PixelAt(a->Left() + 2, a->Top() + 2), color(look.Button(TLookState::Normal).Face))
            << style;
        // The next style's first check expects a flat bar again.
        Bar->SetFlat(true);
    }
    // The style is global, so it is put back for the tests that follow.
    TStyleManager::SetStyle("Classic");
}

} // namespace
