#include "SpinnersPage.h"

#include <vcl/Classes.h>

using namespace vcl;

// clang-format off
VCL_IMPLEMENT_CLASS(TSpinnersPage, "TSpinnersPage",
    .Field("spnPlain", &TSpinnersPage::spnPlain)
    .Field("spnCursor", &TSpinnersPage::spnCursor))
// clang-format on

TSpinnersPage::TSpinnersPage(TComponent* AOwner) : TFrame(AOwner) {
    InitComponentRes(this, ClassOf<TSpinnersPage>());
}
