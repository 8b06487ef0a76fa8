/*
 * Holds a statement's parameters as typed values and finds their markers in SQL text. ScanParams
 * walks the text once and reports each marker through a callback; ParamNames reduces these to
 * distinct names, and ParseSQL rebuilds the collection from them, carrying earlier values over. A
 * TParam keeps its value as one variant that the As accessors convert on reading, so the declared
 * DataType and the alternative actually held may differ.
 */
#include "vcldb/db/Params.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TParam, "TParam",
                    .Property("Name", &TParam::Name, &TParam::SetName)
                        .Property("DataType", &TParam::DataType, &TParam::SetDataType)
                        .Default(TFieldType::ftUnknown))
VCL_IMPLEMENT_CLASS(TParams, "TParams")

void TParam::SetValue(TFieldValue Value) {
    FValue = std::move(Value);
    FBound = true;
}

void TParam::Set(TFieldType Type, TFieldValue Value) {
    FDataType = Type;
    SetValue(std::move(Value));
}

// Goes by the alternative held, not by FDataType: a date set through SetAsDateTime comes out as
// its plain number, and null as an empty string.
String TParam::AsString() const {
    if (auto* i = std::get_if<Int64>(&FValue)) return IntToStr(*i);
    if (auto* d = std::get_if<double>(&FValue)) return FloatToStr(*d);
    if (auto* s = std::get_if<String>(&FValue)) return *s;
    return {};
}

Int64 TParam::AsLargeInt() const {
    if (auto* i = std::get_if<Int64>(&FValue)) return *i;
    if (auto* d = std::get_if<double>(&FValue)) return Round(*d);
    if (auto* s = std::get_if<String>(&FValue)) return StrToInt64(*s);
    return 0;
}

Integer TParam::AsInteger() const {
    const Int64 v = AsLargeInt();
    // Checked before narrowing: 3000000000 raises here instead of turning into another number.
    if (v < INT32_MIN || v > INT32_MAX)
        DatabaseError(IntToStr(v) + " is not a valid value for parameter '" + FName + "'");
    return static_cast<Integer>(v);
}

double TParam::AsFloat() const {
    if (auto* i = std::get_if<Int64>(&FValue)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&FValue)) return *d;
    if (auto* s = std::get_if<String>(&FValue)) return StrToFloat(*s);
    return 0;
}

TFieldValue TParam::StorageValue() const {
    const bool dated = FDataType == TFieldType::ftDate || FDataType == TFieldType::ftTime ||
                       FDataType == TFieldType::ftDateTime;
    // Only a double is formatted; a date parameter that holds text or null passes through
    // unchanged.
    if (auto* d = std::get_if<double>(&FValue); d && dated) return FormatISODateTime(*d, FDataType);
    return FValue;
}

void TParam::Assign(const TPersistent* Source) {
    if (auto* p = dynamic_cast<const TParam*>(Source)) {
        FName = p->FName;
        FDataType = p->FDataType;
        FValue = p->FValue;
        FBound = p->FBound;
        return;
    }
    TCollectionItem::Assign(Source);
}

TParam* TParams::CreateParam(const String& Name, TFieldType DataType) {
    auto* p = static_cast<TParam*>(Add());
    p->SetName(Name);
    p->SetDataType(DataType);
    return p;
}

TParam* TParams::FindParam(const String& Name) const {
    // The first match wins, so a later parameter of the same name is reached only by its index.
    for (Integer i = 0; i < Count(); ++i)
        if (SameText(Items(i)->Name(), Name)) return Items(i);
    return nullptr;
}

TParam* TParams::ParamByName(const String& Name) const {
    TParam* p = FindParam(Name);
    if (!p) DatabaseError("Parameter '" + Name + "' not found");
    return p;
}

namespace {

bool IsIdentStart(char C) {
    // Bytes from 0x80 up count as letters, which admits UTF-8 names without decoding them. The
    // cast matters where char is signed.
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' ||
           static_cast<unsigned char>(C) >= 0x80;
}
bool IsIdentChar(char C) { return IsIdentStart(C) || (C >= '0' && C <= '9'); }

} // namespace

void ScanParams(
    const String& SQL,
    const std::function<void(std::size_t At, std::size_t Length, const String& Name)>& Found) {
    const std::size_t n = SQL.size();
    auto skipTo = [&](std::size_t& i, const String& End) {
        const auto e = SQL.find(End, i);
        i = e == String::npos ? n : e + End.size() - 1;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const char c = SQL[i];
        if (c == '\'' || c == '"' || c == '`') {
            // To the closing quote; a doubled quote stands for one inside.
            for (++i; i < n; ++i) {
                if (SQL[i] != c) continue;
                if (i + 1 < n && SQL[i + 1] == c)
                    ++i;
                else
                    break;
            }
        } else if (c == '[') {
            skipTo(i, "]");
        } else if (c == '-' && i + 1 < n && SQL[i + 1] == '-') {
            skipTo(i, "\n");
        } else if (c == '/' && i + 1 < n && SQL[i + 1] == '*') {
            skipTo(i, "*/");
        } else if (c == ':' && i + 1 < n && SQL[i + 1] == ':') {
            ++i; // a cast (x::int), not a parameter
        } else if (c == '$' && i + 1 < n && (SQL[i + 1] == '$' || IsIdentStart(SQL[i + 1]))) {
            // The name is read first, since $name and $name$ differ only in what follows; for $$
            // it is empty. $1 does not get here, as a digit cannot start a name.
            std::size_t e = i + 1;
            while (e < n && IsIdentChar(SQL[e]))
                ++e;
            if (e < n && SQL[e] == '$') {
                // A dollar-quoted string: $tag$ ... $tag$.
                const String tag = SQL.substr(i, e - i + 1);
                // Starts behind the opening tag, which skipTo would otherwise take for the closing
                // one.
                i = e + 1;
                skipTo(i, tag);
                continue;
            }
            Found(i, e - i, SQL.substr(i + 1, e - i - 1));
            i = e - 1;
        } else if ((c == ':' || c == '@') && i + 1 < n && IsIdentStart(SQL[i + 1])) {
            std::size_t e = i + 1;
            while (e < n && IsIdentChar(SQL[e]))
                ++e;
            // For "a = :Id" this reports position 4, length 3 and the name "Id".
            Found(i, e - i, SQL.substr(i + 1, e - i - 1));
            i = e - 1;
        }
    }
}

namespace {

// The parameter names of SQL in order of first use.
std::vector<String> ParamNames(const String& SQL) {
    std::vector<String> names;
    ScanParams(SQL, [&](std::size_t, std::size_t, const String& Name) {
        // Compared without regard to case: :Id and :ID make one parameter, spelled as it first
        // appears.
        for (const String& s : names)
            if (SameText(s, Name)) return;
        names.push_back(Name);
    });
    return names;
}

} // namespace

void TParams::ParseSQL(const String& SQL) {
    const std::vector<String> names = ParamNames(SQL);
    // Copied before Clear drops the parameters whose values are to be kept.
    TParams old(nullptr);
    old.Assign(this);
    BeginUpdate();
    Clear();
    for (const String& name : names) {
        TParam* p = CreateParam(name);
        if (TParam* kept = old.FindParam(name)) {
            p->Assign(kept);
            // Assign brought the old spelling along with type, value and bound state; the name
            // goes back to the one in the new SQL.
            p->SetName(name);
        }
    }
    EndUpdate();
}

} // namespace vcl
