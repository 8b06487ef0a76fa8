// The syntax of a form file without its classes: a tree of objects, properties and
// values, and its printer in the layout TFormWriter writes, so that a file read
// and printed again comes back as the writer would have written it.
//
//   TFormObject form = ParseFormSyntax(text, "main.vfm");
//   String canonical = PrintFormSyntax(form);
#pragma once

#include "vcl/classes/FormParser.h"

#include <vector>

namespace vcl {

struct TFormItem;

enum class TFormValueKind : std::uint8_t {
    Ident,     // clRed, True, nil, Null, Frame1.Edit1
    Integer,   // 12, -3, $FF00000F
    Float,     // 2.5
    String,    // 'caf'#233
    Binary,    // { 0A1B }
    Set,       // [akLeft, akTop]
    List,      // ( 'a' 'b' ), (316 89)
    Collection // < item ... end >
};

struct TFormValue {
    TFormValueKind Kind = TFormValueKind::Ident;
    // Ident: the name as written. Integer and Float: the printed form (decimal
    // digits without leading zeros, hex digits as many as written, floats as the
    // writer writes a double: 2.500000000000000000 is 2.5). String: the decoded
    // text in UTF-8.
    String Text;
    Int64 Int = 0;                    // Integer
    double Float = 0;                 // Float
    std::vector<std::uint8_t> Bytes;  // Binary
    std::vector<TFormValue> Elements; // Set, List
    std::vector<TFormItem> Items;     // Collection

    // Same syntax: lines do not count.
    bool operator==(const TFormValue& Other) const;
};

struct TFormProperty {
    String Name; // dotted as written: Font.Name
    TFormValue Value;
    Integer Line = 0;

    bool operator==(const TFormProperty& Other) const;
};

struct TFormItem {
    std::vector<TFormProperty> Properties;
    // item [N]: an index after the keyword, -1 without one.
    Int64 Index = -1;
    Integer Line = 0;

    bool operator==(const TFormItem& Other) const;
};

enum class TFormObjectKind : std::uint8_t { Object, Inherited, Inline };

struct TFormObject {
    TFormObjectKind Kind = TFormObjectKind::Object;
    String Name; // empty for an object without one
    String ClassName;
    // [N] after the class name: the position in the ancestor's creation order, -1
    // without one.
    Int64 Index = -1;
    Integer Line = 0;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;

    bool operator==(const TFormObject& Other) const;
};

// The whole text: one object and nothing after it. Errors raise EParserError
// "FILE:LINE: message".
TFormObject ParseFormSyntax(std::string_view Text, const String& FileName);
// The object at P's token (object, inherited or inline ... end); P is left after
// its end.
TFormObject ParseFormObject(TFormParser& P);
// The property at P's token (Name = value); P is left after its value.
TFormProperty ParseFormProperty(TFormParser& P);
// The value at P's token; P is left on the token after it.
TFormValue ParseFormValue(TFormParser& P);

struct TFormLayout {
    // Lists, collections and binary data on one line, as property text shows them.
    bool OneLine = false;
    // Characters above 127 as #NNN codes (UTF-16 code units).
    bool Ascii = false;
};

// The value as the writer lays it out for a property at indent Level (two spaces
// each): list elements, collection items and binary lines one level deeper.
void AppendFormValue(String& Out, const TFormValue& Value, Integer Level, TFormLayout Layout = {});
// "Name = value" and a line break, at indent Level (a space instead of the line
// break when one-line).
void AppendFormProperty(String& Out, const TFormProperty& Property, Integer Level,
                        TFormLayout Layout = {});
void AppendFormObject(String& Out, const TFormObject& Object, Integer Level,
                      TFormLayout Layout = {});
// The file's canonical text.
String PrintFormSyntax(const TFormObject& Root, TFormLayout Layout = {});
// One value as text: FormValueText(v, {.OneLine = true}) gives "('a' 'b')".
String FormValueText(const TFormValue& Value, TFormLayout Layout = {});

} // namespace vcl
