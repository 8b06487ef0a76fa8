// Field definitions: what a data set's records are made of, before any field exists.
#pragma once

#include "vcl/classes/Collection.h"
#include "vcl/classes/Strings.h"
#include "vcldb/db/Field.h"

namespace vcl {

enum class TFieldAttribute : std::uint8_t {
    faHiddenCol,
    faReadonly,
    faRequired,
    faLink,
    faUnNamed,
    faFixed
};
using TFieldAttributes = TSet<TFieldAttribute>;
VCL_DECLARE_TYPEINFO(TFieldAttribute);
VCL_DECLARE_TYPEINFO(TFieldAttributes);

class TFieldDefs;

// One column: name, type, size (characters of a string) and attributes.
class TFieldDef : public TCollectionItem {
    VCL_CLASS(TFieldDef, TCollectionItem)
public:
    explicit TFieldDef(TCollection* Collection);

    const String& Name() const { return FName; }
    void SetName(const String& Value);
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType Value);
    Integer Size() const { return FSize; }
    void SetSize(Integer Value);
    TFieldAttributes Attributes() const { return FAttributes; }
    void SetAttributes(TFieldAttributes Value);
    bool Required() const { return FAttributes.Contains(TFieldAttribute::faRequired); }
    // 1-based position among the definitions.
    Integer FieldNo() const { return Index() + 1; }

    // A field of the class the type calls for, named and sized as defined; raises
    // EDatabaseError "Field 'X' is of an unknown type" for a type with no field class.
    std::unique_ptr<TField> CreateField() const;

    void Assign(const TPersistent* Source) override;

protected:
    String GetDisplayName() const override { return FName; }

private:
    String FName;
    TFieldType FDataType = TFieldType::ftUnknown;
    Integer FSize = 0;
    TFieldAttributes FAttributes;
};

// The definitions of a data set, in record order. A store-backed data set fills them
// from its store (Update); a memory data set is defined by them, and a form stores
// them as a collection.
class TFieldDefs : public TOwnedCollection {
    VCL_CLASS(TFieldDefs, TOwnedCollection)
public:
    explicit TFieldDefs(TDataSet* ADataSet);

    TDataSet* DataSet() const { return FDataSet; }
    // Raises EListError for an index outside the list.
    TFieldDef* Items(Integer Index) const;
    TFieldDef* operator[](Integer Index) const { return Items(Index); }
    // Raises EDatabaseError "Duplicate field name 'X'" for a name already defined.
    TFieldDef* Add(const String& Name, TFieldType DataType, Integer Size = 0,
                   bool Required = false);
    TFieldDef* AddFieldDef();
    // Case-insensitive; -1 or null when there is none.
    Integer IndexOf(const String& Name) const;
    // Raises EDatabaseError "<DataSet>: Field 'X' not found".
    TFieldDef* Find(const String& Name) const;
    // Appends the names in order.
    void GetItemNames(TStrings* List) const;

    // Asks the data set to read its definitions from its store, unless up to date.
    void Update();
    bool Updated() const { return FUpdated; }
    void SetUpdated(bool Value) { FUpdated = Value; }

protected:
    // The collection's change notice, which the Update above does not replace.
    using inherited::Update;

private:
    TDataSet* FDataSet;
    bool FUpdated = false;
};

} // namespace vcl
