/*
 * Checks the spinner's painting by driving it into a state and reading single pixels back. Each
 * test uses one control of the default 85 x 21 size: the buttons take x 0..17 and 67..84, their
 * inner edges are the separators at 17 and 67, and the value area lies between them. Changes whose
 * repaint is deferred need a Pump before the pixels are read, while Repaint and focus changes
 * paint at once. The expected coordinates are written out as numbers, so a change to the default
 * size or the glyph geometry means working them out again.
 */
#include "SpinnerTestSupport.h"

#include <functional>

using namespace mvtest;

namespace {

using TSpin = TOpen<TMvSpinner>;

class SpinnerPaint : public FormTest {
protected:
    TSpin* S = nullptr;
    void SetUp() override {
        FormTest::SetUp();
        S = Add<TSpin>("Spin1");
    }
};

const TColor Shadow = Rgb(160, 160, 160); // clBtnShadow
const TColor Face = Rgb(240, 240, 240);   // clBtnFace
const TColor Glyph = Rgb(0, 102, 204);    // clHotLight
const TColor White = Rgb(255, 255, 255);  // clWindow

} // namespace

// Hot adds 30 to each channel and pressed takes 30 away, held within 0..255: 240 becomes 255 when
// hot and 210 when pressed, and a blue of 0,0,255 stays at 0 in red and green when pressed. The
// disabled grey repeats the red channel, so 200,100,50 gives 200,200,200 and pure blue gives
// black.
TEST_F(SpinnerPaint, DerivedColoursFollowTheButtonColour) {
    struct Case {
        TColor Button, Down, Hot, Disabled;
    } cases[] = {{clBtnFace, Rgb(210, 210, 210), Rgb(255, 255, 255), Rgb(240, 240, 240)},
                 {Rgb(200, 100, 50), Rgb(170, 70, 20), Rgb(230, 130, 80), Rgb(200, 200, 200)},
                 {Rgb(0, 0, 255), Rgb(0, 0, 225), Rgb(30, 30, 255), Rgb(0, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        S->SetButtonColor(c.Button);
        Move(S, 40, 10);
        Pump();
        // 2,2 lies in the minus face and 70,2 in the plus face, both clear of the frame and the
        // glyph bars.
        EXPECT_EQ(ColorToRGB(c.Button), Pixel(S, 2, 2));
        Move(S, 80, 10);
        EXPECT_EQ(c.Hot, Pixel(S, 70, 2));
        EXPECT_EQ(ColorToRGB(c.Button), Pixel(S, 2, 2));
        Press(S, 5, 10);
        EXPECT_EQ(c.Down, Pixel(S, 2, 2));
        // Releasing over the value area steps nothing and leaves neither button hot, so the next
        // colours are not mixed with a leftover state.
        Release(S, 40, 10);
        S->SetEnabled(false);
        Pump();
        EXPECT_EQ(c.Disabled, Pixel(S, 2, 2));
        EXPECT_EQ(c.Disabled, Pixel(S, 70, 2));
        S->SetEnabled(true);
        Pump();
    }
}

// The frame ring, the separators and the value area stay; the faces and the
// glyph bars change with the state.
TEST_F(SpinnerPaint, DefaultSpinnerTilesInEveryState) {
    const TColor hot = Rgb(255, 255, 255), down = Rgb(210, 210, 210);
    struct Case {
        const char* State;
        std::function<void()> Enter, Leave;
        // Minus and Plus are the expected faces and Ink the colour of both signs. Hot and pressed
        // change one face only; the ink changes only when disabled.
        TColor Minus, Plus, Ink;
    } cases[] = {
        {"normal", [&] { Move(S, 40, 60); }, [] {}, Face, Face, Glyph},
        {"hot plus", [&] { Move(S, 75, 3); }, [&] { Move(S, 40, 60); }, Face, hot, Glyph},
        {"pressed minus", [&] { Press(S, 2, 2); }, [&] { Release(S, 40, 60); }, down, Face, Glyph},
        {"disabled",
         [&] {
             S->SetEnabled(false);
             Pump();
         },
         [] {}, Face, Face, Shadow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.State);
        c.Enter();
        for (Integer x = 0; x < 85; ++x) {
            EXPECT_EQ(Shadow, Pixel(S, x, 0)) << x;
            EXPECT_EQ(Shadow, Pixel(S, x, 20)) << x;
        }
        for (Integer y = 0; y < 21; ++y) {
            EXPECT_EQ(Shadow, Pixel(S, 0, y)) << y;
            EXPECT_EQ(Shadow, Pixel(S, 84, y)) << y;
            EXPECT_EQ(Shadow, Pixel(S, 17, y)) << y;
            EXPECT_EQ(Shadow, Pixel(S, 67, y)) << y;
        }
        EXPECT_EQ(White, Pixel(S, 18, 1));
        EXPECT_EQ(White, Pixel(S, 66, 19));
        for (Integer x = 1; x < 17; ++x)
            for (Integer y = 1; y < 20; ++y) {
                // The bar starts 4 pixels into the button and ends 5 before its width: x 4..13 for
                // a width of 18.
                const bool bar = x >= 4 && x <= 13 && (y == 9 || y == 10);
                ASSERT_EQ(bar ? c.Ink : c.Minus, Pixel(S, x, y)) << x << "," << y;
            }
        for (Integer x = 68; x < 84; ++x)
            for (Integer y = 1; y < 20; ++y) {
                // The plus button starts at 85 - 18 = 67, so the same inset gives x 71..80; the
                // upright is the two columns 75 and 76.
                const bool bar = (x >= 71 && x <= 80 && (y == 9 || y == 10)) ||
                                 ((x == 75 || x == 76) && y >= 5 && y <= 14);
                ASSERT_EQ(bar ? c.Ink : c.Plus, Pixel(S, x, y)) << x << "," << y;
            }
        c.Leave();
    }
}

TEST_F(SpinnerPaint, TheValueIsCentredOnHalfTheWidth) {
    S->SetValue(-42);
    Pump();
    // The box starts inverted, so if no text was painted left stays above right and the assertion
    // below stops the test.
    Integer left = 85, right = 0, top = 21, bottom = 0;
    for (Integer x = 18; x < 67; ++x)
        for (Integer y = 1; y < 20; ++y)
            if (Pixel(S, x, y) != White) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    ASSERT_LT(left, right);
    // right is one past the last text pixel, so text centred on 42 gives left + right = 84. The
    // tolerance of 2 on the sum allows a shift of one pixel; the 4 below allows two pixels
    // vertically.
    EXPECT_LE(std::abs(left + right - 2 * 42), 2);
    EXPECT_LE(std::abs(top + bottom - 21), 4);

    // Disabled: the text turns to the shadow colour, still on Color.
    S->SetEnabled(false);
    Pump();
    bool shadowInk = false;
    for (Integer x = left; x < right; ++x)
        for (Integer y = top; y < bottom; ++y)
            shadowInk |= Pixel(S, x, y) == Shadow;
    EXPECT_TRUE(shadowInk);
    EXPECT_EQ(White, Pixel(S, 18, 1));
}

TEST_F(SpinnerPaint, TheFocusRectangleIsDrawnOnlyWhileFocused) {
    // Samples the top row and the left column of the ring, 47 + 17 = 64 pixels with the corner
    // taken twice.
    auto pixelsOfRing = [&] {
        std::vector<TColor> v;
        for (Integer x = 19; x < 66; ++x)
            v.push_back(Pixel(S, x, 2));
        for (Integer y = 2; y < 19; ++y)
            v.push_back(Pixel(S, 19, y));
        return v;
    };
    auto* other = Add<TSpin>("Other", 10, 50);
    other->SetFocus();
    Pump();
    const auto unfocused = pixelsOfRing();
    for (TColor c : unfocused)
        EXPECT_EQ(White, c);
    S->SetFocus();
    Pump();
    const auto focused = pixelsOfRing();
    // Well under half of the samples must be black, so a dotted line passes as well as a solid
    // one.
    EXPECT_GT(std::count(focused.begin(), focused.end(), Rgb(0, 0, 0)), 20);
    // Nothing outside the ring.
    EXPECT_EQ(White, Pixel(S, 18, 1));
    EXPECT_EQ(White, Pixel(S, 20, 3));
    EXPECT_EQ(White, Pixel(S, 66, 19));
    // Gone at once: the exit's own repaint no longer counts the spinner as focused.
    other->SetFocus();
    EXPECT_FALSE(S->Focused());
    EXPECT_EQ(unfocused, pixelsOfRing());
}

TEST_F(SpinnerPaint, DisabledButtonsIgnoreHotAndPressedFlags) {
    // The flags are set by hand to reach a combination of hot, pressed and disabled in one paint;
    // the disabled state must win over both.
    S->SetEnabled(false);
    S->FOverPlusButton = true;
    S->FMinusBtnDown = true;
    S->Repaint();
    EXPECT_EQ(Face, Pixel(S, 2, 2));
    EXPECT_EQ(Face, Pixel(S, 70, 2));
    EXPECT_EQ(Shadow, Pixel(S, 5, 9)); // glyphs in the shadow colour
    EXPECT_EQ(Shadow, Pixel(S, 75, 5));
}

TEST_F(SpinnerPaint, GlyphsFollowTheButtonWidthFormulas) {
    // With 30 the minus bar ends at 30 - 5 = 25, and the plus button starts at 85 - 30 = 55, so
    // its bar starts at 59.
    S->SetButtonWidth(30);
    Pump();
    // Minus bar x 4..25, plus horizontal x 59..80, vertical x 69..70, y 10-11 +- 11.
    EXPECT_EQ(Glyph, Pixel(S, 25, 9));
    EXPECT_NE(Glyph, Pixel(S, 26, 9));
    EXPECT_EQ(Glyph, Pixel(S, 59, 10));
    EXPECT_EQ(Glyph, Pixel(S, 69, 1));
    EXPECT_EQ(Glyph, Pixel(S, 70, 19));
    // Widths too small for a sign draw nothing there, and never fail.
    for (Integer bw : {0, 3, 8, -20, 200, INT32_MIN + 1, INT32_MAX - 1}) {
        // No pixel is compared here: the loop passes when each repaint returns, including near the
        // ends of the range where the geometry could overflow.
        S->SetButtonWidth(bw);
        S->Repaint();
    }
    // At the ends of the range the value area spans the whole inside, as the
    // exact geometry says, instead of wrapping around to nothing.
    S->SetButtonWidth(INT32_MIN);
    S->Repaint();
    EXPECT_EQ(Shadow, Pixel(S, 0, 0));
    EXPECT_EQ(White, Pixel(S, 1, 1));
    EXPECT_EQ(White, Pixel(S, 83, 19));
    // The opposite end: the button faces now cover the whole inside and no value area shows.
    S->SetButtonWidth(INT32_MAX);
    S->Repaint();
    EXPECT_EQ(Face, Pixel(S, 1, 1));
    EXPECT_EQ(Face, Pixel(S, 83, 19));
}
