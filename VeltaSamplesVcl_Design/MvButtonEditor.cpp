/*
 * Turns a push button into a standard dialog button at once, or lets the user shape it in a dialog
 * first. The quick verbs write to the real button, while verb 0 works on a copy, btnPreview. The
 * dialog's handlers write control states into that copy, and UpdateControls goes the other way,
 * from the copy to the controls. CopyButton carries the properties in before ShowModal and out
 * again after mrOk. Setting a control can run its handler, which writes to the preview, so
 * UpdateControls must read what it needs before it sets the controls concerned. Changes to the
 * real button are followed by Modified.
 */
#include "VeltaSamplesVcl_Design/MvButtonEditor.h"

#include <vcl/Windows.h>
#include <vcl/classes/TextForm.h>

using namespace vcl;

namespace {

// The item of grpModalResult that stands for the number in edtModalResult.
constexpr Integer CustomModalResult = 11;

// A standard dialog button: caption, keyboard roles and modal result, at 75 x 25
// and enabled, set in that order.
void ApplyButtonTemplate(TButton* Button, const String& Caption, bool Default, bool Cancel,
                         Integer ModalResult) {
    // Both role flags are written even when false: a button that was "OK" and becomes "Cancel"
    // must lose Default as it gains Cancel. The size is reset as well, so a template replaces a
    // custom width and height.
    Button->SetCaption(Caption);
    Button->SetDefault(Default);
    Button->SetCancel(Cancel);
    Button->SetModalResult(ModalResult);
    Button->SetWidth(75);
    Button->SetHeight(25);
    Button->SetEnabled(true);
}

} // namespace

// ---------------------------------------------------------------- TMvButtonEditor

VCL_IMPLEMENT_CLASS(TMvButtonEditor, "TMvButtonEditor", )

void CopyButton(TButton* Dest, TButton* Source) {
    // Name, position and owner are left alone, so the real button keeps its identity and place on
    // the form when the preview is copied back.
    Dest->SetCaption(Source->Caption());
    Dest->SetModalResult(Source->ModalResult());
    Dest->SetDefault(Source->Default());
    Dest->SetCancel(Source->Cancel());
    Dest->SetWidth(Source->Width());
    Dest->SetHeight(Source->Height());
    Dest->SetEnabled(Source->Enabled());
}

TButton* TMvButtonEditor::Button() { return As<TButton>(Component()); }

// Covers indexes 0 to 3; a new verb needs this count raised and a case in both GetVerb and
// ExecuteVerb.
Integer TMvButtonEditor::GetVerbCount() { return 4; }

String TMvButtonEditor::GetVerb(Integer Index) {
    switch (Index) {
    case 0:
        return "Edit Button...";
    case 1:
        return "OK";
    case 2:
        return "Cancel";
    case 3:
        return "Help";
    default:
        return {};
    }
}

void TMvButtonEditor::ExecuteVerb(Integer Index) {
    switch (Index) {
    case 0: {
        auto* button = As<TButton>(Component());
        // The unique_ptr destroys the dialog on every way out of this case, a raised exception
        // included.
        std::unique_ptr<TMvButtonEditDlg> dialog = std::make_unique<TMvButtonEditDlg>(Application);
        CopyButton(dialog->btnPreview, button);
        const TComponent* owner = button->Owner();
        // The title is the button's path followed by the caption the dialog already has: Button1
        // on Form1 gives "Form1.Button1" and then that caption. Without an owner the path is the
        // button's name alone.
        dialog->SetCaption((owner ? owner->Name() + "." : String()) + button->Name() +
                           dialog->Caption());
        // Has to follow CopyButton, because the controls are filled from the preview and not from
        // the real button.
        dialog->UpdateControls();
        if (dialog->ShowModal() == mrOk) {
            // Reached only after OK. With another result the real button has not been touched, so
            // there is nothing to undo and the form is not marked modified.
            CopyButton(button, dialog->btnPreview);
            GetDesigner()->Modified();
        }
        break;
    }
    case 1:
        ApplyButtonTemplate(Button(), "OK", true, false, mrOk);
        GetDesigner()->Modified();
        break;
    case 2:
        ApplyButtonTemplate(Button(), "Cancel", false, true, mrCancel);
        GetDesigner()->Modified();
        break;
    case 3:
        // mrNone is the result that does not close a modal form, so a help button leaves its
        // dialog open.
        ApplyButtonTemplate(Button(), "&Help", false, false, mrNone);
        GetDesigner()->Modified();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- TMvButtonEditDlg

VCL_IMPLEMENT_CLASS(TMvButtonEditDlg, "TMvButtonEditDlg",
                    .Field("grpCaption", &TMvButtonEditDlg::grpCaption)
                        .Field("edtCaption", &TMvButtonEditDlg::edtCaption)
                        .Field("grpSpecial", &TMvButtonEditDlg::grpSpecial)
                        .Field("btnOKTemplate", &TMvButtonEditDlg::btnOKTemplate)
                        .Field("btnCancelTemplate", &TMvButtonEditDlg::btnCancelTemplate)
                        .Field("btnHelpTemplate", &TMvButtonEditDlg::btnHelpTemplate)
                        .Field("btnYesTemplate", &TMvButtonEditDlg::btnYesTemplate)
                        .Field("btnNoTemplate", &TMvButtonEditDlg::btnNoTemplate)
                        .Field("grpKeyboard", &TMvButtonEditDlg::grpKeyboard)
                        .Field("Label1", &TMvButtonEditDlg::Label1)
                        .Field("chkDefault", &TMvButtonEditDlg::chkDefault)
                        .Field("Label4", &TMvButtonEditDlg::Label4)
                        .Field("chkCancel", &TMvButtonEditDlg::chkCancel)
                        .Field("Label5", &TMvButtonEditDlg::Label5)
                        .Field("grpSize", &TMvButtonEditDlg::grpSize)
                        .Field("optStandardSize", &TMvButtonEditDlg::optStandardSize)
                        .Field("optLargeSize", &TMvButtonEditDlg::optLargeSize)
                        .Field("optCustomSize", &TMvButtonEditDlg::optCustomSize)
                        .Field("lblWidth", &TMvButtonEditDlg::lblWidth)
                        .Field("edtWidth", &TMvButtonEditDlg::edtWidth)
                        .Field("spnWidth", &TMvButtonEditDlg::spnWidth)
                        .Field("lblHeight", &TMvButtonEditDlg::lblHeight)
                        .Field("edtHeight", &TMvButtonEditDlg::edtHeight)
                        .Field("spnHeight", &TMvButtonEditDlg::spnHeight)
                        .Field("grpModalResult", &TMvButtonEditDlg::grpModalResult)
                        .Field("edtModalResult", &TMvButtonEditDlg::edtModalResult)
                        .Field("spnModalResult", &TMvButtonEditDlg::spnModalResult)
                        .Field("grpPreview", &TMvButtonEditDlg::grpPreview)
                        .Field("btnPreview", &TMvButtonEditDlg::btnPreview)
                        .Field("chkEnabled", &TMvButtonEditDlg::chkEnabled)
                        .Field("btnOK", &TMvButtonEditDlg::btnOK)
                        .Field("btnCancel", &TMvButtonEditDlg::btnCancel)
                        .Method("edtCaptionChange", &TMvButtonEditDlg::edtCaptionChange)
                        .Method("btnOKTemplateClick", &TMvButtonEditDlg::btnOKTemplateClick)
                        .Method("btnCancelTemplateClick", &TMvButtonEditDlg::btnCancelTemplateClick)
                        .Method("btnHelpTemplateClick", &TMvButtonEditDlg::btnHelpTemplateClick)
                        .Method("btnYesTemplateClick", &TMvButtonEditDlg::btnYesTemplateClick)
                        .Method("btnNoTemplateClick", &TMvButtonEditDlg::btnNoTemplateClick)
                        .Method("chkDefaultClick", &TMvButtonEditDlg::chkDefaultClick)
                        .Method("chkCancelClick", &TMvButtonEditDlg::chkCancelClick)
                        .Method("ButtonSizeClick", &TMvButtonEditDlg::ButtonSizeClick)
                        .Method("EdtSizeChange", &TMvButtonEditDlg::EdtSizeChange)
                        .Method("EdtSizeKeyPress", &TMvButtonEditDlg::EdtSizeKeyPress)
                        .Method("SpnSizeClick", &TMvButtonEditDlg::SpnSizeClick)
                        .Method("grpModalResultClick", &TMvButtonEditDlg::grpModalResultClick)
                        .Method("chkEnabledClick", &TMvButtonEditDlg::chkEnabledClick))

TMvButtonEditDlg::TMvButtonEditDlg(TComponent* AOwner) : inherited(AOwner) {
    // The control fields start as nullptr and are bound to the controls of the form resource
    // through the names registered above. Nothing may use them before this call, and renaming a
    // field means changing both the registration and the resource.
    InitComponentRes(this, ClassOf<TMvButtonEditDlg>());
}

void TMvButtonEditDlg::UpdateControls() {
    edtCaption->SetText(btnPreview->Caption());
    // Held in a local because selecting an item can run grpModalResultClick, which writes to the
    // preview. Below 11 the item index and the modal result are the same number: mrCancel is 2, so
    // item 2 is selected and the spin control moves to 2.
    const Integer modalResult = btnPreview->ModalResult();
    // A result of 11 or more has no item of its own: the selection stays as it
    // is, so that opening the dialog keeps the preview's number.
    if (modalResult < CustomModalResult) grpModalResult->SetItemIndex(modalResult);
    spnModalResult->SetPosition(modalResult);
    chkDefault->SetChecked(btnPreview->Default());
    chkCancel->SetChecked(btnPreview->Cancel());
    chkEnabled->SetChecked(btnPreview->Enabled());
    // Both sizes are read before any size control changes. Moving spnWidth can run
    // UpdateWidthHeight, which also writes the height, taken from the old position of spnHeight.
    // With a preview of 90 x 30 and spnHeight still at 25, the preview would drop to 25 before its
    // height was read; the local still holds 30.
    const Integer width = btnPreview->Width(), height = btnPreview->Height();
    if (width == 75 && height == 25)
        optStandardSize->SetChecked(true);
    else if (width == 100 && height == 35)
        optLargeSize->SetChecked(true);
    else
        optCustomSize->SetChecked(true);
    spnWidth->SetPosition(width);
    spnHeight->SetPosition(height);
    // The spin controls span 4 to 300: a preview sized outside that keeps its size.
    btnPreview->SetWidth(width);
    btnPreview->SetHeight(height);
    // The handlers above run only when a state changes; these follow the
    // states whatever they were before.
    EnableWidthHeight(optCustomSize->Checked());
    edtModalResult->SetEnabled(grpModalResult->ItemIndex() == CustomModalResult);
}

void TMvButtonEditDlg::EnableWidthHeight(bool Value) {
    // Labels, edits and spin controls switch together. With a fixed size chosen they are disabled
    // but go on showing its numbers, such as 75 and 25.
    lblWidth->SetEnabled(Value);
    edtWidth->SetEnabled(Value);
    spnWidth->SetEnabled(Value);
    lblHeight->SetEnabled(Value);
    edtHeight->SetEnabled(Value);
    spnHeight->SetEnabled(Value);
}

void TMvButtonEditDlg::UpdateWidthHeight() {
    // Writes both sizes whichever of them changed, so both spin controls must hold meaningful
    // positions before this runs. The span of the spin controls limits the sizes that can be set
    // this way.
    btnPreview->SetWidth(spnWidth->Position());
    btnPreview->SetHeight(spnHeight->Position());
}

void TMvButtonEditDlg::ApplyTemplate(const String& Caption, bool Default, bool Cancel,
                                     Integer ModalResult) {
    // The template goes to the preview first and the controls are then refilled from it. "Yes",
    // for example, leaves the caption "&Yes", both keyboard boxes unchecked, the item of mrYes
    // selected and the standard size chosen, since 75 x 25 is what UpdateControls recognises as
    // standard.
    ApplyButtonTemplate(btnPreview, Caption, Default, Cancel, ModalResult);
    UpdateControls();
}

void TMvButtonEditDlg::edtCaptionChange(TObject*) { btnPreview->SetCaption(edtCaption->Text()); }

void TMvButtonEditDlg::btnOKTemplateClick(TObject*) { ApplyTemplate("OK", true, false, mrOk); }
void TMvButtonEditDlg::btnCancelTemplateClick(TObject*) {
    ApplyTemplate("Cancel", false, true, mrCancel);
}
void TMvButtonEditDlg::btnHelpTemplateClick(TObject*) {
    ApplyTemplate("&Help", false, false, mrNone);
}
// Yes and No exist only as templates in the dialog, not as verbs of the context menu. Neither
// takes the Enter or Esc role.
void TMvButtonEditDlg::btnYesTemplateClick(TObject*) { ApplyTemplate("&Yes", false, false, mrYes); }
void TMvButtonEditDlg::btnNoTemplateClick(TObject*) { ApplyTemplate("&No", false, false, mrNo); }

void TMvButtonEditDlg::chkDefaultClick(TObject*) { btnPreview->SetDefault(chkDefault->Checked()); }
void TMvButtonEditDlg::chkCancelClick(TObject*) { btnPreview->SetCancel(chkCancel->Checked()); }
void TMvButtonEditDlg::chkEnabledClick(TObject*) { btnPreview->SetEnabled(chkEnabled->Checked()); }

void TMvButtonEditDlg::ButtonSizeClick(TObject* Sender) {
    // One handler serves the three size buttons and tells them apart by Sender; only the custom
    // size unlocks the number controls.
    EnableWidthHeight(Sender == optCustomSize);
    if (Sender == optStandardSize) {
        spnWidth->SetPosition(75);
        spnHeight->SetPosition(25);
    } else if (Sender == optLargeSize) {
        spnWidth->SetPosition(100);
        spnHeight->SetPosition(35);
    } else {
        // A custom size starts from the size the preview has now, so switching from the large size
        // begins at 100 x 35.
        spnWidth->SetPosition(btnPreview->Width());
        spnHeight->SetPosition(btnPreview->Height());
    }
    // Called explicitly, because a spin control that already stands at the wanted number need not
    // report a change.
    UpdateWidthHeight();
}

void TMvButtonEditDlg::EdtSizeKeyPress(TObject*, Char& Key) {
    // Key 8 is the backspace. Other keys than it and the digits beep and are set to 0, which drops
    // the character before it reaches the edit; a minus sign or a decimal point therefore cannot
    // be typed.
    if (Key == 8 || (Key >= '0' && Key <= '9')) return;
    MessageBeep(0);
    Key = 0;
}

void TMvButtonEditDlg::EdtSizeChange(TObject*) { UpdateWidthHeight(); }

void TMvButtonEditDlg::SpnSizeClick(TObject*, TUDBtnType) { UpdateWidthHeight(); }

void TMvButtonEditDlg::grpModalResultClick(TObject*) {
    const Integer index = grpModalResult->ItemIndex();
    edtModalResult->SetEnabled(index == CustomModalResult);
    // Items 0 to 10 are modal results themselves. Choosing item 2 sets mrCancel and moves the spin
    // control to 2 as well, so choosing item 11 next starts from 2. Item 11 is no result of its
    // own: it takes the number that the spin control holds at the click.
    if (index < CustomModalResult) {
        btnPreview->SetModalResult(index);
        spnModalResult->SetPosition(index);
    } else {
        btnPreview->SetModalResult(spnModalResult->Position());
    }
}
