// TMainForm: the gallery's window. A header with the style chooser, and the
// pages below it as the sheets of a page control; all of it comes from MainForm.vfm.
#pragma once

#include <vcl/ComCtrls.h>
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

    // The pages in the order of their tabs.
    const std::vector<vcl::TFrame*>& Pages() const { return FPages; }
    vcl::TFrame* ActivePage() const;
    // Shows Page's sheet; focus left on the sheet it hides moves to Page.
    void ShowPage(vcl::TFrame* Page);
    // The page's short name for files and the command line: "spinners", "chart", "data".
    static vcl::String PageKey(const vcl::TFrame* Page);

    // Handlers the form binds.
    void cbxStyleChange(vcl::TObject* Sender);

    // The form's components, bound by name.
    vcl::TPanel* pnlHeader = nullptr;
    vcl::TComboBox* cbxStyle = nullptr;
    vcl::TPageControl* pgcPages = nullptr;
    TSpinnersPage* SpinnersPage = nullptr;
    TChartPage* ChartPage = nullptr;
    TDataPage* DataPage = nullptr;

private:
    std::vector<vcl::TFrame*> FPages;
};
