#include "MainForm.h"

#include "ChartPage.h"
#include "SpinnersPage.h"

#include <vcl/Classes.h>

using namespace vcl;

// clang-format off
VCL_IMPLEMENT_CLASS(TMainForm, "TMainForm",
    .Field("SpinnersPage", &TMainForm::SpinnersPage)
    .Field("ChartPage", &TMainForm::ChartPage))
// clang-format on

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
    InitComponentRes(this, ClassOf<TMainForm>());
    FPages = {SpinnersPage, ChartPage};
    ShowPage(SpinnersPage);
}

void TMainForm::ShowPage(TFrame* Page) {
    FActivePage = Page;
    for (TFrame* p : FPages)
        p->SetVisible(p == Page);
}

String TMainForm::PageKey(const TFrame* Page) {
    String key = LowerCase(Page->Name());
    if (key.ends_with("page")) key.resize(key.size() - 4);
    return key;
}
