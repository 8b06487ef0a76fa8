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
class TMvDataFields_Frame : public vcl::TPersistent {
    VCL_CLASS(TMvDataFields_Frame, vcl::TPersistent)
public:
    explicit TMvDataFields_Frame(TMvDBAddress_Frame* Address);

    // Copies the seven names of another TMvDataFields_Frame; other sources are
    // refused with the platform's assignment error.
    void Assign(const vcl::TPersistent* Source) override;

    // The frame's data source, for the designer's field-name editor.
    vcl::TDataSource* DataSource() const;

    TMvDataField FirstName() const { return GetDataField(1); }
    void SetFirstName(const TMvDataField& Value) { SetDataField(1, Value); }
    TMvDataField LastName() const { return GetDataField(2); }
    void SetLastName(const TMvDataField& Value) { SetDataField(2, Value); }
    TMvDataField Address1() const { return GetDataField(3); }
    void SetAddress1(const TMvDataField& Value) { SetDataField(3, Value); }
    TMvDataField Address2() const { return GetDataField(4); }
    void SetAddress2(const TMvDataField& Value) { SetDataField(4, Value); }
    TMvDataField City() const { return GetDataField(5); }
    void SetCity(const TMvDataField& Value) { SetDataField(5, Value); }
    TMvDataField State() const { return GetDataField(6); }
    void SetState(const TMvDataField& Value) { SetDataField(6, Value); }
    TMvDataField ZIP() const { return GetDataField(7); }
    void SetZIP(const TMvDataField& Value) { SetDataField(7, Value); }

    // Index 1 to 7 in the order above; outside it reading gives an empty name and
    // writing does nothing.
    TMvDataField GetDataField(vcl::Integer Index) const;
    void SetDataField(vcl::Integer Index, const TMvDataField& Value);

private:
    TMvDBAddress_Frame* FAddress_Frame;
};

// The six captions of an address frame, kept by its labels; plain strings.
class TMvFieldCaptions_Frame : public vcl::TPersistent {
    VCL_CLASS(TMvFieldCaptions_Frame, vcl::TPersistent)
public:
    explicit TMvFieldCaptions_Frame(TMvDBAddress_Frame* Address);

    // Copies the six captions of another TMvFieldCaptions_Frame; other sources are
    // refused with the platform's assignment error.
    void Assign(const vcl::TPersistent* Source) override;

    vcl::String FirstName() const { return GetFieldCaption(1); }
    void SetFirstName(const vcl::String& Value) { SetFieldCaption(1, Value); }
    vcl::String LastName() const { return GetFieldCaption(2); }
    void SetLastName(const vcl::String& Value) { SetFieldCaption(2, Value); }
    vcl::String Address() const { return GetFieldCaption(3); }
    void SetAddress(const vcl::String& Value) { SetFieldCaption(3, Value); }
    vcl::String City() const { return GetFieldCaption(4); }
    void SetCity(const vcl::String& Value) { SetFieldCaption(4, Value); }
    vcl::String State() const { return GetFieldCaption(5); }
    void SetState(const vcl::String& Value) { SetFieldCaption(5, Value); }
    vcl::String ZIP() const { return GetFieldCaption(6); }
    void SetZIP(const vcl::String& Value) { SetFieldCaption(6, Value); }

    // Index 1 to 6 in the order above; the same rule outside it as field names.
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
