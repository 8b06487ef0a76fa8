/*
 * Writes a component tree as form text, or the value of one property alone. WriteComponent emits
 * an object's header, passes its properties to WriteProperties and recurses through GetChildren.
 * Objects held by properties lead back to WriteProperties, with FPrefix carrying the dotted path
 * and FLevel the indent. Values that DefineProperties callbacks write come in through
 * WriteInteger, WriteString and their siblings, where BeginValue places the separators. During
 * WriteValueText, FSeeking makes the same callbacks answer for a single name, without the name or
 * line break around the value.
 */
#include "vcl/classes/FormWriter.h"

#include "vcl/classes/Collection.h"
#include "vcl/classes/Component.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormSyntax.h"
#include "vcl/classes/FormText.h"
#include "vcl/classes/GlobalFixup.h"
#include "vcl/classes/KeptState.h"
#include "vcl/classes/Placeholder.h"
#include "vcl/classes/Streams.h"
#include "vcl/classes/Strings.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace vcl {

VCL_IMPLEMENT_CLASS(TFormWriter, "TFormWriter", )

using enum TComponentStateFlag;

namespace {

void AppendCode(String& Out, std::uint32_t Code) {
    Out += '#';
    Out += IntToStr(static_cast<Integer>(Code));
}

} // namespace

void AppendQuotedString(String& Out, std::string_view Value, bool Ascii) {
    if (Value.empty()) {
        Out += "''";
        return;
    }
    bool quoted = false;
    // Opens or closes the quotes only when the state changes, so runs of text and codes alternate:
    // a, line feed, b becomes 'a'#10'b'.
    auto quote = [&](bool On) {
        if (quoted != On) Out += '\'';
        quoted = On;
    };
    for (std::size_t i = 0; i < Value.size();) {
        auto c = static_cast<unsigned char>(Value[i]);
        // Control characters are written as codes in both modes; a raw line break inside quotes
        // would split the literal.
        if (c < ' ' || c == 0x7F) {
            quote(false);
            AppendCode(Out, c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            quote(true);
            // A quote inside the text is doubled: it's becomes 'it''s'.
            if (c == '\'') Out += '\'';
            Out += char(c);
            ++i;
            continue;
        }
        // Bytes that are not UTF-8 become U+FFFD: one of them would make the whole
        // file read back as a code page.
        std::size_t n = Utf8SequenceLength(Value, i);
        std::string_view ch = n > 0 ? Value.substr(i, n) : "\xEF\xBF\xBD";
        i += n > 0 ? n : 1;
        if (!Ascii) {
            quote(true);
            Out += ch;
            continue;
        }
        // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or
        // four bytes. For C3 A9 this gives 3, and the loop makes it 3 << 6 | 0x29 = 233, written
        // #233.
        std::uint32_t cp = static_cast<unsigned char>(ch[0]) & (0x7Fu >> ch.size());
        for (std::size_t k = 1; k < ch.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(ch[k]) & 0x3Fu);
        quote(false);
        // Codes are UTF-16 units, so a character above U+FFFF takes a surrogate pair: U+1F600
        // leaves 0xF600 and becomes #55357#56832.
        if (cp > 0xFFFF) {
            AppendCode(Out, 0xD800 + ((cp - 0x10000) >> 10));
            AppendCode(Out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            AppendCode(Out, cp);
        }
    }
    quote(false);
}

void AppendFloatLiteral(String& Out, double Value) {
    // Infinities and NaN have no literal in the form text, so they raise before this function
    // appends anything.
    if (!std::isfinite(Value)) throw EWriteError("Invalid floating point value");
    String s = FloatToStr(Value);
    // Keep the value a float when read back: 2 is written 2.0.
    if (s.find_first_of(".eE") == String::npos) s += ".0";
    Out += s;
}

void AppendBinaryLiteral(String& Out, const std::uint8_t* Data, std::size_t Size, Integer Level,
                         bool OneLine) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    constexpr std::size_t LineBytes = 32;
    Out += '{';
    for (std::size_t i = 0; i < Size; ++i) {
        // Breaks before bytes 0, 32, 64 and so on, which puts up to 64 digits on a line. Empty
        // data gives {} without a break, and the closing brace stays on the last line of digits.
        if (i % LineBytes == 0 && !OneLine) {
            Out += '\n';
            Out.append(static_cast<std::size_t>(Level + 1) * 2, ' ');
        }
        Out += Digits[Data[i] >> 4];
        Out += Digits[Data[i] & 15];
    }
    Out += '}';
}

namespace {

void AppendInt(String& Out, Int64 Value) {
    // The longest Int64 takes 20 characters with its sign, so to_chars cannot run out of room
    // here.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, Value);
    Out.append(buf, r.ptr);
}

bool IsStringKind(TTypeKind K) {
    return K == TTypeKind::tkString || K == TTypeKind::tkLString || K == TTypeKind::tkWString ||
           K == TTypeKind::tkUString;
}

} // namespace

TFormWriter::TFormWriter(String& Output, bool OneLine) : FOut(Output), FOneLine(OneLine) {}

// ---------------------------------------------------------------- layout

void TFormWriter::Indent(Integer Level) {
    if (!FOneLine) FOut.append(static_cast<std::size_t>(Level) * 2, ' ');
}

// Starts a property under the current prefix, so Name inside Font comes out as Font.Name. It also
// resets the value state, so that the first value follows the equals sign directly.
void TFormWriter::BeginProperty(std::string_view Name) {
    Indent(FLevel);
    FOut += FPrefix;
    FOut += Name;
    FOut += " = ";
    FFirstValue = true;
    FListDepth = 0;
}

// The one-line layout ends with a space, which parts the property from the next one or from an
// item's end.
void TFormWriter::EndProperty() { FOut += FOneLine ? ' ' : '\n'; }

// Called before a value is appended. Inside a list in the multi-line layout each value, the first
// included, gets its own line, one level deeper per open list. Otherwise a space goes before each
// value except the first.
void TFormWriter::BeginValue() {
    if (FListDepth > 0 && !FOneLine) {
        FOut += '\n';
        Indent(FLevel + FListDepth);
    } else if (!FFirstValue) {
        FOut += ' ';
    }
    FFirstValue = false;
}

// ---------------------------------------------------------------- components

void TFormWriter::WriteRootComponent(TComponent* Root) {
    // FRoot stays set for the whole write, because ReferenceName builds its paths relative to it.
    FRoot = Root;
    FLevel = 0;
    WriteComponent(Root, Root);
}

void TFormWriter::WriteComponent(TComponent* Component, TComponent* ChildRoot) {
    Component->SetComponentState(csWriting, true);
    // A frame inline in a form owns its components: they are written inside it
    // (those its own form makes are found again by name when read).
    bool isInline = Component->ComponentState().Contains(csInline);
    if (isInline) ChildRoot = Component;
    // Has to come before the kept state is read below, since the header depends on it.
    if (auto* standIn = dynamic_cast<TStandIn*>(Component)) standIn->UpdateKeptState();
    const TKeptState* kept = Component->KeptState();
    Indent(FLevel);
    // Inline wins over inherited when both apply.
    FOut += isInline ? "inline " : kept && kept->Inherited ? "inherited " : "object ";
    if (!Component->Name().empty()) {
        FOut += Component->Name();
        FOut += ": ";
    }
    FOut += Component->ClassName();
    // A negative index means that none was given; 0 is a real position and is written as [0].
    if (kept && kept->CreationIndex >= 0) {
        FOut += " [";
        AppendInt(FOut, kept->CreationIndex);
        FOut += ']';
    }
    FOut += '\n';
    ++FLevel;
    try {
        WriteProperties(Component, Component);
        // Sub-components are stored as properties of their owner, never as children.
        Component->GetChildren(
            [&](TComponent* Child) {
                if (!Child->ComponentStyle().Contains(TComponentStyleFlag::csSubComponent))
                    WriteComponent(Child, ChildRoot);
            },
            ChildRoot);
    } catch (...) {
        // The flag is cleared on the error path as well, or the component would still count as
        // being written after a failed save.
        Component->SetComponentState(csWriting, false);
        throw;
    }
    --FLevel;
    Indent(FLevel);
    FOut += "end\n";
    Component->SetComponentState(csWriting, false);
}

// Context is the component whose sub-components may be written in place; WriteObjectProperty
// compares owners with it. Published properties come first, then defined ones, then kept ones. For
// a Verbatim object the first two groups are skipped and the kept list is all that is written.
void TFormWriter::WriteProperties(TObject* Instance, TComponent* Context) {
    auto* persistent = dynamic_cast<TPersistent*>(Instance);
    const TKeptState* kept = persistent ? persistent->KeptState() : nullptr;
    if (!kept || !kept->Verbatim) {
        for (const TPropInfo& p : Instance->ClassType()->Properties)
            if (p.IsStored(Instance)) WriteProperty(Instance, p, Context);
        if (persistent) {
            // DefinedName looks up spellings on the object being defined. The previous one is put
            // back afterwards, so a nested call does not leave its caller with the wrong object.
            const TPersistent* outer = std::exchange(FDefining, persistent);
            persistent->DefineProperties(*this);
            FDefining = outer;
        }
    }
    if (kept) WriteKeptProperties(*kept);
}

// What a form read in keeping mode gave and this program does not know, after
// what it knows, in the order it was read.
void TFormWriter::WriteKeptProperties(const TKeptState& Kept) {
    TFormLayout layout;
    layout.OneLine = FOneLine;
    layout.Ascii = FAscii;
    for (const TKeptProperty& p : Kept.Properties) {
        BeginProperty(p.Name);
        // Uses the printer of the syntax tree at the current level, so kept values are indented
        // like the properties written before them.
        AppendFormValue(FOut, p.Value, FLevel, layout);
        EndProperty();
    }
}

// Gives back the spelling kept with the object for a defined property, or Name itself when there
// is none. The result is a view into one of the two and must be used while that string exists.
std::string_view TFormWriter::DefinedName(std::string_view Name) const {
    if (const TKeptState* kept = FDefining ? FDefining->KeptState() : nullptr)
        for (const auto& [defined, written] : kept->Spellings)
            if (SameTextView(defined, Name)) return written;
    return Name;
}

void TFormWriter::WriteProperty(TObject* Instance, const TPropInfo& Prop, TComponent* Context) {
    TTypeKind kind = Prop.PropType->Kind;
    if (kind == TTypeKind::tkClass) {
        WriteObjectProperty(Instance, Prop, Context);
        return;
    }
    // What cannot be read back is not written.
    if (!Prop.Writable()) return;
    TPropValue v = Prop.Get(Instance);
    // Values that match the default are left out, and what counts as the default depends on the
    // kind. Methods without a name and empty strings are dropped; a float is compared with its
    // default, or with 0 if it has none. An ordinal or set is dropped only if it has a default,
    // equals it and is not marked StoredAtDefault, so without a default even 0 is written.
    if (kind == TTypeKind::tkMethod) {
        if (std::get<TMethod>(v).Name.empty()) return;
    } else if (kind == TTypeKind::tkFloat) {
        double d = std::get<double>(v);
        if (d == (Prop.HasDefault ? static_cast<double>(Prop.Default) : 0.0)) return;
    } else if (IsStringKind(kind)) {
        if (std::get<String>(v).empty()) return;
    } else if (Prop.HasDefault && !Prop.StoredAtDefault && std::get<Int64>(v) == Prop.Default) {
        return;
    }
    BeginProperty(Prop.Name);
    WriteValue(Instance, Prop);
    EndProperty();
}

void TFormWriter::WriteObjectProperty(TObject* Instance, const TPropInfo& Prop,
                                      TComponent* Context) {
    TObject* value = std::get<TObject*>(Prop.Get(Instance));
    // A null object leaves no line at all, not a nil.
    if (!value) return;
    // Collections are filled in place, item by item; an empty one is stored as
    // <>, so that reading clears what the constructor put there.
    if (auto* collection = dynamic_cast<TCollection*>(value)) {
        BeginProperty(Prop.Name);
        WriteCollection(collection, Context);
        EndProperty();
        return;
    }
    auto* component = dynamic_cast<TComponent*>(value);
    // Only a sub-component that Context itself owns is written out in place. Any other component,
    // even a sub-component of something else, is written as a reference by name.
    bool isSubComponent = component && component->Owner() == Context &&
                          component->ComponentStyle().Contains(TComponentStyleFlag::csSubComponent);
    if (component && !isSubComponent) {
        if (!Prop.Writable()) return;
        String name = ReferenceName(component);
        // Without a name somewhere on the path there is nothing the form could refer to, so the
        // property is left out.
        if (name.empty()) return;
        BeginProperty(Prop.Name);
        FOut += name;
        EndProperty();
        return;
    }
    // A sub-object or sub-component: its own properties, under this one's name.
    for (const TObject* o : FPath)
        if (o == value) return;
    // FPath holds the objects being expanded at the moment; the check above ends the recursion
    // when a property leads back to one of them.
    FPath.push_back(value);
    // Remembers the length so that nested prefixes can be cut back: inside A the prefix is A. and
    // inside its B it is A.B. until the resize.
    std::size_t prefix = FPrefix.size();
    FPrefix += Prop.Name;
    FPrefix += '.';
    // A sub-component becomes the context for its own properties, since its sub-components are
    // owned by it and not by the outer component.
    WriteProperties(value, isSubComponent ? component : Context);
    FPrefix.resize(prefix);
    FPath.pop_back();
}

void TFormWriter::WriteCollection(TCollection* Collection, TComponent* Context) {
    FOut += '<';
    String prefix;
    // Properties of an item are named from the item, not from the collection's owner, so the
    // dotted prefix is set aside here and put back after the last item.
    std::swap(prefix, FPrefix);
    for (Integer i = 0, n = Collection->Count(); i < n; ++i) {
        if (FOneLine) {
            if (i > 0) FOut += ' ';
        } else {
            FOut += '\n';
            Indent(FLevel + 1);
        }
        FOut += FOneLine ? "item " : "item\n";
        // The item keyword and its end stand one level below the property, and the item's own
        // properties two, the same layout AppendFormValue gives.
        FLevel += 2;
        WriteProperties(Collection->Items(i), Context);
        FLevel -= 2;
        Indent(FLevel + 1);
        FOut += "end";
    }
    std::swap(prefix, FPrefix);
    FOut += '>';
}

void TFormWriter::WriteBinary(const std::uint8_t* Data, std::size_t Size) {
    AppendBinaryLiteral(FOut, Data, Size, FLevel, FOneLine);
}

// Walks up the owners and puts their names in front, leaving out the root being written: Edit1
// owned by Frame1 in the root gives Frame1.Edit1. An unnamed component or owner on the way makes
// the result empty.
String TFormWriter::ReferenceName(const TComponent* Component) const {
    if (Component == FRoot) return FRoot->Name();
    String path = Component->Name();
    if (path.empty()) return {};
    // Inside a frame: Frame1.Edit1; in another root: Form2.Edit1.
    for (const TComponent* o = Component->Owner(); o && o != FRoot; o = o->Owner()) {
        if (o->Name().empty()) return {};
        path = o->Name() + "." + path;
        // A root the application made (and owns) starts the path.
        if (FindGlobalComponent(o->Name()) == o) break;
    }
    return path;
}

// ---------------------------------------------------------------- values

void TFormWriter::WriteValue(TObject* Instance, const TPropInfo& Prop) {
    PTypeInfo type = Prop.PropType;
    TPropValue v = Prop.Get(Instance);
    switch (type->Kind) {
    case TTypeKind::tkSet:
        WriteSet(type, std::get<Int64>(v));
        break;
    case TTypeKind::tkFloat:
        AppendFloatLiteral(FOut, std::get<double>(v));
        break;
    case TTypeKind::tkMethod: {
        const TMethod& m = std::get<TMethod>(v);
        // The nil shows up only in property text, as WriteProperty returns before this point for a
        // method without a name.
        FOut += m.Name.empty() ? String("nil") : m.Name;
        break;
    }
    // Reached from WriteValueText, because WriteProperty passes class properties to
    // WriteObjectProperty. Here null is shown as nil, and an object that is no collection,
    // reference or string list is shown as its class name in parentheses.
    case TTypeKind::tkClass: {
        TObject* o = std::get<TObject*>(v);
        auto* c = dynamic_cast<TComponent*>(o);
        if (!o)
            FOut += "nil";
        else if (auto* collection = dynamic_cast<TCollection*>(o))
            WriteCollection(collection, dynamic_cast<TComponent*>(Instance));
        else if (c && !c->ComponentStyle().Contains(TComponentStyleFlag::csSubComponent))
            FOut += ReferenceName(c);
        else if (auto* strings = dynamic_cast<TStrings*>(o))
            WriteStrings(*strings);
        else
            FOut += "(" + o->ClassName() + ")";
        break;
    }
    default:
        if (IsStringKind(type->Kind))
            AppendQuotedString(FOut, std::get<String>(v), FAscii);
        else if (type->IsOrdinal())
            WriteOrdinal(type, std::get<Int64>(v));
        else
            throw EWriteError("Property " + Prop.Name + " cannot be written");
    }
}

// A string list as its Strings value: ('AK' 'AL').
void TFormWriter::WriteStrings(const TStrings& Strings) {
    // WriteValueText gets here without BeginProperty, so the list state has to be reset first.
    FListDepth = 0;
    FFirstValue = true;
    WriteListBegin();
    for (Integer i = 0; i < Strings.Count(); ++i)
        WriteString(Strings.Strings(i));
    WriteListEnd();
}

void TFormWriter::WriteOrdinal(PTypeInfo Type, Int64 Value) {
    switch (Type->Kind) {
    case TTypeKind::tkEnumeration:
        FOut += GetEnumName(Type, Value);
        return;
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
        AppendQuotedString(FOut, CharToUtf8(static_cast<Char>(Value)), FAscii);
        return;
    default:
        break;
    }
    String ident;
    // The type may have no name for this value; it then falls back to hex or decimal digits.
    if (Type->IntToIdent && Type->IntToIdent(Value, ident)) {
        FOut += ident;
    } else if (Type->HexDigits > 0) {
        UInt64 bits = static_cast<UInt64>(Value);
        // Cuts a sign-extended value down to the type's width: -1 with 8 digits becomes $FFFFFFFF,
        // not sixteen Fs. At 16 digits the mask is skipped, since a shift by 64 bits is undefined.
        if (Type->HexDigits < 16) bits &= (UInt64{1} << (Type->HexDigits * 4)) - 1;
        FOut += '$';
        FOut += IntToHex(bits, Type->HexDigits);
    } else {
        AppendInt(FOut, Value);
    }
}

void TFormWriter::WriteSet(PTypeInfo Type, Int64 Bits) {
    FOut += '[';
    bool first = true;
    // Bit i stands for the element with ordinal i, so bits 5 are elements 0 and 2, written [0, 2]
    // when the type names no element type. No bits give [].
    for (Int64 i = 0; i < 64; ++i) {
        if (!(static_cast<UInt64>(Bits) >> i & 1)) continue;
        if (!first) FOut += ", ";
        first = false;
        if (Type->CompType)
            WriteOrdinal(Type->CompType, i);
        else
            AppendInt(FOut, i);
    }
    FOut += ']';
}

// ---------------------------------------------------------------- property text

bool TFormWriter::WriteValueText(TObject* Instance, std::string_view Name, TComponent* Root) {
    FRoot = Root;
    if (PPropInfo p = FindPropInfo(Instance->ClassType(), Name)) {
        WriteValue(Instance, *p);
        return true;
    }
    FSeeking = true;
    FSeekName = Name;
    FFound = false;
    if (auto* persistent = dynamic_cast<TPersistent*>(Instance))
        persistent->DefineProperties(*this);
    FSeeking = false;
    return FFound;
}

// ---------------------------------------------------------------- TFiler and TWriter

// Writing a form: the data when there is any. Property text: the one asked for.
bool TFormWriter::WantsDefined(const String& Name, bool HasData) {
    // HasData matters only when writing a form; the property asked for by name is written even
    // when it has no data. The first match sets FFound, and later ones are refused.
    if (!FSeeking) return HasData;
    if (FFound || !SameTextView(Name, FSeekName)) return false;
    FFound = true;
    return true;
}

void TFormWriter::DefineProperty(const String& Name, const TReaderProc&,
                                 const TWriterProc& WriteData, bool HasData) {
    // WriteData is tested first because WantsDefined marks the name as found; a property that
    // cannot be written must not count.
    if (!WriteData || !WantsDefined(Name, HasData)) return;
    if (FSeeking)
        FFirstValue = true;
    else
        BeginProperty(DefinedName(Name));
    WriteData(*this);
    if (!FSeeking) EndProperty();
}

void TFormWriter::DefineBinaryProperty(const String& Name, const TStreamProc&,
                                       const TStreamProc& WriteData, bool HasData) {
    if (!WriteData || !WantsDefined(Name, HasData)) return;
    // The bytes are collected in memory first, because the literal is laid out from one block of
    // known size.
    TMemoryStream data;
    WriteData(data);
    if (!FSeeking) BeginProperty(DefinedName(Name));
    WriteBinary(data.Memory(), static_cast<std::size_t>(data.Size()));
    if (!FSeeking) EndProperty();
}

void TFormWriter::WriteInteger(Int64 Value) {
    BeginValue();
    AppendInt(FOut, Value);
}

void TFormWriter::WriteFloat(double Value) {
    BeginValue();
    AppendFloatLiteral(FOut, Value);
}

void TFormWriter::WriteString(const String& Value) {
    BeginValue();
    AppendQuotedString(FOut, Value, FAscii);
}

void TFormWriter::WriteIdent(const String& Value) {
    BeginValue();
    FOut += Value;
}

void TFormWriter::WriteBoolean(bool Value) {
    BeginValue();
    FOut += Value ? "True" : "False";
}

void TFormWriter::WriteListBegin() {
    // Runs before the depth goes up, so a nested list is placed as an element of the list around
    // it.
    BeginValue();
    FOut += '(';
    ++FListDepth;
    FFirstValue = true;
}

void TFormWriter::WriteListEnd() {
    --FListDepth;
    FOut += ')';
    // The closed list counts as a value of the enclosing one, so what follows it is separated from
    // it.
    FFirstValue = false;
}

} // namespace vcl
