/*
 * Builds a composite address control in code and ties its size to its contents. The constructor
 * creates and arranges the labels and data controls; after that a changed label position, font or
 * window size leads back to PositionControls or Resize. Both compute from the same three inputs,
 * label position, font height and border height, so the arrangement and the outer size agree.
 * Shared properties fan out through Parts() and are read back from the first-name edit, while a
 * change in a data control comes in through DoChange and leaves as OnChange.
 */
#include "VeltaSamplesVclDb/MvDBAddress_Sub.h"

#include <vcl/Classes.h>
#include <vcl/Windows.h>

using namespace vcl;

namespace {

// The default captions are this control's string-table entries 65527 (first
// name) to 65532 (ZIP), in the order the captions are created.
String DefaultCaption(Integer Index) { return LoadResString(HInstance(), 65527 + Index); }

} // namespace

// ---------------------------------------------------------------- TMvDBAddress_Sub

// clang-format off
VCL_IMPLEMENT_CLASS(TMvDBAddress_Sub, "TMvDBAddress_Sub",
    // The parts store these themselves; stored here too, a value of the first-name
    // edit alone would reach every part on reading.
    .Property("CharCase", &TMvDBAddress_Sub::CharCase, &TMvDBAddress_Sub::SetCharCase)
        .NoDefault().Stored(false)
    .Property("DataSource", &TMvDBAddress_Sub::DataSource, &TMvDBAddress_Sub::SetDataSource)
        .Stored(false)
    .Property("FieldColor", &TMvDBAddress_Sub::FieldColor, &TMvDBAddress_Sub::SetFieldColor,
              TypeInfo_TColor()).NoDefault().Stored(false)
    .Property("FirstNameLabel", &TMvDBAddress_Sub::FirstNameLabel, nullptr)
    .Property("FirstNameEdit", &TMvDBAddress_Sub::FirstNameEdit, nullptr)
    .Property("LastNameLabel", &TMvDBAddress_Sub::LastNameLabel, nullptr)
    .Property("LastNameEdit", &TMvDBAddress_Sub::LastNameEdit, nullptr)
    .Property("AddressLabel", &TMvDBAddress_Sub::AddressLabel, nullptr)
    .Property("Address1Edit", &TMvDBAddress_Sub::Address1Edit, nullptr)
    .Property("Address2Edit", &TMvDBAddress_Sub::Address2Edit, nullptr)
    .Property("CityLabel", &TMvDBAddress_Sub::CityLabel, nullptr)
    .Property("CityEdit", &TMvDBAddress_Sub::CityEdit, nullptr)
    .Property("StateLabel", &TMvDBAddress_Sub::StateLabel, nullptr)
    .Property("StateCombo", &TMvDBAddress_Sub::StateCombo, nullptr)
    .Property("ZIPLabel", &TMvDBAddress_Sub::ZIPLabel, nullptr)
    .Property("ZIPEdit", &TMvDBAddress_Sub::ZIPEdit, nullptr)
    .Property("LabelPosition", &TMvDBAddress_Sub::LabelPosition,
              &TMvDBAddress_Sub::SetLabelPosition).Default(TMvLabelPosition::lpOnTop)
    .Property("StateList", &TMvDBAddress_Sub::StateList, &TMvDBAddress_Sub::SetStateList)
    .Property("OnChange", &TMvDBAddress_Sub::OnChange, &TMvDBAddress_Sub::SetOnChange)
    .Publish({"Font", "ParentFont"}))
// clang-format on

TMvDBAddress_Sub::TMvDBAddress_Sub(TComponent* AOwner) : inherited(AOwner) {
    SetControlStyle(ControlStyle() - TControlStyle{TControlStyleFlag::csAcceptsControls});
    // The captions take this colour until the control is placed; a caption read with
    // its own colour keeps the one it had there.
    InitColor(clBtnFace);
    // The order of creation is the tab order.
    FLblFirstName = CreateLabel("FirstNameLabel", DefaultCaption(0));
    FEdtFirstName = CreateEdit("FirstNameEdit");
    FLblLastName = CreateLabel("LastNameLabel", DefaultCaption(1));
    FEdtLastName = CreateEdit("LastNameEdit");
    // One label serves two edits, so the captions run from 0 to 5 for seven data controls: this
    // one is string 65527 + 2 = 65529, and the city's follows with 3.
    FLblAddress = CreateLabel("AddressLabel", DefaultCaption(2));
    FEdtAddress1 = CreateEdit("Address1Edit");
    FEdtAddress2 = CreateEdit("Address2Edit");
    FLblCity = CreateLabel("CityLabel", DefaultCaption(3));
    FEdtCity = CreateEdit("CityEdit");
    FLblState = CreateLabel("StateLabel", DefaultCaption(4));
    FCbxState = CreateCombo("StateCombo");
    FLblZIP = CreateLabel("ZIPLabel", DefaultCaption(5));
    FEdtZIP = CreateEdit("ZIPEdit");
    // The list must exist before the window does, because CreateWnd copies it into the combo.
    CreateStateList();
    SetWidth(382);
    SetHeight(78);
    // FLabelPosition starts as lpOnLeft, so this call passes the equality test in SetLabelPosition
    // and arranges the controls; were the field to start as lpOnTop, the setter would return at
    // once. The 382 by 78 set above then gives way to the size Resize works out.
    SetLabelPosition(TMvLabelPosition::lpOnTop);
}

void TMvDBAddress_Sub::AfterConstruction() {
    inherited::AfterConstruction();
    PositionControls();
}

TMvDBAddress_Sub::~TMvDBAddress_Sub() { FStateList.reset(); }

TMvAddressParts TMvDBAddress_Sub::Parts() const {
    // Matched by position, in the order TMvAddressParts expects, which is not the order in which
    // this class declares its fields.
    return {FLblFirstName, FEdtFirstName, FLblLastName, FEdtLastName, FLblAddress,
            FEdtAddress1,  FEdtAddress2,  FLblCity,     FEdtCity,     FLblState,
            FCbxState,     FLblZIP,       FEdtZIP};
}

TLabel* TMvDBAddress_Sub::CreateLabel(const String& Name, const String& Caption) {
    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetVisible(true);
    label->SetCaption(Caption);
    label->SetName(Name);
    // Without this mark the streaming system would treat the published property as a reference to
    // a separate component and store just its name.
    label->SetSubComponent(true);
    return label;
}

TDBEdit* TMvDBAddress_Sub::CreateEdit(const String& Name) {
    auto* edit = new TDBEdit(this);
    edit->SetParent(this);
    edit->SetVisible(true);
    edit->SetOnChange(TNotifyEvent(this, &TMvDBAddress_Sub::DoChange));
    edit->SetName(Name);
    edit->SetSubComponent(true);
    return edit;
}

TDBComboBox* TMvDBAddress_Sub::CreateCombo(const String& Name) {
    auto* combo = new TDBComboBox(this);
    combo->SetParent(this);
    combo->SetVisible(true);
    // The combo sorts its items itself, so the drop-down is alphabetical whatever order StateList
    // keeps.
    combo->SetSorted(true);
    combo->SetOnChange(TNotifyEvent(this, &TMvDBAddress_Sub::DoChange));
    combo->SetName(Name);
    combo->SetSubComponent(true);
    return combo;
}

void TMvDBAddress_Sub::CreateStateList() {
    FStateList = std::make_unique<TStringList>();
    MvAddStateAbbreviations(*FStateList);
}

void TMvDBAddress_Sub::CreateWnd() {
    // The inherited call comes first: a combo box keeps its items in its own window, which needs
    // this control's window as its parent. Items put into the combo directly are replaced here by
    // those of StateList.
    inherited::CreateWnd();
    FCbxState->Items()->Assign(FStateList.get());
}

void TMvDBAddress_Sub::SetStateList(TStrings* Value) { FStateList->Assign(Value); }

void TMvDBAddress_Sub::DoChange(TObject* Sender) {
    const TMvAddressParts parts = Parts();
    Change(parts.FieldOf(Sender), parts.TextOf(Sender));
}

void TMvDBAddress_Sub::Change(TMvEditField Field, const String& Text) {
    if (FOnChange) FOnChange(Field, Text);
}

TEditCharCase TMvDBAddress_Sub::GetCharCase() const { return FEdtFirstName->CharCase(); }
void TMvDBAddress_Sub::SetCharCase(TEditCharCase Value) { Parts().SetCharCase(Value); }
TDataSource* TMvDBAddress_Sub::GetDataSource() const { return FEdtFirstName->DataSource(); }
void TMvDBAddress_Sub::SetDataSource(TDataSource* Value) { Parts().SetDataSource(Value); }
TColor TMvDBAddress_Sub::GetFieldColor() const { return FEdtFirstName->Color(); }
void TMvDBAddress_Sub::SetFieldColor(TColor Value) { Parts().SetFieldColor(Value); }

// ---------------------------------------------------------------- layout

Integer TMvDBAddress_Sub::GetFontHeight(const TFont* Font) const {
    return MvScreenFontHeight(Font);
}

void TMvDBAddress_Sub::PositionControls() {
    Parts().Arrange(
        MvAddressLayout(FLabelPosition, GetFontHeight(Font()), GetSystemMetrics(SM_CYBORDER)));
    Resize();
}

void TMvDBAddress_Sub::Resize() {
    inherited::Resize();
    // The inputs must be the same as in PositionControls, or the outer size no longer fits the
    // arrangement. SetWidth and SetHeight can bring a WM_SIZE and so a nested call; that ends
    // because the nested pass asks for a size already set.
    const TSize size =
        MvAddressSize(FLabelPosition, GetFontHeight(Font()), GetSystemMetrics(SM_CYBORDER));
    SetWidth(size.cx);
    SetHeight(size.cy);
}

void TMvDBAddress_Sub::Loaded() {
    inherited::Loaded();
    PositionControls();
}

void TMvDBAddress_Sub::SetLabelPosition(TMvLabelPosition Value) {
    if (Value == FLabelPosition) return;
    FLabelPosition = Value;
    PositionControls();
}

void TMvDBAddress_Sub::Dispatch(TMessage& Message) {
    // Both handlers pass the message to inherited::Dispatch themselves, so these two cases must
    // not do it again. A handler that called this Dispatch instead would recurse without end.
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

void TMvDBAddress_Sub::WMSize(TMessage& Message) {
    inherited::Dispatch(Message);
    Resize();
}

void TMvDBAddress_Sub::CMFontChanged(TMessage& Message) {
    // Controls that follow the parent's font receive it in the inherited handling; only then is
    // the arrangement made anew with the new font height.
    inherited::Dispatch(Message);
    PositionControls();
}
