/*
 * Converts field values between the record buffer, typed accessors, text and a stored form, and
 * keeps the ordered field list of a data set. Reads start in Value, which finds the field's slot
 * in the active buffer, and the GetAs methods convert whichever variant alternative lies there.
 * Writes pass through the SetAs methods, where each class checks and normalises, and end in
 * SetData, which hands the value to the data set. TFields sets and clears the link from a field to
 * its data set, so a field's FDataSet and FIndex must change only together with that list.
 */
#include "vcldb/db/Field.h"

#include "vcldb/db/DataSet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vcl {

VCL_ENUM_TYPEINFO(TFieldType, "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord",
                  "ftBoolean", "ftFloat", "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime",
                  "ftBytes", "ftVarBytes", "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic",
                  "ftFmtMemo", "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor",
                  "ftFixedChar", "ftWideString", "ftLargeint", "ftADT", "ftArray", "ftReference",
                  "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant", "ftInterface", "ftIDispatch",
                  "ftGuid", "ftTimeStamp", "ftFMTBcd", "ftFixedWideChar", "ftWideMemo",
                  "ftOraTimeStamp", "ftOraInterval", "ftLongWord", "ftShortint", "ftByte",
                  "ftExtended", "ftConnection", "ftParams", "ftStream", "ftTimeStampOffset",
                  "ftObject", "ftSingle")

VCL_IMPLEMENT_CLASS(TField, "TField",
                    .Property("DisplayLabel", &TField::DisplayLabel, &TField::SetDisplayLabel)
                        .Stored(&TField::IsDisplayLabelStored)
                        .Property("DisplayWidth", &TField::DisplayWidth, &TField::SetDisplayWidth)
                        .Stored(&TField::IsDisplayWidthStored)
                        .Property("FieldName", &TField::FieldName, &TField::SetFieldName)
                        .Property("ReadOnly", &TField::ReadOnly, &TField::SetReadOnly)
                        .Default(false)
                        .Property("Required", &TField::Required, &TField::SetRequired)
                        .Default(false)
                        .Property("Visible", &TField::Visible, &TField::SetVisible)
                        .Default(true)
                        .Property("OnChange", &TField::OnChange, &TField::SetOnChange)
                        .Property("OnGetText", &TField::OnGetText, &TField::SetOnGetText)
                        .Property("OnSetText", &TField::OnSetText, &TField::SetOnSetText)
                        .Property("OnValidate", &TField::OnValidate, &TField::SetOnValidate)
                        .DeclareProperty("Size", &TField::Size, &TField::SetSize)
                        .Default(0))
VCL_IMPLEMENT_CLASS(TStringField, "TStringField", .Publish("Size").Default(20))
VCL_IMPLEMENT_CLASS(TWideStringField, "TWideStringField")
VCL_IMPLEMENT_CLASS(TNumericField, "TNumericField",
                    .Property("DisplayFormat", &TNumericField::DisplayFormat,
                              &TNumericField::SetDisplayFormat)
                        .Property("EditFormat", &TNumericField::EditFormat,
                                  &TNumericField::SetEditFormat))
VCL_IMPLEMENT_CLASS(TIntegerField, "TIntegerField")
VCL_IMPLEMENT_CLASS(TSmallintField, "TSmallintField")
VCL_IMPLEMENT_CLASS(TWordField, "TWordField")
VCL_IMPLEMENT_CLASS(TAutoIncField, "TAutoIncField")
VCL_IMPLEMENT_CLASS(TLargeintField, "TLargeintField")
VCL_IMPLEMENT_CLASS(
    TFloatField, "TFloatField",
    .Property("Currency", &TFloatField::Currency, &TFloatField::SetCurrency).Default(false))
VCL_IMPLEMENT_CLASS(TCurrencyField, "TCurrencyField")
VCL_IMPLEMENT_CLASS(TBooleanField, "TBooleanField")
VCL_IMPLEMENT_CLASS(TDateTimeField, "TDateTimeField",
                    .Property("DisplayFormat", &TDateTimeField::DisplayFormat,
                              &TDateTimeField::SetDisplayFormat))
VCL_IMPLEMENT_CLASS(TDateField, "TDateField")
VCL_IMPLEMENT_CLASS(TTimeField, "TTimeField")
VCL_IMPLEMENT_CLASS(TBlobField, "TBlobField")
VCL_IMPLEMENT_CLASS(TMemoField, "TMemoField")

namespace {

// ---------------------------------------------------------------- dates and times

constexpr Int64 UnixDayOfZero = -25569; // 1899-12-30 counted from 1970-01-01
constexpr Int64 MSecsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date.
Int64 DaysFromCivil(Int64 Y, unsigned M, unsigned D) {
    // The year is counted from March, which puts the leap day last: January and February belong to
    // the year before. 1970-01-01 becomes year 1969, with era 4, yoe 369, doy 306 and doe 135080,
    // and the result is 584388 + 135080 - 719468 = 0.
    Y -= M <= 2;
    // Integer division truncates toward zero, so negative years are shifted by 399 first; this
    // floors the era and keeps yoe within 0 to 399.
    const Int64 era = (Y >= 0 ? Y : Y - 399) / 400;
    const auto yoe = static_cast<unsigned>(Y - era * 400);
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 31 for April (m =
    // 1), 61 for May (m = 2).
    const unsigned doy = (153 * (M > 2 ? M - 3 : M + 9) + 2) / 5 + D - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 Gregorian years, and 719468 the days from 0000-03-01 to
    // 1970-01-01.
    return era * 146097 + static_cast<Int64>(doe) - 719468;
}

// Inverse of DaysFromCivil, with the same March-based year. Z = 0 gives era 4, doe 135080, yoe
// 369, doy 306 and mp 10, which is day 1 of month 1, and the year 369 + 1600 + 1 = 1970.
void CivilFromDays(Int64 Z, Int64& Y, unsigned& M, unsigned& D) {
    Z += 719468;
    const Int64 era = (Z >= 0 ? Z : Z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(Z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters only on the final day
    // of an era: for doe 146096 it gives 145999 / 365 = 399, where 146000 / 365 would give year
    // 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    D = doy - (153 * mp + 2) / 5 + 1;
    M = mp < 10 ? mp + 3 : mp - 9;
    Y = static_cast<Int64>(yoe) + era * 400 + (M <= 2);
}

bool IsLeap(Int64 Y) { return (Y % 4 == 0 && Y % 100 != 0) || Y % 400 == 0; }

unsigned DaysInMonth(Int64 Y, unsigned M) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // M must be 1 to 12, since it indexes the table directly; TryParseISODateTime tests the month
    // before it calls this.
    return M == 2 && IsLeap(Y) ? 29 : days[M - 1];
}

// Splits a TDateTime into whole days and milliseconds of the day.
void SplitDateTime(TDateTime Value, Int64& Days, Int64& MSecs) {
    // Floor, not truncation, so the time of day is never negative: -1.25 becomes day -2 and
    // 64800000 ms (18:00). That matches the parser, which adds a positive time to the day number.
    Days = static_cast<Int64>(std::floor(Value));
    MSecs = static_cast<Int64>(std::llround((Value - static_cast<double>(Days)) * MSecsPerDay));
    // Rounding can reach a full day: 0.9999999999 rounds to 86400000 ms, which is carried over to
    // 00:00 of the next day.
    if (MSecs >= MSecsPerDay) {
        ++Days;
        MSecs -= MSecsPerDay;
    }
}

String FormatDatePart(Int64 Days) {
    Int64 y;
    unsigned m, d;
    // Day 0 becomes -25569 in the Unix count, which is 1899-12-30.
    CivilFromDays(Days + UnixDayOfZero, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", static_cast<long long>(y), m, d);
    return buf;
}

String FormatTimePart(Int64 MSecs) {
    // The fraction is written only when it isn't zero: 45296007 gives "12:34:56.007", 45296000
    // gives "12:34:56".
    const auto ms = static_cast<int>(MSecs % 1000);
    const auto s = static_cast<int>(MSecs / 1000);
    char buf[32];
    if (ms)
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", s / 3600, s / 60 % 60, s % 60, ms);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

// Reads Count digits at Pos.
bool ReadDigits(const String& S, std::size_t& Pos, int Count, int& Value) {
    // On failure Pos and Value keep what was read up to the bad character, so a caller must give
    // up rather than try another form from there.
    Value = 0;
    for (int i = 0; i < Count; ++i, ++Pos) {
        if (Pos >= S.size() || S[Pos] < '0' || S[Pos] > '9') return false;
        Value = Value * 10 + (S[Pos] - '0');
    }
    return true;
}

// Pos moves only on a match, so this also serves to test for an optional separator.
bool ReadChar(const String& S, std::size_t& Pos, char C) {
    if (Pos >= S.size() || S[Pos] != C) return false;
    ++Pos;
    return true;
}

// "hh:nn", "hh:nn:ss", "hh:nn:ss.zzz" at Pos.
bool ParseTime(const String& S, std::size_t& Pos, Int64& MSecs) {
    // Seconds and milliseconds stay 0 when the text stops early, so "12:30" is 12:30:00.000.
    int h, n, s = 0, ms = 0;
    if (!ReadDigits(S, Pos, 2, h) || !ReadChar(S, Pos, ':') || !ReadDigits(S, Pos, 2, n))
        return false;
    if (ReadChar(S, Pos, ':')) {
        if (!ReadDigits(S, Pos, 2, s)) return false;
        if (ReadChar(S, Pos, '.')) {
            // Milliseconds from up to three digits; further digits are dropped.
            int digits = 0;
            // ".5" leaves ms = 5 with one digit and is padded below to 500; ".1239" stops at 123.
            // A point with no digit after it is refused.
            while (Pos < S.size() && S[Pos] >= '0' && S[Pos] <= '9') {
                if (digits++ < 3) ms = ms * 10 + (S[Pos] - '0');
                ++Pos;
            }
            if (digits == 0) return false;
            for (; digits < 3; ++digits)
                ms *= 10;
        }
    }
    // The digits alone allow up to 99, so the ranges are tested here; "24:00" and a 60th second
    // are refused.
    if (h > 23 || n > 59 || s > 59) return false;
    MSecs = ((h * 60 + n) * 60 + s) * 1000LL + ms;
    return true;
}

} // namespace

// Years have four digits; a trailing 'Z' is accepted.
bool TryParseISODateTime(const String& Text, TDateTime& Value) {
    const String s = Trim(Text);
    std::size_t pos = 0;
    Int64 days = 0, msecs = 0;
    int y, m, d;
    // A colon at index 2 marks a time without a date, and the size test comes first so that s[2]
    // exists. The day stays 0, so "12:00" gives 0.5.
    if (s.size() >= 5 && s[2] == ':') {
        if (!ParseTime(s, pos, msecs)) return false;
    } else {
        if (!ReadDigits(s, pos, 4, y) || !ReadChar(s, pos, '-') || !ReadDigits(s, pos, 2, m) ||
            !ReadChar(s, pos, '-') || !ReadDigits(s, pos, 2, d))
            return false;
        // The month is tested before DaysInMonth uses it as an index, so the order of these
        // conditions matters. "2023-02-29" fails here, "2024-02-29" passes.
        if (m < 1 || m > 12 || d < 1 ||
            static_cast<unsigned>(d) > DaysInMonth(y, static_cast<unsigned>(m)))
            return false;
        // Moves the count from 1970 to day zero of TDateTime: 1970-01-01 gives 0 + 25569.
        days = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - UnixDayOfZero;
        if (pos < s.size() && (s[pos] == 'T' || s[pos] == ' ')) {
            ++pos;
            if (!ParseTime(s, pos, msecs)) return false;
        }
    }
    // The 'Z' is skipped without shifting the time. An offset such as "+02:00" is left over and
    // fails the end test below.
    ReadChar(s, pos, 'Z');
    if (pos != s.size()) return false;
    // Value is assigned only after the whole text has been accepted, so a failed parse leaves the
    // caller's variable as it was.
    Value = static_cast<double>(days) + static_cast<double>(msecs) / MSecsPerDay;
    return true;
}

String FormatISODateTime(TDateTime Value, TFieldType Kind) {
    Int64 days, msecs;
    SplitDateTime(Value, days, msecs);
    // Kinds other than ftDate and ftTime get both parts: 25569.5 becomes "1970-01-01 12:00:00" as
    // ftDateTime, "1970-01-01" as ftDate and "12:00:00" as ftTime.
    switch (Kind) {
    case TFieldType::ftDate:
        return FormatDatePart(days);
    case TFieldType::ftTime:
        return FormatTimePart(msecs);
    default:
        return FormatDatePart(days) + " " + FormatTimePart(msecs);
    }
}

// ---------------------------------------------------------------- TField

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

TField::~TField() {
    // TFields::Clear unbinds its fields before it frees them, so FDataSet is null then and the
    // field doesn't call back into a list that is being emptied.
    if (FDataSet) FDataSet->RemoveField(this);
}

void TField::SetDataSet(TDataSet* Value) {
    if (Value == FDataSet) return;
    // Both data sets are checked before either list is touched, so an exception from a check
    // leaves the field bound as before.
    if (FDataSet) FDataSet->CheckInactive();
    if (Value) Value->CheckInactive();
    if (FDataSet) FDataSet->Fields()->Remove(this);
    // The raw-pointer overload links the field without passing its ownership to the list.
    if (Value) Value->Fields()->Add(this);
}

void TField::SetFieldName(const String& Value) {
    if (Value == FFieldName) return;
    if (FDataSet) FDataSet->CheckInactive();
    FFieldName = Value;
}

TComponent* TField::GetParentComponent() const { return FDataSet; }

// Anything else (a form, for a field stored at its top level) leaves it unbound.
void TField::SetParentComponent(TComponent* Value) { SetDataSet(dynamic_cast<TDataSet*>(Value)); }

// A width set explicitly wins. Otherwise a string field uses its Size, so a new TStringField shows
// 20, and other kinds use 10.
Integer TField::DisplayWidth() const {
    if (FDisplayWidth > 0) return FDisplayWidth;
    return dynamic_cast<const TStringField*>(this) && FSize > 0 ? FSize : 10;
}

bool TField::CanModify() const { return !FReadOnly && FDataSet && FDataSet->CanModify(); }

// Returns a reference into the active buffer, so it should be used at once and not kept across a
// change of record. An unbound field, a field number of 0 or a slot beyond the buffer gives the
// shared null value, which is static so that the reference outlives the call.
const TFieldValue& TField::Value() const {
    static const TFieldValue null;
    if (!FDataSet || FFieldNo <= 0) return null;
    const TRecordBuffer& b = FDataSet->ActiveBuffer();
    // Field numbers start at 1 and buffer slots at 0: FFieldNo 3 reads slot 2.
    const auto slot = static_cast<std::size_t>(FFieldNo - 1);
    return slot < b.size() ? b[slot] : null;
}

String TField::TextOf(bool DisplayText) const {
    // A handler replaces GetText altogether. It starts with an empty text, so the field shows as
    // blank if the handler sets nothing.
    if (!FOnGetText) return GetText(DisplayText);
    String text;
    FOnGetText(const_cast<TField*>(this), text, DisplayText);
    return text;
}

void TField::SetText(const String& Value) {
    // With a handler assigned nothing is stored here; the handler has to write the value itself.
    if (FOnSetText)
        FOnSetText(this, Value);
    else
        SetAsString(Value);
}

bool TField::IsNull() const { return std::holds_alternative<std::monostate>(Value()); }

// The empty braces build the std::monostate alternative, the one IsNull tests for.
void TField::Clear() { SetData({}); }

void TField::SetData(TFieldValue Value) {
    if (!FDataSet) DatabaseError("Field '" + DisplayLabel() + "' has no dataset");
    FDataSet->SetFieldData(this, std::move(Value));
}

// DatabaseError never returns, so callers use this as the end of a failing branch and may convert
// the value right after it.
void TField::RangeError(const String& Value, const String& Min, const String& Max) const {
    DatabaseError(Value + " is not a valid value for field '" + DisplayLabel() +
                  "'. The allowed range is " + Min + " to " + Max);
}

// Null reads as an empty text, so the result can't tell null from an empty string; IsNull can.
String TField::GetAsString() const {
    const TFieldValue& v = Value();
    if (auto* i = std::get_if<Int64>(&v)) return IntToStr(*i);
    if (auto* d = std::get_if<double>(&v)) return FloatToStr(*d);
    if (auto* s = std::get_if<String>(&v)) return *s;
    return {};
}

Int64 TField::GetAsLargeInt() const {
    const TFieldValue& v = Value();
    if (auto* i = std::get_if<Int64>(&v)) return *i;
    // The range test is negated so that NaN, which fails every comparison, raises as well. 9.2e18
    // lies just below 2^63, so a value that passes fits in Int64.
    if (auto* d = std::get_if<double>(&v)) {
        // Halves to the even neighbour, as Round does everywhere in the library.
        if (!(std::fabs(*d) < 9.2e18))
            RangeError(FloatToStr(*d), IntToStr(INT64_MIN), IntToStr(INT64_MAX));
        return Round(*d);
    }
    if (auto* s = std::get_if<String>(&v)) return StrToInt64(*s);
    return 0;
}

Integer TField::GetAsInteger() const {
    const TFieldValue& v = Value();
    // Doubles are handled here and not through GetAsLargeInt, so the error reports the unrounded
    // value against the 32-bit range. Rounding comes first: 2147483647.4 passes as 2147483647,
    // while 2147483647.5 rounds to 2147483648 and raises.
    if (auto* d = std::get_if<double>(&v)) {
        const double r = std::nearbyint(*d);
        if (!(r >= INT32_MIN && r <= INT32_MAX))
            RangeError(FloatToStr(*d), IntToStr(INT32_MIN), IntToStr(INT32_MAX));
        return static_cast<Integer>(r);
    }
    const Int64 i = GetAsLargeInt();
    if (i < INT32_MIN || i > INT32_MAX)
        RangeError(IntToStr(i), IntToStr(INT32_MIN), IntToStr(INT32_MAX));
    return static_cast<Integer>(i);
}

double TField::GetAsFloat() const {
    const TFieldValue& v = Value();
    // A double holds integers exactly only up to 2^53, so 9007199254740993 reads as
    // 9007199254740992.
    if (auto* i = std::get_if<Int64>(&v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* s = std::get_if<String>(&v)) return StrToFloat(*s);
    return 0;
}

// Null is false and a nonzero number is true. Text must be "True" or "False" in either case of
// letters; other text raises, even "1", which TBooleanField::FromStorage does accept.
bool TField::GetAsBoolean() const {
    const TFieldValue& v = Value();
    if (auto* i = std::get_if<Int64>(&v)) return *i != 0;
    if (auto* d = std::get_if<double>(&v)) return *d != 0;
    if (auto* s = std::get_if<String>(&v)) {
        if (SameText(*s, "True")) return true;
        if (SameText(*s, "False")) return false;
        throw EConvertError("'" + *s + "' is not a valid boolean value");
    }
    return false;
}

TDateTime TField::GetAsDateTime() const {
    const TFieldValue& v = Value();
    // An integer counts as whole days, so 25569 is 1970-01-01 at midnight.
    if (auto* i = std::get_if<Int64>(&v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* s = std::get_if<String>(&v)) {
        TDateTime r;
        if (!TryParseISODateTime(*s, r))
            throw EConvertError("'" + *s + "' is not a valid date and time");
        return r;
    }
    return 0;
}

// The base stores text: string, memo and blob fields take every value as its text.
void TField::SetAsString(const String& Value) { SetData(Value); }
void TField::SetAsLargeInt(Int64 Value) { SetAsString(IntToStr(Value)); }
void TField::SetAsFloat(double Value) { SetAsString(FloatToStr(Value)); }
// These are the two words that GetAsBoolean can read back from text.
void TField::SetAsBoolean(bool Value) { SetAsString(Value ? "True" : "False"); }
void TField::SetAsDateTime(TDateTime Value) {
    // ftDateTime keeps both date and time in the text, in a form TryParseISODateTime reads back.
    // Parts of a second below a millisecond are lost.
    SetAsString(FormatISODateTime(Value, TFieldType::ftDateTime));
}

void TField::FocusControl() {
    if (!FDataSet || !FDataSet->Active()) return;
    TField* field = this;
    // Info carries the address of the local pointer, not the field itself, so a receiver must use
    // it during the call and not store it.
    FDataSet->DataEvent(TDataEvent::deFocusControl, reinterpret_cast<NativeInt>(&field));
}

// ---------------------------------------------------------------- kinds

TStringField::TStringField(TComponent* AOwner) : TField(AOwner) {
    SetDataType(TFieldType::ftString);
    // Must agree with the Default(20) in the class registration: a property equal to its declared
    // default is left out of the stream, so another value here would come back wrongly on loading.
    SetSize(20);
}

TWideStringField::TWideStringField(TComponent* AOwner) : TStringField(AOwner) {
    // Replaces the ftString set by the base constructor; the Size of 20 set there stays.
    SetDataType(TFieldType::ftWideString);
}

// Both bounds are allowed. In a TSmallintField 32767 is stored and 40000 raises with the range
// -32768 to 32767.
void TNumericField::SetIntegerValue(Int64 Value, Int64 Min, Int64 Max) {
    if (Value < Min || Value > Max) RangeError(IntToStr(Value), IntToStr(Min), IntToStr(Max));
    SetData(Value);
}

void TNumericField::SetIntegerText(const String& Value, Int64 Min, Int64 Max) {
    // Blank text means null here, not zero and not an error.
    if (Trim(Value).empty()) return Clear();
    SetIntegerValue(StrToInt64(Value), Min, Max);
}

// Converts only where nothing is lost: 3.0 and "12" become the integers 3 and 12, while 3.5 and
// "abc" are returned as they came. That is why the GetAs methods have to handle each alternative,
// even in an integer field.
TFieldValue TNumericField::IntegerFromStorage(TFieldValue Raw) const {
    if (auto* d = std::get_if<double>(&Raw))
        if (std::trunc(*d) == *d && std::fabs(*d) < 9.2e18) return static_cast<Int64>(*d);
    if (auto* s = std::get_if<String>(&Raw)) {
        Int64 i;
        if (TryStrToInt64(*s, i)) return i;
    }
    return Raw;
}

TIntegerField::TIntegerField(TComponent* AOwner) : TNumericField(AOwner) {
    SetDataType(TFieldType::ftInteger);
}

// Both bounds are inclusive. Derived classes call this in their constructors, and the inherited
// setters then apply the narrower range.
void TIntegerField::SetRange(Int64 Min, Int64 Max) {
    FMinValue = Min;
    FMaxValue = Max;
}

void TIntegerField::SetAsString(const String& Value) {
    SetIntegerText(Value, FMinValue, FMaxValue);
}
void TIntegerField::SetAsLargeInt(Int64 Value) { SetIntegerValue(Value, FMinValue, FMaxValue); }

void TIntegerField::SetAsFloat(double Value) {
    // Rounds before testing, with halves going to the even neighbour: in a TWordField 65535.4 is
    // stored as 65535, while 65535.5 becomes 65536 and raises. The negated test makes NaN raise
    // too.
    const double r = std::nearbyint(Value);
    if (!(r >= static_cast<double>(FMinValue) && r <= static_cast<double>(FMaxValue)))
        RangeError(FloatToStr(Value), IntToStr(FMinValue), IntToStr(FMaxValue));
    SetData(static_cast<Int64>(r));
}

TSmallintField::TSmallintField(TComponent* AOwner) : TIntegerField(AOwner) {
    SetDataType(TFieldType::ftSmallint);
    SetRange(INT16_MIN, INT16_MAX);
}

TWordField::TWordField(TComponent* AOwner) : TIntegerField(AOwner) {
    SetDataType(TFieldType::ftWord);
    // The lower bound of 0 refuses negative numbers: -1 raises, while -0.4 given as a float rounds
    // to zero and is stored.
    SetRange(0, UINT16_MAX);
}

TAutoIncField::TAutoIncField(TComponent* AOwner) : TIntegerField(AOwner) {
    SetDataType(TFieldType::ftAutoInc);
}

TLargeintField::TLargeintField(TComponent* AOwner) : TNumericField(AOwner) {
    SetDataType(TFieldType::ftLargeint);
}

void TLargeintField::SetAsString(const String& Value) {
    SetIntegerText(Value, INT64_MIN, INT64_MAX);
}
// Any Int64 fits, so there is no range to test.
void TLargeintField::SetAsLargeInt(Int64 Value) { SetData(Value); }

void TLargeintField::SetAsFloat(double Value) {
    const double r = std::nearbyint(Value);
    // INT64_MAX as a double rounds up to 2^63, which no longer fits in Int64, so the test uses the
    // lower bound 9.2e18. Doubles between that and the limit are refused.
    if (!(std::fabs(r) < 9.2e18))
        RangeError(FloatToStr(Value), IntToStr(INT64_MIN), IntToStr(INT64_MAX));
    SetData(static_cast<Int64>(r));
}

TFloatField::TFloatField(TComponent* AOwner) : TNumericField(AOwner) {
    SetDataType(TFieldType::ftFloat);
}

void TFloatField::SetAsString(const String& Value) {
    if (Trim(Value).empty()) return Clear();
    SetAsFloat(StrToFloat(Value));
}

void TFloatField::SetAsFloat(double Value) { SetData(Value); }

// Brings integers and readable numeric text to double, so 5 and "2.5" become 5.0 and 2.5; text
// that doesn't parse is returned unchanged.
TFieldValue TFloatField::FromStorage(TFieldValue Raw) const {
    if (auto* i = std::get_if<Int64>(&Raw)) return static_cast<double>(*i);
    if (auto* s = std::get_if<String>(&Raw)) {
        double d;
        if (TryStrToFloat(*s, d)) return d;
    }
    return Raw;
}

TCurrencyField::TCurrencyField(TComponent* AOwner) : TFloatField(AOwner) {
    SetDataType(TFieldType::ftCurrency);
}

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner) {
    SetDataType(TFieldType::ftBoolean);
}

String TBooleanField::GetAsString() const {
    if (IsNull()) return {};
    // Text that FromStorage couldn't interpret is shown as it is, since GetAsBoolean would raise
    // for it.
    if (std::holds_alternative<String>(Value())) return std::get<String>(Value());
    return GetAsBoolean() ? "True" : "False";
}

// Surrounding blanks and letter case are ignored, and blank text clears the field. "1" and "0" are
// refused here, although FromStorage takes them.
void TBooleanField::SetAsString(const String& Value) {
    const String t = Trim(Value);
    if (t.empty()) return Clear();
    if (SameText(t, "True")) return SetAsBoolean(true);
    if (SameText(t, "False")) return SetAsBoolean(false);
    DatabaseError("'" + Value + "' is not a valid boolean value for field '" + DisplayLabel() +
                  "'");
}

// Stored as the integer 1 or 0, the same form FromStorage produces.
void TBooleanField::SetAsBoolean(bool Value) { SetData(Int64{Value ? 1 : 0}); }

// Reduces what it recognises to 1 or 0: 7 becomes 1, 0.0 becomes 0 and "true" becomes 1. Text such
// as "yes" passes through unchanged.
TFieldValue TBooleanField::FromStorage(TFieldValue Raw) const {
    if (auto* d = std::get_if<double>(&Raw)) return Int64{*d != 0 ? 1 : 0};
    if (auto* i = std::get_if<Int64>(&Raw)) return Int64{*i != 0 ? 1 : 0};
    if (auto* s = std::get_if<String>(&Raw)) {
        if (SameText(*s, "True") || *s == "1") return Int64{1};
        if (SameText(*s, "False") || *s == "0") return Int64{0};
    }
    return Raw;
}

TDateTimeField::TDateTimeField(TComponent* AOwner) : TField(AOwner) {
    SetDataType(TFieldType::ftDateTime);
}

String TDateTimeField::GetAsString() const {
    const TFieldValue& v = Value();
    // The data type picks the format, so date and time fields share this method and show only
    // their own part.
    if (auto* d = std::get_if<double>(&v)) return FormatISODateTime(*d, DataType());
    return TField::GetAsString();
}

void TDateTimeField::SetAsString(const String& Value) {
    if (Trim(Value).empty()) return Clear();
    TDateTime v;
    if (!TryParseISODateTime(Value, v))
        throw EConvertError("'" + Value + "' is not a valid date and time");
    SetAsDateTime(v);
}

void TDateTimeField::SetAsDateTime(TDateTime Value) {
    // Must come before the split, because converting an infinity or NaN to Int64 is undefined.
    if (!std::isfinite(Value)) throw EConvertError("Invalid date and time value");
    Int64 days, msecs;
    // Splitting and recombining rounds to whole milliseconds and lets each kind drop the part it
    // doesn't hold: 45000.75 is stored as 45000.0 in a TDateField and as 0.75 in a TTimeField.
    SplitDateTime(Value, days, msecs);
    if (DataType() == TFieldType::ftDate) msecs = 0;
    if (DataType() == TFieldType::ftTime) days = 0;
    SetData(static_cast<double>(days) + static_cast<double>(msecs) / MSecsPerDay);
}

// Integers become whole days and ISO text is parsed, which reverses ToStorage: "2023-03-15" gives
// 45000.0. Unreadable text stays text, and GetAsDateTime raises on it later.
TFieldValue TDateTimeField::FromStorage(TFieldValue Raw) const {
    if (auto* i = std::get_if<Int64>(&Raw)) return static_cast<double>(*i);
    if (auto* s = std::get_if<String>(&Raw)) {
        TDateTime d;
        if (TryParseISODateTime(*s, d)) return d;
    }
    return Raw;
}

// Dates are stored as ISO text cut to the field's kind, so 45000.0 in a date field becomes
// "2023-03-15". Null and text go out unchanged.
TFieldValue TDateTimeField::ToStorage(const TFieldValue& Value) const {
    if (auto* d = std::get_if<double>(&Value)) return FormatISODateTime(*d, DataType());
    return Value;
}

TDateField::TDateField(TComponent* AOwner) : TDateTimeField(AOwner) {
    // This type is what makes the inherited methods drop the time, in SetAsDateTime as well as in
    // the text.
    SetDataType(TFieldType::ftDate);
}

TTimeField::TTimeField(TComponent* AOwner) : TDateTimeField(AOwner) {
    SetDataType(TFieldType::ftTime);
}

TBlobField::TBlobField(TComponent* AOwner) : TField(AOwner) { SetDataType(TFieldType::ftBlob); }

TMemoField::TMemoField(TComponent* AOwner) : TBlobField(AOwner) { SetDataType(TFieldType::ftMemo); }

// Gives null for types without a field class here, such as ftBytes or ftGuid, so a caller has to
// test the result before creating a field.
TClass FieldClassOf(TFieldType Type) {
    using enum TFieldType;
    switch (Type) {
    case ftString:
        return ClassOf<TStringField>();
    case ftWideString:
        return ClassOf<TWideStringField>();
    case ftSmallint:
        return ClassOf<TSmallintField>();
    case ftInteger:
        return ClassOf<TIntegerField>();
    case ftWord:
        return ClassOf<TWordField>();
    case ftAutoInc:
        return ClassOf<TAutoIncField>();
    case ftLargeint:
        return ClassOf<TLargeintField>();
    case ftBoolean:
        return ClassOf<TBooleanField>();
    case ftFloat:
        return ClassOf<TFloatField>();
    case ftCurrency:
        return ClassOf<TCurrencyField>();
    case ftDate:
        return ClassOf<TDateField>();
    case ftTime:
        return ClassOf<TTimeField>();
    case ftDateTime:
        return ClassOf<TDateTimeField>();
    case ftBlob:
        return ClassOf<TBlobField>();
    case ftMemo:
        return ClassOf<TMemoField>();
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------- TFields

TField* TFields::Fields(Integer Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FList[static_cast<std::size_t>(Index)];
}

// Compares without regard to case and returns the first match, or null; FieldByName is the variant
// that raises instead.
TField* TFields::FindField(const String& FieldName) const {
    for (TField* f : FList)
        if (SameText(f->FieldName(), FieldName)) return f;
    return nullptr;
}

TField* TFields::FieldByName(const String& FieldName) const {
    TField* f = FindField(FieldName);
    if (!f) DatabaseError("Field '" + FieldName + "' not found", FDataSet);
    return f;
}

// Compares pointers, not names, and gives -1 for a field that isn't in the list.
Integer TFields::IndexOf(const TField* Field) const {
    auto it = std::find(FList.begin(), FList.end(), Field);
    return it == FList.end() ? -1 : static_cast<Integer>(it - FList.begin());
}

// FIndex is taken before the push, so it equals the field's position. FFieldNo isn't set here, and
// Value returns null as long as it is 0.
void TFields::Bind(TField* Field) {
    Field->FDataSet = FDataSet;
    Field->FIndex = Count();
    FList.push_back(Field);
}

// Clears only the field's side of the link; the caller has to take it out of FList itself.
void TFields::Unbind(TField* Field) {
    Field->FDataSet = nullptr;
    Field->FIndex = -1;
    Field->FFieldNo = 0;
}

void TFields::Add(std::unique_ptr<TField> Field) {
    // Tested before binding, so on a duplicate the list is unchanged and the unique_ptr frees the
    // rejected field.
    if (FindField(Field->FieldName()))
        DatabaseError("Duplicate field name '" + Field->FieldName() + "'", FDataSet);
    Bind(Field.get());
    FOwned.push_back(std::move(Field));
}

// FOwned isn't touched, so Clear unbinds such a field without freeing it.
void TFields::Add(TField* Field) { Bind(Field); }

void TFields::Remove(TField* Field) {
    auto it = std::find(FList.begin(), FList.end(), Field);
    if (it == FList.end()) return;
    // The later fields move down one place, so their FIndex must follow: removing index 1 of four
    // turns 2 and 3 into 1 and 2.
    it = FList.erase(it);
    for (; it != FList.end(); ++it)
        --(*it)->FIndex;
    Unbind(Field);
    // An owned field is released, not deleted, and its ownership passes to the caller.
    // TField::SetDataSet calls this on itself and goes on using the field, so deleting it here
    // would destroy the running object.
    for (auto& owned : FOwned)
        if (owned.get() == Field) {
            (void)owned.release();
            std::erase(FOwned, nullptr);
            // The erase has invalidated the loop's iterators, so the loop must end here.
            break;
        }
}

// Unbinds the fields first, then frees the owned ones; in the other order each destructor would
// find FDataSet still set and call RemoveField in the middle of the clearing.
void TFields::Clear() {
    for (TField* f : FList)
        Unbind(f);
    FList.clear();
    FOwned.clear();
}

} // namespace vcl
