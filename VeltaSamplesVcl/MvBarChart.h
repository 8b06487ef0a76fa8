// TMvBarChart: a windowless column chart of captioned, coloured integer bars,
// scaled so that the largest value fills the control's height.
#pragma once

#include <vcl/Classes.h>
#include <vcl/Controls.h>
#include <vcl/Graphics.h>

// TMvBars points to its chart and the chart owns a TMvBars, so one of the two has to be named
// ahead.
class TMvBarChart;

// One column of the chart.
class TMvBar : public vcl::TCollectionItem {
    VCL_CLASS(TMvBar, vcl::TCollectionItem)
public:
    explicit TMvBar(vcl::TCollection* Collection);

    void Assign(const vcl::TPersistent* Source) override;

    const vcl::String& Caption() const { return FCaption; }
    virtual void SetCaption(const vcl::String& Value);
    vcl::TColor Color() const { return FColor; }
    virtual void SetColor(vcl::TColor Value);
    vcl::Integer Value() const { return FValue; }
    // Takes any integer; a bar of zero or less stays in the collection but shows no column.
    virtual void SetValue(vcl::Integer Value);

protected:
    vcl::String GetDisplayName() const override;

private:
    vcl::String FCaption;
    vcl::TColor FColor = vcl::clHighlight;
    vcl::Integer FValue = 5;
};

// The chart's bars; every change repaints the chart at once.
class TMvBars : public vcl::TCollection {
    VCL_CLASS(TMvBars, vcl::TCollection)
public:
    explicit TMvBars(TMvBarChart* Chart);

    // Hides the inherited Add to return the bar type; the cast holds because the collection is
    // constructed with TMvBar as its item class.
    TMvBar* Add();
    TMvBar* AddBar(vcl::Integer AValue, vcl::TColor AColor, const vcl::String& ACaption);
    TMvBarChart* Chart() const { return FChart; }
    TMvBar* Items(vcl::Integer Index) const { return GetItem(Index); }
    void SetItems(vcl::Integer Index, TMvBar* Value) { SetItem(Index, Value); }

    vcl::TPersistent* GetOwner() const override;

protected:
    // Ignores which item changed, since one bar can alter the scale of the others.
    void Update(vcl::TCollectionItem* Item) override;

private:
    TMvBar* GetItem(vcl::Integer Index) const;
    void SetItem(vcl::Integer Index, TMvBar* Value);

    // Not owned, and null for a collection that stands alone; the chart outlives the collection it
    // owns.
    TMvBarChart* FChart;
};

class TMvBarChart : public vcl::TGraphicControl {
    VCL_CLASS(TMvBarChart, vcl::TGraphicControl)
public:
    explicit TMvBarChart(vcl::TComponent* AOwner);
    ~TMvBarChart() override;

    void AddBar(vcl::Integer AValue, vcl::TColor AColor, const vcl::String& ACaption);

    TMvBars* Bars() const { return FBars.get(); }
    // Copies from Value and does not take ownership of it.
    virtual void SetBars(TMvBars* Value);
    bool ShowCaptions() const { return FShowCaptions; }
    virtual void SetShowCaptions(bool Value);

protected:
    void Paint() override;

private:
    // Set once in the constructor and released in the destructor, so it is valid for the whole
    // working life of the chart.
    std::unique_ptr<TMvBars> FBars;
    bool FShowCaptions = false;
};
