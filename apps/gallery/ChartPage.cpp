#include "ChartPage.h"

#include <vcl/Classes.h>

using namespace vcl;

// clang-format off
VCL_IMPLEMENT_CLASS(TChartPage, "TChartPage",
    .Field("chtSales", &TChartPage::chtSales))
// clang-format on

TChartPage::TChartPage(TComponent* AOwner) : TFrame(AOwner) {
    InitComponentRes(this, ClassOf<TChartPage>());
}
