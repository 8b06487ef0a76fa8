// Exceptions and string helpers of the run-time layer.
#pragma once

#include "vcl/System.h"

#include <exception>

namespace vcl {

// The root of every exception the platform and the system raise.
class Exception : public std::exception {
public:
    explicit Exception(String Msg) : FMessage(std::move(Msg)) {}
    const String& Message() const noexcept { return FMessage; }
    void SetMessage(String Msg) { FMessage = std::move(Msg); }
    const char* what() const noexcept override { return FMessage.c_str(); }
    // The class name users see in reports ("EConvertError").
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    String FMessage;
};

#define VCL_DECLARE_EXCEPTION(Name, Base)                                                          \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
        const char* ClassName() const noexcept override { return #Name; }                          \
    }

VCL_DECLARE_EXCEPTION(EAbort, Exception);
VCL_DECLARE_EXCEPTION(EConvertError, Exception);
VCL_DECLARE_EXCEPTION(EInvalidCast, Exception);
VCL_DECLARE_EXCEPTION(EInvalidOp, Exception);
VCL_DECLARE_EXCEPTION(EListError, Exception);
VCL_DECLARE_EXCEPTION(EStringListError, Exception);
VCL_DECLARE_EXCEPTION(EComponentError, Exception);
VCL_DECLARE_EXCEPTION(EPropertyError, Exception);
VCL_DECLARE_EXCEPTION(EStreamError, Exception);
VCL_DECLARE_EXCEPTION(EFilerError, EStreamError);
VCL_DECLARE_EXCEPTION(EReadError, EFilerError);
VCL_DECLARE_EXCEPTION(EWriteError, EFilerError);
VCL_DECLARE_EXCEPTION(EClassNotFound, EFilerError);
VCL_DECLARE_EXCEPTION(EParserError, Exception);
VCL_DECLARE_EXCEPTION(EFOpenError, EStreamError);
VCL_DECLARE_EXCEPTION(EFCreateError, EStreamError);
VCL_DECLARE_EXCEPTION(EResNotFound, Exception);
VCL_DECLARE_EXCEPTION(EInvalidOperation, Exception);
VCL_DECLARE_EXCEPTION(EOutOfResources, Exception);

// Silent exception: ends an operation without a report.
[[noreturn]] void Abort();

String IntToStr(Int64 Value);
String IntToHex(UInt64 Value, int Digits);
// Raises EConvertError "'abc' is not a valid integer value".
Integer StrToInt(const String& S);
Int64 StrToInt64(const String& S);
Integer StrToIntDef(const String& S, Integer Default);
bool TryStrToInt(const String& S, Integer& Value);
bool TryStrToInt64(const String& S, Int64& Value);
// Shortest text that reads back as the same double ("2.5", "0.1").
String FloatToStr(double Value);
double StrToFloat(const String& S);
bool TryStrToFloat(const String& S, double& Value);

// ASCII case-insensitive comparison, as identifiers compare.
bool SameText(const String& A, const String& B);
int CompareText(const String& A, const String& B);
int CompareStr(const String& A, const String& B);
String UpperCase(const String& S);
String LowerCase(const String& S);
String Trim(const String& S);
String TrimLeft(const String& S);
String TrimRight(const String& S);
// True for a valid identifier: a letter or '_', then letters, digits or '_'.
bool IsValidIdent(const String& S);

// Characters typed by the user, to and from UTF-8.
String CharToUtf8(Char C);
// Decodes the code point at Pos and advances Pos; invalid bytes yield U+FFFD.
Char Utf8Next(const String& S, std::size_t& Pos);

} // namespace vcl
