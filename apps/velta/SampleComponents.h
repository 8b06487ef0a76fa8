// Sample components for the example forms: between them they publish a property
// of every kind the form format stores, so `velta dump` can show all of them
// before the platform's controls exist.
#pragma once

#include <vcl/Classes.h>
#include <vcl/Graphics.h>

namespace velta {

using vcl::Integer;
using vcl::String;

// Form files store the enumerators by name, and the names are listed in the same order in
// SampleComponents.cpp.
enum class TGaugeKind : std::uint8_t { gkBar, gkDial };
enum class TGaugeOption : std::uint8_t { goTicks, goLabels, goAnimate };
using TGaugeOptions = vcl::TSet<TGaugeOption>;
VCL_DECLARE_TYPEINFO(TGaugeKind);
VCL_DECLARE_TYPEINFO(TGaugeOption);
VCL_DECLARE_TYPEINFO(TGaugeOptions);

class TSampleGauge;

// One coloured band of a gauge's scale.
class TGaugeBand : public vcl::TCollectionItem {
    VCL_CLASS(TGaugeBand, vcl::TCollectionItem)
public:
    using vcl::TCollectionItem::TCollectionItem;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& V) { FCaption = V; }
    Integer Limit() const { return FLimit; }
    void SetLimit(Integer V) { FLimit = V; }
    vcl::TColor Color() const { return FColor; }
    void SetColor(vcl::TColor V) { FColor = V; }

private:
    String FCaption;
    // Published with NoDefault, so a limit of 0 is written to the form file as well.
    Integer FLimit = 0;
    // Equal to the default published for Color. A property at its default is left out of the file,
    // so the two must change together or a reloaded band gets another colour.
    vcl::TColor FColor = vcl::clBlack;
};

// The needle of a gauge: a sub-component, stored inside the gauge's entry.
class TGaugeNeedle : public vcl::TComponent {
    VCL_CLASS(TGaugeNeedle, vcl::TComponent)
public:
    using vcl::TComponent::TComponent;
    Integer Length() const { return FLength; }
    void SetLength(Integer V) { FLength = V; }

private:
    // Equal to the published default of 10, for the same reason as the band's colour.
    Integer FLength = 10;
};

// Shows three kinds of ownership side by side. The font, notes and bands belong to the gauge
// through smart pointers, the needle belongs to it as a component, and the buddy is merely
// referred to.
class TSampleGauge : public vcl::TComponent {
    VCL_CLASS(TSampleGauge, vcl::TComponent)
public:
    explicit TSampleGauge(vcl::TComponent* AOwner);

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& V) { FCaption = V; }
    Integer Value() const { return FValue; }
    void SetValue(Integer V) { FValue = V; }
    double Scale() const { return FScale; }
    void SetScale(double V) { FScale = V; }
    vcl::Int64 Total() const { return FTotal; }
    void SetTotal(vcl::Int64 V) { FTotal = V; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool V) { FEnabled = V; }
    TGaugeKind Kind() const { return FKind; }
    void SetKind(TGaugeKind V) { FKind = V; }
    TGaugeOptions Options() const { return FOptions; }
    void SetOptions(TGaugeOptions V) { FOptions = V; }
    vcl::TColor Color() const { return FColor; }
    void SetColor(vcl::TColor V) { FColor = V; }
    vcl::TFont* Font() const { return FFont.get(); }
    // Copies the contents of V into the gauge's own font, so the caller keeps V and a pointer
    // taken from Font() stays good. Notes and Bands work the same way.
    void SetFont(vcl::TFont* V) { FFont->Assign(V); }
    vcl::TStrings* Notes() const { return FNotes.get(); }
    void SetNotes(vcl::TStrings* V) { FNotes->Assign(V); }
    vcl::TOwnedCollection* Bands() const { return FBands.get(); }
    void SetBands(vcl::TOwnedCollection* V) { FBands->Assign(V); }
    TGaugeNeedle* Needle() const { return FNeedle; }
    TSampleGauge* Buddy() const { return FBuddy; }
    // Refers to another gauge without owning it, and asks that gauge for notice of its
    // destruction.
    void SetBuddy(TSampleGauge* V);
    vcl::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(vcl::TNotifyEvent V) { FOnChange = std::move(V); }

    // Drops the buddy when that gauge is removed.
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
    // Stores the dial's face pattern as binary data.
    void DefineProperties(vcl::TFiler& Filer) override;

private:
    String FCaption;
    Integer FValue = 0;
    double FScale = 0;
    vcl::Int64 FTotal = 0;
    // This value and those of Total, Kind, Options and Color repeat the published defaults, since
    // a value equal to its default is not written and has to come from here on loading.
    bool FEnabled = true;
    TGaugeKind FKind = TGaugeKind::gkBar;
    TGaugeOptions FOptions{TGaugeOption::goTicks};
    vcl::TColor FColor = vcl::clBtnFace;
    std::unique_ptr<vcl::TFont> FFont;
    std::unique_ptr<vcl::TStringList> FNotes;
    std::unique_ptr<vcl::TOwnedCollection> FBands;
    // A plain pointer, because the gauge is the needle's owner and frees it with its other
    // components. A smart pointer would delete it a second time.
    TGaugeNeedle* FNeedle;
    TSampleGauge* FBuddy = nullptr;
    vcl::TNotifyEvent FOnChange;
    // Empty means that no pattern is stored.
    std::vector<std::uint8_t> FPattern;
};

// The root of the sample forms, with a handler they bind by name.
class TSampleForm : public vcl::TComponent {
    VCL_CLASS(TSampleForm, vcl::TComponent)
public:
    using vcl::TComponent::TComponent;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& V) { FCaption = V; }
    void GaugeChange(vcl::TObject* Sender);

    // Published as a field under this name, so that loading a form can point it at the component
    // called Gauge1. Null until then.
    TSampleGauge* Gauge1 = nullptr;

private:
    String FCaption;
};

} // namespace velta
