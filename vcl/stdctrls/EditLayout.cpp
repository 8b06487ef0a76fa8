/*
 * Splits text into visual lines and records the x of each character, for painting and for mapping
 * between positions and points. Build measures the characters, chooses the line ends and passes
 * each line to AddLine, which turns its advances into positions within the same array. The lookups
 * read those results, so Build must run again whenever the text, font, password character,
 * wrapping or width changes.
 */
#include "vcl/stdctrls/EditLayout.h"

#include "vcl/SysUtils.h"
#include "vcl/graphics/FontCache.h"
#include "vcl/stdctrls/EditBuffer.h"

#include <algorithm>

namespace vcl {

namespace {

// Marks where a line may wrap; a no-break space is not included.
bool IsBlank(Char C) { return C == ' ' || C == '\t'; }

} // namespace

void TEditLayout::Build(const std::u32string& Chars, TFont& Font, Char PasswordChar, bool Wrap,
                        Integer Width) {
    detail::TScaledFont& font = Font.Scaled();
    const Integer n = static_cast<Integer>(Chars.size());
    FPasswordChar = PasswordChar;
    FLineHeight = font.LineHeight();
    FLines.clear();
    FWidth = 0;
    // One entry more than there are characters, so the position after the last one has an x too.
    FX.assign(static_cast<std::size_t>(n) + 1, 0);
    const Integer tab = 4 * font.Glyph(' ').Advance;
    auto advance = [&](Char c) {
        if (c == '\n') return 0;
        // Replaced before the tab test, so a tab in a password is as wide as any other character.
        if (PasswordChar) c = PasswordChar;
        return c == '\t' ? tab : font.Glyph(c).Advance;
    };
    // FX holds each character's advance until AddLine turns a line's into positions.
    for (Integer i = 0; i < n; ++i)
        FX[static_cast<std::size_t>(i)] = advance(Chars[static_cast<std::size_t>(i)]);

    // Runs once per logical line, even an empty one, so empty text or text ending in a line break
    // still gets a line for the caret.
    for (Integer ls = 0;;) {
        Integer le = ls;
        while (le < n && Chars[static_cast<std::size_t>(le)] != '\n')
            ++le;
        Integer start = ls, x = 0, lastBreak = -1;
        for (Integer i = ls; i < le; ++i) {
            const Char c = Chars[static_cast<std::size_t>(i)];
            const Integer a = FX[static_cast<std::size_t>(i)];
            // Blanks may hang past the edge; a word that does not fit goes to the
            // next line, or is broken when it fills a line alone.
            if (Wrap && Width > 0 && x + a > Width && i > start && !IsBlank(c)) {
                // With advances of 10 and Width 50, "aaa bbbb" overflows at i = 5; lastBreak is 4,
                // so the first line is 0 to 4 and the next starts with x = 10 for the "b" carried
                // over. Requiring i > start gives each wrapped line at least one character.
                const Integer brk = lastBreak > start ? lastBreak : i;
                x = 0;
                for (Integer j = brk; j < i; ++j)
                    x += FX[static_cast<std::size_t>(j)];
                AddLine(start, brk, true);
                start = brk;
                lastBreak = -1;
            }
            x += a;
            if (IsBlank(c)) lastBreak = i + 1;
        }
        AddLine(start, le, false);
        if (le >= n) break;
        ls = le + 1;
    }
}

// Advances 10, 10, 10 become 0, 10, 20, with 30 as the line's width. Each range may be converted
// only once.
void TEditLayout::AddLine(Integer Start, Integer End, bool Wrapped) {
    Integer x = 0;
    for (Integer j = Start; j < End; ++j) {
        const Integer a = FX[static_cast<std::size_t>(j)];
        FX[static_cast<std::size_t>(j)] = x;
        x += a;
    }
    // At a wrap the boundary belongs to the next line, which still needs its advance.
    if (!Wrapped) FX[static_cast<std::size_t>(End)] = x;
    FLines.push_back({Start, End, x});
    FWidth = std::max(FWidth, x);
}

// A position at a wrap equals the next line's Start and so belongs to that line.
Integer TEditLayout::LineOf(Integer Pos) const {
    auto it = std::upper_bound(FLines.begin(), FLines.end(), Pos,
                               [](Integer p, const TEditLine& l) { return p < l.Start; });
    return std::max<Integer>(0, static_cast<Integer>(it - FLines.begin()) - 1);
}

Integer TEditLayout::XOf(Integer Pos) const {
    Pos = std::clamp(Pos, 0, static_cast<Integer>(FX.size()) - 1);
    return FX[static_cast<std::size_t>(Pos)];
}

Integer TEditLayout::PosAt(Integer Line, Integer X) const {
    if (FLines.empty()) return 0;
    const TEditLine& l = FLines[static_cast<std::size_t>(std::clamp(Line, 0, LineCount() - 1))];
    for (Integer j = l.Start; j < l.End; ++j) {
        const Integer left = FX[static_cast<std::size_t>(j)];
        const Integer right = FX[static_cast<std::size_t>(j) + 1];
        // A wrap puts the next line's start at 0; the line's end stands at its width.
        const Integer r = j + 1 == l.End ? l.Width : right;
        // The boundary is the middle of the character: between 0 and 10, X up to 4 gives the
        // position before it and 5 or more moves on.
        if (X < (left + r + 1) / 2) return j;
    }
    return l.End;
}

String TEditLayout::LineText(const std::u32string& Chars, Integer Line) const {
    // Lines are stored as offsets, so Chars must be the text that Build was given.
    const TEditLine& l = this->Line(Line);
    const auto count = static_cast<std::size_t>(l.End - l.Start);
    if (FPasswordChar) {
        String one = CharToUtf8(FPasswordChar), r;
        for (std::size_t i = 0; i < count; ++i)
            r += one;
        return r;
    }
    return CharsToUtf8(Chars.data() + l.Start, count);
}

} // namespace vcl
