// TSizeConstraints: the smallest and largest size a control may take; 0 means
// no limit. A control's SetBounds keeps its size within them.
#pragma once

#include "vcl/classes/Component.h"

namespace vcl {

using TConstraintSize = Integer;

class TSizeConstraints : public TPersistent {
    VCL_CLASS(TSizeConstraints, TPersistent)
public:
    TSizeConstraints() = default;
    void Assign(const TPersistent* Source) override;

    TConstraintSize MinWidth() const { return FMinWidth; }
    void SetMinWidth(TConstraintSize Value) { Set(FMinWidth, Value); }
    TConstraintSize MinHeight() const { return FMinHeight; }
    void SetMinHeight(TConstraintSize Value) { Set(FMinHeight, Value); }
    TConstraintSize MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(TConstraintSize Value) { Set(FMaxWidth, Value); }
    TConstraintSize MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(TConstraintSize Value) { Set(FMaxHeight, Value); }

    // Width and height brought within the limits (a minimum above a maximum wins).
    Integer ConstrainWidth(Integer Width) const { return Constrain(Width, FMinWidth, FMaxWidth); }
    Integer ConstrainHeight(Integer Height) const {
        return Constrain(Height, FMinHeight, FMaxHeight);
    }

    // Runs after every change, for the control to apply the new limits.
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

private:
    static Integer Constrain(Integer Value, Integer Min, Integer Max);
    void Set(TConstraintSize& Field, TConstraintSize Value);

    TConstraintSize FMinWidth = 0;
    TConstraintSize FMinHeight = 0;
    TConstraintSize FMaxWidth = 0;
    TConstraintSize FMaxHeight = 0;
    TNotifyEvent FOnChange;
};

} // namespace vcl
