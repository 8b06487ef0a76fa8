/*
 * Adds the overwrite question to the open dialog's acceptance step: a name passes unasked without
 * ofOverwritePrompt or when no such file is found, and otherwise needs a Yes.
 */
#include "vcl/dialogs/SaveDialog.h"

#include "vcl/Forms.h"

#include <filesystem>

namespace vcl {

VCL_IMPLEMENT_CLASS(TSaveDialog, "TSaveDialog", )

bool TSaveDialog::ConfirmFileName(const String& FileName) {
    std::error_code ec;
    if (!Options().Contains(TOpenOption::ofOverwritePrompt) ||
        !std::filesystem::exists(FileName, ec))
        return true;
    const String name = std::filesystem::path(FileName).filename().string();
    return Application->WindowSystem().MessageBox(
               "Confirm Save As", name + " already exists.\nDo you want to replace it?",
               {{"&Yes", mrYes}, {"&No", mrNo}}, mrNo) == mrYes;
}

} // namespace vcl
