// TPopupControl: a drop-down list or a menu that opens over everything else on
// a form. It lives on the top-level form of the control it opens for, in
// front of every other child, holds the mouse while it is open so that a
// press anywhere else closes it, and never takes the focus.
#pragma once

#include "vcl/Controls.h"

#include <functional>

namespace vcl {

class TPopupControl : public TCustomControl {
    VCL_CLASS(TPopupControl, TCustomControl)
public:
    explicit TPopupControl(TComponent* AOwner);
    ~TPopupControl() override;

    // Opens at ScreenRect (screen coordinates) on Anchor's top-level form,
    // moved inside the form where it would stick out (a list that has no room
    // below its anchor goes above it: pass the anchor's screen rect as Avoid).
    void Open(TControl* Anchor, TRect ScreenRect, const TRect* Avoid = nullptr);
    // Takes the popup off the form; OnClose runs. Nothing when it is closed.
    void Close();
    bool IsOpen() const { return Parent() != nullptr; }

    bool CanFocus() const override { return false; }

    // A press outside the popup and outside every popup of its chain (a
    // submenu's parent menu) closes the whole chain.
    TPopupControl* ParentPopup() const { return FParentPopup; }
    void SetParentPopup(TPopupControl* Value) { FParentPopup = Value; }
    TPopupControl* ChildPopup() const { return FChildPopup; }

    std::function<void()> OnClose;

protected:
    // Mouse messages go to the popup of the chain under the mouse; a press
    // under none of them closes the chain and goes no further.
    void Dispatch(TMessage& Message) override;
    bool Inside(const TPoint& Client) const;

private:
    // The popup of the chain the screen point lies in, or null.
    TPopupControl* ChainAt(const TPoint& Screen);
    TPopupControl* Root();

    TPopupControl* FParentPopup = nullptr;
    TPopupControl* FChildPopup = nullptr;
    // The child control that got the press, until the release.
    TControl* FPressedChild = nullptr;
};

} // namespace vcl
