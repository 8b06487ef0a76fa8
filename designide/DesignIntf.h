// The designer's interfaces: the designer that hosts a designed root, its
// selection lists, the property editor interface, and the registries that the
// Register procedures of design packages fill.
//
// Interfaces are abstract classes held through std::shared_ptr; that is the one
// reference-counting scheme of the designer layer.
#pragma once

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace vcl {

class IDesigner;
class IDesignerSelections;
class IProperty;
class TCanvas;
class TComponentEditor;
class TPropertyEditor;
class TSprig;

using IDesignerPtr = std::shared_ptr<IDesigner>;
using IDesignerSelectionsPtr = std::shared_ptr<IDesignerSelections>;
using IPropertyPtr = std::shared_ptr<IProperty>;

// ---------------------------------------------------------------- attributes

// How the inspector treats a property, in the platform's order of the flags.
enum class TPropertyAttribute : std::uint8_t {
    paValueList,             // a drop-down list of values (GetValues)
    paSubProperties,         // expandable (GetProperties)
    paDialog,                // an ellipsis button (Edit)
    paMultiSelect,           // shown while several components are selected
    paAutoUpdate,            // SetValue on every keystroke
    paSortList,              // the inspector sorts the value list
    paReadOnly,              // the value cannot be typed
    paRevertable,            // can be reverted to the inherited value
    paFullWidthName,         // the name takes the whole row
    paVolatileSubProperties, // sub-properties change with the value
    paReference,             // the value refers to another component
    paNotNestable,           // not shown as a sub-property
    paValueEditable          // the value may be typed although paReadOnly or a list
};
using TPropertyAttributes = TSet<TPropertyAttribute>;
VCL_DECLARE_TYPEINFO(TPropertyAttribute);
VCL_DECLARE_TYPEINFO(TPropertyAttributes);
// "[paValueList, paSortList]": the flags in their order, as the inspector lists them.
String PropertyAttributesToString(TPropertyAttributes Attributes);

using TTypeKinds = TSet<TTypeKind>;
// Every kind of type: all published properties.
TTypeKinds tkAny();
// The kinds of the inspector's properties tab: all but methods.
TTypeKinds tkProperties();
// Methods only: the inspector's events tab.
inline TTypeKinds tkMethods() { return {TTypeKind::tkMethod}; }

// ---------------------------------------------------------------- callbacks

using TGetStrProc = std::function<void(const String& S)>;
using TGetPropProc = std::function<void(const IPropertyPtr& Prop)>;
// Answers whether the editor is kept.
using TPropertyEditorFilterFunc = std::function<bool(const IPropertyPtr& Prop)>;

// ---------------------------------------------------------------- selections

// A list of persistent objects: the designer's selection, or a list handed to
// the property enumeration.
class IDesignerSelections {
public:
    virtual ~IDesignerSelections() = default;
    // Appends Item; answers its index.
    virtual Integer Add(TPersistent* Item) = 0;
    virtual Integer Count() const = 0;
    // Raises EListError for an index outside the list.
    virtual TPersistent* Items(Integer Index) const = 0;
    // Same objects in the same order.
    virtual bool Equals(const IDesignerSelections& List) const;
};

class TDesignerSelections : public IDesignerSelections {
public:
    TDesignerSelections() = default;
    explicit TDesignerSelections(std::initializer_list<TPersistent*> Items);

    Integer Add(TPersistent* Item) override;
    Integer Count() const override { return static_cast<Integer>(FItems.size()); }
    TPersistent* Items(Integer Index) const override;

private:
    std::vector<TPersistent*> FItems;
};

IDesignerSelectionsPtr CreateSelectionList();

// ---------------------------------------------------------------- the designer

// What editors reach of the form designer that hosts the component they edit.
class IDesigner {
public:
    virtual ~IDesigner() = default;

    // The designed root changed: mark it unsaved, refresh the inspector.
    virtual void Modified() = 0;
    // Makes Instance the sole selection (of the designer and its inspector).
    virtual void SelectComponent(TPersistent* Instance) = 0;
    // Fills List (appending) with the current selection, in order.
    virtual void GetSelections(const IDesignerSelectionsPtr& List) = 0;
    virtual void SetSelections(const IDesignerSelectionsPtr& List) = 0;
    // The form, frame or data module being designed.
    virtual TComponent* Root() const = 0;

    // Creates a component of ComponentClass owned by the root, inside Parent (a
    // container of the root, or the root when null), named uniquely.
    virtual TComponent* CreateComponent(TClass ComponentClass, TComponent* Parent, Integer Left,
                                        Integer Top, Integer Width, Integer Height) = 0;
    // BaseName followed by the first number that gives a name no component of
    // the root has ("Button" gives "Button1").
    virtual String UniqueName(const String& BaseName) = 0;
    // The names of the root's components that are of the class TypeData stands
    // for (a tkClass type) or descend from it, as component properties show them.
    virtual void GetComponentNames(PTypeInfo TypeData, const TGetStrProc& Proc) = 0;
    // The component of that name (as GetComponentName gives it), or null.
    virtual TComponent* GetComponent(const String& Name) = 0;
    // The text a component property shows for Component; empty for null.
    virtual String GetComponentName(TComponent* Component) = 0;

    // ---- event handlers of the root
    // The handler Name of the root with the signature of TypeData (a tkMethod
    // type), created when the root has none of that name yet.
    virtual TMethod CreateMethod(const String& Name, PTypeInfo TypeData) = 0;
    virtual String GetMethodName(const TMethod& Method) = 0;
    // The names of the root's handlers that fit TypeData.
    virtual void GetMethods(PTypeInfo TypeData, const TGetStrProc& Proc) = 0;
    virtual bool MethodExists(const String& Name) = 0;
    virtual void RenameMethod(const String& CurName, const String& NewName) = 0;
    // Brings the handler's code to the developer (the editor, or a note of it).
    virtual void ShowMethod(const String& Name) = 0;
};

// ---------------------------------------------------------------- property editors

// One property of the selection as the inspector shows it.
class IProperty {
public:
    virtual ~IProperty() = default;
    virtual void Activate() = 0;
    // All selected objects hold the same value.
    virtual bool AllEqual() = 0;
    virtual bool AutoFill() = 0;
    // Opens the property's own editor (a dialog), as the inspector's ellipsis does.
    virtual void Edit() = 0;
    virtual TPropertyAttributes GetAttributes() = 0;
    // The selected object Index (0 to PropCount - 1) whose property is edited.
    virtual TPersistent* GetComponent(Integer Index) = 0;
    virtual Integer GetEditLimit() = 0;
    virtual String GetName() = 0;
    virtual void GetProperties(const TGetPropProc& Proc) = 0;
    virtual PPropInfo GetPropInfo() = 0;
    virtual PTypeInfo GetPropType() = 0;
    // The value as text: the first object's.
    virtual String GetValue() = 0;
    virtual void GetValues(const TGetStrProc& Proc) = 0;
    virtual void Revert() = 0;
    // Sets the value of every selected object from text; raises for text that
    // is not a value of the property.
    virtual void SetValue(const String& Value) = 0;
    virtual bool ValueAvailable() = 0;
    virtual Integer PropCount() = 0;
    // The class name of the editor ("TIntegerProperty"), as the inspector reports it.
    virtual String EditorClassName() = 0;
};

// Owner-drawn entries of a value list.
class ICustomPropertyListDrawing {
public:
    virtual ~ICustomPropertyListDrawing() = default;
    // AWidth and AHeight hold the inspector's proposal on entry.
    virtual void ListMeasureWidth(const String& Value, TCanvas* ACanvas, Integer& AWidth) = 0;
    virtual void ListMeasureHeight(const String& Value, TCanvas* ACanvas, Integer& AHeight) = 0;
    virtual void ListDrawValue(const String& Value, TCanvas* ACanvas, const TRect& ARect,
                               bool ASelected) = 0;
};

// An owner-drawn row of the inspector: the name and the value cell.
class ICustomPropertyDrawing {
public:
    virtual ~ICustomPropertyDrawing() = default;
    virtual void PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool ASelected) = 0;
    virtual void PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) = 0;
};

// Draws a list entry's text as the inspector does: the selection colours
// (clHighlight, clHighlightText) when selected, the window's otherwise.
// Reserved is kept for the platform's signature and ignored.
void DefaultPropertyListDrawValue(const String& Value, TCanvas* ACanvas, const TRect& ARect,
                                  bool ASelected, Integer Reserved = 0);
// The same for a row's name and value cells.
void DefaultPropertyDrawName(IProperty& Prop, TCanvas* ACanvas, const TRect& ARect);
void DefaultPropertyDrawValue(IProperty& Prop, TCanvas* ACanvas, const TRect& ARect);

// A property editor class: its class information and how to make one.
struct TPropertyEditorClass {
    TClass Class = nullptr;
    std::shared_ptr<TPropertyEditor> (*Create)(const IDesignerPtr& Designer,
                                               Integer PropCount) = nullptr;
    explicit operator bool() const { return Class != nullptr; }
};
template <class E> TPropertyEditorClass PropertyEditorClass() {
    return {ClassOf<E>(), [](const IDesignerPtr& D, Integer N) -> std::shared_ptr<TPropertyEditor> {
                return std::make_shared<E>(D, N);
            }};
}

// Calls Proc once for each published property of the selection whose type kind
// is in KindFilter and that every selected object has (same name and type),
// with the editor the registry chooses for it. With several objects selected
// only editors that allow it (paMultiSelect) are offered. EditorFilter, when
// given, drops the editors it answers false for.
void GetComponentProperties(const IDesignerSelectionsPtr& Selections, TTypeKinds KindFilter,
                            const IDesignerPtr& Designer, const TGetPropProc& Proc,
                            const TPropertyEditorFilterFunc& EditorFilter = nullptr);

// The editor class the registry chooses for property Prop of objects of class
// ComponentClass: among registrations whose type is the property's type (for
// classes: the property's class or an ancestor), whose component class is
// ComponentClass or an ancestor (or none) and whose name is the property's (or
// empty), the one with the nearest component class, then a name over none,
// then the nearest type, then the most recent.
TPropertyEditorClass GetEditorClass(PPropInfo Prop, TClass ComponentClass);

// ---------------------------------------------------------------- registration

// Who registered something: the package whose Register is running, or empty
// for the designer's own registrations.
using TPackageId = String;

// Puts Classes on palette page Page (created at the end when new), in order.
// A class already on the palette is refused with EComponentError naming it,
// and the call then registers nothing.
void RegisterComponents(const String& Page, std::initializer_list<TClass> Classes);
void RegisterComponents(const String& Page, const std::vector<TClass>& Classes);
// Null ComponentClass: every class; empty PropertyName: every property of the type.
void RegisterPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass,
                            const String& PropertyName, TPropertyEditorClass EditorClass);

struct TComponentEditorClass {
    TClass Class = nullptr;
    std::shared_ptr<TComponentEditor> (*Create)(TComponent* Component,
                                                const IDesignerPtr& Designer) = nullptr;
    explicit operator bool() const { return Class != nullptr; }
};
template <class E> TComponentEditorClass ComponentEditorClass() {
    return {ClassOf<E>(),
            [](TComponent* C, const IDesignerPtr& D) -> std::shared_ptr<TComponentEditor> {
                return std::make_shared<E>(C, D);
            }};
}
// The editor serves ComponentClass and its descendants without an editor of their own.
void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass);

struct TSprigClass {
    TClass Class = nullptr;
    std::unique_ptr<TSprig> (*Create)(TPersistent* Item) = nullptr;
    explicit operator bool() const { return Class != nullptr; }
};
template <class S> TSprigClass SprigClass() {
    return {ClassOf<S>(),
            [](TPersistent* Item) -> std::unique_ptr<TSprig> { return std::make_unique<S>(Item); }};
}
// The structure tree shows components of ComponentClass (and descendants) with SprigClass.
void RegisterSprigType(TClass ComponentClass, TSprigClass SprigClass);

// ---------------------------------------------------------------- the registry

struct TPalettePage {
    String Name;
    std::vector<TClass> Classes;
};

// Everything the Register procedures registered, with the package each entry
// belongs to. There is one registry: the designer layer keeps it, as the
// run-time library keeps its Application, and it lives until the program ends
// (DesignRegistry()).
class TDesignRegistry {
public:
    TDesignRegistry();
    ~TDesignRegistry();
    TDesignRegistry(const TDesignRegistry&) = delete;
    TDesignRegistry& operator=(const TDesignRegistry&) = delete;

    // ---- the package being registered
    // Registrations until EndPackageRegistration belong to Package. Brackets
    // do not nest: a second Begin raises EInvalidOperation.
    void BeginPackageRegistration(const TPackageId& Package);
    void EndPackageRegistration();
    const TPackageId& CurrentPackage() const { return FCurrent; }
    // Removes every registration of Package (empty pages go with them).
    void WithdrawRegistrations(const TPackageId& Package);

    // ---- palette
    // Pages in the order they were first registered, classes in registration order.
    std::vector<TPalettePage> Pages() const;
    // True when ComponentClass is on the palette.
    bool IsRegistered(TClass ComponentClass) const;
    // The classes that Package put on the palette.
    std::vector<TClass> PackageClasses(const TPackageId& Package) const;
    // The package that registered ComponentClass (empty: the designer's own or none).
    TPackageId PackageOf(TClass ComponentClass) const;

    // ---- lookups
    TPropertyEditorClass FindPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass,
                                            const String& PropertyName) const;
    // The editor registered for ComponentClass or its nearest ancestor; null when none.
    TComponentEditorClass FindComponentEditor(TClass ComponentClass) const;
    // The sprig class for ComponentClass or its nearest ancestor; TComponentSprig when none.
    TSprigClass FindSprigClass(TClass ComponentClass) const;

    // The registration functions above call these.
    void AddComponents(const String& Page, const std::vector<TClass>& Classes);
    void AddPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass,
                           const String& PropertyName, TPropertyEditorClass EditorClass);
    void AddComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass);
    void AddSprigType(TClass ComponentClass, TSprigClass SprigClass);

private:
    struct TPaletteEntry {
        String Page;
        TClass Class;
        TPackageId Package;
    };
    struct TPropertyEditorEntry {
        PTypeInfo Type;
        TClass Class;
        String Name;
        TPropertyEditorClass Editor;
        TPackageId Package;
    };
    struct TComponentEditorEntry {
        TClass Class;
        TComponentEditorClass Editor;
        TPackageId Package;
    };
    struct TSprigEntry {
        TClass Class;
        TSprigClass Sprig;
        TPackageId Package;
    };
    void RegisterBuiltInEditors();

    TPackageId FCurrent;
    bool FInPackage = false;
    std::vector<String> FPageOrder;
    std::vector<TPaletteEntry> FPalette;
    std::vector<TPropertyEditorEntry> FPropertyEditors;
    std::vector<TComponentEditorEntry> FComponentEditors;
    std::vector<TSprigEntry> FSprigs;
};

// The designer layer's one registry, made on first use.
TDesignRegistry& DesignRegistry();

// Shorthands for the registry's package bracket.
inline void BeginPackageRegistration(const TPackageId& Package) {
    DesignRegistry().BeginPackageRegistration(Package);
}
inline void EndPackageRegistration() { DesignRegistry().EndPackageRegistration(); }
inline void WithdrawRegistrations(const TPackageId& Package) {
    DesignRegistry().WithdrawRegistrations(Package);
}

// The component editor for Component: the registered one of its class or
// nearest ancestor, TDefaultEditor when none.
std::shared_ptr<TComponentEditor> GetComponentEditor(TComponent* Component,
                                                     const IDesignerPtr& Designer);

} // namespace vcl
