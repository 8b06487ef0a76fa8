/*
 * Keeps a data module's lifetime events and the designer values read from its form. Construction
 * enters the module in the global Screen's list and destruction takes it out, so Screen must exist
 * at both ends. AfterConstruction sets FCreated and BeforeDestruction takes it back, which pairs
 * OnDestroy with OnCreate. The design values sit in one array of optionals, where an unset slot
 * reads as a default and is not stored.
 */
#include "vcl/forms/DataModule.h"

#include "vcl/forms/Application.h"

#include <utility>

namespace vcl {

using TDM = TDataModule;

// The design properties share one getter and setter through an index, and Stored asks whether that
// slot was set: a Left set to 0 is written, though 0 is also its default.
VCL_IMPLEMENT_CLASS(
    TDataModule, "TDataModule",
    .Property("OldCreateOrder", &TDM::OldCreateOrder, &TDM::SetOldCreateOrder)
        .Stored(&TDM::IsOldCreateOrderStored)
        .Property("OnCreate", &TDM::OnCreate, &TDM::SetOnCreate)
        .Property("OnDestroy", &TDM::OnDestroy, &TDM::SetOnDestroy)
        .IndexedProperty("Left", TDM::dvLeft, &TDM::DesignValue, &TDM::SetDesignValue)
        .Stored(&TDM::IsDesignValueStored<TDM::dvLeft>)
        .IndexedProperty("Top", TDM::dvTop, &TDM::DesignValue, &TDM::SetDesignValue)
        .Stored(&TDM::IsDesignValueStored<TDM::dvTop>)
        .IndexedProperty("Height", TDM::dvHeight, &TDM::DesignValue, &TDM::SetDesignValue)
        .Stored(&TDM::IsDesignValueStored<TDM::dvHeight>)
        .IndexedProperty("Width", TDM::dvWidth, &TDM::DesignValue, &TDM::SetDesignValue)
        .Stored(&TDM::IsDesignValueStored<TDM::dvWidth>)
        .IndexedProperty("HorizontalOffset", TDM::dvHorizontalOffset, &TDM::DesignValue,
                         &TDM::SetDesignValue)
        .Stored(&TDM::IsDesignValueStored<TDM::dvHorizontalOffset>)
        .IndexedProperty("VerticalOffset", TDM::dvVerticalOffset, &TDM::DesignValue,
                         &TDM::SetDesignValue)
        .Stored(&TDM::IsDesignValueStored<TDM::dvVerticalOffset>)
        .IndexedProperty("PixelsPerInch", TDM::dvPixelsPerInch, &TDM::DesignValue,
                         &TDM::SetDesignValue)
        .Stored(&TDM::IsDesignValueStored<TDM::dvPixelsPerInch>))

TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner) { Screen->AddDataModule(this); }

// Virtual calls in a destructor stay at this class, so a descendant's BeforeDestruction is not
// reached from here.
TDataModule::~TDataModule() {
    SetComponentState(TComponentStateFlag::csDestroying, true);
    BeforeDestruction(); // for a module deleted without it
    Screen->RemoveDataModule(this);
}

void TDataModule::BeforeDestruction() {
    SetComponentState(TComponentStateFlag::csDestroying, true);
    if (std::exchange(FCreated, false) && FOnDestroy) FOnDestroy(this);
}

void TDataModule::AfterConstruction() {
    if (FCreated) return;
    // Set before the handler runs, so OnDestroy still follows at destruction when OnCreate raises.
    FCreated = true;
    inherited::AfterConstruction();
    if (FOnCreate) FOnCreate(this);
}

void TDataModule::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    if (Root != this) return;
    for (Integer i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        TComponent* parent = c->GetParentComponent();
        if ((!parent || parent == this) &&
            !c->ComponentStyle().Contains(TComponentStyleFlag::csSubComponent))
            Proc(c);
    }
}

// What a new module shows as in the designer.
Integer TDataModule::DesignValue(Integer Index) const {
    // In the order of TDesignValue: an unset dvWidth, index 3, reads as 215.
    static constexpr std::array<Integer, dvPixelsPerInch + 1> Defaults{0, 0, 150, 215, 0, 0, 96};
    const auto i = static_cast<std::size_t>(Index);
    // at() checks the index first and throws std::out_of_range; a negative one has become a huge
    // size_t by then.
    return FDesignValues.at(i).value_or(Defaults[i]);
}

void TDataModule::SetDesignValue(Integer Index, Integer Value) {
    FDesignValues.at(static_cast<std::size_t>(Index)) = Value;
}

} // namespace vcl
