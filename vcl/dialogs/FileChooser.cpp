/*
 * Builds the file-open form in code and runs it: the user moves between folders, narrows the list
 * and settles on a name. FFolder and FMask hold the state; ChangeFolder sets the folder, and Fill
 * rebuilds the list from both and the chosen filter. The Open button and a double click on a file
 * both end in OpenTyped, which closes the form only after the TOpenDialog has accepted the name.
 */
#include "vcl/dialogs/FileChooser.h"

#include <algorithm>
#include <filesystem>

namespace vcl {

namespace fs = std::filesystem;

VCL_IMPLEMENT_CLASS(TFileChooserForm, "TFileChooserForm", )

namespace {

// Form becomes the owner and frees the control, so callers keep plain pointers. The parent is set
// last, once bounds and anchors are in place.
template <class T>
T* Make(TForm* Form, const char* Name, TRect R, TAnchors Anchors, const char* Caption = nullptr) {
    auto* c = new T(Form);
    c->SetName(Name);
    c->SetBoundsRect(R);
    c->SetAnchors(Anchors);
    if (Caption) c->SetCaption(Caption);
    c->SetParent(Form);
    return c;
}

} // namespace

// Dialog is held by reference and has to outlive the form. Its filter string is parsed once, here,
// so later changes to it do not show.
TFileChooserForm::TFileChooserForm(TComponent* AOwner, TOpenDialog& Dialog)
    : TForm(AOwner), FDialog(Dialog), FFilters(ParseFilter(Dialog.Filter())) {
    using enum TAnchorKind;
    const TAnchors top{akLeft, akTop, akRight}, all{akLeft, akTop, akRight, akBottom},
        bottom{akLeft, akRight, akBottom}, corner{akRight, akBottom};
    SetCaption(Dialog.Title().empty() ? Dialog.DefaultTitle() : Dialog.Title());
    SetBorderStyle(Dialog.Options().Contains(TOpenOption::ofEnableSizing)
                       ? TFormBorderStyle::bsSizeable
                       : TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetColor(clBtnFace);
    // The client size comes before the children, whose bounds assume it: the list ends at 8 + 404
    // = 412, leaving 8 of the 420 on the right.
    SetClientWidth(420);
    SetClientHeight(300);

    Make<TLabel>(this, "lblFolder", Bounds(8, 11, 60, 13), {akLeft, akTop}, "Look &in:");
    FFolderEdit = Make<TEdit>(this, "edtFolder", Bounds(90, 8, 322, 21), top);
    FFileList = Make<TListBox>(this, "lstFiles", Bounds(8, 36, 404, 190), all);
    Make<TLabel>(this, "lblName", Bounds(8, 239, 80, 13), {akLeft, akBottom}, "File &name:");
    FNameEdit = Make<TEdit>(this, "edtFileName", Bounds(90, 236, 230, 21), bottom);
    Make<TLabel>(this, "lblType", Bounds(8, 267, 80, 13), {akLeft, akBottom}, "Files of &type:");
    FTypeCombo = Make<TComboBox>(this, "cbxFileType", Bounds(90, 264, 230, 21), bottom);
    FOpenButton = Make<TButton>(this, "btnOpen", Bounds(332, 234, 80, 25), corner);
    FOpenButton->SetCaption(Dialog.AcceptCaption());
    FCancelButton = Make<TButton>(this, "btnCancel", Bounds(332, 264, 80, 25), corner, "Cancel");
    FOpenButton->SetDefault(true);
    FCancelButton->SetCancel(true);
    FCancelButton->SetModalResult(mrCancel);

    FTypeCombo->SetStyle(TComboBoxStyle::csDropDownList);
    // Added in the order of FFilters, because Fill uses the combo box's index to look up the
    // filter.
    for (const TFileFilter& f : FFilters)
        FTypeCombo->Items()->Add(f.Description);
    // FilterIndex counts from 1, the combo box from 0: with three filters, 2 selects item 1 and 9
    // is clamped to item 2. Without filters the upper bound would lie below the lower one, which
    // std::clamp does not allow.
    if (!FFilters.empty())
        FTypeCombo->SetItemIndex(std::clamp(Dialog.FilterIndex(), 1, Integer(FFilters.size())) - 1);
    FFileList->SetOnClick(TNotifyEvent(this, &TFileChooserForm::FileListClick));
    FFileList->SetOnDblClick(TNotifyEvent(this, &TFileChooserForm::FileListDblClick));
    FOpenButton->SetOnClick(TNotifyEvent(this, &TFileChooserForm::OpenClick));
    FTypeCombo->SetOnChange(TNotifyEvent(this, &TFileChooserForm::TypeChange));

    FNameEdit->SetText(fs::path(Dialog.FileName()).filename().string());
    // Needs the edit, the list and the combo box made above, since it goes on to Fill.
    ChangeFolder(Dialog.StartFolder());
    SetActiveControl(FNameEdit);
}

void TFileChooserForm::ChangeFolder(const String& Folder) {
    std::error_code ec;
    fs::path p(Folder);
    if (p.is_relative()) p = fs::path(FFolder) / p;
    // Resolves the dots, so "../" opened in /home/a gives /home and not a path that grows with
    // each step.
    p = fs::weakly_canonical(p, ec);
    // On failure FFolder, the edit and the list stay as they were.
    if (ec || !fs::is_directory(p, ec)) {
        MessageBeep(0);
        return;
    }
    FFolder = p.string();
    FFolderEdit->SetText(FFolder);
    Fill();
}

void TFileChooserForm::Fill() {
    std::vector<String> folders, files;
    const bool hidden = FDialog.Options().Contains(TOpenOption::ofForceShowHidden);
    const Integer filter = FTypeCombo->ItemIndex();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(FFolder, ec)) {
        const String name = entry.path().filename().string();
        if (!hidden && name.starts_with(".")) continue;
        // Folders bypass the masks so that the user can still navigate; the click handlers know
        // them by the added slash. For files a typed mask outranks the chosen filter, and with
        // neither every name is listed.
        if (entry.is_directory(ec))
            folders.push_back(name + "/");
        else if (!FMask.empty() ? MatchesMask(name, FMask)
                 : filter >= 0  ? MatchesFilter(name, FFilters[static_cast<std::size_t>(filter)])
                                : true)
            files.push_back(name);
    }
    auto byName = [](const String& A, const String& B) { return CompareText(A, B) < 0; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    TStrings& items = *FFileList->Items();
    TUpdateGuard guard(items);
    items.Clear();
    // A root such as / has no relative path, so it gets no entry leading up.
    if (fs::path(FFolder).has_relative_path()) items.Add("../");
    for (const String& f : folders)
        items.Add(f);
    for (const String& f : files)
        items.Add(f);
}

// An index outside the list, such as -1, gives the empty string that both click handlers test for.
String TFileChooserForm::EntryAt(Integer Index) const {
    return Index >= 0 && Index < FFileList->Count() ? FFileList->Items()->Strings(Index) : String();
}

void TFileChooserForm::FileListClick(TObject*) {
    const String entry = EntryAt(FFileList->ItemIndex());
    if (!entry.empty() && !entry.ends_with("/")) FNameEdit->SetText(entry);
}

void TFileChooserForm::FileListDblClick(TObject*) {
    const String entry = EntryAt(FFileList->ItemIndex());
    if (entry.empty()) return;
    if (entry.ends_with("/"))
        ChangeFolder(entry);
    else {
        FNameEdit->SetText(entry);
        OpenTyped();
    }
}

void TFileChooserForm::TypeChange(TObject*) {
    // Left in place, a typed mask would keep outranking the new choice in Fill.
    FMask.clear();
    Fill();
}

void TFileChooserForm::OpenClick(TObject*) { OpenTyped(); }

void TFileChooserForm::OpenTyped() {
    const String typed = Trim(FNameEdit->Text());
    if (typed.empty()) {
        // Enter in the folder field moves there.
        if (FFolderEdit->Text() != FFolder) ChangeFolder(FFolderEdit->Text());
        return;
    }
    std::error_code ec;
    fs::path p(typed);
    if (p.is_relative()) p = fs::path(FFolder) / p;
    // Folders are tested before masks, so an existing folder with a '*' in its name is entered.
    if (fs::is_directory(p, ec)) {
        ChangeFolder(p.string());
        FNameEdit->SetText({});
        return;
    }
    if (typed.find_first_of("*?") != String::npos) {
        FMask = typed;
        Fill();
        return;
    }
    String name, error;
    // A refusal with an empty error shows no message; either way the form stays open for another
    // try.
    if (!FDialog.CheckFileName(typed, FFolder, name, error)) {
        if (!error.empty()) ShowMessage(error);
        return;
    }
    if (FDialog.Accept(name)) SetModalResult(mrOk);
}

} // namespace vcl
