// The bytes of a form file as text: forms are UTF-8, with or without a byte order
// mark; files from tools of a single-byte code page are read as Windows-1252.
#pragma once

#include "vcl/SysUtils.h"

#include <string_view>

namespace vcl {

enum class TFormEncoding : std::uint8_t { Utf8, Utf8Bom, Windows1252 };

// "UTF-8", "UTF-8 with byte order mark", "Windows-1252".
const char* FormEncodingName(TFormEncoding Encoding);

// The text of a form file in UTF-8, without a byte order mark. Text() views the
// bytes given (which must outlive it) unless they had to be converted.
class TFormText {
public:
    explicit TFormText(std::string_view Bytes);
    // The text views the bytes: a temporary string would leave it dangling.
    explicit TFormText(String&&) = delete;
    explicit TFormText(const char* Bytes) : TFormText(std::string_view(Bytes)) {}
    TFormText(const TFormText&) = delete;
    TFormText& operator=(const TFormText&) = delete;

    std::string_view Text() const { return FText; }
    TFormEncoding Encoding() const { return FEncoding; }

private:
    String FConverted;
    std::string_view FText;
    TFormEncoding FEncoding = TFormEncoding::Utf8;
};

// The length of the well-formed UTF-8 sequence at Pos (1 to 4), or 0 when the
// bytes there are none (overlong forms, surrogates and truncated ones included).
std::size_t Utf8SequenceLength(std::string_view S, std::size_t Pos);

// The code point of Windows-1252 byte B, as UTF-8 appended to Out.
void AppendWindows1252(String& Out, unsigned char B);

} // namespace vcl
