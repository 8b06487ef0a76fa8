// The designer's own editor dialogs: the string-list editor and the collection
// editor, modal forms built from the platform's controls. Their controls carry
// names, so scripts and tests reach them as users would.
#pragma once

#include "designide/DesignIntf.h"
#include "vcl/Forms.h"

#include <vector>

namespace vcl {

class TButton;
class TCollection;
class TEdit;
class TLabel;
class TListBox;
class TMemo;

// Lines in a memo, with OK and Cancel.
class TStringListEditDlg : public TForm {
    VCL_CLASS(TStringListEditDlg, TForm)
public:
    explicit TStringListEditDlg(TComponent* AOwner);

    TMemo* memLines = nullptr;
    TLabel* lblCount = nullptr;
    TButton* btnOk = nullptr;
    TButton* btnCancel = nullptr;

private:
    void memLinesChange(TObject* Sender);
};

// Shows the string-list editor on Lines; true (and Lines changed) after OK.
bool EditStringList(std::vector<String>& Lines);

// The items of a collection: add, delete, move up and down; the selected
// item's properties are edited in the dialog and offered to the designer.
class TCollectionEditDlg : public TForm {
    VCL_CLASS(TCollectionEditDlg, TForm)
public:
    TCollectionEditDlg(TComponent* AOwner, const IDesignerPtr& ADesigner, TCollection* ACollection);

    TListBox* lstItems = nullptr;
    TButton* btnAdd = nullptr;
    TButton* btnDelete = nullptr;
    TButton* btnUp = nullptr;
    TButton* btnDown = nullptr;
    TListBox* lstProps = nullptr;
    TEdit* edtValue = nullptr;
    TButton* btnSet = nullptr;
    TButton* btnClose = nullptr;

    // What the buttons do, for code that drives the dialog.
    void AddItem();
    void DeleteItem();
    void MoveItem(Integer Delta);
    void SelectItem(Integer Index);
    // Sets property Name of the selected item through its property editor.
    void SetItemProperty(const String& Name, const String& Value);

private:
    void FillItems(Integer Selected);
    void FillProps();
    void lstItemsClick(TObject* Sender);
    void lstPropsClick(TObject* Sender);
    void btnSetClick(TObject* Sender);

    IDesignerPtr FDesigner;
    TCollection* FCollection;
};

// Opens the collection editor of property PropName of Owner.
void ShowCollectionEditor(const IDesignerPtr& Designer, TComponent* Owner, TCollection* Collection,
                          const String& PropName);

// The font families installed, sorted, each once.
std::vector<String> ScreenFontFamilies();

} // namespace vcl
