/*
 * Lets the user edit a bar chart's values and colours through one spinner and one combo box for
 * each bar. The constructor fills the editors from the chart; afterwards the handlers registered
 * below write each change back to it. Two links tie an editor to its bar and must agree: the
 * number in its name, used for filling, and its Tag, used by the handlers.
 */
#include "ChartPage.h"

#include <vcl/Classes.h>

using namespace vcl;

// clang-format off
VCL_IMPLEMENT_CLASS(TChartPage, "TChartPage",
    .Method("BarValueChange", &TChartPage::BarValueChange)
    .Method("BarValueChanging", &TChartPage::BarValueChanging)
    .Method("BarColorChange", &TChartPage::BarColorChange)
    .Method("chkShowCaptionsClick", &TChartPage::chkShowCaptionsClick)
    .Field("chtSales", &TChartPage::chtSales)
    .Field("chkShowCaptions", &TChartPage::chkShowCaptions))
// clang-format on

namespace {

// The colours the combo boxes offer, in the order of their items.
struct TNamedColor {
    const char* Name;
    TColor Color;
};
// TColor holds blue in the high byte and red in the low one: "Red", 0x4145D6, is red D6, green 45,
// blue 41.
constexpr TNamedColor BarColors[] = {
    {"Blue", 0xD77800}, {"Orange", 0x2A8CF0}, {"Green", 0x50AF4C}, {"Purple", 0xB05A9C},
    {"Red", 0x4145D6},  {"Teal", 0x969600},   {"Gray", 0x808080},  {"Highlight", clHighlight},
};

// The most a bar may hold: the chart stays readable.
constexpr Integer MaxBarValue = 99;

} // namespace

TChartPage::TChartPage(TComponent* AOwner) : TFrame(AOwner) {
    // Creates the controls; before it chtSales and the editors do not exist.
    InitComponentRes(this, ClassOf<TChartPage>());
    // The editors start from the bars the form stores.
    for (Integer i = 0; i < chtSales->Bars()->Count(); ++i) {
        const TMvBar* bar = chtSales->Bars()->Items(i);
        // Each bar i needs lblBar, spnBar and cbxBar with its number, such as lblBar0 for the
        // first.
        As<TLabel>(FindComponent("lblBar" + IntToStr(i)))->SetCaption(bar->Caption());
        ValueEditor(i)->SetValue(bar->Value());
        TComboBox* colors = ColorEditor(i);
        for (const TNamedColor& c : BarColors) {
            colors->Items()->Add(c.Name);
            // The item just added is the last one. A bar colour outside the table selects nothing.
            if (c.Color == bar->Color()) colors->SetItemIndex(colors->Items()->Count() - 1);
        }
    }
}

TMvSpinner* TChartPage::ValueEditor(Integer Index) const {
    return As<TMvSpinner>(FindComponent("spnBar" + IntToStr(Index)));
}

TComboBox* TChartPage::ColorEditor(Integer Index) const {
    return As<TComboBox>(FindComponent("cbxBar" + IntToStr(Index)));
}

// Null when the Tag is no bar's index; the handlers then leave the chart alone.
TMvBar* TChartPage::BarOf(TObject* Editor) const {
    const auto index = static_cast<Integer>(As<TComponent>(Editor)->Tag());
    return index >= 0 && index < chtSales->Bars()->Count() ? chtSales->Bars()->Items(index)
                                                           : nullptr;
}

void TChartPage::BarValueChange(TObject* Sender) {
    if (TMvBar* bar = BarOf(Sender)) bar->SetValue(As<TMvSpinner>(Sender)->Value());
}

void TChartPage::BarValueChanging(TObject*, Integer NewValue, bool& AllowChange) {
    // Both ends are allowed: 0 and 99 pass, -1 and 100 are refused.
    AllowChange = NewValue >= 0 && NewValue <= MaxBarValue;
}

void TChartPage::BarColorChange(TObject* Sender) {
    const Integer i = As<TComboBox>(Sender)->ItemIndex();
    TMvBar* bar = BarOf(Sender);
    // The item's position is the index into BarColors, so the combo boxes must keep the table's
    // order. With nothing selected the index is -1 and the bar keeps its colour.
    if (bar && i >= 0 && i < static_cast<Integer>(std::size(BarColors)))
        bar->SetColor(BarColors[i].Color);
}

void TChartPage::chkShowCaptionsClick(TObject*) {
    chtSales->SetShowCaptions(chkShowCaptions->Checked());
}
