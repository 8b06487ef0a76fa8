// TDataModule: a root for non-visual components (connections, data sets, data
// sources, actions), designed and stored like a form but never shown.
#pragma once

#include "vcl/classes/Component.h"

#include <array>
#include <optional>

namespace vcl {

class TDataModule : public TComponent {
    VCL_CLASS(TDataModule, TComponent)
public:
    explicit TDataModule(TComponent* AOwner);
    // Runs OnDestroy when OnCreate ran; a descendant's own part is gone by then,
    // so the handler cannot be one of its methods.
    ~TDataModule() override;
    // Runs OnCreate once the module is constructed and its form read.
    void AfterConstruction() override;
    // OnDestroy runs here, where its handler's class still exists.
    void BeforeDestruction() override;
    // What it owns at its top level: components parented to it or to nothing.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    // Where and how large the designer showed it; stored only when set, so a
    // module's form keeps exactly the values it came with.
    enum TDesignValue : Integer {
        dvLeft,
        dvTop,
        dvHeight,
        dvWidth,
        dvHorizontalOffset,
        dvVerticalOffset,
        dvPixelsPerInch
    };
    Integer DesignValue(Integer Index) const;
    void SetDesignValue(Integer Index, Integer Value);
    template <Integer Index> bool IsDesignValueStored() const {
        return FDesignValues[Index].has_value();
    }
    Integer Height() const { return DesignValue(dvHeight); }
    Integer Width() const { return DesignValue(dvWidth); }

    bool OldCreateOrder() const { return FOldCreateOrder.value_or(false); }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
    bool IsOldCreateOrderStored() const { return FOldCreateOrder.has_value(); }

    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(const TNotifyEvent& Value) { FOnCreate = Value; }
    const TNotifyEvent& OnDestroy() const { return FOnDestroy; }
    void SetOnDestroy(const TNotifyEvent& Value) { FOnDestroy = Value; }

private:
    std::array<std::optional<Integer>, dvPixelsPerInch + 1> FDesignValues;
    std::optional<bool> FOldCreateOrder;
    TNotifyEvent FOnCreate, FOnDestroy;
    bool FCreated = false;
};

} // namespace vcl
