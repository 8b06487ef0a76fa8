/*
 * Converts between text and numbers, compares and trims strings, and codes characters as UTF-8.
 * The integer parsers are layered: StrToInt and StrToIntDef go through TryStrToInt, which narrows
 * the result of TryStrToInt64, where the parsing is done. The Try functions answer bad text with
 * false and leave Value untouched; StrToInt, StrToInt64 and StrToFloat turn that false into
 * EConvertError. Case folding and trimming change or drop ASCII bytes alone, so multi-byte UTF-8
 * characters pass through whole.
 */
#include "vcl/SysUtils.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace vcl {

void Abort() { throw EAbort("Operation aborted"); }

String IntToStr(Int64 Value) { return std::to_string(Value); }

String IntToHex(UInt64 Value, int Digits) {
    char buf[32];
    // Digits is a minimum width, filled with zeros: 255 with Digits 4 gives "00FF", while 0x12345
    // with Digits 4 still gives "12345".
    std::snprintf(buf, sizeof buf, "%0*llX", Digits, static_cast<unsigned long long>(Value));
    return buf;
}

bool TryStrToInt64(const String& S, Int64& Value) {
    String t = Trim(S);
    if (t.empty()) return false;
    bool neg = false;
    std::size_t i = 0;
    if (t[0] == '+' || t[0] == '-') {
        neg = t[0] == '-';
        i = 1;
    }
    // The magnitude is parsed unsigned, apart from the sign, so that 2^63 fits while reading the
    // lowest Int64. An unsigned parse also refuses a second sign, as in "+-5".
    UInt64 mag = 0;
    const char* b = t.data() + i;
    const char* e = t.data() + t.size();
    std::from_chars_result r{};
    if (i < t.size() && (t[i] == '$' || (t[i] == '0' && i + 1 < t.size() && (t[i + 1] == 'x' || t[i + 1] == 'X'))))
        r = std::from_chars(b + (t[i] == '$' ? 1 : 2), e, mag, 16);
    else
        r = std::from_chars(b, e, mag, 10);
    // The whole text must be used up: "12a" stops before e and fails, and a lone "$" or "0x" has
    // no digits to read.
    if (r.ec != std::errc() || r.ptr != e || b == e) return false;
    if (neg) {
        if (mag > UInt64{1} << 63) return false;
        // Subtracting in unsigned arithmetic wraps without overflow: a magnitude of 2^63 becomes
        // the bit pattern of the lowest Int64, which negating a signed value could not reach.
        Value = static_cast<Int64>(UInt64{0} - mag);
    } else {
        if (mag > static_cast<UInt64>(INT64_MAX)) return false;
        Value = static_cast<Int64>(mag);
    }
    return true;
}

bool TryStrToInt(const String& S, Integer& Value) {
    Int64 v;
    if (!TryStrToInt64(S, v) || v < INT32_MIN || v > INT32_MAX) return false;
    Value = static_cast<Integer>(v);
    return true;
}

Integer StrToInt(const String& S) {
    Integer v;
    if (!TryStrToInt(S, v)) throw EConvertError("'" + S + "' is not a valid integer value");
    return v;
}

Int64 StrToInt64(const String& S) {
    Int64 v;
    if (!TryStrToInt64(S, v)) throw EConvertError("'" + S + "' is not a valid integer value");
    return v;
}

Integer StrToIntDef(const String& S, Integer Default) {
    Integer v;
    return TryStrToInt(S, v) ? v : Default;
}

String FloatToStr(double Value) {
    char buf[64];
    // Tries growing precision until the text reads back as the same double: 2.5 gives "2" at one
    // digit, which fails, then "2.5". Seventeen digits are enough for a finite double; a NaN never
    // equals itself, so it runs through the whole loop.
    for (int prec = 1; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, Value);
        if (std::strtod(buf, nullptr) == Value) break;
    }
    return buf;
}

bool TryStrToFloat(const String& S, double& Value) {
    String t = Trim(S);
    if (t.empty()) return false;
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    Value = v;
    return true;
}

double StrToFloat(const String& S) {
    double v;
    if (!TryStrToFloat(S, v)) throw EConvertError("'" + S + "' is not a valid floating point value");
    return v;
}

static char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
static char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

int CompareText(const String& A, const String& B) {
    std::size_t n = std::min(A.size(), B.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Comparing as unsigned puts bytes from 0x80 up after ASCII, whether or not char is
        // signed. Folding to upper case also places '_' after the letters.
        unsigned char a = static_cast<unsigned char>(AsciiUpper(A[i]));
        unsigned char b = static_cast<unsigned char>(AsciiUpper(B[i]));
        if (a != b) return a < b ? -1 : 1;
    }
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

int CompareStr(const String& A, const String& B) {
    int c = A.compare(B);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool SameText(const String& A, const String& B) {
    // Folding never changes the length, so unequal sizes settle the answer without a scan.
    return A.size() == B.size() && CompareText(A, B) == 0;
}

String UpperCase(const String& S) {
    String r = S;
    for (char& c : r) c = AsciiUpper(c);
    return r;
}

String LowerCase(const String& S) {
    String r = S;
    for (char& c : r) c = AsciiLower(c);
    return r;
}

// Counts control characters, including NUL, as space. Without the unsigned cast, a signed char
// would make UTF-8 bytes negative and trimming would eat them.
static bool IsSpace(char c) { return static_cast<unsigned char>(c) <= ' '; }

String TrimLeft(const String& S) {
    std::size_t b = 0;
    while (b < S.size() && IsSpace(S[b])) ++b;
    // For a blank string b equals the size, which substr accepts and answers with an empty string.
    return S.substr(b);
}

String TrimRight(const String& S) {
    std::size_t e = S.size();
    while (e > 0 && IsSpace(S[e - 1])) --e;
    return S.substr(0, e);
}

String Trim(const String& S) { return TrimLeft(TrimRight(S)); }

bool IsValidIdent(const String& S) {
    if (S.empty()) return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!alpha(S[0])) return false;
    for (char c : S)
        if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

String CharToUtf8(Char C) {
    String r;
    auto cp = static_cast<std::uint32_t>(C);
    // Surrogates and values above the Unicode range have no UTF-8 form, so the replacement
    // character is written instead.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        r += char(cp);
    } else if (cp < 0x800) {
        r += char(0xC0 | (cp >> 6));
        r += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        r += char(0xE0 | (cp >> 12));
        r += char(0x80 | ((cp >> 6) & 0x3F));
        r += char(0x80 | (cp & 0x3F));
    } else {
        r += char(0xF0 | (cp >> 18));
        r += char(0x80 | ((cp >> 12) & 0x3F));
        r += char(0x80 | ((cp >> 6) & 0x3F));
        r += char(0x80 | (cp & 0x3F));
    }
    return r;
}

Char Utf8Next(const String& S, std::size_t& Pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(S[i]); };
    unsigned char c = byte(Pos);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of S moves Pos by one byte, as other bad input does, so a
    // decoding loop always advances. Pos must not lie beyond S.size().
    if (extra < 0 || Pos + extra >= S.size() + (extra == 0 ? 1 : 0)) {
        ++Pos;
        return 0xFFFD;
    }
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes. For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
    std::uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = byte(Pos + k);
        if ((n & 0xC0) != 0x80) {
            ++Pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    Pos += extra + 1;
    return static_cast<Char>(cp);
}

} // namespace vcl
