// Bitmap buttons and speed buttons: kinds with their captions and modal
// results, glyphs and layouts, grouped speed buttons, streaming and looks.
#include "StdCtrlsTestSupport.h"

#include <vcl/Buttons.h>
#include <vcl/Themes.h>
#include <vcl/classes/TextForm.h>

using namespace vcl;
using namespace vcltest;

namespace {

// Adds a glyph maker and a form writer to the standard control fixture, and puts the style back
// after each test.
class ButtonsTest : public StdCtrlsTest {
protected:
    // The style is set through a static call and does not belong to the form, so a test that
    // switches it would otherwise change the colours seen by the tests after it.
    void TearDown() override {
        TStyleManager::SetStyle(TStyleManager::ClassicStyleName);
        StdCtrlsTest::TearDown();
    }
    // A 32 x 16 glyph of two 16 x 16 images: red, then blue, each with a
    // white frame of transparent pixels (the bottom-left pixel is white).
    static std::unique_ptr<TBitmap> StateImages(Integer Count = 2) {
        auto b = std::make_unique<TBitmap>();
        b->SetSize(16 * Count, 16);
        // One colour for each image, so Count must not exceed 4.
        const TColor colours[] = {clRed, clBlue, clLime, clYellow};
        b->Canvas()->Brush()->SetColor(clWhite);
        b->Canvas()->FillRect(Rect(0, 0, 16 * Count, 16));
        for (Integer i = 0; i < Count; ++i) {
            b->Canvas()->Brush()->SetColor(colours[i]);
            // Image i starts at 16 * i and has a frame of 2 pixels, which leaves a square of 12 x
            // 12. For i = 1 it covers x 18 to 29.
            b->Canvas()->FillRect(Rect(16 * i + 2, 2, 16 * i + 14, 14));
        }
        return b;
    }
    // Names the form first, so that the text does not depend on whether the test has done so.
    String Written() {
        Form->SetName("Form1");
        return WriteComponentText(Form.get());
    }
};

// ---------------------------------------------------------------- bitmap buttons

TEST_F(ButtonsTest, EachKindBringsItsCaptionResultAndRole) {
    struct Case {
        TBitBtnKind Kind;
        const char* Caption;
        TModalResult Result;
        bool Default, Cancel;
    };
    const Case cases[] = {
        {TBitBtnKind::bkOK, "OK", mrOk, true, false},
        {TBitBtnKind::bkCancel, "Cancel", mrCancel, false, true},
        {TBitBtnKind::bkHelp, "&Help", mrNone, false, false},
        {TBitBtnKind::bkYes, "&Yes", mrYes, true, false},
        {TBitBtnKind::bkNo, "&No", mrNo, false, true},
        {TBitBtnKind::bkClose, "&Close", mrNone, false, false},
        {TBitBtnKind::bkAbort, "Abort", mrAbort, false, false},
        {TBitBtnKind::bkRetry, "&Retry", mrRetry, false, false},
        {TBitBtnKind::bkIgnore, "&Ignore", mrIgnore, false, false},
        {TBitBtnKind::bkAll, "&All", mrAll, false, false},
    };
    auto* button = Put<TBitBtn>("btnKind", Bounds(8, 8, 75, 25));
    // One button goes through all the kinds, so each must also clear what the one before it set:
    // bkCancel follows bkOK and has to take Default away again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        button->SetKind(c.Kind);
        EXPECT_EQ(button->Caption(), c.Caption);
        EXPECT_EQ(button->ModalResult(), c.Result);
        EXPECT_EQ(button->Default(), c.Default);
        EXPECT_EQ(button->Cancel(), c.Cancel);
    }
    // bkAll was the last kind in the table, so its caption is the one that stays.
    button->SetKind(TBitBtnKind::bkCustom); // keeps what the last kind gave
    EXPECT_EQ(button->Caption(), "&All");
}

TEST_F(ButtonsTest, KindButtonsAnswerTheDialogKeysAndCloseTheForm) {
    auto* ok = Put<TBitBtn>("btnOK", Bounds(8, 8, 75, 25));
    ok->SetKind(TBitBtnKind::bkOK);
    auto* cancel = Put<TBitBtn>("btnCancel", Bounds(90, 8, 75, 25));
    cancel->SetKind(TBitBtnKind::bkCancel);
    auto* edit = Put<TEdit>("edtName", Bounds(8, 40, 100, 21));
    auto* close = Put<TBitBtn>("btnClose", Bounds(170, 8, 75, 25));
    close->SetKind(TBitBtnKind::bkClose);
    Counter clicks;
    close->SetOnClick(clicks.Event());
    Show();
    // The focus is on the edit, so Enter and Escape can reach the buttons only through their
    // Default and Cancel roles.
    edit->SetFocus();
    Press(VK_RETURN);
    EXPECT_EQ(Form->ModalResult(), mrOk);
    // Reset after each key, so the next check cannot pass on an old result.
    Form->SetModalResult(mrNone);
    Press(VK_ESCAPE);
    EXPECT_EQ(Form->ModalResult(), mrCancel);
    Form->SetModalResult(mrNone);
    // Hits the close button, which covers x 170 to 244. It has no modal result, so it closes the
    // form itself, and its own OnClick still runs.
    ClickAt(200, 20);
    EXPECT_FALSE(Form->Visible());
    EXPECT_EQ(clicks.Count, 1);
    EXPECT_EQ(Form->ModalResult(), mrNone);
}

TEST_F(ButtonsTest, AKindButtonStoresItsKindAloneAndAFormCaptionWins) {
    auto* ok = Put<TBitBtn>("btnOK", Bounds(8, 8, 75, 25));
    ok->SetKind(TBitBtnKind::bkOK);
    const String text = Written();
    // Caption, ModalResult and Default all follow from the kind, so Kind is the only one of them
    // in the text.
    EXPECT_NE(
        text.find("  object btnOK: TBitBtn\n    Left = 8\n    Top = 8\n"
                  "    Width = 75\n    Height = 25\n    TabOrder = 0\n    Kind = bkOK\n  end\n"),
        String::npos)
        << text;
    std::unique_ptr<TComponent> again(ReadComponentText(text, "again.vfm"));
    auto* read = As<TBitBtn>(again->FindComponent("btnOK"));
    EXPECT_EQ(read->Caption(), "OK");
    EXPECT_EQ(read->ModalResult(), mrOk);
    EXPECT_TRUE(read->Default());
    EXPECT_EQ(WriteComponentText(again.get()), text);

    // A caption of its own and a default taken back are stored, in any order.
    std::unique_ptr<TComponent> custom(
        ReadComponentText("object F: TForm\n  object B: TBitBtn\n    Caption = 'Go'\n"
                          "    Default = False\n    Kind = bkOK\n  end\nend\n",
                          "custom.vfm"));
    // Kind is the last property in the text. Applying it must not overwrite the caption and
    // Default read before it, but must still bring the modal result.
    auto* b = As<TBitBtn>(custom->FindComponent("B"));
    EXPECT_EQ(b->Caption(), "Go");
    EXPECT_EQ(b->ModalResult(), mrOk);
    EXPECT_FALSE(b->Default());
    const String written = WriteComponentText(custom.get());
    EXPECT_NE(written.find("    Caption = 'Go'\n"), String::npos) << written;
}

TEST_F(ButtonsTest, TheLayoutPlacesTheGlyphBesideTheCaption) {
    auto* button = Put<TBitBtn>("btnGlyph", Bounds(0, 0, 120, 60));
    button->SetCaption("Save");
    // The source bitmap dies at the end of this statement, so the button must have the pixels in
    // its own glyph by then.
    button->Glyph()->Assign(StateImages().get());
    button->SetNumGlyphs(2);
    button->SetTabStop(false);
    Show();
    struct Case {
        TButtonLayout Layout;
        Integer Margin;
        bool (*Where)(const TRect& Red, Integer W, Integer H);
    };
    const Case cases[] = {
        {TButtonLayout::blGlyphLeft, 4,
         [](const TRect& R, Integer, Integer H) {
             // The 2 is the transparent frame around the red square. Top + Bottom is twice the
             // middle, so a difference of up to 2 from H lets the square sit one pixel off centre:
             // 24 + 36 is exactly 60.
             return R.Left == 4 + 4 + 2 && std::abs(R.Top + R.Bottom - H) <= 2;
         }},
        {TButtonLayout::blGlyphRight, -1,
         [](const TRect& R, Integer W, Integer) { return R.Left > W / 2; }},
        {TButtonLayout::blGlyphTop, -1,
         [](const TRect& R, Integer W, Integer H) {
             return R.Bottom < H / 2 && std::abs(R.Left + R.Right - W) <= 2;
         }},
        {TButtonLayout::blGlyphBottom, -1,
         [](const TRect& R, Integer, Integer H) { return R.Top > H / 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Layout));
        button->SetLayout(c.Layout);
        button->SetMargin(c.Margin);
        Pump();
        // The red image's extent on the screen.
        TRect red{1000, 1000, -1, -1};
        // The extent starts inside out, so the first red pixel sets all four sides. Right and
        // Bottom lie one past the last pixel, which makes Width 12 for the square. The button sits
        // at (0, 0), so form and button coordinates are the same.
        for (Integer y = 0; y < 60; ++y)
            for (Integer x = 0; x < 120; ++x)
                if (PixelAt(x, y) == clRed) {
                    red.Left = std::min(red.Left, x);
                    red.Top = std::min(red.Top, y);
                    red.Right = std::max(red.Right, x + 1);
                    red.Bottom = std::max(red.Bottom, y + 1);
                }
        EXPECT_EQ(red.Width(), 12);
        EXPECT_TRUE(c.Where(red, 120, 60)) << red.Left << "," << red.Top;
    }
    // Disabled, the button draws the second image.
    button->SetEnabled(false);
    Pump();
    Integer red = 0, blue = 0;
    for (Integer y = 0; y < 60; ++y)
        for (Integer x = 0; x < 120; ++x) {
            red += PixelAt(x, y) == clRed;
            blue += PixelAt(x, y) == clBlue;
        }
    EXPECT_EQ(red, 0);
    // The full square of the second image: 144 pixels, with nothing covered or cut off.
    EXPECT_EQ(blue, 12 * 12);
}

TEST_F(ButtonsTest, EachStyleDrawsTheFaceTheFocusAndTheGreyedKindGlyph) {
    auto* ok = Put<TBitBtn>("btnOK", Bounds(8, 8, 90, 30));
    ok->SetKind(TBitBtnKind::bkCancel);
    Show();
    for (const char* name : {"Classic", "System", "Midnight"}) {
        SCOPED_TRACE(name);
        TStyleManager::SetStyle(name);
        // The previous round left the button disabled, so it has to be enabled again before it can
        // take the focus.
        ok->SetEnabled(true);
        ok->SetFocus();
        Pump();
        // Read after the style is set, because the expected colours are those of the current
        // style.
        const TControlLook look = TControlLook::Current();
        EXPECT_EQ(PixelAt(8 + 2, 8 + 5), ColorToRGB(look.Button(TLookState::Normal).Face));
        // Focused, Enter would click it: the accent's double border.
        EXPECT_EQ(PixelAt(8 + 1, 8 + 15), ColorToRGB(look.Highlight()));
        // The focus frame inside the border.
        EXPECT_NE(PixelAt(8 + 3, 8 + 15), PixelAt(8 + 2, 8 + 15));
        // Counts pixels in the red of the Cancel glyph over the whole button. A lower limit is
        // enough, as the exact shape does not matter; once the button is disabled, not one may
        // remain.
        Integer red = 0;
        for (Integer y = 8; y < 38; ++y)
            for (Integer x = 8; x < 98; ++x)
                red += PixelAt(x, y) == RGB(200, 0, 0);
        EXPECT_GT(red, 10);
        ok->SetEnabled(false);
        Pump();
        red = 0;
        for (Integer y = 8; y < 38; ++y)
            for (Integer x = 8; x < 98; ++x)
                red += PixelAt(x, y) == RGB(200, 0, 0);
        EXPECT_EQ(red, 0);
        EXPECT_EQ(PixelAt(8 + 2, 8 + 5), ColorToRGB(look.Button(TLookState::Disabled).Face));
    }
}

// ---------------------------------------------------------------- speed buttons

class SpeedButtons : public ButtonsTest {
protected:
    TSpeedButton* Left = nullptr;
    TSpeedButton* Center = nullptr;
    TSpeedButton* Right = nullptr;
    // Names of the buttons whose OnClick ran, in order. Calls to SetDown are expected to leave it
    // alone.
    std::vector<String> Clicks;

    // The buttons are 23 pixels wide and start at 0, 30 and 60, so clicks at x 10, 40 and 70 hit
    // Left, Center and Right.
    void SetUp() override {
        ButtonsTest::SetUp();
        Left = AddButton("sbtLeft", 0, "&Left");
        Center = AddButton("sbtCenter", 30, "&Center");
        Right = AddButton("sbtRight", 60, "&Right");
        Show();
    }
    // The handler keeps the Name pointer and not a copy, so Name must outlive the button, as a
    // string literal does.
    TSpeedButton* AddButton(const char* Name, Integer X, const char* Caption) {
        auto* b = Put<TSpeedButton>(Name, Bounds(X, 0, 23, 22));
        b->SetCaption(Caption);
        b->SetOnClick([this, Name](TObject*) { Clicks.push_back(Name); });
        return b;
    }
    // A group index other than 0 is what lets a button stay down; sharing the same one makes the
    // three exclude each other.
    void Group() {
        for (TSpeedButton* b : {Left, Center, Right})
            b->SetGroupIndex(1);
    }
};

TEST_F(SpeedButtons, APlainButtonClicksAndComesUp) {
    ClickAt(10, 10);
    EXPECT_EQ(Clicks, (std::vector<String>{"sbtLeft"}));
    EXPECT_FALSE(Left->Down());
    Left->SetDown(true); // no group: never down
    EXPECT_FALSE(Left->Down());
    // Released outside, the press does not count.
    Drag({10, 10}, {200, 200});
    // Still the one click from the start of the test.
    EXPECT_EQ(Clicks.size(), 1u);
}

TEST_F(SpeedButtons, GroupedButtonsStayDownOneAtATime) {
    Group();
    ClickAt(40, 10);
    EXPECT_TRUE(Center->Down());
    ClickAt(70, 10);
    EXPECT_TRUE(Right->Down());
    EXPECT_FALSE(Center->Down());
    ClickAt(70, 10); // the down one stays down
    EXPECT_TRUE(Right->Down());
    Right->SetDown(false); // refused from code too
    EXPECT_TRUE(Right->Down());
    Left->SetDown(true);
    EXPECT_FALSE(Right->Down());
    // AllowAllUp spreads through the group, and the down one may come up.
    Center->SetAllowAllUp(true);
    // It was set on Center but is read from Left, which shows that the whole group took it over.
    EXPECT_TRUE(Left->AllowAllUp());
    ClickAt(10, 10);
    EXPECT_FALSE(Left->Down());
    // The click on Right while it was already down is counted as well, hence sbtRight twice. The
    // changes made by SetDown add no entry.
    EXPECT_EQ(Clicks, (std::vector<String>{"sbtCenter", "sbtRight", "sbtRight", "sbtLeft"}));
    // Another group leaves this one alone.
    auto* other = AddButton("sbtOther", 90, "&Other");
    // Added after Group ran, so it is not in group 1 and can be down together with Right.
    other->SetGroupIndex(2);
    Right->SetDown(true);
    other->SetDown(true);
    EXPECT_TRUE(Right->Down());
}

TEST_F(SpeedButtons, TheAcceleratorClicksFromTheKeyboard) {
    Group();
    Put<TEdit>("edtText", Bounds(8, 40, 100, 21))->SetFocus();
    // The edit has the focus, and the key finds Center by the marked letter in "&Center". It acts
    // as a full click: the button goes down and the handler runs.
    Press('C', {ssAlt});
    EXPECT_TRUE(Center->Down());
    EXPECT_EQ(Clicks, (std::vector<String>{"sbtCenter"}));
}

TEST_F(SpeedButtons, FlatButtonsShowTheirFrameUnderTheMouse) {
    Left->SetFlat(true);
    Pump();
    const TControlLook look = TControlLook::Current();
    // The point lies on the left edge of Left, where a button that is not flat has its border.
    EXPECT_EQ(PixelAt(0, 10), ColorToRGB(clBtnFace)); // the form shows through
    Move(Form.get(), 10, 10);
    EXPECT_TRUE(Left->MouseInControl());
    EXPECT_EQ(PixelAt(0, 10), ColorToRGB(look.Button(TLookState::Hot).Border));
    Move(Form.get(), 200, 200);
    EXPECT_EQ(PixelAt(0, 10), ColorToRGB(clBtnFace));
}

TEST_F(SpeedButtons, GlyphsShowTheImageOfTheState) {
    Group();
    Left->SetCaption("");
    Left->Glyph()->Assign(StateImages(4).get());
    Left->SetNumGlyphs(4);
    // Without this, SetDown(false) further down would be refused, since a grouped button that is
    // down otherwise stays down.
    Left->SetAllowAllUp(true);
    Pump();
    EXPECT_EQ(PixelAt(11, 11), clRed); // up
    H.MouseDown(W(), TRawButton::Left, {11, 11});
    Pump();
    // The press is held, so the third image shows. Releasing it puts the grouped button down,
    // which shows the fourth.
    EXPECT_EQ(PixelAt(12, 12), clLime); // pressed, one pixel down and right
    H.MouseUp(W(), TRawButton::Left, {11, 11});
    Pump();
    EXPECT_EQ(PixelAt(12, 12), clYellow); // down
    Left->SetDown(false);
    Left->SetEnabled(false);
    Pump();
    EXPECT_EQ(PixelAt(11, 11), clBlue); // disabled
    Left->Glyph()->Assign(StateImages(1).get());
    Left->SetNumGlyphs(1);
    Pump();
    // With just one image there is none for the disabled state, so the shape of that image is
    // drawn in the style's disabled text colour.
    EXPECT_EQ(PixelAt(11, 11), ColorToRGB(TControlLook::Current().DisabledText()));
    Left->SetNumGlyphs(7); // refused
    EXPECT_EQ(Left->NumGlyphs(), 1);
}

TEST_F(SpeedButtons, StoreTheirGroupAndDownState) {
    Group();
    Center->SetDown(true);
    Center->SetFlat(true);
    const String text = Written();
    EXPECT_NE(text.find("  object sbtLeft: TSpeedButton\n    Left = 0\n    Top = 0\n"
                        "    Width = 23\n    Height = 22\n    GroupIndex = 1\n"
                        "    Caption = '&Left'\n  end\n"),
              String::npos)
        << text;
    // Down comes after GroupIndex in the text; a button without a group refuses to be down, as
    // APlainButtonClicksAndComesUp shows.
    EXPECT_NE(text.find("    GroupIndex = 1\n    Down = True\n    Caption = '&Center'\n"
                        "    Flat = True\n"),
              String::npos)
        << text;
    std::unique_ptr<TComponent> again(ReadComponentText(text, "again.vfm"));
    // Reading must restore the one button that is down without the others in its group lifting it.
    EXPECT_TRUE(As<TSpeedButton>(again->FindComponent("sbtCenter"))->Down());
    EXPECT_FALSE(As<TSpeedButton>(again->FindComponent("sbtLeft"))->Down());
    EXPECT_EQ(WriteComponentText(again.get()), text);
}

} // namespace
