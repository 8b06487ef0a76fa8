/*
 * Checks the style manager and the drawing of its styles by painting onto a small grey surface and
 * reading pixels back. Tests pick a style by name, ask it for the details of an element, draw with
 * them on a TPad and compare single pixels with the colours of the style's own scheme. The active
 * style and the list of styles are shared by the whole process, so the fixture restores them after
 * each test. A recording style also keeps the calls it receives, so arguments can be checked as
 * well as pixels.
 */
#include <vcl/Themes.h>
#include <vcl/themes/RecordingStyle.h>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Puts the classic style back after each test, whatever the test switched to.
class Themes : public ::testing::Test {
protected:
    // Runs even when an ASSERT ended the test early. Most tests register no Recorder, so
    // unregistering an unknown name has to be harmless.
    void TearDown() override {
        TStyleManager::UnregisterStyle("Recorder");
        TStyleManager::SetStyle("Classic");
    }
};

// A surface filled with opaque grey and a canvas that draws on it. Surface must stay declared
// before Canvas, because members are initialised in that order and the canvas takes the surface's
// view.
struct TPad {
    TSurface Surface;
    TCanvas Canvas;
    TPad(Integer W, Integer H) : Surface(W, H, 0xFF808080u), Canvas(Surface.View()) {}
    // An untouched pixel reads as 0x808080, which the tests use to tell background from drawing.
    TColor At(Integer X, Integer Y) const { return PixelToColor(Surface.Pixel(X, Y)); }
};

// Name must be a registered style that is a TSchemeStyle, since the cast result is dereferenced at
// once.
TSchemeStyle& Scheme(const char* Name) {
    return *dynamic_cast<TSchemeStyle*>(TStyleManager::Style(Name));
}

} // namespace

TEST_F(Themes, ElementDetailsFollowTheEnumerationOrdinals) {
    EXPECT_EQ(2, int(TThemedEdit::teEditTextNormal));
    EXPECT_EQ(5, int(TThemedEdit::teEditTextDisabled));
    // Listed in declaration order, these eight must run from 10 for tsUpHorzNormal to 17 for
    // tsDownHorzDisabled, so a value inserted among them fails the loop below.
    const TThemedSpin spins[] = {TThemedSpin::tsUpHorzNormal,    TThemedSpin::tsUpHorzHot,
                                 TThemedSpin::tsUpHorzPressed,   TThemedSpin::tsUpHorzDisabled,
                                 TThemedSpin::tsDownHorzNormal,  TThemedSpin::tsDownHorzHot,
                                 TThemedSpin::tsDownHorzPressed, TThemedSpin::tsDownHorzDisabled};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(10 + i, int(spins[i]));

    using S = TThemedState;
    using P = TThemedPart;
    // Up and down turn into right and left for the horizontal buttons: tsUpHorz gives epSpinRight
    // and tsDownHorz gives epSpinLeft.
    struct Case {
        TThemedSpin Spin;
        P Part;
        S State;
    } cases[] = {{TThemedSpin::tsUpNormal, P::epSpinUp, S::esNormal},
                 {TThemedSpin::tsDownDisabled, P::epSpinDown, S::esDisabled},
                 {TThemedSpin::tsUpHorzHot, P::epSpinRight, S::esHot},
                 {TThemedSpin::tsUpHorzPressed, P::epSpinRight, S::esPressed},
                 {TThemedSpin::tsDownHorzNormal, P::epSpinLeft, S::esNormal},
                 {TThemedSpin::tsDownHorzDisabled, P::epSpinLeft, S::esDisabled}};
    for (const Case& c : cases) {
        const auto d = TCustomStyleServices::GetElementDetails(c.Spin);
        EXPECT_EQ(TThemedElement::teSpin, d.Element) << int(c.Spin);
        EXPECT_EQ(c.Part, d.Part) << int(c.Spin);
        EXPECT_EQ(c.State, d.State) << int(c.Spin);
    }
    const auto normal = TCustomStyleServices::GetElementDetails(TThemedEdit::teEditTextNormal);
    const auto disabled = TCustomStyleServices::GetElementDetails(TThemedEdit::teEditTextDisabled);
    EXPECT_EQ(TThemedElement::teEdit, normal.Element);
    EXPECT_EQ(S::esNormal, normal.State);
    EXPECT_EQ(S::esDisabled, disabled.State);
    EXPECT_NE(normal, disabled);
}

TEST_F(Themes, CentredTextFormatIsTheSetValue65540) {
    const TTextFormat f{TTextFormats::tfCenter, TTextFormats::tfVerticalCenter};
    // 65540 is 65536 + 4, or 2^16 + 2^2: the two members occupy bits 2 and 16 of the set, so
    // moving either in the enumeration changes the number.
    EXPECT_EQ(65540u, f.ToBits());
}

TEST_F(Themes, ThreeSituationsAreReachableByName) {
    const auto names = TStyleManager::StyleNames();
    // More styles may be registered, but the first three and their order are fixed. ASSERT guards
    // the indexing below.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ("Classic", names[0]);
    EXPECT_EQ("System", names[1]);
    EXPECT_EQ("Midnight", names[2]);

    // Relies on Classic being active when a test begins, which the fixture's clean-up provides.
    EXPECT_EQ("Classic", StyleServices()->Name());
    EXPECT_FALSE(StyleServices()->Enabled());

    TStyleManager::SetStyle("system"); // names compare case-insensitively
    EXPECT_TRUE(StyleServices()->Enabled());
    EXPECT_TRUE(StyleServices()->IsSystemStyle());

    TStyleManager::SetStyle("Midnight");
    EXPECT_TRUE(StyleServices()->Enabled());
    EXPECT_FALSE(StyleServices()->IsSystemStyle());
    EXPECT_EQ(TStyleManager::ActiveStyle(), StyleServices());
}

TEST_F(Themes, UnknownStyleIsRefusedAndTheActiveOneStays) {
    // Starts from Midnight and not from the default, so a fallback to Classic after the failed
    // switch would be noticed.
    TStyleManager::SetStyle("Midnight");
    EXPECT_FALSE(TStyleManager::TrySetStyle("Nope"));
    try {
        TStyleManager::SetStyle("Nope");
        FAIL() << "no exception";
    } catch (const EStyleNotFound& e) {
        EXPECT_EQ("Style 'Nope' not found", e.Message());
    }
    EXPECT_EQ("Midnight", StyleServices()->Name());
}

TEST_F(Themes, RegisteredStyleCanBeActivatedAndRemoved) {
    // The manager takes ownership of the style, so rec below is a borrowed pointer and is not used
    // after the style is unregistered.
    TStyleManager::RegisterStyle(
        std::make_unique<TRecordingStyle>("Recorder", Scheme("Midnight").Scheme()));
    TStyleManager::SetStyle("Recorder");
    auto* rec = dynamic_cast<TRecordingStyle*>(StyleServices());
    ASSERT_NE(nullptr, rec);

    TPad pad(20, 20);
    const auto d = rec->GetElementDetails(TThemedSpin::tsUpHorzHot);
    // The clip covers just the pad's top left 5 by 5 pixels, while the element reaches to (17,
    // 19); the pixel at (10, 10) lies inside the element but outside the clip.
    const TRect clip = Rect(0, 0, 5, 5);
    rec->DrawElement(pad.Canvas.Handle(), d, Rect(1, 2, 17, 19), &clip, 0);
    TRect r = Rect(0, 0, 20, 20);
    rec->DrawText(pad.Canvas.Handle(), rec->GetElementDetails(TThemedEdit::teEditTextNormal), "7",
                  r, TTextFormat{TTextFormats::tfCenter}, clNone, 0);
    ASSERT_EQ(2u, rec->Calls().size());
    EXPECT_EQ(d, rec->Calls()[0].Details);
    EXPECT_EQ(Rect(1, 2, 17, 19), rec->Calls()[0].R);
    EXPECT_TRUE(rec->Calls()[0].Clipped);
    EXPECT_EQ(TStyleDrawCall::TKind::dcText, rec->Calls()[1].Kind);
    EXPECT_EQ("7", rec->Calls()[1].Text);
    // The clip held: nothing beyond (5, 5).
    EXPECT_EQ(0x808080, pad.At(10, 10));

    // The style is still active at this point, so removing it must also switch back to Classic.
    TStyleManager::UnregisterStyle("Recorder");
    EXPECT_EQ("Classic", StyleServices()->Name());
    EXPECT_EQ(nullptr, TStyleManager::Style("Recorder"));
}

// Each style draws a bordered field and arrow buttons that differ by state,
// with a solid arrow in the middle pointing the right way.
TEST_F(Themes, EachStyleDrawsRecognisableElementsInEveryState) {
    // The order normal, hot, pressed, disabled matches the index into the scheme's Button array,
    // so the loop below uses one number for both.
    const TThemedSpin lefts[] = {TThemedSpin::tsDownHorzNormal, TThemedSpin::tsDownHorzHot,
                                 TThemedSpin::tsDownHorzPressed, TThemedSpin::tsDownHorzDisabled};
    for (const char* name : {"Classic", "System", "Midnight"}) {
        SCOPED_TRACE(name);
        TSchemeStyle& style = Scheme(name);
        const TStyleScheme& s = style.Scheme();

        TPad edit(40, 20);
        style.DrawElement(edit.Canvas.Handle(),
                          style.GetElementDetails(TThemedEdit::teEditTextNormal),
                          Rect(0, 0, 40, 20));
        EXPECT_EQ(ColorToRGB(s.Edit[0].Border), edit.At(0, 0));
        // Right and bottom are exclusive: a rectangle of 40 by 20 has its last pixel at (39, 19),
        // where the border must still be.
        EXPECT_EQ(ColorToRGB(s.Edit[0].Border), edit.At(39, 19));
        EXPECT_EQ(ColorToRGB(s.Edit[0].Face), edit.At(20, 10));

        std::vector<TColor> faces;
        for (int state = 0; state < 4; ++state) {
            TPad pad(16, 19);
            style.DrawElement(pad.Canvas.Handle(), style.GetElementDetails(lefts[state]),
                              Rect(0, 0, 16, 19));
            const TSchemeLook& look = s.Button[state];
            EXPECT_EQ(ColorToRGB(look.Border), pad.At(0, 0));
            EXPECT_EQ(ColorToRGB(look.Face), pad.At(2, 2));
            // Depth 4 centred on (8, 9): the tip at x 6, the base column at x 9.
            EXPECT_EQ(ColorToRGB(look.Glyph), pad.At(6, 9));
            // One pixel above the tip is plain face, so the arrow really narrows to a single pixel
            // there.
            EXPECT_EQ(ColorToRGB(look.Face), pad.At(6, 8));
            // The arrow grows by one pixel up and down per column: y 9 alone at x 6, then 8 to 10,
            // 7 to 11, and 6 to 12 at x 9. This line and the next check both ends of that last
            // column.
            EXPECT_EQ(ColorToRGB(look.Glyph), pad.At(9, 6));
            EXPECT_EQ(ColorToRGB(look.Glyph), pad.At(9, 12));
            faces.push_back(pad.At(2, 2));
        }
        // Normal, hot and pressed look different from one another.
        EXPECT_NE(faces[0], faces[1]);
        EXPECT_NE(faces[0], faces[2]);
        EXPECT_NE(faces[1], faces[2]);

        // The right arrow mirrors the left one.
        TPad right(16, 19);
        style.DrawElement(right.Canvas.Handle(),
                          style.GetElementDetails(TThemedSpin::tsUpHorzNormal), Rect(0, 0, 16, 19));
        // Mirrored about x 8, the tip moves from 6 to 10 and the base column from 9 to 7.
        EXPECT_EQ(ColorToRGB(s.Button[0].Glyph), right.At(10, 9));
        EXPECT_EQ(ColorToRGB(s.Button[0].Glyph), right.At(7, 6));
        EXPECT_EQ(ColorToRGB(s.Button[0].Face), right.At(10, 8));
    }
}

TEST_F(Themes, DrawTextInNoColourUsesTheStylesTextColourAndFillsNothing) {
    TSchemeStyle& style = Scheme("Midnight");
    TPad pad(60, 20);
    TRect r = Rect(0, 0, 60, 20);
    // Red and lime serve as markers: neither is expected in the output, so a pixel of either
    // colour means that the canvas's own font or brush was used.
    pad.Canvas.Font()->SetColor(clRed);
    pad.Canvas.Brush()->SetColor(clLime);
    const auto disabled = style.GetElementDetails(TThemedEdit::teEditTextDisabled);
    style.DrawText(pad.Canvas.Handle(), disabled, "88", r,
                   TTextFormat{TTextFormats::tfCenter, TTextFormats::tfVerticalCenter});

    const TColor ink = ColorToRGB(style.GetTextColor(disabled));
    // Index 3 is the disabled look, the same state that the details above ask for.
    EXPECT_EQ(ColorToRGB(style.Scheme().Edit[3].Glyph), ink);
    // Text in the style's colour, centred both ways; the rest of the pad untouched.
    TRect box{60, 20, 0, 0};
    bool sawInk = false;
    // The box starts inverted, with its left at 60 and its right at 0, so the first drawn pixel
    // sets all four sides. Exclusive right and bottom edges explain the + 1.
    for (Integer y = 0; y < 20; ++y)
        for (Integer x = 0; x < 60; ++x) {
            const TColor c = pad.At(x, y);
            if (c == 0x808080) continue;
            // One exact match is enough, because smoothed edges may mix the ink with the grey
            // behind it.
            sawInk |= c == ink;
            EXPECT_NE(ColorToRGB(clRed), c);
            EXPECT_NE(ColorToRGB(clLime), c);
            box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                   std::max(box.Bottom, y + 1)};
        }
    // If nothing was drawn the box is still inverted, and the test stops here.
    ASSERT_LT(box.Left, box.Right);
    // Left + Right is twice the centre, so it is compared with 60, twice the pad's middle at 30. A
    // difference of 2 allows the text to sit one pixel off; the vertical limit of 3 allows one and
    // a half.
    EXPECT_LE(std::abs((box.Left + box.Right) - 60), 2);
    EXPECT_LE(std::abs((box.Top + box.Bottom) - 20), 3);
    EXPECT_TRUE(sawInk);

    // The canvas keeps its own tools.
    EXPECT_EQ(clRed, pad.Canvas.Font()->Color());
    EXPECT_EQ(clLime, pad.Canvas.Brush()->Color());
    // Drawing without a fill must not leave the caller's brush in another style.
    EXPECT_EQ(TBrushStyle::bsSolid, pad.Canvas.Brush()->Style());

    // An explicit colour wins over the style's.
    TPad blue(60, 20);
    TRect r2 = Rect(0, 0, 60, 20);
    // Same element and state as before, so the blue pixels can come only from the colour passed
    // here.
    style.DrawText(blue.Canvas.Handle(), disabled, "88", r2, TTextFormat{TTextFormats::tfCenter},
                   clBlue);
    bool sawBlue = false;
    for (Integer y = 0; y < 20; ++y)
        for (Integer x = 0; x < 60; ++x)
            sawBlue |= blue.At(x, y) == clBlue;
    EXPECT_TRUE(sawBlue);
}

// Elements spanning the whole coordinate range draw what shows of them, the
// arrow's middle included, and visit only the rows inside the canvas.
TEST_F(Themes, ElementsOfAnySizeDrawWhatShows) {
    TSchemeStyle& style = Scheme("Midnight");
    const TStyleScheme& s = style.Scheme();
    for (TThemedSpin spin : {TThemedSpin::tsUpHorzNormal, TThemedSpin::tsDownHorzNormal,
                             TThemedSpin::tsUpNormal, TThemedSpin::tsDownNormal}) {
        TPad pad(20, 20);
        // The sides are 2^32 - 1 long, more than a 32-bit integer holds, so size and centre need
        // wider arithmetic. The coordinates add up to -1, and half of that rounded down gives the
        // centre at -1.
        style.DrawElement(pad.Canvas.Handle(), style.GetElementDetails(spin),
                          Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
        // The centre (-1, -1) lies just outside; the arrow's body covers the pad's corner.
        EXPECT_EQ(ColorToRGB(s.Button[0].Glyph), pad.At(0, 0)) << int(spin);
    }
    TPad edit(20, 20);
    TRect r = Rect(INT32_MIN, 0, INT32_MAX, 20);
    // Nothing is read back: centring text in a rectangle of this width just has to finish without
    // an error.
    style.DrawText(edit.Canvas.Handle(), style.GetElementDetails(TThemedEdit::teEditTextNormal),
                   "8", r, TTextFormat{TTextFormats::tfCenter, TTextFormats::tfVerticalCenter});
}
