/*
 * Supplies run-time type information: type descriptors, class tables of properties, methods and
 * fields, a registry of classes by name, and access to an object's properties by name. Class
 * tables start as copies of the parent's, then gain or replace entries, so a lookup in one class
 * needs no walk up the ancestors. Access by name takes the class from the object's ClassType,
 * finds the entry in its table and calls that entry's Get or Set with a TPropValue. Names match
 * without regard to ASCII case throughout, by SameText or by upper-case registry keys.
 */
#include "vcl/TypInfo.h"

#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <map>

namespace vcl {

// ---------------------------------------------------------------- TObject

VCL_IMPLEMENT_CLASS(TObject, "TObject", )

String TObject::ClassName() const { return ClassType()->Name; }

// ClassType is virtual, so the test uses the object's actual class, not the type of the pointer.
bool TObject::InheritsFrom(TClass AClass) const { return ClassInheritsFrom(ClassType(), AClass); }

bool ClassInheritsFrom(TClass Class, TClass AClass) {
    // The walk starts at Class itself, so a class inherits from itself. A null Class or a null
    // AClass gives false.
    for (TClass c = Class; c; c = c->Parent)
        if (c == AClass) return true;
    return false;
}

const String& ClassNameOf(TClass Class) {
    // Static because the function returns a reference, which must outlive the call.
    static const String none = "nil";
    return Class ? Class->Name : none;
}

// Must not return: the As template ends with this call and has no value to give after it.
void RaiseInvalidCast() { throw EInvalidCast("Invalid class typecast"); }

// ---------------------------------------------------------------- types

bool TTypeInfo::IsOrdinal() const {
    // Booleans count as ordinal, being built as enumerations; sets and floats do not.
    switch (Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkInt64:
        return true;
    default:
        return false;
    }
}

namespace {

// Named type objects live as long as the process; a deque keeps them in place.
std::deque<TTypeInfo>& TypeStore() {
    // Built on first use, so type objects can be made during static initialisation in other source
    // files.
    static std::deque<TTypeInfo> store;
    return store;
}

TOrdType OrdTypeFor(Int64 Min, Int64 Max) {
    if (Min >= -128 && Max <= 127) return TOrdType::otSByte;
    if (Min >= 0 && Max <= 255) return TOrdType::otUByte;
    if (Min >= -32768 && Max <= 32767) return TOrdType::otSWord;
    if (Min >= 0 && Max <= 65535) return TOrdType::otUWord;
    if (Min >= 0 && Max > INT32_MAX) return TOrdType::otULong;
    return TOrdType::otSLong;
}

} // namespace

const TTypeInfo* MakeIntegerType(const char* Name, Int64 Min, Int64 Max, TIntToIdent ToIdent,
                                 TIdentToInt FromIdent, Byte HexDigits) {
    TTypeInfo t;
    // Ranges that reach below the signed or above the unsigned 32-bit limits become tkInt64. For
    // Int64 itself OrdTypeFor falls through to otSLong, so Kind is what tells the two widths
    // apart.
    t.Kind = (Min < INT32_MIN || Max > UINT32_MAX) ? TTypeKind::tkInt64 : TTypeKind::tkInteger;
    t.Name = Name;
    t.MinValue = Min;
    t.MaxValue = Max;
    t.OrdType = OrdTypeFor(Min, Max);
    t.IntToIdent = ToIdent;
    t.IdentToInt = FromIdent;
    t.HexDigits = HexDigits;
    return &TypeStore().emplace_back(std::move(t));
}

const TTypeInfo* MakeStringType(const char* Name) {
    TTypeInfo t;
    t.Kind = TTypeKind::tkUString;
    t.Name = Name;
    return &TypeStore().emplace_back(std::move(t));
}

const TTypeInfo* MakeEnumType(const char* Name, std::initializer_list<const char*> Names) {
    TTypeInfo t;
    t.Kind = TTypeKind::tkEnumeration;
    t.Name = Name;
    for (const char* n : Names)
        t.EnumNames.emplace_back(n);
    t.MinValue = 0;
    // Ordinals are positions in Names, counted from 0 without gaps: two names give the range 0..1.
    // An empty list gives a maximum of -1.
    t.MaxValue = static_cast<Int64>(t.EnumNames.size()) - 1;
    t.OrdType = TOrdType::otUByte;
    return &TypeStore().emplace_back(std::move(t));
}

const TTypeInfo* MakeSetType(const char* Name, const TTypeInfo* CompType) {
    TTypeInfo t;
    t.Kind = TTypeKind::tkSet;
    t.Name = Name;
    // The element type is held by pointer, so it must outlive the set type; types kept in
    // TypeStore do.
    t.CompType = CompType;
    return &TypeStore().emplace_back(std::move(t));
}

const TTypeInfo* MakeMethodType(const char* Name, const std::type_info& Signature) {
    TTypeInfo t;
    t.Kind = TTypeKind::tkMethod;
    t.Name = Name;
    // Keeps the address of the type_info, not a copy. The result of a typeid expression lasts
    // until the program ends, so it can be passed here.
    t.Signature = &Signature;
    return &TypeStore().emplace_back(std::move(t));
}

// The static inside each generated function makes the type once; later calls return the same
// pointer.
#define VCL_INTEGER_TYPE(Fn, Name, Min, Max)                                                       \
    const TTypeInfo* Fn() {                                                                        \
        static const TTypeInfo* info = MakeIntegerType(Name, Min, Max);                            \
        return info;                                                                               \
    }
VCL_INTEGER_TYPE(TypeInfo_Integer, "Integer", INT32_MIN, INT32_MAX)
VCL_INTEGER_TYPE(TypeInfo_Cardinal, "Cardinal", 0, UINT32_MAX)
VCL_INTEGER_TYPE(TypeInfo_Word, "Word", 0, 65535)
VCL_INTEGER_TYPE(TypeInfo_Byte, "Byte", 0, 255)
VCL_INTEGER_TYPE(TypeInfo_ShortInt, "ShortInt", -128, 127)
VCL_INTEGER_TYPE(TypeInfo_SmallInt, "SmallInt", -32768, 32767)
VCL_INTEGER_TYPE(TypeInfo_Int64, "Int64", INT64_MIN, INT64_MAX)
VCL_INTEGER_TYPE(TypeInfo_TImageIndex, "TImageIndex", INT32_MIN, INT32_MAX)
#undef VCL_INTEGER_TYPE

const TTypeInfo* TypeInfo_Boolean() {
    static const TTypeInfo* info = MakeEnumType("Boolean", {"False", "True"});
    return info;
}

const TTypeInfo* TypeInfo_Char() {
    static const TTypeInfo* info = [] {
        // Filled in by hand, since none of the Make functions produces tkWChar. The maximum is the
        // last Unicode code point.
        TTypeInfo t;
        t.Kind = TTypeKind::tkWChar;
        t.Name = "Char";
        t.MinValue = 0;
        t.MaxValue = 0x10FFFF;
        t.OrdType = TOrdType::otULong;
        return &TypeStore().emplace_back(std::move(t));
    }();
    return info;
}

const TTypeInfo* TypeInfo_Double() {
    static const TTypeInfo* info = [] {
        TTypeInfo t;
        t.Kind = TTypeKind::tkFloat;
        t.Name = "Double";
        return &TypeStore().emplace_back(std::move(t));
    }();
    return info;
}

const TTypeInfo* TypeInfo_String() {
    static const TTypeInfo* info = MakeStringType("string");
    return info;
}

const TTypeInfo* TypeInfo_TCaption() {
    static const TTypeInfo* info = MakeStringType("TCaption");
    return info;
}

String GetEnumName(PTypeInfo Info, Int64 Value) {
    // A value without a name, or a null Info, comes back as its number: 5 for Boolean gives "5".
    // GetEnumValue does not read such numbers back.
    if (Info && Value >= 0 && Value < static_cast<Int64>(Info->EnumNames.size()))
        return Info->EnumNames[static_cast<std::size_t>(Value)];
    return IntToStr(Value);
}

Int64 GetEnumValue(PTypeInfo Info, const String& Name) {
    // -1 is free to mean "not found" because positions start at 0.
    if (!Info) return -1;
    for (std::size_t i = 0; i < Info->EnumNames.size(); ++i)
        if (SameText(Info->EnumNames[i], Name)) return static_cast<Int64>(i);
    return -1;
}

// ---------------------------------------------------------------- class tables

const TPropInfo* TClassInfo::FindProperty(const String& N) const {
    // The result points into the table itself, so it is no longer good once the entry is gone.
    // Properties that are declared but not published are not found here.
    for (const auto& p : Properties)
        if (SameText(p.Name, N)) return &p;
    return nullptr;
}

const TMethodEntry* TClassInfo::FindMethod(const String& N) const {
    // Own methods come last; a redeclared method hides the inherited one.
    for (auto it = Methods.rbegin(); it != Methods.rend(); ++it)
        if (SameText(it->Name, N)) return &*it;
    return nullptr;
}

const TFieldEntry* TClassInfo::FindField(const String& N) const {
    for (const auto& f : Fields)
        if (SameText(f.Name, N)) return &f;
    return nullptr;
}

namespace detail {

void RaiseInvalidPropValue() { throw EPropertyError("Invalid property value"); }

Int64 OrdOf(const TPropValue& v) {
    // Accepts an integer value and nothing else; a double is refused rather than cut to a whole
    // number.
    if (auto* i = std::get_if<Int64>(&v)) return *i;
    RaiseInvalidPropValue();
}

double FloatOf(const TPropValue& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    // Integers are widened, so a float read also works on a property that delivers Int64. Values
    // beyond 2^53 may lose low digits.
    if (auto* i = std::get_if<Int64>(&v)) return static_cast<double>(*i);
    RaiseInvalidPropValue();
}

// The start of the mapping of the loaded object whose segments hold Address (what
// dladdr calls its base), found from the program headers: dladdr would also look
// for the nearest symbol, a walk through the whole symbol table, for every class.
TModuleHandle ModuleOfAddress(const void* Address) {
    // Carries the question in and the answer out of the callback, which captures nothing because
    // dl_iterate_phdr takes a plain function pointer.
    struct TSearch {
        std::uintptr_t Address;
        std::uintptr_t PageMask;
        // The page size is a power of two, so the complement of size minus one clears the offset
        // within a page; with 4096 it clears the low 12 bits. Found stays 0 when no loaded object
        // holds the address.
        TModuleHandle Found = 0;
    } search{reinterpret_cast<std::uintptr_t>(Address),
             ~(static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)) - 1)};
    dl_iterate_phdr(
        [](dl_phdr_info* Info, std::size_t, void* Data) {
            auto& s = *static_cast<TSearch*>(Data);
            std::uintptr_t start = UINTPTR_MAX;
            bool inside = false;
            for (ElfW(Half) i = 0; i < Info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& p = Info->dlpi_phdr[i];
                // Other header types describe parts of the file or of these segments; PT_LOAD
                // entries are what gets mapped.
                if (p.p_type != PT_LOAD) continue;
                const std::uintptr_t begin = Info->dlpi_addr + p.p_vaddr;
                // The loader maps whole pages, so the start is rounded down: a segment at 0x1234
                // with 4096-byte pages begins at 0x1000. The loop goes on after a hit because the
                // lowest start over the whole object is needed.
                start = std::min(start, Info->dlpi_addr + (p.p_vaddr & s.PageMask));
                // Uses the size in memory, not in the file, so addresses in zero-filled data count
                // as well.
                inside = inside || (s.Address >= begin && s.Address < begin + p.p_memsz);
            }
            // Returning 0 moves on to the next loaded object; a non-zero value ends the search.
            if (!inside) return 0;
            s.Found = start;
            return 1;
        },
        &search);
    return search.Found;
}

void InheritTables(TClassInfo& Info) {
    // Copies the parent's tables as they are at this moment, so the parent must be filled first;
    // entries it gains later do not arrive here. Declared is not copied, which is why
    // PublishProperty walks the ancestors for it. A root class keeps its own tables.
    if (!Info.Parent) return;
    Info.Properties = Info.Parent->Properties;
    Info.Methods = Info.Parent->Methods;
    Info.Fields = Info.Parent->Fields;
}

TPropInfo* AddProperty(TClassInfo& Info, TPropInfo Prop) {
    // A redefined property replaces the inherited entry in place, so it keeps its position in the
    // list and a name occurs once.
    for (auto& p : Info.Properties)
        if (SameText(p.Name, Prop.Name)) {
            p = std::move(Prop);
            return &p;
        }
    return &Info.Properties.emplace_back(std::move(Prop));
}

TPropInfo* DeclareProperty(TClassInfo& Info, TPropInfo Prop) {
    // Properties already holds the inherited published entries, so this one search covers the
    // ancestors. Declaring such a name again would put a hidden entry beside a visible one.
    if (Info.FindProperty(Prop.Name))
        throw EPropertyError(Info.Name + " declares property '" + Prop.Name +
                             "', which an ancestor published");
    // Declaring a name twice in the same class keeps the later entry.
    for (auto& p : Info.Declared)
        if (SameText(p.Name, Prop.Name)) {
            p = std::move(Prop);
            return &p;
        }
    return &Info.Declared.emplace_back(std::move(Prop));
}

// A published name stays published, so the inherited table holds the latest
// entry of a name it has; otherwise the nearest ancestor's declaration counts.
TPropInfo* PublishProperty(TClassInfo& Info, const String& Name) {
    for (auto& p : Info.Properties)
        if (SameText(p.Name, Name)) return &p;
    // Starts at the parent and goes upward, so the nearest declaration wins. The entry is copied
    // into this class's table, leaving the ancestor's property unpublished.
    for (TClass c = Info.Parent; c; c = c->Parent)
        for (const auto& p : c->Declared)
            if (SameText(p.Name, Name)) return &Info.Properties.emplace_back(p);
    // While the parent is not yet Complete, a missing name is not taken as an error and the caller
    // gets nullptr, which it must handle. With a complete parent, or none, the name is wrong and
    // raises.
    if (Info.Parent && !Info.Parent->Complete) return nullptr;
    throw EPropertyError(Info.Name + " publishes property '" + Name +
                         "', which no ancestor declares");
}

namespace {
struct TClassRegistry {
    // Upper-case name -> classes of that name, the latest registration first.
    std::map<String, std::vector<TClass>> ByName;
};
TClassRegistry& Registry() {
    // A function-local static exists from the first call on, so classes can register while other
    // static objects are still being built.
    static TClassRegistry r;
    return r;
}
} // namespace

void RegisterClassInfo(const TClassInfo* Info) {
    auto& v = Registry().ByName[UpperCase(Info->Name)];
    // Registering the same class again changes nothing, not even its place. A different class of
    // the same name goes in front and hides the earlier one until it is unregistered.
    if (std::find(v.begin(), v.end(), Info) == v.end()) v.insert(v.begin(), Info);
}

void UnregisterClassInfo(const TClassInfo* Info) {
    auto& m = Registry().ByName;
    // The key is derived from the name again, so a class's Name must not change between
    // registering and unregistering.
    auto it = m.find(UpperCase(Info->Name));
    if (it == m.end()) return;
    std::erase(it->second, Info);
    // Dropping the empty list keeps names without classes out of the map.
    if (it->second.empty()) m.erase(it);
}

} // namespace detail

TClass GetClass(const String& Name) {
    auto& m = detail::Registry().ByName;
    auto it = m.find(UpperCase(Name));
    // Takes the latest registration of the name; an unknown name gives nullptr, which FindClass
    // turns into EClassNotFound.
    return it == m.end() || it->second.empty() ? nullptr : it->second.front();
}

TClass FindClass(const String& Name) {
    if (TClass c = GetClass(Name)) return c;
    throw EClassNotFound("Class " + Name + " not found");
}

void RegisterClass(TClass AClass) {
    // A null class is ignored, here and in UnRegisterClass, since the registry functions read the
    // class's Name at once.
    if (AClass) detail::RegisterClassInfo(AClass);
}

void UnRegisterClass(TClass AClass) {
    if (AClass) detail::UnregisterClassInfo(AClass);
}

// ---------------------------------------------------------------- access by name

PPropInfo GetPropInfo(TClass AClass, const String& PropName) {
    return AClass ? AClass->FindProperty(PropName) : nullptr;
}

PPropInfo GetPropInfo(const TObject* Instance, const String& PropName) {
    return Instance ? GetPropInfo(Instance->ClassType(), PropName) : nullptr;
}

std::vector<PPropInfo> GetPropList(TClass AClass) {
    std::vector<PPropInfo> r;
    if (!AClass) return r;
    r.reserve(AClass->Properties.size());
    // The pointers follow table order: inherited entries first, then those this class added. They
    // refer to the class's own table, so the caller must not free them.
    for (const auto& p : AClass->Properties)
        r.push_back(&p);
    return r;
}

std::vector<PPropInfo> GetPropList(const TObject* Instance) {
    // Both branches give a TClass, so this calls the class overload, which answers null with an
    // empty list.
    return GetPropList(Instance ? Instance->ClassType() : nullptr);
}

bool IsPublishedProp(const TObject* Instance, const String& PropName) {
    return GetPropInfo(Instance, PropName) != nullptr;
}

static PPropInfo RequireProp(const TObject* Instance, const String& PropName) {
    // A null Instance also ends in the exception, so the accessors below never call Get or Set
    // without an object.
    if (PPropInfo p = GetPropInfo(Instance, PropName)) return p;
    throw EPropertyError("Unknown property: '" + PropName + "'");
}

// Prop must not be null; the accessors by name make sure of that through RequireProp.
TPropValue GetPropValue(const TObject* Instance, PPropInfo Prop) { return Prop->Get(Instance); }

void SetPropValue(TObject* Instance, PPropInfo Prop, const TPropValue& Value) {
    // A property without a setter is read-only. The check comes first because calling an empty Set
    // would not give this message.
    if (!Prop->Set) throw EPropertyError("Property " + Prop->Name + " is read-only");
    Prop->Set(Instance, Value);
}

Int64 GetOrdProp(const TObject* Instance, const String& PropName) {
    return detail::OrdOf(GetPropValue(Instance, RequireProp(Instance, PropName)));
}
void SetOrdProp(TObject* Instance, const String& PropName, Int64 Value) {
    SetPropValue(Instance, RequireProp(Instance, PropName), Value);
}
String GetStrProp(const TObject* Instance, const String& PropName) {
    return detail::FromPropValue<String>(GetPropValue(Instance, RequireProp(Instance, PropName)));
}
void SetStrProp(TObject* Instance, const String& PropName, const String& Value) {
    SetPropValue(Instance, RequireProp(Instance, PropName), Value);
}
double GetFloatProp(const TObject* Instance, const String& PropName) {
    return detail::FloatOf(GetPropValue(Instance, RequireProp(Instance, PropName)));
}
void SetFloatProp(TObject* Instance, const String& PropName, double Value) {
    SetPropValue(Instance, RequireProp(Instance, PropName), Value);
}
TObject* GetObjectProp(const TObject* Instance, const String& PropName) {
    TPropValue v = GetPropValue(Instance, RequireProp(Instance, PropName));
    // A property holding no object returns nullptr; the exception is for a value of another kind.
    if (auto* o = std::get_if<TObject*>(&v)) return *o;
    detail::RaiseInvalidPropValue();
}
void SetObjectProp(TObject* Instance, const String& PropName, TObject* Value) {
    SetPropValue(Instance, RequireProp(Instance, PropName), Value);
}
TMethod GetMethodProp(const TObject* Instance, const String& PropName) {
    TPropValue v = GetPropValue(Instance, RequireProp(Instance, PropName));
    if (auto* m = std::get_if<TMethod>(&v)) return *m;
    detail::RaiseInvalidPropValue();
}
void SetMethodProp(TObject* Instance, const String& PropName, const TMethod& Value) {
    SetPropValue(Instance, RequireProp(Instance, PropName), Value);
}
String GetEnumProp(const TObject* Instance, const String& PropName) {
    PPropInfo p = RequireProp(Instance, PropName);
    return GetEnumName(p->PropType, detail::OrdOf(GetPropValue(Instance, p)));
}
void SetEnumProp(TObject* Instance, const String& PropName, const String& Value) {
    PPropInfo p = RequireProp(Instance, PropName);
    // The name is resolved before the setter runs, so an unknown name leaves the property as it
    // was. Numbers in text form are refused too, even one that GetEnumProp returned for a value
    // without a name.
    Int64 v = GetEnumValue(p->PropType, Value);
    if (v < 0) throw EPropertyError("Invalid property value");
    SetPropValue(Instance, p, v);
}

TMethod MethodAddress(TObject* Instance, const String& Name) {
    if (!Instance) return {};
    const TMethodEntry* e = Instance->ClassType()->FindMethod(Name);
    // An unknown name gives an empty TMethod, as a null Instance does, so callers test the result
    // instead of catching an exception.
    return e ? e->Bind(Instance) : TMethod{};
}

void InvokeMethod(TObject* Instance, const String& Name) {
    TMethod m = MethodAddress(Instance, Name);
    // Code carries no static type, so the signature must match before the cast to a function
    // taking and returning nothing. The empty test comes first, as an unbound method may have no
    // Signature to read.
    if (!m || *m.Signature != typeid(void()))
        throw EPropertyError("Method '" + Name + "' not found");
    (*static_cast<const std::function<void()>*>(m.Code.get()))();
}

} // namespace vcl
