/*
 * Puts one address-editing panel behind a few properties: values set on the frame are spread over
 * thirteen controls loaded from a form resource, and the controls themselves keep the values.
 * Parts() collects the control pointers afresh for each call, and the two property objects work
 * through it too. These objects hold just a pointer to the frame, so they are usable only while
 * the frame lives and once its form resource has been read. Edits travel the other way:
 * EditChangeHandler turns the sending control into a field and its text, and Change fires
 * OnChange.
 */
#include "VeltaSamplesVclDb/MvDBAddress_Frame.h"

#include <vcl/Classes.h>

using namespace vcl;

// ---------------------------------------------------------------- TMvDataFields_Frame

VCL_IMPLEMENT_CLASS(
    TMvDataFields_Frame, "TMvDataFields_Frame",
    .Property("DataSource", &TMvDataFields_Frame::DataSource, nullptr)
        .IndexedProperty("FirstName", 1, &TMvDataFields_Frame::GetDataField,
                         &TMvDataFields_Frame::SetDataField, TypeInfo_TMvDataField())
        .IndexedProperty("LastName", 2, &TMvDataFields_Frame::GetDataField,
                         &TMvDataFields_Frame::SetDataField, TypeInfo_TMvDataField())
        .IndexedProperty("Address1", 3, &TMvDataFields_Frame::GetDataField,
                         &TMvDataFields_Frame::SetDataField, TypeInfo_TMvDataField())
        .IndexedProperty("Address2", 4, &TMvDataFields_Frame::GetDataField,
                         &TMvDataFields_Frame::SetDataField, TypeInfo_TMvDataField())
        .IndexedProperty("City", 5, &TMvDataFields_Frame::GetDataField,
                         &TMvDataFields_Frame::SetDataField, TypeInfo_TMvDataField())
        .IndexedProperty("State", 6, &TMvDataFields_Frame::GetDataField,
                         &TMvDataFields_Frame::SetDataField, TypeInfo_TMvDataField())
        .IndexedProperty("ZIP", 7, &TMvDataFields_Frame::GetDataField,
                         &TMvDataFields_Frame::SetDataField, TypeInfo_TMvDataField()))

TMvDataFields_Frame::TMvDataFields_Frame(TMvDBAddress_Frame* Address) : FAddress_Frame(Address) {}

void TMvDataFields_Frame::Assign(const TPersistent* Source) {
    if (!CopyNamesFrom(Source)) inherited::Assign(Source);
}

TDataSource* TMvDataFields_Frame::DataSource() const { return FAddress_Frame->DataSource(); }

// Nothing is cached: the name is read from the control each time, so one changed directly on an
// edit shows up here at once. The second address line has a number of its own, 4, which the
// captions do not have.
TMvDataField TMvDataFields_Frame::GetDataField(Integer Index) const {
    return FAddress_Frame->Parts().DataField(Index);
}

void TMvDataFields_Frame::SetDataField(Integer Index, const TMvDataField& Value) {
    FAddress_Frame->Parts().SetDataField(Index, Value);
}

// ---------------------------------------------------------------- TMvFieldCaptions_Frame

VCL_IMPLEMENT_CLASS(TMvFieldCaptions_Frame, "TMvFieldCaptions_Frame",
                    .IndexedProperty("FirstName", 1, &TMvFieldCaptions_Frame::GetFieldCaption,
                                     &TMvFieldCaptions_Frame::SetFieldCaption)
                        .IndexedProperty("LastName", 2, &TMvFieldCaptions_Frame::GetFieldCaption,
                                         &TMvFieldCaptions_Frame::SetFieldCaption)
                        .IndexedProperty("Address", 3, &TMvFieldCaptions_Frame::GetFieldCaption,
                                         &TMvFieldCaptions_Frame::SetFieldCaption)
                        .IndexedProperty("City", 4, &TMvFieldCaptions_Frame::GetFieldCaption,
                                         &TMvFieldCaptions_Frame::SetFieldCaption)
                        .IndexedProperty("State", 5, &TMvFieldCaptions_Frame::GetFieldCaption,
                                         &TMvFieldCaptions_Frame::SetFieldCaption)
                        .IndexedProperty("ZIP", 6, &TMvFieldCaptions_Frame::GetFieldCaption,
                                         &TMvFieldCaptions_Frame::SetFieldCaption))

TMvFieldCaptions_Frame::TMvFieldCaptions_Frame(TMvDBAddress_Frame* Address)
    : FAddress_Frame(Address) {}

void TMvFieldCaptions_Frame::Assign(const TPersistent* Source) {
    if (!CopyCaptionsFrom(Source)) inherited::Assign(Source);
}

// Six captions serve seven data controls, since both address lines share one label: Address is 3
// and City follows at 4. An index taken from the data fields is therefore one too high from City
// onwards (ZIP is 7 there, 6 here).
String TMvFieldCaptions_Frame::GetFieldCaption(Integer Index) const {
    return FAddress_Frame->Parts().Caption(Index);
}

void TMvFieldCaptions_Frame::SetFieldCaption(Integer Index, const String& Value) {
    FAddress_Frame->Parts().SetCaption(Index, Value);
}

// ---------------------------------------------------------------- TMvDBAddress_Frame

VCL_IMPLEMENT_CLASS(
    TMvDBAddress_Frame, "TMvDBAddress_Frame",
    .Property("CharCase", &TMvDBAddress_Frame::CharCase, &TMvDBAddress_Frame::SetCharCase)
        .NoDefault()
        .Property("DataSource", &TMvDBAddress_Frame::DataSource, &TMvDBAddress_Frame::SetDataSource)
        .Property("DataFields", &TMvDBAddress_Frame::DataFields, &TMvDBAddress_Frame::SetDataFields)
        .Property("FieldCaptions", &TMvDBAddress_Frame::FieldCaptions,
                  &TMvDBAddress_Frame::SetFieldCaptions)
        .Property("FieldColor", &TMvDBAddress_Frame::FieldColor, &TMvDBAddress_Frame::SetFieldColor,
                  TypeInfo_TColor())
        .NoDefault()
        .Property("OnChange", &TMvDBAddress_Frame::OnChange, &TMvDBAddress_Frame::SetOnChange)
        .Field("lblFirstName", &TMvDBAddress_Frame::lblFirstName)
        .Field("lblLastName", &TMvDBAddress_Frame::lblLastName)
        .Field("lblAddress", &TMvDBAddress_Frame::lblAddress)
        .Field("lblCity", &TMvDBAddress_Frame::lblCity)
        .Field("lblState", &TMvDBAddress_Frame::lblState)
        .Field("lblZIP", &TMvDBAddress_Frame::lblZIP)
        .Field("edtFirstName", &TMvDBAddress_Frame::edtFirstName)
        .Field("edtLastName", &TMvDBAddress_Frame::edtLastName)
        .Field("edtAddress1", &TMvDBAddress_Frame::edtAddress1)
        .Field("edtAddress2", &TMvDBAddress_Frame::edtAddress2)
        .Field("edtCity", &TMvDBAddress_Frame::edtCity)
        .Field("cbxState", &TMvDBAddress_Frame::cbxState)
        .Field("edtZIP", &TMvDBAddress_Frame::edtZIP)
        .Method("EditChangeHandler", &TMvDBAddress_Frame::EditChangeHandler)
        .Method("edtZIPExit", &TMvDBAddress_Frame::edtZIPExit))

TMvDBAddress_Frame::TMvDBAddress_Frame(TComponent* AOwner) : inherited(AOwner) {
    // Until this has run the thirteen control pointers are null, so Parts() and the getters that
    // read edtFirstName must not be used before it. Controls and handlers are bound by the names
    // registered above with .Field and .Method; a name changed there must change in the form
    // resource too.
    InitComponentRes(this, ClassOf<TMvDBAddress_Frame>());
    FDataFields = std::make_unique<TMvDataFields_Frame>(this);
    FFieldCaptions = std::make_unique<TMvFieldCaptions_Frame>(this);
}

TMvDBAddress_Frame::~TMvDBAddress_Frame() {
    // Both objects point back at this frame and reach its controls, so they go before the
    // inherited destructor frees the components.
    FDataFields.reset();
    FFieldCaptions.reset();
}

TMvAddressParts TMvDBAddress_Frame::Parts() const {
    // The pointers are matched by position, and those of one kind share a type: two edits swapped
    // here would still compile, but field names and change reports would then go to the wrong
    // control.
    return {lblFirstName, edtFirstName, lblLastName, edtLastName, lblAddress,
            edtAddress1,  edtAddress2,  lblCity,     edtCity,     lblState,
            cbxState,     lblZIP,       edtZIP};
}

// The first-name edit speaks for all the data controls: the getter reads it alone, while the
// setter goes through Parts() to the group. A case set on another edit by itself does not show
// here. DataSource and FieldColor work the same way.
TEditCharCase TMvDBAddress_Frame::CharCase() const { return edtFirstName->CharCase(); }
void TMvDBAddress_Frame::SetCharCase(TEditCharCase Value) { Parts().SetCharCase(Value); }
TDataSource* TMvDBAddress_Frame::DataSource() const { return edtFirstName->DataSource(); }
void TMvDBAddress_Frame::SetDataSource(TDataSource* Value) { Parts().SetDataSource(Value); }
TColor TMvDBAddress_Frame::FieldColor() const { return edtFirstName->Color(); }
void TMvDBAddress_Frame::SetFieldColor(TColor Value) { Parts().SetFieldColor(Value); }
// Copies into the frame's own object; the frame does not take over Value, and the pointer from
// DataFields() stays the same.
void TMvDBAddress_Frame::SetDataFields(TMvDataFields_Frame* Value) { FDataFields->Assign(Value); }
void TMvDBAddress_Frame::SetFieldCaptions(TMvFieldCaptions_Frame* Value) {
    FFieldCaptions->Assign(Value);
}

void TMvDBAddress_Frame::EditChangeHandler(TObject* Sender) {
    const TMvAddressParts parts = Parts();
    Change(parts.FieldOf(Sender), parts.TextOf(Sender));
}

void TMvDBAddress_Frame::Change(TMvEditField Field, const String& Text) {
    if (FOnChange) FOnChange(Field, Text);
}

// The one ZIP code the frame knows. The data set's fields are written, city first,
// and the controls show the new values through their data links; the data
// layer's refusal (a browsing data set, a read-only field) passes on unchanged.
// A control with no bound field (no data source, no field name, a closed data
// set) has nothing to write and is passed over.
void TMvDBAddress_Frame::edtZIPExit(TObject*) {
    // The match is exact and made on the text in the edit, not on the field: "48213-0001" or a
    // trailing blank leaves city and state alone.
    if (edtZIP->Text() != "48213") return;
    if (TField* city = edtCity->Field()) city->SetAsString("Harwick");
    // Reached only when the city was written or has no field: an exception from the first write
    // leaves the state as it was.
    if (TField* state = cbxState->Field()) state->SetAsString("IL");
}
