// TMvDBAddress_Frame: the address control as a frame. Its captions, edits and
// state combo, with their places, tab order, state items and handlers, come
// from its form resource TMVDBADDRESS_FRAME; leaving the ZIP edit fills in the
// city and the state of the one ZIP code it knows.
#pragma once

#include "VeltaSamplesVclDb/MvDBAddress_Common.h"

#include <vcl/Forms.h>

#include <memory>

class TMvDBAddress_Frame;

// The seven field names of an address frame, kept by its data controls.
class TMvDataFields_Frame : public vcl::TPersistent, public TMvDataFieldNames<TMvDataFields_Frame> {
    VCL_CLASS(TMvDataFields_Frame, vcl::TPersistent)
public:
    explicit TMvDataFields_Frame(TMvDBAddress_Frame* Address);

    // Copies the seven names of another TMvDataFields_Frame; other sources are refused
    // with the platform's assignment error.
    void Assign(const vcl::TPersistent* Source) override;

    // The owner's data source, for the designer's field-name editor.
    vcl::TDataSource* DataSource() const;

    // Index 1 to 7: first name, last name, the two address lines, city, state,
    // ZIP; outside it reading gives an empty name and writing does nothing.
    TMvDataField GetDataField(vcl::Integer Index) const;
    void SetDataField(vcl::Integer Index, const TMvDataField& Value);

private:
    TMvDBAddress_Frame* FAddress_Frame;
};

// The six captions of an address frame, kept by its labels; plain strings.
class TMvFieldCaptions_Frame : public vcl::TPersistent,
                               public TMvFieldCaptionNames<TMvFieldCaptions_Frame> {
    VCL_CLASS(TMvFieldCaptions_Frame, vcl::TPersistent)
public:
    explicit TMvFieldCaptions_Frame(TMvDBAddress_Frame* Address);

    // Copies the six captions of another TMvFieldCaptions_Frame; other sources are
    // refused with the platform's assignment error.
    void Assign(const vcl::TPersistent* Source) override;

    // Index 1 to 6: first name, last name, address, city, state, ZIP; the same
    // rule outside it as field names.
    vcl::String GetFieldCaption(vcl::Integer Index) const;
    void SetFieldCaption(vcl::Integer Index, const vcl::String& Value);

private:
    TMvDBAddress_Frame* FAddress_Frame;
};

class TMvDBAddress_Frame : public vcl::TFrame {
    VCL_CLASS(TMvDBAddress_Frame, vcl::TFrame)
public:
    // Builds the 13 components from the form resource, then the data-fields and
    // captions objects.
    explicit TMvDBAddress_Frame(vcl::TComponent* AOwner);
    ~TMvDBAddress_Frame() override;

    vcl::TEditCharCase CharCase() const;
    void SetCharCase(vcl::TEditCharCase Value);
    vcl::TDataSource* DataSource() const;
    void SetDataSource(vcl::TDataSource* Value);
    TMvDataFields_Frame* DataFields() const { return FDataFields.get(); }
    void SetDataFields(TMvDataFields_Frame* Value);
    TMvFieldCaptions_Frame* FieldCaptions() const { return FFieldCaptions.get(); }
    void SetFieldCaptions(TMvFieldCaptions_Frame* Value);
    vcl::TColor FieldColor() const;
    void SetFieldColor(vcl::TColor Value);
    const TMvEditChangeEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TMvEditChangeEvent Value) { FOnChange = std::move(Value); }

    // The form binds these: the change handler of all seven data controls, and
    // the ZIP lookup when the ZIP edit loses the focus.
    void EditChangeHandler(vcl::TObject* Sender);
    void edtZIPExit(vcl::TObject* Sender);

    // The components of the form, bound by name.
    vcl::TLabel* lblFirstName = nullptr;
    vcl::TLabel* lblLastName = nullptr;
    vcl::TLabel* lblAddress = nullptr;
    vcl::TLabel* lblCity = nullptr;
    vcl::TLabel* lblState = nullptr;
    vcl::TLabel* lblZIP = nullptr;
    vcl::TDBEdit* edtFirstName = nullptr;
    vcl::TDBEdit* edtLastName = nullptr;
    vcl::TDBEdit* edtAddress1 = nullptr;
    vcl::TDBEdit* edtAddress2 = nullptr;
    vcl::TDBEdit* edtCity = nullptr;
    vcl::TDBComboBox* cbxState = nullptr;
    vcl::TDBEdit* edtZIP = nullptr;

protected:
    virtual void Change(TMvEditField Field, const vcl::String& Text);

private:
    friend class TMvDataFields_Frame;
    friend class TMvFieldCaptions_Frame;
    TMvAddressParts Parts() const;

    std::unique_ptr<TMvDataFields_Frame> FDataFields;
    std::unique_ptr<TMvFieldCaptions_Frame> FFieldCaptions;
    TMvEditChangeEvent FOnChange;
};
