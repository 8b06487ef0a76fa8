/*
 * Builds an address-entry control out of labels, data-aware edits and a state combo, which
 * themselves hold the captions, field names, data source, colour and letter case. The property
 * methods reach them through the view that Parts() assembles on request, so the inner controls
 * must exist before any of these methods runs. Geometry is derived from label position, font
 * height and border height: a new label position, a font change or loading leads to
 * PositionControls, which ends in Resize, while WM_SIZE goes to Resize directly. Text changes
 * enter at DoChange and leave through Change to the OnChange handler.
 */
#include "VeltaSamplesVclDb/MvDBAddress.h"

#include <vcl/Classes.h>
#include <vcl/Windows.h>

using namespace vcl;

namespace {

// The default captions are this control's string-table entries 65521 (first
// name) to 65526 (ZIP), in the order the captions are created.
String DefaultCaption(Integer Index) { return LoadResString(HInstance(), 65521 + Index); }

} // namespace

// ---------------------------------------------------------------- TMvDataFields

VCL_IMPLEMENT_CLASS(TMvDataFields, "TMvDataFields",
                    .Property("DataSource", &TMvDataFields::DataSource, nullptr)
                        .IndexedProperty("FirstName", 1, &TMvDataFields::GetDataField,
                                         &TMvDataFields::SetDataField, TypeInfo_TMvDataField())
                        .IndexedProperty("LastName", 2, &TMvDataFields::GetDataField,
                                         &TMvDataFields::SetDataField, TypeInfo_TMvDataField())
                        .IndexedProperty("Address1", 3, &TMvDataFields::GetDataField,
                                         &TMvDataFields::SetDataField, TypeInfo_TMvDataField())
                        .IndexedProperty("Address2", 4, &TMvDataFields::GetDataField,
                                         &TMvDataFields::SetDataField, TypeInfo_TMvDataField())
                        .IndexedProperty("City", 5, &TMvDataFields::GetDataField,
                                         &TMvDataFields::SetDataField, TypeInfo_TMvDataField())
                        .IndexedProperty("State", 6, &TMvDataFields::GetDataField,
                                         &TMvDataFields::SetDataField, TypeInfo_TMvDataField())
                        .IndexedProperty("ZIP", 7, &TMvDataFields::GetDataField,
                                         &TMvDataFields::SetDataField, TypeInfo_TMvDataField()))

TMvDataFields::TMvDataFields(TMvDBAddress* Address) : FAddress(Address) {}

// The names are written one by one through SetDataField, so they land in this address control's
// inner controls even when Source belongs to another one. A null Source fails the cast in
// CopyNamesFrom just as a foreign class does, and reaches the inherited method with nothing
// copied.
void TMvDataFields::Assign(const TPersistent* Source) {
    if (!CopyNamesFrom(Source)) inherited::Assign(Source);
}

TDataSource* TMvDataFields::DataSource() const { return FAddress->DataSource(); }

TMvDataField TMvDataFields::GetDataField(Integer Index) const {
    return FAddress->Parts().DataField(Index);
}

void TMvDataFields::SetDataField(Integer Index, const TMvDataField& Value) {
    FAddress->Parts().SetDataField(Index, Value);
}

// ---------------------------------------------------------------- TMvFieldCaptions

VCL_IMPLEMENT_CLASS(TMvFieldCaptions, "TMvFieldCaptions",
                    .IndexedProperty("FirstName", 1, &TMvFieldCaptions::GetFieldCaption,
                                     &TMvFieldCaptions::SetFieldCaption, TypeInfo_TCaption())
                        .IndexedProperty("LastName", 2, &TMvFieldCaptions::GetFieldCaption,
                                         &TMvFieldCaptions::SetFieldCaption, TypeInfo_TCaption())
                        .IndexedProperty("Address", 3, &TMvFieldCaptions::GetFieldCaption,
                                         &TMvFieldCaptions::SetFieldCaption, TypeInfo_TCaption())
                        .IndexedProperty("City", 4, &TMvFieldCaptions::GetFieldCaption,
                                         &TMvFieldCaptions::SetFieldCaption, TypeInfo_TCaption())
                        .IndexedProperty("State", 5, &TMvFieldCaptions::GetFieldCaption,
                                         &TMvFieldCaptions::SetFieldCaption, TypeInfo_TCaption())
                        .IndexedProperty("ZIP", 6, &TMvFieldCaptions::GetFieldCaption,
                                         &TMvFieldCaptions::SetFieldCaption, TypeInfo_TCaption()))

TMvFieldCaptions::TMvFieldCaptions(TMvDBAddress* Address) : FAddress(Address) {}

void TMvFieldCaptions::Assign(const TPersistent* Source) {
    if (!CopyCaptionsFrom(Source)) inherited::Assign(Source);
}

// Caption indexes part from field-name indexes after 3, because both address lines share one
// caption: 4 is the city here, but the second address line in TMvDataFields.
String TMvFieldCaptions::GetFieldCaption(Integer Index) const {
    return FAddress->Parts().Caption(Index);
}

void TMvFieldCaptions::SetFieldCaption(Integer Index, const String& Value) {
    FAddress->Parts().SetCaption(Index, Value);
}

// ---------------------------------------------------------------- TMvDBAddress

// clang-format off
VCL_IMPLEMENT_CLASS(TMvDBAddress, "TMvDBAddress",
    .Property("CharCase", &TMvDBAddress::CharCase, &TMvDBAddress::SetCharCase)
        .NoDefault()
    .Property("DataFields", &TMvDBAddress::DataFields, &TMvDBAddress::SetDataFields)
    .Property("DataSource", &TMvDBAddress::DataSource, &TMvDBAddress::SetDataSource)
    .Property("FieldCaptions", &TMvDBAddress::FieldCaptions, &TMvDBAddress::SetFieldCaptions)
    .Property("FieldColor", &TMvDBAddress::FieldColor, &TMvDBAddress::SetFieldColor,
              TypeInfo_TColor()).NoDefault()
    .Property("LabelPosition", &TMvDBAddress::LabelPosition, &TMvDBAddress::SetLabelPosition)
        .Default(TMvLabelPosition::lpOnTop)
    .Property("StateList", &TMvDBAddress::StateList, &TMvDBAddress::SetStateList)
    .Property("OnChange", &TMvDBAddress::OnChange, &TMvDBAddress::SetOnChange)
    .Publish({"Font", "ParentFont"}))
// clang-format on

TMvDBAddress::TMvDBAddress(TComponent* AOwner) : inherited(AOwner) {
    // Without this flag the form designer does not put controls dropped here inside this one.
    SetControlStyle(ControlStyle() - TControlStyle{TControlStyleFlag::csAcceptsControls});
    // The order of creation is the tab order.
    FLblFirstName = CreateLabel(DefaultCaption(0));
    FEdtFirstName = CreateEdit();
    FLblLastName = CreateLabel(DefaultCaption(1));
    FEdtLastName = CreateEdit();
    FLblAddress = CreateLabel(DefaultCaption(2));
    FEdtAddress1 = CreateEdit();
    FEdtAddress2 = CreateEdit();
    FLblCity = CreateLabel(DefaultCaption(3));
    FEdtCity = CreateEdit();
    FLblState = CreateLabel(DefaultCaption(4));
    FCbxState = CreateCombo();
    FLblZIP = CreateLabel(DefaultCaption(5));
    FEdtZIP = CreateEdit();
    // CreateWnd copies from this list, so it has to exist before the window is first created.
    CreateStateList();
    // Both helper objects keep a plain pointer back to this control and work through its inner
    // controls, so they must not be used after it is gone.
    FDataFields = std::make_unique<TMvDataFields>(this);
    FFieldCaptions = std::make_unique<TMvFieldCaptions>(this);
    SetWidth(382);
    SetHeight(78);
    // FLabelPosition starts as lpOnLeft, so this call passes the equality test in SetLabelPosition
    // and performs the first arrangement, which also replaces the width and height just set. With
    // an initial value of lpOnTop it would return early and leave the inner controls unplaced.
    SetLabelPosition(TMvLabelPosition::lpOnTop);
}

void TMvDBAddress::AfterConstruction() {
    inherited::AfterConstruction();
    PositionControls();
}

// The labels, edits and combo are not freed here: each was created with this control as its owner,
// and the inherited destructor frees owned components.
TMvDBAddress::~TMvDBAddress() {
    FStateList.reset();
    FDataFields.reset();
    FFieldCaptions.reset();
}

TMvAddressParts TMvDBAddress::Parts() const {
    return {FLblFirstName, FEdtFirstName, FLblLastName, FEdtLastName, FLblAddress,
            FEdtAddress1,  FEdtAddress2,  FLblCity,     FEdtCity,     FLblState,
            FCbxState,     FLblZIP,       FEdtZIP};
}

TLabel* TMvDBAddress::CreateLabel(const String& Caption) {
    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetVisible(true);
    label->SetCaption(Caption);
    return label;
}

TDBEdit* TMvDBAddress::CreateEdit() {
    auto* edit = new TDBEdit(this);
    edit->SetParent(this);
    edit->SetVisible(true);
    edit->SetOnChange(TNotifyEvent(this, &TMvDBAddress::DoChange));
    return edit;
}

TDBComboBox* TMvDBAddress::CreateCombo() {
    auto* combo = new TDBComboBox(this);
    combo->SetParent(this);
    combo->SetVisible(true);
    // The combo sorts its own items, so a custom state list shows in sorted order there while
    // FStateList keeps the order it was given.
    combo->SetSorted(true);
    combo->SetOnChange(TNotifyEvent(this, &TMvDBAddress::DoChange));
    return combo;
}

void TMvDBAddress::CreateStateList() {
    FStateList = std::make_unique<TStringList>();
    MvAddStateAbbreviations(*FStateList);
}

void TMvDBAddress::CreateWnd() {
    inherited::CreateWnd();
    // This must follow the inherited call, since a combo's items live in its window. Assign
    // replaces the items rather than appending, so recreating the window does not double the list.
    FCbxState->Items()->Assign(FStateList.get());
}

void TMvDBAddress::SetStateList(TStrings* Value) { FStateList->Assign(Value); }

// Turns the sender into a field and its text. Typing in the city edit, for instance, arrives as
// Change(efCity, the edit's whole text).
void TMvDBAddress::DoChange(TObject* Sender) {
    const TMvAddressParts parts = Parts();
    Change(parts.FieldOf(Sender), parts.TextOf(Sender));
}

// Being virtual, this is where a descendant can see each change before the handler does; without a
// handler the change is dropped silently.
void TMvDBAddress::Change(TMvEditField Field, const String& Text) {
    if (FOnChange) FOnChange(Field, Text);
}

TEditCharCase TMvDBAddress::GetCharCase() const { return FEdtFirstName->CharCase(); }
// Reaches the six edits only; the state combo is left as it is.
void TMvDBAddress::SetCharCase(TEditCharCase Value) { Parts().SetCharCase(Value); }
TDataSource* TMvDBAddress::GetDataSource() const { return FEdtFirstName->DataSource(); }
void TMvDBAddress::SetDataSource(TDataSource* Value) { Parts().SetDataSource(Value); }
TColor TMvDBAddress::GetFieldColor() const { return FEdtFirstName->Color(); }
void TMvDBAddress::SetFieldColor(TColor Value) { Parts().SetFieldColor(Value); }
// Copies the names out of Value and keeps the existing helper object, so the caller still owns
// what it passed.
void TMvDBAddress::SetDataFields(TMvDataFields* Value) { FDataFields->Assign(Value); }
void TMvDBAddress::SetFieldCaptions(TMvFieldCaptions* Value) { FFieldCaptions->Assign(Value); }

// ---------------------------------------------------------------- layout

Integer TMvDBAddress::GetFontHeight(const TFont* Font) const { return MvScreenFontHeight(Font); }

void TMvDBAddress::PositionControls() {
    // Only the bounds and the alignment flag of the layout are used here. Resize then works out
    // the size by itself, from the same inputs.
    Parts().Arrange(
        MvAddressLayout(FLabelPosition, GetFontHeight(Font()), GetSystemMetrics(SM_CYBORDER)));
    Resize();
}

void TMvDBAddress::Resize() {
    inherited::Resize();
    // The result does not depend on the current size. With font height 13 and border 1 an entry is
    // 13 + 4 + 4 = 21 high, giving 280 x 131 with captions on top and 375 x 96 with captions on
    // the left.
    const TSize size =
        MvAddressSize(FLabelPosition, GetFontHeight(Font()), GetSystemMetrics(SM_CYBORDER));
    // Setting a size can bring another WM_SIZE and so a nested Resize. That one asks for the same
    // numbers, so the repetition ends once the size fits.
    SetWidth(size.cx);
    SetHeight(size.cy);
}

void TMvDBAddress::Loaded() {
    inherited::Loaded();
    PositionControls();
}

void TMvDBAddress::SetLabelPosition(TMvLabelPosition Value) {
    if (Value == FLabelPosition) return;
    FLabelPosition = Value;
    PositionControls();
}

// The two intercepted messages still reach the base class, because their handlers pass them on
// themselves. They must call inherited::Dispatch for that; calling Dispatch would lead back here
// without end.
void TMvDBAddress::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SIZE:
        WMSize(Message);
        break;
    case CM_FONTCHANGED:
        CMFontChanged(Message);
        break;
    default:
        inherited::Dispatch(Message);
        break;
    }
}

// The base class first takes in the new size, then Resize puts the computed one back.
void TMvDBAddress::WMSize(TMessage& Message) {
    inherited::Dispatch(Message);
    Resize();
}

// The inherited handling comes first so that inner controls which follow the parent's font have
// changed over before they are placed. The font height enters the tops and heights, so a full
// arrangement is needed, not just a new size.
void TMvDBAddress::CMFontChanged(TMessage& Message) {
    inherited::Dispatch(Message);
    PositionControls();
}
