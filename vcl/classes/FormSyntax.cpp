/*
 * Parses form text into a tree of plain structs and prints such a tree back, without looking up a
 * class or creating a component. TSyntaxReader walks down the grammar: Object reads properties and
 * nested objects, Property reads a Value, and Value comes back to Property through collection
 * items. These methods start on the first token of their construct and leave the parser on the
 * token after it, which is what lets them call one another. The Append functions mirror that
 * recursion over the finished tree, passing the indent level down and adding to a single output
 * string.
 */
#include "vcl/classes/FormSyntax.h"

#include "vcl/classes/FormWriter.h"

namespace vcl {

namespace {

// Deeper than any form people build; a limit keeps a hostile file off the stack's end.
constexpr Integer MaxNesting = 256;

// One reader serves one ParseForm call: it holds the nesting depth, while the position in the text
// lives in the parser it refers to. The depth therefore starts at zero on every such call, even
// when several share a parser.
class TSyntaxReader {
public:
    explicit TSyntaxReader(TFormParser& P) : FP(P) {}

    TFormObject Object();
    TFormProperty Property();
    TFormValue Value();

private:
    // Objects and bracketed values share the count, so 200 nested objects around lists nested 57
    // deep are refused at level 257. An error leaves the count raised, which does not matter
    // because the exception ends the reader too.
    void Enter(Integer Line) {
        if (++FDepth > MaxNesting) FP.Fail<EParserError>(Line, "Form nests too deep");
    }
    void Leave() { --FDepth; }
    // Checked inside the loops that wait for a closing token, so that text cut short is reported
    // as such and not as a missing property or item.
    void AtEnd() const {
        if (FP.Token() == TFormToken::Eof) FP.Error("Unexpected end of file");
    }
    Int64 Index();
    void Elements(TFormValue& V, char Close, bool Commas);
    void Items(TFormValue& V);

    TFormParser& FP;
    Integer FDepth = 0;
};

// These words open a child inside an object's body, so a property there cannot start with one of
// them.
bool IsObjectKeyword(const TFormParser& P) {
    return P.IsIdent("object") || P.IsIdent("inherited") || P.IsIdent("inline");
}

// [N] after an object's class or an item's keyword.
Int64 TSyntaxReader::Index() {
    // Absence is -1 because [0] is a real index. A negative number in the brackets is refused, so
    // the two cannot be confused.
    if (!FP.IsSymbol('[')) return -1;
    FP.Next();
    if (FP.Token() != TFormToken::Integer || FP.IntValue() < 0) FP.Error("Number expected");
    Int64 index = FP.IntValue();
    FP.Next();
    FP.ExpectSymbol(']');
    return index;
}

TFormObject TSyntaxReader::Object() {
    TFormObject o;
    o.Line = FP.Line();
    Enter(o.Line);
    if (!IsObjectKeyword(FP)) {
        AtEnd();
        FP.Error("'object' expected");
    }
    o.Kind = FP.IsIdent("inherited") ? TFormObjectKind::Inherited
             : FP.IsIdent("inline")  ? TFormObjectKind::Inline
                                     : TFormObjectKind::Object;
    FP.Next();
    // object TFoo and object : TFoo have no name; object Foo: TFoo has one.
    if (!FP.IsSymbol(':')) o.ClassName = FP.ExpectIdent();
    // The first identifier was taken for the class; a colon after it shows that it was the name.
    // With Foo: TFoo, ClassName first holds Foo, which then moves to Name as TFoo takes its place.
    // With a leading colon the moved string is empty, and so is Name.
    if (FP.IsSymbol(':')) {
        FP.Next();
        o.Name = std::move(o.ClassName);
        o.ClassName = FP.ExpectIdent();
    }
    o.Index = Index();
    // Properties and children may alternate in the text, but they land in separate lists, so their
    // order relative to each other is lost and printing puts the properties first.
    while (!FP.IsIdent("end")) {
        AtEnd();
        if (IsObjectKeyword(FP))
            o.Children.push_back(Object());
        else
            o.Properties.push_back(Property());
    }
    FP.Next();
    Leave();
    return o;
}

TFormProperty TSyntaxReader::Property() {
    TFormProperty p;
    p.Line = FP.Line();
    if (FP.Token() != TFormToken::Ident) FP.Error("Property name expected");
    p.Name = FP.ExpectIdent();
    // The dotted parts are joined into one string: Font.Name stays a single property and does not
    // become a nested object.
    while (FP.IsSymbol('.')) {
        FP.Next();
        p.Name += '.';
        p.Name += FP.ExpectIdent();
    }
    FP.ExpectSymbol('=');
    p.Value = Value();
    return p;
}

TFormValue TSyntaxReader::Value() {
    TFormValue v;
    switch (FP.Token()) {
    case TFormToken::Integer:
        v.Kind = TFormValueKind::Integer;
        v.Int = FP.IntValue();
        // Text, not Int, is what is compared and printed later. A hex number keeps its digits,
        // only in upper case, while decimal 007 becomes 7.
        if (FP.HexDigits() > 0)
            v.Text = UpperCase(String(FP.Text()));
        else
            v.Text = IntToStr(v.Int);
        break;
    case TFormToken::Float:
        v.Kind = TFormValueKind::Float;
        v.Float = FP.FloatValue();
        // Built from the double and not from the source text, so 2.50 and 2.5 get the same Text
        // and compare equal.
        AppendFloatLiteral(v.Text, v.Float);
        break;
    case TFormToken::String:
        v.Kind = TFormValueKind::String;
        v.Text = FP.StringValue();
        break;
    case TFormToken::Binary:
        v.Kind = TFormValueKind::Binary;
        v.Bytes = FP.BinaryValue();
        break;
    case TFormToken::Ident:
        // A name, or a reference through a frame or another form: Frame1.Edit1.
        v.Text = FP.ExpectIdent();
        while (FP.IsSymbol('.')) {
            FP.Next();
            v.Text += '.';
            v.Text += FP.ExpectIdent();
        }
        // ExpectIdent has already moved past the name; falling through to the Next at the end
        // would swallow the token that follows.
        return v;
    default:
        // Only bracketed values can contain other values, so only they count towards the depth.
        Enter(FP.Line());
        if (FP.IsSymbol('[')) {
            v.Kind = TFormValueKind::Set;
            Elements(v, ']', true);
        } else if (FP.IsSymbol('(')) {
            v.Kind = TFormValueKind::List;
            Elements(v, ')', false);
        } else if (FP.IsSymbol('<')) {
            v.Kind = TFormValueKind::Collection;
            Items(v);
        } else {
            AtEnd();
            FP.Error("Invalid property value");
        }
        Leave();
        return v;
    }
    FP.Next();
    return v;
}

void TSyntaxReader::Elements(TFormValue& V, char Close, bool Commas) {
    FP.Next();
    while (!FP.IsSymbol(Close)) {
        AtEnd();
        // A comma is demanded before each element but the first, so [a b] fails here. A trailing
        // comma, as in [a,], passes here and fails at the next check, since ']' is neither a name
        // nor a number.
        if (Commas && !V.Elements.empty()) FP.ExpectSymbol(',');
        // A set holds names and numbers only.
        if (Commas && FP.Token() != TFormToken::Ident && FP.Token() != TFormToken::Integer) {
            AtEnd();
            FP.Error("Invalid set element");
        }
        V.Elements.push_back(Value());
    }
    FP.Next();
}

void TSyntaxReader::Items(TFormValue& V) {
    FP.Next();
    while (!FP.IsSymbol('>')) {
        AtEnd();
        TFormItem item;
        item.Line = FP.Line();
        if (!FP.IsIdent("item")) FP.Error("'item' expected");
        FP.Next();
        item.Index = Index();
        while (!FP.IsIdent("end")) {
            AtEnd();
            // An item has no child objects: whatever stands before its end is read as a property,
            // whose value may be another collection.
            item.Properties.push_back(Property());
        }
        FP.Next();
        V.Items.push_back(std::move(item));
    }
    FP.Next();
}

// ---------------------------------------------------------------- printing

void Indent(String& Out, Integer Level, TFormLayout Layout) {
    if (!Layout.OneLine) Out.append(static_cast<std::size_t>(Level) * 2, ' ');
}

// Before an element of a list or an item of a collection whose line has indent Level.
void Separate(String& Out, bool First, Integer Level, TFormLayout Layout) {
    // On one line a space goes between neighbours only, as in ('a' 'b'). Otherwise the first
    // element gets a line of its own too: with Level 1 that is a break and four spaces.
    if (Layout.OneLine) {
        if (!First) Out += ' ';
    } else {
        Out += '\n';
        Indent(Out, Level + 1, Layout);
    }
}

} // namespace

// ---------------------------------------------------------------- equality

bool TFormValue::operator==(const TFormValue& Other) const {
    // Int and Float are left out because Text already holds their printed form. Hence $0A and 10
    // differ although the numbers are equal, and so do names that differ only in case.
    return Kind == Other.Kind && Text == Other.Text && Bytes == Other.Bytes &&
           Elements == Other.Elements && Items == Other.Items;
}

bool TFormProperty::operator==(const TFormProperty& Other) const {
    return Name == Other.Name && Value == Other.Value;
}

bool TFormItem::operator==(const TFormItem& Other) const {
    return Index == Other.Index && Properties == Other.Properties;
}

bool TFormObject::operator==(const TFormObject& Other) const {
    return Kind == Other.Kind && Name == Other.Name && ClassName == Other.ClassName &&
           Index == Other.Index && Properties == Other.Properties && Children == Other.Children;
}

// ---------------------------------------------------------------- parsing

TFormObject ParseFormSyntax(std::string_view Text, const String& FileName) {
    TFormParser p(Text, FileName);
    TFormObject root = ParseFormObject(p);
    // ParseFormObject stops after the root's end, so anything that follows it has to be caught
    // here.
    if (p.Token() != TFormToken::Eof) p.Error("End of file expected");
    return root;
}

TFormObject ParseFormObject(TFormParser& P) { return TSyntaxReader(P).Object(); }

TFormProperty ParseFormProperty(TFormParser& P) { return TSyntaxReader(P).Property(); }

TFormValue ParseFormValue(TFormParser& P) { return TSyntaxReader(P).Value(); }

// ---------------------------------------------------------------- printing

void AppendFormValue(String& Out, const TFormValue& Value, Integer Level, TFormLayout Layout) {
    switch (Value.Kind) {
    case TFormValueKind::String:
        AppendQuotedString(Out, Value.Text, Layout.Ascii);
        return;
    case TFormValueKind::Binary:
        AppendBinaryLiteral(Out, Value.Bytes.data(), Value.Bytes.size(), Level, Layout.OneLine);
        return;
    case TFormValueKind::Set:
        Out += '[';
        // A set stays on one line in either layout.
        for (std::size_t i = 0; i < Value.Elements.size(); ++i) {
            if (i > 0) Out += ", ";
            AppendFormValue(Out, Value.Elements[i], Level, Layout);
        }
        Out += ']';
        return;
    case TFormValueKind::List:
        Out += '(';
        for (std::size_t i = 0; i < Value.Elements.size(); ++i) {
            Separate(Out, i == 0, Level, Layout);
            AppendFormValue(Out, Value.Elements[i], Level + 1, Layout);
        }
        Out += ')';
        return;
    case TFormValueKind::Collection:
        Out += '<';
        for (std::size_t i = 0; i < Value.Items.size(); ++i) {
            const TFormItem& item = Value.Items[i];
            Separate(Out, i == 0, Level, Layout);
            Out += "item";
            if (item.Index >= 0) {
                Out += " [" + IntToStr(item.Index) + "]";
            }
            Out += Layout.OneLine ? ' ' : '\n';
            // For a property at level 1 the item keyword and its end stand at four spaces and the
            // item's properties at six. On one line, the space that closes each property also
            // parts it from the end: <item A = 1 end>.
            for (const TFormProperty& p : item.Properties)
                AppendFormProperty(Out, p, Level + 2, Layout);
            Indent(Out, Level + 1, Layout);
            Out += "end";
        }
        Out += '>';
        return;
    default:
        // Names and numbers print from Text alone, so code that edits a tree must change Text; a
        // new Int or Float by itself does not show.
        Out += Value.Text;
    }
}

void AppendFormProperty(String& Out, const TFormProperty& Property, Integer Level,
                        TFormLayout Layout) {
    Indent(Out, Level, Layout);
    Out += Property.Name;
    Out += " = ";
    AppendFormValue(Out, Property.Value, Level, Layout);
    Out += Layout.OneLine ? ' ' : '\n';
}

void AppendFormObject(String& Out, const TFormObject& Object, Integer Level, TFormLayout Layout) {
    // Objects are always laid out on lines of their own.
    Layout.OneLine = false;
    Indent(Out, Level, Layout);
    Out += Object.Kind == TFormObjectKind::Inherited ? "inherited "
           : Object.Kind == TFormObjectKind::Inline  ? "inline "
                                                     : "object ";
    if (!Object.Name.empty()) {
        Out += Object.Name;
        Out += ": ";
    }
    Out += Object.ClassName;
    if (Object.Index >= 0) {
        Out += " [" + IntToStr(Object.Index) + "]";
    }
    Out += '\n';
    for (const TFormProperty& p : Object.Properties)
        AppendFormProperty(Out, p, Level + 1, Layout);
    for (const TFormObject& c : Object.Children)
        AppendFormObject(Out, c, Level + 1, Layout);
    Indent(Out, Level, Layout);
    Out += "end\n";
}

String PrintFormSyntax(const TFormObject& Root, TFormLayout Layout) {
    String out;
    AppendFormObject(out, Root, 0, Layout);
    return out;
}

String FormValueText(const TFormValue& Value, TFormLayout Layout) {
    String out;
    // Level 0 lays the value out as for an unindented property: list elements on their own lines
    // get two spaces.
    AppendFormValue(out, Value, 0, Layout);
    return out;
}

} // namespace vcl
