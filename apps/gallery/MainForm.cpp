#include "MainForm.h"

#include "ChartPage.h"
#include "DataPage.h"
#include "SpinnersPage.h"

#include <vcl/Classes.h>
#include <vcl/Themes.h>

using namespace vcl;

// clang-format off
VCL_IMPLEMENT_CLASS(TMainForm, "TMainForm",
    .Method("cbxStyleChange", &TMainForm::cbxStyleChange)
    .Field("pnlHeader", &TMainForm::pnlHeader)
    .Field("cbxStyle", &TMainForm::cbxStyle)
    .Field("pgcPages", &TMainForm::pgcPages)
    .Field("SpinnersPage", &TMainForm::SpinnersPage)
    .Field("ChartPage", &TMainForm::ChartPage)
    .Field("DataPage", &TMainForm::DataPage))
// clang-format on

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
    InitComponentRes(this, ClassOf<TMainForm>());
    // Each sheet holds one page, a frame filling it.
    for (Integer i = 0; i < pgcPages->PageCount(); ++i)
        FPages.push_back(static_cast<TFrame*>(pgcPages->Pages(i)->Controls(0)));
    // The chooser lists every registered style, the active one chosen.
    const String active = TStyleManager::ActiveStyle()->Name();
    for (const String& name : TStyleManager::StyleNames()) {
        cbxStyle->Items()->Add(name);
        if (name == active) cbxStyle->SetItemIndex(cbxStyle->Items()->Count() - 1);
    }
}

TFrame* TMainForm::ActivePage() const {
    TTabSheet* sheet = pgcPages->ActivePage();
    return sheet ? static_cast<TFrame*>(sheet->Controls(0)) : nullptr;
}

void TMainForm::ShowPage(TFrame* Page) {
    const TWinControl* focused = FocusedControl();
    const TFrame* shown = ActivePage();
    const bool leftBehind =
        !focused || focused == this || (shown && shown->ContainsControl(focused));
    pgcPages->SetActivePage(static_cast<TTabSheet*>(Page->Parent()));
    // Also before the form shows: it would show with the focus on a hidden page.
    if (leftBehind) SetActiveControl(Page->FindNextControl(nullptr, true, true, false));
}

String TMainForm::PageKey(const TFrame* Page) {
    String key = LowerCase(Page->Name());
    if (key.ends_with("page")) key.resize(key.size() - 4);
    return key;
}

// The style manager repaints every form in the new style, all in one go.
void TMainForm::cbxStyleChange(TObject*) { TStyleManager::SetStyle(cbxStyle->Text()); }
