/*
 * Decides how the bytes of a form file are to be read and hands them out as UTF-8. The TFormText
 * constructor drops a byte order mark, checks the rest sequence by sequence, and converts the
 * whole text byte by byte if a single sequence is malformed.
 */
#include "vcl/classes/FormText.h"

namespace vcl {

namespace {

// 0x80-0x9F of Windows-1252; the five bytes it leaves undefined keep their C1 code.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::string_view Bom = "\xEF\xBB\xBF";

bool IsValidUtf8(std::string_view S) {
    for (std::size_t i = 0; i < S.size();) {
        if (static_cast<unsigned char>(S[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = Utf8SequenceLength(S, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

} // namespace

const char* FormEncodingName(TFormEncoding Encoding) {
    switch (Encoding) {
    case TFormEncoding::Utf8Bom:
        return "UTF-8 with byte order mark";
    case TFormEncoding::Windows1252:
        return "Windows-1252";
    default:
        return "UTF-8";
    }
}

std::size_t Utf8SequenceLength(std::string_view S, std::size_t Pos) {
    // A position past the end reads as 0, which is no continuation byte, so a sequence cut off by
    // the end of S gives 0.
    auto at = [&](std::size_t i) { return i < S.size() ? static_cast<unsigned char>(S[i]) : 0u; };
    if (Pos >= S.size()) return 0;
    unsigned c = at(Pos);
    if (c < 0x80) return 1;
    auto cont = [&](std::size_t i) { return (at(i) & 0xC0) == 0x80; };
    // The second byte's range rules out overlong forms, surrogates and > U+10FFFF.
    unsigned d = at(Pos + 1);
    // Lead bytes C0 and C1 are left out, as they could only start overlong forms; like stray
    // continuation bytes they end at the final 0.
    if (c >= 0xC2 && c <= 0xDF) return cont(Pos + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // E0 80 80 is refused because E0 needs at least A0 next, and ED allows at most 9F, which
        // keeps out D800 to DFFF.
        unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return d >= lo && d <= hi && cont(Pos + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return d >= lo && d <= hi && cont(Pos + 2) && cont(Pos + 3) ? 4 : 0;
    }
    return 0;
}

void AppendWindows1252(String& Out, unsigned char B) {
    // From 0xA0 up a byte is its own code point: 0xE9 gives U+00E9, while 0x80 goes through the
    // table to U+20AC.
    if (B < 0x80)
        Out += char(B);
    else
        Out += CharToUtf8(B < 0xA0 ? Char(HighControls[B - 0x80]) : Char(B));
}

TFormText::TFormText(std::string_view Bytes) : FText(Bytes) {
    if (Bytes.substr(0, Bom.size()) == Bom) {
        FText.remove_prefix(Bom.size());
        FEncoding = TFormEncoding::Utf8Bom;
    }
    // When the check fails after a mark was found, the mark stays removed but the encoding
    // reported becomes Windows-1252.
    if (IsValidUtf8(FText)) return;
    // Not UTF-8: a single-byte file, most likely written on a western code page.
    FEncoding = TFormEncoding::Windows1252;
    FConverted.reserve(FText.size() + FText.size() / 8);
    for (char c : FText)
        AppendWindows1252(FConverted, static_cast<unsigned char>(c));
    // The view now points into this object's own string, which copying the object would leave
    // behind.
    FText = FConverted;
}

} // namespace vcl
