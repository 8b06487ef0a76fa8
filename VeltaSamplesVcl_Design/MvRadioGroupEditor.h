// TMvRadioGroupEditor: the radio group's context menu. "Edit Items..." edits
// caption, columns and items against a live preview in TMvRadioGroupEditDlg;
// "Select Item" picks the checked item from a submenu.
#pragma once

#include "VeltaSamplesVcl_Design/MvDesignEditors.h"

#include <vcl/ComCtrls.h>
#include <vcl/Dialogs.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>
#include <vcl/StdCtrls.h>

class TMvRadioGroupEditor : public TMvDefaultEditor {
    VCL_CLASS(TMvRadioGroupEditor, TMvDefaultEditor)
public:
    using inherited::inherited;

    void ExecuteVerb(vcl::Integer Index) override;
    vcl::String GetVerb(vcl::Integer Index) override;
    vcl::Integer GetVerbCount() override;
    void PrepareItem(vcl::Integer Index, const vcl::IMenuItemPtr& AItem) override;

    virtual vcl::TRadioGroup* RadioGroup();

    // The click of a "Select Item" sub-item; its Tag is the item's index.
    void ItemsMenuHandler(vcl::TObject* Sender);
};

// Copies caption, columns, items and the item index, in that order.
void CopyRadioGroup(vcl::TRadioGroup* Dest, vcl::TRadioGroup* Source);

// The dialog of "Edit Items...", loaded from its form resource
// TMVRADIOGROUPEDITDLG. Every control writes straight into grpPreview.
class TMvRadioGroupEditDlg : public vcl::TForm {
    VCL_CLASS(TMvRadioGroupEditDlg, vcl::TForm)
public:
    explicit TMvRadioGroupEditDlg(vcl::TComponent* AOwner);

    // Fills the caption edit, the track bar and the memo from grpPreview.
    void UpdateControls();

    // "Load..." reads at most this much: a list of items, not a document.
    static constexpr vcl::Int64 MaxLoadBytes = 1024 * 1024;
    static constexpr vcl::Integer MaxLoadLines = 1000;

    vcl::TPanel* pnlOptions = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TEdit* edtCaption = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TTrackBar* trkColumns = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TMemo* edtItems = nullptr;
    vcl::TPanel* pnlButtons = nullptr;
    vcl::TButton* btnLoad = nullptr;
    vcl::TButton* btnClear = nullptr;
    vcl::TButton* btnOk = nullptr;
    vcl::TButton* btnCancel = nullptr;
    vcl::TPanel* pnlPreview = nullptr;
    vcl::TRadioGroup* grpPreview = nullptr;
    vcl::TOpenDialog* dlgOpen = nullptr;

    // The handlers the form binds.
    void edtCaptionChange(vcl::TObject* Sender);
    void trkColumnsChange(vcl::TObject* Sender);
    void edtItemsChange(vcl::TObject* Sender);
    void btnLoadClick(vcl::TObject* Sender);
    void btnClearClick(vcl::TObject* Sender);

private:
    bool FUpdating = false;
};
