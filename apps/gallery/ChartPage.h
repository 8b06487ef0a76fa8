// TChartPage: a bar chart whose bars the user edits live: a spinner for each
// bar's value, a combo box for its colour, a check box for ShowCaptions.
#pragma once

#include <VeltaSamplesVcl/MvBarChart.h>
#include <VeltaSamplesVcl/MvSpinner.h>
#include <vcl/Forms.h>
#include <vcl/StdCtrls.h>

class TChartPage : public vcl::TFrame {
    VCL_CLASS(TChartPage, vcl::TFrame)
public:
    explicit TChartPage(vcl::TComponent* AOwner);

    // The editors of bar Index: its caption, value spinner and colour combo
    // (spnBar0, cbxBar0, ... in the form; each one's Tag is its bar's index).
    TMvSpinner* ValueEditor(vcl::Integer Index) const;
    vcl::TComboBox* ColorEditor(vcl::Integer Index) const;

    // Handlers the page's form binds.
    void BarValueChange(vcl::TObject* Sender);
    void BarValueChanging(vcl::TObject* Sender, vcl::Integer NewValue, bool& AllowChange);
    void BarColorChange(vcl::TObject* Sender);
    void chkShowCaptionsClick(vcl::TObject* Sender);

    // The form's components, bound by name.
    TMvBarChart* chtSales = nullptr;
    vcl::TCheckBox* chkShowCaptions = nullptr;

private:
    TMvBar* BarOf(vcl::TObject* Editor) const;
};
