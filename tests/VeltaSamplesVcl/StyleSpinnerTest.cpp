/*
 * Paints a style-aware spinner under a style that records its drawing calls, then checks both the
 * calls and the resulting pixels. The fixture registers the recorder and makes it current; Paint
 * clears it, forces one repaint and returns what was asked of the style, and Elements narrows that
 * to element details. Use switches to another recorder, and Recorder follows it, so Paint reads
 * the current one. TearDown has to leave the recorders before unregistering them. The expected
 * rectangles rest on a spinner of 85 x 21 with buttons 17 wide.
 */
#include "SpinnerTestSupport.h"

#include <VeltaSamplesVcl/MvStyleSpinner.h>
#include <vcl/ImgList.h>
#include <vcl/Themes.h>
#include <vcl/themes/RecordingStyle.h>

using namespace mvtest;

namespace {

using TSpin = TOpen<TMvStyleSpinner>;
using E = TThemedEdit;
using Sp = TThemedSpin;
using K = TStyleDrawCall::TKind;

// The two overloads let expectations name edit and spin elements alike and compare them as plain
// details.
TThemedElementDetails D(E Detail) { return TCustomStyleServices::GetElementDetails(Detail); }
TThemedElementDetails D(Sp Detail) { return TCustomStyleServices::GetElementDetails(Detail); }

// Name must be a registered style that is a TSchemeStyle, since the result of the cast is
// dereferenced unchecked.
TStyleScheme SchemeOf(const char* Name) {
    return dynamic_cast<TSchemeStyle*>(TStyleManager::Style(Name))->Scheme();
}

// A spinner under a recording style: "Recorder" draws as Midnight (a custom
// style), "SystemRecorder" as System (the operating system's theme).
class StyleSpinner : public FormTest {
protected:
    // Owned by Form, so it is gone once the base TearDown has run.
    TSpin* S = nullptr;
    // Does not own: the style manager does, from RegisterStyle until the style is unregistered.
    TRecordingStyle* Recorder = nullptr;

    void SetUp() override {
        FormTest::SetUp();
        S = Add<TSpin>("Spin1");
        Use("Recorder", "Midnight");
    }
    void TearDown() override {
        // Another style becomes current first, so neither recorder is in use when it is
        // unregistered. The form goes last.
        TStyleManager::SetStyle("Classic");
        TStyleManager::UnregisterStyle("Recorder");
        TStyleManager::UnregisterStyle("SystemRecorder");
        FormTest::TearDown();
    }
    void Use(const char* Name, const char* Like) {
        auto style = std::make_unique<TRecordingStyle>(Name, SchemeOf(Like));
        // The pointer is taken before the move, which leaves the unique_ptr empty.
        Recorder = style.get();
        TStyleManager::RegisterStyle(std::move(style));
        TStyleManager::SetStyle(Name);
    }
    // What one paint of the spinner asked the style for.
    std::vector<TStyleDrawCall> Paint() {
        // Pending paints are flushed before the recording is cleared; otherwise their calls would
        // mix with those of the one repaint below.
        Pump();
        Recorder->Clear();
        S->Repaint();
        return Recorder->Calls();
    }
    std::vector<TThemedElementDetails> Elements() {
        std::vector<TThemedElementDetails> v;
        for (const TStyleDrawCall& c : Paint())
            if (c.Kind == K::dcElement) v.push_back(c.Details);
        return v;
    }
};

} // namespace

TEST_F(StyleSpinner, ACustomStyleDrawsTheFieldTheTextAndTwoArrowButtons) {
    EXPECT_TRUE(S->VclStyleAware());
    S->SetValue(-42);
    const auto calls = Paint();
    ASSERT_EQ(4u, calls.size());
    EXPECT_EQ(K::dcElement, calls[0].Kind);
    EXPECT_EQ(D(E::teEditTextNormal), calls[0].Details);
    EXPECT_EQ(Rect(0, 0, 85, 21), calls[0].R);

    EXPECT_EQ(K::dcText, calls[1].Kind);
    EXPECT_EQ(D(E::teEditTextNormal), calls[1].Details);
    EXPECT_EQ("-42", calls[1].Text);
    // The value area lies between the buttons: from 17 to 85 - 17 = 68.
    EXPECT_EQ(Rect(17, 0, 68, 21), calls[1].R); // not shrunk
    EXPECT_EQ(65540u, calls[1].Flags.ToBits());
    EXPECT_EQ(clNone, calls[1].Color);
    EXPECT_EQ(0, calls[1].GlowSize);

    EXPECT_EQ(D(Sp::tsDownHorzNormal), calls[2].Details);
    // The arrow is drawn one pixel inside the control's outer edge, so a 17 wide button gives a
    // rectangle 16 wide, from 1 to 17. Its twin runs from 68 to 84.
    EXPECT_EQ(Rect(1, 1, 17, 20), calls[2].R);
    EXPECT_EQ(D(Sp::tsUpHorzNormal), calls[3].Details);
    EXPECT_EQ(Rect(68, 1, 84, 20), calls[3].R);
    for (const TStyleDrawCall& c : calls) {
        EXPECT_FALSE(c.Clipped);
        EXPECT_EQ(0u, c.DPI);
    }

    // The text is the style's, on the field the style drew: nothing filled with Color.
    const TStyleScheme midnight = SchemeOf("Midnight");
    EXPECT_EQ(ColorToRGB(midnight.Edit[0].Face), Pixel(S, 20, 3));
    bool ink = false;
    // The scan stays within the value area, so an arrow's colour cannot count as text. One pixel
    // in the exact glyph colour is enough.
    for (Integer x = 18; x < 67; ++x)
        for (Integer y = 1; y < 20; ++y)
            ink |= Pixel(S, x, y) == ColorToRGB(midnight.Edit[0].Glyph);
    EXPECT_TRUE(ink);
}

// The styled value is written in the control's font, from the first paint on.
TEST_F(StyleSpinner, TheStyledValueUsesTheControlsFont) {
    const TColor ink = ColorToRGB(SchemeOf("Midnight").Edit[0].Glyph);
    auto inkRows = [&] {
        // Starts with the bounds crossed, so the first ink pixel sets both. The bottom is
        // exclusive: ink on rows 5 to 9 gives 10 - 5 = 5.
        Integer top = 21, bottom = 0;
        for (Integer y = 0; y < 21; ++y)
            for (Integer x = 18; x < 67; ++x)
                if (Pixel(S, x, y) == ink) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
        return bottom - top;
    };
    S->SetValue(888);
    S->Font()->SetHeight(-8);
    Paint();
    const Integer small = inkRows();
    S->Font()->SetHeight(-18);
    Paint();
    EXPECT_GT(inkRows(), small + 4);
}

TEST_F(StyleSpinner, EachButtonStateHasItsElement) {
    // With x from 68 up being the plus button and x below 17 the minus button, 80 and 5 hit one
    // each. The field's element stays normal throughout.
    Move(S, 80, 10);
    EXPECT_EQ((std::vector{D(E::teEditTextNormal), D(Sp::tsDownHorzNormal), D(Sp::tsUpHorzHot)}),
              Elements());
    Move(S, 5, 10);
    EXPECT_EQ((std::vector{D(E::teEditTextNormal), D(Sp::tsDownHorzHot), D(Sp::tsUpHorzNormal)}),
              Elements());
    Press(S, 5, 10);
    EXPECT_EQ(
        (std::vector{D(E::teEditTextNormal), D(Sp::tsDownHorzPressed), D(Sp::tsUpHorzNormal)}),
        Elements());
    Release(S, 5, 10);

    // Disabled: the field, the text and both arrows in their disabled elements;
    // a pressed flag still wins.
    S->SetEnabled(false);
    // The pointer still rests on the minus button, so this also shows that disabled takes
    // precedence over hot.
    const auto calls = Paint();
    ASSERT_EQ(4u, calls.size());
    EXPECT_EQ(D(E::teEditTextDisabled), calls[0].Details);
    EXPECT_EQ(D(E::teEditTextDisabled), calls[1].Details);
    EXPECT_EQ(D(Sp::tsDownHorzDisabled), calls[2].Details);
    EXPECT_EQ(D(Sp::tsUpHorzDisabled), calls[3].Details);
    // Set directly, without going through the mouse, to combine pressed with disabled.
    S->FPlusBtnDown = true;
    EXPECT_EQ(
        (std::vector{D(E::teEditTextDisabled), D(Sp::tsDownHorzDisabled), D(Sp::tsUpHorzPressed)}),
        Elements());
}

TEST_F(StyleSpinner, TheSystemThemeKeepsThePlainValueAndEnlargesTheArrows) {
    Use("SystemRecorder", "System");
    S->SetValue(7);
    const auto calls = Paint();
    ASSERT_EQ(3u, calls.size()); // no styled text
    EXPECT_EQ(D(E::teEditTextNormal), calls[0].Details);
    EXPECT_EQ(Rect(0, 0, 85, 21), calls[0].R);
    // Compared with the custom style's (1, 1, 17, 20), the rectangle grows by one pixel left,
    // right and below and by two above. The plus button grows from (68, 1, 84, 20) in the same
    // way.
    EXPECT_EQ(Rect(0, -1, 18, 21), calls[1].R);
    EXPECT_EQ(Rect(67, -1, 85, 21), calls[2].R);
    // The value area is filled with Color and the text drawn in the font.
    EXPECT_EQ(ColorToRGB(S->Color()), Pixel(S, 20, 3));
}

TEST_F(StyleSpinner, ExtremeButtonWidthsGiveTheExactRectanglesHeldAtTheRangesEnds) {
    S->SetButtonWidth(INT32_MIN);
    auto calls = Paint();
    ASSERT_EQ(4u, calls.size());
    // The right edge would be 85 - INT32_MIN, which is beyond the range and is held at INT32_MAX.
    // The left edge is the width itself and fits.
    EXPECT_EQ(Rect(INT32_MIN, 0, INT32_MAX, 21), calls[1].R);
    Use("SystemRecorder", "System");
    S->SetButtonWidth(INT32_MAX);
    calls = Paint();
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ(Rect(0, -1, INT32_MAX, 21), calls[1].R);
    // 85 - INT32_MAX equals INT32_MIN + 86, which fits. In the line above, the minus button's
    // right edge is held at INT32_MAX, as one more would overflow.
    EXPECT_EQ(Rect(INT32_MIN + 86, -1, 85, 21), calls[2].R);
}

TEST_F(StyleSpinner, WithoutStylingItPaintsExactlyLikeAnImageListSpinner) {
    // Local to the test, so the list is destroyed before TearDown frees the form that owns it.
    auto list = std::make_unique<TImageList>(Form.get());
    TBitmap red(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(Rect(0, 0, 16, 16));
    list->Add(&red, nullptr);
    auto* plain = Add<TMvImageListSpinner>("Plain", 10, 50);
    for (TMvImageListSpinner* s : {static_cast<TMvImageListSpinner*>(S), plain}) {
        s->SetImages(list.get());
        s->SetImageIndexMinus(0);
        s->SetValue(123);
    }
    auto same = [&] {
        for (Integer y = 0; y < 21; ++y)
            for (Integer x = 0; x < 85; ++x)
                if (Pixel(plain, x, y) != Pixel(S, x, y)) return false;
        return true;
    };
    // Styled: no image, a styled field.
    Move(S, 40, 60);
    EXPECT_FALSE(same());
    EXPECT_NE(Rgb(255, 0, 0), Pixel(S, 8, 8));

    S->SetVclStyleAware(false);
    // The recorder is still the current style here; the empty list shows that the spinner asked it
    // for nothing.
    EXPECT_TRUE(Paint().empty());
    EXPECT_TRUE(same());
    EXPECT_EQ(Rgb(255, 0, 0), Pixel(S, 8, 8));

    // Styling off: the same, whatever VclStyleAware says.
    S->SetVclStyleAware(true);
    TStyleManager::SetStyle("Classic");
    Pump();
    EXPECT_TRUE(same());
}

TEST_F(StyleSpinner, VclStyleAwareComparesFirstAndDefersThePaint) {
    const PPropInfo p = GetPropInfo(S, "VclStyleAware");
    ASSERT_NE(nullptr, p);
    EXPECT_TRUE(p->HasDefault);
    EXPECT_EQ(1, p->Default);
    Pump();
    // Taken after a pump, so that a paint still pending from SetUp is not counted below.
    const Integer paints = S->PaintCount();
    S->SetVclStyleAware(true);
    Pump();
    EXPECT_EQ(paints, S->PaintCount());
    S->SetVclStyleAware(false);
    EXPECT_EQ(paints, S->PaintCount());
    Pump();
    EXPECT_EQ(paints + 1, S->PaintCount());
}

// Switching the style repaints the application's forms, so every control
// shows the new style without being touched.
TEST_F(StyleSpinner, ASwitchOfStyleRepaintsTheForms) {
    Pump();
    const Integer paints = S->PaintCount();
    // The recorder already drew with Midnight's scheme, so the colours alone would not reveal the
    // switch; the paint count does.
    TStyleManager::SetStyle("Midnight");
    Pump();
    EXPECT_EQ(paints + 1, S->PaintCount());
    EXPECT_EQ(ColorToRGB(SchemeOf("Midnight").Edit[0].Face), Pixel(S, 20, 3));
    TStyleManager::SetStyle("Classic");
    Pump();
    EXPECT_EQ(ColorToRGB(S->Color()), Pixel(S, 20, 3));
}
