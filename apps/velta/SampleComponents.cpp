#include "SampleComponents.h"

namespace velta {

using namespace vcl;

namespace {

struct TColorName {
    TSampleColor Value;
    const char* Name;
};
constexpr TColorName ColorNames[] = {{static_cast<TSampleColor>(0xFF00000F), "clBtnFace"},
                                     {static_cast<TSampleColor>(0xFF000005), "clWindow"},
                                     {0x000000, "clBlack"},
                                     {0xFFFFFF, "clWhite"}};

bool ColorToIdent(Int64 Value, String& Ident) {
    for (const auto& c : ColorNames)
        if (c.Value == Value) {
            Ident = c.Name;
            return true;
        }
    return false;
}

bool IdentToColor(const String& Ident, Int64& Value) {
    for (const auto& c : ColorNames)
        if (SameText(c.Name, Ident)) {
            Value = c.Value;
            return true;
        }
    return false;
}

} // namespace

const TTypeInfo* TypeInfo_TSampleColor() {
    static const TTypeInfo* info =
        MakeIntegerType("TSampleColor", INT32_MIN, INT32_MAX, ColorToIdent, IdentToColor, 8);
    return info;
}

VCL_ENUM_TYPEINFO(TGaugeKind, "gkBar", "gkDial")
VCL_ENUM_TYPEINFO(TGaugeOption, "goTicks", "goLabels", "goAnimate")
VCL_SET_TYPEINFO(TGaugeOptions, TGaugeOption)

// clang-format off
VCL_IMPLEMENT_CLASS(TGaugeBand, "TGaugeBand",
    .Property("Caption", &TGaugeBand::Caption, &TGaugeBand::SetCaption)
    .Property("Limit", &TGaugeBand::Limit, &TGaugeBand::SetLimit).NoDefault()
    .Property("Color", &TGaugeBand::Color, &TGaugeBand::SetColor, TypeInfo_TSampleColor())
        .Default(0))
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
    .Property("Color", &TSampleGauge::Color, &TSampleGauge::SetColor, TypeInfo_TSampleColor())
        .Default(static_cast<TSampleColor>(0xFF00000F))
    .Property("Notes", &TSampleGauge::Notes, &TSampleGauge::SetNotes)
    .Property("Bands", &TSampleGauge::Bands, &TSampleGauge::SetBands)
    .Property("Needle", &TSampleGauge::Needle, nullptr)
    .Property("Buddy", &TSampleGauge::Buddy, &TSampleGauge::SetBuddy)
    .Property("OnChange", &TSampleGauge::OnChange, &TSampleGauge::SetOnChange))
// clang-format on

TSampleGauge::TSampleGauge(TComponent* AOwner)
    : TComponent(AOwner), FColor(static_cast<TSampleColor>(0xFF00000F)),
      FNotes(std::make_unique<TStringList>()),
      FBands(std::make_unique<TOwnedCollection>(this, ClassOf<TGaugeBand>())),
      FNeedle(new TGaugeNeedle(this)) {
    FNeedle->SetName("Needle");
    FNeedle->SetSubComponent(true);
}

void TSampleGauge::SetBuddy(TSampleGauge* V) {
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = V;
    if (FBuddy) FBuddy->FreeNotification(this);
}

void TSampleGauge::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FBuddy) FBuddy = nullptr;
}

void TSampleGauge::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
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
