/*
 * Draws a column chart and keeps it in step with its bars. A bar setter that finds a new value
 * calls Changed, the collection answers in Update by refreshing its chart, and Paint works out the
 * whole layout afresh from the bars. Nothing about the geometry is stored between paints, so a new
 * size or value needs no more than a refresh. The chart owns the collection, while the collection
 * holds a plain pointer back to the chart.
 */
#include "VeltaSamplesVcl/MvBarChart.h"

#include "VeltaSamplesVcl/MvGeometry.h"

#include <vcl/Windows.h>

using namespace vcl;

// ---------------------------------------------------------------- TMvBar

VCL_IMPLEMENT_CLASS(TMvBar, "TMvBar",
                    .Property("Caption", &TMvBar::Caption, &TMvBar::SetCaption)
                        .Property("Color", &TMvBar::Color, &TMvBar::SetColor, TypeInfo_TColor())
                        .NoDefault()
                        .Property("Value", &TMvBar::Value, &TMvBar::SetValue)
                        .NoDefault())

TMvBar::TMvBar(TCollection* Collection) : inherited(Collection) {
    FCaption.clear();
    FColor = clHighlight;
    FValue = 5;
}

void TMvBar::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    // True reports a change to the whole collection rather than to this one item; for a value this
    // matters, as a new maximum rescales the other columns too.
    Changed(true);
}

void TMvBar::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Changed(true);
}

void TMvBar::SetValue(Integer Value) {
    if (Value == FValue) return;
    FValue = Value;
    Changed(true);
}

// Copies through the setters, so a property that differs triggers its own refresh and an equal one
// costs nothing. A source of another class is left to the inherited method.
void TMvBar::Assign(const TPersistent* Source) {
    if (auto* bar = dynamic_cast<const TMvBar*>(Source)) {
        SetCaption(bar->FCaption);
        SetColor(bar->FColor);
        SetValue(bar->FValue);
        return;
    }
    inherited::Assign(Source);
}

String TMvBar::GetDisplayName() const {
    return FCaption.empty() ? inherited::GetDisplayName() : FCaption;
}

// ---------------------------------------------------------------- TMvBars

VCL_IMPLEMENT_CLASS(TMvBars, "TMvBars", )

TMvBars::TMvBars(TMvBarChart* Chart) : inherited(ClassOf<TMvBar>()), FChart(Chart) {}

TMvBar* TMvBars::Add() { return static_cast<TMvBar*>(inherited::Add()); }

// The bar already belongs to the collection, with its constructor's defaults, when the setters
// run. An argument equal to a default, such as a value of 5, therefore changes nothing and causes
// no further refresh.
TMvBar* TMvBars::AddBar(Integer AValue, TColor AColor, const String& ACaption) {
    TMvBar* bar = Add();
    bar->SetValue(AValue);
    bar->SetColor(AColor);
    bar->SetCaption(ACaption);
    return bar;
}

TMvBar* TMvBars::GetItem(Integer Index) const {
    return static_cast<TMvBar*>(inherited::Items(Index));
}

void TMvBars::SetItem(Integer Index, TMvBar* Value) { inherited::SetItems(Index, Value); }

TPersistent* TMvBars::GetOwner() const { return FChart; }

// A collection made on its own, without a chart, has nothing to repaint.
void TMvBars::Update(TCollectionItem*) {
    if (FChart) FChart->Refresh();
}

// ---------------------------------------------------------------- TMvBarChart

// clang-format off
VCL_IMPLEMENT_CLASS(TMvBarChart, "TMvBarChart",
    .Property("Bars", &TMvBarChart::Bars, &TMvBarChart::SetBars)
    .Property("ShowCaptions", &TMvBarChart::ShowCaptions,
              &TMvBarChart::SetShowCaptions).Default(false)
    .Publish("Font"))
// clang-format on

TMvBarChart::TMvBarChart(TComponent* AOwner) : inherited(AOwner) {
    // Paint and the bar methods use FBars without a null check, so it is made before anything else
    // here.
    FBars = std::make_unique<TMvBars>(this);
    FShowCaptions = false;
    SetWidth(200);
    SetHeight(100);
}

TMvBarChart::~TMvBarChart() { FBars.reset(); }

void TMvBarChart::AddBar(Integer AValue, TColor AColor, const String& ACaption) {
    FBars->AddBar(AValue, AColor, ACaption);
}

// Hands the contents of Value to the chart's own collection; the FBars object stays the same, so a
// pointer obtained from Bars() remains good.
void TMvBarChart::SetBars(TMvBars* Value) { FBars->Assign(Value); }

void TMvBarChart::SetShowCaptions(bool Value) {
    if (Value == FShowCaptions) return;
    FShowCaptions = Value;
    Refresh();
}

// Columns of equal width, five pixels apart, scaled to the largest value. The
// geometry goes to the canvas as computed: a width or height of zero or less
// draws nothing there, and is never clamped here. Only a height beyond the
// 32-bit range (a value far below zero) is held at its end, so that it cannot
// wrap around into a visible column.
void TMvBarChart::Paint() {
    TCanvas& c = *Canvas();
    const Integer width = Width(), height = Height();
    // Starts from the control's font again, because the caption branch below recolours the canvas
    // font.
    c.SetFont(Font());
    c.Pen()->SetColor(clBlack);
    c.MoveTo(0, 0);
    c.LineTo(0, height - 1);
    c.LineTo(width - 1, height - 1);

    const Integer count = FBars->Count();
    // The axes are already drawn at this point, so an empty chart still shows them; going on would
    // divide by zero.
    if (count == 0) return;
    constexpr Int64 Gap = 5;
    // With a width of 200 and 4 bars, bw is (200 - 20) / 4 = 45, and the columns start at 5, 55,
    // 105 and 155. Division drops the remainder, which stays as spare room on the right.
    const Int64 bw = (width - count * Gap) / count;
    Integer max = 0;
    for (Integer i = 0; i < count; ++i)
        max = std::max(max, FBars->Items(i)->Value());
    // The search starts from 0, so bars that are all zero or negative end here, before max becomes
    // a divisor.
    if (max <= 0) return;

    for (Integer i = 0; i < count; ++i) {
        const TMvBar* bar = FBars->Items(i);
        c.Brush()->SetColor(bar->Color());
        const Int64 left = (i + 1) * (bw + Gap) - bw;
        // Worked in doubles, so the product cannot overflow an integer. With a height of 100 and a
        // maximum of 10, a value of 5 gives h = 50 and a rectangle from y = 51 to 99.
        const Int64 h = MvCoord(Round(double(bar->Value()) / double(max) * double(height)));
        SetTextAlign(c.Handle(), TA_CENTER);
        // TextRect fills this rectangle with the brush colour as it writes, so the same call
        // paints the column in both branches.
        const TRect r = MvRect(left + 1, height - h + 1, left + bw - 1, height - 1);
        if (FShowCaptions) {
            const Integer th = c.TextHeight(bar->Caption());
            // Half the column plus half the text height, measured up from the bottom: h = 50 and
            // th = 13 give 25 + 6 = 31, which puts the top of the caption at 69 in a chart 100
            // high.
            const Int64 y = h / 2 + th / 2;
            c.Font()->SetColor(bar->Color() == clWhite ? clBlack : clWhite);
            c.TextRect(r, MvCoord(r.Left + bw / 2), MvCoord(height - y), bar->Caption());
        } else {
            c.TextRect(r, 0, 0, String());
        }
    }
}
