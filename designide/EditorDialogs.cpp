/*
 * Builds the designer's two modal editor dialogs in code and lists the installed font families.
 * The string-list dialog works on a copy and hands the lines back only after OK. The collection
 * dialog changes the live collection at once; adding, deleting, moving and setting a property end
 * in a refill of the item list and, through FillProps, of the property rows. Those rows are plain
 * text of the form "Name = Value", which the click handlers take apart again. A designer, when
 * there is one, is told of selections and of items added, deleted or moved.
 */
#include "designide/EditorDialogs.h"

#include "designide/DesignEditors.h"
#include "vcl/StdCtrls.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace vcl {

VCL_IMPLEMENT_CLASS(TStringListEditDlg, "TStringListEditDlg", )
VCL_IMPLEMENT_CLASS(TCollectionEditDlg, "TCollectionEditDlg", )

namespace {

// Parent is also the owner, so the form frees its controls and the dialogs' pointers to them own
// nothing. Bounds are left, top, right, bottom: {256, 266, 331, 291} is 75 wide and 25 high. An
// empty Caption leaves the control's own text alone.
template <class T>
T* Place(TWinControl* Parent, const char* Name, TRect Bounds, const String& Caption = {}) {
    auto* c = new T(Parent);
    c->SetName(Name);
    c->SetBoundsRect(Bounds);
    if (!Caption.empty()) c->SetCaption(Caption);
    c->SetParent(Parent);
    return c;
}

TButton* PlaceButton(TWinControl* Parent, const char* Name, TRect Bounds, const String& Caption,
                     Integer ModalResult = mrNone) {
    auto* b = Place<TButton>(Parent, Name, Bounds, Caption);
    b->SetModalResult(ModalResult);
    return b;
}

String LineCount(Integer N) { return std::to_string(N) + (N == 1 ? " line" : " lines"); }

} // namespace

// ---------------------------------------------------------------- string lists

TStringListEditDlg::TStringListEditDlg(TComponent* AOwner) : TForm(AOwner) {
    SetName("StringListEditDlg");
    SetCaption("String List Editor");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetClientWidth(420);
    SetClientHeight(300);
    lblCount = Place<TLabel>(this, "lblCount", {8, 8, 200, 21}, LineCount(0));
    memLines = Place<TMemo>(this, "memLines", {8, 28, 412, 256});
    memLines->SetScrollBars(TScrollStyle::ssBoth);
    memLines->SetOnChange(TNotifyEvent(this, &TStringListEditDlg::memLinesChange));
    btnOk = PlaceButton(this, "btnOk", {256, 266, 331, 291}, "OK", mrOk);
    btnOk->SetDefault(false); // Enter makes a new line in the memo
    btnCancel = PlaceButton(this, "btnCancel", {337, 266, 412, 291}, "Cancel", mrCancel);
    btnCancel->SetCancel(true);
    SetActiveControl(memLines);
}

void TStringListEditDlg::memLinesChange(TObject*) {
    lblCount->SetCaption(LineCount(memLines->Lines()->Count()));
}

bool EditStringList(std::vector<String>& Lines) {
    auto dlg = std::make_unique<TStringListEditDlg>(nullptr);
    for (const String& line : Lines)
        dlg->memLines->Lines()->Add(line);
    if (dlg->ShowModal() != mrOk) return false;
    TStrings* edited = dlg->memLines->Lines();
    Lines.clear();
    for (Integer i = 0; i < edited->Count(); ++i)
        Lines.push_back(edited->Strings(i));
    return true;
}

// ---------------------------------------------------------------- collections

TCollectionEditDlg::TCollectionEditDlg(TComponent* AOwner, const IDesignerPtr& ADesigner,
                                       TCollection* ACollection)
    : TForm(AOwner), FDesigner(ADesigner), FCollection(ACollection) {
    SetName("CollectionEditDlg");
    SetCaption("Editing");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetClientWidth(460);
    SetClientHeight(300);
    lstItems = Place<TListBox>(this, "lstItems", {8, 8, 188, 256});
    lstItems->SetOnClick(TNotifyEvent(this, &TCollectionEditDlg::lstItemsClick));
    btnAdd = PlaceButton(this, "btnAdd", {8, 266, 50, 291}, "Add");
    btnAdd->SetOnClick([this](TObject*) { AddItem(); });
    btnDelete = PlaceButton(this, "btnDelete", {54, 266, 104, 291}, "Delete");
    btnDelete->SetOnClick([this](TObject*) { DeleteItem(); });
    btnUp = PlaceButton(this, "btnUp", {108, 266, 146, 291}, "Up");
    btnUp->SetOnClick([this](TObject*) { MoveItem(-1); });
    btnDown = PlaceButton(this, "btnDown", {150, 266, 188, 291}, "Down");
    btnDown->SetOnClick([this](TObject*) { MoveItem(1); });
    lstProps = Place<TListBox>(this, "lstProps", {196, 8, 452, 228});
    lstProps->SetOnClick(TNotifyEvent(this, &TCollectionEditDlg::lstPropsClick));
    edtValue = Place<TEdit>(this, "edtValue", {196, 234, 392, 255});
    btnSet = PlaceButton(this, "btnSet", {396, 232, 452, 257}, "Set");
    btnSet->SetOnClick(TNotifyEvent(this, &TCollectionEditDlg::btnSetClick));
    btnClose = PlaceButton(this, "btnClose", {377, 266, 452, 291}, "Close", mrOk);
    // There is nothing to cancel, as each change is already in the collection, so Esc closes the
    // dialog just like the button.
    btnClose->SetCancel(true);
    FillItems(FCollection->Count() > 0 ? 0 : -1);
}

// Selected is cut to the last index: asking for 2 with two items left selects 1, and an empty
// collection gives -1, no selection. The guard's block ends before the index is set, so the list
// box is done with its update by then.
void TCollectionEditDlg::FillItems(Integer Selected) {
    TStrings* items = lstItems->Items();
    {
        TUpdateGuard<TStrings> guard(*items);
        items->Clear();
        for (Integer i = 0; i < FCollection->Count(); ++i)
            items->Add(std::to_string(i) + " - " + FCollection->Items(i)->DisplayName());
    }
    lstItems->SetItemIndex(std::min(Selected, FCollection->Count() - 1));
    FillProps();
}

// The rows are cleared before the index is tested, so nothing of a former item stays when none is
// selected. GetComponentProperties works on selections, hence the list of one item.
void TCollectionEditDlg::FillProps() {
    TStrings* props = lstProps->Items();
    TUpdateGuard<TStrings> guard(*props);
    props->Clear();
    const Integer index = lstItems->ItemIndex();
    if (index < 0) return;
    auto list = CreateSelectionList();
    list->Add(FCollection->Items(index));
    GetComponentProperties(list, tkProperties(), FDesigner, [&](const IPropertyPtr& Prop) {
        props->Add(Prop->GetName() + " = " + Prop->GetValue());
    });
}

void TCollectionEditDlg::SelectItem(Integer Index) {
    lstItems->SetItemIndex(Index);
    FillProps();
    if (FDesigner && Index >= 0) FDesigner->SelectComponent(FCollection->Items(Index));
}

// FillItems already selects the new row; SelectItem follows because it is the one that tells the
// designer about the new item.
void TCollectionEditDlg::AddItem() {
    FCollection->Add();
    if (FDesigner) FDesigner->Modified();
    FillItems(FCollection->Count() - 1);
    SelectItem(FCollection->Count() - 1);
}

// The item that moves up into the gap is selected next, or the new last one when the end was
// deleted: from three items, deleting index 2 selects 1, and deleting the only item selects none.
void TCollectionEditDlg::DeleteItem() {
    const Integer index = lstItems->ItemIndex();
    if (index < 0) return;
    // The inspector must not hold the item that goes.
    if (FDesigner) FDesigner->SelectComponent(nullptr);
    FCollection->Delete(index);
    if (FDesigner) FDesigner->Modified();
    FillItems(std::min(index, FCollection->Count() - 1));
}

// Delta is -1 for Up and 1 for Down. A move past either end does nothing and reports no change;
// otherwise the selection follows the item to its new index.
void TCollectionEditDlg::MoveItem(Integer Delta) {
    const Integer index = lstItems->ItemIndex();
    const Integer target = index + Delta;
    if (index < 0 || target < 0 || target >= FCollection->Count()) return;
    FCollection->Items(index)->SetIndex(target);
    if (FDesigner) FDesigner->Modified();
    FillItems(target);
}

// Raises EPropertyError when the item has no property of that name; case does not matter. The item
// list is refilled as well, because the new value may change the item's display name.
void TCollectionEditDlg::SetItemProperty(const String& Name, const String& Value) {
    const Integer index = lstItems->ItemIndex();
    if (index < 0) return;
    auto list = CreateSelectionList();
    list->Add(FCollection->Items(index));
    IPropertyPtr found;
    GetComponentProperties(list, tkProperties(), FDesigner, [&](const IPropertyPtr& Prop) {
        if (!found && SameText(Prop->GetName(), Name)) found = Prop;
    });
    if (!found) throw EPropertyError("Unknown property: '" + Name + "'");
    found->SetValue(Value);
    FillItems(index);
}

void TCollectionEditDlg::lstItemsClick(TObject*) { SelectItem(lstItems->ItemIndex()); }

void TCollectionEditDlg::lstPropsClick(TObject*) {
    const Integer i = lstProps->ItemIndex();
    if (i < 0) return;
    const String row = lstProps->Items()->Strings(i);
    // The first " = " separates, so a value may contain one itself: "Caption = a = b" puts "a = b"
    // in the edit box. 3 is the length of the separator.
    const auto eq = row.find(" = ");
    edtValue->SetText(eq == String::npos ? String() : row.substr(eq + 3));
}

void TCollectionEditDlg::btnSetClick(TObject*) {
    const Integer i = lstProps->ItemIndex();
    if (i < 0) return;
    const String row = lstProps->Items()->Strings(i);
    SetItemProperty(row.substr(0, row.find(" = ")), edtValue->Text());
    // SetItemProperty rebuilt the rows, which loses the selected one; putting it back lets another
    // value be set at once.
    lstProps->SetItemIndex(i);
}

void ShowCollectionEditor(const IDesignerPtr& Designer, TComponent* Owner, TCollection* Collection,
                          const String& PropName) {
    auto dlg = std::make_unique<TCollectionEditDlg>(nullptr, Designer, Collection);
    dlg->SetCaption("Editing " + (Owner ? Owner->Name() + "." : String()) + PropName);
    dlg->ShowModal();
    // Back to the component whose collection it was.
    if (Designer && Owner) Designer->SelectComponent(Owner);
}

// ---------------------------------------------------------------- fonts

std::vector<String> ScreenFontFamilies() {
    std::vector<String> families;
    // A configuration of our own, freed afterwards; the library's default one never is.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return families;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        // The family text belongs to the font set, so it is copied into a String before the set is
        // destroyed.
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
            families.emplace_back(reinterpret_cast<const char*>(family));
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    // std::unique drops only neighbours, so the sort must ignore case just as SameText does;
    // otherwise "Arial" and "ARIAL" could end up apart and both survive.
    std::sort(families.begin(), families.end(),
              [](const String& A, const String& B) { return CompareText(A, B) < 0; });
    families.erase(std::unique(families.begin(), families.end(),
                               [](const String& A, const String& B) { return SameText(A, B); }),
                   families.end());
    return families;
}

} // namespace vcl
