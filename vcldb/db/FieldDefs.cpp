#include "vcldb/db/FieldDefs.h"

#include "vcldb/db/DataSet.h"

namespace vcl {

VCL_ENUM_TYPEINFO(TFieldAttribute, "faHiddenCol", "faReadonly", "faRequired", "faLink", "faUnNamed",
                  "faFixed")
VCL_SET_TYPEINFO(TFieldAttributes, TFieldAttribute)

VCL_IMPLEMENT_CLASS(TFieldDef, "TFieldDef",
    .Property("Name", &TFieldDef::Name, &TFieldDef::SetName)
    .Property("Attributes", &TFieldDef::Attributes, &TFieldDef::SetAttributes).Default(TFieldAttributes{})
    .Property("DataType", &TFieldDef::DataType, &TFieldDef::SetDataType).Default(TFieldType::ftUnknown)
    .Property("Size", &TFieldDef::Size, &TFieldDef::SetSize).Default(0))
VCL_IMPLEMENT_CLASS(TFieldDefs, "TFieldDefs")

std::unique_ptr<TField> TFieldDef::CreateField() const {
    TClass cls = FieldClassOf(FDataType);
    if (!cls) DatabaseError("Field '" + FName + "' is of an unknown type");
    std::unique_ptr<TField> field(As<TField>(cls->Create(nullptr)));
    field->SetFieldName(FName);
    if (FDataType == TFieldType::ftString || FDataType == TFieldType::ftWideString) field->SetSize(FSize);
    field->SetRequired(Required());
    field->SetReadOnly(FAttributes.Contains(TFieldAttribute::faReadonly));
    return field;
}

void TFieldDef::Assign(const TPersistent* Source) {
    if (auto* d = dynamic_cast<const TFieldDef*>(Source)) {
        FName = d->FName;
        FDataType = d->FDataType;
        FSize = d->FSize;
        FAttributes = d->FAttributes;
        return;
    }
    TPersistent::Assign(Source);
}

TFieldDef* TFieldDefs::Items(Integer Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FItems[static_cast<std::size_t>(Index)].get();
}

TFieldDef* TFieldDefs::AddFieldDef() {
    FItems.push_back(std::make_unique<TFieldDef>());
    FItems.back()->FFieldNo = Count();
    return FItems.back().get();
}

TFieldDef* TFieldDefs::Add(const String& Name, TFieldType DataType, Integer Size, bool Required) {
    if (IndexOf(Name) >= 0) DatabaseError("Duplicate field name '" + Name + "'", FDataSet);
    TFieldDef* d = AddFieldDef();
    d->SetName(Name);
    d->SetDataType(DataType);
    d->SetSize(Size);
    if (Required) d->SetAttributes({TFieldAttribute::faRequired});
    return d;
}

void TFieldDefs::Clear() { FItems.clear(); }

Integer TFieldDefs::IndexOf(const String& Name) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (SameText(FItems[i]->Name(), Name)) return static_cast<Integer>(i);
    return -1;
}

TFieldDef* TFieldDefs::Find(const String& Name) const {
    const Integer i = IndexOf(Name);
    if (i < 0) DatabaseError("Field '" + Name + "' not found", FDataSet);
    return Items(i);
}

void TFieldDefs::GetItemNames(std::vector<String>& List) const {
    for (auto& d : FItems) List.push_back(d->Name());
}

void TFieldDefs::Update() {
    if (!FUpdated && FDataSet) FDataSet->InternalInitFieldDefs();
}

void TFieldDefs::Assign(const TPersistent* Source) {
    if (auto* defs = dynamic_cast<const TFieldDefs*>(Source)) {
        if (defs == this) return;
        Clear();
        for (auto& d : defs->FItems) AddFieldDef()->Assign(d.get());
        return;
    }
    TPersistent::Assign(Source);
}

TPersistent* TFieldDefs::GetOwner() const { return FDataSet; }

} // namespace vcl
