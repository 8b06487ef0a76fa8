/*
 * Turns property values into text for an object inspector and edited text back into values. A
 * property editor holds one instance and property pair per selected object; it reads the first for
 * display, compares them all in AllEqual, and writes through SetPropValueAll, which reports the
 * change to the designer once. Sets, classes and sub-components hand out further editors for their
 * parts, while references and events ask the designer for names, components and handlers. The
 * component editors at the end decide what a double-click on a component does, by default opening
 * the handler of its preferred event.
 */
#include "designide/DesignEditors.h"

#include "designide/EditorDialogs.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"

#include <cmath>
#include <cstdio>

namespace vcl {

VCL_IMPLEMENT_CLASS(TPropertyEditor, "TPropertyEditor", )
VCL_IMPLEMENT_CLASS(TOrdinalProperty, "TOrdinalProperty", )
VCL_IMPLEMENT_CLASS(TIntegerProperty, "TIntegerProperty", )
VCL_IMPLEMENT_CLASS(TCharProperty, "TCharProperty", )
VCL_IMPLEMENT_CLASS(TEnumProperty, "TEnumProperty", )
VCL_IMPLEMENT_CLASS(TBoolProperty, "TBoolProperty", )
VCL_IMPLEMENT_CLASS(TFloatProperty, "TFloatProperty", )
VCL_IMPLEMENT_CLASS(TStringProperty, "TStringProperty", )
VCL_IMPLEMENT_CLASS(TSetProperty, "TSetProperty", )
VCL_IMPLEMENT_CLASS(TSetElementProperty, "TSetElementProperty", )
VCL_IMPLEMENT_CLASS(TClassProperty, "TClassProperty", )
VCL_IMPLEMENT_CLASS(TComponentProperty, "TComponentProperty", )
VCL_IMPLEMENT_CLASS(TMethodProperty, "TMethodProperty", )
VCL_IMPLEMENT_CLASS(TColorProperty, "TColorProperty", )
VCL_IMPLEMENT_CLASS(TCursorProperty, "TCursorProperty", )
VCL_IMPLEMENT_CLASS(TFontProperty, "TFontProperty", )
VCL_IMPLEMENT_CLASS(TFontNameProperty, "TFontNameProperty", )
VCL_IMPLEMENT_CLASS(TCaptionProperty, "TCaptionProperty", )
VCL_IMPLEMENT_CLASS(TComponentNameProperty, "TComponentNameProperty", )
VCL_IMPLEMENT_CLASS(TCollectionProperty, "TCollectionProperty", )
VCL_IMPLEMENT_CLASS(TStringListProperty, "TStringListProperty", )
VCL_IMPLEMENT_CLASS(TComponentEditor, "TComponentEditor", )
VCL_IMPLEMENT_CLASS(TDefaultEditor, "TDefaultEditor", )

using enum TPropertyAttribute;

namespace {

// Marked noreturn so that the typed getters below can end in it without a return statement.
[[noreturn]] void InvalidValue() { throw EPropertyError("Invalid property value"); }

// Strips spaces and tabs at both ends and keeps inner ones: for " a b " b is 1, the last kept
// position is 3, and substr takes 3 characters. Text of blanks alone gives an empty string.
String Trimmed(const String& S) {
    const auto b = S.find_first_not_of(" \t");
    if (b == String::npos) return {};
    return S.substr(b, S.find_last_not_of(" \t") - b + 1);
}

} // namespace

// ---------------------------------------------------------------- TPropertyEditor

TPropertyEditor::TPropertyEditor(const IDesignerPtr& ADesigner, Integer APropCount)
    : FDesigner(ADesigner), FPropList(static_cast<std::size_t>(std::max(APropCount, 0))) {}

TPropertyEditor::~TPropertyEditor() = default;

// The constructor only sizes the list, so each index below PropCount has to be filled here before
// values are read or written: SetPropValueAll dereferences every PropInfo. An index outside the
// list throws from at().
void TPropertyEditor::SetPropEntry(Integer Index, TPersistent* AInstance, PPropInfo APropInfo) {
    FPropList.at(static_cast<std::size_t>(Index)) = {AInstance, APropInfo};
}

TPersistent* TPropertyEditor::GetComponent(Integer Index) {
    if (Index < 0 || Index >= PropCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FPropList[static_cast<std::size_t>(Index)].Instance;
}

String TPropertyEditor::GetName() {
    PPropInfo p = GetPropInfo();
    return p ? p->Name : String();
}

PTypeInfo TPropertyEditor::GetPropType() {
    PPropInfo p = GetPropInfo();
    return p ? p->PropType : nullptr;
}

// The base class cannot compare values it knows nothing about, so several objects count as
// different and GetVisualValue shows a blank. Editors that can compare override this.
bool TPropertyEditor::AllEqual() { return PropCount() <= 1; }

void TPropertyEditor::Edit() {
    // Without a dialog of its own, the ellipsis steps to the next value of the list.
    std::vector<String> values;
    // Collected first because the step needs both the position of the current value and the length
    // of the list. An empty list or a read-only editor leaves the value alone.
    GetValues([&](const String& S) { values.push_back(S); });
    if (values.empty() || GetAttributes().Contains(paReadOnly)) return;
    const String current = GetValue();
    std::size_t i = 0;
    while (i < values.size() && !SameText(values[i], current))
        ++i;
    // The modulo wraps from the last value to the first: with False and True listed and True
    // current, i is 1 and (1 + 1) % 2 selects False.
    SetValue(values[(i + 1) % values.size()]);
}

TPropertyAttributes TPropertyEditor::GetAttributes() { return {paMultiSelect, paRevertable}; }

// A blank stands for a selection whose values differ, while GetValue itself would still give the
// first object's value.
String TPropertyEditor::GetVisualValue() { return AllEqual() ? GetValue() : String(); }

void TPropertyEditor::Modified() {
    if (FDesigner) FDesigner->Modified();
}

TPropValue TPropertyEditor::GetPropValueAt(Integer Index) {
    const auto& e = FPropList.at(static_cast<std::size_t>(Index));
    return GetPropValue(e.Instance, e.PropInfo);
}

// Gives every selected object the same value, so an editor that changes only a part of a value,
// such as TSetElementProperty, must write object by object instead.
void TPropertyEditor::SetPropValueAll(const TPropValue& Value) {
    for (const auto& e : FPropList) {
        if (!e.PropInfo->Writable())
            throw EPropertyError("Property " + e.PropInfo->Name + " is read-only");
        SetPropValue(e.Instance, e.PropInfo, Value);
    }
    // Called after the loop, so one edit of many objects is one notification. Code that writes
    // without this method has to call Modified itself.
    Modified();
}

Int64 TPropertyEditor::GetOrdValue(Integer Index) { return detail::OrdOf(GetPropValueAt(Index)); }
void TPropertyEditor::SetOrdValue(Int64 Value) { SetPropValueAll(Value); }
double TPropertyEditor::GetFloatValue(Integer Index) {
    return detail::FloatOf(GetPropValueAt(Index));
}
void TPropertyEditor::SetFloatValue(double Value) { SetPropValueAll(Value); }

String TPropertyEditor::GetStrValue(Integer Index) {
    TPropValue v = GetPropValueAt(Index);
    // The variant must hold the requested type; another kind of value raises the property error
    // rather than being converted, unlike the ordinal and float getters, which go through a
    // conversion helper.
    if (auto* s = std::get_if<String>(&v)) return *s;
    InvalidValue();
}
void TPropertyEditor::SetStrValue(const String& Value) { SetPropValueAll(Value); }

TMethod TPropertyEditor::GetMethodValue(Integer Index) {
    TPropValue v = GetPropValueAt(Index);
    if (auto* m = std::get_if<TMethod>(&v)) return *m;
    InvalidValue();
}
void TPropertyEditor::SetMethodValue(const TMethod& Value) { SetPropValueAll(Value); }

TObject* TPropertyEditor::GetObjectValue(Integer Index) {
    TPropValue v = GetPropValueAt(Index);
    if (auto* o = std::get_if<TObject*>(&v)) return *o;
    InvalidValue();
}
void TPropertyEditor::SetObjectValue(TObject* Value) { SetPropValueAll(Value); }

// ---------------------------------------------------------------- ordinals

bool TOrdinalProperty::AllEqual() {
    // Index 0 is the reference for the others, so a single object is equal without entering the
    // loop.
    const Int64 first = GetOrdValue();
    for (Integer i = 1; i < PropCount(); ++i)
        if (GetOrdValue(i) != first) return false;
    return true;
}

TPropertyAttributes TOrdinalProperty::GetAttributes() { return {paMultiSelect, paRevertable}; }

String TIntegerProperty::GetValue() { return std::to_string(GetOrdValue()); }

void TIntegerProperty::SetValue(const String& Value) {
    Int64 v = 0;
    if (!TryStrToInt64(Trimmed(Value), v))
        throw EConvertError("'" + Value + "' is not a valid integer value");
    const PTypeInfo t = GetPropType();
    // The limits count only when the minimum is below the maximum; a type whose two limits are the
    // same is treated as having no range. With limits 0 and 255, 300 is refused before anything is
    // written.
    if (t && t->MinValue < t->MaxValue && (v < t->MinValue || v > t->MaxValue))
        throw EPropertyError("Value must be between " + std::to_string(t->MinValue) + " and " +
                             std::to_string(t->MaxValue));
    SetOrdValue(v);
}

String TCharProperty::GetValue() {
    const Int64 c = GetOrdValue();
    // Only visible ASCII is shown as itself: 65 gives A, while a space gives #32 and a line feed
    // #10, which would otherwise look empty in the inspector.
    if (c > 32 && c < 127) return String(1, static_cast<char>(c));
    return "#" + std::to_string(c);
}

// One character stands for its own code, so 7 means 55 and a lone # means 35; #65 means 65. The
// text is not trimmed, because a single space is a valid value with code 32.
void TCharProperty::SetValue(const String& Value) {
    Int64 c = 0;
    if (Value.size() == 1)
        c = static_cast<unsigned char>(Value[0]);
    else if (Value.size() > 1 && Value[0] == '#' && TryStrToInt64(Value.substr(1), c)) {
        const PTypeInfo t = GetPropType();
        // The upper limit applies only when the type has a positive maximum; a negative code is
        // refused in any case.
        if (c < 0 || (t && t->MaxValue > 0 && c > t->MaxValue)) InvalidValue();
    } else
        InvalidValue();
    SetOrdValue(c);
}

TPropertyAttributes TEnumProperty::GetAttributes() {
    return {paMultiSelect, paValueList, paSortList, paRevertable};
}

String TEnumProperty::GetValue() { return GetEnumName(GetPropType(), GetOrdValue()); }

void TEnumProperty::GetValues(const TGetStrProc& Proc) {
    for (const String& name : GetPropType()->EnumNames)
        Proc(name);
}

void TEnumProperty::SetValue(const String& Value) {
    const Int64 v = GetEnumValue(GetPropType(), Trimmed(Value));
    // GetEnumValue reports an unknown name as a negative number, which must not reach the property
    // as an ordinal.
    if (v < 0) InvalidValue();
    SetOrdValue(v);
}

TPropertyAttributes TBoolProperty::GetAttributes() {
    return TEnumProperty::GetAttributes() - TPropertyAttributes{paSortList};
}

// Any non-zero ordinal shows as True, whereas SetValue stores exactly 1 for it.
String TBoolProperty::GetValue() { return GetOrdValue() ? "True" : "False"; }

void TBoolProperty::GetValues(const TGetStrProc& Proc) {
    Proc("False");
    Proc("True");
}

void TBoolProperty::SetValue(const String& Value) {
    const String v = Trimmed(Value);
    if (SameText(v, "True"))
        SetOrdValue(1);
    else if (SameText(v, "False"))
        SetOrdValue(0);
    else
        InvalidValue();
}

// ---------------------------------------------------------------- floats and strings

bool TFloatProperty::AllEqual() {
    const double first = GetFloatValue();
    for (Integer i = 1; i < PropCount(); ++i)
        if (GetFloatValue(i) != first) return false;
    return true;
}

TPropertyAttributes TFloatProperty::GetAttributes() { return {paMultiSelect, paRevertable}; }

String TFloatProperty::GetValue() {
    // The shortest text that reads back as the same double.
    const double v = GetFloatValue();
    char buf[40];
    // A value like 0.1 already survives the round trip with 15 digits, one third needs 16, and the
    // sum of 0.1 and 0.2 needs 17. Seventeen significant digits are enough for any finite double,
    // so the last round needs no further fallback.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

void TFloatProperty::SetValue(const String& Value) {
    double v = 0;
    // Infinities and NaN are refused even if the conversion accepts them, so only finite numbers
    // reach the property.
    if (!TryStrToFloat(Trimmed(Value), v) || !std::isfinite(v))
        throw EConvertError("'" + Value + "' is not a valid floating point value");
    SetFloatValue(v);
}

bool TStringProperty::AllEqual() {
    const String first = GetStrValue();
    for (Integer i = 1; i < PropCount(); ++i)
        if (GetStrValue(i) != first) return false;
    return true;
}

TPropertyAttributes TStringProperty::GetAttributes() { return {paMultiSelect, paRevertable}; }
String TStringProperty::GetValue() { return GetStrValue(); }
// Stored exactly as typed: blanks at either end can be part of a string, so there is no trimming
// here as there is in the other editors.
void TStringProperty::SetValue(const String& Value) { SetStrValue(Value); }

TPropertyAttributes TComponentNameProperty::GetAttributes() {
    // A name has to pick out one component, since paths are built from names, so it is not offered
    // for a multi-selection.
    return TStringProperty::GetAttributes() - TPropertyAttributes{paMultiSelect};
}

TPropertyAttributes TCaptionProperty::GetAttributes() {
    // In the VCL this attribute makes the inspector apply the text while it is being typed, not
    // only when the edit is finished.
    return TStringProperty::GetAttributes() + TPropertyAttributes{paAutoUpdate};
}

// ---------------------------------------------------------------- sets

TPropertyAttributes TSetProperty::GetAttributes() {
    // The text itself is read-only in the inspector; the elements are switched through the
    // sub-properties from GetProperties.
    return {paMultiSelect, paSubProperties, paReadOnly, paRevertable};
}

String TSetProperty::GetValue() {
    const PTypeInfo element = GetPropType()->CompType;
    // Bit i stands for element i of the enumeration. For elements fsBold, fsItalic and
    // fsUnderline, the value 5 has bits 0 and 2 set and gives [fsBold,fsUnderline].
    const auto bits = static_cast<std::uint64_t>(GetOrdValue());
    String s = "[";
    for (std::size_t i = 0; i < element->EnumNames.size(); ++i)
        if (bits & (std::uint64_t{1} << i)) {
            // A length above 1 means that an element already follows the opening bracket, so no
            // comma comes before the first one.
            if (s.size() > 1) s += ",";
            s += element->EnumNames[i];
        }
    return s + "]";
}

// Reads what GetValue writes, with blanks allowed around the names. The bits are gathered locally
// and stored only at the end, so an unknown name leaves the property untouched. Empty brackets
// give 0, and a repeated name just sets the same bit again.
void TSetProperty::SetValue(const String& Value) {
    const String v = Trimmed(Value);
    if (v.size() < 2 || v.front() != '[' || v.back() != ']') InvalidValue();
    const PTypeInfo element = GetPropType()->CompType;
    std::uint64_t bits = 0;
    String rest = v.substr(1, v.size() - 2);
    while (!Trimmed(rest).empty()) {
        const auto comma = rest.find(',');
        const Int64 e = GetEnumValue(element, Trimmed(rest.substr(0, comma)));
        if (e < 0) InvalidValue();
        bits |= std::uint64_t{1} << e;
        // Without a comma the name just read was the last, and the emptied rest ends the loop.
        rest = comma == String::npos ? String() : rest.substr(comma + 1);
    }
    SetOrdValue(static_cast<Int64>(bits));
}

void TSetProperty::GetProperties(const TGetPropProc& Proc) {
    const PTypeInfo element = GetPropType()->CompType;
    for (std::size_t i = 0; i < element->EnumNames.size(); ++i) {
        auto sub =
            std::make_shared<TSetElementProperty>(Designer(), PropCount(), static_cast<Integer>(i));
        // Each element editor gets the set's own instances and property info, not an entry of its
        // own: it reads the whole set and picks out the bit numbered by its element index.
        for (Integer j = 0; j < PropCount(); ++j)
            sub->SetPropEntry(j, GetComponent(j), GetPropInfoAt(j));
        Proc(sub);
    }
}

TSetElementProperty::TSetElementProperty(const IDesignerPtr& ADesigner, Integer APropCount,
                                         Integer AElement)
    : TPropertyEditor(ADesigner, APropCount), FElement(AElement) {}

// Compares just this element's bit: sets 5 and 1 agree on element 0 and differ on element 2,
// although the whole values are unequal.
bool TSetElementProperty::AllEqual() {
    const std::uint64_t bit = std::uint64_t{1} << FElement;
    const bool first = static_cast<std::uint64_t>(GetOrdValue()) & bit;
    for (Integer i = 1; i < PropCount(); ++i)
        if (static_cast<bool>(static_cast<std::uint64_t>(GetOrdValue(i)) & bit) != first)
            return false;
    return true;
}

TPropertyAttributes TSetElementProperty::GetAttributes() {
    return {paMultiSelect, paValueList, paSortList};
}

String TSetElementProperty::GetName() {
    // The property info names the whole set, so the row's name has to come from the element type.
    return GetPropType()->CompType->EnumNames.at(static_cast<std::size_t>(FElement));
}

String TSetElementProperty::GetValue() {
    return (static_cast<std::uint64_t>(GetOrdValue()) >> FElement) & 1 ? "True" : "False";
}

void TSetElementProperty::GetValues(const TGetStrProc& Proc) {
    Proc("False");
    Proc("True");
}

void TSetElementProperty::SetValue(const String& Value) {
    const String v = Trimmed(Value);
    const bool on = SameText(v, "True");
    if (!on && !SameText(v, "False")) InvalidValue();
    // Each object keeps its other elements.
    const std::uint64_t bit = std::uint64_t{1} << FElement;
    for (Integer i = 0; i < PropCount(); ++i) {
        auto bits = static_cast<std::uint64_t>(GetOrdValue(i));
        // Starting from 5, switching element 1 on gives 7 and switching element 0 off gives 4.
        // Going through SetPropValueAll would copy one object's other elements onto the rest of
        // the selection.
        bits = on ? bits | bit : bits & ~bit;
        SetPropValue(GetComponent(i), GetPropInfoAt(i), static_cast<Int64>(bits));
    }
    Modified();
}

// ---------------------------------------------------------------- classes

TPropertyAttributes TClassProperty::GetAttributes() {
    return {paMultiSelect, paSubProperties, paReadOnly};
}

// There is no text form of an object here, so its type name stands in, as in (TFont).
String TClassProperty::GetValue() { return "(" + GetPropType()->Name + ")"; }

void TClassProperty::GetProperties(const TGetPropProc& Proc) {
    auto objects = CreateSelectionList();
    for (Integer i = 0; i < PropCount(); ++i) {
        auto* p = dynamic_cast<TPersistent*>(GetObjectValue(i));
        // Sub-properties are offered only if every selected object has a persistent sub-object;
        // one null or other value ends the call before Proc has seen anything.
        if (!p) return;
        objects->Add(p);
    }
    // The new selection holds the sub-objects themselves, so an editor for Size under Font reads
    // and writes the font, not the component that owns it.
    GetComponentProperties(objects, tkProperties(), Designer(), Proc);
}

TPropertyAttributes TFontProperty::GetAttributes() {
    return {paMultiSelect, paSubProperties, paReadOnly};
}

// ---------------------------------------------------------------- component references

namespace {

TComponent* ComponentValue(TObject* O) { return dynamic_cast<TComponent*>(O); }

bool IsSubComponent(TComponent* C) {
    return C && C->ComponentStyle().Contains(TComponentStyleFlag::csSubComponent);
}

} // namespace

// Compares the pointers, so two different components with the same name still count as different.
bool TComponentProperty::AllEqual() {
    TObject* first = GetObjectValue();
    for (Integer i = 1; i < PropCount(); ++i)
        if (GetObjectValue(i) != first) return false;
    return true;
}

// The first object's value decides between two kinds of row. A sub-component belongs to its
// holder, so it unfolds and cannot be replaced; any other component, or null, is a reference
// picked from a list, and read-only if the property cannot be written.
TPropertyAttributes TComponentProperty::GetAttributes() {
    TPropertyAttributes a{paMultiSelect};
    if (IsSubComponent(ComponentValue(GetObjectValue())))
        return a + TPropertyAttributes{paSubProperties, paReadOnly};
    a += {paValueList, paSortList, paRevertable, paReference};
    if (!GetPropInfo()->Writable()) a << paReadOnly;
    return a;
}

void TComponentProperty::GetProperties(const TGetPropProc& Proc) {
    auto objects = CreateSelectionList();
    for (Integer i = 0; i < PropCount(); ++i) {
        TComponent* c = ComponentValue(GetObjectValue(i));
        // A null or an ordinary reference anywhere in the selection means no sub-properties, as
        // the unfolded rows must be valid for all objects.
        if (!IsSubComponent(c)) return;
        objects->Add(c);
    }
    GetComponentProperties(objects, tkProperties(), Designer(), Proc);
}

String TComponentProperty::GetValue() {
    TComponent* c = ComponentValue(GetObjectValue());
    if (!c) return {};
    return Designer() ? Designer()->GetComponentName(c) : c->Name();
}

void TComponentProperty::GetValues(const TGetStrProc& Proc) {
    if (Designer()) Designer()->GetComponentNames(GetPropType(), Proc);
}

void TComponentProperty::SetValue(const String& Value) {
    const String name = Trimmed(Value);
    TComponent* c = nullptr;
    // Empty text leaves c null and so clears the reference. Other text needs a designer that finds
    // the name and a component of the property's class; otherwise the error is raised before the
    // property is touched.
    if (!name.empty()) {
        c = Designer() ? Designer()->GetComponent(name) : nullptr;
        TClass wanted = GetPropType()->ClassType();
        if (!c || (wanted && !c->InheritsFrom(wanted))) InvalidValue();
    }
    SetObjectValue(c);
}

// ---------------------------------------------------------------- events

bool TMethodProperty::AllEqual() {
    // Handlers are compared by name, since a handler may have a name but no code to compare.
    const String first = GetMethodValue().Name;
    for (Integer i = 1; i < PropCount(); ++i)
        if (GetMethodValue(i).Name != first) return false;
    return true;
}

TPropertyAttributes TMethodProperty::GetAttributes() {
    return {paMultiSelect, paValueList, paSortList, paRevertable};
}

String TMethodProperty::GetValue() {
    // A handler of a designed form is often a name whose code is elsewhere.
    const TMethod m = GetMethodValue();
    if (!m && m.Name.empty()) return {};
    return Designer() ? Designer()->GetMethodName(m) : m.Name;
}

void TMethodProperty::GetValues(const TGetStrProc& Proc) {
    if (Designer()) Designer()->GetMethods(GetPropType(), Proc);
}

// Empty text detaches the handler. A name must be a valid identifier and needs a designer, and
// both are checked before anything changes. After that there are two ways on: renaming the present
// handler, or attaching one of the given name, which may exist already.
void TMethodProperty::SetValue(const String& Value) {
    const String name = Trimmed(Value);
    if (name.empty()) {
        SetMethodValue(TMethod{});
        return;
    }
    if (!IsValidIdent(name)) throw EPropertyError("'" + Value + "' is not a valid method name");
    if (!Designer()) throw EPropertyError("No designer to create handler '" + name + "'");
    const String current = GetValue();
    // A handler of this event alone, renamed to a name not in use, keeps its code.
    if (!current.empty() && PropCount() == 1 && !Designer()->MethodExists(name) &&
        Designer()->MethodExists(current)) {
        Designer()->RenameMethod(current, name);
        SetMethodValue(Designer()->CreateMethod(name, GetPropType()));
        return;
    }
    // Asked before CreateMethod, since afterwards the name could exist in either case. Only a new
    // handler is shown; choosing an existing one from the list does not move the user to the code.
    const bool isNew = !Designer()->MethodExists(name);
    SetMethodValue(Designer()->CreateMethod(name, GetPropType()));
    if (isNew) Designer()->ShowMethod(name);
}

void TMethodProperty::Edit() {
    String name = GetValue();
    // An event without a handler gets one under its default name first, so a double-click on an
    // empty row both creates the method and opens it.
    if (name.empty()) {
        name = GetFormMethodName();
        SetValue(name);
    }
    if (Designer()) Designer()->ShowMethod(name);
}

String TMethodProperty::GetTrimmedEventName() {
    const String name = GetName();
    // Takes off a leading On in either case: OnClick gives Click. The length test keeps a name
    // made of those two letters alone from becoming empty.
    if (name.size() > 2 && (name[0] == 'O' || name[0] == 'o') && (name[1] == 'n' || name[1] == 'N'))
        return name.substr(2);
    return name;
}

String TMethodProperty::GetFormMethodName() {
    // The first selected object gives the name, so a handler shared by several objects is called
    // after that one.
    TPersistent* p = GetComponent(0);
    String base;
    auto* c = dynamic_cast<TComponent*>(p);
    if (c && Designer() && c == Designer()->Root()) {
        // The root's handlers carry its kind, not its number: FormCreate.
        base = c->Name();
        // Only trailing digits go: Form12 becomes Form, while a digit inside the name stays.
        while (!base.empty() && base.back() >= '0' && base.back() <= '9')
            base.pop_back();
        // If nothing is left of the name, the class name without its leading T takes its place.
        if (base.empty()) base = c->ClassName().substr(c->ClassName()[0] == 'T' ? 1 : 0);
    } else {
        // A sub-object's path without its dots: Bars.Item0 gives BarsItem0.
        for (char ch : p->GetNamePath())
            if (ch != '.' && ch != '[' && ch != ']') base += ch;
    }
    return base + GetTrimmedEventName();
}

// ---------------------------------------------------------------- colours and cursors

namespace {

// Every value that has a colour identifier: the plain colours, then the system ones.
constexpr TColor PlainColors[] = {clBlack, clMaroon,  clGreen,  clOlive,  clNavy,       clPurple,
                                  clTeal,  clGray,    clSilver, clRed,    clLime,       clYellow,
                                  clBlue,  clFuchsia, clAqua,   clWhite,  clMoneyGreen, clSkyBlue,
                                  clCream, clMedGray, clNone,   clDefault};

// Calls Fn with the identifier of each listed colour and then of system indexes 0 to 40; values
// without an identifier are left out.
template <class F> void ForEachColorIdent(F&& Fn) {
    String ident;
    for (TColor c : PlainColors)
        if (ColorToIdent(c, ident)) Fn(ident);
    for (Integer n = 0; n <= 40; ++n)
        if (ColorToIdent(SystemColor(n), ident)) Fn(ident);
}

} // namespace

TPropertyAttributes TColorProperty::GetAttributes() {
    return {paMultiSelect, paValueList, paRevertable};
}

String TColorProperty::GetValue() { return ColorToString(static_cast<TColor>(GetOrdValue())); }

void TColorProperty::GetValues(const TGetStrProc& Proc) { ForEachColorIdent(Proc); }

// Trimmed text may be an identifier or another form that StringToColor reads; text it cannot read
// raises its conversion error before the property is set.
void TColorProperty::SetValue(const String& Value) { SetOrdValue(StringToColor(Trimmed(Value))); }

void TColorProperty::ListMeasureWidth(const String&, TCanvas* ACanvas, Integer& AWidth) {
    // Room for the swatch beside the text, added to the width already measured and scaled with the
    // font's height.
    AWidth += ACanvas->TextHeight("M") + 4;
}

void TColorProperty::ListMeasureHeight(const String&, TCanvas*, Integer&) {}

void TColorProperty::ListDrawValue(const String& Value, TCanvas* ACanvas, const TRect& ARect,
                                   bool ASelected) {
    // The swatch area is a square as wide as the row is high. In a row 100 wide and 16 high, it
    // covers 0 to 16, its frame is drawn from 1 to 15, and the text starts at 16.
    const Integer side = ARect.Bottom - ARect.Top;
    TColor swatch = clNone;
    // Text that is neither an identifier nor a readable colour leaves clNone, so the square shows
    // only the background. Drawing must not fail on such text, hence the swallowed conversion
    // error.
    if (!IdentToColor(Value, swatch)) try {
            swatch = StringToColor(Value);
        } catch (const EConvertError&) {
        }
    // The brush and pen belong to the caller's canvas; their colours are put back before the text
    // is drawn, so the swatch colour does not spill into it.
    const TColor oldBrush = ACanvas->Brush()->Color(), oldPen = ACanvas->Pen()->Color();
    // The swatch: the window colour behind, a black frame, the colour inside.
    ACanvas->Brush()->SetColor(ASelected ? clHighlight : clWindow);
    ACanvas->FillRect({ARect.Left, ARect.Top, ARect.Left + side, ARect.Bottom});
    if (swatch != clNone) {
        ACanvas->Pen()->SetColor(clBlack);
        ACanvas->Brush()->SetColor(swatch);
        ACanvas->Rectangle(ARect.Left + 1, ARect.Top + 1, ARect.Left + side - 1, ARect.Bottom - 1);
    }
    ACanvas->Brush()->SetColor(oldBrush);
    ACanvas->Pen()->SetColor(oldPen);
    DefaultPropertyListDrawValue(
        Value, ACanvas, {ARect.Left + side, ARect.Top, ARect.Right, ARect.Bottom}, ASelected);
}

void TColorProperty::PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool) {
    DefaultPropertyDrawName(*this, ACanvas, ARect);
}

void TColorProperty::PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
    // Uses the visual value, so a selection with different colours does not show the first
    // object's colour as if it were common to all.
    ListDrawValue(GetVisualValue(), ACanvas, ARect, ASelected);
}

TPropertyAttributes TCursorProperty::GetAttributes() {
    return {paMultiSelect, paValueList, paSortList, paRevertable};
}

String TCursorProperty::GetValue() {
    String ident;
    const Int64 v = GetOrdValue();
    // A cursor number without an identifier is shown as a plain number, which SetValue reads back
    // through the integer editor.
    return CursorToIdent(v, ident) ? ident : std::to_string(v);
}

void TCursorProperty::GetValues(const TGetStrProc& Proc) {
    String ident;
    for (Integer c = crDefault; c >= crSizeAll - 10; --c)
        if (CursorToIdent(c, ident)) Proc(ident);
}

void TCursorProperty::SetValue(const String& Value) {
    Int64 v = 0;
    // Identifiers are tried first; everything else follows the integer rules, including their
    // range check and error text.
    if (IdentToCursor(Trimmed(Value), v))
        SetOrdValue(v);
    else
        TIntegerProperty::SetValue(Value);
}

// ---------------------------------------------------------------- fonts

TPropertyAttributes TFontNameProperty::GetAttributes() {
    return {paMultiSelect, paValueList, paSortList, paRevertable};
}

void TFontNameProperty::GetValues(const TGetStrProc& Proc) {
    for (const String& family : ScreenFontFamilies())
        Proc(family);
}

// ---------------------------------------------------------------- collections and lists

TPropertyAttributes TCollectionProperty::GetAttributes() { return {paDialog, paReadOnly}; }

TCollection* TCollectionProperty::GetCollection() {
    return dynamic_cast<TCollection*>(GetObjectValue());
}

void TCollectionProperty::Edit() {
    TCollection* collection = GetCollection();
    // The owner is null when the edited object is not itself a component; the collection editor is
    // opened all the same.
    auto* owner = dynamic_cast<TComponent*>(GetComponent(0));
    if (collection) ShowCollectionEditor(Designer(), owner, collection, GetName());
}

TPropertyAttributes TStringListProperty::GetAttributes() {
    return {paMultiSelect, paDialog, paReadOnly};
}

TStrings* TStringListProperty::GetStrings() { return dynamic_cast<TStrings*>(GetObjectValue()); }

// The dialog starts with the first object's lines and works on a copy, so cancelling it leaves
// every list unchanged.
void TStringListProperty::Edit() {
    TStrings* strings = GetStrings();
    if (!strings) return;
    std::vector<String> lines;
    for (Integer i = 0; i < strings->Count(); ++i)
        lines.push_back(strings->Strings(i));
    if (!EditStringList(lines)) return;
    // Every selected object gets the edited lines.
    for (Integer i = 0; i < PropCount(); ++i)
        if (auto* s = dynamic_cast<TStrings*>(GetObjectValue(i))) {
            // The guard lives for one pass of the loop, so it spans the clearing and refilling of
            // one list and ends before the next list is touched.
            TUpdateGuard<TStrings> guard(*s);
            s->Clear();
            for (const String& line : lines)
                s->Add(line);
        }
    // The lists were changed in place and not through SetPropValueAll, so the designer has to be
    // told here.
    Modified();
}

// ---------------------------------------------------------------- component editors

TComponentEditor::TComponentEditor(TComponent* AComponent, const IDesignerPtr& ADesigner)
    : FComponent(AComponent), FDesigner(ADesigner) {}

TComponentEditor::~TComponentEditor() = default;

void TComponentEditor::Edit() {
    // The first verb is the default action of a double-click. With the base count of 0 nothing
    // happens, so an editor with verbs has to override the count as well as the verbs.
    if (GetVerbCount() > 0) ExecuteVerb(0);
}

void TComponentEditor::ExecuteVerb(Integer) {}
String TComponentEditor::GetVerb(Integer) { return {}; }
Integer TComponentEditor::GetVerbCount() { return 0; }
void TComponentEditor::Copy() {}
void TComponentEditor::PrepareItem(Integer, const IMenuItemPtr&) {}
void TComponentEditor::EditProperty(const IPropertyPtr&, bool&) {}

namespace {

// The events a double-click prefers, best first.
Integer EventRank(const String& Name) {
    if (SameText(Name, "OnCreate")) return 3;
    if (SameText(Name, "OnChange")) return 2;
    if (SameText(Name, "OnClick")) return 1;
    return 0;
}

} // namespace

// Called for one event after another. The first is kept as a fallback, and a higher rank replaces
// the best so far; since the comparison is strict, the earlier of two equal ranks stays. Rank 3
// cannot be beaten, so it ends the search.
void TDefaultEditor::EditProperty(const IPropertyPtr& Prop, bool& Continue) {
    if (!FFirst) FFirst = Prop;
    const Integer rank = EventRank(Prop->GetName());
    if (rank > FBestRank) {
        FBest = Prop;
        FBestRank = rank;
    }
    if (rank == 3) Continue = false;
}

void TDefaultEditor::Edit() {
    // Resets the search state on leaving Edit, also by an exception, so the property editors are
    // released and the next double-click starts from rank 0.
    struct TReset {
        TDefaultEditor* E;
        ~TReset() {
            E->FFirst.reset();
            E->FBest.reset();
            E->FBestRank = 0;
        }
    } reset{this};
    auto list = CreateSelectionList();
    list->Add(Component());
    bool goOn = true;
    GetComponentProperties(list, tkMethods(), GetDesigner(), [&](const IPropertyPtr& Prop) {
        // Clearing the flag does not stop the enumeration itself, so the events still to come are
        // ignored here.
        if (goOn) EditProperty(Prop, goOn);
    });
    // With OnClick and OnChange present, OnChange is chosen by its rank of 2; with neither of them
    // nor OnCreate, the first event listed is taken. A component without events leaves both
    // pointers null, and nothing opens.
    if (IPropertyPtr chosen = FBest ? FBest : FFirst) chosen->Edit();
}

} // namespace vcl
