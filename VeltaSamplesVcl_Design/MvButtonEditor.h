// TMvButtonEditor: the push button's context menu. "Edit Button..." shapes a
// live preview button in TMvButtonEditDlg and copies it back after OK; "OK",
// "Cancel" and "Help" turn the button into a standard dialog button at once.
#pragma once

#include <designide/DesignEditors.h>
#include <vcl/ComCtrls.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>
#include <vcl/StdCtrls.h>

class TMvButtonEditor : public vcl::TDefaultEditor {
    VCL_CLASS(TMvButtonEditor, vcl::TDefaultEditor)
public:
    using inherited::inherited;

    void ExecuteVerb(vcl::Integer Index) override;
    vcl::String GetVerb(vcl::Integer Index) override;
    vcl::Integer GetVerbCount() override;

    virtual vcl::TButton* Button();
};

// Copies caption, modal result, Default, Cancel, size and Enabled, in that order.
void CopyButton(vcl::TButton* Dest, vcl::TButton* Source);

// The dialog of "Edit Button...", loaded from its form resource TMVBUTTONEDITDLG.
// Every control writes straight into btnPreview, the working copy.
class TMvButtonEditDlg : public vcl::TForm {
    VCL_CLASS(TMvButtonEditDlg, vcl::TForm)
public:
    explicit TMvButtonEditDlg(vcl::TComponent* AOwner);

    // Fills every control from btnPreview.
    void UpdateControls();

    vcl::TGroupBox* grpCaption = nullptr;
    vcl::TEdit* edtCaption = nullptr;
    vcl::TGroupBox* grpSpecial = nullptr;
    vcl::TButton* btnOKTemplate = nullptr;
    vcl::TButton* btnCancelTemplate = nullptr;
    vcl::TButton* btnHelpTemplate = nullptr;
    vcl::TButton* btnYesTemplate = nullptr;
    vcl::TButton* btnNoTemplate = nullptr;
    vcl::TGroupBox* grpKeyboard = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TCheckBox* chkDefault = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TCheckBox* chkCancel = nullptr;
    vcl::TLabel* Label5 = nullptr;
    vcl::TGroupBox* grpSize = nullptr;
    vcl::TRadioButton* optStandardSize = nullptr;
    vcl::TRadioButton* optLargeSize = nullptr;
    vcl::TRadioButton* optCustomSize = nullptr;
    vcl::TLabel* lblWidth = nullptr;
    vcl::TEdit* edtWidth = nullptr;
    vcl::TUpDown* spnWidth = nullptr;
    vcl::TLabel* lblHeight = nullptr;
    vcl::TEdit* edtHeight = nullptr;
    vcl::TUpDown* spnHeight = nullptr;
    vcl::TRadioGroup* grpModalResult = nullptr;
    vcl::TEdit* edtModalResult = nullptr;
    vcl::TUpDown* spnModalResult = nullptr;
    vcl::TGroupBox* grpPreview = nullptr;
    vcl::TButton* btnPreview = nullptr;
    vcl::TCheckBox* chkEnabled = nullptr;
    vcl::TButton* btnOK = nullptr;
    vcl::TButton* btnCancel = nullptr;

    // The handlers the form binds.
    void edtCaptionChange(vcl::TObject* Sender);
    void btnOKTemplateClick(vcl::TObject* Sender);
    void btnCancelTemplateClick(vcl::TObject* Sender);
    void btnHelpTemplateClick(vcl::TObject* Sender);
    void btnYesTemplateClick(vcl::TObject* Sender);
    void btnNoTemplateClick(vcl::TObject* Sender);
    void chkDefaultClick(vcl::TObject* Sender);
    void chkCancelClick(vcl::TObject* Sender);
    void ButtonSizeClick(vcl::TObject* Sender);
    void EdtSizeChange(vcl::TObject* Sender);
    void EdtSizeKeyPress(vcl::TObject* Sender, vcl::Char& Key);
    void SpnSizeClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void grpModalResultClick(vcl::TObject* Sender);
    void chkEnabledClick(vcl::TObject* Sender);

private:
    void EnableWidthHeight(bool Value);
    void UpdateWidthHeight();
    void ApplyTemplate(const vcl::String& Caption, bool Default, bool Cancel,
                       vcl::Integer ModalResult);
};
