/*
 * Turns what a PostgreSQL server sends as text into typed records, and record values back into
 * statement parameters. A descendant calls Connect, then ClearColumnDefs and one AddColumnDef per
 * column, which notes each column's type oid beside its field definition. ReadRow later uses those
 * oids to decode a result row, and ValueOf uses them to send a field back. Definitions and oids
 * share one index, so they have to be cleared and added together.
 */
#include "vcldb/db/PgDataSet.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>

namespace vcl {

VCL_IMPLEMENT_CLASS(TPgDataSet, "TPgDataSet",
                    .Property("Connection", &TPgDataSet::Connection, &TPgDataSet::SetConnection))

TFieldType PgFieldType(unsigned Oid, int Modifier, Integer& Size, bool& ReadOnly) {
    using enum TFieldType;
    Size = 0;
    ReadOnly = false;
    switch (Oid) {
    case pgtype::Bool:
        return ftBoolean;
    case pgtype::Int2:
        return ftSmallint;
    case pgtype::Int4:
        return ftInteger;
    case pgtype::Int8:
        return ftLargeint;
    case pgtype::Float4:
    case pgtype::Float8:
    case pgtype::Numeric:
        return ftFloat;
    case pgtype::Date:
        return ftDate;
    case pgtype::Time:
        return ftTime;
    case pgtype::Timestamp:
    case pgtype::TimestampTz:
        return ftDateTime;
    case pgtype::Bytea:
        return ftBlob;
    case pgtype::Uuid:
        // The text form of a uuid is 32 hex digits and 4 hyphens.
        Size = 36;
        return ftString;
    case pgtype::VarChar:
    case pgtype::BpChar:
        // The modifier holds the length plus 4: varchar(20) arrives as 24 and gives 20, while a
        // column without a length has -1 and gives 0.
        Size = Modifier > 4 ? Modifier - 4 : 0;
        return ftString;
    case pgtype::Text:
        return ftString;
    default:
        ReadOnly = true;
        return ftString;
    }
}

TPgConnection& TPgDataSet::Connect() {
    TPgConnection* connection = Connection();
    // DatabaseError raises, so the pointer is not null below.
    if (!connection) DatabaseError("No Connection given", this);
    connection->Session(this);
    return *connection;
}

void TPgDataSet::ClearColumnDefs() {
    FieldDefs()->Clear();
    FTypes.clear();
}

TFieldDef* TPgDataSet::AddColumnDef(const String& Name, unsigned Oid, int Modifier) {
    Integer size = 0;
    bool readOnly = false;
    const TFieldType type = PgFieldType(Oid, Modifier, size, readOnly);
    TFieldDef* def = FieldDefs()->Add(UniqueFieldName(*FieldDefs(), Name), type, size);
    if (readOnly) def->SetAttributes(TFieldAttributes{TFieldAttribute::faReadonly});
    // One oid goes in per definition, in the same order, since ColumnType looks it up by field
    // index.
    FTypes.push_back(Oid);
    return def;
}

namespace {

int HexDigit(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}

String DecodeBytea(std::string_view Text) {
    if (Text.starts_with("\\x")) {
        String bytes;
        bytes.reserve((Text.size() - 2) / 2);
        // Two digits make a byte: "\x4a6f" reserves (6 - 2) / 2 = 2 bytes and yields 0x4A and
        // 0x6F.
        for (std::size_t i = 2; i + 1 < Text.size(); i += 2)
            bytes += static_cast<char>(HexDigit(Text[i]) * 16 + HexDigit(Text[i + 1]));
        return bytes;
    }
    // The older escape format, should a server still send it.
    std::size_t n = 0;
    // The view need not end in a zero byte, which libpq requires, hence the String copy. libpq
    // allocates the result, so it is copied and then released with PQfreemem.
    unsigned char* raw =
        PQunescapeBytea(reinterpret_cast<const unsigned char*>(String(Text).c_str()), &n);
    String bytes(reinterpret_cast<const char*>(raw), raw ? n : 0);
    PQfreemem(raw);
    return bytes;
}

// A column's text as the value its kind keeps: integers and booleans as Int64,
// floats as double, bytea as its bytes, a zoned timestamp as the session's local
// time, the rest as text.
TFieldValue Decode(unsigned Oid, std::string_view Text) {
    switch (Oid) {
    case pgtype::Bool:
        return Int64{Text == "t" ? 1 : 0};
    case pgtype::Int2:
    case pgtype::Int4:
    case pgtype::Int8: {
        Int64 v = 0;
        std::from_chars(Text.data(), Text.data() + Text.size(), v);
        return v;
    }
    case pgtype::Float4:
    case pgtype::Float8:
    case pgtype::Numeric: {
        double d = 0;
        if (std::from_chars(Text.data(), Text.data() + Text.size(), d).ec == std::errc()) return d;
        return String(Text); // NaN, Infinity: the field reads them from text
    }
    case pgtype::Bytea:
        return DecodeBytea(Text);
    case pgtype::TimestampTz:
        // "2024-05-31 14:05:09.25+02": the offset is the session's own zone, and
        // text without one reads back in that zone.
        if (Text.size() > 19) {
            // Date and time to the second take 19 characters, so searching from there passes over
            // the date's hyphens. The example is cut at index 22 and keeps its fraction.
            const auto zone = Text.find_first_of("+-", 19);
            if (zone != std::string_view::npos) Text = Text.substr(0, zone);
        }
        return String(Text);
    default:
        return String(Text);
    }
}

} // namespace

void TPgDataSet::ReadRow(const TPgResult& Result, int Row, TRecordBuffer& Buffer) const {
    // The result may hold more columns than there are fields, such as a trailing ctid; those are
    // not read here.
    const Integer n = ColumnCount();
    Buffer.resize(static_cast<std::size_t>(n));
    for (Integer i = 0; i < n; ++i) {
        TFieldValue& v = Buffer[static_cast<std::size_t>(i)];
        const int column = static_cast<int>(i);
        // Null is tested before decoding, because an empty text is a value in its own right.
        if (Result.IsNull(Row, column))
            v = std::monostate{};
        else
            v = ColumnField(i)->FromStorage(Decode(ColumnType(i), Result.Text(Row, column)));
    }
}

TPgValue TPgDataSet::ValueOf(Integer Index, const TRecordBuffer& Buffer) const {
    // A boolean's 0 and 1 are what the server reads as false and true.
    return PgValue(ColumnField(Index)->ToStorage(Buffer[static_cast<std::size_t>(Index)]),
                   ColumnType(Index) == pgtype::Bytea);
}

} // namespace vcl
