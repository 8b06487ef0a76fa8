/*
 * Draws shapes, lines, clips and copies on small in-memory pads and checks the result pixel by
 * pixel, mostly as rows of characters that read as a picture. A test sets pen and brush, calls the
 * canvas and then reads the pad's surface. Tests share no pad, and what a test leaves unset keeps
 * its default, such as the black one-pixel pen behind the line cases. A clear brush style has to
 * be set after the brush colour, since setting a colour makes the brush solid again.
 */
#include "GraphicsTestSupport.h"
#include "SpinnerPaint.h"

#include <vcl/Graphics.h>

#include <gtest/gtest.h>

#include <map>

using namespace vcl;

using vcl::test::TPad;
using vcl::test::White;

namespace {

// The pad's pixels as a picture of characters: '.' white, '#' black, 'r' red,
// 'b' blue, '?' anything else.
std::vector<std::string> Picture(const TPad& Pad) {
    // Keys are opaque 0xFFRRGGBB values matched exactly, so a blended shade or another alpha shows
    // up as '?' and cannot pass for a near colour.
    static const std::map<TPixel, char> legend = {
        {0xFFFFFFFF, '.'}, {0xFF000000, '#'}, {0xFFFF0000, 'r'}, {0xFF0000FF, 'b'}};
    std::vector<std::string> rows;
    for (Integer y = 0; y < Pad.Surface.Height(); ++y) {
        std::string row;
        for (Integer x = 0; x < Pad.Surface.Width(); ++x) {
            auto it = legend.find(Pad.Surface.Pixel(x, y));
            row += it == legend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

using Rows = std::vector<std::string>;

} // namespace

TEST(Canvas, RectangleWithClearBrushIsAOnePixelRingExcludingRightAndBottom) {
    TPad pad(8, 6);
    pad.Canvas.Pen()->SetColor(clRed);
    pad.Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    // Right 6 and bottom 5 are the first column and row left out, so the ring spans columns 1 to 5
    // and rows 1 to 4.
    pad.Canvas.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Picture(pad),
              (Rows{"........", ".rrrrr..", ".r...r..", ".r...r..", ".rrrrr..", "........"}));
}

TEST(Canvas, RectangleFillsInsideTheOutlineWithTheBrush) {
    TPad pad(6, 5);
    pad.Canvas.Pen()->SetColor(clBlack);
    pad.Canvas.Brush()->SetColor(clBlue);
    pad.Canvas.Rectangle(Rect(0, 0, 5, 4));
    EXPECT_EQ(Picture(pad), (Rows{"#####.", "#bbb#.", "#bbb#.", "#####.", "......"}));
}

TEST(Canvas, RectangleWithoutPenFillsOnePixelShort) {
    TPad pad(5, 4);
    pad.Canvas.Pen()->SetStyle(TPenStyle::psClear);
    pad.Canvas.Brush()->SetColor(clBlue);
    // Half-open bounds alone would give four columns and three rows; without a pen the fill also
    // loses the last of each, leaving columns 0 to 2 and rows 0 to 1.
    pad.Canvas.Rectangle(0, 0, 4, 3);
    EXPECT_EQ(Picture(pad), (Rows{"bbb..", "bbb..", ".....", "....."}));
}

TEST(Canvas, WidePenRingStaysInsideTheRectangle) {
    TPad pad(7, 7);
    pad.Canvas.Pen()->SetWidth(2);
    pad.Canvas.Brush()->SetColor(clBlue);
    // The pen's whole width goes inwards: columns 0-1 and 5-6 and rows 0-1 and 4-5 are black,
    // which leaves columns 2 to 4 and rows 2 to 3 to the brush.
    pad.Canvas.Rectangle(0, 0, 7, 6);
    EXPECT_EQ(Picture(pad),
              (Rows{"#######", "#######", "##bbb##", "##bbb##", "#######", "#######", "......."}));
}

TEST(Canvas, LineToStopsBeforeItsEndPointInEveryDirection) {
    struct TCase {
        TPoint From, To;
        Rows Expected;
    };
    // The start pixel is painted and the end pixel is not, so reversing a line shifts it by one:
    // (1,1) to (4,1) paints columns 1 to 3, the way back paints 4 down to 2. The last case has no
    // length and paints nothing.
    const TCase cases[] = {
        {{1, 1}, {4, 1}, {".....", ".###.", ".....", "....."}},
        {{4, 1}, {1, 1}, {".....", "..###", ".....", "....."}},
        {{1, 0}, {1, 3}, {".#...", ".#...", ".#...", "....."}},
        {{1, 3}, {1, 0}, {".....", ".#...", ".#...", ".#..."}},
        {{0, 0}, {3, 3}, {"#....", ".#...", "..#..", "....."}},
        {{3, 3}, {0, 0}, {".....", ".#...", "..#..", "...#."}},
        {{2, 2}, {2, 2}, {".....", ".....", ".....", "....."}},
    };
    for (const auto& c : cases) {
        TPad pad(5, 4);
        pad.Canvas.MoveTo(c.From.X, c.From.Y);
        pad.Canvas.LineTo(c.To.X, c.To.Y);
        EXPECT_EQ(Picture(pad), c.Expected)
            << c.From.X << "," << c.From.Y << " to " << c.To.X << "," << c.To.Y;
        // The pen moves to the end point although that pixel stays unpainted, so a LineTo that
        // follows starts by painting it.
        EXPECT_EQ(pad.Canvas.PenPos(), c.To);
    }
}

TEST(Canvas, LinesStayExactWhenClipped) {
    // A long shallow line drawn whole and drawn through a narrow clip cover the same pixels.
    TPad whole(40, 10), clipped(40, 10);
    whole.Canvas.MoveTo(-100, -3);
    // The line climbs one row in 20 columns. At the clip's left edge, x = 10, its exact height is
    // -3 + 110 / 20 = 2.5, so a line restarted from a rounded point at the edge could change rows
    // at other columns than the whole line.
    whole.Canvas.LineTo(300, 17);
    clipped.Canvas.PushClip(Rect(10, 0, 20, 10));
    clipped.Canvas.MoveTo(-100, -3);
    clipped.Canvas.LineTo(300, 17);
    for (Integer y = 0; y < 10; ++y)
        for (Integer x = 0; x < 40; ++x)
            EXPECT_EQ(clipped.Surface.Pixel(x, y),
                      (x >= 10 && x < 20) ? whole.Surface.Pixel(x, y) : White);
}

TEST(Canvas, FillRectAndFrameRectAreHalfOpen) {
    TPad pad(6, 5);
    pad.Canvas.Brush()->SetColor(clBlue);
    pad.Canvas.FillRect(Rect(1, 1, 4, 3));
    pad.Canvas.Brush()->SetColor(clRed);
    // The frame is drawn with the brush, not the pen, and leaves its inside alone. It shares pixel
    // (3,2) with the blue fill, where the later red wins.
    pad.Canvas.FrameRect(Rect(3, 2, 6, 5));
    EXPECT_EQ(Picture(pad), (Rows{"......", ".bbb..", ".bbrrr", "...r.r", "...rrr"}));
}

TEST(Canvas, BrushColourOnAClearBrushMakesItSolid) {
    TBrush b;
    b.SetStyle(TBrushStyle::bsClear);
    b.SetColor(clRed);
    EXPECT_EQ(b.Style(), TBrushStyle::bsSolid);
}

TEST(Canvas, InvertedAndEmptyRectanglesDrawNothing) {
    TPad pad(10, 10);
    TCanvas& c = pad.Canvas;
    c.Brush()->SetColor(clBlue);
    TPixel one = 0xFF0000FF;
    // Inverted in x, inverted in y, zero width, inverted in both, and last a rectangle whose Right
    // - Left does not fit in 32 bits.
    const TRect bad[] = {Rect(5, 5, 2, 8), Rect(2, 8, 5, 5), Rect(3, 3, 3, 8), Rect(9, 9, 1, 1),
                         Rect(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN)};
    for (const TRect& r : bad) {
        c.FillRect(r);
        c.Rectangle(r);
        c.FrameRect(r);
        c.Ellipse(r);
        c.RoundRect(r.Left, r.Top, r.Right, r.Bottom, 3, 3);
        c.DrawFocusRect(r);
        c.TextRect(r, r.Left, r.Top, "Text");
        c.DrawPixels(r, {&one, 1, 1, 1}, TPixelCompose::Copy);
    }
    EXPECT_TRUE(pad.Untouched());
}

TEST(Canvas, HugeCoordinatesAreClippedWithoutHarm) {
    TPad pad(8, 8);
    TCanvas& c = pad.Canvas;
    // Adding this origin to the next rectangle leaves the 32-bit range: its right edge lands at
    // 4294967292 and its top at -4294967294.
    c.SetOrigin(Point(INT32_MAX - 2, INT32_MIN + 2));
    c.FillRect(Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    c.SetOrigin(Point(0, 0));
    c.MoveTo(INT32_MIN, INT32_MIN);
    c.LineTo(INT32_MAX, INT32_MAX);
    c.Ellipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    c.Polygon({{INT32_MIN, 0}, {INT32_MAX, 0}, {0, INT32_MAX}});
    c.TextOut(INT32_MAX - 1, INT32_MAX - 1, "Clipped");
    c.Brush()->SetColor(clBlue);
    c.FillRect(Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    // The last fill covers whatever the calls before it drew, so for those calls the test only
    // shows that they return and leave the canvas usable.
    EXPECT_EQ(pad.Surface.Pixel(7, 7), 0xFF0000FFu);
}

TEST(Canvas, PushClipNarrowsAndPopClipRestoresClipAndOrigin) {
    TPad pad(8, 4);
    TCanvas& c = pad.Canvas;
    c.Brush()->SetColor(clBlue);
    EXPECT_TRUE(c.PushClip(Rect(2, 1, 6, 3)));
    c.MoveOrigin(2, 1);
    // The clip is reported relative to the origin: device 2,1,6,3 less the origin 2,1 gives
    // 0,0,4,2. The next fill, cut at -5 and 50, therefore lands on device columns 2 to 4 and rows
    // 1 to 2.
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 4, 2));
    c.FillRect(Rect(-5, -5, 3, 50));
    // False means that nothing is left to draw in, yet the push still counts and needs its own
    // PopClip, hence the two pops below.
    EXPECT_FALSE(c.PushClip(Rect(10, 10, 12, 12)));
    c.PopClip();
    c.PopClip();
    EXPECT_EQ(c.Origin(), Point(0, 0));
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 8, 4));
    c.Brush()->SetColor(clRed);
    // This pixel lies outside the first clip, so it turns red only if the full clip is back.
    c.FillRect(Rect(7, 0, 8, 1));
    EXPECT_EQ(Picture(pad), (Rows{".......r", "..bbb...", "..bbb...", "........"}));
}

TEST(Canvas, FocusRectIsDottedAndVanishesWhenDrawnTwice) {
    TPad pad(7, 5);
    pad.Canvas.Brush()->SetColor(clRed);
    pad.Canvas.FillRect(Rect(0, 0, 7, 5));
    const auto before = Picture(pad);
    // Dots fall where the distances in x and y from the top-left corner add up to an even number:
    // (1,1), (3,1) and (5,1) on top, but (2,4) and (4,4) at the bottom.
    pad.Canvas.DrawFocusRect(Rect(1, 1, 6, 5));
    // Inverting red gives aqua ('?'): every other pixel of the frame.
    EXPECT_EQ(Picture(pad), (Rows{"rrrrrrr", "r?r?r?r", "rrrrrrr", "r?rrr?r", "rr?r?rr"}));
    pad.Canvas.DrawFocusRect(Rect(1, 1, 6, 5));
    EXPECT_EQ(Picture(pad), before);
}

TEST(Canvas, XorPenDrawnTwiceRestores) {
    TPad pad(6, 6);
    pad.Canvas.Brush()->SetColor(clBlue);
    pad.Canvas.FillRect(Rect(0, 0, 3, 6));
    const auto before = Picture(pad);
    pad.Canvas.Pen()->SetMode(TPenMode::pmXor);
    pad.Canvas.Pen()->SetColor(clWhite);
    pad.Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    // XOR with white flips all the colour bits. Pixels where ring and diagonal cross, such as
    // (0,0), flip twice in one pass, but over two equal passes each pixel flips an even number of
    // times.
    for (int i = 0; i < 2; ++i) {
        pad.Canvas.Rectangle(0, 0, 6, 6);
        pad.Canvas.MoveTo(0, 0);
        pad.Canvas.LineTo(6, 6);
    }
    EXPECT_EQ(Picture(pad), before);
}

TEST(Canvas, EllipseIsSymmetricAndInsideItsBox) {
    TPad pad(12, 10);
    pad.Canvas.Brush()->SetColor(clBlue);
    pad.Canvas.Ellipse(1, 1, 11, 9);
    const auto p = Picture(pad);
    EXPECT_EQ(pad.Ink(), Rect(1, 1, 11, 9));
    for (Integer y = 0; y < 10; ++y)
        for (Integer x = 0; x < 12; ++x) {
            // The box covers columns 1 to 10 and rows 1 to 8, so column x mirrors to 11 - x and
            // row y to 9 - y.
            EXPECT_EQ(p[y][x], p[y][11 - x]);
            EXPECT_EQ(p[y][x], p[9 - y][x]);
        }
    EXPECT_EQ(p[5][6], 'b'); // inside
    EXPECT_EQ(p[4][1], '#'); // outline on the left edge
    EXPECT_EQ(p[1][1], '.'); // corners stay clear
}

TEST(Canvas, PolygonFillsByCentresAndOutlinesClosed) {
    TPad pad(6, 6);
    pad.Canvas.Brush()->SetColor(clBlue);
    pad.Canvas.Pen()->SetStyle(TPenStyle::psClear);
    // Centres 1.5 to 4.5 lie between x = 1 and x = 5, so columns 1 to 4 are filled, and likewise
    // rows 1 to 3.
    pad.Canvas.Polygon({{1, 1}, {5, 1}, {5, 4}, {1, 4}});
    EXPECT_EQ(Picture(pad), (Rows{"......", ".bbbb.", ".bbbb.", ".bbbb.", "......", "......"}));
    TPad outline(6, 6);
    outline.Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    // The first vertex is not repeated at the end, so the left column of the picture comes from
    // the closing edge. Unlike the fill, the outline includes column 4 and row 4.
    outline.Canvas.Polygon({{1, 1}, {4, 1}, {4, 4}, {1, 4}});
    EXPECT_EQ(Picture(outline), (Rows{"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}));
}

TEST(Canvas, PixelsReadAndWriteThroughTheOrigin) {
    TPad pad(4, 4);
    pad.Canvas.SetOrigin(Point(1, 1));
    pad.Canvas.SetPixels(1, 1, clRed);
    EXPECT_EQ(pad.Surface.Pixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(pad.Canvas.Pixels(1, 1), clRed);
    // With the origin at 1,1 this reads surface pixel (6,6), outside the 4 by 4 pad. Below, -1,-1
    // is valid, as it reads surface pixel (0,0).
    EXPECT_EQ(pad.Canvas.Pixels(5, 5), clNone);
    pad.Canvas.SetPixels(-2, 0, clRed); // outside: ignored
    EXPECT_EQ(pad.Canvas.Pixels(-1, -1), clWhite);
}

TEST(Canvas, CopyRectCopiesAndScales) {
    TPad src(4, 4), dst(8, 8);
    src.Canvas.Brush()->SetColor(clBlue);
    src.Canvas.FillRect(Rect(0, 0, 2, 2));
    // The scale is two, so the blue 2 by 2 block becomes 4 by 4.
    dst.Canvas.CopyRect(Rect(0, 0, 8, 8), src.Canvas, Rect(0, 0, 4, 4));
    EXPECT_EQ(dst.Ink(), Rect(0, 0, 4, 4));
    // Overlapping copy within one surface.
    src.Canvas.CopyRect(Rect(1, 1, 5, 5), src.Canvas, Rect(0, 0, 4, 4));
    // The result has to come from the pixels as they were before the copy. Copying in place from
    // the top left would read the new blue at (2,1) and smear it to (3,2). The part of the target
    // beyond the pad is dropped.
    EXPECT_EQ(Picture(src), (Rows{"bb..", "bbb.", ".bb.", "...."}));
}

TEST(Canvas, SpinnerPaintLandsOnItsGeometry) {
    // The fill colour is none of those expected below, so a gap between the painted pieces shows.
    // The canvas draws into this surface's pixels, so the surface is declared first and outlives
    // it.
    TSurface s(85, 21, 0xFF123456);
    TCanvas c(s.View());
    TFont font;
    vcl::test::PaintSpinner(c, font, {}, "-42");
    const TPixel shadow = ColorToPixel(clBtnShadow), face = ColorToPixel(clBtnFace),
                 hot = ColorToPixel(clHotLight), window = ColorToPixel(clWindow);
    auto at = [&](Integer x, Integer y) { return s.Pixel(x, y); };
    // The pieces tile the control: frame ring, faces, separators, value area.
    for (Integer x = 0; x < 85; ++x) {
        EXPECT_EQ(at(x, 0), shadow);
        EXPECT_EQ(at(x, 20), shadow);
    }
    for (Integer y = 0; y < 21; ++y) {
        EXPECT_EQ(at(0, y), shadow);
        EXPECT_EQ(at(84, y), shadow);
        if (y >= 1 && y <= 19) {
            EXPECT_EQ(at(17, y), shadow) << y;
            EXPECT_EQ(at(67, y), shadow) << y;
        }
    }
    // Minus bar x 4..13, y 9..10; plus bars x 71..80, y 9..10 and x 75..76, y 5..14.
    for (Integer y = 1; y < 20; ++y)
        for (Integer x = 1; x < 17; ++x) {
            const bool bar = x >= 4 && x <= 13 && (y == 9 || y == 10);
            EXPECT_EQ(at(x, y), bar ? hot : face) << x << "," << y;
        }
    for (Integer y = 1; y < 20; ++y)
        for (Integer x = 68; x < 84; ++x) {
            // The bars keep three columns of face on either side: 68 to 70 and 81 to 83.
            const bool bar = (x >= 71 && x <= 80 && (y == 9 || y == 10)) ||
                             ((x == 75 || x == 76) && y >= 5 && y <= 14);
            EXPECT_EQ(at(x, y), bar ? hot : face) << x << "," << y;
        }
    // The value area is the control's colour with the focus dots one pixel inside
    // and the text centred on x = 42.
    EXPECT_EQ(at(18, 1), window);
    EXPECT_EQ(at(66, 19), window);
    EXPECT_EQ(at(19, 2), window ^ 0xFFFFFF); // first dot of the focus rectangle
    EXPECT_EQ(at(20, 2), window);
    // The scanned area, x 20 to 64 and y 3 to 17, lies just inside the focus frame so that its
    // dots do not count as text. Right is exclusive, so ink centred on 42 gives left + right = 84;
    // the tolerance of 2 allows the centre to be one pixel off.
    Integer left = 85, right = 0;
    for (Integer y = 3; y < 18; ++y)
        for (Integer x = 20; x < 65; ++x)
            if (at(x, y) != window) left = std::min(left, x), right = std::max(right, x + 1);
    EXPECT_LE(std::abs(left + right - 84), 2) << left << ".." << right;
}
