// Field definitions: what a data set's records are made of, before any field exists.
#pragma once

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

class TFieldDef : public TPersistent {
    VCL_CLASS(TFieldDef, TPersistent)
public:
    TFieldDef() = default;
    TFieldDef(String Name, TFieldType DataType, Integer Size, TFieldAttributes Attributes)
        : FName(std::move(Name)), FDataType(DataType), FSize(Size), FAttributes(Attributes) {}

    const String& Name() const { return FName; }
    void SetName(const String& Value) { FName = Value; }
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType Value) { FDataType = Value; }
    Integer Size() const { return FSize; }
    void SetSize(Integer Value) { FSize = Value; }
    TFieldAttributes Attributes() const { return FAttributes; }
    void SetAttributes(TFieldAttributes Value) { FAttributes = Value; }
    bool Required() const { return FAttributes.Contains(TFieldAttribute::faRequired); }
    // 1-based position among the definitions.
    Integer FieldNo() const { return FFieldNo; }

    // A field of the class the type calls for, named and sized as defined; raises
    // EDatabaseError "Field 'X' is of an unknown type" for a type with no field class.
    std::unique_ptr<TField> CreateField() const;

    void Assign(const TPersistent* Source) override;

private:
    friend class TFieldDefs;
    String FName;
    TFieldType FDataType = TFieldType::ftUnknown;
    Integer FSize = 0;
    TFieldAttributes FAttributes;
    Integer FFieldNo = 0;
};

// The definitions of a data set, in record order. A store-backed data set fills them
// from its store (Update); a memory data set is defined by them.
class TFieldDefs : public TPersistent {
    VCL_CLASS(TFieldDefs, TPersistent)
public:
    explicit TFieldDefs(TDataSet* ADataSet) : FDataSet(ADataSet) {}

    TDataSet* DataSet() const { return FDataSet; }
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    // Raises EListError for an index outside the list.
    TFieldDef* Items(Integer Index) const;
    TFieldDef* operator[](Integer Index) const { return Items(Index); }
    // Raises EDatabaseError "Duplicate field name 'X'" for a name already defined.
    TFieldDef* Add(const String& Name, TFieldType DataType, Integer Size = 0,
                   bool Required = false);
    TFieldDef* AddFieldDef();
    void Clear();
    // Case-insensitive; -1 or null when there is none.
    Integer IndexOf(const String& Name) const;
    TFieldDef* Find(const String& Name) const;
    void GetItemNames(std::vector<String>& List) const;

    // Asks the data set to read its definitions from its store, unless up to date.
    void Update();
    bool Updated() const { return FUpdated; }
    void SetUpdated(bool Value) { FUpdated = Value; }

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    TDataSet* FDataSet;
    std::vector<std::unique_ptr<TFieldDef>> FItems;
    bool FUpdated = false;
};

} // namespace vcl
