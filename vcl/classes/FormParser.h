// TFormParser: the tokenizer of the text form format. It reads the whole text in
// place and hands out one token at a time without allocating for names and numbers.
#pragma once

#include "vcl/SysUtils.h"

#include <string_view>
#include <vector>

namespace vcl {

enum class TFormToken : std::uint8_t {
    Eof,
    Ident,   // Caption, clBtnFace, object, end
    Integer, // 12, -3, $FF00000F
    Float,   // 2.5, -1e-3
    String,  // 'it''s' #13#10 #1087, also parts joined by +
    Binary,  // { 0A1B2C }
    Symbol   // = : . , [ ] ( ) < >
};

class TFormParser {
public:
    // FileName only labels errors ("FILE:LINE: message").
    TFormParser(std::string_view Text, String FileName);

    TFormToken Token() const { return FToken; }
    // The line (from 1) where the current token starts.
    Integer Line() const { return FTokenLine; }
    const String& FileName() const { return FFileName; }

    // An identifier's or a symbol's text.
    std::string_view Text() const { return FText; }
    // Integers: the value; $ numbers are their bit pattern as 64 bits.
    Int64 IntValue() const { return FInt; }
    // Hex digits of a $ number, 0 for decimal ones.
    Integer HexDigits() const { return FHexDigits; }
    double FloatValue() const { return FFloat; }
    // The decoded string, UTF-8.
    const String& StringValue() const { return FString; }
    const std::vector<std::uint8_t>& BinaryValue() const { return FBinary; }

    bool IsSymbol(char C) const { return FToken == TFormToken::Symbol && FText[0] == C; }
    // Case-insensitive, as the format's keywords and names compare.
    bool IsIdent(std::string_view Name) const;

    void Next();
    // Where the next token begins: tells whether a reader consumed anything.
    std::size_t Offset() const { return FPos; }
    // Consume a token of that kind or raise EParserError.
    void ExpectSymbol(char C);
    std::string_view ExpectIdent();

    // Raise EParserError "FILE:LINE: Msg" at the current token.
    [[noreturn]] void Error(const String& Msg) const { Fail<EParserError>(FTokenLine, Msg); }
    // Raise E with "FILE:LINE: Msg"; without a file name the message stands alone.
    template <class E> [[noreturn]] void Fail(Integer AtLine, const String& Msg) const {
        FFailed = true;
        throw E(Location(AtLine) + Msg);
    }
    // True once this parser raised an error: callers then pass it on unchanged.
    bool Failed() const { return FFailed; }
    String Location(Integer AtLine) const;

private:
    void SkipBlanks();
    void ReadNumber();
    void ReadString();
    bool ReadStringPart();
    void AppendCharCode(std::uint32_t Code);
    void FlushSurrogate();
    void ReadBinary();

    std::string_view FSource;
    std::size_t FPos = 0;
    Integer FLine = 1;
    String FFileName;

    TFormToken FToken = TFormToken::Eof;
    Integer FTokenLine = 1;
    std::string_view FText;
    Int64 FInt = 0;
    Integer FHexDigits = 0;
    double FFloat = 0;
    String FString;
    // A #NNN high surrogate waiting for its low half.
    std::uint32_t FHighSurrogate = 0;
    std::vector<std::uint8_t> FBinary;
    mutable bool FFailed = false;
};

bool SameTextView(std::string_view A, std::string_view B);

} // namespace vcl
