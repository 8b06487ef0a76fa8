/*
 * Publishes the properties of the sample gauge, its bands, its needle and the sample form, so that
 * form files can be read and written by property name. The gauge's constructor creates the objects
 * it owns, and loading then fills them in place. SetBuddy and Notification work as a pair to keep
 * the link to another gauge valid. DefineProperties adds the pattern, which has no published
 * property of its own.
 */
#include "SampleComponents.h"

namespace velta {

using namespace vcl;

// The strings follow the order of the enumerators in the header: "gkBar" stands for 0 and "gkDial"
// for 1. A change there needs the same change here.
VCL_ENUM_TYPEINFO(TGaugeKind, "gkBar", "gkDial")
VCL_ENUM_TYPEINFO(TGaugeOption, "goTicks", "goLabels", "goAnimate")
VCL_SET_TYPEINFO(TGaugeOptions, TGaugeOption)

// clang-format off
VCL_IMPLEMENT_CLASS(TGaugeBand, "TGaugeBand",
    .Property("Caption", &TGaugeBand::Caption, &TGaugeBand::SetCaption)
    .Property("Limit", &TGaugeBand::Limit, &TGaugeBand::SetLimit).NoDefault()
    .Property("Color", &TGaugeBand::Color, &TGaugeBand::SetColor, TypeInfo_TColor())
        .Default(clBlack))
// clang-format on

// clang-format off
VCL_IMPLEMENT_CLASS(TGaugeNeedle, "TGaugeNeedle",
    .Property("Length", &TGaugeNeedle::Length, &TGaugeNeedle::SetLength).Default(10))
// clang-format on

// clang-format off
VCL_IMPLEMENT_CLASS(TSampleGauge, "TSampleGauge",
    .Property("Caption", &TSampleGauge::Caption, &TSampleGauge::SetCaption, TypeInfo_TCaption())
    .Property("Value", &TSampleGauge::Value, &TSampleGauge::SetValue).NoDefault()
    .Property("Scale", &TSampleGauge::Scale, &TSampleGauge::SetScale)
    .Property("Total", &TSampleGauge::Total, &TSampleGauge::SetTotal).Default(Int64{0})
    .Property("Enabled", &TSampleGauge::Enabled, &TSampleGauge::SetEnabled).Default(true)
    .Property("Kind", &TSampleGauge::Kind, &TSampleGauge::SetKind).Default(TGaugeKind::gkBar)
    .Property("Options", &TSampleGauge::Options, &TSampleGauge::SetOptions)
        .Default(TGaugeOptions{TGaugeOption::goTicks})
    .Property("Color", &TSampleGauge::Color, &TSampleGauge::SetColor, TypeInfo_TColor())
        .Default(clBtnFace)
    .Property("Font", &TSampleGauge::Font, &TSampleGauge::SetFont)
    .Property("Notes", &TSampleGauge::Notes, &TSampleGauge::SetNotes)
    .Property("Bands", &TSampleGauge::Bands, &TSampleGauge::SetBands)
    .Property("Needle", &TSampleGauge::Needle, nullptr)
    .Property("Buddy", &TSampleGauge::Buddy, &TSampleGauge::SetBuddy)
    .Property("OnChange", &TSampleGauge::OnChange, &TSampleGauge::SetOnChange))
// clang-format on

TSampleGauge::TSampleGauge(TComponent* AOwner)
    : TComponent(AOwner), FFont(std::make_unique<TFont>()), FNotes(std::make_unique<TStringList>()),
      FBands(std::make_unique<TOwnedCollection>(this, ClassOf<TGaugeBand>())),
      FNeedle(new TGaugeNeedle(this)) {
    // Needle is published without a setter, so a form file sets the properties of this one and
    // cannot replace it.
    FNeedle->SetName("Needle");
    FNeedle->SetSubComponent(true);
}

// Null is accepted and clears the link. The old buddy is released before the new one is asked for
// notice, so setting the same buddy again leaves the gauge registered with it.
void TSampleGauge::SetBuddy(TSampleGauge* V) {
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = V;
    if (FBuddy) FBuddy->FreeNotification(this);
}

void TSampleGauge::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // A buddy that is being destroyed announces itself here; clearing the pointer keeps SetBuddy
    // from later calling into a dead object.
    if (Operation == TOperation::opRemove && AComponent == FBuddy) FBuddy = nullptr;
}

void TSampleGauge::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    // The last argument decides about writing: an empty pattern leaves no entry in the file.
    // Reading sizes the vector from the stream first, so a 16-byte entry gives a 16-byte pattern.
    Filer.DefineBinaryProperty(
        "Pattern",
        [this](TStream& S) {
            FPattern.resize(static_cast<std::size_t>(S.Size()));
            S.ReadBuffer(FPattern.data(), static_cast<Int64>(FPattern.size()));
        },
        [this](TStream& S) { S.WriteBuffer(FPattern.data(), static_cast<Int64>(FPattern.size())); },
        !FPattern.empty());
}

// clang-format off
VCL_IMPLEMENT_CLASS(TSampleForm, "TSampleForm",
    .Property("Caption", &TSampleForm::Caption, &TSampleForm::SetCaption, TypeInfo_TCaption())
    .Method("GaugeChange", &TSampleForm::GaugeChange)
    .Field("Gauge1", &TSampleForm::Gauge1))
// clang-format on

void TSampleForm::GaugeChange(TObject*) {}

} // namespace velta
