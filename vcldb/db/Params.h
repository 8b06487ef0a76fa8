// Parameters of a statement: named values bound where the SQL says :Name.
#pragma once

#include "vcl/classes/Collection.h"
#include "vcldb/db/Field.h"

#include <functional>

namespace vcl {

// One parameter: its name (without the colon), the kind of its value, and the
// value. It counts as bound once a value (null included) has been given.
class TParam : public TCollectionItem {
    VCL_CLASS(TParam, TCollectionItem)
public:
    explicit TParam(TCollection* Collection) : TCollectionItem(Collection) {}

    const String& Name() const { return FName; }
    void SetName(const String& Value) { FName = Value; }
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType Value) { FDataType = Value; }
    bool Bound() const { return FBound; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(FValue); }
    const TFieldValue& Value() const { return FValue; }
    void SetValue(TFieldValue Value);
    void Clear() { SetValue({}); }

    String AsString() const;
    void SetAsString(const String& Value) { Set(TFieldType::ftString, Value); }
    Integer AsInteger() const;
    void SetAsInteger(Integer Value) { Set(TFieldType::ftInteger, Int64{Value}); }
    Int64 AsLargeInt() const;
    void SetAsLargeInt(Int64 Value) { Set(TFieldType::ftLargeint, Value); }
    double AsFloat() const;
    void SetAsFloat(double Value) { Set(TFieldType::ftFloat, Value); }
    bool AsBoolean() const { return AsLargeInt() != 0; }
    void SetAsBoolean(bool Value) { Set(TFieldType::ftBoolean, Int64{Value ? 1 : 0}); }
    TDateTime AsDateTime() const { return AsFloat(); }
    void SetAsDateTime(TDateTime Value) { Set(TFieldType::ftDateTime, Value); }

    // The value as a store takes it: dates as ISO 8601 text.
    TFieldValue StorageValue() const;

    void Assign(const TPersistent* Source) override;

protected:
    String GetDisplayName() const override { return FName; }

private:
    void Set(TFieldType Type, TFieldValue Value);

    String FName;
    TFieldType FDataType = TFieldType::ftUnknown;
    TFieldValue FValue;
    bool FBound = false;
};

class TParams : public TOwnedCollection {
    VCL_CLASS(TParams, TOwnedCollection)
public:
    explicit TParams(TPersistent* AOwner) : TOwnedCollection(AOwner, ClassOf<TParam>()) {}

    TParam* Items(Integer Index) const { return static_cast<TParam*>(TCollection::Items(Index)); }
    TParam* operator[](Integer Index) const { return Items(Index); }
    TParam* CreateParam(const String& Name, TFieldType DataType = TFieldType::ftUnknown);
    // Case-insensitive; null when there is none.
    TParam* FindParam(const String& Name) const;
    // Raises EDatabaseError "Parameter 'X' not found".
    TParam* ParamByName(const String& Name) const;
    // Makes the parameters those SQL names (":Name", "@Name" or "$Name" outside
    // strings, quoted names and comments), in order of first use, keeping the
    // values of those it already had.
    void ParseSQL(const String& SQL);
};

// Calls Found for each parameter marker of SQL (":Name", "@Name" or "$Name" outside
// strings, quoted names, comments and dollar-quoted text; "::" is a cast) with its
// position, its length and the name without the marker.
void ScanParams(
    const String& SQL,
    const std::function<void(std::size_t At, std::size_t Length, const String& Name)>& Found);

} // namespace vcl
