// TMvDBAddress: a data-aware postal-address entry built in code: six captions,
// six data-aware edits and a sorted state combo, bound to seven fields of one
// data source, laid out for captions on top or on the left and always exactly
// as large as that arrangement.
#pragma once

#include "VeltaSamplesVclDb/MvDBAddress_Common.h"

#include <vcl/Controls.h>

#include <memory>

class TMvDBAddress;

// The seven field names of an address control. It keeps none itself: each
// property reads and writes the DataField of one inner data control.
class TMvDataFields : public vcl::TPersistent, public TMvDataFieldNames<TMvDataFields> {
    VCL_CLASS(TMvDataFields, vcl::TPersistent)
public:
    explicit TMvDataFields(TMvDBAddress* Address);

    // Copies the seven names of another TMvDataFields; other sources are refused
    // with the platform's assignment error.
    void Assign(const vcl::TPersistent* Source) override;

    // The owner's data source, for the designer's field-name editor.
    vcl::TDataSource* DataSource() const;

    // Index 1 to 7: first name, last name, the two address lines, city, state,
    // ZIP; outside it reading gives an empty name and writing does nothing.
    TMvDataField GetDataField(vcl::Integer Index) const;
    void SetDataField(vcl::Integer Index, const TMvDataField& Value);

private:
    TMvDBAddress* FAddress;
};

// The six captions of an address control, kept by its labels.
class TMvFieldCaptions : public vcl::TPersistent, public TMvFieldCaptionNames<TMvFieldCaptions> {
    VCL_CLASS(TMvFieldCaptions, vcl::TPersistent)
public:
    explicit TMvFieldCaptions(TMvDBAddress* Address);

    // Copies the six captions of another TMvFieldCaptions; other sources are
    // refused with the platform's assignment error.
    void Assign(const vcl::TPersistent* Source) override;

    // Index 1 to 6: first name, last name, address, city, state, ZIP; the same
    // rule outside it as field names.
    vcl::String GetFieldCaption(vcl::Integer Index) const;
    void SetFieldCaption(vcl::Integer Index, const vcl::String& Value);

private:
    TMvDBAddress* FAddress;
};

class TMvDBAddress : public vcl::TWinControl {
    VCL_CLASS(TMvDBAddress, vcl::TWinControl)
public:
    explicit TMvDBAddress(vcl::TComponent* AOwner);
    ~TMvDBAddress() override;
    // Arranges once more, now that a descendant's PositionControls and Resize
    // are reached (the constructor's arrangement stops at this class).
    void AfterConstruction() override;

    vcl::TEditCharCase CharCase() const { return GetCharCase(); }
    void SetCharCase(vcl::TEditCharCase Value);
    TMvDataFields* DataFields() const { return FDataFields.get(); }
    void SetDataFields(TMvDataFields* Value);
    vcl::TDataSource* DataSource() const { return GetDataSource(); }
    void SetDataSource(vcl::TDataSource* Value);
    TMvFieldCaptions* FieldCaptions() const { return FFieldCaptions.get(); }
    void SetFieldCaptions(TMvFieldCaptions* Value);
    vcl::TColor FieldColor() const { return GetFieldColor(); }
    void SetFieldColor(vcl::TColor Value);
    TMvLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TMvLabelPosition Value);
    vcl::TStrings* StateList() const { return FStateList.get(); }
    // Copies the lines; the combo gets them when the window is created next.
    void SetStateList(vcl::TStrings* Value);
    const TMvEditChangeEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TMvEditChangeEvent Value) { FOnChange = std::move(Value); }

    // The inner first-name edit, for the designer's "Select First Name".
    vcl::TDBEdit* EdtFirstName() const { return FEdtFirstName; }

protected:
    vcl::TLabel* CreateLabel(const vcl::String& Caption);
    vcl::TDBEdit* CreateEdit();
    vcl::TDBComboBox* CreateCombo();
    void CreateStateList();
    // Refills the state combo from the state list, at every creation of the window.
    void CreateWnd() override;
    // The one change handler of all seven data controls.
    void DoChange(vcl::TObject* Sender);
    virtual void Change(TMvEditField Field, const vcl::String& Text);

    vcl::Integer GetFontHeight(const vcl::TFont* Font) const;
    // Places the 13 inner controls for the label position and the font, then
    // forces the size through Resize.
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
    friend class TMvDataFields;
    friend class TMvFieldCaptions;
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
    std::unique_ptr<TMvDataFields> FDataFields;
    std::unique_ptr<TMvFieldCaptions> FFieldCaptions;
    std::unique_ptr<vcl::TStringList> FStateList;
    TMvLabelPosition FLabelPosition = TMvLabelPosition::lpOnLeft;
    TMvEditChangeEvent FOnChange;
};
