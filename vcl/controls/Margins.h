// TMargins and TPadding: room kept around a control that aligns with margins,
// and inside a container around its aligned children.
#pragma once

#include "vcl/classes/Component.h"

namespace vcl {

using TMarginSize = Integer;

class TMargins : public TPersistent {
    VCL_CLASS(TMargins, TPersistent)
public:
    TMargins() : TMargins(3) {}
    void Assign(const TPersistent* Source) override;

    TMarginSize Left() const { return FLeft; }
    void SetLeft(TMarginSize Value) { Set(FLeft, Value); }
    TMarginSize Top() const { return FTop; }
    void SetTop(TMarginSize Value) { Set(FTop, Value); }
    TMarginSize Right() const { return FRight; }
    void SetRight(TMarginSize Value) { Set(FRight, Value); }
    TMarginSize Bottom() const { return FBottom; }
    void SetBottom(TMarginSize Value) { Set(FBottom, Value); }
    void SetBounds(TMarginSize ALeft, TMarginSize ATop, TMarginSize ARight, TMarginSize ABottom);

    // Rect less the four sizes.
    TRect Deflate(const TRect& Rect) const {
        return {Rect.Left + FLeft, Rect.Top + FTop, Rect.Right - FRight, Rect.Bottom - FBottom};
    }

    // Runs after every change, for the control to lay out again.
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
    explicit TMargins(TMarginSize Initial)
        : FLeft(Initial), FTop(Initial), FRight(Initial), FBottom(Initial) {}

private:
    void Set(TMarginSize& Field, TMarginSize Value);
    void Change();

    TMarginSize FLeft;
    TMarginSize FTop;
    TMarginSize FRight;
    TMarginSize FBottom;
    TNotifyEvent FOnChange;
};

// The same four sizes inside a container; none by default.
class TPadding : public TMargins {
    VCL_CLASS(TPadding, TMargins)
public:
    TPadding() : TMargins(0) {}
};

} // namespace vcl
