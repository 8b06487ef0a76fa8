/*
 * Splits form text into tokens, one for each call of Next, and the constructor makes the first
 * call so that a token is current from the start. Next skips blanks, looks at the first character
 * and either cuts the token itself or hands over to the number, string or binary reader. They
 * leave FPos just past the token, while FTokenLine keeps the line it began on for error messages.
 * Names, symbols and numbers are views into the source, which must outlive the parser; decoded
 * strings and bytes sit in members that the next token of that kind overwrites.
 */
#include "vcl/classes/FormParser.h"

#include <charconv>
#include <utility>

namespace vcl {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
// Bytes above 127 are the letters of names in other scripts (the text is UTF-8).
bool IsIdentStart(char C) {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_' ||
           static_cast<unsigned char>(C) >= 0x80;
}
bool IsIdentChar(char C) { return IsIdentStart(C) || IsDigit(C); }
// Folds ASCII letters alone, so names in other scripts must match byte for byte.
char AsciiUpper(char C) { return (C >= 'a' && C <= 'z') ? char(C - 32) : C; }

int HexValue(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}

void AppendUtf8(String& S, std::uint32_t Cp) {
    if (Cp < 0x80)
        S += char(Cp);
    else
        S += CharToUtf8(static_cast<Char>(Cp));
}

} // namespace

bool SameTextView(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (AsciiUpper(A[i]) != AsciiUpper(B[i])) return false;
    return true;
}

TFormParser::TFormParser(std::string_view Text, String FileName)
    : FSource(Text), FFileName(std::move(FileName)) {
    // A UTF-8 byte order mark is no part of the form.
    if (FSource.substr(0, 3) == "\xEF\xBB\xBF") FPos = 3;
    // Since this reads a token, construction itself can raise EParserError on bad text.
    Next();
}

bool TFormParser::IsIdent(std::string_view Name) const {
    return FToken == TFormToken::Ident && SameTextView(FText, Name);
}

String TFormParser::Location(Integer AtLine) const {
    return FFileName.empty() ? String() : FFileName + ":" + IntToStr(AtLine) + ": ";
}

void TFormParser::ExpectSymbol(char C) {
    if (!IsSymbol(C)) {
        if (FToken == TFormToken::Eof) Error("Unexpected end of file");
        Error(String("'") + C + "' expected");
    }
    Next();
}

std::string_view TFormParser::ExpectIdent() {
    if (FToken != TFormToken::Ident) {
        if (FToken == TFormToken::Eof) Error("Unexpected end of file");
        Error("Identifier expected");
    }
    // Taken before Next replaces FText; the view stays usable because it points into the source,
    // not into the token.
    std::string_view r = FText;
    Next();
    return r;
}

void TFormParser::SkipBlanks() {
    while (FPos < FSource.size()) {
        char c = FSource[FPos];
        // Counting just the line feed makes a CR LF pair one line.
        if (c == '\n')
            ++FLine;
        else if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v')
            break;
        ++FPos;
    }
}

void TFormParser::Next() {
    Integer endOfLast = FLine;
    SkipBlanks();
    FTokenLine = FLine;
    if (FPos >= FSource.size()) {
        // The end of the file is where the text ends, not on the empty line after it.
        FTokenLine = endOfLast;
        FToken = TFormToken::Eof;
        FText = {};
        return;
    }
    char c = FSource[FPos];
    if (IsIdentStart(c)) {
        std::size_t start = FPos;
        while (FPos < FSource.size() && IsIdentChar(FSource[FPos]))
            ++FPos;
        FToken = TFormToken::Ident;
        FText = FSource.substr(start, FPos - start);
    } else if (IsDigit(c) || c == '$' ||
               (c == '-' && FPos + 1 < FSource.size() &&
                (IsDigit(FSource[FPos + 1]) || FSource[FPos + 1] == '$'))) {
        // A minus sign gets here only with a digit or $ right behind it; a lone one ends in the
        // invalid character error below.
        ReadNumber();
    } else if (c == '\'' || c == '#') {
        ReadString();
    } else if (c == '{') {
        ReadBinary();
    } else if (c == '=' || c == ':' || c == '.' || c == ',' || c == '[' || c == ']' || c == '(' ||
               c == ')' || c == '<' || c == '>') {
        FToken = TFormToken::Symbol;
        FText = FSource.substr(FPos, 1);
        ++FPos;
    } else {
        // Printable ASCII is shown in quotes, any other byte by its code, such as #7.
        String shown = static_cast<unsigned char>(c) >= ' ' && static_cast<unsigned char>(c) < 0x7F
                           ? String("'") + c + "'"
                           : "#" + IntToStr(static_cast<unsigned char>(c));
        Error("Invalid character " + shown);
    }
}

// Scans with a local pointer and moves FPos at the very end, so the whole number, sign included,
// becomes FText.
void TFormParser::ReadNumber() {
    const char* begin = FSource.data() + FPos;
    const char* end = FSource.data() + FSource.size();
    const char* p = begin;
    bool negative = *p == '-';
    if (negative) ++p;
    FHexDigits = 0;
    if (*p == '$') {
        ++p;
        const char* digits = p;
        UInt64 v = 0;
        // More than 16 digits push the first ones out of v, but the count check below then rejects
        // the number.
        while (p < end && HexValue(*p) >= 0)
            v = (v << 4) | UInt64(HexValue(*p++));
        FHexDigits = static_cast<Integer>(p - digits);
        if (FHexDigits == 0 || FHexDigits > 16 || (p < end && IsIdentChar(*p)))
            Error("Invalid number");
        FToken = TFormToken::Integer;
        // Negating as unsigned wraps instead of overflowing: -$1 becomes sixteen F digits, which
        // is -1 as Int64.
        FInt = static_cast<Int64>(negative ? UInt64{0} - v : v);
    } else {
        const char* digits = p;
        while (p < end && IsDigit(*p))
            ++p;
        bool isFloat = false;
        // The dot belongs to the number only when a digit follows; otherwise it is left as a
        // symbol of its own.
        if (p + 1 < end && *p == '.' && IsDigit(p[1])) {
            isFloat = true;
            p += 2;
            while (p < end && IsDigit(*p))
                ++p;
        }
        // An exponent makes a float even without a dot, as in 1e3. An e without digits is not
        // taken, and the check below then rejects 2e.
        if (p < end && (*p == 'e' || *p == 'E')) {
            const char* q = p + 1;
            if (q < end && (*q == '+' || *q == '-')) ++q;
            if (q < end && IsDigit(*q)) {
                isFloat = true;
                p = q;
                while (p < end && IsDigit(*p))
                    ++p;
            }
        }
        if (p < end && IsIdentChar(*p)) Error("Invalid number");
        if (isFloat) {
            // Starts at begin because from_chars reads the minus sign itself; a value out of
            // range, such as 1e999, is an error.
            auto r = std::from_chars(begin, p, FFloat);
            if (r.ec != std::errc() || r.ptr != p) Error("Invalid number");
            FToken = TFormToken::Float;
        } else {
            UInt64 mag = 0;
            auto r = std::from_chars(digits, p, mag, 10);
            // The negative side reaches one further: -9223372036854775808 is accepted, while the
            // largest positive value is 9223372036854775807.
            if (r.ec != std::errc() || mag > (negative ? UInt64{1} << 63 : UInt64(INT64_MAX)))
                Error("Invalid number");
            FInt = static_cast<Int64>(negative ? UInt64{0} - mag : mag);
            FToken = TFormToken::Integer;
        }
    }
    FText = std::string_view(begin, static_cast<std::size_t>(p - begin));
    FPos += FText.size();
}

// One run of quoted text and #nn codes; false when none starts here.
bool TFormParser::ReadStringPart() {
    bool any = false;
    while (FPos < FSource.size()) {
        char c = FSource[FPos];
        if (c == '\'') {
            ++FPos;
            // Quoted text ends a waiting high surrogate, so its replacement character must go in
            // before the text does.
            FlushSurrogate();
            for (;;) {
                if (FPos >= FSource.size() || FSource[FPos] == '\n' || FSource[FPos] == '\r')
                    Error("Unterminated string");
                char d = FSource[FPos++];
                if (d == '\'') {
                    // A doubled quote stands for one: 'it''s' gives it's.
                    if (FPos < FSource.size() && FSource[FPos] == '\'') {
                        FString += '\'';
                        ++FPos;
                        continue;
                    }
                    break;
                }
                FString += d;
            }
        } else if (c == '#') {
            ++FPos;
            UInt64 code = 0;
            std::size_t start = FPos;
            bool hex = FPos < FSource.size() && FSource[FPos] == '$';
            if (hex) start = ++FPos;
            while (FPos < FSource.size() &&
                   (hex ? HexValue(FSource[FPos]) >= 0 : IsDigit(FSource[FPos]))) {
                code = code * (hex ? 16 : 10) +
                       UInt64(hex ? HexValue(FSource[FPos]) : FSource[FPos] - '0');
                // Tested at each digit, which keeps code small enough that the next multiplication
                // cannot overflow.
                if (code > 0x10FFFF) Error("Invalid character code");
                ++FPos;
            }
            // Catches # and #$ without digits; start was moved past the $.
            if (FPos == start) Error("Invalid character code");
            AppendCharCode(static_cast<std::uint32_t>(code));
        } else {
            break;
        }
        any = true;
    }
    return any;
}

// #NNN codes are UTF-16 code units: a surrogate pair, even split by +, is one
// character; a surrogate without its partner is no character and becomes U+FFFD.
void TFormParser::AppendCharCode(std::uint32_t Code) {
    if (FHighSurrogate != 0) {
        std::uint32_t high = std::exchange(FHighSurrogate, 0);
        if (Code >= 0xDC00 && Code <= 0xDFFF) {
            // For #55357#56832 the halves are 0xD83D and 0xDE00: 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            AppendUtf8(FString, 0x10000 + ((high - 0xD800) << 10) + (Code - 0xDC00));
            return;
        }
        // The waiting half had no partner; Code itself is still handled below and may be a new
        // high half.
        AppendUtf8(FString, 0xFFFD);
    }
    if (Code >= 0xD800 && Code <= 0xDBFF)
        FHighSurrogate = Code;
    else
        AppendUtf8(FString, Code);
}

void TFormParser::FlushSurrogate() {
    if (FHighSurrogate != 0) AppendUtf8(FString, 0xFFFD);
    FHighSurrogate = 0;
}

// The surrogate is reset here and not between parts, so #55357 + #56832 still joins into one
// character.
void TFormParser::ReadString() {
    FString.clear();
    FHighSurrogate = 0;
    ReadStringPart();
    // 'long text ' + 'continued': the parts form one string.
    for (;;) {
        std::size_t pos = FPos;
        Integer line = FLine;
        SkipBlanks();
        if (FPos < FSource.size() && FSource[FPos] == '+') {
            ++FPos;
            SkipBlanks();
            if (ReadStringPart()) continue;
            Error("String expected");
        }
        // No + follows, so the blanks are given back. Next counts their lines again and can still
        // tell where the last token ended.
        FPos = pos;
        FLine = line;
        break;
    }
    FlushSurrogate();
    FToken = TFormToken::String;
    FText = {};
}

// Collects two digits into each byte, with high at -1 while none waits. Blanks may stand anywhere,
// even inside a pair: 0A 1 B gives 0x0A and 0x1B.
void TFormParser::ReadBinary() {
    ++FPos; // {
    FBinary.clear();
    int high = -1;
    for (;;) {
        SkipBlanks();
        if (FPos >= FSource.size()) Error("Unexpected end of file");
        char c = FSource[FPos++];
        if (c == '}') break;
        int v = HexValue(c);
        // Names the line of the bad digit, since the token's own line is that of the opening
        // brace, perhaps far above.
        if (v < 0) Fail<EParserError>(FLine, "Invalid binary value");
        if (high < 0) {
            high = v;
        } else {
            FBinary.push_back(static_cast<std::uint8_t>(high << 4 | v));
            high = -1;
        }
    }
    // A digit is left without its partner, so the count was odd.
    if (high >= 0) Fail<EParserError>(FLine, "Invalid binary value");
    FToken = TFormToken::Binary;
    FText = {};
}

} // namespace vcl
