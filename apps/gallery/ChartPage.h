// TChartPage: a bar chart whose bars are edited live.
#pragma once

#include <VeltaSamplesVcl/MvBarChart.h>
#include <vcl/Forms.h>

class TChartPage : public vcl::TFrame {
    VCL_CLASS(TChartPage, vcl::TFrame)
public:
    explicit TChartPage(vcl::TComponent* AOwner);

    TMvBarChart* chtSales = nullptr;
};
