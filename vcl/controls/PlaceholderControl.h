// TPlaceholderControl: a control of a class this program does not have, read from
// a form in keeping mode. It keeps every property the form gives it and writes
// them back unchanged; of them it applies only where it sits and in which order it
// takes the focus, and it paints a box with its class and name. It hosts the
// controls the form puts inside it.
#pragma once

#include "vcl/classes/Placeholder.h"
#include "vcl/controls/WinControl.h"

namespace vcl {

class TPlaceholderControl : public TCustomControl, public TStandIn {
public:
    using inherited = TCustomControl;
    static TClass StaticClass();
    TClass ClassType() const override { return StandInClassOr(StaticClass()); }

    explicit TPlaceholderControl(TComponent* AOwner);

protected:
    void Paint() override;
};

} // namespace vcl
