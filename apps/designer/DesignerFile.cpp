// The document side of the main window: new, open, save, the unsaved-changes
// prompt, the recent files, the autosave copy; Run and the Packages dialog.
#include "DesignerWindow.h"

#include <designide/DesignPackages.h>
#include <vcl/Dialogs.h>
#include <vcl/StdCtrls.h>

#include <filesystem>

namespace designer {

namespace {

// Pairs of label and pattern, separated by bars; the first pair is the form files.
constexpr const char* FormFilter = "Form files (*.vfm)|*.vfm|All files (*)|*";

// The file a user picks in the platform's file dialog; empty when cancelled.
String PromptFileName(TComponent* Owner, bool Saving, const String& Current) {
    TOpenDialog dialog(Owner);
    dialog.SetTitle(Saving ? "Save Form As" : "Open Form");
    dialog.SetFilter(FormFilter);
    dialog.SetDefaultExt("vfm");
    // Splits the current path so the dialog starts where the file is: "forms/main.vfm" gives the
    // folder "forms" and the name "main.vfm".
    if (!Current.empty()) {
        const std::filesystem::path p(Current);
        dialog.SetInitialDir(p.parent_path().string());
        dialog.SetFileName(p.filename().string());
    }
    // Saving asks before it replaces a file, while opening insists that the file exists.
    if (Saving)
        dialog.SetOptions({TOpenOption::ofOverwritePrompt, TOpenOption::ofPathMustExist});
    else
        dialog.SetOptions({TOpenOption::ofFileMustExist, TOpenOption::ofPathMustExist});
    return dialog.Execute() ? dialog.FileName() : String();
}

} // namespace

// True means the caller may replace the document. An unmodified document passes without a
// question.
bool TDesignerWindow::ConfirmDiscard() {
    if (!IsModified()) return true;
    const String name = FFileName.empty() ? FDesigner->Root()->Name() : FFileName;
    const Integer answer = MessageDlg("Save changes to " + name + "?", TMsgDlgType::mtConfirmation,
                                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel});
    // The result of Save is passed on, so cancelling the file dialog for a form without a name
    // also stops the caller, just as Cancel does here.
    if (answer == mrYes) return Save();
    return answer == mrNo;
}

bool TDesignerWindow::NewForm() {
    if (!ConfirmDiscard()) return false;
    // The new document is in place before the autosave copy is cleared, so an exception on the way
    // leaves the copy on disk.
    SetDocument(TFormDesigner::CreateNew(), {});
    FSettings.ClearAutosave();
    return true;
}

bool TDesignerWindow::OpenForm(const String& FileName) {
    if (!ConfirmDiscard()) return false;
    // An empty name means asking the user, which happens only after the changes to the current
    // form have been settled.
    const String file = FileName.empty() ? PromptFileName(this, false, FFileName) : FileName;
    if (file.empty()) return false;
    // The file is read into a local designer first. If reading fails, the window still shows the
    // old document and its autosave copy is untouched.
    std::shared_ptr<TFormDesigner> designer;
    try {
        designer = TFormDesigner::Open(file);
    } catch (const EFOpenError&) {
        // A recent file that went away leaves the list.
        FSettings.RemoveRecent(file);
        FillRecent();
        // The list is corrected, but the error still goes to the caller. Other exceptions from
        // Open pass by this handler and leave the recent file listed.
        throw;
    }
    SetDocument(std::move(designer), file);
    FSettings.ClearAutosave();
    FSettings.AddRecent(file);
    FillRecent();
    return true;
}

bool TDesignerWindow::Save() {
    // A form that has never been saved has no name, so the question of where to put it decides the
    // result.
    if (FFileName.empty()) return SaveAs();
    SaveTo(FFileName);
    return true;
}

bool TDesignerWindow::SaveAs() {
    const String file = PromptFileName(this, true, FFileName);
    if (file.empty()) return false;
    SaveTo(file);
    return true;
}

void TDesignerWindow::SaveTo(const String& FileName) {
    // Writing comes first: when it throws, the file name, the saved marks and the autosave copy
    // all stay as they were.
    FDesigner->SaveToFile(FileName);
    FFileName = FileName;
    // Both marks describe the moment of saving, the count of modifications and the next undo step,
    // and have to be set together.
    FSavedModified = FDesigner->ModifiedCount();
    FSavedUndo = FDesigner->UndoStack().NextUndo();
    FSettings.ClearAutosave();
    FSettings.AddRecent(FileName);
    FillRecent();
    FShown = {};
    Sync();
}

void TDesignerWindow::Autosave() {
    // The file name is stored with the text, empty for a new form, so that OfferAutosave can tell
    // which document the copy belongs to.
    if (IsModified()) FSettings.WriteAutosave(FDesigner->RootText(), FFileName);
}

bool TDesignerWindow::OfferAutosave() {
    // There are two kinds of empty here: no value means there is no copy, an empty name means a
    // copy of a form that never had a file.
    const std::optional<String> of = FSettings.PendingAutosave();
    if (!of) return false;
    const String what = of->empty() ? String("a new form") : *of;
    if (MessageDlg("The designer ended without saving " + what +
                       ". Open the copy it saved automatically?",
                   TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != mrYes) {
        // Declining clears the copy, so it is not offered again. After accepting, it stays until a
        // later step such as saving clears it.
        FSettings.ClearAutosave();
        return false;
    }
    std::shared_ptr<TFormDesigner> designer =
        TFormDesigner::Open(FSettings.AutosaveFile().string());
    // The document gets its original name and not that of the copy, so Save writes to the user's
    // file.
    SetDocument(std::move(designer), *of);
    // Not saved where it belongs yet.
    FSavedModified = -1;
    FShown = {};
    Sync();
    return true;
}

// ---------------------------------------------------------------- Run

TCustomForm* TDesignerWindow::RunForm() {
    // The previous run ends first, and the pointer to it is cleared at once. If reading or the
    // checks below throw, RunningForm's pointer does not refer to a destroyed form.
    FRunningOwned.reset();
    FRunning = nullptr;
    // The designed form's class is the application's: read it as a user's form.
    std::unique_ptr<TComponent> root(
        ReadComponentText(FDesigner->RootText(), "Run", nullptr, TFormReadMode::rmKeep));
    // The root is owned by the local pointer until its kind is known, so the error branch frees
    // it. Here ownership moves to FRunningOwned, and release keeps the form from being deleted
    // twice.
    if (auto* form = dynamic_cast<TCustomForm*>(root.get())) {
        root.release();
        FRunningOwned.reset(form);
    } else if (auto* control = dynamic_cast<TControl*>(root.get())) {
        // A frame runs in a form of its size.
        FRunningOwned = std::make_unique<TForm>(nullptr);
        FRunningOwned->SetCaption(root->Name());
        // Left and top are added so that the control fits at its designed place: left 10 and width
        // 300 need 310.
        FRunningOwned->SetBounds(0, 0, control->Left() + control->Width(),
                                 control->Top() + control->Height());
        // The new form becomes the owner and frees the control; setting the parent is a separate
        // step that makes it visible there.
        FRunningOwned->InsertComponent(root.release());
        control->SetParent(FRunningOwned.get());
    } else {
        throw EInvalidOperation("A " + String(root->ClassName()) + " does not run on its own");
    }
    FRunning = FRunningOwned.get();
    FRunning->AfterConstruction();
    FRunning->Show();
    return FRunning;
}

// ---------------------------------------------------------------- Packages

void TDesignerWindow::PackagesDialog() {
    // The dialog lives on the stack and owns its controls. The handlers may capture locals by
    // reference because ShowModal returns before these go out of scope.
    TForm dialog(nullptr);
    dialog.SetName("PackagesDialog");
    dialog.SetCaption("Design Packages");
    dialog.SetBorderStyle(TFormBorderStyle::bsDialog);
    dialog.SetPosition(TPosition::poMainFormCenter);
    dialog.SetBounds(0, 0, 560, 320);
    auto* list = new TListBox(&dialog);
    list->SetName("PackageList");
    list->SetBounds(8, 8, 440, 272);
    list->SetParent(&dialog);
    // Lines follow the order of LoadedDesignPackages. The Remove handler turns a line number
    // straight into an index of that list, so the box must not be sorted or filtered.
    auto fill = [list] {
        list->Items()->Clear();
        for (const TDesignPackage* p : LoadedDesignPackages())
            list->Items()->Add(p->Attributes.Name + " - " + p->Attributes.Description + "  (" +
                               std::filesystem::path(p->FileName).filename().string() + ")");
    };
    fill();
    auto button = [&](const String& Name, const String& Caption, Integer Top) {
        auto* b = new TButton(&dialog);
        b->SetName(Name);
        b->SetCaption(Caption);
        b->SetBounds(460, Top, 88, 26);
        b->SetParent(&dialog);
        return b;
    };
    button("AddButton", "&Add...", 8)->SetOnClick([&](TObject*) {
        TOpenDialog open(&dialog);
        open.SetTitle("Add Design Package");
        open.SetFilter("Design packages (*.so)|*.so|All files (*)|*");
        open.SetOptions({TOpenOption::ofFileMustExist});
        if (!open.Execute()) return;
        // A package that fails to load is reported and the dialog stays open; the list is filled
        // again either way.
        try {
            LoadDesignPackage(open.FileName());
        } catch (const EDesignPackageError& e) {
            MessageDlg(e.Message(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        }
        fill();
    });
    button("RemoveButton", "&Remove", 40)->SetOnClick([&](TObject*) {
        const Integer i = list->ItemIndex();
        const std::vector<const TDesignPackage*> loaded = LoadedDesignPackages();
        // With no line selected the index is -1 and nothing happens.
        if (i < 0 || i >= static_cast<Integer>(loaded.size())) return;
        try {
            UnloadDesignPackage(loaded[static_cast<std::size_t>(i)]->Attributes.Name);
        } catch (const EDesignPackageError& e) {
            MessageDlg(e.Message(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        }
        fill();
    });
    TButton* close = button("CloseButton", "Close", 254);
    close->SetModalResult(mrOk);
    close->SetCancel(true);
    dialog.ShowModal();
    // Runs once after closing, however many packages were added or removed in between.
    FPalette->Rebuild();
}

} // namespace designer
