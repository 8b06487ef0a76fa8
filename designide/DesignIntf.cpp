/*
 * Keeps the registry of what design packages add to the designer and picks from it the editors
 * that serve a selection. The free Register functions pass their arguments to one shared registry,
 * which stamps each entry with the package registering at that moment, so that
 * WithdrawRegistrations can later remove entries by that stamp. GetComponentProperties goes
 * through the first selected object's properties, gets an editor class for each from
 * GetEditorClass, binds the editor to every object and hands it to the callback. Lookups favour
 * the entry registered for the nearest ancestor class, and a later registration wins a tie. When
 * no entry fits, a default stands in.
 */
#include "designide/DesignIntf.h"

#include "designide/DesignEditors.h"
#include "designide/TreeIntf.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"

#include <algorithm>

namespace vcl {

// The names must stay in the declaration order of TPropertyAttribute, since
// PropertyAttributesToString finds them by ordinal.
VCL_ENUM_TYPEINFO(TPropertyAttribute, "paValueList", "paSubProperties", "paDialog", "paMultiSelect",
                  "paAutoUpdate", "paSortList", "paReadOnly", "paRevertable", "paFullWidthName",
                  "paVolatileSubProperties", "paReference", "paNotNestable", "paValueEditable")
VCL_SET_TYPEINFO(TPropertyAttributes, TPropertyAttribute)

String PropertyAttributesToString(TPropertyAttributes Attributes) {
    const PTypeInfo info = TypeInfo<TPropertyAttribute>();
    String s = "[";
    for (std::size_t i = 0; i < info->EnumNames.size(); ++i) {
        if (!Attributes.Contains(static_cast<TPropertyAttribute>(i))) continue;
        // The opening bracket is one character, so a longer string means a name is already there
        // and a separator is due. Two attributes give "[paValueList, paDialog]", an empty set
        // gives "[]".
        if (s.size() > 1) s += ", ";
        s += info->EnumNames[i];
    }
    return s + "]";
}

// Walks the kinds by number from tkUnknown to tkUString, both included, so a kind declared outside
// that range would be missing from the set.
TTypeKinds tkAny() {
    TTypeKinds all;
    for (auto k = static_cast<unsigned>(TTypeKind::tkUnknown);
         k <= static_cast<unsigned>(TTypeKind::tkUString); ++k)
        all.Include(static_cast<TTypeKind>(k));
    return all;
}

TTypeKinds tkProperties() { return tkAny() - tkMethods(); }

// ---------------------------------------------------------------- selections

bool IDesignerSelections::Equals(const IDesignerSelections& List) const {
    if (List.Count() != Count()) return false;
    // Compares the object pointers position by position, so the same objects selected in another
    // order count as a different selection.
    for (Integer i = 0; i < Count(); ++i)
        if (List.Items(i) != Items(i)) return false;
    return true;
}

TDesignerSelections::TDesignerSelections(std::initializer_list<TPersistent*> Items)
    : FItems(Items) {}

// Returns the index of the new item. Duplicates are not looked for, so adding an object twice
// lists it twice.
Integer TDesignerSelections::Add(TPersistent* Item) {
    FItems.push_back(Item);
    return Count() - 1;
}

TPersistent* TDesignerSelections::Items(Integer Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[static_cast<std::size_t>(Index)];
}

IDesignerSelectionsPtr CreateSelectionList() { return std::make_shared<TDesignerSelections>(); }

// ---------------------------------------------------------------- editor choice

namespace {

// Steps from Derived up to Base; -1 when Derived does not descend from Base.
Integer ClassDistance(TClass Derived, TClass Base) {
    Integer d = 0;
    for (TClass c = Derived; c; c = c->Parent, ++d)
        if (c == Base) return d;
    // Also the result for a null Derived or a null Base, as the loop never compares a null class.
    // A class measured against itself gives 0, against its direct parent 1.
    return -1;
}

// How far the property's type is from the registered one; -1 when it does not match.
// Named types match only themselves; class types also their descendants.
Integer TypeDistance(PTypeInfo PropType, PTypeInfo Registered) {
    // Types are compared by the identity of their type info, so a TCaption property does not match
    // an entry registered for String, nor the reverse.
    if (PropType == Registered) return 0;
    if (PropType->Kind == TTypeKind::tkClass && Registered->Kind == TTypeKind::tkClass) {
        TClass p = PropType->ClassType(), r = Registered->ClassType();
        // Either class may be null here; the pair then counts as no match. A property whose class
        // is a direct child of the registered one gives 1.
        if (p && r) return ClassDistance(p, r);
    }
    return -1;
}

TPropertyEditorClass DefaultEditorOf(PTypeInfo Type) {
    switch (Type->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64:
        return PropertyEditorClass<TIntegerProperty>();
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
        return PropertyEditorClass<TCharProperty>();
    case TTypeKind::tkEnumeration:
        // Boolean shares the enumeration kind, so it has to be told apart by its type info before
        // the general enumeration editor is chosen.
        if (Type == TypeInfo_Boolean()) return PropertyEditorClass<TBoolProperty>();
        return PropertyEditorClass<TEnumProperty>();
    case TTypeKind::tkFloat:
        return PropertyEditorClass<TFloatProperty>();
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString:
    case TTypeKind::tkUString:
        return PropertyEditorClass<TStringProperty>();
    case TTypeKind::tkSet:
        return PropertyEditorClass<TSetProperty>();
    case TTypeKind::tkClass:
        return PropertyEditorClass<TClassProperty>();
    case TTypeKind::tkMethod:
        return PropertyEditorClass<TMethodProperty>();
    default:
        // An empty class means no editor; GetComponentProperties leaves such a property out.
        return {};
    }
}

} // namespace

TPropertyEditorClass GetEditorClass(PPropInfo Prop, TClass ComponentClass) {
    if (!Prop || !Prop->PropType) return {};
    // Registered entries come first, so a package can replace the default editor of any type. With
    // a null ComponentClass only entries registered without a class can match.
    if (auto e = DesignRegistry().FindPropertyEditor(Prop->PropType, ComponentClass, Prop->Name))
        return e;
    return DefaultEditorOf(Prop->PropType);
}

TPropertyEditorClass TDesignRegistry::FindPropertyEditor(PTypeInfo PropertyType,
                                                         TClass ComponentClass,
                                                         const String& PropertyName) const {
    // Candidates are ranked by class distance, then by having a property name, then by type
    // distance. For a component's Name of type String, the built-in TComponent entry beats a
    // String entry without a class, however recent that one is, because its distance is below
    // INT32_MAX.
    const TPropertyEditorEntry* best = nullptr;
    Integer bestClass = 0, bestType = 0;
    bool bestNamed = false;
    // Newest first, so that a tie keeps the most recent registration.
    for (auto it = FPropertyEditors.rbegin(); it != FPropertyEditors.rend(); ++it) {
        const Integer type = TypeDistance(PropertyType, it->Type);
        if (type < 0) continue;
        // An entry with a name serves only that property, whatever the case of its letters; one
        // without a name serves every property of a matching type.
        if (!it->Name.empty() && !SameText(it->Name, PropertyName)) continue;
        // No class: as far as any class can be.
        const Integer cls = it->Class ? ClassDistance(ComponentClass, it->Class) : INT32_MAX;
        if (cls < 0) continue;
        const bool named = !it->Name.empty();
        // Every comparison is strict, so an entry that merely equals the best found so far does
        // not replace it. This is what makes the newest-first walk settle ties.
        const bool better =
            !best || cls < bestClass ||
            (cls == bestClass && (named > bestNamed || (named == bestNamed && type < bestType)));
        if (better) {
            best = &*it;
            bestClass = cls;
            bestNamed = named;
            bestType = type;
        }
    }
    return best ? best->Editor : TPropertyEditorClass{};
}

// Only properties of the first object are candidates; with several objects, each of the others
// must have a property of the same name and type served by the same editor class. An empty or null
// selection makes no calls to Proc.
void GetComponentProperties(const IDesignerSelectionsPtr& Selections, TTypeKinds KindFilter,
                            const IDesignerPtr& Designer, const TGetPropProc& Proc,
                            const TPropertyEditorFilterFunc& EditorFilter) {
    const Integer count = Selections ? Selections->Count() : 0;
    if (count == 0) return;
    TPersistent* first = Selections->Items(0);
    // Each further object's property table, looked up once.
    std::vector<TClass> classes;
    classes.reserve(static_cast<std::size_t>(count));
    for (Integer i = 0; i < count; ++i)
        classes.push_back(Selections->Items(i)->ClassType());
    for (PPropInfo prop : GetPropList(first->ClassType())) {
        if (!KindFilter.Contains(prop->PropType->Kind)) continue;
        TPropertyEditorClass editorClass = GetEditorClass(prop, classes[0]);
        if (!editorClass) continue;
        std::vector<PPropInfo> props{prop};
        bool shared = true;
        for (Integer i = 1; i < count && shared; ++i) {
            TClass c = classes[static_cast<std::size_t>(i)];
            // Objects of the first one's class reuse its property entry; other classes need their
            // own, because the editor reads and writes each object through the entry of that
            // object's class.
            PPropInfo other = c == classes[0] ? prop : GetPropInfo(c, prop->Name);
            // One editor instance serves all the objects, so a class for which a different editor
            // is registered rules the property out. The null test comes first and guards the uses
            // of other after it.
            shared = other && other->PropType == prop->PropType &&
                     (c == classes[0] || GetEditorClass(other, c).Class == editorClass.Class);
            props.push_back(other);
        }
        // Past this point props holds one non-null entry for each selected object, which the
        // binding loop relies on.
        if (!shared) continue;
        auto editor = editorClass.Create(Designer, count);
        for (Integer i = 0; i < count; ++i)
            editor->SetPropEntry(i, Selections->Items(i), props[static_cast<std::size_t>(i)]);
        // Asked only once all entries are set, since an editor's GetAttributes may look at the
        // property it edits. A single object needs no paMultiSelect.
        if (count > 1 && !editor->GetAttributes().Contains(TPropertyAttribute::paMultiSelect))
            continue;
        IPropertyPtr intf = editor;
        // A null filter lets every editor through; otherwise a false result skips this property
        // and the loop goes on with the next.
        if (EditorFilter && !EditorFilter(intf)) continue;
        Proc(intf);
    }
}

// ---------------------------------------------------------------- registration

void RegisterComponents(const String& Page, std::initializer_list<TClass> Classes) {
    DesignRegistry().AddComponents(Page, std::vector<TClass>(Classes));
}

void RegisterComponents(const String& Page, const std::vector<TClass>& Classes) {
    DesignRegistry().AddComponents(Page, Classes);
}

void RegisterPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass,
                            const String& PropertyName, TPropertyEditorClass EditorClass) {
    DesignRegistry().AddPropertyEditor(PropertyType, ComponentClass, PropertyName, EditorClass);
}

void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass) {
    DesignRegistry().AddComponentEditor(ComponentClass, EditorClass);
}

void RegisterSprigType(TClass ComponentClass, TSprigClass SprigClass) {
    DesignRegistry().AddSprigType(ComponentClass, SprigClass);
}

TDesignRegistry& DesignRegistry() {
    // Made on first use and kept for the program's life, like the Application:
    // design packages unloaded at exit may still withdraw from it.
    static auto* registry = new TDesignRegistry;
    return *registry;
}

// The built-in entries are added on this object directly. Going through the free
// RegisterPropertyEditor would call DesignRegistry while its static is still being initialised,
// which C++ leaves undefined.
TDesignRegistry::TDesignRegistry() { RegisterBuiltInEditors(); }
TDesignRegistry::~TDesignRegistry() = default;

// Entries with a null class rank as far away as possible, so one registered for a particular class
// beats them, and a later one for the same type without a class wins the tie.
void TDesignRegistry::RegisterBuiltInEditors() {
    AddPropertyEditor(TypeInfo_TColor(), nullptr, {}, PropertyEditorClass<TColorProperty>());
    AddPropertyEditor(TypeInfo_TCursor(), nullptr, {}, PropertyEditorClass<TCursorProperty>());
    AddPropertyEditor(TypeInfo_TCaption(), nullptr, {}, PropertyEditorClass<TCaptionProperty>());
    // Bound to TComponent, so a String property called Name on an object that is no component
    // still gets the plain string editor.
    AddPropertyEditor(TypeInfo_String(), ClassOf<TComponent>(), "Name",
                      PropertyEditorClass<TComponentNameProperty>());
    AddPropertyEditor(TypeInfo_TFontName(), nullptr, {}, PropertyEditorClass<TFontNameProperty>());
    AddPropertyEditor(TypeInfo<TFont*>(), nullptr, {}, PropertyEditorClass<TFontProperty>());
    // Class types match their descendants too, so this also serves properties declared as a more
    // derived component class, unless a nearer type is registered.
    AddPropertyEditor(TypeInfo<TComponent*>(), nullptr, {},
                      PropertyEditorClass<TComponentProperty>());
    AddPropertyEditor(TypeInfo<TCollection*>(), nullptr, {},
                      PropertyEditorClass<TCollectionProperty>());
    AddPropertyEditor(TypeInfo<TStrings*>(), nullptr, {},
                      PropertyEditorClass<TStringListProperty>());
}

// Opens the span in which new entries are stamped with Package. Spans do not nest: a second begin
// before EndPackageRegistration raises and leaves the first one open.
void TDesignRegistry::BeginPackageRegistration(const TPackageId& Package) {
    if (FInPackage)
        throw EInvalidOperation("Package " + FCurrent + " is still registering; " + Package +
                                " cannot begin");
    FInPackage = true;
    FCurrent = Package;
}

void TDesignRegistry::EndPackageRegistration() {
    FInPackage = false;
    FCurrent.clear();
}

void TDesignRegistry::WithdrawRegistrations(const TPackageId& Package) {
    auto withdraw = [&](auto& list) {
        std::erase_if(list, [&](const auto& e) { return e.Package == Package; });
    };
    withdraw(FPalette);
    withdraw(FPropertyEditors);
    withdraw(FComponentEditors);
    withdraw(FSprigs);
    // Has to follow the palette's withdrawal: a page goes only when no remaining entry names it,
    // so a page shared with another package stays in its place.
    std::erase_if(FPageOrder, [&](const String& page) {
        return std::none_of(FPalette.begin(), FPalette.end(),
                            [&](const TPaletteEntry& e) { return e.Page == page; });
    });
}

std::vector<TPalettePage> TDesignRegistry::Pages() const {
    std::vector<TPalettePage> pages;
    // Pages come in the order they were first used, and the classes of a page in the order they
    // were registered.
    for (const String& name : FPageOrder) {
        TPalettePage page{name, {}};
        for (const TPaletteEntry& e : FPalette)
            if (e.Page == name) page.Classes.push_back(e.Class);
        pages.push_back(std::move(page));
    }
    return pages;
}

bool TDesignRegistry::IsRegistered(TClass ComponentClass) const {
    // Looks for the class itself; a registered ancestor or descendant does not count.
    return std::any_of(FPalette.begin(), FPalette.end(),
                       [&](const TPaletteEntry& e) { return e.Class == ComponentClass; });
}

std::vector<TClass> TDesignRegistry::PackageClasses(const TPackageId& Package) const {
    std::vector<TClass> classes;
    for (const TPaletteEntry& e : FPalette)
        if (e.Package == Package) classes.push_back(e.Class);
    return classes;
}

TPackageId TDesignRegistry::PackageOf(TClass ComponentClass) const {
    // AddComponents refuses a class already on the palette, so the first match is the only one.
    // The empty result covers both an unregistered class and one registered outside a package
    // span.
    for (const TPaletteEntry& e : FPalette)
        if (e.Class == ComponentClass) return e.Package;
    return {};
}

void TDesignRegistry::AddComponents(const String& Page, const std::vector<TClass>& Classes) {
    // The whole list is checked before anything is stored, so a refused class leaves the palette
    // and the page order as they were. The search covers only the items before i: for {A, B, A} it
    // finds A at 0 when i is 2, and raises.
    for (std::size_t i = 0; i < Classes.size(); ++i) {
        if (!Classes[i]) throw EComponentError("A null class cannot be registered");
        if (IsRegistered(Classes[i]) ||
            std::find(Classes.begin(), Classes.begin() + static_cast<std::ptrdiff_t>(i),
                      Classes[i]) != Classes.begin() + static_cast<std::ptrdiff_t>(i))
            throw EComponentError("Class " + Classes[i]->Name + " is already registered");
    }
    // Leaves before the page is added, so that an empty list does not create a page without
    // classes.
    if (Classes.empty()) return;
    if (std::find(FPageOrder.begin(), FPageOrder.end(), Page) == FPageOrder.end())
        FPageOrder.push_back(Page);
    for (TClass c : Classes)
        FPalette.push_back({Page, c, FCurrent});
}

void TDesignRegistry::AddPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass,
                                        const String& PropertyName,
                                        TPropertyEditorClass EditorClass) {
    if (!PropertyType) throw EPropertyError("A property editor needs a property type");
    if (!EditorClass) throw EPropertyError("A property editor class is needed");
    FPropertyEditors.push_back({PropertyType, ComponentClass, PropertyName, EditorClass, FCurrent});
}

void TDesignRegistry::AddComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass) {
    if (!ComponentClass || !EditorClass)
        throw EComponentError("A component editor needs a component class and an editor class");
    FComponentEditors.push_back({ComponentClass, EditorClass, FCurrent});
}

void TDesignRegistry::AddSprigType(TClass ComponentClass, TSprigClass SprigClass) {
    if (!ComponentClass || !SprigClass)
        throw EComponentError("A sprig type needs a component class and a sprig class");
    FSprigs.push_back({ComponentClass, SprigClass, FCurrent});
}

namespace {

// The entry of the nearest class; the most recent among entries of one class.
template <class List> auto FindNearest(const List& Entries, TClass ComponentClass) {
    // The operand of decltype is not evaluated, so front() is not called on an empty list; it only
    // gives the type of a pointer to an entry. That pointer stays null when nothing matches.
    decltype(&Entries.front()) best = nullptr;
    Integer bestDistance = 0;
    for (auto it = Entries.rbegin(); it != Entries.rend(); ++it) {
        const Integer d = ClassDistance(ComponentClass, it->Class);
        // The walk runs from newest to oldest and replaces only on a strictly smaller distance, so
        // an older entry for the same class loses.
        if (d >= 0 && (!best || d < bestDistance)) {
            best = &*it;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

TComponentEditorClass TDesignRegistry::FindComponentEditor(TClass ComponentClass) const {
    auto* e = FindNearest(FComponentEditors, ComponentClass);
    return e ? e->Editor : TComponentEditorClass{};
}

TSprigClass TDesignRegistry::FindSprigClass(TClass ComponentClass) const {
    auto* e = FindNearest(FSprigs, ComponentClass);
    // Unlike FindComponentEditor, which reports a miss as an empty class, this falls back to
    // TComponentSprig, so callers need not handle a miss.
    return e ? e->Sprig : SprigClass<TComponentSprig>();
}

std::shared_ptr<TComponentEditor> GetComponentEditor(TComponent* Component,
                                                     const IDesignerPtr& Designer) {
    if (!Component) return nullptr;
    if (auto e = DesignRegistry().FindComponentEditor(Component->ClassType()))
        return e.Create(Component, Designer);
    // Components with no entry for their class or an ancestor get the default editor; only a null
    // Component yields a null result here.
    return std::make_shared<TDefaultEditor>(Component, Designer);
}

} // namespace vcl
