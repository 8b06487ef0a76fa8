// TMvDBAddress_Sub: the address control with its 13 inner controls published as
// named sub-components, so that their own properties (a field name, a caption,
// one edit's colour) are edited in the designer and stored inside the address
// control's entry of the form.
#pragma once

#include "VeltaSamplesVclDb/MvDBAddress_Common.h"

#include <vcl/Controls.h>

#include <memory>

class TMvDBAddress_Sub : public vcl::TWinControl {
    VCL_CLASS(TMvDBAddress_Sub, vcl::TWinControl)
public:
    explicit TMvDBAddress_Sub(vcl::TComponent* AOwner);
    ~TMvDBAddress_Sub() override;
    // Arranges once more, now that a descendant's PositionControls and Resize
    // are reached (the constructor's arrangement stops at this class).
    void AfterConstruction() override;

    vcl::TEditCharCase CharCase() const { return GetCharCase(); }
    void SetCharCase(vcl::TEditCharCase Value);
    vcl::TDataSource* DataSource() const { return GetDataSource(); }
    void SetDataSource(vcl::TDataSource* Value);
    vcl::TColor FieldColor() const { return GetFieldColor(); }
    void SetFieldColor(vcl::TColor Value);

    // The sub-components, each named after the property that publishes it.
    vcl::TLabel* FirstNameLabel() const { return FLblFirstName; }
    vcl::TDBEdit* FirstNameEdit() const { return FEdtFirstName; }
    vcl::TLabel* LastNameLabel() const { return FLblLastName; }
    vcl::TDBEdit* LastNameEdit() const { return FEdtLastName; }
    vcl::TLabel* AddressLabel() const { return FLblAddress; }
    vcl::TDBEdit* Address1Edit() const { return FEdtAddress1; }
    vcl::TDBEdit* Address2Edit() const { return FEdtAddress2; }
    vcl::TLabel* CityLabel() const { return FLblCity; }
    vcl::TDBEdit* CityEdit() const { return FEdtCity; }
    vcl::TLabel* StateLabel() const { return FLblState; }
    vcl::TDBComboBox* StateCombo() const { return FCbxState; }
    vcl::TLabel* ZIPLabel() const { return FLblZIP; }
    vcl::TDBEdit* ZIPEdit() const { return FEdtZIP; }

    TMvLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TMvLabelPosition Value);
    vcl::TStrings* StateList() const { return FStateList.get(); }
    // Copies the lines; the combo gets them when the window is created next.
    void SetStateList(vcl::TStrings* Value);
    const TMvEditChangeEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TMvEditChangeEvent Value) { FOnChange = std::move(Value); }

protected:
    vcl::TLabel* CreateLabel(const vcl::String& Name, const vcl::String& Caption);
    vcl::TDBEdit* CreateEdit(const vcl::String& Name);
    vcl::TDBComboBox* CreateCombo(const vcl::String& Name);
    void CreateStateList();
    // Refills the state combo from the state list, at every creation of the window.
    void CreateWnd() override;
    // The one change handler of all seven data controls.
    void DoChange(vcl::TObject* Sender);
    virtual void Change(TMvEditField Field, const vcl::String& Text);

    vcl::Integer GetFontHeight(const vcl::TFont* Font) const;
    // Places the 13 sub-controls for the label position and the font, whatever
    // bounds they were given, then forces the size through Resize.
    virtual void PositionControls();
    // Forces the size of the arrangement, whatever size was asked for.
    void Resize() override;
    // A form stores bounds measured where it was saved: arranges afresh.
    void Loaded() override;

    void Dispatch(vcl::TMessage& Message) override;
    void WMSize(vcl::TMessage& Message);
    void CMFontChanged(vcl::TMessage& Message);

    vcl::TEditCharCase GetCharCase() const;
    vcl::TDataSource* GetDataSource() const;
    vcl::TColor GetFieldColor() const;

private:
    TMvAddressParts Parts() const;

    vcl::TDBEdit* FEdtFirstName = nullptr;
    vcl::TLabel* FLblFirstName = nullptr;
    vcl::TDBEdit* FEdtLastName = nullptr;
    vcl::TLabel* FLblLastName = nullptr;
    vcl::TDBEdit* FEdtAddress1 = nullptr;
    vcl::TDBEdit* FEdtAddress2 = nullptr;
    vcl::TLabel* FLblAddress = nullptr;
    vcl::TDBEdit* FEdtCity = nullptr;
    vcl::TLabel* FLblCity = nullptr;
    vcl::TDBComboBox* FCbxState = nullptr;
    vcl::TLabel* FLblState = nullptr;
    vcl::TDBEdit* FEdtZIP = nullptr;
    vcl::TLabel* FLblZIP = nullptr;
    std::unique_ptr<vcl::TStringList> FStateList;
    TMvLabelPosition FLabelPosition = TMvLabelPosition::lpOnLeft;
    TMvEditChangeEvent FOnChange;
};
