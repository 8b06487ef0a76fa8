// TFileChooserForm: the file-open dialog's window, made of the standard
// controls: the folder, its subfolders and the files the chosen filter lets
// through, the file name and the filter, Open and Cancel.
#pragma once

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/dialogs/OpenDialog.h"

namespace vcl {

class TFileChooserForm : public TForm {
    VCL_CLASS(TFileChooserForm, TForm)
public:
    TFileChooserForm(TComponent* AOwner, TOpenDialog& Dialog);

    // The folder shown, and moving to another one (relative to the current).
    const String& Folder() const { return FFolder; }
    void ChangeFolder(const String& Folder);
    // What Open does with the typed name: enters a folder, takes a mask as the
    // filter, or checks the file and closes with mrOk.
    void OpenTyped();

    TEdit* FolderEdit() const { return FFolderEdit; }
    TListBox* FileList() const { return FFileList; }
    TEdit* NameEdit() const { return FNameEdit; }
    TComboBox* TypeCombo() const { return FTypeCombo; }
    TButton* OpenButton() const { return FOpenButton; }
    TButton* CancelButton() const { return FCancelButton; }

private:
    void Fill();
    void FileListClick(TObject* Sender);
    void FileListDblClick(TObject* Sender);
    void OpenClick(TObject* Sender);
    void TypeChange(TObject* Sender);
    // The entry's name, or "" for no entry; folders end in '/'.
    String EntryAt(Integer Index) const;

    TOpenDialog& FDialog;
    std::vector<TFileFilter> FFilters;
    String FMask; // a mask typed into the name, instead of the filter's
    String FFolder;
    TEdit* FFolderEdit;
    TListBox* FFileList;
    TEdit* FNameEdit;
    TComboBox* FTypeCombo;
    TButton* FOpenButton;
    TButton* FCancelButton;
};

} // namespace vcl
