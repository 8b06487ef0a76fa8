// TEditLayout: where the characters of an edit's or memo's text stand: its
// visual lines (a line break ends one, and with word wrap so does the width)
// and the x of every character boundary within its line.
#pragma once

#include "vcl/Graphics.h"

#include <string>
#include <vector>

namespace vcl {

// The characters [Start, End) of one visual line; a line break after them is not included.
struct TEditLine {
    Integer Start = 0;
    Integer End = 0;
    Integer Width = 0; // pixels
};

class TEditLayout {
public:
    // Lays Chars out in Font. PasswordChar (when not 0) stands in for every
    // character; Wrap breaks lines to fit Width, between words where it can.
    void Build(const std::u32string& Chars, TFont& Font, Char PasswordChar, bool Wrap,
               Integer Width);

    Integer LineHeight() const { return FLineHeight; }
    Integer LineCount() const { return static_cast<Integer>(FLines.size()); }
    const TEditLine& Line(Integer Index) const { return FLines[static_cast<std::size_t>(Index)]; }
    // The widest line.
    Integer Width() const { return FWidth; }

    // The visual line that shows the caret at Pos: at a wrap the caret goes to
    // the start of the next line.
    Integer LineOf(Integer Pos) const;
    // The x of the boundary before character Pos, from the start of its line.
    Integer XOf(Integer Pos) const;
    // The boundary of Line nearest to X.
    Integer PosAt(Integer Line, Integer X) const;
    // The text a line shows, as UTF-8 (the password characters for a password).
    String LineText(const std::u32string& Chars, Integer Line) const;

private:
    void AddLine(Integer Start, Integer End, bool Wrapped);

    std::vector<TEditLine> FLines;
    std::vector<Integer> FX; // per boundary: x from its line's start; Chars.size() + 1 entries
    Integer FLineHeight = 0;
    Integer FWidth = 0;
    Char FPasswordChar = 0;
};

} // namespace vcl
