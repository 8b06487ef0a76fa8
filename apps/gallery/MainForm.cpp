#include "MainForm.h"

#include "ChartPage.h"
#include "DataPage.h"
#include "SpinnersPage.h"

#include <vcl/Classes.h>
#include <vcl/Themes.h>

using namespace vcl;

// clang-format off
VCL_IMPLEMENT_CLASS(TMainForm, "TMainForm",
    .Method("PageButtonClick", &TMainForm::PageButtonClick)
    .Method("cbxStyleChange", &TMainForm::cbxStyleChange)
    .Field("pnlHeader", &TMainForm::pnlHeader)
    .Field("btnSpinners", &TMainForm::btnSpinners)
    .Field("btnChart", &TMainForm::btnChart)
    .Field("btnData", &TMainForm::btnData)
    .Field("cbxStyle", &TMainForm::cbxStyle)
    .Field("SpinnersPage", &TMainForm::SpinnersPage)
    .Field("ChartPage", &TMainForm::ChartPage)
    .Field("DataPage", &TMainForm::DataPage))
// clang-format on

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
    InitComponentRes(this, ClassOf<TMainForm>());
    FEntries = {{SpinnersPage, btnSpinners}, {ChartPage, btnChart}, {DataPage, btnData}};
    for (const TPageEntry& e : FEntries)
        FPages.push_back(e.Page);
    // The chooser lists every registered style, the active one chosen.
    const String active = TStyleManager::ActiveStyle()->Name();
    for (const String& name : TStyleManager::StyleNames()) {
        cbxStyle->Items()->Add(name);
        if (name == active) cbxStyle->SetItemIndex(cbxStyle->Items()->Count() - 1);
    }
    ShowPage(SpinnersPage);
}

void TMainForm::ShowPage(TFrame* Page) {
    FActivePage = Page;
    for (const TPageEntry& e : FEntries) {
        e.Page->SetVisible(e.Page == Page);
        // The shown page's button reads in bold.
        e.Button->Font()->SetStyle(e.Page == Page ? TFontStyles{TFontStyle::fsBold}
                                                  : TFontStyles{});
    }
    // Focus left behind on a hidden page moves to the shown page's first control.
    const TWinControl* focused = FocusedControl();
    if (Visible() && (!focused || focused == this || !focused->Showing())) Page->SelectFirst();
}

String TMainForm::PageKey(const TFrame* Page) {
    String key = LowerCase(Page->Name());
    if (key.ends_with("page")) key.resize(key.size() - 4);
    return key;
}

void TMainForm::PageButtonClick(TObject* Sender) {
    for (const TPageEntry& e : FEntries)
        if (e.Button == Sender) ShowPage(e.Page);
}

// The style manager repaints every form in the new style, all in one go.
void TMainForm::cbxStyleChange(TObject*) { TStyleManager::SetStyle(cbxStyle->Text()); }
