/*
 * Shows a control as a drop-down on a form, and passes mouse messages along a chain of popups
 * linked parent to child. Open fits the rectangle into the form, makes the form its parent and
 * takes the mouse; having a parent is what counts as being open. Dispatch then sends a mouse
 * message to a pressed child, to the popup under the mouse, or closes the chain from its root.
 * Close undoes Open and hands the mouse back to an open parent popup. SetParentPopup has to come
 * before Open, since Open is where the parent learns of its child.
 */
#include "vcl/stdctrls/Popup.h"

#include "vcl/Forms.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TPopupControl, "TPopupControl", )

TPopupControl::TPopupControl(TComponent* AOwner) : TCustomControl(AOwner) {
    // The popup keeps the mouse after a button goes up; it lets go when it closes.
    SetControlStyle(ControlStyle() - TControlStyle{TControlStyleFlag::csCaptureMouse,
                                                   TControlStyleFlag::csClickEvents});
    SetVisible(false);
}

// The neighbours forget this popup before Close runs, so a child that Close shuts finds no parent
// to write to or to give the mouse to. OnClose still runs here if the popup was open.
TPopupControl::~TPopupControl() {
    if (FChildPopup) FChildPopup->FParentPopup = nullptr;
    if (FParentPopup) FParentPopup->FChildPopup = nullptr;
    Close();
}

void TPopupControl::Open(TControl* Anchor, TRect ScreenRect, const TRect* Avoid) {
    TCustomForm* form = Anchor ? GetParentForm(Anchor, true) : nullptr;
    if (!form) return;
    if (FParentPopup) FParentPopup->FChildPopup = this;
    // The popup becomes a child of the form, so everything below works in the form's client
    // coordinates.
    const TPoint origin = form->ScreenToClient(ScreenRect.TopLeft());
    TRect r = Bounds(origin.X, origin.Y, ScreenRect.Width(), ScreenRect.Height());
    const Integer w = form->ClientWidth(), h = form->ClientHeight();
    if (r.Bottom > h) {
        // Above the anchor when there is more room there, else as low as it fits.
        const Integer avoidTop = Avoid ? form->ScreenToClient(Avoid->TopLeft()).Y : r.Top;
        const Integer below = h - r.Top, above = avoidTop;
        if (Avoid && above > below) {
            // With a form 300 high, a list 100 high starting at 220 and an anchor top of 200,
            // there are 80 below and 200 above, so the list takes 100 to 200. A list taller than
            // the room above is shortened to it.
            const Integer height = std::min(r.Height(), above);
            r = Bounds(r.Left, avoidTop - height, r.Width(), height);
        } else {
            // Moves up by the overhang but not past the top. In a form 300 high, 250 to 350
            // becomes 200 to 300; 100 to 500 becomes 0 to 400 and is then cut at 300.
            OffsetRect(r, 0, std::max(-r.Top, h - r.Bottom));
            r.Bottom = std::min(r.Bottom, h);
        }
    }
    // Moves left by the overhang but not past the left edge. The width is never cut, so a popup
    // wider than the form still sticks out on the right.
    if (r.Right > w) OffsetRect(r, std::max(-r.Left, w - r.Right), 0);
    if (r.Left < 0) OffsetRect(r, -r.Left, 0);
    SetBoundsRect(r);
    if (Parent() != form) SetParent(form);
    BringToFront();
    SetVisible(true);
    SetMouseCapture(true);
    Invalidate();
}

void TPopupControl::Close() {
    if (!IsOpen()) return;
    FPressedChild = nullptr;
    // The child goes first because its Close gives the mouse back to this popup while it is still
    // open; the release on the next line then lets go of that as well.
    if (FChildPopup) FChildPopup->Close();
    if (MouseCapture()) SetMouseCapture(false);
    SetVisible(false);
    // From here IsOpen is false, so a Close called from within OnClose returns at once.
    SetParent(nullptr);
    if (FParentPopup) {
        FParentPopup->FChildPopup = nullptr;
        if (FParentPopup->IsOpen()) FParentPopup->SetMouseCapture(true);
    }
    if (OnClose) OnClose();
}

TPopupControl* TPopupControl::Root() {
    TPopupControl* p = this;
    // Stops at a closed parent: the chain counts from the outermost popup that is reached through
    // open ones.
    while (p->FParentPopup && p->FParentPopup->IsOpen())
        p = p->FParentPopup;
    return p;
}

TPopupControl* TPopupControl::ChainAt(const TPoint& Screen) {
    // The innermost popup first: submenus lie over their parents.
    TPopupControl* p = Root();
    while (p->FChildPopup && p->FChildPopup->IsOpen())
        p = p->FChildPopup;
    // The climb follows the parent links past Root to their end, so closed popups can turn up and
    // are passed over.
    for (; p; p = p->FParentPopup)
        if (p->IsOpen() && p->Inside(p->ScreenToClient(Screen))) return p;
    return nullptr;
}

bool TPopupControl::Inside(const TPoint& Client) const { return PtInRect(ClientRect(), Client); }

void TPopupControl::Dispatch(TMessage& Message) {
    // The range ends before WM_MOUSEWHEEL, so wheel messages take the inherited way.
    const bool mouse = Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MBUTTONDBLCLK;
    if (!mouse || !IsOpen()) {
        inherited::Dispatch(Message);
        return;
    }
    // Screen coordinates are the common ground here: the message holds this popup's client
    // coordinates, while the popup or child that receives it needs its own.
    const TPoint screen = ClientToScreen(LParamToPoint(Message.LParam));
    const bool press = Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_RBUTTONDOWN ||
                       Message.Msg == WM_MBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK ||
                       Message.Msg == WM_RBUTTONDBLCLK || Message.Msg == WM_MBUTTONDBLCLK;
    const bool release =
        Message.Msg == WM_LBUTTONUP || Message.Msg == WM_RBUTTONUP || Message.Msg == WM_MBUTTONUP;
    // A child that took a press gets what follows until the release.
    if (FPressedChild && !press) {
        TControl* child = FPressedChild;
        // Forgotten before the message is delivered, as the child's answer to the release may
        // close the popup; the local pointer still serves for the delivery.
        if (release) FPressedChild = nullptr;
        child->Perform(Message.Msg, Message.WParam, PointToLParam(child->ScreenToClient(screen)));
        return;
    }
    TPopupControl* target = ChainAt(screen);
    if (target == this) {
        const TPoint p = LParamToPoint(Message.LParam);
        if (TControl* child = ControlAtPos(p, false, true, false)) {
            // Set before Perform, so that if the press closes the popup, the null that Close
            // stores is what remains.
            if (press) FPressedChild = child;
            child->Perform(Message.Msg, Message.WParam,
                           PointToLParam(child->ScreenToClient(screen)));
            return;
        }
        inherited::Dispatch(Message);
        return;
    }
    if (target) {
        // The target runs this same method, finds itself under the point and goes on to its own
        // children.
        target->Perform(Message.Msg, Message.WParam, PointToLParam(target->ScreenToClient(screen)));
        return;
    }
    if (press)
        Root()->Close();
    else if (Message.Msg == WM_MOUSEMOVE)
        inherited::Dispatch(Message);
    // A release outside belongs to the press that opened the popup: swallowed.
}

} // namespace vcl
