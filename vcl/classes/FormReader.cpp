#include "vcl/classes/FormReader.h"

#include "vcl/classes/Collection.h"
#include "vcl/classes/Component.h"
#include "vcl/classes/FormSyntax.h"
#include "vcl/classes/GlobalFixup.h"
#include "vcl/classes/KeptState.h"
#include "vcl/classes/Placeholder.h"
#include "vcl/classes/Streams.h"

#include <algorithm>
#include <utility>

namespace vcl {

VCL_IMPLEMENT_CLASS(TFormReader, "TFormReader", )

using enum TComponentStateFlag;

// The result points into the class's own property list, or is null; the comparison ignores ASCII
// case.
PPropInfo FindPropInfo(TClass AClass, std::string_view Name) {
    for (const TPropInfo& p : AClass->Properties)
        if (SameTextView(p.Name, Name)) return &p;
    return nullptr;
}

namespace {

bool IsComponentKeyword(const TFormParser& P) {
    return P.IsIdent("object") || P.IsIdent("inherited") || P.IsIdent("inline");
}

bool IsStringKind(TTypeKind K) {
    return K == TTypeKind::tkString || K == TTypeKind::tkLString || K == TTypeKind::tkWString ||
           K == TTypeKind::tkUString;
}

// The class itself or the ancestor of that name.
bool ClassIsOrDerivesFrom(TClass AClass, std::string_view Name) {
    for (TClass c = AClass; c; c = c->Parent)
        if (SameTextView(c->Name, Name)) return true;
    return false;
}

} // namespace

TFormReader::TFormReader(std::string_view Text, String FileName, TFormReadMode Mode)
    : FParser(Text, std::move(FileName)), FKeep(Mode == TFormReadMode::rmKeep) {}

// Deletes no components: after a good read they belong to their owner or the caller, after a
// failed one Abandon has dealt with them.
TFormReader::~TFormReader() = default;

// Runs code of components and properties and puts the form's file and line on any Exception it
// raises. Calls nest, so an error the parser has already raised, which carries its place, goes on
// unchanged.
template <class F> void TFormReader::Guard(Integer Line, F&& Fn) {
    try {
        Fn();
    } catch (const Exception& e) {
        if (FParser.Failed()) throw;
        Fail(Line, e.Message());
    }
}

// Text that breaks off is reported as such instead of as a bad value.
void TFormReader::ValueError() const {
    if (FParser.Token() == TFormToken::Eof) FParser.Error("Unexpected end of file");
    Fail(FParser.Line(), "Invalid property value");
}

// ---------------------------------------------------------------- components

TComponent* TFormReader::ReadRootComponent(TComponent* Root, TComponent* Owner) {
    FRoot = Root;
    FOwner = Owner;
    try {
        // All entries are read before any reference is resolved, because a reference may name a
        // component that stands further down.
        ReadComponent(nullptr);
        if (FParser.Token() != TFormToken::Eof) FParser.Error("End of file expected");
        for (const TFixup& f : FFixups)
            if (f.Instance) Resolve(f);
        // Comes after the references, so that Loaded finds them set.
        FinishLoading();
    } catch (...) {
        Abandon();
        throw;
    }
    // Stands outside the try: by now the tree is loaded, and nothing is undone from here on.
    GlobalFixupReferences(FRoot);
    return FRoot;
}

TComponent* TFormReader::CreateComponent(std::string_view ClassName, TComponent* Owner,
                                         Integer Line) {
    TClass cls = GetClass(String(ClassName));
    if (!cls) Fail<EClassNotFound>(Line, "Class " + String(ClassName) + " not found");
    // The overload below casts the result of Create to TComponent, so the class must be checked
    // before it is called.
    if (!ClassInheritsFrom(cls, ClassOf<TComponent>()) || !cls->Create)
        Fail(Line, "Class " + cls->Name + " is not a component class");
    return CreateComponent(cls, Owner, Line);
}

TComponent* TFormReader::CreateComponent(TClass Class, TComponent* Owner, Integer Line) {
    TComponent* c = nullptr;
    Guard(Line, [&] { c = static_cast<TComponent*>(Class->Create(Owner)); });
    // The order of creation matters: Abandon deletes from the back, FinishLoading goes from the
    // front, and ReadComponent looks at the last entry to see whether it has just made a
    // component. A Create that raises adds nothing.
    FCreated.push_back(c);
    return c;
}

// ---------------------------------------------------------------- stand-ins

TClass TFormReader::KnownComponentClass(std::string_view ClassName) const {
    TClass cls = GetClass(String(ClassName));
    return cls && ClassInheritsFrom(cls, ClassOf<TComponent>()) && cls->Create ? cls : nullptr;
}

namespace {

// The stand-in classes live above this layer; they are found by name.
TClass StandInBase(const char* Name) {
    TClass cls = GetClass(Name);
    return cls ? cls : ClassOf<TPlaceholderComponent>();
}

// What forms store and frames and data modules do not.
bool IsFormProperty(std::string_view Name) {
    for (std::string_view n : {"Caption", "ClientHeight", "ClientWidth", "TextHeight",
                               "BorderStyle", "BorderIcons", "Position", "FormStyle", "WindowState",
                               "Menu", "KeyPreview", "ActiveControl", "Icon", "Scaled", "Font"})
        if (SameTextView(Name, n)) return true;
    return false;
}

// What a frame stores as a control and a data module does not.
bool IsFrameProperty(std::string_view Name) {
    for (std::string_view n : {"TabOrder", "TabStop", "Align", "Anchors", "ParentFont",
                               "ParentColor", "ParentBackground"})
        if (SameTextView(Name, n)) return true;
    return false;
}

// What only the designer of a data module stores.
bool IsModuleProperty(std::string_view Name) {
    return SameTextView(Name, "HorizontalOffset") || SameTextView(Name, "VerticalOffset");
}

// Left and Top are no evidence, since non-visual components store them too, as their place in the
// designer.
bool IsBoundsProperty(std::string_view Name) {
    return SameTextView(Name, "Width") || SameTextView(Name, "Height");
}

// Font.Name gives Font; without a dot, find returns npos and the whole path is the segment.
std::string_view FirstSegment(std::string_view Path) { return Path.substr(0, Path.find('.')); }

} // namespace

// Looks ahead from the current token to the end of the entry and leaves FParser where it is. It
// parses all nested entries on the way, but notes bounds for the direct children alone.
TFormReader::TOutline TFormReader::ScanOutline() const {
    // A copy of the parser reads the rest of the object's entry as syntax.
    TFormParser p = FParser;
    TOutline o;
    while (!p.IsIdent("end")) {
        if (IsComponentKeyword(p)) {
            TFormObject child = ParseFormObject(p);
            o.Children = true;
            for (const TFormProperty& prop : child.Properties)
                if (IsBoundsProperty(prop.Name)) o.ChildBounds = true;
            continue;
        }
        TFormProperty prop = ParseFormProperty(p);
        std::string_view first = FirstSegment(prop.Name);
        o.HasBounds = o.HasBounds || IsBoundsProperty(first);
        o.FormLike = o.FormLike || IsFormProperty(first);
        o.FrameLike = o.FrameLike || IsFrameProperty(first);
        o.ModuleLike = o.ModuleLike || IsModuleProperty(first);
    }
    return o;
}

// A form unless the root says otherwise: a frame stores what controls store, a
// data module holds only components without bounds.
TClass TFormReader::RootStandInClass(bool IsInline) const {
    // The tests run from the strongest sign to the weakest. A Caption makes a form even beside a
    // TabOrder; children of which none has Width or Height make a data module; a root with no sign
    // at all counts as a form.
    if (IsInline) return StandInBase("TApplicationFrame");
    TOutline o = ScanOutline();
    if (o.FormLike) return StandInBase("TApplicationForm");
    if (o.FrameLike) return StandInBase("TApplicationFrame");
    if (o.ModuleLike || (o.Children && !o.ChildBounds))
        return StandInBase("TApplicationDataModule");
    return StandInBase("TApplicationForm");
}

// A placeholder with bounds inside a windowed control is a control itself;
// anything inside a non-visual placeholder is one too.
TClass TFormReader::PlaceholderClass(TComponent* Parent) const {
    TComponent* host = Parent->GetChildParent();
    TClass winControl = GetClass("TWinControl");
    TClass control = GetClass("TPlaceholderControl");
    // ScanOutline stands last because it parses the whole entry, which the cheaper tests often
    // spare.
    if (control && winControl && host && host->InheritsFrom(winControl) && ScanOutline().HasBounds)
        return control;
    return ClassOf<TPlaceholderComponent>();
}

// Takes back the component just made, so it must be the last in FCreated. What points at it, the
// owner's field and the FLoading entry, is cleared before the delete, and the delete comes before
// SetName because two siblings cannot share a name.
TComponent* TFormReader::ReplaceByPlaceholder(TComponent* Component, TComponent* Owner,
                                              std::string_view Name, Integer Line) {
    if (!FBoundFields.empty() && FBoundFields.back().first == Owner &&
        FBoundFields.back().second->Get(Owner) == Component) {
        FBoundFields.back().second->Set(Owner, nullptr);
        FBoundFields.pop_back();
    }
    std::erase(FLoading, Component);
    FCreated.pop_back();
    delete Component;
    TComponent* c = CreateComponent(ClassOf<TPlaceholderComponent>(), Owner, Line);
    BeginLoading(c);
    Guard(Line, [&] { c->SetName(String(Name)); });
    return c;
}

bool TFormReader::IsVerbatim(const TObject* Object) {
    auto* p = dynamic_cast<const TPersistent*>(Object);
    return p && p->KeptState() && p->KeptState()->Verbatim;
}

// ParseFormValue consumes the value and leaves the parser on the token after it. Name may be a
// dotted path.
void TFormReader::KeepValue(TPersistent* Object, std::string_view Name) {
    Object->KeepState().Properties.push_back({String(Name), ParseFormValue(FParser)});
}

// Runs Read and, if it raises an Exception, puts the parser, the nesting depth and the pending
// fixups back as they were. Restoring the parser also clears its failed flag, without which Guard
// would pass on later errors with no line. Properties that Read has already set stay set.
template <class F> bool TFormReader::TryReadValue(F&& Read) {
    const TFormParser mark = FParser;
    const std::size_t fixups = FFixups.size();
    const Integer nesting = FNesting;
    try {
        Read();
        return true;
    } catch (const Exception&) {
    }
    // The caller can now read the same value again, for example to keep it as text.
    FParser = mark;
    FNesting = nesting;
    // References and handlers of what is dropped are not set later.
    for (std::size_t i = fixups; i < FFixups.size(); ++i)
        FFixups[i].Instance = nullptr;
    return false;
}

// Deeper than any form people build; a limit keeps a hostile file off the stack's end.
constexpr Integer MaxNesting = 256;

// Reads one entry from its keyword through its end. The component is found or made, named, bound
// to its owner's field and given its parent before its properties and children are read. A null
// Parent means the root.
TComponent* TFormReader::ReadComponent(TComponent* Parent) {
    Integer line = FParser.Line();
    // Components and collections share this counter: 256 levels pass and the next one fails.
    if (++FNesting > MaxNesting) Fail(line, "Components nest too deep");
    if (!IsComponentKeyword(FParser)) {
        if (FParser.Token() == TFormToken::Eof) FParser.Error("Unexpected end of file");
        FParser.Error("'object' expected");
    }
    bool isInherited = FParser.IsIdent("inherited");
    bool isInline = FParser.IsIdent("inline");
    FParser.Next();
    std::string_view name;
    // The first word is the class unless a colon follows, as in object TButton; in object Button1:
    // TButton it turns out to be the name.
    std::string_view className = FParser.ExpectIdent();
    if (FParser.IsSymbol(':')) {
        FParser.Next();
        name = className;
        className = FParser.ExpectIdent();
    }
    // "[n]": the position in the ancestor's creation order, which reading does not
    // need; keeping mode writes it back.
    Int64 creationIndex = -1;
    if (FParser.IsSymbol('[')) {
        FParser.Next();
        if (FParser.Token() != TFormToken::Integer) FParser.Error("Number expected");
        creationIndex = FParser.IntValue();
        FParser.Next();
        FParser.ExpectSymbol(']');
    }

    TComponent* c = nullptr;
    // Keeping mode: a stand-in for a class this program does not have, and whether
    // its entry holds only what differs from a missing ancestor's.
    bool standIn = false;
    bool verbatim = false;
    // An inline entry makes itself the lookup root for what it contains; the value is put back at
    // the end of the entry.
    TComponent* savedLookupRoot = FLookupRoot;
    if (!Parent) {
        if (FRoot) {
            // The text may name the root's class or one of its ancestors, so an ancestor's form
            // can be read into a descendant.
            if (!ClassIsOrDerivesFrom(FRoot->ClassType(), className))
                Fail(line, "Cannot read a form of " + String(className) + " into a " +
                               FRoot->ClassName());
            c = FRoot;
            // A root written from what it kept (read without its ancestor's form)
            // stays so when read again, as a designer's undo does.
            verbatim = FKeep && IsVerbatim(c);
            BeginLoading(c);
            if (c->Name().empty() && !name.empty()) {
                // A second frame of a class on one owner gets a name of its own.
                String unique(name);
                // With Frame1 taken on the owner, the loop tries Frame1_1, then Frame1_2. A root
                // without an owner takes the name as it stands.
                TComponent* owner = c->Owner();
                for (Integer i = 1; owner && owner->FindComponent(unique); ++i)
                    unique = String(name) + "_" + IntToStr(i);
                Guard(line, [&] { c->SetName(unique); });
            }
        } else {
            // Outside keeping mode cls stays null, and the overload that takes a name raises the
            // error for a missing class.
            TClass cls = FKeep ? KnownComponentClass(className) : nullptr;
            if (FKeep && !cls) {
                cls = RootStandInClass(isInline);
                standIn = true;
                verbatim = isInherited || isInline;
            }
            c = cls ? CreateComponent(cls, FOwner, line) : CreateComponent(className, FOwner, line);
            FRoot = c;
            BeginLoading(c);
            Guard(line, [&] { c->SetName(String(name)); });
        }
        FLookupRoot = FRoot;
    } else {
        // A parent that names no owner for its children leaves them to the lookup root: the form,
        // or the frame around them.
        TComponent* owner = Parent->GetChildOwner();
        if (!owner) owner = FLookupRoot;
        // Inside a non-visual placeholder everything is kept as it was read.
        bool inPlaceholder = dynamic_cast<TPlaceholderComponent*>(Parent) != nullptr;
        // An entry without a name cannot be matched to an existing component and gets a new one.
        c = name.empty() || inPlaceholder ? nullptr : FindEarlierComponent(owner, name);
        // What the root's constructor or form resource made before this read is
        // taken as it is, so the form file of such a class reads into a new one.
        bool made = c && !isInline && SameTextView(c->ClassName(), className);
        // An inherited entry needs its earlier component, and lacking one is an error, except in
        // keeping mode, where it goes on below and is created. An entry that is not inline also
        // takes over an earlier component of the same name and class.
        if ((isInherited && !(FKeep && !c)) || made) {
            if (!c) Fail(line, "Ancestor for '" + String(name) + "' not found");
            if (!ClassIsOrDerivesFrom(c->ClassType(), className))
                Fail(line, "Ancestor for '" + String(name) + "' is a " + c->ClassName());
            BeginLoading(c);
        } else {
            TClass cls = nullptr;
            if (FKeep) {
                cls = inPlaceholder ? nullptr : KnownComponentClass(className);
                if (!cls && isInline) cls = RootStandInClass(true);
                if (!cls) cls = PlaceholderClass(Parent);
                // A chosen class whose name differs from the one in the text means that a
                // substitute is being made.
                standIn = !SameTextView(cls->Name, className);
                // An inherited entry without its ancestor, and one of a class this
                // program lacks, holds all there is to it.
                verbatim = isInherited || standIn;
            }
            c = cls ? CreateComponent(cls, owner, line) : CreateComponent(className, owner, line);
            if (isInline) c->SetInline(true);
            BeginLoading(c);
            // The name must be set before the field lookup below, which searches by it.
            Guard(line, [&] { c->SetName(String(name)); });
            // The owner's published field of that name now points at the component.
            if (const TFieldEntry* f =
                    name.empty() ? nullptr : owner->ClassType()->FindField(c->Name())) {
                if (c->InheritsFrom(f->FieldClassOf())) {
                    f->Set(owner, c);
                    // Remembered so that Abandon and ReplaceByPlaceholder can clear the field
                    // before the component is deleted.
                    FBoundFields.emplace_back(owner, f);
                } else if (!FKeep) {
                    // In keeping mode a field of another type is left alone and the component is
                    // still read.
                    Fail(line, "Field " + f->Name + " of " + owner->ClassName() +
                                   " cannot hold a " + c->ClassName());
                }
            }
        }
        // May be another component than Parent, since a class can override GetChildParent to put
        // its children elsewhere.
        TComponent* parent = Parent->GetChildParent();
        // Reading into a root that has the component already creates nothing.
        if (FKeep && !FCreated.empty() && FCreated.back() == c) {
            try {
                c->SetParentComponent(parent);
            } catch (const Exception&) {
                // What cannot sit where the form puts it (a control in a data
                // module) is kept as a placeholder.
                c = ReplaceByPlaceholder(c, owner, name, line);
                // The new placeholder gets no parent, and from here on its entry is kept whole.
                standIn = verbatim = true;
            }
        } else {
            Guard(line, [&] { c->SetParentComponent(parent); });
        }
        // Handlers and references inside a frame belong to the frame.
        if (isInline) FLookupRoot = c;
    }
    // Placed after the possible replacement, so that the component that remains learns which class
    // it stands for.
    if (standIn)
        if (auto* s = dynamic_cast<TStandIn*>(c)) s->StandFor(c->ClassType(), String(className));
    // Plain entries get no kept state here, even in keeping mode; it is made when there is
    // something to write back.
    if (FKeep && (verbatim || isInherited || creationIndex >= 0)) {
        TKeptState& kept = c->KeepState();
        kept.Verbatim = verbatim;
        kept.Inherited = isInherited;
        // -1 means that no index was given; a negative one ends as -1 as well, and one too large
        // for Integer as INT32_MAX.
        kept.CreationIndex = static_cast<Integer>(std::clamp<Int64>(creationIndex, -1, INT32_MAX));
    }

    for (;;) {
        // Properties and child entries may come in any order. A nested ReadComponent consumes its
        // own end, so this one belongs to c.
        if (FParser.IsIdent("end")) break;
        if (FParser.Token() == TFormToken::Eof) FParser.Error("Unexpected end of file");
        if (IsComponentKeyword(FParser))
            ReadComponent(c);
        else
            ReadProperty(c, c);
    }
    FParser.Next();
    FLookupRoot = savedLookupRoot;
    --FNesting;
    return c;
}

// Finds a component that was there before this read. The owner's component count is noted at the
// first search, and later searches stop there: with 2 components noted, one that this read adds at
// index 2 is not considered.
TComponent* TFormReader::FindEarlierComponent(TComponent* Owner, std::string_view Name) {
    auto it = std::find_if(FOwners.begin(), FOwners.end(),
                           [Owner](const TOwnerMark& m) { return m.Owner == Owner; });
    // An owner first met here has nothing of this read yet: what it has came before.
    if (it == FOwners.end()) it = FOwners.insert(FOwners.end(), {Owner, Owner->ComponentCount()});
    // The count may have dropped since it was noted, hence the minimum.
    for (Integer i = 0; i < std::min(it->Before, Owner->ComponentCount()); ++i) {
        TComponent* c = Owner->Components(i);
        // FCreated is searched last, for a matching name alone, and rules out what this read made
        // even if it stands below the mark.
        if (SameTextView(c->Name(), Name) &&
            std::find(FCreated.begin(), FCreated.end(), c) == FCreated.end())
            return c;
    }
    return nullptr;
}

void TFormReader::BeginLoading(TComponent* Component) {
    // csReading doubles as the mark of being listed, so a sub-component reached by several
    // property lines enters FLoading, and gets its Loaded call, once.
    if (Component->ComponentState().Contains(csReading)) return;
    Component->SetComponentState(csLoading, true);
    Component->SetComponentState(csReading, true);
    FLoading.push_back(Component);
}

void TFormReader::FinishLoading() {
    // A loop of its own, so that no listed component is still marked as reading when the first
    // Loaded runs.
    for (TComponent* c : FLoading)
        c->SetComponentState(csReading, false);
    for (TComponent* c : FLoading)
        c->Loaded();
    // A component read from a form is whole once its stored state is in.
    for (TComponent* c : FCreated)
        c->AfterConstruction();
}

// Undoes a failed read. Fields are cleared and states reset while all the components still exist,
// and then those this read made are deleted. A root or component that was there before stays, with
// the properties already set on it.
void TFormReader::Abandon() {
    for (auto& [owner, field] : FBoundFields)
        field->Set(owner, nullptr);
    for (TComponent* c : FLoading) {
        c->SetComponentState(csReading, false);
        c->SetComponentState(csLoading, false);
    }
    // Newest first: a component never outlives what it owns.
    for (std::size_t i = FCreated.size(); i-- > 0;)
        delete FCreated[i];
    FCreated.clear();
    FLoading.clear();
    FFixups.clear();
    if (!FImmediate) FRoot = nullptr;
}

// ---------------------------------------------------------------- properties

void TFormReader::ReadProperty(TObject* Instance, TComponent* Context) {
    Integer line = FParser.Line();
    if (FParser.Token() != TFormToken::Ident) FParser.Error("Property name expected");
    // The path is cut straight from the source, from its first name to the current one, which
    // works because names are views into the same text.
    const char* pathBegin = FParser.Text().data();
    std::string_view name = FParser.ExpectIdent();
    auto from = [&](const char* Begin) {
        return std::string_view(Begin, static_cast<std::size_t>(name.data() + name.size() - Begin));
    };
    TObject* obj = Instance;
    // Keeping mode: where the part of the path this program does not know begins.
    const char* unknownBegin = nullptr;
    // Font.Name, CityEdit.DataField: walk the sub-objects to the last name.
    while (FParser.IsSymbol('.')) {
        // Once an unknown part is found, the remaining names are consumed without being looked up.
        if (!unknownBegin) {
            PPropInfo p = FindPropInfo(obj->ClassType(), name);
            TObject* sub = p && p->PropType->Kind == TTypeKind::tkClass
                               ? std::get<TObject*>(p->Get(obj))
                               : nullptr;
            if (!sub && FKeep && dynamic_cast<TPersistent*>(obj)) {
                // The text is kept on the last object reached: if Font exists but has no
                // sub-object X, then Font.X.Y is kept on the font as X.Y.
                unknownBegin = name.data();
            } else {
                if (!p || p->PropType->Kind != TTypeKind::tkClass)
                    Fail(line, "Property " + String(from(pathBegin)) + " does not exist");
                if (!sub) Fail(line, "Property " + String(from(pathBegin)) + " is nil");
                if (auto* sc = dynamic_cast<TComponent*>(sub);
                    sc && sc->Owner() == Context &&
                    sc->ComponentStyle().Contains(TComponentStyleFlag::csSubComponent))
                    BeginLoading(sc);
                // A sub-component owned by Context has no entry of its own, so its loading was
                // started just above; otherwise its Loaded would not be called.
                obj = sub;
            }
        }
        FParser.Next();
        name = FParser.ExpectIdent();
    }
    FParser.ExpectSymbol('=');
    std::string_view path = from(pathBegin);
    // Null does not mean unknown yet: the name may be one that the object defines in
    // DefineProperties.
    PPropInfo prop = unknownBegin ? nullptr : FindPropInfo(obj->ClassType(), name);
    // False, with nothing read, when obj has no property of that name.
    auto read = [&] {
        if (!prop) return ReadDefinedProperty(obj, name, line);
        ReadPropValue(obj, prop, path, line, Context);
        return true;
    };
    auto* persistent = dynamic_cast<TPersistent*>(obj);
    // Without keeping mode, or with an object that has nowhere to keep text, an unknown name is an
    // error.
    if (!FKeep || !persistent) {
        if (!read()) Fail(line, "Property " + String(path) + " does not exist");
        return;
    }
    if (IsVerbatim(Instance)) {
        // Every line is kept as written; what is known is applied besides.
        const TFormParser mark = FParser;
        // Kept on Instance under the full path, not on the sub-object the path leads to.
        KeepValue(static_cast<TPersistent*>(Instance), path);
        // A placeholder defines no properties of its own.
        if (unknownBegin || (!prop && dynamic_cast<TStandIn*>(Instance))) return;
        // The value is read twice: once as text, then from the mark to apply it. Whatever the
        // second attempt does, reading goes on from here.
        const TFormParser after = FParser;
        FParser = mark;
        // Marks references found in this attempt as kept already, so that Resolve does not store
        // their text a second time.
        FQuiet = true;
        TryReadValue(read);
        FQuiet = false;
        FParser = after;
        return;
    }
    if (unknownBegin) {
        KeepValue(persistent, from(unknownBegin));
        return;
    }
    // Noted now, because the read moves the parser past the bracket.
    const bool isCollection = FParser.IsSymbol('<');
    bool found = false;
    // Both ways of failing leave the parser at the start of the value: a false result has read
    // nothing, and an exception is rolled back. KeepValue below can then take the whole value.
    if (TryReadValue([&] { found = read(); }) && found) return;
    // A collection read in part holds nothing of the kept text.
    if (prop && isCollection && prop->PropType->Kind == TTypeKind::tkClass)
        if (auto* collection = dynamic_cast<TCollection*>(std::get<TObject*>(prop->Get(obj))))
            collection->Clear();
    KeepValue(persistent, name);
}

void TFormReader::ReadPropValue(TObject* Instance, PPropInfo Prop, std::string_view Path,
                                Integer Line, TComponent* Context) {
    // Property text sets a plain value only when nothing follows it.
    bool whole = std::exchange(FWholeText, false);
    // FWholeText was cleared on entry, so the demand that nothing follows holds for this value and
    // not for properties nested inside it.
    switch (Prop->PropType->Kind) {
    case TTypeKind::tkClass:
        ReadObjectValue(Instance, Prop, Path, Line, Context);
        return;
    // A handler name is looked up later, together with the lookup root in force here, because
    // FLookupRoot will have changed by then. The name nil sets an empty method at once.
    case TTypeKind::tkMethod: {
        if (FParser.Token() != TFormToken::Ident) ValueError();
        String name(FParser.Text());
        FParser.Next();
        if (!Prop->Writable()) Fail(Line, "Property " + String(Path) + " is read-only");
        if (SameText(name, "nil"))
            SetProp(Instance, Prop, TMethod{}, Line);
        else if (FImmediate)
            Resolve({Instance, Prop, std::move(name), Line, FLookupRoot});
        else
            FFixups.push_back({Instance, Prop, std::move(name), Line, FLookupRoot, FQuiet});
        return;
    }
    default: {
        TPropValue v = ReadSimpleValue(Prop->PropType);
        // Checked before the property is set, so text with something left over changes nothing.
        if (whole && FParser.Token() != TFormToken::Eof) ValueError();
        if (!Prop->Writable()) Fail(Line, "Property " + String(Path) + " is read-only");
        SetProp(Instance, Prop, v, Line);
    }
    }
}

void TFormReader::ReadObjectValue(TObject* Instance, PPropInfo Prop, std::string_view Path,
                                  Integer Line, TComponent* Context) {
    if (FParser.IsSymbol('<')) {
        // A collection is filled in place, so its property needs no setter; the Writable test
        // further down is for references.
        auto* collection = dynamic_cast<TCollection*>(std::get<TObject*>(Prop->Get(Instance)));
        if (!collection) ValueError();
        ReadCollection(collection, Context);
        return;
    }
    if (FParser.Token() != TFormToken::Ident) ValueError();
    // A reference: Name, or Owner.Name for a component inside a frame.
    String name(FParser.ExpectIdent());
    while (FParser.IsSymbol('.')) {
        FParser.Next();
        name += '.';
        name += FParser.ExpectIdent();
    }
    // The name has been consumed by now, but nothing has been stored.
    if (!Prop->Writable()) Fail(Line, "Property " + String(Path) + " is read-only");
    if (SameText(name, "nil"))
        SetProp(Instance, Prop, static_cast<TObject*>(nullptr), Line);
    else if (FImmediate)
        Resolve({Instance, Prop, std::move(name), Line, FLookupRoot});
    else
        FFixups.push_back({Instance, Prop, std::move(name), Line, FLookupRoot, FQuiet});
}

// Replaces the collection's items with those in the text. Each item's lines go through
// ReadProperty, so items can hold sub-objects and further collections.
void TFormReader::ReadCollection(TCollection* Collection, TComponent* Context) {
    if (++FNesting > MaxNesting) Fail(FParser.Line(), "Collections nest too deep");
    FParser.Next(); // <
    // When the text gives the same collection twice, Clear below removes the items of the first
    // reading. Fixups that still point at those items are switched off here.
    for (auto& r : FCollectionReads)
        if (r.Collection == Collection) {
            for (std::size_t i = r.First; i < r.Last; ++i)
                FFixups[i].Instance = nullptr;
            r.Collection = nullptr;
        }
    std::size_t first = FFixups.size();
    // Paired with EndUpdate on both ways out, so an error does not leave the collection in its
    // updating state.
    Collection->BeginUpdate();
    try {
        Collection->Clear();
        while (!FParser.IsSymbol('>')) {
            Integer line = FParser.Line();
            if (!FParser.IsIdent("item")) {
                if (FParser.Token() == TFormToken::Eof) FParser.Error("Unexpected end of file");
                FParser.Error("'item' expected");
            }
            FParser.Next();
            TCollectionItem* item = nullptr;
            // Add runs the collection's own code, so an error it raises gets the line of the item
            // keyword.
            Guard(line, [&] { item = Collection->Add(); });
            while (!FParser.IsIdent("end")) {
                if (FParser.Token() == TFormToken::Eof) FParser.Error("Unexpected end of file");
                ReadProperty(item, Context);
            }
            FParser.Next();
        }
        FParser.Next(); // >
    } catch (...) {
        Collection->EndUpdate();
        throw;
    }
    // Ending the update may run the owner's code, whose errors need a line as well.
    Guard(FParser.Line(), [&] { Collection->EndUpdate(); });
    --FNesting;
    // Records which fixups belong to these items: with 5 before and 8 after, the range is 5 up to
    // but not including 8. TryReadValue blanks fixups instead of erasing them, which keeps such
    // ranges valid.
    if (FFixups.size() > first) FCollectionReads.push_back({Collection, first, FFixups.size()});
}

// Passes this reader to DefineProperties as the filer. The object offers its names one by one, and
// the callbacks below act on the one equal to FDefName. False means that no offer matched and the
// value has not been touched.
bool TFormReader::ReadDefinedProperty(TObject* Instance, std::string_view Name, Integer Line) {
    auto* persistent = dynamic_cast<TPersistent*>(Instance);
    if (!persistent) return false;
    FDefName = Name;
    FDefHandled = false;
    Guard(Line, [&] { persistent->DefineProperties(*this); });
    // Lists of wide strings are string lists under another name; they are written
    // under it again.
    if (!FDefHandled && SameTextView(Name, "WideStrings")) {
        FDefName = "Strings";
        Guard(Line, [&] { persistent->DefineProperties(*this); });
        if (FDefHandled) persistent->KeepState().Spellings.emplace_back("Strings", String(Name));
    }
    return FDefHandled;
}

void TFormReader::DefineProperty(const String& Name, const TReaderProc& ReadData,
                                 const TWriterProc&, bool) {
    // The first matching offer wins; one without a read procedure does not count as a match.
    if (FDefHandled || !ReadData || !SameTextView(Name, FDefName)) return;
    FDefHandled = true;
    std::size_t before = FParser.Offset();
    ReadData(*this);
    // A procedure that consumes nothing would leave the value to be taken for the next property,
    // so that is an error.
    if (FParser.Offset() == before) ValueError();
}

void TFormReader::DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                                       const TStreamProc&, bool) {
    if (FDefHandled || !ReadData || !SameTextView(Name, FDefName)) return;
    FDefHandled = true;
    if (FParser.Token() != TFormToken::Binary) ValueError();
    const auto& bytes = FParser.BinaryValue();
    // The procedure gets a stream holding a copy of the bytes, set back to the start. The token is
    // passed once the procedure has returned.
    TMemoryStream data;
    data.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    data.SetPosition(0);
    ReadData(data);
    FParser.Next();
}

void TFormReader::SetProp(TObject* Instance, PPropInfo Prop, const TPropValue& Value,
                          Integer Line) {
    Guard(Line, [&] { Prop->Set(Instance, Value); });
}

// Parses a value by the kind of its type and sets nothing, so the caller can still reject it.
TPropValue TFormReader::ReadSimpleValue(PTypeInfo Type) {
    switch (Type->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64:
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkEnumeration:
        return ReadOrdinal(Type);
    case TTypeKind::tkSet:
        return ReadSet(Type);
    case TTypeKind::tkFloat:
        return ReadFloat();
    default:
        if (IsStringKind(Type->Kind)) return ReadString();
        ValueError();
    }
}

// Reads a number, a name or a one-character string as an ordinal and checks it against the type's
// range.
Int64 TFormReader::ReadOrdinal(PTypeInfo Type) {
    Int64 v = 0;
    switch (FParser.Token()) {
    case TFormToken::Integer:
        // Enumerations are written by name, so a number is refused even when it is in range.
        if (Type->Kind == TTypeKind::tkEnumeration) ValueError();
        // For a signed 32-bit type, $FF00000F is 4278190095, and taking off 4294967296 gives
        // -16777201. The same value in decimal has no hex digits, stays as it is and fails the
        // range check.
        v = FParser.IntValue();
        // $FF00000F is a 32-bit pattern: a signed 32-bit type reads it as negative.
        if (FParser.HexDigits() > 0 && FParser.HexDigits() <= 8 && Type->MinValue < 0 &&
            Type->MaxValue <= INT32_MAX && v > INT32_MAX && v <= Int64{UINT32_MAX})
            v -= Int64{1} << 32;
        break;
    case TFormToken::Ident:
        if (Type->Kind == TTypeKind::tkEnumeration) {
            // The value is the position in EnumNames, so the third name gives 2; -1 marks a name
            // that was not found.
            v = -1;
            for (std::size_t i = 0; i < Type->EnumNames.size(); ++i)
                if (SameTextView(Type->EnumNames[i], FParser.Text())) v = static_cast<Int64>(i);
            if (v < 0) ValueError();
        } else if (!Type->IdentToInt || !Type->IdentToInt(String(FParser.Text()), v)) {
            ValueError();
        }
        break;
    case TFormToken::String: {
        const String& s = FParser.StringValue();
        std::size_t pos = 0;
        // Only character types take a string, and it must hold exactly one character: Utf8Next
        // moves pos past the first, which must reach the end.
        if (Type->Kind != TTypeKind::tkChar && Type->Kind != TTypeKind::tkWChar) ValueError();
        if (s.empty()) ValueError();
        v = static_cast<Int64>(Utf8Next(s, pos));
        if (pos != s.size()) ValueError();
        break;
    }
    default:
        ValueError();
    }
    // Checked before Next, so that the error still names the line of this value.
    if (v < Type->MinValue || v > Type->MaxValue) ValueError();
    FParser.Next();
    return v;
}

// Each member sets the bit of its ordinal: members 0 and 2 give 5, and an empty pair of brackets
// gives 0.
Int64 TFormReader::ReadSet(PTypeInfo Type) {
    PTypeInfo comp = Type->CompType;
    if (!comp || !FParser.IsSymbol('[')) ValueError();
    FParser.Next();
    UInt64 bits = 0;
    while (!FParser.IsSymbol(']')) {
        Int64 ord = ReadOrdinal(comp);
        // The result is a 64-bit mask, and shifting by 64 or more would be undefined.
        if (ord < 0 || ord >= 64) ValueError();
        bits |= UInt64{1} << ord;
        if (FParser.IsSymbol(','))
            FParser.Next();
        else if (!FParser.IsSymbol(']'))
            ValueError();
    }
    FParser.Next();
    return static_cast<Int64>(bits);
}

// ---------------------------------------------------------------- references

namespace {

// Name, or Owner.Name for a component inside a frame: first in LookupRoot, then in Root.
TComponent* FindReference(const String& Name, TComponent* LookupRoot, TComponent* Root) {
    // Without a dot this is npos, and first is then the whole name.
    std::size_t dot = Name.find('.');
    String first = Name.substr(0, dot);
    TComponent* c = nullptr;
    for (TComponent* root : {LookupRoot, Root}) {
        if (!root) continue;
        c = root->FindComponent(first);
        // A root can be named too, although it is not among its own components.
        if (!c && SameText(first, root->Name())) c = root;
        if (c) break;
    }
    // Data.Source: a component of another root the application has made.
    if (!c && dot != String::npos) c = FindGlobalComponent(first);
    // The first part found the starting component; the rest of the path is followed inside it.
    return c && dot != String::npos ? FindNestedComponent(c, Name.substr(dot + 1)) : c;
}

// Null does not fit; a property type that names no class takes any component.
bool Fits(const TComponent* C, PPropInfo Prop) {
    TClass wanted = Prop->PropType->ClassType();
    return C && (!wanted || C->InheritsFrom(wanted));
}

// Tries again to set references that were kept as text, in Component and in everything it owns.
void ResolveKept(TComponent* Component, TComponent* LookupRoot, TComponent* Root) {
    // Handlers and references inside a frame belong to the frame.
    if (Component->ComponentState().Contains(csInline)) LookupRoot = Component;
    TKeptState* kept = Component->KeptState();
    // A verbatim entry keeps all its lines, so it is skipped. For others the predicate does the
    // work itself: it sets the property and answers true to drop the text, while any failure
    // leaves the text in place. A dotted name matches no property and stays.
    if (kept && !kept->Verbatim)
        std::erase_if(kept->Properties, [&](const TKeptProperty& p) {
            PPropInfo prop = FindPropInfo(Component->ClassType(), p.Name);
            if (p.Value.Kind != TFormValueKind::Ident || !prop ||
                prop->PropType->Kind != TTypeKind::tkClass || !prop->Writable())
                return false;
            TComponent* c = FindReference(p.Value.Text, LookupRoot, Root);
            if (!Fits(c, prop)) return false;
            try {
                prop->Set(Component, static_cast<TObject*>(c));
            } catch (const Exception&) {
                return false;
            }
            return true;
        });
    for (Integer i = 0; i < Component->ComponentCount(); ++i)
        ResolveKept(Component->Components(i), LookupRoot, Root);
}

} // namespace

// Can be called again as more components appear: what was resolved has left the kept lists, and
// the rest is tried anew.
void ResolveKeptReferences(TComponent* Root) { ResolveKept(Root, Root, Root); }

// Puts a reference such as Data.Source aside when no root called Data exists yet, and returns true
// if it did. A name without a dot, or an instance that is no component, cannot wait.
bool TFormReader::WaitForRoot(const TFixup& Fixup) const {
    const String first = Fixup.Name.substr(0, Fixup.Name.find('.'));
    auto* instance = dynamic_cast<TComponent*>(Fixup.Instance);
    // Property text set now (SetPropText) names what exists now.
    if (FImmediate || first.size() == Fixup.Name.size() || !instance || FindGlobalComponent(first))
        return false;
    // The first part is known in this form, so the rest of the name is wrong and waiting would not
    // help; the caller reports it.
    for (TComponent* root : {Fixup.LookupRoot, FRoot})
        if (root && (root->FindComponent(first) || SameText(first, root->Name()))) return false;
    AddGlobalFixup(instance, Fixup.Prop, Fixup.Name);
    return true;
}

// Sets one waiting handler or reference. Outside keeping mode a name that is not found raises an
// error, unless WaitForRoot takes it; in keeping mode the name is preserved one way or another.
void TFormReader::Resolve(const TFixup& Fixup) {
    if (Fixup.Prop->PropType->Kind == TTypeKind::tkMethod) {
        TMethod m = MethodAddress(Fixup.LookupRoot, Fixup.Name);
        if (!FKeep) {
            if (!m) Fail(Fixup.Line, "Method '" + Fixup.Name + "' not found");
            SetProp(Fixup.Instance, Fixup.Prop, m, Fixup.Line);
            return;
        }
        // A setter that raises counts like a missing method and falls through to the named handler
        // without code.
        if (m && TryReadValue([&] { SetProp(Fixup.Instance, Fixup.Prop, m, Fixup.Line); })) return;
        // A handler without code here, or of another signature, keeps its name.
        SetProp(Fixup.Instance, Fixup.Prop,
                TMethod{Fixup.LookupRoot, Fixup.Name, nullptr, Fixup.Prop->PropType->Signature},
                Fixup.Line);
        return;
    }
    TComponent* c = FindReference(Fixup.Name, Fixup.LookupRoot, FRoot);
    bool fits = Fits(c, Fixup.Prop);
    if (!FKeep) {
        // Must come before the error below, because another form may still supply the component.
        if (!c && WaitForRoot(Fixup)) return;
        if (!c) Fail(Fixup.Line, "Component '" + Fixup.Name + "' not found");
        if (!fits) Fail(Fixup.Line, "Invalid property value");
        SetProp(Fixup.Instance, Fixup.Prop, static_cast<TObject*>(c), Fixup.Line);
        return;
    }
    // What the property cannot take (a placeholder, nothing of that name) stays as
    // the text the form gave.
    if (fits && TryReadValue([&] {
            SetProp(Fixup.Instance, Fixup.Prop, static_cast<TObject*>(c), Fixup.Line);
        }))
        return;
    // The entry is verbatim and already holds this text; adding it here would write the line
    // twice.
    if (Fixup.Kept) return;
    if (auto* p = dynamic_cast<TPersistent*>(Fixup.Instance)) {
        // Has the shape of a parsed identifier value, so ResolveKeptReferences can pick it up
        // later.
        TFormValue v;
        v.Kind = TFormValueKind::Ident;
        v.Text = Fixup.Name;
        p->KeepState().Properties.push_back({Fixup.Prop->Name, std::move(v)});
    }
}

// ---------------------------------------------------------------- property text

bool TFormReader::ReadValueText(TObject* Instance, std::string_view Name, std::string_view Path,
                                TComponent* LookupRoot) {
    // Makes references resolve during the read, since no later pass over FFixups follows here.
    FImmediate = true;
    FRoot = LookupRoot;
    FLookupRoot = LookupRoot;
    Integer line = FParser.Line();
    // Lets ReadPropValue refuse trailing text before it sets a plain value.
    FWholeText = true;
    if (PPropInfo p = FindPropInfo(Instance->ClassType(), Name))
        ReadPropValue(Instance, p, Path, line, dynamic_cast<TComponent*>(Instance));
    else if (!ReadDefinedProperty(Instance, Name, line))
        return false;
    // Catches text left after a reference, a collection, a handler or a defined property; by then
    // the value has been applied.
    if (FParser.Token() != TFormToken::Eof) ValueError();
    return true;
}

// ---------------------------------------------------------------- TReader

TValueType TFormReader::NextValue() {
    // Looks at the current token without consuming it, so it can be asked repeatedly.
    switch (FParser.Token()) {
    case TFormToken::Integer:
        return TValueType::vaInteger;
    case TFormToken::Float:
        return TValueType::vaExtended;
    case TFormToken::String:
        return TValueType::vaString;
    case TFormToken::Binary:
        return TValueType::vaBinary;
    case TFormToken::Ident:
        if (FParser.IsIdent("True")) return TValueType::vaTrue;
        if (FParser.IsIdent("False")) return TValueType::vaFalse;
        if (FParser.IsIdent("nil")) return TValueType::vaNil;
        return TValueType::vaIdent;
    case TFormToken::Symbol:
        if (FParser.IsSymbol('(')) return TValueType::vaList;
        if (FParser.IsSymbol('[')) return TValueType::vaSet;
        if (FParser.IsSymbol('<')) return TValueType::vaCollection;
        // A closing bracket counts as nothing more, just as the end of the text does.
        return TValueType::vaNull;
    default:
        return TValueType::vaNull;
    }
}

Int64 TFormReader::ReadInteger() {
    if (FParser.Token() != TFormToken::Integer) ValueError();
    Int64 v = FParser.IntValue();
    FParser.Next();
    return v;
}

double TFormReader::ReadFloat() {
    double v;
    // A whole number is a valid float, so 2 reads as 2.0.
    if (FParser.Token() == TFormToken::Float)
        v = FParser.FloatValue();
    else if (FParser.Token() == TFormToken::Integer)
        v = static_cast<double>(FParser.IntValue());
    else
        ValueError();
    FParser.Next();
    return v;
}

String TFormReader::ReadString() {
    if (FParser.Token() != TFormToken::String) ValueError();
    // Copied before Next, which overwrites the parser's buffer if another string follows.
    String s = FParser.StringValue();
    FParser.Next();
    return s;
}

String TFormReader::ReadIdent() {
    if (FParser.Token() != TFormToken::Ident) ValueError();
    String s(FParser.Text());
    FParser.Next();
    return s;
}

bool TFormReader::ReadBoolean() {
    bool v;
    // Takes just the two words, in any case; 0 and 1 are refused.
    if (FParser.IsIdent("True"))
        v = true;
    else if (FParser.IsIdent("False"))
        v = false;
    else
        ValueError();
    FParser.Next();
    return v;
}

void TFormReader::ReadListBegin() {
    if (!FParser.IsSymbol('(')) ValueError();
    FParser.Next();
}

// Also false at the end of the text. A loop that reads until the list ends still stops there,
// because its next read raises the end of file error.
bool TFormReader::EndOfList() { return FParser.IsSymbol(')'); }

void TFormReader::ReadListEnd() {
    if (!FParser.IsSymbol(')')) ValueError();
    FParser.Next();
}

} // namespace vcl
