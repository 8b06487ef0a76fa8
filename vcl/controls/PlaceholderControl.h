// TPlaceholderControl: a control of a class this program does not have, read from
// a form in keeping mode. It keeps every property the form gives it and writes
// them back unchanged; of them it applies only where it sits and in which order
// it takes the focus (written back as they are now), and it paints a box with its
// class and name. It hosts the controls and the non-visual placeholders
// the form puts inside it.
#pragma once

#include "vcl/classes/Placeholder.h"
#include "vcl/controls/WinControl.h"

namespace vcl {

class TPlaceholderControl : public TCustomControl, public TStandIn, public TPlaceholderHost {
public:
    using inherited = TCustomControl;
    static TClass StaticClass();
    TClass ClassType() const override { return StandInClassOr(StaticClass()); }

    explicit TPlaceholderControl(TComponent* AOwner);
    ~TPlaceholderControl() override;

    // Its controls and, among them where the form had them, the non-visual
    // placeholders the form put inside it.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    void InsertInner(TPlaceholderComponent* Component) override;
    void RemoveInner(TPlaceholderComponent* Component) override;
    // New bounds and a new place in the tab order are written back in place of
    // those the form gave.
    void UpdateKeptState() override;

protected:
    void Loaded() override;
    void Paint() override;

private:
    struct TInner {
        Integer Before; // how many controls came before it
        TPlaceholderComponent* Component;
    };
    std::vector<TInner> FInner;
    // Where the kept text of the form says it sits and takes the focus.
    TRect FKeptBounds;
    Integer FKeptTabOrder = -1;
};

} // namespace vcl
