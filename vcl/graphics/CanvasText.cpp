// Text on a canvas: placement by the text alignment, glyphs blended in the
// font colour, decorations, and DrawText's formatting.
#include "vcl/graphics/Canvas.h"

#include "vcl/graphics/FontCache.h"
#include "vcl/graphics/Raster.h"

namespace vcl {

using detail::TGlyph;
using detail::TScaledFont;

namespace {

// Walks the characters of UTF-8 text that are shown. With Prefix, "&x" shows
// x as the accelerator and "&&" shows one '&'; with SkipBreaks, CR and LF
// show nothing.
class TShownChars {
public:
    TShownChars(std::string_view Text, bool Prefix, bool SkipBreaks)
        : FText(Text), FPrefix(Prefix), FSkipBreaks(SkipBreaks) {}

    // The next shown character, its first byte and whether it is the accelerator.
    bool Next(Char& C, std::size_t& Start, bool& Accel) {
        while (FPos < FText.size()) {
            // Cleared on every round, so an '&' that stood before a skipped break does not mark
            // the character after it.
            Accel = false;
            if (FPrefix && FText[FPos] == '&') {
                ++FPos;
                // A lone '&' at the end of the text shows nothing.
                if (FPos >= FText.size()) return false;
                // Only the first '&' is dropped. In "a&&b" the second one is decoded below as an
                // ordinary character, not as an accelerator.
                Accel = FText[FPos] != '&';
            }
            Start = FPos;
            C = Decode();
            if (FSkipBreaks && (C == '\r' || C == '\n')) continue;
            return true;
        }
        return false;
    }
    // Just past the last character returned, which makes it a valid place to cut the text.
    std::size_t Pos() const { return FPos; }

private:
    // Reads one UTF-8 character at FPos, which must lie inside the text. Malformed input yields
    // U+FFFD and moves on by one byte, so the walk still ends.
    Char Decode() {
        auto b = [&](std::size_t i) { return static_cast<unsigned char>(FText[i]); };
        const unsigned char c = b(FPos);
        if (c < 0x80) {
            ++FPos;
            return c;
        }
        // The lead byte's high bits give the number of bytes that follow: 0xE2 >> 4 is 14, so two.
        // A stray continuation byte matches no case and gets -1.
        const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || FPos + static_cast<std::size_t>(extra) >= FText.size()) {
            ++FPos;
            return 0xFFFD;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E2 82
        // AC starts with 2, becomes 0x82, then 0x20AC.
        std::uint32_t cp = c & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char n = b(FPos + static_cast<std::size_t>(k));
            // Only the lead byte is consumed, so a good character right after it survives: C3 41
            // shows U+FFFD and then 'A'.
            if ((n & 0xC0) != 0x80) {
                ++FPos;
                return 0xFFFD;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        FPos += static_cast<std::size_t>(extra) + 1;
        return static_cast<Char>(cp);
    }

    // A view, not a copy: the caller's text must outlive the walk.
    std::string_view FText;
    std::size_t FPos = 0;
    bool FPrefix;
    bool FSkipBreaks;
};

// How a run is read. Measuring and drawing the same run need the same style, or widths and glyph
// positions disagree. The default shows '&', breaks and tabs as plain characters.
struct TRunStyle {
    bool Prefix = false;     // '&' marks accelerators
    bool ShowAccel = false;  // underline the accelerator
    bool SkipBreaks = false; // CR and LF show nothing
    Integer TabWidth = 0;    // tab stops this far apart; 0: a tab is a character
};

// How far C moves the pen that stands Pen pixels into its line.
Integer AdvanceOf(TScaledFont& F, Char C, Int64 Pen, const TRunStyle& Style) {
    // Moves to the next stop: with stops 40 apart and the pen at 50 the tab is 30 wide. A pen
    // already on a stop moves a full 40.
    if (C == '\t' && Style.TabWidth > 0)
        return static_cast<Integer>(Style.TabWidth - Pen % Style.TabWidth);
    return F.Glyph(C).Advance;
}

// Passes the width so far as the pen position, as DrawRun does, so that tabs come out equally wide
// in both.
Integer RunWidth(TScaledFont& F, std::string_view Text, const TRunStyle& Style) {
    TShownChars chars(Text, Style.Prefix, Style.SkipBreaks);
    Char c;
    std::size_t start;
    bool accel;
    Integer w = 0;
    while (chars.Next(c, start, accel))
        w += AdvanceOf(F, c, w, Style);
    return w;
}

// Blends the glyph's coverage in Color at pen (X, Baseline), surface pixels.
void BlitGlyph(const TSurfaceView& S, const TRect& Clip, const TGlyph& G, Int64 X, Int64 Baseline,
               TPixel Color) {
    if (!G.Coverage || G.Width <= 0) return;
    // G.Left counts rightwards from the pen, G.Top upwards from the baseline to the bitmap's first
    // row.
    const Int64 left = X + G.Left, top = Baseline - G.Top;
    // Half-open bounds of the glyph's box cut to the clip. Clip must lie within the surface,
    // because the rows and pixels below are addressed without another check.
    const Int64 x0 = std::max<Int64>(left, Clip.Left),
                x1 = std::min<Int64>(left + G.Width, Clip.Right);
    const Int64 y0 = std::max<Int64>(top, Clip.Top),
                y1 = std::min<Int64>(top + G.Height, Clip.Bottom);
    for (Int64 y = y0; y < y1; ++y) {
        // Shifted by left so that cov can be indexed with the surface's x. Coverage rows are Width
        // bytes apart, without padding.
        const Byte* cov = G.Coverage + (y - top) * G.Width - left;
        TPixel* row = S.Row(static_cast<Integer>(y));
        for (Int64 x = x0; x < x1; ++x)
            if (const Byte a = cov[x]) row[x] = detail::BlendOver(row[x], Color, a);
    }
}

// Fills the half-open band L..R, T..B, cut to Clip. It overwrites the pixels whatever mode the
// canvas's pen has.
void FillBand(const TSurfaceView& S, const TRect& Clip, Int64 L, Int64 T, Int64 R, Int64 B,
              TPixel Color) {
    L = std::max<Int64>(L, Clip.Left);
    R = std::min<Int64>(R, Clip.Right);
    T = std::max<Int64>(T, Clip.Top);
    B = std::min<Int64>(B, Clip.Bottom);
    for (Int64 y = T; y < B; ++y)
        detail::FillSpan(S.Row(static_cast<Integer>(y)), static_cast<Integer>(L),
                         static_cast<Integer>(R), Color, TPenMode::pmCopy);
}

// Draws Text with its cell's top-left corner at surface (X, Y); returns its width.
Integer DrawRun(TDeviceContext& DC, const TRect& Clip, const TFont& Font, TScaledFont& F, Int64 X,
                Int64 Y, std::string_view Text, const TRunStyle& Style) {
    const TPixel color = ColorToPixel(Font.Color());
    const Int64 baseline = Y + F.Ascent();
    TShownChars chars(Text, Style.Prefix, Style.SkipBreaks);
    Char c;
    std::size_t start;
    bool accel;
    Int64 pen = X;
    while (chars.Next(c, start, accel)) {
        // Tab stops count from the start of the run, hence pen - X and not the surface position.
        const Integer advance = AdvanceOf(F, c, pen - X, Style);
        // An expanded tab only moves the pen; its glyph is not drawn.
        if (c != '\t' || !Style.TabWidth)
            BlitGlyph(DC.Surface, Clip, F.Glyph(c), pen, baseline, color);
        if (accel && Style.ShowAccel) {
            const Int64 uy = baseline + F.UnderlinePosition();
            FillBand(DC.Surface, Clip, pen, uy, pen + advance, uy + F.UnderlineThickness(), color);
        }
        pen += advance;
    }
    // Drawn once after the loop, from X to the final pen, so the lines run unbroken through spaces
    // and tabs.
    const TFontStyles fs = Font.Style();
    if (fs.Contains(TFontStyle::fsUnderline)) {
        const Int64 uy = baseline + F.UnderlinePosition();
        FillBand(DC.Surface, Clip, X, uy, pen, uy + F.UnderlineThickness(), color);
    }
    if (fs.Contains(TFontStyle::fsStrikeOut)) {
        // Measured upwards from the baseline, unlike the underline position, which is added.
        const Int64 sy = baseline - F.StrikeOutPosition();
        FillBand(DC.Surface, Clip, X, sy, pen, sy + F.StrikeOutThickness(), color);
    }
    return static_cast<Integer>(pen - X);
}

// The clip in surface coordinates, narrowed to the logical Box if there is one. Callers test the
// result for being empty before they draw.
TRect ClipTo(const TDeviceContext& DC, const TRect* Box) {
    if (!Box) return DC.Clip;
    TRect r;
    if (IsRectEmpty(*Box) || !IntersectRect(r, DC.Clip, DC.ToSurface(*Box))) return {};
    return r;
}

} // namespace

// ---------------------------------------------------------------- measuring

Integer TCanvas::TextWidth(const String& Text) { return FFont->Scaled().TextWidth(Text); }

Integer TCanvas::TextHeight(const String&) { return FFont->Scaled().LineHeight(); }

TSize TCanvas::TextExtent(const String& Text) {
    TScaledFont& f = FFont->Scaled();
    return {f.TextWidth(Text), f.LineHeight()};
}

// ---------------------------------------------------------------- output

void TCanvas::TextAt(Integer X, Integer Y, std::string_view Text, const TRect* Box) {
    TScaledFont& f = FFont->Scaled();
    const Cardinal align = FDC->TextAlign;
    const bool updateCP = (align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the caller's X and Y are ignored and the pen position is the reference
    // point.
    if (updateCP) {
        X = FDC->CurrentPosition.X;
        Y = FDC->CurrentPosition.Y;
    }
    const Integer w = f.TextWidth(Text);
    Int64 left = X, top = Y;
    // TA_CENTER contains the bit of TA_RIGHT, so it serves as the mask for both. At X = 100 a text
    // 31 wide starts at 69 when right-aligned and at 85 when centred.
    switch (align & TA_CENTER) {
    case TA_RIGHT:
        left -= w;
        break;
    case TA_CENTER:
        left -= w / 2;
        break;
    default:
        break;
    }
    // Turns Y into the top of the text cell. For TA_BASELINE the ascent taken off here is added
    // back by DrawRun.
    switch (align & TA_BASELINE) {
    case TA_BOTTOM:
        top -= f.LineHeight();
        break;
    case TA_BASELINE:
        top -= f.Ascent();
        break;
    default:
        break;
    }
    // Done before the early returns, so the position moves even when nothing can be drawn. Centred
    // text leaves it alone.
    if (updateCP) {
        if ((align & TA_CENTER) == TA_LEFT)
            FDC->CurrentPosition.X = WrapAdd(X, w);
        else if ((align & TA_CENTER) == TA_RIGHT)
            FDC->CurrentPosition.X = WrapSub(X, w);
    }
    if (FDC->Surface.Pixels == nullptr) return;
    const bool opaque = FBrush->Style() == TBrushStyle::bsSolid;
    const TRect clip = ClipTo(*FDC, Box);
    if (IsRectEmpty(clip)) return;
    const Int64 sx = left + FDC->Origin.X, sy = top + FDC->Origin.Y;
    const TPixel back = ColorToPixel(FBrush->Color());
    // With a box the whole visible part of it is filled, not just the cell behind the text.
    if (opaque && Box)
        FillBand(FDC->Surface, clip, clip.Left, clip.Top, clip.Right, clip.Bottom, back);
    else if (opaque)
        FillBand(FDC->Surface, clip, sx, sy, sx + w, sy + f.LineHeight(), back);
    DrawRun(*FDC, clip, *FFont, f, sx, sy, Text, {});
}

void TCanvas::TextOut(Integer X, Integer Y, const String& Text) { TextAt(X, Y, Text, nullptr); }

void TCanvas::TextRect(const TRect& R, Integer X, Integer Y, const String& Text) {
    // Leaves before TextAt, so an empty rectangle does not move the pen position either.
    if (IsRectEmpty(R)) return;
    TextAt(X, Y, Text, &R);
}

// ---------------------------------------------------------------- DrawText

namespace {

bool IsBreak(char C) { return C == '\r' || C == '\n'; }

// The end of the line that starts at Begin within [Begin, End) when words wrap
// at MaxWidth: after the last space that still fits, or after the first word
// when even that does not fit.
std::size_t WrapLine(TScaledFont& F, std::string_view Text, std::size_t Begin, std::size_t End,
                     Integer MaxWidth, const TRunStyle& Style) {
    // The walk's offsets are relative to Begin, which is added back on return. DrawText passes
    // ranges without breaks.
    TShownChars chars(Text.substr(Begin, End - Begin), Style.Prefix, false);
    Char c;
    std::size_t start;
    bool accel;
    Integer w = 0;
    std::size_t lastSpace = std::string_view::npos;
    bool sawWord = false;
    while (chars.Next(c, start, accel)) {
        if (c == ' ') {
            // Spaces ahead of the first word are no place to wrap; otherwise an overlong word
            // after them would leave a blank line.
            if (sawWord) lastSpace = start;
        } else {
            sawWord = true;
        }
        w += AdvanceOf(F, c, w, Style);
        // Spaces may run past the edge. With characters 10 wide and MaxWidth 50, "one two" reaches
        // 60 at the 'w' and is cut at the space, offset 3.
        if (w > MaxWidth && c != ' ') {
            if (lastSpace != std::string_view::npos) return Begin + lastSpace;
            // A word wider than the line: it stays whole up to the next space.
            while (chars.Next(c, start, accel))
                if (c == ' ') return Begin + start;
            return End;
        }
    }
    // Whatever the exit, the result lies beyond Begin if the range was not empty, which keeps
    // DrawText's wrapping loop moving.
    return End;
}

} // namespace

// Measuring and drawing share one path: the text is split into lines and emit handles each. R
// changes only with DT_CALCRECT; the text alignment and pen position play no part.
Integer TCanvas::DrawText(const String& Text, TRect& R, Cardinal Format) {
    TScaledFont& f = FFont->Scaled();
    const std::string_view text = Text;
    const bool single = (Format & DT_SINGLELINE) != 0;
    const bool calc = (Format & DT_CALCRECT) != 0;
    const bool wrap = (Format & DT_WORDBREAK) != 0 && !single;
    const bool ellipsis = (Format & DT_END_ELLIPSIS) != 0;
    // Tab stops every eight widths of an average character.
    const TRunStyle style{(Format & DT_NOPREFIX) == 0,
                          (Format & (DT_NOPREFIX | DT_HIDEPREFIX)) == 0, single,
                          (Format & DT_EXPANDTABS) ? 8 * f.Glyph('x').Advance : 0};
    const Integer lineHeight = f.LineHeight();
    // 64 bits: a rectangle may span the whole coordinate range.
    const Int64 maxWidth = Int64{R.Right} - R.Left;
    static constexpr std::string_view dots = "...";

    Int64 top = R.Top;
    // Vertical placement applies to single lines only. With R from 10 to 50 and a line height of
    // 16, the centred top is 10 + (40 - 16) / 2 = 22.
    if (single && (Format & DT_VCENTER))
        top = R.Top + (Int64{R.Bottom} - R.Top - lineHeight) / 2;
    else if (single && (Format & DT_BOTTOM))
        top = Int64{R.Bottom} - lineHeight;

    const TRect clip = (Format & DT_NOCLIP) ? FDC->Clip : ClipTo(*FDC, &R);
    // When this is false the lines are still laid out, since the returned height depends on them.
    const bool draw = !calc && FDC->Surface.Pixels && !IsRectEmpty(clip);
    const bool opaque = FBrush->Style() == TBrushStyle::bsSolid;
    const TPixel back = ColorToPixel(FBrush->Color());
    Integer widest = 0, lines = 0;
    Int64 y = top;

    // Lays out one line, the bytes [Begin, End), and draws it if needed. It updates widest, lines
    // and y either way.
    auto emit = [&](std::size_t Begin, std::size_t End) {
        std::string_view line = text.substr(Begin, End - Begin);
        Integer w = RunWidth(f, line, style);
        std::string_view tail;
        if (ellipsis && w > maxWidth) {
            // Keep as many characters as fit together with the dots.
            const Int64 room = maxWidth - RunWidth(f, dots, {});
            TShownChars chars(line, style.Prefix, style.SkipBreaks);
            Char c;
            std::size_t start;
            bool accel;
            Integer kept = 0;
            std::size_t cut = 0;
            while (chars.Next(c, start, accel)) {
                const Integer a = AdvanceOf(f, c, kept, style);
                // With maxWidth 60, dots 12 wide and characters 10 wide, room is 48: four
                // characters stay and w becomes 52. If room is negative, only the dots remain.
                if (kept + a > room) break;
                kept += a;
                // Cutting after a whole shown character never splits a UTF-8 sequence, and drops
                // the '&' of a following accelerator too.
                cut = chars.Pos();
            }
            line = line.substr(0, cut);
            tail = dots;
            w = kept + RunWidth(f, dots, {});
        }
        // Takes the shortened width, so DT_CALCRECT reports the line with its dots.
        widest = std::max(widest, w);
        ++lines;
        if (draw) {
            Int64 x = R.Left;
            if (Format & DT_CENTER)
                x = R.Left + (maxWidth - w) / 2;
            else if (Format & DT_RIGHT)
                x = Int64{R.Right} - w;
            const Int64 sx = x + FDC->Origin.X, sy = y + FDC->Origin.Y;
            // Only the line's own cell is filled, not all of R.
            if (opaque) FillBand(FDC->Surface, clip, sx, sy, sx + w, sy + lineHeight, back);
            const Integer drawn = DrawRun(*FDC, clip, *FFont, f, sx, sy, line, style);
            if (!tail.empty()) DrawRun(*FDC, clip, *FFont, f, sx + drawn, sy, tail, {});
        }
        y += lineHeight;
    };

    if (single) {
        emit(0, text.size());
    } else {
        // One round per line of the text. Empty text counts as one line, and a break at the end
        // adds an empty one, so "a\n" is two lines high.
        for (std::size_t pos = 0;;) {
            std::size_t end = pos;
            while (end < text.size() && !IsBreak(text[end]))
                ++end;
            if (wrap) {
                std::size_t b = pos;
                // Runs at least once, so that an empty line still takes up its height.
                do {
                    const std::size_t e =
                        WrapLine(f, text, b, end,
                                 static_cast<Integer>(std::min<Int64>(maxWidth, INT32_MAX)), style);
                    emit(b, e);
                    b = e;
                    // Spaces at a wrap belong to neither line. Those that begin the text's own
                    // line stay, as this runs only after an emit.
                    while (b < end && text[b] == ' ')
                        ++b;
                } while (b < end);
            } else {
                emit(pos, end);
            }
            if (end >= text.size()) break;
            // CR LF is a single break; without this step it would add an empty line.
            if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
            pos = end + 1;
        }
    }

    const Integer height =
        static_cast<Integer>(std::min<Int64>(Int64{lines} * lineHeight, INT32_MAX));
    if (calc) {
        R.Right = WrapAdd(R.Left, widest);
        R.Bottom = WrapAdd(R.Top, height);
    }
    // Measured from R.Top to the bottom of the text, so it includes the gap above a line placed by
    // DT_VCENTER or DT_BOTTOM: 12 + 16 = 28 in the example above.
    return static_cast<Integer>(std::clamp<Int64>(top - R.Top + height, INT32_MIN, INT32_MAX));
}

} // namespace vcl
