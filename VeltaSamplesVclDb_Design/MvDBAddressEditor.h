// TMvDBAddressEditor: the address control's context menu. Its inner controls
// belong to the control, not to the form, so the designer cannot select them by
// a click; "Select First Name" selects the first-name edit for the inspector.
#pragma once

#include <VeltaSamplesVcl_Design/MvDesignEditors.h>

class TMvDBAddress;

class TMvDBAddressEditor : public TMvDefaultEditor {
    VCL_CLASS(TMvDBAddressEditor, TMvDefaultEditor)
public:
    using inherited::inherited;

    void ExecuteVerb(vcl::Integer Index) override;
    vcl::String GetVerb(vcl::Integer Index) override;
    vcl::Integer GetVerbCount() override;

    virtual TMvDBAddress* DBAddress();
};
