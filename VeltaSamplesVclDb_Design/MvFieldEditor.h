// TMvDataFieldProperty: the inspector's editor of every TMvDataField property.
// A string that can be typed, with a drop-down of the field names of the data set
// behind the owning object's data source.
#pragma once

#include <designide/DesignEditors.h>

class TMvDataFieldProperty : public vcl::TStringProperty {
    VCL_CLASS(TMvDataFieldProperty, vcl::TStringProperty)
public:
    using inherited::inherited;

    // A sorted drop-down that stays with several objects selected; typing stays
    // free, so a name the list does not know is stored as typed.
    vcl::TPropertyAttributes GetAttributes() override;
    // The names in the data set's order; the inspector sorts them.
    void GetValues(const vcl::TGetStrProc& Proc) override;

    // The published property through which the owning object names its data source.
    virtual vcl::String GetDataSourcePropName();
    // Appends the field names of the first selected object's data set, read afresh
    // on every call; nothing without a data source or data set.
    virtual void GetValueList(vcl::TStrings* List);
};
