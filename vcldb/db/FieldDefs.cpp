/*
 * Describes the columns of a data set and turns each description into a live field. Definitions
 * are added in code, copied, or read from the store through Update, and CreateField then picks the
 * field class from the type. Setters report a change to the collection only when the value
 * differs. Name lookups go through IndexOf, so adding and finding treat case alike.
 */
#include "vcldb/db/FieldDefs.h"

#include "vcldb/db/DataSet.h"

namespace vcl {

VCL_ENUM_TYPEINFO(TFieldAttribute, "faHiddenCol", "faReadonly", "faRequired", "faLink", "faUnNamed",
                  "faFixed")
VCL_SET_TYPEINFO(TFieldAttributes, TFieldAttribute)

VCL_IMPLEMENT_CLASS(TFieldDef, "TFieldDef",
                    .Property("Name", &TFieldDef::Name, &TFieldDef::SetName)
                        .Property("Attributes", &TFieldDef::Attributes, &TFieldDef::SetAttributes)
                        .Default(TFieldAttributes{})
                        .Property("DataType", &TFieldDef::DataType, &TFieldDef::SetDataType)
                        .Default(TFieldType::ftUnknown)
                        .Property("Size", &TFieldDef::Size, &TFieldDef::SetSize)
                        .Default(0))
VCL_IMPLEMENT_CLASS(TFieldDefs, "TFieldDefs")

TFieldDef::TFieldDef(TCollection* Collection) : TCollectionItem(Collection) {}

void TFieldDef::SetName(const String& Value) {
    if (Value == FName) return;
    FName = Value;
    Changed(false);
}

void TFieldDef::SetDataType(TFieldType Value) {
    if (Value == FDataType) return;
    FDataType = Value;
    Changed(false);
}

void TFieldDef::SetSize(Integer Value) {
    if (Value == FSize) return;
    FSize = Value;
    Changed(false);
}

void TFieldDef::SetAttributes(TFieldAttributes Value) {
    if (Value == FAttributes) return;
    FAttributes = Value;
    Changed(false);
}

std::unique_ptr<TField> TFieldDef::CreateField() const {
    // A type without a field class is refused here, before anything is created.
    TClass cls = FieldClassOf(FDataType);
    if (!cls) DatabaseError("Field '" + FName + "' is of an unknown type");
    // The field has no owner component, so the returned pointer alone keeps it alive until the
    // caller passes it on.
    std::unique_ptr<TField> field(As<TField>(cls->Create(nullptr)));
    field->SetFieldName(FName);
    // Only string fields take the defined size; other kinds keep what their constructor set.
    if (field->InheritsFrom(ClassOf<TStringField>())) field->SetSize(FSize);
    field->SetRequired(Required());
    field->SetReadOnly(FAttributes.Contains(TFieldAttribute::faReadonly));
    return field;
}

void TFieldDef::Assign(const TPersistent* Source) {
    if (auto* d = dynamic_cast<const TFieldDef*>(Source)) {
        // Copying the members directly gives one change notice instead of up to four from the
        // setters.
        FName = d->FName;
        FDataType = d->FDataType;
        FSize = d->FSize;
        FAttributes = d->FAttributes;
        Changed(false);
        return;
    }
    TCollectionItem::Assign(Source);
}

TFieldDefs::TFieldDefs(TDataSet* ADataSet)
    : TOwnedCollection(ADataSet, ClassOf<TFieldDef>()), FDataSet(ADataSet) {}

TFieldDef* TFieldDefs::Items(Integer Index) const {
    return static_cast<TFieldDef*>(TCollection::Items(Index));
}

TFieldDef* TFieldDefs::AddFieldDef() { return static_cast<TFieldDef*>(TCollection::Add()); }

TFieldDef* TFieldDefs::Add(const String& Name, TFieldType DataType, Integer Size, bool Required) {
    // Checked before the item is created, so a refused name leaves no empty definition behind.
    // With "Id" defined, "ID" is refused too.
    if (IndexOf(Name) >= 0) DatabaseError("Duplicate field name '" + Name + "'", FDataSet);
    TFieldDef* d = AddFieldDef();
    d->SetName(Name);
    d->SetDataType(DataType);
    d->SetSize(Size);
    if (Required) d->SetAttributes({TFieldAttribute::faRequired});
    return d;
}

Integer TFieldDefs::IndexOf(const String& Name) const {
    for (Integer i = 0; i < Count(); ++i)
        if (SameText(Items(i)->Name(), Name)) return i;
    return -1;
}

TFieldDef* TFieldDefs::Find(const String& Name) const {
    const Integer i = IndexOf(Name);
    if (i < 0) DatabaseError("Field '" + Name + "' not found", FDataSet);
    return Items(i);
}

void TFieldDefs::GetItemNames(TStrings* List) const {
    for (Integer i = 0; i < Count(); ++i)
        List->Add(Items(i)->Name());
}

void TFieldDefs::Update() {
    // FUpdated is not set here; until SetUpdated(true) is called, each call asks the data set
    // again.
    if (!FUpdated && FDataSet) FDataSet->InternalInitFieldDefs();
}

} // namespace vcl
