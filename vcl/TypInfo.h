// Type information: named types, published properties, methods and fields of a
// class, the class registry, and access to properties by name.
//
// Every class with published members describes them in one table beside its
// constructor:
//
//   VCL_IMPLEMENT_CLASS(TMvSpinner, "TMvSpinner",
//       .Property("ButtonColor", &TMvSpinner::ButtonColor, &TMvSpinner::SetButtonColor,
//                 vcl::TypeInfo_TColor()).Default(vcl::clBtnFace)
//       .Property("Value", &TMvSpinner::Value, &TMvSpinner::SetValue).NoDefault()
//       .Publish("Color").Default(vcl::clWindow)
//       .Publish({"DragCursor", "DragMode", "Enabled", "Font"}))
//
// Properties come in declaration order after the inherited ones; a property that
// an ancestor already published keeps its place and takes the new entry. A class
// declares the properties that descendants may publish (DeclareProperty) and a
// descendant publishes them by name, so accessors are named once.
#pragma once

#include "vcl/SysUtils.h"
#include "vcl/System.h"

#include <functional>
#include <memory>
#include <typeinfo>
#include <variant>
#include <vector>

namespace vcl {

class TCollection;
class TCollectionItem;
class TComponent;
class TPersistent;

enum class TTypeKind : std::uint8_t {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString,
    tkWString,
    tkVariant,
    tkArray,
    tkRecord,
    tkInterface,
    tkInt64,
    tkDynArray,
    tkUString
};

enum class TOrdType : std::uint8_t { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };

// Maps between integer values and identifiers for types that stream by name
// (TColor as clBtnFace, TCursor as crDrag).
using TIntToIdent = bool (*)(Int64 Value, String& Ident);
using TIdentToInt = bool (*)(const String& Ident, Int64& Value);

// One named type. Objects are distinct per named type, so TColor is not Integer.
struct TTypeInfo {
    TTypeKind Kind = TTypeKind::tkUnknown;
    String Name;
    // Ordinal types: range and storage size.
    TOrdType OrdType = TOrdType::otSLong;
    Int64 MinValue = 0;
    Int64 MaxValue = 0;
    // Enumerations (Boolean among them): the identifiers, by ordinal.
    std::vector<String> EnumNames;
    // Sets: the element type.
    const TTypeInfo* CompType = nullptr;
    // Classes: the class.
    TClass (*ClassTypeOf)() = nullptr;
    // Methods: the C++ signature of the callable.
    const std::type_info* Signature = nullptr;
    // Integer types that stream as identifiers.
    TIntToIdent IntToIdent = nullptr;
    TIdentToInt IdentToInt = nullptr;
    // Integer types that forms write as $ numbers of this many digits when no
    // identifier names the value (TColor as $00BBGGRR); 0 writes decimal.
    Byte HexDigits = 0;

    TClass ClassType() const { return ClassTypeOf ? ClassTypeOf() : nullptr; }
    bool IsOrdinal() const;
};

using PTypeInfo = const TTypeInfo*;

// A bound method as type information sees it: the object, the method's name (so
// forms can store it) and a type-erased callable of some signature.
struct TMethod {
    TObject* Data = nullptr;
    String Name;
    std::shared_ptr<const void> Code;
    const std::type_info* Signature = nullptr;

    explicit operator bool() const { return Code != nullptr; }
    friend bool operator==(const TMethod& A, const TMethod& B) {
        return A.Code == B.Code && A.Data == B.Data && A.Name == B.Name;
    }
};

// An event of signature Sig: any callable (a lambda, an object and its member
// function). It tests true when assigned, and remembers the method name of a
// handler bound by name, so that forms can store and restore it.
template <class Sig> class TEvent;

template <class R, class... A> class TEvent<R(A...)> {
public:
    using Function = std::function<R(A...)>;
    using Signature = R(A...);

    TEvent() = default;
    TEvent(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, A...> &&
                                                !std::is_same_v<std::decay_t<F>, TEvent>>>
    TEvent(F Fn) : FImpl(std::make_shared<Impl>(Impl{Function(std::move(Fn)), nullptr, {}})) {}
    template <class C>
    TEvent(C* Obj, R (C::*M)(A...), String Name = {})
        : FImpl(std::make_shared<Impl>(
              Impl{[Obj, M](A... a) -> R { return (Obj->*M)(std::forward<A>(a)...); },
                   static_cast<TObject*>(Obj), std::move(Name)})) {}

    explicit operator bool() const { return FImpl != nullptr; }
    // A handler kept by name alone (its code is not in this program) does nothing.
    R operator()(A... a) const {
        if (!FImpl->Fn) return R();
        return FImpl->Fn(std::forward<A>(a)...);
    }

    TObject* Data() const { return FImpl ? FImpl->Data : nullptr; }
    const String& MethodName() const {
        static const String none;
        return FImpl ? FImpl->Name : none;
    }

    TMethod Method() const {
        if (!FImpl) return {};
        if (!FImpl->Fn) return {FImpl->Data, FImpl->Name, nullptr, &typeid(Signature)};
        return {FImpl->Data, FImpl->Name, std::shared_ptr<const void>(FImpl, &FImpl->Fn),
                &typeid(Signature)};
    }
    // Raises EPropertyError when the method has another signature. A method with a
    // name and no code makes a handler that keeps the name and does nothing.
    static TEvent FromMethod(const TMethod& M) {
        TEvent e;
        if (!M) {
            if (!M.Name.empty()) e.FImpl = std::make_shared<Impl>(Impl{Function(), M.Data, M.Name});
            return e;
        }
        if (!M.Signature || *M.Signature != typeid(Signature))
            throw EPropertyError("Incompatible event handler '" + M.Name + "'");
        const auto& fn = *static_cast<const Function*>(M.Code.get());
        e.FImpl = std::make_shared<Impl>(Impl{fn, M.Data, M.Name});
        return e;
    }

    friend bool operator==(const TEvent& E, std::nullptr_t) { return !E.FImpl; }

private:
    struct Impl {
        Function Fn;
        TObject* Data;
        String Name;
    };
    std::shared_ptr<const Impl> FImpl;
};

// A property's value as type information passes it around.
using TPropValue = std::variant<Int64, double, String, TObject*, TMethod>;

// No index: the property has its own accessors.
inline constexpr Integer NoIndex = INT32_MIN;

struct TPropInfo {
    String Name;
    PTypeInfo PropType = nullptr;
    Integer Index = NoIndex;
    // The ordinal default (or a float's); not stored when the value equals it.
    bool HasDefault = false;
    Int64 Default = 0;
    // Written at its default too: for a class whose instances start elsewhere.
    bool StoredAtDefault = false;
    // Null: stored. Otherwise asked for each object.
    std::function<bool(const TObject*)> Stored;
    std::function<TPropValue(const TObject*)> Get;
    std::function<void(TObject*, const TPropValue&)> Set; // null: read-only
    TClass Owner = nullptr;

    bool IsStored(const TObject* Obj) const { return !Stored || Stored(Obj); }
    bool Writable() const { return static_cast<bool>(Set); }
};

using PPropInfo = const TPropInfo*;

// A published method: an event handler a form names, or a method callable by name.
struct TMethodEntry {
    String Name;
    const std::type_info* Signature = nullptr;
    std::function<TMethod(TObject*)> Bind;
};

// A published field: a component the form binds by its name.
struct TFieldEntry {
    String Name;
    TClass (*FieldClassOf)() = nullptr;
    std::function<void(TObject*, TComponent*)> Set;
    std::function<TComponent*(const TObject*)> Get;
};

using TModuleHandle = std::uintptr_t;

struct TClassInfo {
    String Name;
    TClass Parent = nullptr;
    TModuleHandle Module = 0;
    // Creates an instance with the given owner (a TComponent for components, a
    // TCollection for collection items); null for classes that cannot be created by class.
    TObject* (*Create)(TObject* Owner) = nullptr;
    std::vector<TPropInfo> Properties; // inherited first, in declaration order
    // Declared by this class and not published (the platform's protected and public
    // properties): what descendants publish by name. Type information queries and
    // streaming never see these.
    std::vector<TPropInfo> Declared;
    std::vector<TMethodEntry> Methods; // own and inherited
    std::vector<TFieldEntry> Fields;   // own and inherited
    TTypeInfo Type;                    // tkClass type information of this class
    // False while the table is being built, and for a class built while one of its
    // ancestors was (a property of a descendant's type): it is built again.
    bool Complete = false;

    const TPropInfo* FindProperty(const String& Name) const;
    const TMethodEntry* FindMethod(const String& Name) const;
    const TFieldEntry* FindField(const String& Name) const;
};

// ---------------------------------------------------------------- named types

// The ADL hook for a type's information: declare next to an enumeration
//   VCL_DECLARE_TYPEINFO(TAlign);
// and define in its source with VCL_ENUM_TYPEINFO or VCL_SET_TYPEINFO.
#define VCL_DECLARE_TYPEINFO(Type) const ::vcl::TTypeInfo* TypeInfoOf(const Type*)

const TTypeInfo* TypeInfo_Integer();
const TTypeInfo* TypeInfo_Cardinal();
const TTypeInfo* TypeInfo_Word();
const TTypeInfo* TypeInfo_Byte();
const TTypeInfo* TypeInfo_ShortInt();
const TTypeInfo* TypeInfo_SmallInt();
const TTypeInfo* TypeInfo_Int64();
const TTypeInfo* TypeInfo_Boolean();
const TTypeInfo* TypeInfo_Char();
const TTypeInfo* TypeInfo_Double();
const TTypeInfo* TypeInfo_String();
// Distinct names for types that share a C++ type.
const TTypeInfo* TypeInfo_TCaption();
const TTypeInfo* TypeInfo_TImageIndex();

// Makes a named type object; kept for the life of the module that made it.
const TTypeInfo* MakeIntegerType(const char* Name, Int64 Min = INT32_MIN, Int64 Max = INT32_MAX,
                                 TIntToIdent ToIdent = nullptr, TIdentToInt FromIdent = nullptr,
                                 Byte HexDigits = 0);
const TTypeInfo* MakeStringType(const char* Name);
const TTypeInfo* MakeEnumType(const char* Name, std::initializer_list<const char*> Names);
const TTypeInfo* MakeSetType(const char* Name, const TTypeInfo* CompType);
const TTypeInfo* MakeMethodType(const char* Name, const std::type_info& Signature);

#define VCL_ENUM_TYPEINFO(Type, ...)                                                               \
    const ::vcl::TTypeInfo* TypeInfoOf(const Type*) {                                              \
        static const ::vcl::TTypeInfo* info = ::vcl::MakeEnumType(#Type, {__VA_ARGS__});           \
        return info;                                                                               \
    }

// A set of an enumeration that has type information: VCL_SET_TYPEINFO(TFontStyles, TFontStyle)
#define VCL_SET_TYPEINFO(SetName, Enum)                                                            \
    const ::vcl::TTypeInfo* TypeInfoOf(const ::vcl::TSet<Enum>*) {                                 \
        static const ::vcl::TTypeInfo* info =                                                      \
            ::vcl::MakeSetType(#SetName, TypeInfoOf(static_cast<const Enum*>(nullptr)));           \
        return info;                                                                               \
    }

template <class T> struct IsEvent : std::false_type {};
template <class Sig> struct IsEvent<TEvent<Sig>> : std::true_type {};
template <class T> struct IsSet : std::false_type {};
template <class E> struct IsSet<TSet<E>> : std::true_type {};

// The type information of a C++ type. Enumerations and sets need a TypeInfoOf
// overload; aliases that must stay distinct pass their TypeInfo_X() explicitly.
template <class T> const TTypeInfo* TypeInfo() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return TypeInfo_Boolean();
    else if constexpr (std::is_same_v<U, Integer>)
        return TypeInfo_Integer();
    else if constexpr (std::is_same_v<U, Cardinal>)
        return TypeInfo_Cardinal();
    else if constexpr (std::is_same_v<U, Word>)
        return TypeInfo_Word();
    else if constexpr (std::is_same_v<U, Byte>)
        return TypeInfo_Byte();
    else if constexpr (std::is_same_v<U, ShortInt>)
        return TypeInfo_ShortInt();
    else if constexpr (std::is_same_v<U, SmallInt>)
        return TypeInfo_SmallInt();
    else if constexpr (std::is_same_v<U, Int64>)
        return TypeInfo_Int64();
    else if constexpr (std::is_same_v<U, Char>)
        return TypeInfo_Char();
    else if constexpr (std::is_floating_point_v<U>)
        return TypeInfo_Double();
    else if constexpr (std::is_same_v<U, String>)
        return TypeInfo_String();
    else if constexpr (std::is_pointer_v<U>)
        return &std::remove_pointer_t<U>::StaticClass()->Type;
    else if constexpr (IsEvent<U>::value) {
        static const TTypeInfo* info = MakeMethodType("TMethod", typeid(typename U::Signature));
        return info;
    } else
        return TypeInfoOf(static_cast<const U*>(nullptr));
}

// Enumeration names and values; GetEnumValue answers -1 for an unknown name.
String GetEnumName(PTypeInfo Info, Int64 Value);
Int64 GetEnumValue(PTypeInfo Info, const String& Name);

// ---------------------------------------------------------------- the table builder

namespace detail {

template <class V> TPropValue ToPropValue(const V& v) {
    if constexpr (std::is_same_v<V, bool>)
        return Int64{v};
    else if constexpr (std::is_enum_v<V>)
        return static_cast<Int64>(v);
    else if constexpr (IsSet<V>::value)
        return static_cast<Int64>(v.ToBits());
    else if constexpr (std::is_integral_v<V>)
        return static_cast<Int64>(v);
    else if constexpr (std::is_floating_point_v<V>)
        return static_cast<double>(v);
    else if constexpr (std::is_same_v<V, String>)
        return v;
    else if constexpr (std::is_pointer_v<V>)
        return static_cast<TObject*>(const_cast<std::remove_const_t<std::remove_pointer_t<V>>*>(v));
    else if constexpr (IsEvent<V>::value)
        return v.Method();
    else
        static_assert(sizeof(V) == 0, "type cannot be published");
}

[[noreturn]] void RaiseInvalidPropValue();
Int64 OrdOf(const TPropValue& v);
double FloatOf(const TPropValue& v);

template <class V> V FromPropValue(const TPropValue& p) {
    if constexpr (std::is_same_v<V, bool>)
        return OrdOf(p) != 0;
    else if constexpr (std::is_enum_v<V>)
        return static_cast<V>(OrdOf(p));
    else if constexpr (IsSet<V>::value)
        return V::FromBits(static_cast<typename V::Bits>(OrdOf(p)));
    else if constexpr (std::is_integral_v<V>)
        return static_cast<V>(OrdOf(p));
    else if constexpr (std::is_floating_point_v<V>)
        return static_cast<V>(FloatOf(p));
    else if constexpr (std::is_same_v<V, String>) {
        if (auto* s = std::get_if<String>(&p)) return *s;
        RaiseInvalidPropValue();
    } else if constexpr (std::is_pointer_v<V>) {
        auto* o = std::get_if<TObject*>(&p);
        if (!o) RaiseInvalidPropValue();
        return As<std::remove_pointer_t<V>>(*o);
    } else if constexpr (IsEvent<V>::value) {
        auto* m = std::get_if<TMethod>(&p);
        if (!m) RaiseInvalidPropValue();
        return V::FromMethod(*m);
    } else
        static_assert(sizeof(V) == 0, "type cannot be published");
}

template <class V> Int64 DefaultOf(const V& v) {
    if constexpr (IsSet<V>::value)
        return static_cast<Int64>(v.ToBits());
    else
        return static_cast<Int64>(v);
}

TModuleHandle ModuleOfAddress(const void* Address);
// Checked casts to TComponent and TCollection, usable where the class is not yet complete.
TComponent* ComponentOf(TObject* Obj);
TCollection* CollectionOf(TObject* Obj);
void RegisterClassInfo(const TClassInfo* Info);
void UnregisterClassInfo(const TClassInfo* Info);
void InheritTables(TClassInfo& Info);
// Each answers the entry it made.
TPropInfo* AddProperty(TClassInfo& Info, TPropInfo Prop);
// Raises EPropertyError when an ancestor already published the name: a published
// property stays published.
TPropInfo* DeclareProperty(TClassInfo& Info, TPropInfo Prop);
// Publishes what the ancestors published or declared under Name and answers the
// entry; raises EPropertyError naming the class and the property when none has
// it. Null while an ancestor's table is still being built (the class is built again).
TPropInfo* PublishProperty(TClassInfo& Info, const String& Name);

} // namespace detail

template <class C> class TClassBuilder {
public:
    explicit TClassBuilder(const char* Name) {
        FInfo.Name = Name;
        if constexpr (!std::is_same_v<C, TObject>) FInfo.Parent = C::inherited::StaticClass();
        FInfo.Type.Kind = TTypeKind::tkClass;
        FInfo.Type.Name = Name;
        FInfo.Type.ClassTypeOf = &C::StaticClass;
        FInfo.Module = detail::ModuleOfAddress(reinterpret_cast<const void*>(&C::StaticClass));
        if constexpr (std::is_constructible_v<C, TComponent*> && std::is_base_of_v<TComponent, C>)
            FInfo.Create = [](TObject* Owner) -> TObject* {
                return new C(detail::ComponentOf(Owner));
            };
        else if constexpr (std::is_constructible_v<C, TCollection*> &&
                           std::is_base_of_v<TCollectionItem, C>)
            FInfo.Create = [](TObject* Owner) -> TObject* {
                return new C(detail::CollectionOf(Owner));
            };
        detail::InheritTables(FInfo);
    }

    // Creates instances with this function (collection items take their collection).
    TClassBuilder& Creator(TObject* (*Create)(TObject*)) {
        FInfo.Create = Create;
        return *this;
    }

    // A property with its own reader and writer (a null writer: read-only).
    template <class B, class R, class S>
    TClassBuilder& Property(const char* Name, R (B::*Get)() const, S Set,
                            PTypeInfo Type = nullptr) {
        return Add(Entry(Name, Get, Set, Type));
    }

    // A property declared but not published: descendants publish it by name.
    template <class B, class R, class S>
    TClassBuilder& DeclareProperty(const char* Name, R (B::*Get)() const, S Set,
                                   PTypeInfo Type = nullptr) {
        FLast = detail::DeclareProperty(FInfo, Entry(Name, Get, Set, Type));
        return *this;
    }

    // Publishes a property that an ancestor declared or published, with its
    // accessors, type, default and stored predicate; modifiers that follow change
    // them for this class (for a run of names, the last one).
    TClassBuilder& Publish(const char* Name) {
        FLast = detail::PublishProperty(FInfo, Name);
        return *this;
    }
    TClassBuilder& Publish(std::initializer_list<const char*> Names) {
        for (const char* n : Names)
            Publish(n);
        return *this;
    }

    // A member of a family that shares one indexed reader and writer.
    template <class B, class R, class W, class P>
    TClassBuilder& IndexedProperty(const char* Name, Integer Index, R (B::*Get)(Integer) const,
                                   void (W::*Set)(Integer, P), PTypeInfo Type = nullptr) {
        using V = std::decay_t<R>;
        TPropInfo p = Begin(Name, Type ? Type : TypeInfo<V>());
        p.Index = Index;
        p.Get = [Get, Index](const TObject* o) {
            return detail::ToPropValue<V>((static_cast<const C*>(o)->*Get)(Index));
        };
        p.Set = [Set, Index](TObject* o, const TPropValue& v) {
            (static_cast<C*>(o)->*Set)(Index, detail::FromPropValue<std::decay_t<P>>(v));
        };
        return Add(std::move(p));
    }

    // Modifiers of the property entered last.
    template <class V> TClassBuilder& Default(const V& Value) {
        Last().HasDefault = true;
        Last().Default = detail::DefaultOf(Value);
        return *this;
    }
    TClassBuilder& NoDefault() {
        Last().HasDefault = false;
        return *this;
    }
    // Keeps the declared default, yet writes the value even when it equals it.
    TClassBuilder& StoredAtDefault() {
        Last().StoredAtDefault = true;
        return *this;
    }
    TClassBuilder& Stored(bool Value) {
        if (Value)
            Last().Stored = nullptr;
        else
            Last().Stored = [](const TObject*) { return false; };
        return *this;
    }
    template <class B> TClassBuilder& Stored(bool (B::*Pred)() const) {
        Last().Stored = [Pred](const TObject* o) { return (static_cast<const C*>(o)->*Pred)(); };
        return *this;
    }

    // A published method: an event handler of any signature, or a method callable by name.
    template <class B, class R, class... A>
    TClassBuilder& Method(const char* Name, R (B::*M)(A...)) {
        TMethodEntry e;
        e.Name = Name;
        e.Signature = &typeid(R(A...));
        String n = Name;
        e.Bind = [M, n](TObject* o) {
            return TEvent<R(A...)>(static_cast<B*>(static_cast<C*>(o)), M, n).Method();
        };
        FInfo.Methods.push_back(std::move(e));
        return *this;
    }

    // A published field: a component of the form that streaming binds by name.
    template <class B, class F> TClassBuilder& Field(const char* Name, F* B::*Member) {
        TFieldEntry e;
        e.Name = Name;
        e.FieldClassOf = &F::StaticClass;
        e.Set = [Member](TObject* o, TComponent* c) { static_cast<C*>(o)->*Member = As<F>(c); };
        e.Get = [Member](const TObject* o) -> TComponent* {
            return static_cast<const C*>(o)->*Member;
        };
        FInfo.Fields.push_back(std::move(e));
        return *this;
    }

    TClassInfo Build() {
        FInfo.Complete = !FInfo.Parent || FInfo.Parent->Complete;
        return std::move(FInfo);
    }
    // Name, parent and type alone, for the time the table is being built.
    TClassInfo Declare() { return std::move(FInfo); }

private:
    static TPropInfo Begin(const char* Name, PTypeInfo Type) {
        TPropInfo p;
        p.Name = Name;
        p.PropType = Type;
        p.Owner = nullptr;
        return p;
    }
    template <class B, class R, class S>
    static TPropInfo Entry(const char* Name, R (B::*Get)() const, S Set, PTypeInfo Type) {
        using V = std::decay_t<R>;
        TPropInfo p = Begin(Name, Type ? Type : TypeInfo<V>());
        p.Get = [Get](const TObject* o) {
            return detail::ToPropValue<V>((static_cast<const C*>(o)->*Get)());
        };
        if constexpr (!std::is_null_pointer_v<S>)
            if (Set) p.Set = SetterOf(Set);
        return p;
    }
    template <class W, class P> static auto SetterOf(void (W::*Set)(P)) {
        return [Set](TObject* o, const TPropValue& v) {
            (static_cast<C*>(o)->*Set)(detail::FromPropValue<std::decay_t<P>>(v));
        };
    }
    TClassBuilder& Add(TPropInfo p) {
        FLast = detail::AddProperty(FInfo, std::move(p));
        return *this;
    }
    // The entry the modifiers change: the property entered last. While an ancestor's
    // table is still being built a published name may have no entry yet; the
    // modifiers then go to a spare one.
    TPropInfo& Last() { return FLast ? *FLast : FSpare; }

    TClassInfo FInfo;
    TPropInfo* FLast = nullptr;
    TPropInfo FSpare;
};

// Registers the class with the class registry for the life of its module.
class TClassRegistration {
public:
    explicit TClassRegistration(TClass (*Get)()) : FInfo(Get()) {
        detail::RegisterClassInfo(FInfo);
    }
    ~TClassRegistration() { detail::UnregisterClassInfo(FInfo); }
    TClassRegistration(const TClassRegistration&) = delete;
    TClassRegistration& operator=(const TClassRegistration&) = delete;

private:
    TClass FInfo;
};

#define VCL_CONCAT_(a, b) a##b
#define VCL_CONCAT(a, b) VCL_CONCAT_(a, b)

// The class information of Class: its published table, built on first use and
// registered when the module loads. The table is a chain of builder calls. A
// property of the class's own type (or of a class that refers back to it) sees the
// declared class while the table is being built.
// StaticClass runs for every class test (InheritsFrom, ClassOf): building the table
// happens once, in functions of its own, so that the usual path is a few loads.
#define VCL_IMPLEMENT_CLASS(Class, Name, ...)                                                      \
    ::vcl::TClass Class::StaticClass() {                                                           \
        static ::vcl::TClassInfo info = []() __attribute__((noinline)) {                           \
            return ::vcl::TClassBuilder<Class>(Name).Declare();                                    \
        }                                                                                          \
        ();                                                                                        \
        static bool building = false;                                                              \
        if (!info.Complete && !building) [[unlikely]]                                              \
            [](::vcl::TClassInfo & Info, bool& Building) __attribute__((noinline)) {               \
                Building = true;                                                                   \
                const struct TDone {                                                               \
                    bool& B;                                                                       \
                    ~TDone() { B = false; }                                                        \
                } done{Building};                                                                  \
                Info = ::vcl::TClassBuilder<Class>(Name) __VA_ARGS__.Build();                      \
            }                                                                                      \
        (info, building);                                                                          \
        return &info;                                                                              \
    }                                                                                              \
    static const ::vcl::TClassRegistration VCL_CONCAT(vclClassRegistration_,                       \
                                                      __LINE__)(&Class::StaticClass);

// ---------------------------------------------------------------- the class registry

// Finds a class by name among the classes of every loaded module; raises
// EClassNotFound "Class TFoo not found".
TClass FindClass(const String& Name);
TClass GetClass(const String& Name); // null when unknown
// For applications: classes whose modules the registry does not see.
void RegisterClass(TClass AClass);
void UnRegisterClass(TClass AClass);

// ---------------------------------------------------------------- access by name

// Null when the class has no such published property.
PPropInfo GetPropInfo(const TObject* Instance, const String& PropName);
PPropInfo GetPropInfo(TClass AClass, const String& PropName);
// Declaration order, ancestors first.
std::vector<PPropInfo> GetPropList(const TObject* Instance);
std::vector<PPropInfo> GetPropList(TClass AClass);
bool IsPublishedProp(const TObject* Instance, const String& PropName);

// Each of these raises EPropertyError "Unknown property: 'X'" for an unknown name.
Int64 GetOrdProp(const TObject* Instance, const String& PropName);
void SetOrdProp(TObject* Instance, const String& PropName, Int64 Value);
String GetStrProp(const TObject* Instance, const String& PropName);
void SetStrProp(TObject* Instance, const String& PropName, const String& Value);
double GetFloatProp(const TObject* Instance, const String& PropName);
void SetFloatProp(TObject* Instance, const String& PropName, double Value);
TObject* GetObjectProp(const TObject* Instance, const String& PropName);
void SetObjectProp(TObject* Instance, const String& PropName, TObject* Value);
TMethod GetMethodProp(const TObject* Instance, const String& PropName);
void SetMethodProp(TObject* Instance, const String& PropName, const TMethod& Value);
String GetEnumProp(const TObject* Instance, const String& PropName);
void SetEnumProp(TObject* Instance, const String& PropName, const String& Value);

TPropValue GetPropValue(const TObject* Instance, PPropInfo Prop);
void SetPropValue(TObject* Instance, PPropInfo Prop, const TPropValue& Value);

// Published methods: bind one by name (an empty method when unknown), or call a
// method without arguments by name (raises EPropertyError when there is none).
TMethod MethodAddress(TObject* Instance, const String& Name);
void InvokeMethod(TObject* Instance, const String& Name);

} // namespace vcl
