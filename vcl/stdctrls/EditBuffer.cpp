/*
 * Holds editable text as an array of code points with a caret and an anchor, and turns edits into
 * replacements of the range between them. User edits are refused first when the buffer is
 * read-only; inserted text then passes through Admit, and accepted changes end in
 * ReplaceSelection, which code may also call directly. SetText takes its own path and rewrites the
 * array in place. Line starts and the UTF-8 copy are caches filled on demand, so whatever alters
 * FChars must follow up with Changed or TextChanged, or readers get stale lines and text.
 */
#include "vcl/stdctrls/EditBuffer.h"

#include "vcl/SysUtils.h"

#include <algorithm>

namespace vcl {

VCL_ENUM_TYPEINFO(TEditCharCase, "ecNormal", "ecUpperCase", "ecLowerCase")

// ---------------------------------------------------------------- characters

namespace {

// Blocks where upper and lower case alternate, the upper one at the even
// (EvenUpper) or the odd code point.
struct TCasePairs {
    // First and Last are both inclusive.
    Char First;
    Char Last;
    bool EvenUpper;
};

// The gaps matter: 0x0130 and 0x0131 break the alternation and are handled apart in LowerChar and
// UpperChar, while 0x0138 and 0x0149 match no table and stay as they are.
constexpr TCasePairs PairBlocks[] = {
    {0x0100, 0x012F, true}, {0x0132, 0x0137, true},  {0x0139, 0x0148, false},
    {0x014A, 0x0177, true}, {0x0179, 0x017E, false}, {0x0460, 0x0481, true},
    {0x048A, 0x04BF, true}, {0x04C1, 0x04CE, false}, {0x04D0, 0x052F, true},
};

// Blocks where a lower-case run sits at a fixed distance above its upper-case run.
struct TCaseRange {
    Char UpperFirst;
    Char UpperLast;
    // Added to an upper-case character to reach its partner: 0x0410 + 32 is 0x0430.
    Char Offset;
};

constexpr TCaseRange RangeBlocks[] = {
    {'A', 'Z', 32},       {0x00C0, 0x00D6, 32}, {0x00D8, 0x00DE, 32},
    {0x0391, 0x03A1, 32}, {0x03A3, 0x03AB, 32}, {0x0388, 0x038A, 37},
    {0x038E, 0x038F, 63}, {0x0410, 0x042F, 32}, {0x0400, 0x040F, 80},
};

// Single pairs outside any block: upper, lower.
constexpr Char SinglePairs[][2] = {
    {0x0178, 0x00FF}, {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x04C0, 0x04CF}};

} // namespace

Char UpperChar(Char C) {
    for (const auto& r : RangeBlocks)
        if (C >= r.UpperFirst + r.Offset && C <= r.UpperLast + r.Offset) return C - r.Offset;
    // Parity tells the halves of a pair apart: 0x013A is even in a block whose upper half is odd,
    // so it is the lower one and becomes 0x0139.
    for (const auto& b : PairBlocks)
        if (C >= b.First && C <= b.Last) return ((C % 2 == 0) == b.EvenUpper) ? C : C - 1;
    for (const auto& p : SinglePairs)
        if (C == p[1]) return p[0];
    // One-way mappings: LowerChar takes the results to other characters, so 0x03C2 goes to 0x03A3
    // and comes back as 0x03C3.
    switch (C) {
    case 0x0131:
        return 'I';
    case 0x017F:
        return 'S';
    case 0x03C2:
        return 0x03A3; // final sigma
    default:
        return C;
    }
}

Char LowerChar(Char C) {
    for (const auto& r : RangeBlocks)
        if (C >= r.UpperFirst && C <= r.UpperLast) return C + r.Offset;
    // The reverse of the parity test in UpperChar: an upper half moves up by one, a lower half is
    // returned as it is.
    for (const auto& b : PairBlocks)
        if (C >= b.First && C <= b.Last) return ((C % 2 == 0) == b.EvenUpper) ? C + 1 : C;
    for (const auto& p : SinglePairs)
        if (C == p[0]) return p[1];
    return C == 0x0130 ? Char('i') : C;
}

namespace {

// Converts in place, one character for one, so the length and the positions into the text stay
// valid. ecNormal changes nothing.
void ConvertChars(std::u32string& S, TEditCharCase CharCase) {
    if (CharCase == TEditCharCase::ecUpperCase)
        for (Char& c : S)
            c = UpperChar(c);
    else if (CharCase == TEditCharCase::ecLowerCase)
        for (Char& c : S)
            c = LowerChar(c);
}

} // namespace

String ConvertCase(const String& S, TEditCharCase CharCase) {
    // Plain ASCII in its own case comes back as it is: data-aware edits ask this for
    // every record they show.
    if (CharCase == TEditCharCase::ecNormal && std::all_of(S.begin(), S.end(), [](char C) {
            return static_cast<unsigned char>(C) < 0x80;
        }))
        return S;
    // ecNormal text with a byte of 0x80 or above comes this way too and is decoded and encoded
    // again without a case change.
    std::u32string chars = Utf8ToChars(S);
    ConvertChars(chars, CharCase);
    return CharsToUtf8(chars);
}

// Control characters, tab and line break among them, count as Space, so word moves run across line
// ends.
TCharClass CharClassOf(Char C) {
    if (C <= ' ' || C == 0x00A0 || (C >= 0x2000 && C <= 0x200B) || C == 0x3000)
        return TCharClass::Space;
    if (C < 0x80)
        return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') ||
                       C == '_'
                   ? TCharClass::Word
                   : TCharClass::Punctuation;
    // Latin-1 signs, general punctuation and CJK punctuation; everything else
    // above ASCII belongs to words.
    if ((C >= 0x00A1 && C <= 0x00BF && C != 0x00AA && C != 0x00B5 && C != 0x00BA) || C == 0x00D7 ||
        C == 0x00F7 || (C >= 0x2010 && C <= 0x206F) || (C >= 0x3001 && C <= 0x303F))
        return TCharClass::Punctuation;
    return TCharClass::Word;
}

std::u32string Utf8ToChars(const String& S) {
    // ASCII, the usual text, widens in place; the rest decodes from the first other byte.
    std::u32string r(S.size(), U'\0');
    std::size_t n = 0;
    for (; n < S.size() && static_cast<unsigned char>(S[n]) < 0x80; ++n)
        r[n] = static_cast<unsigned char>(S[n]);
    // Shrinking keeps the storage, which has room for one character per byte. Decoding then
    // appends from the first non-ASCII byte, with Utf8Next moving i past what it read.
    r.resize(n);
    for (std::size_t i = n; i < S.size();)
        r.push_back(Utf8Next(S, i));
    return r;
}

String CharsToUtf8(const char32_t* S, std::size_t Count) {
    String r(Count, '\0');
    std::size_t n = 0;
    for (; n < Count && S[n] < 0x80; ++n)
        r[n] = static_cast<char>(S[n]);
    r.resize(n);
    // From the first non-ASCII character on, the output length is no longer the character count,
    // so bytes are appended instead of stored by index.
    for (std::size_t i = n; i < Count; ++i) {
        Char c = S[i];
        if (c < 0x80)
            r.push_back(static_cast<char>(c));
        else
            r += CharToUtf8(c);
    }
    return r;
}

String CharsToUtf8(const std::u32string& S) { return CharsToUtf8(S.data(), S.size()); }

// ---------------------------------------------------------------- text and settings

String TEditBuffer::Text() const {
    // Encodes at most once per change; Changed and TextChanged decide whether the copy still
    // holds.
    if (!FTextKnown) {
        FText = CharsToUtf8(FChars);
        FTextKnown = true;
    }
    return FText;
}

// The caret, the anchor and Modified are reset even when the text turns out equal and the result
// is false.
bool TEditBuffer::SetText(const String& Value) {
    FModified = false;
    FCaret = FAnchor = 0;
    // Compared while it is decoded, and decoded into the storage the buffer has:
    // a data-aware edit sets its text at every record, and that allocates nothing.
    auto next = [&](std::size_t& I) {
        const auto b = static_cast<unsigned char>(Value[I]);
        const Char c = b < 0x80 ? (++I, Char{b}) : Utf8Next(Value, I);
        return FCharCase == TEditCharCase::ecUpperCase   ? UpperChar(c)
               : FCharCase == TEditCharCase::ecLowerCase ? LowerChar(c)
                                                         : c;
    };
    // n counts the leading characters that already match. With "abc" stored, "abX" stops at n = 2,
    // cuts the array to "ab" and appends the rest; "ab" runs out at n = 2 and only the tail goes.
    std::size_t i = 0, n = 0;
    while (i < Value.size()) {
        const Char c = next(i);
        if (n < FChars.size() && FChars[n] == c) {
            ++n;
            continue;
        }
        FChars.resize(n);
        FChars.push_back(c);
        while (i < Value.size())
            FChars.push_back(next(i));
        TextChanged(Value);
        return true;
    }
    // The whole value matched. If nothing is left over, the text is the same and both caches
    // remain good.
    if (n == FChars.size()) return false;
    FChars.resize(n);
    TextChanged(Value);
    return true;
}

// Unlike Changed, this leaves Modified clear, as SetText requires.
void TEditBuffer::TextChanged(const String& Value) {
    FLineStarts.clear();
    // ASCII in its own case is its own UTF-8; other text is encoded when asked for.
    FTextKnown = FCharCase == TEditCharCase::ecNormal &&
                 std::all_of(Value.begin(), Value.end(),
                             [](char C) { return static_cast<unsigned char>(C) < 0x80; });
    if (FTextKnown) FText = Value;
}

// The caret and anchor need no adjustment because conversion keeps the length. Going back to
// ecNormal converts nothing, so the earlier case is not restored.
bool TEditBuffer::SetCharCase(TEditCharCase Value) {
    FCharCase = Value;
    std::u32string chars = FChars;
    ConvertChars(chars, Value);
    if (chars == FChars) return false;
    FChars = std::move(chars);
    Changed();
    return true;
}

// Leaves the caret and anchor alone; a caller that changes the length must set them itself, as
// ReplaceSelection does.
void TEditBuffer::Changed() {
    FModified = true;
    FLineStarts.clear();
    FTextKnown = false;
}

// ---------------------------------------------------------------- caret and selection

void TEditBuffer::Clamp(Integer& Pos) const { Pos = std::clamp(Pos, 0, Length()); }

String TEditBuffer::SelText() const {
    return CharsToUtf8(FChars.data() + SelStart(), static_cast<std::size_t>(SelLength()));
}

// Anchor may lie after Caret; SelStart and SelEnd sort the two, so the direction of the selection
// is kept.
void TEditBuffer::SetSelection(Integer Anchor, Integer Caret) {
    Clamp(Anchor);
    Clamp(Caret);
    FAnchor = Anchor;
    FCaret = Caret;
}

void TEditBuffer::MoveTo(Integer Pos, bool Extend) {
    Clamp(Pos);
    FCaret = Pos;
    if (!Extend) FAnchor = Pos;
}

// ---------------------------------------------------------------- edits from code

bool TEditBuffer::Replace(Integer Start, Integer Length, const String& S) {
    // The range is clamped to the text, so one that reaches past the end replaces only what is
    // there.
    SetSelection(Start, Start + Length);
    return ReplaceSelection(S);
}

bool TEditBuffer::ReplaceSelection(const String& S) {
    std::u32string chars = Utf8ToChars(S);
    // Taken before the replacement, since both derive from the caret and anchor, which still
    // describe the old text.
    Integer start = SelStart();
    Integer len = SelLength();
    // Inserting or removing anything counts as a change; old and new characters are not compared.
    bool changed = !chars.empty() || len > 0;
    if (changed) {
        FChars.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(len), chars);
        Changed();
    }
    FCaret = FAnchor = start + static_cast<Integer>(chars.size());
    return changed;
}

// ---------------------------------------------------------------- edits from the user

bool TEditBuffer::Admit(std::u32string& S) const {
    if (!FMultiLine) {
        // Cuts at the first break: "ab\ncd" enters as "ab".
        auto brk = S.find_first_of(U"\r\n");
        if (brk != std::u32string::npos) S.resize(brk);
    } else {
        // CRLF and lone CR become "\n".
        std::u32string r;
        r.reserve(S.size());
        for (std::size_t i = 0; i < S.size(); ++i) {
            if (S[i] == '\r') {
                r.push_back('\n');
                if (i + 1 < S.size() && S[i + 1] == '\n') ++i;
            } else
                r.push_back(S[i]);
        }
        S = std::move(r);
    }
    ConvertChars(S, FCharCase);
    if (FMaxLength > 0) {
        // The selection is about to be replaced, so its characters count as free. With MaxLength
        // 10, 9 characters and 2 of them selected, the room is 3 and "abcde" is cut to "abc".
        Integer room = FMaxLength - (Length() - SelLength());
        // The room is negative when code has set a text longer than the limit.
        if (room <= 0) return S.empty();
        if (static_cast<Integer>(S.size()) > room) S.resize(static_cast<std::size_t>(room));
    }
    return true;
}

TEditResult TEditBuffer::Type(Char C) {
    if (FReadOnly) return {false};
    if (C == '\r') C = '\n';
    // Of the control characters only tab and, in a multi-line buffer, the line break can be typed.
    if ((C == '\n' && !FMultiLine) || (C < ' ' && C != '\n' && C != '\t')) return {false};
    std::u32string s(1, C);
    if (!Admit(s)) return {false};
    // Accepted and Changed are reported apart: the first says whether to beep, the second whether
    // the text differs.
    return {true, ReplaceSelection(CharsToUtf8(s))};
}

TEditResult TEditBuffer::Paste(const String& S) {
    if (FReadOnly) return {false};
    std::u32string chars = Utf8ToChars(S);
    if (!Admit(chars)) return {false};
    return {true, ReplaceSelection(CharsToUtf8(chars))};
}

TEditResult TEditBuffer::Backspace(bool Word) {
    if (FReadOnly) return {false};
    if (!HasSelection()) {
        // Nothing to delete is accepted without a change, so it does not count as a refusal.
        if (FCaret == 0) return {};
        // Turns the part to delete into a selection. With Word and the caret at the end of "foo
        // bar", the caret goes from 7 to 4 and "foo " remains.
        FAnchor = FCaret;
        FCaret = Word ? WordLeft(FCaret) : FCaret - 1;
    }
    return {true, ReplaceSelection({})};
}

TEditResult TEditBuffer::Delete(bool Word) {
    if (FReadOnly) return {false};
    if (!HasSelection()) {
        if (FCaret == Length()) return {};
        // The mirror of Backspace: with Word and the caret at the start of "foo bar", the
        // selection is 0 to 4 and "bar" remains.
        FAnchor = FCaret;
        FCaret = Word ? WordRight(FCaret) : FCaret + 1;
    }
    return {true, ReplaceSelection({})};
}

TEditResult TEditBuffer::Cut(String& Removed) {
    // Cleared before the read-only test, so a refused cut leaves no old text in Removed.
    Removed.clear();
    if (FReadOnly) return {false};
    Removed = SelText();
    return {true, ReplaceSelection({})};
}

// ---------------------------------------------------------------- words

Integer TEditBuffer::WordLeft(Integer Pos) const {
    // Skips spaces first, then one run of a single class: in "foo bar  " position 9 goes to 7 and
    // then to 4.
    Clamp(Pos);
    while (Pos > 0 && CharClassOf(FChars[Pos - 1]) == TCharClass::Space)
        --Pos;
    if (Pos == 0) return 0;
    TCharClass k = CharClassOf(FChars[Pos - 1]);
    while (Pos > 0 && CharClassOf(FChars[Pos - 1]) == k)
        --Pos;
    return Pos;
}

Integer TEditBuffer::WordRight(Integer Pos) const {
    Clamp(Pos);
    Integer n = Length();
    if (Pos < n) {
        // Leaves the run under Pos, then the spaces after it: in "foo bar" position 0 goes to 3
        // and then to 4. Starting on a space, only the spaces are skipped.
        TCharClass k = CharClassOf(FChars[Pos]);
        if (k != TCharClass::Space)
            while (Pos < n && CharClassOf(FChars[Pos]) == k)
                ++Pos;
    }
    while (Pos < n && CharClassOf(FChars[Pos]) == TCharClass::Space)
        ++Pos;
    return Pos;
}

void TEditBuffer::WordAt(Integer Pos, Integer& Start, Integer& End) const {
    Clamp(Pos);
    Integer n = Length();
    // At the end of the text or of a line, the character before the caret counts.
    if (Pos > 0 && (Pos == n || FChars[Pos] == '\n')) --Pos;
    Start = End = Pos;
    if (n == 0 || FChars[Pos] == '\n') return;
    TCharClass k = CharClassOf(FChars[Pos]);
    // A punctuation mark stands alone; words and spaces run on.
    End = Pos + 1;
    if (k == TCharClass::Punctuation) return;
    // A line break is of class Space, so it must be excluded by name or a run of spaces would
    // reach into the next line.
    auto same = [&](Integer i) { return FChars[i] != '\n' && CharClassOf(FChars[i]) == k; };
    while (Start > 0 && same(Start - 1))
        --Start;
    while (End < n && same(End))
        ++End;
}

// ---------------------------------------------------------------- lines

const std::vector<Integer>& TEditBuffer::LineStarts() const {
    // A computed list holds at least the 0 for the first line, so empty can only mean stale.
    // "ab\ncd\n" gives 0, 3, 6, the last being an empty line at the end of the text.
    if (FLineStarts.empty()) {
        FLineStarts.push_back(0);
        for (Integer i = 0; i < Length(); ++i)
            if (FChars[i] == '\n') FLineStarts.push_back(i + 1);
    }
    return FLineStarts;
}

Integer TEditBuffer::LineCount() const { return static_cast<Integer>(LineStarts().size()); }

Integer TEditBuffer::LineOf(Integer Pos) const {
    Clamp(Pos);
    const auto& starts = LineStarts();
    return static_cast<Integer>(std::upper_bound(starts.begin(), starts.end(), Pos) -
                                starts.begin()) -
           1;
}

Integer TEditBuffer::LineStart(Integer Line) const {
    const auto& starts = LineStarts();
    // Lines out of range are clamped: before the first gives 0, past the last gives the end of the
    // text.
    if (Line <= 0) return 0;
    if (Line >= static_cast<Integer>(starts.size())) return Length();
    return starts[static_cast<std::size_t>(Line)];
}

Integer TEditBuffer::LineLength(Integer Line) const {
    if (Line < 0 || Line >= LineCount()) return 0;
    // The next line's start less one leaves out the line break; the last line has none and runs to
    // the end of the text.
    Integer end = Line + 1 < LineCount() ? LineStart(Line + 1) - 1 : Length();
    return end - LineStart(Line);
}

String TEditBuffer::Line(Integer Line) const {
    if (Line < 0 || Line >= LineCount()) return {};
    return CharsToUtf8(FChars.data() + LineStart(Line), static_cast<std::size_t>(LineLength(Line)));
}

} // namespace vcl
