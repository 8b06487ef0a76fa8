// TFormReader: builds components from the text form format.
#pragma once

#include "vcl/classes/Filer.h"
#include "vcl/classes/FormParser.h"

#include <vector>

namespace vcl {

class TCollection;
class TPersistent;

class TFormReader : public TReader {
    VCL_CLASS(TFormReader, TReader)
public:
    // Text must outlive the reader; FileName labels errors ("FILE:LINE: message").
    TFormReader(std::string_view Text, String FileName);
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
    };

    TComponent* ReadComponent(TComponent* Parent);
    TComponent* CreateComponent(std::string_view ClassName, TComponent* Owner, Integer Line);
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
    TComponent* FindReference(const String& Name, TComponent* LookupRoot) const;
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

} // namespace vcl
