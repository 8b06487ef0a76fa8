// TMainForm: the gallery's window. A header with the page buttons and the style
// chooser, and one page at a time below it; all of it comes from MainForm.vfm.
#pragma once

#include <vcl/Forms.h>

#include <vector>

class TSpinnersPage;
class TChartPage;

class TMainForm : public vcl::TForm {
    VCL_CLASS(TMainForm, vcl::TForm)
public:
    explicit TMainForm(vcl::TComponent* AOwner);

    // The pages in the order of their buttons.
    const std::vector<vcl::TFrame*>& Pages() const { return FPages; }
    vcl::TFrame* ActivePage() const { return FActivePage; }
    // Shows Page and hides the others.
    void ShowPage(vcl::TFrame* Page);
    // Short names of the pages for files and the command line: "spinners", "chart", "data".
    static vcl::String PageKey(const vcl::TFrame* Page);

    // The form's components, bound by name.
    TSpinnersPage* SpinnersPage = nullptr;
    TChartPage* ChartPage = nullptr;

private:
    std::vector<vcl::TFrame*> FPages;
    vcl::TFrame* FActivePage = nullptr;
};
