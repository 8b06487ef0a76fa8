// TMvDBSpinner: an image-list spinner bound to one numeric field of a data set.
// It shows the field's value for the current record; a user step puts the data
// set into edit mode (or beeps when the field cannot be modified), the value goes
// back into the field when the record is updated, at the latest when the focus
// leaves, and Escape reloads the field.
#pragma once

#include <VeltaSamplesVcl/MvImageListSpinner.h>
#include <vcldb/DB.h>

#include <memory>

// Raised when a spinner is bound to a field that is not an integer or a float.
class EInvalidFieldType : public vcl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EInvalidFieldType"; }
};

// The string-table id of SInvalidFieldType in this package's resources.
inline constexpr vcl::Integer SInvalidFieldTypeId = 65520;
// "DataField can only be connected to columns of type Integer, Smallint, Word, and Float"
vcl::String SInvalidFieldType();

class TMvDBSpinner : public TMvImageListSpinner {
    VCL_CLASS(TMvDBSpinner, TMvImageListSpinner)
public:
    explicit TMvDBSpinner(vcl::TComponent* AOwner);
    ~TMvDBSpinner() override;

    // The bound field; null while unbound.
    vcl::TField* Field() const { return GetField(); }
    vcl::String DataField() const { return GetDataField(); }
    vcl::TDataSource* DataSource() const { return GetDataSource(); }
    bool ReadOnly() const { return GetReadOnly(); }

    // Raises EInvalidFieldType when the open data set's field of that name is of
    // another type; accepts any name while there is no open data set to ask.
    virtual void CheckFieldType(const vcl::String& Value);
    virtual vcl::TField* GetField() const;
    virtual vcl::String GetDataField() const;
    // A refused name leaves the old binding in place.
    virtual void SetDataField(const vcl::String& Value);
    virtual vcl::TDataSource* GetDataSource() const;
    virtual void SetDataSource(vcl::TDataSource* Value);
    virtual bool GetReadOnly() const;
    virtual void SetReadOnly(bool Value);

    void Dispatch(vcl::TMessage& Message) override;

protected:
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
    void DecValue(vcl::Integer Amount) override;
    void IncValue(vcl::Integer Amount) override;
    void Change() override;
    void KeyPress(vcl::Char& Key) override;
    void CMExit(vcl::TMessage& Message);
    void CMDesignHitTest(vcl::TMessage& Message);

    // The data link's callbacks.
    void DataChange(vcl::TObject* Sender);
    void UpdateData(vcl::TObject* Sender);
    void ActiveChange(vcl::TObject* Sender);

private:
    // A user step is allowed: beeps and answers false when the spinner or its field
    // is read-only, else puts the data set into edit mode.
    bool CanStep();

    std::unique_ptr<vcl::TFieldDataLink> FDataLink;
};
