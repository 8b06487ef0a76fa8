// TSaveDialog: the file-save dialog, the open dialog's file chooser titled
// "Save As". The chosen name's folder must exist; with ofOverwritePrompt a
// name that exists is replaced only when the user says so.
#pragma once

#include "vcl/dialogs/OpenDialog.h"

namespace vcl {

class TSaveDialog : public TOpenDialog {
    VCL_CLASS(TSaveDialog, TOpenDialog)
public:
    explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

    String DefaultTitle() const override { return "Save As"; }
    String AcceptCaption() const override { return "&Save"; }

protected:
    bool PathMustExist() const override { return true; }
    // The overwrite prompt; unanswered, it keeps the file.
    bool ConfirmFileName(const String& FileName) override;
};

} // namespace vcl
