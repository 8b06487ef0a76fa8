/*
 * Runs the file-open dialog and decides whether a typed name may become its answer. Execute either
 * shows the chooser form or, when the headless window system holds queued answers, passes those
 * through CheckFileName and Accept. CheckFileName turns the text into a full path or an error
 * message and leaves the dialog unchanged. Accept then asks ConfirmFileName and DoCanClose, and
 * stores the name once both agree. DoShow and DoClose bracket both routes, so OnShow and OnClose
 * fire for a cancelled dialog too.
 */
#include "vcl/dialogs/OpenDialog.h"

#include "vcl/Forms.h"
#include "vcl/backend/Headless.h"
#include "vcl/dialogs/FileChooser.h"

#include <filesystem>

namespace vcl {

namespace fs = std::filesystem;

// The names stand in the order of the enumerators in the header; keep both lists in step.
VCL_ENUM_TYPEINFO(TOpenOption, "ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir",
                  "ofShowHelp", "ofNoValidate", "ofAllowMultiSelect", "ofExtensionDifferent",
                  "ofPathMustExist", "ofFileMustExist", "ofCreatePrompt", "ofShareAware",
                  "ofNoReadOnlyReturn", "ofNoTestFileCreate", "ofNoNetworkButton", "ofNoLongNames",
                  "ofOldStyleDialog", "ofNoDereferenceLinks", "ofEnableIncludeNotify",
                  "ofEnableSizing", "ofDontAddToRecent", "ofForceShowHidden")
VCL_SET_TYPEINFO(TOpenOptions, TOpenOption)

// clang-format off
VCL_IMPLEMENT_CLASS(TCommonDialog, "TCommonDialog",
    .Property("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext)
        .Default(0)
    .Property("OnClose", &TCommonDialog::OnClose, &TCommonDialog::SetOnClose)
    .Property("OnShow", &TCommonDialog::OnShow, &TCommonDialog::SetOnShow))

VCL_IMPLEMENT_CLASS(TOpenDialog, "TOpenDialog",
    .Property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
    .Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName)
    .Property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter)
    .Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).Default(1)
    .Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir)
    .Property("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions)
        .Default(TOpenOptions{TOpenOption::ofHideReadOnly, TOpenOption::ofEnableSizing})
    .Property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle)
    .Property("OnCanClose", &TOpenDialog::OnCanClose, &TOpenDialog::SetOnCanClose)
    .Method("Execute", &TOpenDialog::ExecuteMethod))
// clang-format on

void TCommonDialog::DoShow() {
    if (FOnShow) FOnShow(this);
}

void TCommonDialog::DoClose() {
    if (FOnClose) FOnClose(this);
}

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), FFiles(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

// InitialDir wins as it stands, even if no such folder exists, while FileName's folder counts only
// when it is a directory on disk. A bare "notes.txt" has no parent path and so leads to the
// working folder. The error_code overloads report a failed query without throwing.
String TOpenDialog::StartFolder() const {
    std::error_code ec;
    if (!FInitialDir.empty()) return FInitialDir;
    const fs::path folder = fs::path(FFileName).parent_path();
    if (!folder.empty() && fs::is_directory(folder, ec)) return folder.string();
    return fs::current_path(ec).string();
}

bool TOpenDialog::CheckFileName(const String& Typed, const String& Folder, String& Result,
                                String& Error) const {
    Result.clear();
    Error.clear();
    const String typed = Trim(Typed);
    // False with an empty Error means nothing was typed; callers tell this apart from a rejected
    // name and show no message.
    if (typed.empty()) return false;
    std::error_code ec;
    fs::path p(typed);
    if (p.is_relative()) p = fs::path(Folder) / p;
    // Works on the text alone, without asking the disk: "/home/a/../b.txt" becomes "/home/b.txt".
    p = p.lexically_normal();
    const bool fileMustExist = FOptions.Contains(TOpenOption::ofFileMustExist);
    if (!p.has_extension() && !FDefaultExt.empty()) {
        // The default extension, unless only the name as typed exists.
        fs::path withExt = p;
        withExt += "." + FDefaultExt;
        // With DefaultExt "txt", "report" becomes "report.txt". Under ofFileMustExist it stays
        // "report" if that exists and "report.txt" does not; if neither exists, the extension is
        // still added and the message below names "report.txt".
        if (!fileMustExist || fs::exists(withExt, ec) || !fs::exists(p, ec)) p = withExt;
    }
    if (fs::is_directory(p, ec)) {
        Error = p.string() + "\nThis is a folder. Choose a file in it.";
        return false;
    }
    // Checked before the file itself, so a missing folder is reported as such and not as a missing
    // file.
    if (PathMustExist() && !fs::is_directory(p.parent_path(), ec)) {
        Error = p.parent_path().string() +
                "\nThe folder does not exist.\nCheck the path and try again.";
        return false;
    }
    if (fileMustExist && !fs::is_regular_file(p, ec)) {
        Error = p.filename().string() + "\nFile not found.\nCheck the file name and try again.";
        return false;
    }
    Result = p.string();
    return true;
}

bool TOpenDialog::PathMustExist() const {
    return FOptions.Contains(TOpenOption::ofFileMustExist) ||
           FOptions.Contains(TOpenOption::ofPathMustExist);
}

bool TOpenDialog::DoCanClose() {
    // Starts as true, so a dialog without a handler closes; a handler refuses by setting it to
    // false.
    bool canClose = true;
    if (FOnCanClose) FOnCanClose(this, canClose);
    return canClose;
}

bool TOpenDialog::Accept(const String& FileName) {
    // OnCanClose is not asked once ConfirmFileName has declined. On either refusal FileName and
    // Files keep their former values.
    if (!ConfirmFileName(FileName) || !DoCanClose()) return false;
    FFileName = FileName;
    FFiles->Clear();
    FFiles->Add(FileName);
    return true;
}

bool TOpenDialog::Execute() {
    auto* headless = dynamic_cast<THeadlessWindowSystem*>(&Application->WindowSystem());
    // The cast gives null for any other window system. A headless one with no queued answers goes
    // on to the chooser as well.
    if (headless && !headless->FileDialogAnswers.empty()) return ExecuteWithAnswers();
    TFileChooserForm chooser(nullptr, *this);
    DoShow();
    const bool chosen = chooser.ShowModal() == mrOk;
    DoClose();
    return chosen;
}

bool TOpenDialog::ExecuteWithAnswers() {
    auto& answers = Headless().FileDialogAnswers;
    DoShow();
    bool chosen = false;
    // Each round uses up one answer until one is accepted. With ofFileMustExist and the answers
    // "missing.txt" and "a.txt", the first shows its error and the second, if it exists, is taken.
    // Answers after the accepted one stay queued for the next Execute; running out counts as a
    // cancel.
    while (!chosen && !answers.empty()) {
        const std::optional<String> answer = std::move(answers.front());
        answers.pop_front();
        if (!answer) break; // Cancel
        String name, error;
        if (CheckFileName(*answer, StartFolder(), name, error)) chosen = Accept(name);
        // The dialog tells the user what is wrong and waits for another name.
        else if (!error.empty())
            ShowMessage(error);
    }
    DoClose();
    return chosen;
}

} // namespace vcl
