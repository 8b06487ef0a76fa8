/*
 * Checks how fonts are chosen and how text is measured, aligned, clipped, blended and cached.
 * Rules about cells and advances are compared exactly, while the ink of glyphs is held only to
 * bounds, since it need not fill its cell. Tests that look at ink usually set a clear brush first,
 * because a solid one paints the whole text cell. The global allocation functions are replaced for
 * the whole test program, which lets one test prove that repeated drawing allocates nothing.
 */
#include "GraphicsTestSupport.h"

#include <vcl/Graphics.h>
#include <vcl/graphics/FontCache.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

using namespace vcl;

// Counts every allocation of the test program, so a test can prove that a
// piece of code allocates nothing. Every plain form of new and delete is
// replaced, so that each pair meets the same allocator.
namespace {
// Counts calls, not live blocks: freeing never lowers it, so only the difference between two
// readings means something. It is atomic because any thread may allocate, and
// constant-initialised, so allocations made before main find it ready.
std::atomic<long> Allocations{0};

// Returns null on failure, as the nothrow forms require. Size 0 becomes 1 because malloc(0) may
// return null, which operator new would take for a failure.
void* CountedAlloc(std::size_t Size) noexcept {
    ++Allocations;
    return std::malloc(Size ? Size : 1);
}
// The plain forms of new may not return null, so a failed malloc becomes std::bad_alloc here.
void* CountedAllocOrThrow(std::size_t Size) {
    if (void* p = CountedAlloc(Size)) return p;
    throw std::bad_alloc();
}
} // namespace

// Replacements only take effect in the global namespace, which is why these stand outside the
// unnamed one that holds their helpers.
void* operator new(std::size_t Size) { return CountedAllocOrThrow(Size); }
void* operator new[](std::size_t Size) { return CountedAllocOrThrow(Size); }
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept { return CountedAlloc(Size); }
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept {
    return CountedAlloc(Size);
}
// free accepts null, as operator delete must.
void operator delete(void* P) noexcept { std::free(P); }
void operator delete[](void* P) noexcept { std::free(P); }
// Compilers may call the sized forms where the size is known; free does not need it.
void operator delete(void* P, std::size_t) noexcept { std::free(P); }
void operator delete[](void* P, std::size_t) noexcept { std::free(P); }
// Called when a constructor throws inside a nothrow new expression.
void operator delete(void* P, const std::nothrow_t&) noexcept { std::free(P); }
void operator delete[](void* P, const std::nothrow_t&) noexcept { std::free(P); }

using vcl::test::TPad;
using vcl::test::White;

TEST(CanvasText, DefaultFontAndLineHeightIndependentOfText) {
    TFont font;
    EXPECT_EQ(font.Name(), "Segoe UI");
    EXPECT_EQ(font.Height(), -12);
    // 9 points at 96 pixels per inch are 9 * 96 / 72 = 12 pixels; the minus sign marks a character
    // height, not a cell height.
    EXPECT_EQ(font.Size(), 9);
    EXPECT_EQ(font.Color(), clWindowText);
    TPad pad(10, 10);
    const Integer h = pad.Canvas.TextHeight("Yy");
    EXPECT_EQ(h, 14);
    // The empty string still has the full line height, although its width is 0. The escaped bytes
    // are two accented capitals in UTF-8, which do not make the line taller either.
    for (const char* s : {"", "a", "Wg", "\xC3\x84\xC3\x96", "1234567890"})
        EXPECT_EQ(pad.Canvas.TextHeight(s), h) << s;
    EXPECT_EQ(pad.Canvas.TextWidth("ab"), pad.Canvas.TextWidth("a") + pad.Canvas.TextWidth("b"));
    EXPECT_EQ(pad.Canvas.TextExtent("ab"), (TSize{pad.Canvas.TextWidth("ab"), h}));
    EXPECT_EQ(pad.Canvas.TextWidth(""), 0);
}

TEST(CanvasText, HeightSignAndSizeFollowThePlatformRules) {
    TPad pad(10, 10);
    TFont f;
    f.SetHeight(-20); // character height 20 pixels
    pad.Canvas.SetFont(&f);
    EXPECT_EQ(pad.Canvas.Font()->Scaled().PixelSize(), 20);
    EXPECT_EQ(pad.Canvas.TextHeight("Yy"), 24);
    // A positive height includes the room above and below the characters, so the line is exactly
    // 20 pixels high here, against 24 for the character height of 20 above.
    f.SetHeight(20); // cell height 20 pixels
    pad.Canvas.SetFont(&f);
    EXPECT_EQ(pad.Canvas.TextHeight("Yy"), 20);
    f.SetSize(12);
    EXPECT_EQ(f.Height(), -16);
    // This setting is shared by the whole program and has to go back to 96, or later tests would
    // get other default heights. The check in between is an EXPECT, which does not leave the test
    // early and skip the reset. At 192, 9 points are 9 * 192 / 72 = 24 pixels.
    SetScreenPixelsPerInch(192);
    TFont hi;
    hi.SetSize(9);
    EXPECT_EQ(hi.Height(), -24);
    SetScreenPixelsPerInch(96);
}

TEST(CanvasText, MissingFamiliesFallBackToDejaVuSans) {
    for (const char* family : {"Segoe UI", "Tahoma", "MS Sans Serif", "No Such Family 42"}) {
        TFont f;
        f.SetName(family);
        // Falling back changes only the face that is used; Name keeps the requested family, as the
        // default font's "Segoe UI" shows.
        EXPECT_EQ(f.Scaled().FamilyName(), "DejaVu Sans") << family;
    }
    TFont fixed;
    fixed.SetName("Courier New");
    fixed.SetPitch(TFontPitch::fpFixed);
    EXPECT_EQ(fixed.Scaled().FamilyName(), "DejaVu Sans Mono");
    TPad mono(10, 10);
    mono.Canvas.SetFont(&fixed);
    // Equal widths for the narrowest and widest letters show that the face really is a fixed-pitch
    // one.
    EXPECT_EQ(mono.Canvas.TextWidth("iii"), mono.Canvas.TextWidth("WWW"));
    TFont bold;
    bold.SetStyle({TFontStyle::fsBold});
    TPad a(200, 20), b(200, 20);
    b.Canvas.SetFont(&bold);
    EXPECT_GT(b.Canvas.TextWidth("Bold text"), a.Canvas.TextWidth("Bold text"));
}

TEST(CanvasText, FontAssignCopiesAndNotifiesOnlyOnChange) {
    TFont a, b;
    int changes = 0;
    b.SetOnChange([&](TObject*) { ++changes; });
    b.Assign(&a);
    // Both fonts still hold the defaults, so there is nothing to report.
    EXPECT_EQ(changes, 0);
    a.SetName("DejaVu Serif");
    a.SetStyle({TFontStyle::fsItalic});
    a.SetColor(clRed);
    b.Assign(&a);
    // Name, style and colour all differ now, yet one Assign reports them as a single change.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(b.Name(), "DejaVu Serif");
    EXPECT_EQ(b.Style(), TFontStyles{TFontStyle::fsItalic});
    EXPECT_EQ(b.Color(), clRed);
    a.SetColor(clBlue); // a copy, not a shared object
    EXPECT_EQ(b.Color(), clRed);
    TPen pen;
    EXPECT_THROW(b.Assign(&pen), EConvertError);
}

TEST(CanvasText, CentredTextHangsFromYAndKeepsThePenPosition) {
    TPad pad(100, 40);
    TCanvas& c = pad.Canvas;
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    // SetTextAlign returns the previous setting, here the default of left and top.
    EXPECT_EQ(SetTextAlign(c.Handle(), TA_CENTER), TA_LEFT | TA_TOP);
    EXPECT_EQ(GetTextAlign(c.Handle()), TA_CENTER);
    c.MoveTo(3, 4);
    c.TextOut(50, 10, "HHHH");
    const TRect ink = pad.Ink();
    const Integer w = c.TextWidth("HHHH");
    // The cell runs from 50 - w / 2 for w pixels. The right bound is written as left plus w
    // because w / 2 rounds down: w = 35 gives 33 to 68, not 67.
    EXPECT_GE(ink.Left, 50 - w / 2);
    EXPECT_LE(ink.Right, 50 - w / 2 + w);
    // Left + right is twice the centre of the ink, so 2 allows one pixel off x = 50.
    EXPECT_LE(std::abs((ink.Left + ink.Right) - 100), 2);
    EXPECT_GE(ink.Top, 10);
    EXPECT_LE(ink.Bottom, 10 + c.TextHeight("H"));
    EXPECT_EQ(c.PenPos(), Point(3, 4));
}

TEST(CanvasText, RightBottomBaselineAndUpdateCPAlignments) {
    TPad pad(120, 60);
    TCanvas& c = pad.Canvas;
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    const Integer w = c.TextWidth("Hx"), h = c.TextHeight("Hx");
    SetTextAlign(c.Handle(), TA_RIGHT | TA_BOTTOM);
    // The point is now the bottom right corner of the cell, so the ink lies left of 80 and above
    // 50.
    c.TextOut(80, 50, "Hx");
    TRect ink = pad.Ink();
    EXPECT_LE(ink.Right, 80);
    EXPECT_GE(ink.Left, 80 - w);
    EXPECT_LE(ink.Bottom, 50);
    EXPECT_GE(ink.Top, 50 - h);

    // A fresh pad, so that the ink drawn above does not enter the measurement.
    TPad base(120, 60);
    SetTextAlign(base.Canvas.Handle(), TA_BASELINE);
    base.Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    base.Canvas.TextOut(10, 30, "H");
    EXPECT_EQ(base.Ink().Bottom, 30); // H sits on the baseline

    SetTextAlign(c.Handle(), TA_UPDATECP);
    c.MoveTo(5, 5);
    // With TA_UPDATECP the text starts at the pen position and 99, 99 is ignored. The pen then
    // moves right by the text's width and keeps its y. Setting this flag alone also drops the
    // right and bottom alignment from before.
    c.TextOut(99, 99, "Hx");
    EXPECT_EQ(c.PenPos(), Point(5 + w, 5));
}

TEST(CanvasText, TextRectFillsOpaquelyAndClipsTheText) {
    TPad pad(60, 30);
    TCanvas& c = pad.Canvas;
    c.Brush()->SetColor(clBlue);
    const TRect r = Rect(10, 5, 30, 20);
    c.TextRect(r, 12, 2, "WWWWWWWW");
    // Outside the rectangle nothing changed.
    for (Integer y = 0; y < 30; ++y)
        for (Integer x = 0; x < 60; ++x)
            if (!PtInRect(r, Point(x, y))) {
                // ASSERT ends the test at the first wrong pixel, where EXPECT could report some
                // 1500 of them.
                ASSERT_EQ(pad.Surface.Pixel(x, y), White) << x << "," << y;
            }
    // Inside: the brush, and text pixels on it.
    EXPECT_EQ(pad.Surface.Pixel(10, 5), 0xFF0000FFu);
    // Pixel (29,19) is the last one inside the half-open rectangle and lies below the text, whose
    // 14-pixel cell starts at y = 2.
    EXPECT_EQ(pad.Surface.Pixel(29, 19), 0xFF0000FFu);
    // Blue counts as the background here and only pixels inside r are looked at, so the result is
    // the ink of the text alone.
    const TRect ink = pad.Ink(0xFF0000FF, r);
    EXPECT_EQ(ink.Top, 5);    // text starting above the rectangle is cut at its top
    EXPECT_EQ(ink.Right, 30); // and at its right edge
    // An empty text only fills.
    TPad fill(20, 20);
    fill.Canvas.Brush()->SetColor(clBlue);
    fill.Canvas.TextRect(Rect(2, 2, 8, 8), 0, 0, "");
    EXPECT_EQ(fill.Ink(), Rect(2, 2, 8, 8));
}

TEST(CanvasText, OpaqueTextOutFillsExactlyItsCell) {
    TPad pad(100, 30);
    TCanvas& c = pad.Canvas;
    c.Brush()->SetColor(clBlue);
    c.TextOut(5, 3, "Cell");
    // The fill and the measuring functions have to agree to the pixel, or text drawn piece by
    // piece would leave gaps or overlaps.
    EXPECT_EQ(pad.Ink(), Rect(5, 3, 5 + c.TextWidth("Cell"), 3 + c.TextHeight("Cell")));
}

TEST(CanvasText, GlyphsBlendInTheFontColour) {
    TPad pad(60, 20);
    TCanvas& c = pad.Canvas;
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.Font()->SetColor(clRed);
    c.TextOut(2, 2, "Ramp");
    bool sawFull = false, sawPartial = false;
    for (Integer y = 0; y < 20; ++y)
        for (Integer x = 0; x < 60; ++x) {
            const TPixel p = pad.Surface.Pixel(x, y);
            // Red on white keeps its red channel at 0xFF whatever the coverage, while green and
            // blue go from 0xFF down to 0 in step. Unequal values would mean swapped or separately
            // blended channels.
            ASSERT_EQ(p >> 16 & 0xFF, 0xFFu);   // red stays full
            ASSERT_EQ(p >> 8 & 0xFF, p & 0xFF); // green and blue fall together
            sawFull |= p == 0xFFFF0000u;
            // Shades between white and full red show that glyph edges are blended, not just
            // switched on or off.
            sawPartial |= p != White && p != 0xFFFF0000u;
        }
    EXPECT_TRUE(sawFull);
    EXPECT_TRUE(sawPartial);
}

TEST(CanvasText, UnderlineAndStrikeOutDrawLines) {
    TPad plain(80, 30), styled(80, 30);
    styled.Canvas.Font()->SetStyle({TFontStyle::fsUnderline, TFontStyle::fsStrikeOut});
    for (TPad* p : {&plain, &styled}) {
        p->Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
        p->Canvas.TextOut(2, 2, "ace");
    }
    const Integer w = plain.Canvas.TextWidth("ace");
    const TRect ink = styled.Ink();
    // The lines run the full advance width from the starting x, even where the letters leave space
    // at the sides.
    EXPECT_EQ(ink.Left, 2);
    EXPECT_EQ(ink.Right, 2 + w);
    // None of the letters in "ace" has a descender, so only the underline can reach lower than the
    // plain text.
    EXPECT_GT(ink.Bottom, plain.Ink().Bottom);
}

TEST(CanvasText, DrawingTheSameTextAgainAllocatesNothing) {
    TPad pad(200, 30);
    TCanvas& c = pad.Canvas;
    const String text = "The same text: 0123456789";
    TFont control;
    control.SetColor(clBtnText);
    c.SetFont(&control);
    SetTextAlign(c.Handle(), TA_CENTER);
    // This first drawing renders the glyphs and fills the caches. It has to come before both
    // readings, since only repeated drawing is expected to be free of allocations.
    c.TextRect(Rect(0, 0, 200, 30), 100, 5, text);
    const auto rendered = detail::FontCache().Stats().GlyphsRendered;
    const long before = Allocations.load();
    for (int i = 0; i < 3; ++i) {
        c.SetFont(&control); // as a control's paint does each time
        c.TextRect(Rect(0, 0, 200, 30), 100, 5, text);
        c.TextOut(0, 0, text);
        (void)c.TextWidth(text);
        (void)c.TextHeight(text);
    }
    EXPECT_EQ(Allocations.load(), before);
    EXPECT_EQ(detail::FontCache().Stats().GlyphsRendered, rendered);
}

TEST(CanvasText, CharactersMissingFromTheFaceComeFromAFaceThatHasThem) {
    auto& font = detail::FontCache().Find("DejaVu Sans", -16, false, false);
    // The sizes are compared first, so the coverage arrays are only read once they are known to
    // have the same length.
    auto same = [](const detail::TGlyph& A, const detail::TGlyph& B) {
        return A.Width == B.Width && A.Height == B.Height && A.Advance == B.Advance &&
               std::equal(A.Coverage, A.Coverage + A.Width * A.Height, B.Coverage);
    };
    // U+0378 is unassigned: no face has it, so it draws the face's missing-glyph box.
    const detail::TGlyph& box = font.Glyph(0x0378);
    // DejaVu Sans has no mathematical bold capital A; the serif face beside it has.
    const detail::TGlyph& boldA = font.Glyph(0x1D400);
    EXPECT_GT(boldA.Width, 0);
    EXPECT_FALSE(same(box, boldA));
    // Asked again, the character is served from the cache.
    const auto rendered = detail::FontCache().Stats().GlyphsRendered;
    // Comparing addresses shows that the same cache entry comes back, not an equal copy; the
    // unchanged counter shows that nothing was rendered for it.
    EXPECT_EQ(&font.Glyph(0x1D400), &boldA);
    EXPECT_EQ(detail::FontCache().Stats().GlyphsRendered, rendered);
}

TEST(CanvasText, Utf8TextAndBrokenBytes) {
    TPad pad(200, 30);
    TCanvas& c = pad.Canvas;
    EXPECT_GT(c.TextWidth("\xE2\x82\xAC"), 0); // the euro sign
    EXPECT_EQ(c.TextWidth("\xC3\xA9"), c.TextWidth("\xC3\xA9"));
    // Truncated and stray bytes draw replacement glyphs and never read past the end.
    for (const char* s : {"\xE2\x82", "\xFF\xFE", "a\xC3", "\x80\x80\x80"}) {
        c.TextOut(0, 0, s);
        EXPECT_GT(c.TextWidth(s), 0);
    }
}

TEST(CanvasText, ScreenContextMeasuresLikeASurface) {
    TCanvas screen;
    HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    screen.SetHandle(dc);
    EXPECT_EQ(screen.Handle(), dc);
    TFont f;
    f.SetHeight(-20);
    screen.SetFont(&f);
    TPad pad(10, 10);
    pad.Canvas.SetFont(&f);
    EXPECT_EQ(screen.TextHeight("Yy"), pad.Canvas.TextHeight("Yy"));
    EXPECT_EQ(screen.TextWidth("Yy"), pad.Canvas.TextWidth("Yy"));
    // The screen context can measure but has no pixels here, so drawing on it has to be harmless.
    screen.TextOut(0, 0, "nothing to draw on");
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
    // The handle is gone after the first release, so a second one reports 0.
    EXPECT_EQ(ReleaseDC(nullptr, dc), 0);
    // The canvas must not go on handing out a released context.
    EXPECT_NE(screen.Handle(), dc);
}

TEST(CanvasText, DrawTextMeasuresAndPlaces) {
    TPad pad(200, 100);
    TCanvas& c = pad.Canvas;
    const Integer lh = c.TextHeight("x");
    TRect r = Rect(10, 10, 10, 10);
    // DT_CALCRECT draws nothing; it writes the needed size into r, keeps the top left corner and
    // returns the text's height.
    EXPECT_EQ(c.DrawText("Hello", r, DT_CALCRECT | DT_SINGLELINE), lh);
    EXPECT_EQ(r, Rect(10, 10, 10 + c.TextWidth("Hello"), 10 + lh));
    EXPECT_TRUE(pad.Untouched());

    const Integer narrow = c.TextWidth("one two");
    r = Rect(0, 0, narrow, 0);
    c.DrawText("one two three four", r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(r.Height(), 3 * lh) << "one two / three / four";
    // The widest line decides the width, without the space at which it was broken.
    EXPECT_EQ(r.Width(), narrow);
    r = Rect(0, 0, 0, 0);
    // "a" is narrower than the first tab stop, so "b" starts exactly at that stop and the width of
    // "a" drops out of the sum.
    c.DrawText("a\tb", r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    EXPECT_EQ(r.Width(), 8 * c.TextWidth("x") + c.TextWidth("b"))
        << "tab stops every eight average characters";
    r = Rect(0, 0, 100, 0);
    // "\r\n" counts as one break, so there are three lines, not four.
    c.DrawText("a\nb\r\nc", r, DT_CALCRECT);
    EXPECT_EQ(r.Height(), 3 * lh);

    c.Brush()->SetStyle(TBrushStyle::bsClear);
    r = Rect(0, 0, 200, 100);
    c.DrawText("Mid", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const TRect ink = pad.Ink();
    EXPECT_LE(std::abs(ink.Left + ink.Right - 200), 2);
    // With the default line height of 14 the cell spans (100 - 14) / 2 = 43 to 57.
    EXPECT_GE(ink.Top, (100 - lh) / 2);
    EXPECT_LE(ink.Bottom, (100 - lh) / 2 + lh);
}

TEST(CanvasText, DrawTextPrefixesAndEllipsis) {
    TPad pad(200, 30);
    TCanvas& c = pad.Canvas;
    TRect r = Rect(0, 0, 0, 0);
    c.DrawText("&File", r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Width(), c.TextWidth("File"));
    // DrawText overwrites the rectangle when measuring, so it is reset before each call.
    r = Rect(0, 0, 0, 0);
    c.DrawText("&File", r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.Width(), c.TextWidth("&File"));
    r = Rect(0, 0, 0, 0);
    c.DrawText("a&&b", r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Width(), c.TextWidth("a&b"));

    // The accelerator is underlined; hidden prefixes are not.
    TPad shown(100, 30), hidden(100, 30);
    for (TPad* p : {&shown, &hidden})
        p->Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    // Each call gets a rectangle of its own, because DrawText can write to it.
    TRect a = Rect(0, 0, 100, 30), b = a;
    shown.Canvas.DrawText("&ace", a, DT_SINGLELINE);
    hidden.Canvas.DrawText("&ace", b, DT_SINGLELINE | DT_HIDEPREFIX);
    // "ace" has no descender, so the underline alone makes the ink of the first pad reach lower.
    EXPECT_GT(shown.Ink().Bottom, hidden.Ink().Bottom);

    const Integer narrow = c.TextWidth("A long caption") / 2;
    r = Rect(0, 0, narrow, 0);
    c.DrawText("A long caption", r, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(r.Width(), narrow);
    TPad cut(200, 30);
    cut.Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    r = Rect(0, 0, narrow, 30);
    // DT_NOCLIP matters here: with clipping, ink would end at the edge even if the text had not
    // been shortened.
    cut.Canvas.DrawText("A long caption", r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    EXPECT_LE(cut.Ink().Right, narrow);
}

TEST(CanvasText, CharactersAFaceLacksComeFromTheFallbackFace) {
    TPad serif(40, 20), sans(40, 20);
    serif.Canvas.Font()->SetName("DejaVu Serif");
    sans.Canvas.Font()->SetName("DejaVu Sans");
    // Without this face the name would fall back to DejaVu Sans, and the comparison below would
    // match a face with itself.
    ASSERT_EQ(serif.Canvas.Font()->Scaled().FamilyName(), "DejaVu Serif");
    const String lowLeftGrave = "\xCB\x8E"; // U+02CE: in DejaVu Sans, not in DejaVu Serif
    EXPECT_EQ(serif.Canvas.TextWidth(lowLeftGrave), sans.Canvas.TextWidth(lowLeftGrave));
    for (TPad* p : {&serif, &sans}) {
        p->Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
        p->Canvas.TextOut(5, 2, lowLeftGrave);
    }
    // Two blank pads would have equal ink as well, so this makes sure that something was drawn.
    EXPECT_FALSE(serif.Untouched());
    EXPECT_EQ(serif.Ink(), sans.Ink());
    // Missing from both: the face's missing-glyph box still takes room.
    EXPECT_GT(serif.Canvas.TextWidth("\xE3\x80\x81"), 0); // U+3001
}
