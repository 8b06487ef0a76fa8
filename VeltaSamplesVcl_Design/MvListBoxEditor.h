// TMvListBoxEditor: the list box's context menu. A jump to the Items editor,
// check-marked toggles for Sorted and MultiSelect, and a Columns submenu.
#pragma once

#include "VeltaSamplesVcl_Design/MvDesignEditors.h"

#include <vcl/StdCtrls.h>

class TMvListBoxEditor : public TMvDefaultEditor {
    VCL_CLASS(TMvListBoxEditor, TMvDefaultEditor)
public:
    using inherited::inherited;

    void ExecuteVerb(vcl::Integer Index) override;
    vcl::String GetVerb(vcl::Integer Index) override;
    vcl::Integer GetVerbCount() override;
    void PrepareItem(vcl::Integer Index, const vcl::IMenuItemPtr& AItem) override;

    virtual vcl::TListBox* ListBox();

    // The click of a Columns sub-item; its Tag is the column count.
    void ColumnsMenuHandler(vcl::TObject* Sender);
};
