/*
 * Gives a control its place in the parent tree, its bounds, its looks and its mouse events.
 * Perform wraps a message and sends it through WndProc, where a designer may take it, to Dispatch
 * and on to the WM and CM handlers, which call virtual methods such as Click and MouseDown that
 * run the events. Setters store the value and then report the change along the same path, so a
 * descendant can react in Dispatch. Anchor moves and constraint changes end in SetBounds. While a
 * form is being read, values due from the parent wait for Loaded. At the end, a canvas is lent a
 * surface for one paint.
 */
#include "vcl/controls/Control.h"

#include "vcl/Forms.h"
#include "vcl/classes/Filer.h"
#include "vcl/controls/WinControl.h"
#include "vcl/graphics/Raster.h"

#include <algorithm>
#include <cmath>

namespace vcl {

VCL_ENUM_TYPEINFO(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient",
                  "alCustom")
VCL_ENUM_TYPEINFO(TAnchorKind, "akLeft", "akTop", "akRight", "akBottom")
VCL_SET_TYPEINFO(TAnchors, TAnchorKind)
VCL_ENUM_TYPEINFO(TMouseButton, "mbLeft", "mbRight", "mbMiddle")
VCL_ENUM_TYPEINFO(TDragMode, "dmManual", "dmAutomatic")
VCL_ENUM_TYPEINFO(TDragKind, "dkDrag", "dkDock")
VCL_ENUM_TYPEINFO(THelpType, "htKeyword", "htContext")

const TTypeInfo* TypeInfo_TPopupMenu() {
    // The menus register TPopupMenu; until then the property accepts no menu.
    static const TTypeInfo* info = [] {
        // The record is built as a string type and then altered in place into a class type. The
        // static initialiser does this once, so later calls get the same pointer.
        auto* t = const_cast<TTypeInfo*>(MakeStringType("TPopupMenu"));
        t->Kind = TTypeKind::tkClass;
        // The class is looked up by name when asked for, not here, so a TPopupMenu registered
        // after this record was built is still found.
        t->ClassTypeOf = [] { return GetClass("TPopupMenu"); };
        return t;
    }();
    return info;
}

VCL_IMPLEMENT_CLASS(TDragObject, "TDragObject", )

// clang-format off
VCL_IMPLEMENT_CLASS(TControl, "TControl",
    .Property("AlignWithMargins", &TControl::AlignWithMargins, &TControl::SetAlignWithMargins)
        .Default(false)
    .Property("Left", &TControl::Left, &TControl::SetLeft)
    .Property("Top", &TControl::Top, &TControl::SetTop)
    .Property("Width", &TControl::Width, &TControl::SetWidth)
    .Property("Height", &TControl::Height, &TControl::SetHeight)
    .Property("Cursor", &TControl::Cursor, &TControl::SetCursor, TypeInfo_TCursor())
        .Default(crDefault)
    .Property("Hint", &TControl::Hint, &TControl::SetHint)
    .Property("HelpType", &TControl::HelpType, &TControl::SetHelpType).Default(THelpType::htContext)
    .Property("HelpKeyword", &TControl::HelpKeyword, &TControl::SetHelpKeyword)
    .Property("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext).Default(0)
    .Property("Margins", &TControl::Margins, &TControl::SetMargins)
    // What descendants publish by name.
    .DeclareProperty("Align", &TControl::Align, &TControl::SetAlign).Default(TAlign::alNone)
    .DeclareProperty("Anchors", &TControl::Anchors, &TControl::SetAnchors)
        .Default(TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop})
    .DeclareProperty("Constraints", &TControl::Constraints, &TControl::SetConstraints)
    .DeclareProperty("Caption", &TControl::Caption, &TControl::SetCaption, TypeInfo_TCaption())
    .DeclareProperty("Text", &TControl::Text, &TControl::SetTextProp, TypeInfo_TCaption())
    .DeclareProperty("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight)
    .DeclareProperty("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth)
    .DeclareProperty("Color", &TControl::Color, &TControl::SetColor, TypeInfo_TColor())
        .Default(clWindow).Stored(&TControl::IsColorStored)
    .DeclareProperty("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
        .Default(true)
    .DeclareProperty("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D)
        .Stored(&TControl::IsCtl3DStored)
    .DeclareProperty("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D)
        .Default(true)
    .DeclareProperty("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor,
                     TypeInfo_TCursor()).Default(crDrag)
    .DeclareProperty("DragKind", &TControl::DragKind, &TControl::SetDragKind)
        .Default(TDragKind::dkDrag)
    .DeclareProperty("DragMode", &TControl::DragMode, &TControl::SetDragMode)
        .Default(TDragMode::dmManual)
    .DeclareProperty("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true)
    .DeclareProperty("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored)
    .DeclareProperty("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true)
    .DeclareProperty("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
        .Default(true)
    .DeclareProperty("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu,
                     TypeInfo_TPopupMenu())
    .DeclareProperty("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
        .Stored(&TControl::IsShowHintStored)
    .DeclareProperty("Touch", &TControl::Touch, &TControl::SetTouch)
    .DeclareProperty("Visible", &TControl::Visible, &TControl::SetVisible).Default(true)
    .DeclareProperty("OnClick", &TControl::OnClick, &TControl::SetOnClick)
    .DeclareProperty("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick)
    .DeclareProperty("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop)
    .DeclareProperty("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver)
    .DeclareProperty("OnEndDrag", &TControl::OnEndDrag, &TControl::SetOnEndDrag)
    .DeclareProperty("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown)
    .DeclareProperty("OnMouseEnter", &TControl::OnMouseEnter, &TControl::SetOnMouseEnter)
    .DeclareProperty("OnMouseLeave", &TControl::OnMouseLeave, &TControl::SetOnMouseLeave)
    .DeclareProperty("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove)
    .DeclareProperty("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp)
    .DeclareProperty("OnMouseWheel", &TControl::OnMouseWheel, &TControl::SetOnMouseWheel)
    .DeclareProperty("OnMouseWheelDown", &TControl::OnMouseWheelDown,
                     &TControl::SetOnMouseWheelDown)
    .DeclareProperty("OnMouseWheelUp", &TControl::OnMouseWheelUp, &TControl::SetOnMouseWheelUp)
    .DeclareProperty("OnResize", &TControl::OnResize, &TControl::SetOnResize)
    .DeclareProperty("OnStartDrag", &TControl::OnStartDrag, &TControl::SetOnStartDrag)
    .Method("Repaint", &TControl::Repaint)
    .Method("Refresh", &TControl::Refresh)
    .Method("Invalidate", &TControl::Invalidate)
    .Method("Show", &TControl::Show)
    .Method("Hide", &TControl::Hide))
// clang-format on

using enum TControlStyleFlag;
using enum TControlStateFlag;

// The change hooks are installed in the body, after the member objects exist, and they capture
// this, so they rely on the control owning those objects.
TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FFont(std::make_unique<TFont>()),
      FConstraints(std::make_unique<TSizeConstraints>()), FMargins(std::make_unique<TMargins>()),
      FTouch(std::make_unique<TTouchManager>()) {
    FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    FFont->SetOnChange([this](TObject*) { FontChanged(); });
    // Passing the present bounds again is not idle: SetBounds runs them through the constraints.
    // If ConstrainWidth now turns 50 into 80, the control grows to 80 here; if nothing differs,
    // SetBounds returns early.
    FConstraints->SetOnChange([this](TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); });
    FMargins->SetOnChange([this](TObject*) {
        if (FAlignWithMargins) RequestAlign();
    });
}

// The destroying state is set first, so that whatever the next two calls reach can see it. The
// application is told before the control leaves its parent. Parts of derived classes are already
// gone here, so virtual calls end in this class.
TControl::~TControl() {
    SetComponentState(TComponentStateFlag::csDestroying, true);
    Application->ControlDestroying(this);
    if (FParent) SetParent(nullptr);
}

// ---------------------------------------------------------------- messages

LRESULT TControl::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam) {
    // The message is handled before Perform returns and does not pass through a queue. Result
    // starts at 0, which is therefore the answer to a message that no handler takes.
    TMessage m{Msg, WParam, LParam, 0};
    WndProc(m);
    return m.Result;
}

// Both ends of the range count, and the wheel message lies inside it, which is why WndProc
// excludes WM_MOUSEWHEEL by hand.
bool TControl::IsMouseMessage(Cardinal Msg) const {
    return Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST;
}

// At design time the designer is asked before the control. The hit test below is itself sent with
// Perform and so comes back through this method; not being a mouse message, it takes the second
// branch and goes on to Dispatch unless the designer claims it.
void TControl::WndProc(TMessage& Message) {
    if (IsDesigning()) {
        TCustomForm* form = GetParentForm(this, false);
        IDesignerHook* designer = form ? form->Designer() : nullptr;
        if (IsMouseMessage(Message.Msg) && Message.Msg != WM_MOUSEWHEEL) {
            // The control keeps only the clicks it asks for; the rest are the designer's.
            if (Perform(CM_DESIGNHITTEST, Message.WParam, Message.LParam) == 0) {
                // The designer's answer is not looked at here: a mouse message the control did not
                // ask for stops in either case, also when the form has no designer.
                if (designer) designer->IsDesignMsg(this, Message);
                return;
            }
        } else if (designer && designer->IsDesignMsg(this, Message)) {
            return;
        }
    }
    // The message number is rewritten before Dispatch, so overrides of Dispatch see a plain press
    // too, and WMButtonDown runs with Double false: no DblClick and no ssDouble.
    if (!FControlStyle.Contains(csDoubleClicks)) {
        // Without double clicks the second press is a plain press.
        if (Message.Msg == WM_LBUTTONDBLCLK)
            Message.Msg = WM_LBUTTONDOWN;
        else if (Message.Msg == WM_RBUTTONDBLCLK)
            Message.Msg = WM_RBUTTONDOWN;
        else if (Message.Msg == WM_MBUTTONDBLCLK)
            Message.Msg = WM_MBUTTONDOWN;
    }
    Dispatch(Message);
}

// Descendants override this to add messages or replace a case, and pass the rest on to it.
// CM_CURSORCHANGED, CM_SHOWHINTCHANGED and CM_TEXTCHANGED are sent from this class but have no
// case, so here they reach DefaultHandler, which does nothing; they exist for overrides.
void TControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
        WMMouseMove(Message);
        break;
    case WM_LBUTTONDOWN:
        WMButtonDown(Message, TMouseButton::mbLeft, false);
        break;
    case WM_RBUTTONDOWN:
        WMButtonDown(Message, TMouseButton::mbRight, false);
        break;
    case WM_MBUTTONDOWN:
        WMButtonDown(Message, TMouseButton::mbMiddle, false);
        break;
    case WM_LBUTTONDBLCLK:
        WMButtonDown(Message, TMouseButton::mbLeft, true);
        break;
    case WM_RBUTTONDBLCLK:
        WMButtonDown(Message, TMouseButton::mbRight, true);
        break;
    case WM_MBUTTONDBLCLK:
        WMButtonDown(Message, TMouseButton::mbMiddle, true);
        break;
    case WM_LBUTTONUP:
        WMButtonUp(Message, TMouseButton::mbLeft);
        break;
    case WM_RBUTTONUP:
        WMButtonUp(Message, TMouseButton::mbRight);
        break;
    case WM_MBUTTONUP:
        WMButtonUp(Message, TMouseButton::mbMiddle);
        break;
    case WM_MOUSEWHEEL:
        WMMouseWheel(Message);
        break;
    case WM_SETCURSOR:
        WMSetCursor(Message);
        break;
    case CM_ENABLEDCHANGED:
        CMEnabledChanged(Message);
        break;
    case CM_VISIBLECHANGED:
        CMVisibleChanged(Message);
        break;
    case CM_COLORCHANGED:
        CMColorChanged(Message);
        break;
    case CM_FONTCHANGED:
        CMFontChanged(Message);
        break;
    case CM_PARENTCOLORCHANGED:
        CMParentColorChanged(Message);
        break;
    case CM_PARENTFONTCHANGED:
        CMParentFontChanged(Message);
        break;
    case CM_PARENTSHOWHINTCHANGED:
        CMParentShowHintChanged(Message);
        break;
    case CM_MOUSEENTER:
        CMMouseEnter(Message);
        break;
    case CM_MOUSELEAVE:
        CMMouseLeave(Message);
        break;
    case CM_HITTEST:
        CMHitTest(Message);
        break;
    case WM_SIZE:
        WMSize(Message);
        break;
    default:
        DefaultHandler(Message);
        break;
    }
}

void TControl::DefaultHandler(TMessage&) {}

// ---------------------------------------------------------------- the tree

void TControl::SetParent(TWinControl* AParent) {
    if (FParent == AParent) return;
    // This check and the next come before the control leaves its old parent, so a refused parent
    // changes nothing. A loop in the tree would keep the walks along FParent, such as Showing and
    // WindowOrigin, from ending.
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (auto* self = dynamic_cast<TWinControl*>(this);
        self && AParent && self->ContainsControl(AParent))
        throw EInvalidOperation("A control cannot be the parent of its own parent");
    // The old parent lets go before the new one takes the control, so it is not listed under both.
    // FParent is not assigned in this method; that is left to these two calls.
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

// A null component detaches the control. A component that is not a TWinControl is refused with an
// exception and the present parent stays.
void TControl::SetParentComponent(TComponent* Value) {
    if (auto* p = dynamic_cast<TWinControl*>(Value))
        SetParent(p);
    else if (!Value)
        SetParent(nullptr);
    else
        throw EInvalidOperation(Value->Name() + " cannot be the parent of " + Name());
}

bool TControl::Showing() const {
    // The control's own flag counts as well as those of its parents: one hidden ancestor is enough
    // for false. At design time a hidden control still counts as showing, so it can be seen and
    // edited.
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible && !c->IsDesigning()) return false;
    return true;
}

void TControl::BringToFront() {
    if (FParent) FParent->ChangeZOrder(this, true);
}

void TControl::SendToBack() {
    if (FParent) FParent->ChangeZOrder(this, false);
}

// ---------------------------------------------------------------- bounds

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    // The limit is applied before the constraints, so they get a size from 0 to MaxControlExtent,
    // and again after them, since their answer may lie outside that range. A width of -5 reaches
    // them as 0.
    auto extent = [](Integer Size) { return std::clamp(Size, 0, MaxControlExtent); };
    ALeft = std::clamp(ALeft, -MaxControlExtent, MaxControlExtent);
    ATop = std::clamp(ATop, -MaxControlExtent, MaxControlExtent);
    AWidth = extent(FConstraints->ConstrainWidth(extent(AWidth)));
    AHeight = extent(FConstraints->ConstrainHeight(extent(AHeight)));
    // The comparison uses the clamped and constrained values, so a request that ends in the
    // present bounds causes no repaint, no realign and no WM_SIZE. This also ends the rounds in
    // which a parent's layout sets the same bounds again.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    const bool resized = AWidth != FWidth || AHeight != FHeight;
    // Invalidate works from the current fields, so it runs twice: here for the area being left,
    // and after the assignment for the area now covered. Without the first call the old image
    // would stay on the parent.
    Invalidate();
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // The rules are taken from the new bounds, so this has to follow the assignments. When the
    // move comes from AnchorTo, FAnchorMove makes it do nothing.
    UpdateAnchorRules();
    Invalidate();
    RequestAlign();
    // A mere move sends no WM_SIZE. During loading it is held back too, so OnResize does not run
    // for half-read bounds.
    if (resized && !IsLoading())
        Perform(WM_SIZE, SIZE_RESTORED, MakeLParam(ClientWidth(), ClientHeight()));
}

TRect TControl::ClientRect() const { return {0, 0, FWidth, FHeight}; }

// The difference between outer and client size is kept. With Width 104 and ClientWidth 100, a
// Value of 200 sets Width to 200 + 104 - 100 = 204. Constraints may still change the result.
void TControl::SetClientWidth(Integer Value) { SetWidth(Value + FWidth - ClientWidth()); }
void TControl::SetClientHeight(Integer Value) { SetHeight(Value + FHeight - ClientHeight()); }

// The result is in screen coordinates: the recursion adds up positions to the top control, whose
// own FLeft and FTop count as the window's place on the screen.
TPoint TControl::ClientOrigin() const {
    if (!FParent) {
        const TPoint o = WindowClientOrigin();
        return {FLeft + o.X, FTop + o.Y};
    }
    TPoint p = FParent->ClientOrigin();
    return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(const TPoint& P) const {
    TPoint o = ClientOrigin();
    return {P.X + o.X, P.Y + o.Y};
}

TPoint TControl::ScreenToClient(const TPoint& P) const {
    TPoint o = ClientOrigin();
    return {P.X - o.X, P.Y - o.Y};
}

// Unlike ClientOrigin, this leaves out the FLeft and FTop of the top control, so the result is
// relative to the window. A button at 10,5 in a panel at 20,30 on a form whose WindowClientOrigin
// is 0,0 gives 30,35.
TPoint TControl::WindowOrigin() const {
    TPoint p{0, 0};
    const TControl* c = this;
    for (; c->FParent; c = c->FParent)
        p = {p.X + c->FLeft, p.Y + c->FTop};
    const TPoint o = c->WindowClientOrigin();
    return {p.X + o.X, p.Y + o.Y};
}

// Returns the part of the control that its ancestors leave uncovered by their edges, in window
// coordinates. A control at 10,10 sized 200 by 50, in a 100 by 100 panel at 20,20, starts as 30,30
// to 230,80 and is cut by the panel to 30,30 to 120,80. Nothing left gives an empty rectangle.
TRect TControl::VisibleWindowRect() const {
    TPoint o = WindowOrigin();
    TRect r = Bounds(o.X, o.Y, FWidth, FHeight);
    // Each parent's origin is its child's less the child's position: one walk up.
    for (const TControl* c = this; c->FParent; c = c->FParent) {
        // The origin moves up before the FWindowPart test, so that skipping one parent's client
        // area does not shift the rectangles of the parents above it.
        o = {o.X - c->FLeft, o.Y - c->FTop};
        if (c->FWindowPart) continue; // only the window bounds it
        TRect pr = c->FParent->ClientRect();
        OffsetRect(pr, o.X, o.Y);
        if (!IntersectRect(r, r, pr)) return {};
    }
    return r;
}

// ---------------------------------------------------------------- layout

void TControl::RequestAlign() {
    if (FParent &&
        (FAlign != TAlign::alNone || !FParent->FWinControls.empty() || !FParent->FControls.empty()))
        FParent->Realign();
}

void TControl::SetAlign(TAlign Value) {
    if (FAlign == Value) return;
    FAlign = Value;
    UpdateAnchorRules();
    RequestAlign();
}

// New anchors do not move the control. They only record its present place against the present
// parent size, and take effect when the parent next changes size.
void TControl::SetAnchors(TAnchors Value) {
    if (FAnchors == Value) return;
    FAnchors = Value;
    UpdateAnchorRules();
}

void TControl::SetAlignWithMargins(bool Value) {
    if (FAlignWithMargins == Value) return;
    FAlignWithMargins = Value;
    RequestAlign();
}

// Does nothing during a move by AnchorTo or without a parent. While loading, the bounds and the
// parent's size may not be final, so only a pending mark is set; Loaded settles it if the parent
// has not done so before.
void TControl::UpdateAnchorRules() {
    if (FAnchorMove || !FParent) return;
    if (IsLoading())
        FAnchorRulesPending = true;
    else
        TakeAnchorRules({FParent->ClientWidth(), FParent->ClientHeight()});
}

namespace {

// What one axis keeps: the size between both anchors, the position from the far
// one, the centre without either; the near one alone keeps the position itself.
Integer AnchorRule(TAnchors A, TAnchorKind Near, TAnchorKind Far, Integer Pos, Integer Size) {
    // For a control at 50 with size 100 the rule is the size 100 with both anchors, the position
    // 50 with either one alone, and the centre 50 + 100 / 2 = 100 with neither.
    if (A.Contains(Far)) return A.Contains(Near) ? Size : Pos;
    return A.Contains(Near) ? Pos : Pos + Size / 2;
}

// Carries on the example of position 50 and size 100 when the parent grows from 200 to 300. Both
// anchors give size 100 + 300 - 200 = 200. The far one alone gives position 50 + 100 = 150. With
// neither, the centre goes to 100 * 300 / 200 = 150 and the position to 150 - 50 = 100. The near
// one alone changes nothing.
void FollowAnchorRule(TAnchors A, TAnchorKind Near, TAnchorKind Far, Integer Rule, Integer Original,
                      Integer Now, Integer& Pos, Integer& Size) {
    if (A.Contains(Far)) {
        if (A.Contains(Near))
            Size = Rule + Now - Original;
        else
            Pos = Rule + Now - Original;
    } else if (!A.Contains(Near)) {
        // The centre keeps its share of the parent's size.
        const double centre = Original > 0 ? static_cast<double>(Rule) * Now / Original
                                           : Rule + (Now - Original) / 2.0;
        // A small Original and a large Now can push the centre beyond what an Integer holds, so it
        // is limited before the conversion. SetBounds then applies its own narrower limit. An
        // Original of 0 took the other formula, which avoids the division.
        const double limit = 2.0 * MaxControlExtent;
        Pos = static_cast<Integer>(std::lround(std::clamp(centre, -limit, limit))) - Size / 2;
    }
}

} // namespace

// The rules and the parent size are recorded together, because FollowAnchorRule measures growth
// from that size. Replacing one without the other would make the control jump at the next resize.
void TControl::TakeAnchorRules(const TPoint& ParentSize) {
    FAnchorRulesPending = false;
    FOriginalParentSize = ParentSize;
    FAnchorRules = {AnchorRule(FAnchors, TAnchorKind::akLeft, TAnchorKind::akRight, FLeft, FWidth),
                    AnchorRule(FAnchors, TAnchorKind::akTop, TAnchorKind::akBottom, FTop, FHeight)};
}

// The new bounds come from the recorded rules, not from the last bounds, so rounding does not add
// up over many resizes, and a parent that shrinks and grows back returns the control to its place.
// Aligned controls are left to the alignment, and pending rules are not usable yet.
void TControl::AnchorTo(const TPoint& ParentSize) {
    if (FAlign != TAlign::alNone || FAnchorRulesPending) return;
    Integer l = FLeft, t = FTop, w = FWidth, h = FHeight;
    FollowAnchorRule(FAnchors, TAnchorKind::akLeft, TAnchorKind::akRight, FAnchorRules.X,
                     FOriginalParentSize.X, ParentSize.X, l, w);
    FollowAnchorRule(FAnchors, TAnchorKind::akTop, TAnchorKind::akBottom, FAnchorRules.Y,
                     FOriginalParentSize.Y, ParentSize.Y, t, h);
    // Moved by its anchors, the control keeps the rules it has.
    FAnchorMove = true;
    // SetBounds can run event handlers, which may throw. If the flag stayed set, UpdateAnchorRules
    // would ignore later moves, so it is cleared on both ways out.
    try {
        SetBounds(l, t, w, h);
    } catch (...) {
        FAnchorMove = false;
        throw;
    }
    FAnchorMove = false;
}

// ---------------------------------------------------------------- state and looks

void TControl::SetVisible(bool Value) {
    // InvalidateRect ignores a hidden control outside design time. The area must therefore be
    // invalidated before FVisible turns false, and only after it turns true. An aligned control
    // also asks for a new layout, since its room is given up or needed again.
    if (FVisible == Value) return;
    if (!Value) Invalidate();
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0);
    if (Value) Invalidate();
    if (FAlign != TAlign::alNone) RequestAlign();
}

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor Value) {
    // Setting the colour it already has still cuts the tie to the parent, so the control keeps
    // that colour when the parent's changes.
    if (FColor == Value) {
        FParentColor = false;
        return;
    }
    FColor = Value;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value) {
    // Turning this on fetches the parent's colour at once, except during loading, when Loaded does
    // it after the parent's own values are read. Turning it off keeps the present colour.
    // SetParentFont and SetParentShowHint work alike.
    if (FParentColor == Value) return;
    FParentColor = Value;
    if (Value && FParent && !IsLoading()) Perform(CM_PARENTCOLORCHANGED);
}

// The contents are assigned and the FFont object stays, so the change hook installed by the
// constructor keeps working.
void TControl::SetFont(TFont* Value) { FFont->Assign(Value); }

bool TControl::IsFontStored() const {
    if (FParentFont) return false;
    // Without ParentFont in the file, reading takes the parent's font and keeps it
    // while the values read equal it: a font equal to the parent's needs no storing.
    return !FParent || GetPropInfo(ClassType(), "ParentFont") || !FFont->SameAs(*FParent->Font());
}

// Runs for a change to the font, also when a single attribute is set through Font(), and so ends
// ParentFont. CMParentFontChanged passes through here as well and therefore sets the flag again
// afterwards.
void TControl::FontChanged() {
    FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    if (Value && FParent && !IsLoading()) Perform(CM_PARENTFONTCHANGED);
}

// The tie to the parent ends even if the value is the same. A real change goes to the direct
// children, and those with ParentCtl3D set come back here through ParentCtl3DChanged, which
// carries it down the tree and stops at a child with its own setting.
void TControl::SetCtl3D(bool Value) {
    FParentCtl3D = false;
    if (FCtl3D == Value) return;
    FCtl3D = Value;
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (Integer i = 0; i < w->ControlCount(); ++i)
            w->Controls(i)->ParentCtl3DChanged();
}

void TControl::SetParentCtl3D(bool Value) {
    if (FParentCtl3D == Value) return;
    FParentCtl3D = Value;
    if (Value && !IsLoading()) ParentCtl3DChanged();
}

void TControl::ParentCtl3DChanged() {
    if (!FParentCtl3D || !FParent) return;
    // SetCtl3D treats its value as the control's own and clears FParentCtl3D, so the flag is set
    // again after it.
    SetCtl3D(FParent->Ctl3D());
    FParentCtl3D = true;
}

void TControl::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    static constexpr const char* names[] = {"ExplicitLeft", "ExplicitTop", "ExplicitWidth",
                                            "ExplicitHeight"};
    // Each of the four bounds is stored only if it has a value. That condition is passed last and
    // guards the writer, which reads the optional without testing it. The index is captured by
    // value, so a callback keeps its own slot.
    for (std::size_t i = 0; i < FExplicitBounds.size(); ++i)
        Filer.DefineProperty(
            names[i],
            [this, i](TReader& Reader) {
                // The stream yields 64 bits and the field holds 32, so the range is checked before
                // narrowing: 2147483648 raises EReadError and does not wrap to a negative number.
                const Int64 v = Reader.ReadInteger();
                if (v < INT32_MIN || v > INT32_MAX) throw EReadError("Invalid property value");
                FExplicitBounds[i] = static_cast<Integer>(v);
            },
            [this, i](TWriter& Writer) { Writer.WriteInteger(*FExplicitBounds[i]); },
            FExplicitBounds[i].has_value());
}

void TControl::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool Value) {
    FParentShowHint = false;
    if (FShowHint == Value) return;
    FShowHint = Value;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool Value) {
    if (FParentShowHint == Value) return;
    FParentShowHint = Value;
    if (Value && FParent && !IsLoading()) Perform(CM_PARENTSHOWHINTCHANGED);
}

// The menu class is known only by its registered name, so until it is registered any non-null
// value is refused. The check comes first, so a refused menu leaves the old one in place. The free
// notification lets Notification clear the pointer when the menu is destroyed.
void TControl::SetPopupMenu(TComponent* Value) {
    if (FPopupMenu == Value) return;
    if (Value) {
        TClass menu = GetClass("TPopupMenu");
        if (!menu || !Value->InheritsFrom(menu))
            throw EInvalidCast(Value->Name() + " is not a TPopupMenu");
    }
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value) Value->FreeNotification(this);
}

// The comparison goes through GetText and not FText. Equal text sends no CM_TEXTCHANGED, so
// setting the same text again has no effect.
void TControl::SetText(const String& Value) {
    if (GetText() == Value) return;
    FText = Value;
    Perform(CM_TEXTCHANGED);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

// Catches up on what the setters put off while loading. The inherited call comes first because it
// ends the loading state; before that, UpdateAnchorRules would only mark the rules as pending
// again. Without a parent there is nothing to take over.
void TControl::Loaded() {
    inherited::Loaded();
    if (FParent) {
        // A parent read in the same form took the rules already, against its stored size.
        if (FAnchorRulesPending) UpdateAnchorRules();
        if (FParentCtl3D) ParentCtl3DChanged();
        if (FParentColor) Perform(CM_PARENTCOLORCHANGED);
        if (FParentFont) Perform(CM_PARENTFONTCHANGED);
        if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED);
    }
}

// ---------------------------------------------------------------- painting

void TControl::InvalidateRect(const TRect& R) {
    // One walk up: every control on the way showing (as Showing asks), and the top one.
    const TControl* top = this;
    // R is in window coordinates, as VisibleWindowRect gives it. A hidden control on the way up
    // ends the walk, since nothing of it is on the screen. If the top control is not a form, there
    // is no window to mark and the call has no effect.
    for (const TControl* c = this; c; c = c->FParent) {
        if (!c->FVisible && !c->IsDesigning()) return;
        top = c;
    }
    // As GetParentForm does: class information rather than a dynamic_cast.
    if (top->InheritsFrom(ClassOf<TCustomForm>()))
        static_cast<TCustomForm*>(const_cast<TControl*>(top))->InvalidateWindowRect(R);
}

void TControl::Invalidate() { InvalidateRect(VisibleWindowRect()); }

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    // Needs a parent, because the update is carried out by it. Invalidate only marks the area; the
    // Update that follows asks for the painting now.
    if (!FParent || !Showing()) return;
    Invalidate();
    FParent->Update();
}

// ---------------------------------------------------------------- mouse

bool TControl::MouseCapture() const { return Application->CaptureControl() == this; }

void TControl::SetMouseCapture(bool Value) {
    // A release by a control that does not hold the capture returns here, so it cannot take the
    // capture from another control.
    if (MouseCapture() == Value) return;
    Application->SetCaptureControl(Value ? this : nullptr);
}

void TControl::Click() {
    if (FOnClick) FOnClick(this);
}

void TControl::DblClick() {
    if (FOnDblClick) FOnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (FOnMouseUp) FOnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
}

// The result tells WMMouseWheel whether to stop or to pass the message to the parent. If
// OnMouseWheel handles the delta, it is not added to the accumulator and the up and down hooks do
// not run.
bool TControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
    bool handled = false;
    if (FOnMouseWheel) FOnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    if (handled) return true;
    // Whole notches go to the up and down hooks; a remainder waits for the next delta.
    FWheelAccumulator += WheelDelta;
    // With a WHEEL_DELTA of 120, a total of -300 calls the down hook twice and leaves -60. The
    // remainder is reduced before the hook runs, so a handler that throws does not leave the same
    // notch to be counted again.
    while (FWheelAccumulator >= WHEEL_DELTA || FWheelAccumulator <= -WHEEL_DELTA) {
        const bool down = FWheelAccumulator < 0;
        FWheelAccumulator += down ? WHEEL_DELTA : -WHEEL_DELTA;
        // The hook stands before the or, so it is called for the later notches even when an
        // earlier one was handled.
        handled =
            (down ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos)) || handled;
    }
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (FOnMouseWheelDown) FOnMouseWheelDown(this, Shift, MousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (FOnMouseWheelUp) FOnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
}

void TControl::Resize() {
    if (FOnResize) FOnResize(this);
}

void TControl::WMMouseMove(TMessage& Message) {
    TWMMouse m(Message);
    if (!FControlStyle.Contains(csNoStdEvents))
        MouseMove(KeysToShiftState(Word(m.Keys())), m.XPos(), m.YPos());
}

// The capture is taken first, so that the release arrives here even if the mouse has left the
// control. Only a left press arms a click. DblClick runs before MouseDown, and a double press arms
// a click as well, so its release calls Click again.
void TControl::WMButtonDown(TMessage& Message, TMouseButton Button, bool Double) {
    TWMMouse m(Message);
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    if (Button == TMouseButton::mbLeft && FControlStyle.Contains(csClickEvents)) {
        FControlState.Include(csClicked);
        if (Double) DblClick();
    }
    TShiftState shift = KeysToShiftState(Word(m.Keys()));
    if (Double) shift.Include(TShiftStateFlag::ssDouble);
    if (!FControlStyle.Contains(csNoStdEvents)) MouseDown(Button, shift, m.XPos(), m.YPos());
}

void TControl::WMButtonUp(TMessage& Message, TMouseButton Button) {
    TWMMouse m(Message);
    // The capture ends with the last button released.
    if (FControlStyle.Contains(csCaptureMouse) &&
        (m.Keys() & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0)
        SetMouseCapture(false);
    // The press must have started on this control. The mark is removed before Click runs, so a
    // handler that processes further messages does not find the click still armed. A release
    // outside the client area gives no click, only MouseUp, and Click comes before MouseUp.
    if (Button == TMouseButton::mbLeft && FControlState.Contains(csClicked)) {
        FControlState.Exclude(csClicked);
        if (PtInRect(ClientRect(), m.Pos())) Click();
    }
    if (!FControlStyle.Contains(csNoStdEvents))
        MouseUp(Button, KeysToShiftState(Word(m.Keys())), m.XPos(), m.YPos());
    // A right click opens the popup menu of the control or of its nearest parent with one.
    if (Button == TMouseButton::mbRight && !IsDesigning() && PtInRect(ClientRect(), m.Pos()))
        for (TControl* c = this; c; c = c->FParent)
            if (auto* menu = dynamic_cast<IContextPopup*>(c->FPopupMenu)) {
                // The menu may belong to a parent, but it is given the control that was clicked,
                // with the point in screen coordinates. The loop ends at this first menu, so those
                // further up stay closed.
                menu->ContextPopup(this, ClientToScreen(m.Pos()));
                break;
            }
}

void TControl::WMMouseWheel(TMessage& Message) {
    TWMMouseWheel m(Message);
    // An unhandled wheel message goes up unchanged, which works because its point is in screen
    // coordinates. A parent reached this way adds the delta to its own accumulator, so part
    // notches add up there too.
    if (DoMouseWheel(KeysToShiftState(Word(m.Keys())), m.WheelDelta(), m.Pos())) {
        Message.Result = 1;
    } else if (FParent) {
        Message.Result = FParent->Perform(Message.Msg, Message.WParam, Message.LParam);
    }
}

void TControl::WMSetCursor(TMessage& Message) {
    // A cursor set on the Screen wins over the control's own, and that over the parents'. The
    // parent runs the same steps, so the walk ends at the first control with a cursor, or at the
    // top one, which shows crDefault.
    TCursor cursor = Screen->Cursor();
    if (cursor == crDefault) cursor = FCursor;
    if (cursor == crDefault && FParent) {
        // Where this control sets none, its parent's cursor shows.
        Message.Result = FParent->Perform(WM_SETCURSOR, Message.WParam, Message.LParam);
        return;
    }
    ::vcl::SetCursor(Screen->Cursors(cursor));
    Message.Result = 1;
}

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }

void TControl::CMVisibleChanged(TMessage&) {}

void TControl::CMColorChanged(TMessage&) { Invalidate(); }

void TControl::CMFontChanged(TMessage&) { Invalidate(); }

// SetColor treats its value as the control's own and clears FParentColor, so the flag is set again
// afterwards. Without that, the control would follow its parent only once. The font and hint
// handlers below do the same.
void TControl::CMParentColorChanged(TMessage&) {
    if (!FParentColor || !FParent) return;
    SetColor(FParent->Color());
    FParentColor = true;
}

void TControl::CMParentFontChanged(TMessage&) {
    if (!FParentFont || !FParent) return;
    FFont->Assign(FParent->Font());
    FParentFont = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (!FParentShowHint || !FParent) return;
    SetShowHint(FParent->ShowHint());
    FParentShowHint = true;
}

void TControl::CMMouseEnter(TMessage&) {
    if (FOnMouseEnter) FOnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage&) {
    if (FOnMouseLeave) FOnMouseLeave(this);
}

// By default the whole control answers to the mouse; a descendant with gaps in its shape can give
// another result for this message.
void TControl::CMHitTest(TMessage& Message) { Message.Result = HTCLIENT; }

void TControl::WMSize(TMessage&) { Resize(); }

// ---------------------------------------------------------------- control canvas

VCL_IMPLEMENT_CLASS(TControlCanvas, "TControlCanvas", )

TControlCanvas::TPaintScope::TPaintScope(TControlCanvas& Canvas, TSurfaceView Target, TPoint Origin,
                                         const TRect& Clip)
    : FCanvas(Canvas) {
    // Each paint starts from a fresh context, as a window's paint would.
    FCanvas.SetSurface(Target);
    // Clip comes in surface coordinates and is shifted by the origin for the canvas. With an
    // origin of 20, a clip from 30 to 120 becomes 10 to 100.
    FCanvas.SetOrigin(Origin);
    SetTextAlign(FCanvas.Handle(), TA_LEFT | TA_TOP);
    FCanvas.PushClip(
        {Clip.Left - Origin.X, Clip.Top - Origin.Y, Clip.Right - Origin.X, Clip.Bottom - Origin.Y});
}

// Undoes the constructor in reverse order: the clip is popped while the surface is still attached.
// As a destructor it also runs when painting throws, so the canvas does not keep the target.
TControlCanvas::TPaintScope::~TPaintScope() {
    FCanvas.PopClip();
    FCanvas.SetSurface({});
}

void FillSurface(TSurfaceView Target, const TRect& Area, TColor Color) {
    TRect r;
    // Cutting the area to the surface keeps Row and the offset within its pixels. It also means
    // that the width below is positive before the cast to an unsigned type; an area wholly outside
    // draws nothing.
    if (!IntersectRect(r, Area, {0, 0, Target.Width, Target.Height})) return;
    const TPixel p = ColorToPixel(Color);
    for (Integer y = r.Top; y < r.Bottom; ++y)
        detail::FillPixels(Target.Row(y) + r.Left, static_cast<std::size_t>(r.Right - r.Left), p);
}

} // namespace vcl
