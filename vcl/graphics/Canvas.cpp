/*
 * Draws lines, shapes and pictures on the 32-bit pixels of the device context the canvas is
 * attached to. Coordinates arrive in logical units, are shifted by the context's Origin and cut to
 * its Clip, and only then index a surface row; nothing checks the surface bounds separately, so
 * Clip must lie inside the surface. Origin, clip and pen position live in the context and change
 * with SetHandle, while font, pen and brush stay with the canvas. Filled shapes reduce to row
 * spans, and lines to LineTo, which leaves out its end point.
 */
#include "vcl/graphics/Canvas.h"

#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/Raster.h"

#include <cmath>
#include <vector>

namespace vcl {

VCL_IMPLEMENT_CLASS(TCanvas, "TCanvas", )

using detail::Combine;
using detail::FillSpan;

namespace {

// RasterLine multiplies two distances that can each approach 2^32 and doubles the result, which
// does not fit in 64 bits.
__extension__ using Int128 = __int128;

// Saturates instead of wrapping, so a coordinate far off the surface stays on its own side.
Integer Clamp32(Int64 V) {
    return static_cast<Integer>(std::clamp<Int64>(V, INT32_MIN, INT32_MAX));
}

// A rectangle of surface pixels, with the empty ones normalised to nothing.
struct TSpanRect {
    // Half-open: Right and Bottom are the first column and row outside.
    Integer Left, Top, Right, Bottom;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
};

// Rectangles that do not meet give a reversed result, which Empty reports as nothing to draw.
TSpanRect Intersect(const TSpanRect& A, const TRect& B) {
    return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
            std::min(A.Bottom, B.Bottom)};
}

// On-off lengths of the cosmetic pen styles.
std::span<const Integer> DashPattern(TPenStyle Style) {
    // Each pattern alternates on and off, starting with on, so entries with an even index are
    // drawn.
    static constexpr Integer dash[] = {18, 6};
    static constexpr Integer dot[] = {3, 3};
    static constexpr Integer dashDot[] = {9, 6, 3, 6};
    static constexpr Integer dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (Style) {
    case TPenStyle::psDash:
        return dash;
    case TPenStyle::psDot:
        return dot;
    case TPenStyle::psDashDot:
        return dashDot;
    case TPenStyle::psDashDotDot:
        return dashDotDot;
    default:
        // An empty pattern means an unbroken line, as DashOn reads it. psClear also lands here, so
        // callers must sort it out first.
        return {};
    }
}

// Step counts pixels from the line's start and must not be negative. For {9, 6, 3, 6} the period
// is 24: step 40 leaves 16, minus 9 and 6 leaves 1, which falls in the third entry, so the pixel
// is drawn.
bool DashOn(std::span<const Integer> Pattern, Int64 Step) {
    if (Pattern.empty()) return true;
    Integer period = 0;
    for (Integer n : Pattern)
        period += n;
    Int64 p = Step % period;
    for (std::size_t i = 0; i < Pattern.size(); ++i) {
        if (p < Pattern[i]) return i % 2 == 0;
        p -= Pattern[i];
    }
    return true;
}

// Whether a hatch brush covers logical pixel (X, Y).
bool HatchCovers(TBrushStyle Style, Int64 X, Int64 Y) {
    // The second remainder brings negative coordinates into 0..7: -3 % 8 is -3 in C++, and (-3 +
    // 8) % 8 is 5. Without it the pattern would break at the origin.
    const Int64 u = ((X % 8) + 8) % 8, v = ((Y % 8) + 8) % 8;
    switch (Style) {
    case TBrushStyle::bsHorizontal:
        return v == 0;
    case TBrushStyle::bsVertical:
        return u == 0;
    case TBrushStyle::bsFDiagonal:
        // Y grows downwards, so equal remainders run down to the right, and a sum of 7 runs up to
        // the right.
        return u == v;
    case TBrushStyle::bsBDiagonal:
        return u + v == 7;
    case TBrushStyle::bsCross:
        return u == 0 || v == 0;
    case TBrushStyle::bsDiagCross:
        return u == v || u + v == 7;
    default:
        // Solid brushes cover every pixel, and so would bsClear; callers have to leave that style
        // out themselves.
        return true;
    }
}

// One row of a filled shape: pixels [Left, Right) of it, in surface columns.
struct TRowSpan {
    Int64 Left = 0;
    Int64 Right = 0;
    bool Empty() const { return Right <= Left; }
};

// A rectangle with corners rounded by ellipses (Ew x Eh), sampled at pixel centres.
struct TRoundShape {
    // Edges and corner radii in surface pixels. Rx and Ry must not exceed half the width and
    // height, or opposite corners would overlap.
    double L, T, R, B, Rx, Ry;

    // Gives the pixels whose centres lie inside the shape. For a circle in 0..4 with radii 2, row
    // 0 has its centre at 0.5, so dy is 1.5 and dx about 1.32; the edges are 0.68 and 3.32, and
    // the span is [1, 3).
    TRowSpan Row(Int64 Y) const {
        const double yc = static_cast<double>(Y) + 0.5;
        if (yc < T || yc > B) return {};
        double dx = 0;
        if (Ry > 0) {
            double dy = 0;
            if (yc < T + Ry)
                dy = T + Ry - yc;
            else if (yc > B - Ry)
                dy = yc - (B - Ry);
            if (dy > Ry) return {};
            // Rounding could push the value slightly below zero, for which sqrt would return NaN.
            dx = Rx * std::sqrt(std::max(0.0, 1.0 - (dy / Ry) * (dy / Ry)));
        } else {
            // Without a corner height the full Rx is used, which cancels out below and leaves the
            // straight edges L and R.
            dx = Rx;
        }
        const double left = L + Rx - dx, right = R - Rx + dx;
        TRowSpan s{static_cast<Int64>(std::ceil(left - 0.5)),
                   static_cast<Int64>(std::floor(right - 0.5)) + 1};
        return s;
    }
};

} // namespace

// ---------------------------------------------------------------- construction

TCanvas::TCanvas()
    : FOwnDC(std::make_unique<TDeviceContext>()), FDC(FOwnDC.get()),
      FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()),
      FBrush(std::make_unique<TBrush>()) {
    // The back pointer records which canvas a context currently serves; SetHandle and the
    // destructor compare it before clearing it.
    FOwnDC->Canvas = this;
}

TCanvas::TCanvas(const TSurfaceView& Surface) : TCanvas() { SetSurface(Surface); }

TCanvas::~TCanvas() {
    // A context set through SetHandle is not owned and may outlive the canvas, so its link is cut,
    // unless another canvas has taken it over meanwhile.
    if (FDC && FDC->Canvas == this) FDC->Canvas = nullptr;
}

void TCanvas::SetSurface(const TSurfaceView& Surface) {
    // Goes back to the canvas's own context first, so that drawing follows the new surface and a
    // foreign context keeps its own.
    SetHandle(nullptr);
    FOwnDC->SetSurface(Surface);
}

void TCanvas::SetHandle(HDC DC) {
    // Null selects the canvas's own context.
    HDC target = DC ? DC : FOwnDC.get();
    if (target == FDC) return;
    // Only a foreign context loses its link here; the own context keeps pointing to this canvas
    // while it is out of use.
    if (FDC->Canvas == this && FDC != FOwnDC.get()) FDC->Canvas = nullptr;
    FDC = target;
    FDC->Canvas = this;
}

// ---------------------------------------------------------------- clip and origin

bool TCanvas::PushClip(const TRect& R) {
    // The state is saved even when the resulting clip is empty, so every PushClip needs its
    // PopClip whatever it returned.
    FDC->Save();
    return FDC->IntersectClip(R);
}

void TCanvas::PopClip() { FDC->Restore(-1); }

// Relative: shifts add up, and the caller undoes one with the opposite shift or by restoring a
// saved state.
void TCanvas::MoveOrigin(Integer DX, Integer DY) {
    FDC->Origin = {WrapAdd(FDC->Origin.X, DX), WrapAdd(FDC->Origin.Y, DY)};
}

// ---------------------------------------------------------------- pixels

TColor TCanvas::Pixels(Integer X, Integer Y) const {
    // Added in 64 bits so that extreme coordinates cannot overflow before the clip test.
    const Int64 sx = Int64{X} + FDC->Origin.X, sy = Int64{Y} + FDC->Origin.Y;
    const TRect& c = FDC->Clip;
    // Reading obeys the clip too: a pixel that exists on the surface but lies outside the clip
    // gives clNone.
    if (sx < c.Left || sx >= c.Right || sy < c.Top || sy >= c.Bottom) return clNone;
    return PixelToColor(FDC->Surface.Row(static_cast<Integer>(sy))[sx]);
}

void TCanvas::SetPixels(Integer X, Integer Y, TColor Value) {
    const Int64 sx = Int64{X} + FDC->Origin.X, sy = Int64{Y} + FDC->Origin.Y;
    const TRect& c = FDC->Clip;
    // Pixels outside the clip are ignored without an error.
    if (sx < c.Left || sx >= c.Right || sy < c.Top || sy >= c.Bottom) return;
    FDC->Surface.Row(static_cast<Integer>(sy))[sx] = ColorToPixel(Value);
}

// ---------------------------------------------------------------- fills

namespace {

// Fills surface rectangle R (already clipped) with the brush.
void FillWithBrush(TDeviceContext& DC, const TSpanRect& R, const TBrush& Brush, TPenMode Mode) {
    if (R.Empty() || Brush.Style() == TBrushStyle::bsClear) return;
    const TPixel color = ColorToPixel(Brush.Color());
    const bool solid = Brush.Style() == TBrushStyle::bsSolid;
    // The rows form one block only when the fill spans the full width and the stride adds no gap.
    // Modes other than pmCopy need the old pixel and go row by row.
    if (solid && Mode == TPenMode::pmCopy && R.Left == 0 && R.Right == DC.Surface.Width &&
        DC.Surface.Stride == DC.Surface.Width) {
        // Whole rows of a packed surface: one block.
        detail::FillPixels(
            DC.Surface.Row(R.Top),
            static_cast<std::size_t>(R.Right) * static_cast<std::size_t>(R.Bottom - R.Top), color);
        return;
    }
    for (Integer y = R.Top; y < R.Bottom; ++y) {
        TPixel* row = DC.Surface.Row(y);
        if (solid) {
            FillSpan(row, R.Left, R.Right, color, Mode);
            continue;
        }
        // The hatch is aligned to the logical origin, so it moves along with MoveOrigin and
        // adjoining fills join up. Pixels between the hatch lines are left as they were.
        for (Integer x = R.Left; x < R.Right; ++x)
            if (HatchCovers(Brush.Style(), Int64{x} - DC.Origin.X, Int64{y} - DC.Origin.Y))
                row[x] = Combine(Mode, color, row[x]);
    }
}

TSpanRect Visible(const TDeviceContext& DC, const TRect& Logical) {
    const TRect s = DC.ToSurface(Logical);
    if (IsRectEmpty(Logical)) return {0, 0, 0, 0};
    return Intersect({s.Left, s.Top, s.Right, s.Bottom}, DC.Clip);
}

// The pixels of rectangle R (surface, unclipped) within Width of its edge,
// clipped; every pixel once, so inverting modes stay exact.
void FillRing(TDeviceContext& DC, const TRect& R, Integer Width, TPixel Color, TPenMode Mode) {
    const TSpanRect v = Intersect({R.Left, R.Top, R.Right, R.Bottom}, DC.Clip);
    if (v.Empty()) return;
    // For R = 0..10 and Width 2, rows 0, 1, 8 and 9 are filled whole, and the others get [0, 2)
    // and [8, 10).
    const Int64 innerTop = Int64{R.Top} + Width, innerBottom = Int64{R.Bottom} - Width;
    const Integer leftEnd = Clamp32(std::min<Int64>(Int64{R.Left} + Width, R.Right));
    // Starting no further left than leftEnd keeps the two sides from overlapping: in a rectangle 3
    // wide with Width 2 they are [0, 2) and [2, 3), not [1, 3).
    const Integer rightStart = Clamp32(std::max<Int64>(Int64{R.Right} - Width, leftEnd));
    for (Integer y = v.Top; y < v.Bottom; ++y) {
        TPixel* row = DC.Surface.Row(y);
        if (y < innerTop || y >= innerBottom) {
            FillSpan(row, v.Left, v.Right, Color, Mode);
        } else {
            // When the clip hides an edge, its span comes out empty or reversed, so FillSpan has
            // to accept Right <= Left as nothing.
            FillSpan(row, v.Left, std::min(leftEnd, v.Right), Color, Mode);
            FillSpan(row, std::max(rightStart, v.Left), v.Right, Color, Mode);
        }
    }
}

} // namespace

// Ignores the pen altogether, its mode included.
void TCanvas::FillRect(const TRect& R) {
    FillWithBrush(*FDC, Visible(*FDC, R), *FBrush, TPenMode::pmCopy);
}

void TCanvas::FrameRect(const TRect& R) {
    if (IsRectEmpty(R) || FBrush->Style() == TBrushStyle::bsClear) return;
    // The frame is one pixel wide in the brush colour. A hatched brush still gives a solid frame,
    // since only bsClear is tested.
    FillRing(*FDC, FDC->ToSurface(R), 1, ColorToPixel(FBrush->Color()), TPenMode::pmCopy);
}

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2) {
    if (X2 <= X1 || Y2 <= Y1) return;
    const TPenStyle style = FPen->Style();
    if (style == TPenStyle::psClear) {
        // Without a pen the fill stops one pixel short on the right and bottom.
        FillWithBrush(*FDC, Visible(*FDC, {X1, Y1, X2 - 1, Y2 - 1}), *FBrush, FPen->Mode());
        return;
    }
    const Integer w = std::max(1, FPen->Width());
    // Only pens one pixel wide are dashed; a wider dashed pen falls through to the solid ring.
    if (!DashPattern(style).empty() && w == 1) {
        // Dashed outlines run around the rectangle as four lines.
        const TPoint saved = PenPos();
        // Each LineTo leaves out its end point, which the next side then draws as its start, so no
        // corner is plotted twice. The dash pattern starts afresh on each side.
        const TPoint ring[] = {{X1, Y1}, {X2 - 1, Y1}, {X2 - 1, Y2 - 1}, {X1, Y2 - 1}, {X1, Y1}};
        Polyline(ring);
        SetPenPos(saved);
    } else {
        FillRing(*FDC, FDC->ToSurface({X1, Y1, X2, Y2}), w, ColorToPixel(FPen->Color()),
                 FPen->Mode());
    }
    // The fill covers only what lies inside the outline, so modes that combine with the old pixel
    // do not hit the border twice. If the pen is wide enough to fill the rectangle, nothing is
    // left for the brush.
    const Int64 l = Int64{X1} + w, t = Int64{Y1} + w, r = Int64{X2} - w, b = Int64{Y2} - w;
    if (l < r && t < b)
        FillWithBrush(*FDC, Visible(*FDC, {Clamp32(l), Clamp32(t), Clamp32(r), Clamp32(b)}),
                      *FBrush, FPen->Mode());
}

// ---------------------------------------------------------------- lines

void TCanvas::MoveTo(Integer X, Integer Y) { FDC->CurrentPosition = {X, Y}; }

namespace {

// Draws the line from (X0, Y0) to (X1, Y1) in surface pixels, the end point
// excluded, through Plot(x, y, step) for the pixels inside Clip.
template <class F>
void RasterLine(Int64 X0, Int64 Y0, Int64 X1, Int64 Y1, const TRect& Clip, F Plot) {
    const Int64 dx = X1 - X0, dy = Y1 - Y0;
    const Int64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    // The line takes one step per pixel along its longer axis, the major one, so it has no gaps. M
    // and k below are the major and minor coordinates.
    const bool xMajor = adx >= ady;
    const Int64 n = xMajor ? adx : ady;
    // A line without length plots nothing, which fits the excluded end point.
    if (n == 0) return;
    const Int64 dMajor = n, dMinor = xMajor ? ady : adx;
    const Int64 sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const Int64 sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const Int64 m0 = xMajor ? X0 : Y0, k0 = xMajor ? Y0 : X0;
    const Int64 cLo = xMajor ? Clip.Left : Clip.Top, cHi = xMajor ? Clip.Right : Clip.Bottom;
    const Int64 kLo = xMajor ? Clip.Top : Clip.Left, kHi = xMajor ? Clip.Bottom : Clip.Right;
    // Steps whose major coordinate lies inside the clip.
    Int64 first = sMajor > 0 ? cLo - m0 : m0 - cHi + 1;
    // Going left from m0 = 12 with a clip of [0, 10), first is 3, which lands on column 9, and
    // last is 13, so the final step 12 lands on column 0.
    Int64 last = sMajor > 0 ? cHi - m0 : m0 - cLo + 1; // exclusive
    // Starting at the first visible step, instead of moving the start point, keeps the pixels and
    // the dash phase the same as for the unclipped line.
    first = std::max<Int64>(first, 0);
    last = std::min(last, n);
    if (first >= last) return;
    // Minor offset of step i: round(i * dMinor / dMajor), halves away from the start.
    const Int64 den = 2 * dMajor;
    // Adding dMajor before dividing by twice dMajor rounds to nearest. With dMajor 4 and dMinor 1,
    // step 1 gives 6 / 8 = 0 and step 2 gives 8 / 8 = 1.
    const Int128 num = Int128{2} * first * dMinor + dMajor;
    Int64 q = static_cast<Int64>(num / den), r = static_cast<Int64>(num % den);
    for (Int64 i = first; i < last; ++i) {
        const Int64 m = m0 + sMajor * i, k = k0 + sMinor * q;
        if (k >= kLo && k < kHi) {
            if (xMajor)
                Plot(m, k, i);
            else
                Plot(k, m, i);
        }
        r += 2 * dMinor;
        // One subtraction is enough, since 2 * dMinor never exceeds den.
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
}

} // namespace

void TCanvas::LineTo(Integer X, Integer Y) {
    const TPoint from = FDC->CurrentPosition;
    // Moved before the early returns, so a clear pen or an empty clip still advances the pen
    // position.
    FDC->CurrentPosition = {X, Y};
    const TPenStyle style = FPen->Style();
    if (style == TPenStyle::psClear || !FDC->Visible()) return;
    const Int64 ox = FDC->Origin.X, oy = FDC->Origin.Y;
    const Int64 x0 = from.X + ox, y0 = from.Y + oy, x1 = X + ox, y1 = Y + oy;
    const TPixel color = ColorToPixel(FPen->Color());
    const TPenMode mode = FPen->Mode();
    const Integer w = std::max(1, FPen->Width());
    TDeviceContext& dc = *FDC;
    if (w == 1) {
        const auto pattern = DashPattern(style);
        if (pattern.empty() && (x0 == x1 || y0 == y1)) {
            // Straight solid lines as spans: the pixels RasterLine would plot, end excluded.
            if (y0 == y1) {
                if (y0 < dc.Clip.Top || y0 >= dc.Clip.Bottom) return;
                // Going left the start is still included and the end is not: from 7 to 3 the span
                // is [4, 8). A line without length gives an empty span.
                const Int64 l = std::max<Int64>(x0 < x1 ? x0 : x1 + 1, dc.Clip.Left);
                const Int64 r = std::min<Int64>(x0 < x1 ? x1 : x0 + 1, dc.Clip.Right);
                if (l < r)
                    FillSpan(dc.Surface.Row(static_cast<Integer>(y0)), static_cast<Integer>(l),
                             static_cast<Integer>(r), color, mode);
            } else {
                if (x0 < dc.Clip.Left || x0 >= dc.Clip.Right) return;
                const Int64 t = std::max<Int64>(y0 < y1 ? y0 : y1 + 1, dc.Clip.Top);
                const Int64 b = std::min<Int64>(y0 < y1 ? y1 : y0 + 1, dc.Clip.Bottom);
                for (Int64 y = t; y < b; ++y) {
                    TPixel& p = dc.Surface.Row(static_cast<Integer>(y))[x0];
                    p = Combine(mode, color, p);
                }
            }
            return;
        }
        RasterLine(x0, y0, x1, y1, dc.Clip, [&](Int64 px, Int64 py, Int64 step) {
            // The step counts from the true start of the line, hidden pixels included, so the
            // dashes do not shift when the clip changes.
            if (!DashOn(pattern, step)) return;
            TPixel& p = dc.Surface.Row(static_cast<Integer>(py))[px];
            p = Combine(mode, color, p);
        });
        return;
    }
    // Wide pens: a band for straight lines, a square per pixel otherwise.
    const Int64 half = (w - 1) / 2;
    auto square = [&](Int64 l, Int64 t, Int64 r, Int64 b) {
        const TSpanRect v = Intersect({Clamp32(l), Clamp32(t), Clamp32(r), Clamp32(b)}, dc.Clip);
        for (Integer y = v.Top; y < v.Bottom; ++y)
            FillSpan(dc.Surface.Row(y), v.Left, v.Right, color, mode);
    };
    if (y0 == y1 && x0 != x1) {
        // The band leaves out the end point as thin lines do and adds no caps: from 2 to 6 it
        // covers [2, 6). Dash patterns are not used for wide pens.
        square(std::min(x0, x1 + 1), y0 - half, std::max(x0 + 1, x1), y0 - half + w);
    } else if (x0 == x1 && y0 != y1) {
        square(x0 - half, std::min(y0, y1 + 1), x0 - half + w, std::max(y0 + 1, y1));
    } else {
        // A centre outside the clip can still have part of its square inside, so the walk covers
        // the clip grown by the pen width, and square cuts each piece to the real clip.
        TRect grown{Clamp32(Int64{dc.Clip.Left} - w), Clamp32(Int64{dc.Clip.Top} - w),
                    Clamp32(Int64{dc.Clip.Right} + w), Clamp32(Int64{dc.Clip.Bottom} + w)};
        RasterLine(x0, y0, x1, y1, grown, [&](Int64 px, Int64 py, Int64) {
            square(px - half, py - half, px - half + w, py - half + w);
        });
    }
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
    if (Points.empty()) return;
    // The pen position is put back afterwards, so a polyline does not disturb a sequence of LineTo
    // calls. Its last point is not drawn.
    const TPoint saved = PenPos();
    MoveTo(Points[0].X, Points[0].Y);
    for (std::size_t i = 1; i < Points.size(); ++i)
        LineTo(Points[i].X, Points[i].Y);
    SetPenPos(saved);
}

// ---------------------------------------------------------------- shapes

namespace {

// Fills a convex-per-row shape with the brush and outlines it with a ring
// Width pixels deep: a pixel belongs to the ring when it is in the shape but
// not Width pixels inside it in every direction.
template <class Shape>
void DrawShape(TDeviceContext& DC, const Shape& S, Int64 Top, Int64 Bottom, const TPen* Pen,
               const TBrush& Brush, TPenMode Mode) {
    // Only the rows to paint are clipped. Top and Bottom stay whole for the ring test below,
    // otherwise an outline would appear along the clip edge.
    const Int64 t = std::max<Int64>(Top, DC.Clip.Top), b = std::min<Int64>(Bottom, DC.Clip.Bottom);
    // Without a pen the width is 0, so inner equals outer and the brush fills the whole row.
    const Integer w = Pen ? std::max(1, Pen->Width()) : 0;
    const TPixel penColor = Pen ? ColorToPixel(Pen->Color()) : 0;
    const TPixel brushColor = ColorToPixel(Brush.Color());
    const bool fill = Brush.Style() != TBrushStyle::bsClear;
    const Int64 cl = DC.Clip.Left, cr = DC.Clip.Right;
    auto span = [&](TPixel* Row, Int64 L, Int64 R, bool IsPen, Integer Y) {
        L = std::max(L, cl);
        R = std::min(R, cr);
        if (L >= R) return;
        if (IsPen) {
            FillSpan(Row, static_cast<Integer>(L), static_cast<Integer>(R), penColor, Mode);
        } else if (Brush.Style() == TBrushStyle::bsSolid) {
            FillSpan(Row, static_cast<Integer>(L), static_cast<Integer>(R), brushColor, Mode);
        } else {
            for (Int64 x = L; x < R; ++x)
                if (HatchCovers(Brush.Style(), x - DC.Origin.X, Y - DC.Origin.Y))
                    Row[x] = Combine(Mode, brushColor, Row[x]);
        }
    };
    for (Int64 y = t; y < b; ++y) {
        const TRowSpan outer = S.Row(y);
        if (outer.Empty()) continue;
        TRowSpan inner{outer.Left + w, outer.Right - w};
        // The fill must keep w pixels away from the edge in every row from y - w to y + w. Rows
        // beyond the shape count as empty, so the first and last w rows belong wholly to the
        // outline.
        for (Int64 k = y - w; k <= y + w && !inner.Empty(); ++k) {
            if (k == y) continue;
            const TRowSpan o = (k < Top || k >= Bottom) ? TRowSpan{} : S.Row(k);
            if (o.Empty())
                inner = {};
            else
                inner = {std::max(inner.Left, o.Left + w), std::min(inner.Right, o.Right - w)};
        }
        TPixel* row = DC.Surface.Row(static_cast<Integer>(y));
        if (inner.Empty()) {
            if (Pen)
                span(row, outer.Left, outer.Right, true, static_cast<Integer>(y));
            else if (fill)
                span(row, outer.Left, outer.Right, false, static_cast<Integer>(y));
            continue;
        }
        if (Pen) {
            // Pen and brush spans meet at inner.Left and inner.Right without overlap, so each
            // pixel is combined once.
            span(row, outer.Left, inner.Left, true, static_cast<Integer>(y));
            span(row, inner.Right, outer.Right, true, static_cast<Integer>(y));
        }
        if (fill) span(row, inner.Left, inner.Right, false, static_cast<Integer>(y));
    }
}

} // namespace

void TCanvas::RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3) {
    if (X2 <= X1 || Y2 <= Y1 || !FDC->Visible()) return;
    const bool noPen = FPen->Style() == TPenStyle::psClear;
    Int64 l = Int64{X1} + FDC->Origin.X, t = Int64{Y1} + FDC->Origin.Y;
    // Without a pen the shape loses one pixel on the right and bottom, the same as in Rectangle.
    Int64 r = Int64{X2} + FDC->Origin.X - (noPen ? 1 : 0),
          b = Int64{Y2} + FDC->Origin.Y - (noPen ? 1 : 0);
    if (r <= l || b <= t) return;
    // Corner ellipses are limited to the size of the rectangle, so the halves passed as radii
    // never overlap. Negative sizes count as 0.
    const double ew = std::min<double>(std::max(0, X3), static_cast<double>(r - l));
    const double eh = std::min<double>(std::max(0, Y3), static_cast<double>(b - t));
    TRoundShape shape{static_cast<double>(l),
                      static_cast<double>(t),
                      static_cast<double>(r),
                      static_cast<double>(b),
                      ew / 2,
                      eh / 2};
    if (shape.Ry <= 0) shape.Rx = 0;
    // DrawShape is given the pen's width and colour but does not look at its style, so a dashed
    // pen gives an unbroken outline.
    DrawShape(*FDC, shape, t, b, noPen ? nullptr : FPen.get(), *FBrush, FPen->Mode());
}

void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2) {
    const Int64 w = Int64{X2} - X1, h = Int64{Y2} - Y1;
    // Corners as large as the rectangle leave no straight edges, which makes the rounded rectangle
    // an ellipse.
    RoundRect(X1, Y1, X2, Y2, Clamp32(w), Clamp32(h));
}

void TCanvas::Polygon(std::span<const TPoint> Points) {
    if (Points.size() < 2 || !FDC->Visible()) return;
    const double ox = FDC->Origin.X, oy = FDC->Origin.Y;
    // The fill comes first so that the outline is drawn over its edge. Two points enclose no area
    // and get only the outline.
    if (FBrush->Style() != TBrushStyle::bsClear && Points.size() >= 3) {
        Int64 top = INT64_MAX, bottom = INT64_MIN;
        for (const TPoint& p : Points) {
            top = std::min<Int64>(top, Int64{p.Y} + FDC->Origin.Y);
            bottom = std::max<Int64>(bottom, Int64{p.Y} + FDC->Origin.Y);
        }
        top = std::max<Int64>(top, FDC->Clip.Top);
        bottom = std::min<Int64>(bottom, FDC->Clip.Bottom);
        std::vector<double> xs;
        xs.reserve(Points.size());
        const TPixel color = ColorToPixel(FBrush->Color());
        for (Int64 y = top; y < bottom; ++y) {
            // Edges are tested at the height of the pixel centres, half a pixel below the row's
            // top.
            const double yc = static_cast<double>(y) + 0.5;
            xs.clear();
            for (std::size_t i = 0; i < Points.size(); ++i) {
                const TPoint& a = Points[i];
                const TPoint& c = Points[(i + 1) % Points.size()];
                const double ay = a.Y + oy, cy = c.Y + oy;
                // An edge counts only if its ends lie on different sides of yc. A vertex exactly
                // on yc is thus counted consistently by both its edges, and horizontal edges drop
                // out, which also keeps cy - ay from being zero.
                if ((ay <= yc) == (cy <= yc)) continue;
                xs.push_back(a.X + ox + (yc - ay) * (static_cast<double>(c.X) - a.X) / (cy - ay));
            }
            std::sort(xs.begin(), xs.end());
            TPixel* row = FDC->Surface.Row(static_cast<Integer>(y));
            // Alternate rule: pixel centres between each pair of crossings.
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                // Both ends round alike, so spans sharing an edge neither overlap nor leave a gap:
                // a crossing at 2.5 gives 2, which puts pixel 2 in the right-hand span only.
                const double l = std::max<double>(std::ceil(xs[i] - 0.5), FDC->Clip.Left);
                const double r = std::min<double>(std::ceil(xs[i + 1] - 0.5), FDC->Clip.Right);
                for (Int64 x = static_cast<Int64>(l); x < static_cast<Int64>(r); ++x)
                    if (HatchCovers(FBrush->Style(), x - FDC->Origin.X, y - FDC->Origin.Y))
                        row[x] = Combine(FPen->Mode(), color, row[x]);
            }
        }
    }
    if (FPen->Style() == TPenStyle::psClear) return;
    const TPoint saved = PenPos();
    MoveTo(Points[0].X, Points[0].Y);
    // The index wraps to 0 on the last pass, which draws the closing side and with it the last
    // point.
    for (std::size_t i = 1; i <= Points.size(); ++i)
        LineTo(Points[i % Points.size()].X, Points[i % Points.size()].Y);
    SetPenPos(saved);
}

// Flips the colour bits with XOR, so a second call with the same rectangle, origin and clip
// removes the frame again.
void TCanvas::DrawFocusRect(const TRect& R) {
    if (IsRectEmpty(R)) return;
    const TRect s = FDC->ToSurface(R);
    const TSpanRect v = Intersect({s.Left, s.Top, s.Right, s.Bottom}, FDC->Clip);
    if (v.Empty()) return;
    // Every other pixel of the frame, counted from its top-left corner: a row or
    // column starts on the first visible pixel of the right parity and steps by two.
    auto first = [](Integer From, Integer Phase) { return From + ((From - Phase) & 1); };
    auto row = [&](Integer y) {
        if (y < v.Top || y >= v.Bottom) return;
        TPixel* p = FDC->Surface.Row(y);
        // Phase makes x and y offsets from the corner add up to an even number. With Phase 2, a
        // first visible column of 5 moves on to 6, so the dots stay put when the clip cuts the
        // row.
        for (Integer x = first(v.Left, s.Left + (y - s.Top)); x < v.Right; x += 2)
            p[x] ^= detail::RgbMask;
    };
    auto column = [&](Integer x) {
        if (x < v.Left || x >= v.Right) return;
        // The corner pixels belong to the rows; flipping them again here would erase them.
        const Integer top = std::max(s.Top + 1, v.Top), bottom = std::min(s.Bottom - 1, v.Bottom);
        for (Integer y = first(top, s.Top + (x - s.Left)); y < bottom; y += 2)
            FDC->Surface.Row(y)[x] ^= detail::RgbMask;
    };
    row(s.Top);
    // In a frame one pixel high or wide both edges coincide, and drawing the second would undo the
    // first.
    if (s.Bottom - 1 > s.Top) row(s.Bottom - 1);
    column(s.Left);
    if (s.Right - 1 > s.Left) column(s.Right - 1);
}

// ---------------------------------------------------------------- pictures

void TCanvas::Draw(Integer X, Integer Y, const TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    Graphic->Draw(*this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& R, const TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    Graphic->Draw(*this, R);
}

void TCanvas::DrawPixels(const TRect& R, const TSurfaceView& Source, TPixelCompose Compose,
                         TPixel Key) {
    const Integer width = Source.Width, height = Source.Height;
    if (!Source.Pixels || width <= 0 || height <= 0 || IsRectEmpty(R)) return;
    const TRect s = FDC->ToSurface(R);
    const TSpanRect v = Intersect({s.Left, s.Top, s.Right, s.Bottom}, FDC->Clip);
    if (v.Empty()) return;
    // The scale comes from the whole destination rectangle, not its visible part, so clipping does
    // not change which source pixel lands where.
    const Int64 dw = Int64{s.Right} - s.Left, dh = Int64{s.Bottom} - s.Top;
    const bool scaled = dw != width || dh != height;
    // The key is compared with colour bits only, so its top byte has to go or nothing would ever
    // match.
    Key &= detail::RgbMask;
    for (Integer y = v.Top; y < v.Bottom; ++y) {
        // Takes the nearest source row below: stretching 3 rows to 6, offset 5 reads row 5 * 3 / 6
        // = 2. An offset is always less than dh, so the result stays below height.
        const Int64 sy = scaled ? (Int64{y} - s.Top) * height / dh : Int64{y} - s.Top;
        const TPixel* src = Source.Row(static_cast<Integer>(sy));
        TPixel* dst = FDC->Surface.Row(y);
        for (Integer x = v.Left; x < v.Right; ++x) {
            const Int64 sx = scaled ? (Int64{x} - s.Left) * width / dw : Int64{x} - s.Left;
            const TPixel p = src[sx];
            switch (Compose) {
            case TPixelCompose::Copy:
                // The source's top byte is discarded here and under Keyed; the pixel written is
                // always opaque.
                dst[x] = p | detail::OpaqueAlpha;
                break;
            case TPixelCompose::Blend:
                dst[x] = detail::BlendOver(dst[x], p & detail::RgbMask, p >> 24);
                break;
            case TPixelCompose::BlendPremultiplied:
                dst[x] = detail::BlendPremultiplied(dst[x], p);
                break;
            case TPixelCompose::Keyed:
                if ((p & detail::RgbMask) != Key) dst[x] = p | detail::OpaqueAlpha;
                break;
            }
        }
    }
}

void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Canvas, const TRect& Source) {
    if (IsRectEmpty(Dest) || IsRectEmpty(Source)) return;
    const TSurfaceView& from = Canvas.Surface();
    const TRect src = Canvas.FDC->ToSurface(Source);
    TRect inside;
    // The source is limited by the bounds of its surface, not by the clip of its canvas.
    if (!IntersectRect(inside, src, {0, 0, from.Width, from.Height})) return;
    if (inside != src) {
        // Only the part of the source that exists is copied, to where it maps.
        const Int64 dw = Int64{Dest.Right} - Dest.Left, dh = Int64{Dest.Bottom} - Dest.Top;
        const Int64 sw = Int64{src.Right} - src.Left, sh = Int64{src.Bottom} - src.Top;
        // With a source of -10..10 and a destination of 0..40, the existing part 0..10 maps to
        // 20..40.
        TRect d{Clamp32(Dest.Left + (Int64{inside.Left} - src.Left) * dw / sw),
                Clamp32(Dest.Top + (Int64{inside.Top} - src.Top) * dh / sh),
                Clamp32(Dest.Left + (Int64{inside.Right} - src.Left) * dw / sw),
                Clamp32(Dest.Top + (Int64{inside.Bottom} - src.Top) * dh / sh)};
        // The origin is subtracted because the nested call adds it again. That call finds the
        // source wholly inside, so it does not recurse further.
        CopyRect(d, Canvas,
                 {inside.Left - Canvas.FDC->Origin.X, inside.Top - Canvas.FDC->Origin.Y,
                  inside.Right - Canvas.FDC->Origin.X, inside.Bottom - Canvas.FDC->Origin.Y});
        return;
    }
    const TPixel* pixels = from.Row(src.Top) + src.Left;
    // Compares the start of the pixel data, so two canvases attached to the same bitmap are
    // recognised as well.
    if (from.Pixels == FDC->Surface.Pixels) {
        // Same surface: copy the source out first, since the areas may overlap.
        std::vector<TPixel> copy(static_cast<std::size_t>(src.Width()) * src.Height());
        for (Integer y = 0; y < src.Height(); ++y)
            std::copy_n(from.Row(src.Top + y) + src.Left, src.Width(),
                        copy.data() + static_cast<std::size_t>(y) * src.Width());
        // The copy is packed, so its stride is the width and not that of the surface.
        DrawPixels(Dest, {copy.data(), src.Width(), src.Height(), src.Width()},
                   TPixelCompose::Copy);
        return;
    }
    // The view type takes a pointer to writable pixels, but DrawPixels only reads from its source.
    DrawPixels(Dest, {const_cast<TPixel*>(pixels), src.Width(), src.Height(), from.Stride},
               TPixelCompose::Copy);
}

} // namespace vcl
