// TMainForm: the gallery's window. A header with the page buttons and the style
// chooser, and one page at a time below it; all of it comes from MainForm.vfm.
#pragma once

#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>
#include <vcl/StdCtrls.h>

#include <vector>

class TSpinnersPage;
class TChartPage;
class TDataPage;

class TMainForm : public vcl::TForm {
    VCL_CLASS(TMainForm, vcl::TForm)
public:
    explicit TMainForm(vcl::TComponent* AOwner);

    // The pages in the order of their buttons.
    const std::vector<vcl::TFrame*>& Pages() const { return FPages; }
    vcl::TFrame* ActivePage() const { return FActivePage; }
    // Shows Page, hides the others and marks its button.
    void ShowPage(vcl::TFrame* Page);
    // The page's short name for files and the command line: "spinners", "chart", "data".
    static vcl::String PageKey(const vcl::TFrame* Page);

    // Handlers the form binds.
    void PageButtonClick(vcl::TObject* Sender);
    void cbxStyleChange(vcl::TObject* Sender);

    // The form's components, bound by name.
    vcl::TPanel* pnlHeader = nullptr;
    vcl::TButton* btnSpinners = nullptr;
    vcl::TButton* btnChart = nullptr;
    vcl::TButton* btnData = nullptr;
    vcl::TComboBox* cbxStyle = nullptr;
    TSpinnersPage* SpinnersPage = nullptr;
    TChartPage* ChartPage = nullptr;
    TDataPage* DataPage = nullptr;

private:
    // Each page with the button that shows it.
    struct TPageEntry {
        vcl::TFrame* Page;
        vcl::TButton* Button;
    };
    std::vector<TPageEntry> FEntries;
    std::vector<vcl::TFrame*> FPages;
    vcl::TFrame* FActivePage = nullptr;
};
