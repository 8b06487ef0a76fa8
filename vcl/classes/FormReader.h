// TFormReader: builds components from the text form format.
#pragma once

#include "vcl/classes/Filer.h"
#include "vcl/classes/FormParser.h"

#include <vector>

namespace vcl {

class TCollection;
class TPersistent;

// How a reader treats what a form names and this program does not have.
enum class TFormReadMode : std::uint8_t {
    // A program's own forms: an unknown class, property or method, or a value
    // that does not fit its property, is an error.
    rmStrict,
    // Users' forms, for the designer and the command line: a root of an
    // application's class reads as a generic form, frame or data module that keeps
    // the class name; handlers without code keep their method names; components of
    // unknown classes become placeholders; unknown properties, values that do not
    // fit and references to what cannot take them stay on their object as the text
    // of their values. Everything is written back as it was read.
    rmKeep
};

class TFormReader : public TReader {
    VCL_CLASS(TFormReader, TReader)
public:
    // Text must outlive the reader; FileName labels errors ("FILE:LINE: message").
    TFormReader(std::string_view Text, String FileName,
                TFormReadMode Mode = TFormReadMode::rmStrict);
    ~TFormReader() override;

    // Reads the form into Root, or, when Root is null, into a new component of the
    // class the form names, owned by Owner. Sets csLoading and csReading on every
    // component it creates or loads, resolves references and events once the whole
    // tree is read, then calls Loaded on each. On any error it destroys what it
    // created and raises EParserError, EReadError or EClassNotFound.
    TComponent* ReadRootComponent(TComponent* Root, TComponent* Owner = nullptr);

    // Reads the whole text as the value of the property Name of Instance (a
    // published property or one that Instance defines), resolving component
    // references and events against LookupRoot at once. Path names the property
    // in errors. False when there is no such property.
    bool ReadValueText(TObject* Instance, std::string_view Name, std::string_view Path,
                       TComponent* LookupRoot);

    TComponent* Root() const override { return FRoot; }
    void DefineProperty(const String& Name, const TReaderProc& ReadData,
                        const TWriterProc& WriteData, bool HasData) override;
    void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                              const TStreamProc& WriteData, bool HasData) override;

    TValueType NextValue() override;
    Int64 ReadInteger() override;
    double ReadFloat() override;
    String ReadString() override;
    String ReadIdent() override;
    bool ReadBoolean() override;
    void ReadListBegin() override;
    bool EndOfList() override;
    void ReadListEnd() override;

private:
    // A reference or an event named by the form, set once the tree is complete.
    struct TFixup {
        TObject* Instance;
        PPropInfo Prop;
        String Name;
        Integer Line;
        TComponent* LookupRoot;
        // The form's text of this property is kept already: a failure is silent.
        bool Kept = false;
    };
    // What a look ahead over an object of an unknown class tells.
    struct TOutline {
        bool HasBounds = false;   // Width or Height
        bool FormLike = false;    // a property only forms store
        bool FrameLike = false;   // a property only controls store
        bool ModuleLike = false;  // a property only data modules store
        bool Children = false;    // any child object
        bool ChildBounds = false; // a child with Width or Height
    };

    TComponent* ReadComponent(TComponent* Parent);
    TComponent* CreateComponent(std::string_view ClassName, TComponent* Owner, Integer Line);
    TComponent* CreateComponent(TClass Class, TComponent* Owner, Integer Line);
    // Keeping mode: the registered component class of that name, or null.
    TClass KnownComponentClass(std::string_view ClassName) const;
    // The stand-in for a root of an unknown class, and for a child of one inside Parent.
    TClass RootStandInClass(bool IsInline) const;
    TClass PlaceholderClass(TComponent* Parent) const;
    TOutline ScanOutline() const;
    // Destroys Component, just made by this read, and makes a non-visual
    // placeholder of that name in its place.
    TComponent* ReplaceByPlaceholder(TComponent* Component, TComponent* Owner,
                                     std::string_view Name, Integer Line);
    // Reads the value into the property with Read; when it does not fit, undoes
    // what Read did, leaves the parser where the value begins and answers false.
    template <class F> bool TryReadValue(F&& Read);
    // The value at the parser as text of the form, kept on Object under Name.
    void KeepValue(TPersistent* Object, std::string_view Name);
    // A component written from what it read alone (see TKeptState::Verbatim).
    static bool IsVerbatim(const TObject* Object);
    void ReadProperty(TObject* Instance, TComponent* Context);
    void ReadPropValue(TObject* Instance, PPropInfo Prop, std::string_view Path, Integer Line,
                       TComponent* Context);
    // False when Instance defines no property of that name.
    bool ReadDefinedProperty(TObject* Instance, std::string_view Name, Integer Line);
    void ReadObjectValue(TObject* Instance, PPropInfo Prop, std::string_view Path, Integer Line,
                         TComponent* Context);
    void ReadCollection(TCollection* Collection, TComponent* Context);
    TPropValue ReadSimpleValue(PTypeInfo Type);
    Int64 ReadOrdinal(PTypeInfo Type);
    Int64 ReadSet(PTypeInfo Type);

    void SetProp(TObject* Instance, PPropInfo Prop, const TPropValue& Value, Integer Line);
    void Resolve(const TFixup& Fixup);
    // Strict mode: a reference into a root the application has not made yet waits
    // for it (see GlobalFixup.h); false when it names no other root.
    bool WaitForRoot(const TFixup& Fixup) const;
    // A component of Owner of that name made before this read (by a constructor
    // or an ancestor's form), or null.
    TComponent* FindEarlierComponent(TComponent* Owner, std::string_view Name);
    void BeginLoading(TComponent* Component);
    void FinishLoading();
    void Abandon();

    // Raise EReadError (or E) "FILE:LINE: Msg".
    template <class E = EReadError> [[noreturn]] void Fail(Integer Line, const String& Msg) const {
        FParser.Fail<E>(Line, Msg);
    }
    [[noreturn]] void ValueError() const;
    // Runs Fn; an error of the object's own code becomes "FILE:LINE: message".
    template <class F> void Guard(Integer Line, F&& Fn);

    TFormParser FParser;
    bool FKeep;
    // Keeping mode, applying a value that is kept already: a failure is silent.
    bool FQuiet = false;
    TComponent* FRoot = nullptr;
    TComponent* FOwner = nullptr;
    TComponent* FLookupRoot = nullptr;
    bool FImmediate = false;
    Integer FNesting = 0;
    // ReadValueText: the value must be all of the text.
    bool FWholeText = false;
    std::vector<TComponent*> FCreated;
    std::vector<TComponent*> FLoading;
    std::vector<std::pair<TComponent*, const TFieldEntry*>> FBoundFields;
    std::vector<TFixup> FFixups;
    // How many components each owner had when this read first met it.
    struct TOwnerMark {
        TComponent* Owner;
        Integer Before;
    };
    std::vector<TOwnerMark> FOwners;
    // The fixups each collection's items made: reading the collection again
    // destroys those items, and their fixups with them.
    struct TCollectionRead {
        TCollection* Collection;
        std::size_t First, Last;
    };
    std::vector<TCollectionRead> FCollectionReads;
    // The property that DefineProperties is asked to read.
    std::string_view FDefName;
    bool FDefHandled = false;
};

// The published property of that name (case-insensitive), or null.
PPropInfo FindPropInfo(TClass AClass, std::string_view Name);

// Keeping mode: the references Root's components keep as text because nothing of
// that name was there when they were read are set where Root now has what they
// name (a component added or renamed since), as reading its form again would.
void ResolveKeptReferences(TComponent* Root);

} // namespace vcl
