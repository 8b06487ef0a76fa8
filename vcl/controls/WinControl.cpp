/*
 * Manages a control that has a window and other controls inside it: the child lists, their layout,
 * tab order, focus, key handling, window handle and painting. Children live in two lists, those
 * without a window and those with one, and the second also feeds a separate tab list. Changes
 * arrive as messages that Dispatch hands to a handler, which often passes word on to the children.
 * While a form is being read, tab places, anchors and alignment are only noted, and Loaded settles
 * them in a fixed order. Painting goes down the same lists from back to front, and hit testing
 * goes through them the other way.
 */
#include "vcl/controls/WinControl.h"

#include "vcl/Forms.h"
#include "vcl/classes/Filer.h"
#include "vcl/themes/StyleManager.h"

#include <algorithm>

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TWinControl, "TWinControl",
    .DeclareProperty("DoubleBuffered", &TWinControl::DoubleBuffered,
                     &TWinControl::SetDoubleBuffered).Stored(&TWinControl::IsDoubleBufferedStored)
    .DeclareProperty("ParentDoubleBuffered", &TWinControl::ParentDoubleBuffered,
                     &TWinControl::SetParentDoubleBuffered).Default(true)
    .DeclareProperty("ImeName", &TWinControl::ImeName, &TWinControl::SetImeName)
    .DeclareProperty("Padding", &TWinControl::Padding, &TWinControl::SetPadding)
    .DeclareProperty("ParentBackground", &TWinControl::ParentBackground,
                     &TWinControl::SetParentBackground).Default(true)
    .DeclareProperty("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1)
    .DeclareProperty("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false)
    .DeclareProperty("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter)
    .DeclareProperty("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit)
    .DeclareProperty("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown)
    .DeclareProperty("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress)
    .DeclareProperty("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp)
    .Method("SetFocus", &TWinControl::SetFocus))
// clang-format on

using enum TControlStyleFlag;
using enum TControlStateFlag;

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner), FPadding(std::make_unique<TPadding>()) {
    // The padding narrows the room for aligned children, so a change to it lays them out again.
    FPadding->SetOnChange([this](TObject*) { Realign(); });
}

TWinControl::~TWinControl() {
    // Set before anything is torn down: Realign and RemoveControl ask IsDestroying and then leave
    // out layout and change messages for a control that is going away.
    SetComponentState(TComponentStateFlag::csDestroying, true);
    // The form lets go of a focus inside this control while the children still exist.
    if (TCustomForm* form = GetParentForm(this); form && form != this)
        form->DefocusControl(this, true);
    // Children go before this control leaves its parent, because each RemoveControl still works on
    // this control's lists and window.
    DestroyChildren();
    // Leave the parent while still a windowed control, so it finds this one in its lists.
    if (Parent()) SetParent(nullptr);
    // A control without a parent was not taken through a parent's RemoveControl, so its handle may
    // still be there to release.
    if (FHandle) DestroyWnd();
}

// Takes children from the back, windowed ones first. RemoveControl must come before the delete: it
// takes the child out of its list, which is what lets the loop end. Parts joined by AttachPart are
// in neither list and are not deleted here.
void TWinControl::DestroyChildren() {
    // Child controls go with their parent, whoever owns them.
    while (!FWinControls.empty() || !FControls.empty()) {
        TControl* c =
            !FWinControls.empty() ? static_cast<TControl*>(FWinControls.back()) : FControls.back();
        RemoveControl(c);
        delete c;
    }
}

// A message with a case here reaches the base class only if its handler passes it on, as
// CMColorChanged does and CMShowHintChanged does not. Keep that in mind when adding a case for a
// message the base class also handles.
void TWinControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        WMKeyDown(Message);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        WMKeyUp(Message);
        break;
    case WM_CHAR:
        WMChar(Message);
        break;
    case WM_SIZE:
        WMSize(Message);
        break;
    case WM_GETDLGCODE:
        WMGetDlgCode(Message);
        break;
    case CM_ENTER:
        CMEnter(Message);
        break;
    case CM_EXIT:
        CMExit(Message);
        break;
    case CM_DIALOGKEY:
        CMDialogKey(Message);
        break;
    case CM_FOCUSCHANGED:
        CMFocusChanged(Message);
        break;
    case CM_DIALOGCHAR:
        // Offered to the children in turn until one of them sets a result.
        Broadcast(Message);
        break;
    case CM_COLORCHANGED:
        CMColorChanged(Message);
        break;
    case CM_FONTCHANGED:
        CMFontChanged(Message);
        break;
    case CM_SHOWHINTCHANGED:
        CMShowHintChanged(Message);
        break;
    case CM_ENABLEDCHANGED:
        CMEnabledChanged(Message);
        break;
    case CM_VISIBLECHANGED:
        CMVisibleChanged(Message);
        break;
    case CM_RECREATEWND:
        CMRecreateWnd(Message);
        break;
    default:
        inherited::Dispatch(Message);
        break;
    }
}

// ---------------------------------------------------------------- children

TControl* TWinControl::Controls(Integer Index) const {
    // One index runs over both lists, controls without a window first. With 3 of those and 2
    // windowed ones, index 3 is the first windowed control and index 5 throws.
    const auto n = static_cast<Integer>(FControls.size());
    if (Index >= 0 && Index < n) return FControls[static_cast<std::size_t>(Index)];
    if (Index >= n && Index < ControlCount())
        return FWinControls[static_cast<std::size_t>(Index - n)];
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

// A control contains itself, and null is contained nowhere.
bool TWinControl::ContainsControl(const TControl* Control) const {
    for (const TControl* c = Control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(const TPoint& P, bool AllowDisabled, bool AllowWinControls,
                                    bool AllLevels) const {
    // Children show only inside the client area (a scroll box's bars lie outside it).
    if (!PtInRect(ClientRect(), P)) return nullptr;
    // The message gets the point relative to the child, so a control can refuse points inside its
    // bounds by answering 0.
    auto hit = [&](TControl* c) {
        if (!c->Visible() && !c->IsDesigning()) return false;
        if (c->IsDesigning() && c->ControlStyle().Contains(csNoDesignVisible)) return false;
        if (!AllowDisabled && !c->Enabled()) return false;
        if (!PtInRect(c->BoundsRect(), P)) return false;
        return c->Perform(CM_HITTEST, 0, PointToLParam({P.X - c->Left(), P.Y - c->Top()})) != 0;
    };
    // Looks inside a windowed child for a deeper match, with the point moved to that child's
    // coordinates, and falls back to the child itself when nothing in it is hit.
    auto deeper = [&](TControl* c) -> TControl* {
        if (auto* w = dynamic_cast<TWinControl*>(c); w && AllLevels)
            if (TControl* d = w->ControlAtPos({P.X - w->Left(), P.Y - w->Top()}, AllowDisabled,
                                              AllowWinControls, true))
                return d;
        return c;
    };
    // Windowed children are painted after the others and thus lie above them, so they are asked
    // first. Both lists keep the frontmost control last, hence the reverse walk.
    if (AllowWinControls)
        for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it)
            if (hit(*it)) return deeper(*it);
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if (hit(*it)) return *it;
    return nullptr;
}

TControl* TWinControl::FindChildControl(const String& ControlName) const {
    for (Integer i = 0; i < ControlCount(); ++i)
        if (SameText(Controls(i)->Name(), ControlName)) return Controls(i);
    return nullptr;
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (Integer i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // Children owned by something other than Root are skipped, since they belong to another
        // owner's stored form; so are parts that a control creates for itself.
        if (c->Owner() == Root &&
            !c->ComponentStyle().Contains(TComponentStyleFlag::csSubComponent))
            Proc(c);
    }
    inherited::GetChildren(Proc, Root);
}

void TWinControl::InsertControl(TControl* AControl) {
    auto* win = dynamic_cast<TWinControl*>(AControl);
    if (win) {
        FWinControls.push_back(win);
        FTabList.push_back(win);
        // What its own text gave it (a frame's) named no place here: it takes the next.
        if (!win->IsLoading()) win->FPendingTabOrder = -1;
    } else {
        FControls.push_back(AControl);
    }
    AControl->FParent = this;
    // Needs FParent to be set already, since anchors are measured against the parent.
    AControl->UpdateAnchorRules();
    // A control still being read skips these messages and its window; its own Loaded creates the
    // window later, once its properties are in.
    if (!AControl->IsLoading()) {
        AControl->ParentCtl3DChanged();
        AControl->Perform(CM_PARENTCOLORCHANGED);
        AControl->Perform(CM_PARENTFONTCHANGED);
        AControl->Perform(CM_PARENTSHOWHINTCHANGED);
        if (win && HandleAllocated() && win->Visible()) win->CreateHandle();
    }
    AControl->Invalidate();
    if (AControl->Align() != TAlign::alNone) Realign();
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
}

// Joins a control as part of the window without putting it in any child list, so Controls, the tab
// order, alignment and PaintTree do not meet it. Any former parent is left first. RemoveControl
// recognises such a part by FWindowPart.
void TWinControl::AttachPart(TControl* Part) {
    Part->SetParent(nullptr);
    Part->FParent = this;
    Part->FWindowPart = true;
    Part->Perform(CM_PARENTFONTCHANGED);
    if (auto* win = dynamic_cast<TWinControl*>(Part); win && HandleAllocated() && win->Visible())
        win->CreateHandle();
    Part->Invalidate();
}

void TWinControl::RemoveControl(TControl* AControl) {
    // A control that is not a child here is left alone.
    if (AControl->FParent != this) return;
    auto* win = dynamic_cast<TWinControl*>(AControl);
    if (AControl->FWindowPart) {
        if (!IsDestroying()) AControl->Invalidate();
        Application->ControlRemoved(AControl);
        if (win) win->DestroyHandle();
        AControl->FParent = nullptr;
        AControl->FWindowPart = false;
        return;
    }
    // The focus is taken away and the area marked while the child still has its parent and window.
    // During destruction the destructor has already dealt with the focus.
    if (!IsDestroying()) {
        if (TCustomForm* form = GetParentForm(this); form && win) form->DefocusControl(win, true);
        AControl->Invalidate();
    }
    Application->ControlRemoved(AControl);
    if (win) {
        // The window goes before the child leaves the lists and loses its parent.
        win->DestroyHandle();
        std::erase(FWinControls, win);
        std::erase(FTabList, win);
    } else {
        std::erase(FControls, AControl);
    }
    AControl->FParent = nullptr;
    if (!IsDestroying()) {
        if (AControl->Align() != TAlign::alNone) Realign();
        Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    }
}

// The end of a list is the front. Each control moves only within its own list, so one without a
// window stays behind every windowed sibling even when brought to the front. The control has to be
// a listed child already.
void TWinControl::ChangeZOrder(TControl* AControl, bool ToFront) {
    auto move = [&](auto& list, auto* item) {
        std::erase(list, item);
        if (ToFront)
            list.push_back(item);
        else
            list.insert(list.begin(), item);
    };
    if (auto* win = dynamic_cast<TWinControl*>(AControl))
        move(FWinControls, win);
    else
        move(FControls, AControl);
    AControl->Invalidate();
}

// The children share one message, and the first to set a nonzero result keeps it from the rest.
// Compare NotifyControls, which reaches every child whatever the result.
void TWinControl::Broadcast(TMessage& Message) {
    for (Integer i = 0; i < ControlCount(); ++i) {
        Controls(i)->WndProc(Message);
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(Cardinal Msg) {
    TMessage m{Msg, 0, 0, 0};
    for (Integer i = 0; i < ControlCount(); ++i)
        Controls(i)->WndProc(m);
}

// ---------------------------------------------------------------- layout

void TWinControl::Realign() {
    // A request that cannot be met now is noted instead. The csAligning test also stops passes
    // from nesting, since placing a child can ask its parent to align again.
    if (FAlignLevel > 0 || IsLoading() || IsDestroying() || ControlState().Contains(csAligning)) {
        FControlState.Include(csAlignmentNeeded);
        return;
    }
    FControlState.Include(csAligning);
    FControlState.Exclude(csAlignmentNeeded);
    try {
        TRect r = ClientRect();
        AdjustClientRect(r);
        AlignControls(nullptr, r);
    } catch (...) {
        // Without this, a failing pass would leave the flag set and every later Realign would only
        // take a note.
        FControlState.Exclude(csAligning);
        throw;
    }
    FControlState.Exclude(csAligning);
}

void TWinControl::EnableAlign() {
    // Only the call that brings the level from 1 to 0 aligns, and only if a request came
    // meanwhile. Calls at level 0 change nothing.
    if (FAlignLevel > 0 && --FAlignLevel == 0 && ControlState().Contains(csAlignmentNeeded))
        Realign();
}

void TWinControl::ApplyAnchors() {
    // Anchors refer to the client area itself; padding and frames only take room
    // from aligned controls.
    const TPoint size{ClientWidth(), ClientHeight()};
    for (Integer i = 0; i < ControlCount(); ++i)
        Controls(i)->AnchorTo(size);
}

void TWinControl::AdjustClientRect(TRect& Rect) { Rect = FPadding->Deflate(Rect); }

// Places anchored children first, then gives out Rect in the order top, bottom, left, right,
// client, each group taking from what is left. In a 200 by 100 area, a top control 20 high leaves
// 200 by 80; a left one 50 wide then gets the full 80 in height, and a client control gets 150 by
// 80 at (50, 20).
void TWinControl::AlignControls(TControl*, TRect& Rect) {
    ApplyAnchors();
    auto aligned = [&](TAlign A) {
        std::vector<TControl*> v;
        for (Integer i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            // A hidden control takes no room, except while designing, where it still has to be
            // laid out.
            if (c->Align() == A && (c->Visible() || c->IsDesigning())) v.push_back(c);
        }
        // Controls nearest the edge come first. For alBottom the lower edge is negated: edges at
        // 300 and 200 give -300 and -200, so the one at 300 is placed first. The stable sort
        // leaves equal keys in child order.
        auto key = [A](const TControl* c) {
            switch (A) {
            case TAlign::alTop:
                return c->Top();
            case TAlign::alBottom:
                return -(c->Top() + c->Height());
            case TAlign::alLeft:
                return c->Left();
            case TAlign::alRight:
                return -(c->Left() + c->Width());
            default:
                return 0;
            }
        };
        std::stable_sort(v.begin(), v.end(), [&](auto* x, auto* y) { return key(x) < key(y); });
        return v;
    };
    // A control aligned with margins takes its place with them and sits inside
    // (m holds the four sizes).
    // The free rectangle's edges stop at twice the largest extent: controls
    // beyond it sit at the limit anyway, and the sums stay within range.
    auto advance = [](Integer& Edge, Integer By) {
        Edge = static_cast<Integer>(
            std::clamp<Int64>(Int64{Edge} + By, -2 * MaxControlExtent, 2 * MaxControlExtent));
    };
    auto margins = [](const TControl* c) {
        const TMargins* m = c->Margins();
        return c->AlignWithMargins() ? TRect{m->Left(), m->Top(), m->Right(), m->Bottom()}
                                     : TRect{};
    };
    for (TControl* c : aligned(TAlign::alTop)) {
        const TRect m = margins(c);
        c->SetBounds(Rect.Left + m.Left, Rect.Top + m.Top, Rect.Width() - m.Left - m.Right,
                     c->Height());
        // The height is read again after SetBounds, because size constraints may have changed what
        // was asked for.
        advance(Rect.Top, m.Top + c->Height() + m.Bottom);
    }
    for (TControl* c : aligned(TAlign::alBottom)) {
        const TRect m = margins(c);
        // With Rect.Bottom at 100, height 20 and margins of 5 above and below, the control sits at
        // 75 and the free bottom edge moves to 70.
        c->SetBounds(Rect.Left + m.Left, Rect.Bottom - m.Bottom - c->Height(),
                     Rect.Width() - m.Left - m.Right, c->Height());
        advance(Rect.Bottom, -(m.Top + c->Height() + m.Bottom));
    }
    for (TControl* c : aligned(TAlign::alLeft)) {
        const TRect m = margins(c);
        c->SetBounds(Rect.Left + m.Left, Rect.Top + m.Top, c->Width(),
                     Rect.Height() - m.Top - m.Bottom);
        advance(Rect.Left, m.Left + c->Width() + m.Right);
    }
    for (TControl* c : aligned(TAlign::alRight)) {
        const TRect m = margins(c);
        c->SetBounds(Rect.Right - m.Right - c->Width(), Rect.Top + m.Top, c->Width(),
                     Rect.Height() - m.Top - m.Bottom);
        advance(Rect.Right, -(m.Left + c->Width() + m.Right));
    }
    // Nothing is taken from Rect here, so several client controls share the same area.
    for (TControl* c : aligned(TAlign::alClient)) {
        const TRect m = margins(c);
        c->SetBoundsRect(
            {Rect.Left + m.Left, Rect.Top + m.Top, Rect.Right - m.Right, Rect.Bottom - m.Bottom});
    }
}

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The size a form stores is the one its children were placed in.
    if (ComponentState().Contains(TComponentStateFlag::csReading) && !FDesignSizeRead) {
        // Bounds may arrive in several steps while reading, and each step replaces the size noted
        // before. A DesignSize read from the form outranks them and ends this.
        FDesignSize = {ClientWidth(), ClientHeight()};
        FDesignSizeKnown = true;
    }
}

bool TWinControl::IsDesignSizeStored() const {
    // A form stores its client size itself.
    if (InheritsFrom(ClassOf<TCustomForm>())) return false;
    // An unaligned child fixed to left and top alone does not depend on the size of its parent.
    // One with any other anchors does, so a single such child is enough to store the size.
    for (Integer i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        if (c->Align() == TAlign::alNone && (c->Anchors().Contains(TAnchorKind::akRight) ||
                                             c->Anchors().Contains(TAnchorKind::akBottom) ||
                                             !c->Anchors().Contains(TAnchorKind::akLeft) ||
                                             !c->Anchors().Contains(TAnchorKind::akTop)))
            return true;
    }
    return false;
}

void TWinControl::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    Filer.DefineProperty(
        "DesignSize",
        [this](TReader& Reader) {
            Reader.ReadListBegin();
            const Int64 x = Reader.ReadInteger();
            const Int64 y = Reader.ReadInteger();
            Reader.ReadListEnd();
            // Checked as 64-bit values before narrowing, so a number too large cannot wrap into
            // one that looks valid.
            if (x < 0 || y < 0 || x > INT32_MAX || y > INT32_MAX)
                throw EReadError("Invalid property value");
            FDesignSize = {static_cast<Integer>(x), static_cast<Integer>(y)};
            FDesignSizeRead = FDesignSizeKnown = true;
        },
        [this](TWriter& Writer) {
            Writer.WriteListBegin();
            Writer.WriteInteger(ClientWidth());
            Writer.WriteInteger(ClientHeight());
            Writer.WriteListEnd();
        },
        IsDesignSizeStored());
}

// ---------------------------------------------------------------- tab order and focus

Integer TWinControl::TabOrder() const {
    // During loading this is the place the form named, which may differ from the present place in
    // the parent's list. Otherwise the place is looked up, giving -1 without a parent or for an
    // attached part.
    if (FPendingTabOrder >= 0) return FPendingTabOrder;
    if (!Parent()) return -1;
    const auto& list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

void TWinControl::SetTabOrder(Integer Value) {
    if (IsLoading())
        FPendingTabOrder = Value;
    else
        UpdateTabOrder(Value);
}

void TWinControl::UpdateTabOrder(Integer Value) {
    if (!Parent()) return;
    auto& list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, when the size is the last valid place: of 4 controls 3 remain, so a
    // Value of 9 becomes 3 and puts this one at the end.
    Value = std::clamp<Integer>(Value, 0, static_cast<Integer>(list.size()));
    list.insert(list.begin() + Value, this);
}

void TWinControl::FixupTabList() {
    // Each child read from a form takes the place its TabOrder names; the others
    // fill the remaining places in their present order.
    const std::size_t n = FTabList.size();
    // For A wanting 2, B naming none and C wanting 0, the result is C, B, A. When two name the
    // same place, the first in the list gets it and the other joins the rest.
    std::vector<TWinControl*> placed(n, nullptr), rest;
    for (TWinControl* c : FTabList) {
        const Integer t = c->FPendingTabOrder;
        // Cleared so that TabOrder looks in the list again.
        c->FPendingTabOrder = -1;
        if (t >= 0 && static_cast<std::size_t>(t) < n && !placed[static_cast<std::size_t>(t)])
            placed[static_cast<std::size_t>(t)] = c;
        else
            rest.push_back(c);
    }
    auto next = rest.begin();
    for (auto& slot : placed)
        if (!slot) slot = *next++;
    FTabList = std::move(placed);
}

void TWinControl::SetTabStop(bool Value) {
    if (FTabStop == Value) return;
    FTabStop = Value;
    Perform(CM_TABSTOPCHANGED);
}

// Lists each child directly before its own descendants. Hidden and disabled ones are included;
// FindNextControl does the filtering.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
    for (TWinControl* c : FTabList) {
        List.push_back(c);
        c->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop, bool CheckParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const auto n = static_cast<Integer>(list.size());
    auto it = std::find(list.begin(), list.end(), CurControl);
    // When CurControl is not in the list, the start is chosen so that the first step lands on the
    // first control going forward, or on the last going back.
    Integer start =
        it == list.end() ? (GoForward ? n - 1 : 0) : static_cast<Integer>(it - list.begin());
    Integer i = start;
    do {
        // Adding n before taking 1 away keeps the index from going negative: with n at 5, going
        // back from 0 gives 4.
        i = GoForward ? (i + 1) % n : (i + n - 1) % n;
        TWinControl* c = list[static_cast<std::size_t>(i)];
        if (c != CurControl && c->CanFocus() && (!CheckTabStop || c->TabStop()) &&
            (!CheckParent || c->Parent() == this))
            return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    // With tab stops ignored, the search is held to direct children; with them respected, it
    // covers all levels.
    if (TWinControl* c = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        c->SetFocus();
}

void TWinControl::SelectFirst() {
    if (TWinControl* c = FindNextControl(nullptr, true, true, false)) c->SetFocus();
}

bool TWinControl::CanFocus() const {
    TCustomForm* form = GetParentForm(this);
    if (!form) return false;
    // Every control up to the form must be visible and enabled. The form itself is not tested
    // here, which is why SetFocus asks it separately.
    for (const TControl* c = this; c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    TCustomForm* form = GetParentForm(this);
    if (!form || !CanFocus() || !form->CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    form->FocusControl(this);
}

bool TWinControl::Focused() const {
    TCustomForm* form = GetParentForm(this);
    return form && form->Active() && form->FocusedControl() == this && !form->FocusExiting();
}

void TWinControl::DoEnter() {
    if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
    if (FOnExit) FOnExit(this);
}

void TWinControl::CMEnter(TMessage&) { DoEnter(); }

void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::CMDialogKey(TMessage& Message) { Broadcast(Message); }

void TWinControl::CMFocusChanged(TMessage& Message) { Broadcast(Message); }

// ---------------------------------------------------------------- keys

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    if (FOnKeyDown) FOnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    if (FOnKeyUp) FOnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(Char& Key) {
    if (FOnKeyPress) FOnKeyPress(this, Key);
}

// With KeyPreview the form sees a key before the control it is meant for.
static TWinControl* PreviewForm(TWinControl* Control) {
    TCustomForm* form = GetParentForm(Control);
    // Leaving out the form itself keeps DoKeyDown, DoKeyUp and DoKeyPress from calling themselves
    // for the same form without end.
    return form && form != Control && form->KeyPreview() ? form : nullptr;
}

// Returns true when the key is used up, which keeps it from DefaultHandler. A handler does this by
// setting the key to 0. The key is written back to the message, so if the form changes it in its
// preview, the control sees the changed key.
bool TWinControl::DoKeyDown(TMessage& Message) {
    if (TWinControl* form = PreviewForm(this); form && form->DoKeyDown(Message)) return true;
    Word key = static_cast<Word>(Message.WParam);
    // With csNoStdEvents the handler is skipped, and the key goes on to DefaultHandler unless it
    // was 0 already.
    if (!ControlStyle().Contains(csNoStdEvents)) {
        KeyDown(key, KeyDataToShiftState(static_cast<Integer>(Message.LParam)));
        Message.WParam = key;
    }
    return key == 0;
}

bool TWinControl::DoKeyUp(TMessage& Message) {
    if (TWinControl* form = PreviewForm(this); form && form->DoKeyUp(Message)) return true;
    Word key = static_cast<Word>(Message.WParam);
    if (!ControlStyle().Contains(csNoStdEvents)) {
        KeyUp(key, KeyDataToShiftState(static_cast<Integer>(Message.LParam)));
        Message.WParam = key;
    }
    return key == 0;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
    if (TWinControl* form = PreviewForm(this); form && form->DoKeyPress(Message)) return true;
    // Works as DoKeyDown does, but with a character and without a shift state.
    Char key = static_cast<Char>(Message.WParam);
    if (!ControlStyle().Contains(csNoStdEvents)) {
        KeyPress(key);
        Message.WParam = key;
    }
    return key == 0;
}

void TWinControl::WMKeyDown(TMessage& Message) {
    if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message) {
    if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message) {
    if (!DoKeyPress(Message)) DefaultHandler(Message);
}

void TWinControl::WMGetDlgCode(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::WMSize(TMessage&) {
    // Children are laid out first, so that code run by Resize finds them in their new places.
    Realign();
    if (!IsLoading()) Resize();
}

// ---------------------------------------------------------------- notifications

void TWinControl::CMColorChanged(TMessage& Message) {
    // The base class goes first, so the control has dealt with its own change when the children
    // are told.
    inherited::Dispatch(Message);
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
    inherited::Dispatch(Message);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage&) { NotifyControls(CM_PARENTSHOWHINTCHANGED); }

void TWinControl::CMEnabledChanged(TMessage& Message) {
    // The focus has to leave before the rest of the change is handled, since a disabled control
    // cannot hold it.
    if (!Enabled())
        if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, false);
    inherited::Dispatch(Message);
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
    if (Visible()) {
        // CreateHandle and InsertControl pass over hidden children, so the window may have to be
        // made now. Hiding does not destroy it.
        if (Parent() && Parent()->HandleAllocated() && !IsLoading()) CreateHandle();
    } else if (TCustomForm* form = GetParentForm(this); form && form != this) {
        form->DefocusControl(this, false);
    }
    inherited::Dispatch(Message);
}

// ---------------------------------------------------------------- the window

HWND TWinControl::Handle() {
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded() {
    if (FHandle) return;
    // Parents get their windows first. That may already create this one, in which case
    // CreateHandle finds the handle and returns.
    if (Parent()) Parent()->HandleNeeded();
    CreateHandle();
}

void TWinControl::CreateHandle() {
    if (FHandle) return;
    CreateWnd();
    // The index and size are checked afresh at each step, because a new window's WM_SIZE can run
    // code that adds children. Children still loading are left to their own Loaded.
    for (std::size_t i = 0; i < FWinControls.size(); ++i) {
        TWinControl* c = FWinControls[i];
        if ((c->Visible() || c->IsDesigning()) && !c->IsLoading()) c->CreateHandle();
    }
}

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    FControlState.Include(csDestroyingHandle);
    // Windows inside this one go before it, the reverse of the order in CreateHandle.
    for (TWinControl* c : FWinControls)
        c->DestroyHandle();
    DestroyWnd();
    FControlState.Exclude(csDestroyingHandle);
}

void TWinControl::CreateWnd() {
    // The handle is stored before WM_SIZE is sent, so code that runs on it already finds the
    // window allocated.
    FHandle = Application->AllocateHandle(this);
    // A new window reports its size, as windows do when they are created.
    Perform(WM_SIZE, SIZE_RESTORED, MakeLParam(ClientWidth(), ClientHeight()));
    Invalidate();
}

void TWinControl::DestroyWnd() {
    Application->ReleaseHandle(FHandle);
    FHandle = nullptr;
}

void TWinControl::RecreateWnd() {
    // Without a window there is nothing to renew; the next CreateHandle uses the current settings
    // anyway.
    if (HandleAllocated()) Perform(CM_RECREATEWND);
}

void TWinControl::CMRecreateWnd(TMessage&) {
    FControlState.Include(csRecreating);
    try {
        DestroyHandle();
        // If the parent has no window now, this one waits until the parent's CreateHandle makes
        // it.
        if (!Parent() || Parent()->HandleAllocated()) CreateHandle();
    } catch (...) {
        FControlState.Exclude(csRecreating);
        throw;
    }
    FControlState.Exclude(csRecreating);
}

void TWinControl::SetDoubleBuffered(bool Value) {
    if (FDoubleBuffered == Value) return;
    FDoubleBuffered = Value;
    // A value of its own ends following the parent. Setting the value it already has returns
    // earlier and leaves that link as it is.
    FParentDoubleBuffered = false;
}

void TWinControl::SetParentBackground(bool Value) {
    if (ParentBackground() == Value) return;
    // The setting is kept as a control style flag rather than in a field, so the style is copied,
    // changed and set back.
    TControlStyle style = ControlStyle();
    if (Value)
        style.Include(TControlStyleFlag::csParentBackground);
    else
        style.Exclude(TControlStyleFlag::csParentBackground);
    SetControlStyle(style);
    Invalidate();
}

void TWinControl::Loaded() {
    inherited::Loaded();
    // Children read with this control keep their anchors against the client size
    // the form stores, whatever alignment made of this control since.
    const TPoint designed = FDesignSizeKnown ? FDesignSize : TPoint{ClientWidth(), ClientHeight()};
    // Cleared so that a later reading starts without the size of this one.
    FDesignSizeKnown = FDesignSizeRead = false;
    for (Integer i = 0; i < ControlCount(); ++i)
        if (TControl* c = Controls(i); c->FAnchorRulesPending) c->TakeAnchorRules(designed);
    // Anchors, tab places and the window are settled before the closing Realign, which moves
    // children by those anchors.
    FixupTabList();
    // With the parent still loading, the number stays pending for the parent's FixupTabList, which
    // needs those of all children together.
    if (FPendingTabOrder >= 0 && Parent() && !Parent()->IsLoading()) {
        const Integer t = FPendingTabOrder;
        FPendingTabOrder = -1;
        UpdateTabOrder(t);
    }
    if (Parent() && Parent()->HandleAllocated() && Visible()) CreateHandle();
    Realign();
}

// ---------------------------------------------------------------- painting

void TWinControl::Update() {
    if (TCustomForm* form = GetParentForm(this)) form->UpdateArea(VisibleWindowRect(), this);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::PaintArea(TSurfaceView Target, const TRect& Area) {
    TRect r;
    if (!Showing() || !HandleAllocated() || !IntersectRect(r, VisibleWindowRect(), Area)) return;
    PaintTree(Target, r);
}

// The union of both areas equals the child's own only when Area lies wholly inside it. For a child
// at 0 to 100, an area of 20 to 50 is covered, while 50 to 120 is not.
bool TWinControl::CoveredByChild(const TRect& Area) const {
    TRect r;
    for (const TWinControl* c : FWinControls)
        if (c->Showing() && c->HandleAllocated() && UnionRect(r, c->VisibleWindowRect(), Area) &&
            r == c->VisibleWindowRect())
            return true;
    return false;
}

void TWinControl::PaintTree(TSurfaceView Target, const TRect& Area) {
    // One control's failing paint is reported and the others still paint: the
    // window never stays half drawn, and nothing is marked again.
    auto paint = [&](TControl* C, TControlCanvas& Canvas, const TRect& R) {
        try {
            TControlCanvas::TPaintScope scope(Canvas, Target, C->WindowOrigin(), R);
            C->Paint();
        } catch (...) {
            Application->HandleException(C);
        }
    };
    // When one windowed child hides the whole area, neither this control's surface nor its
    // children without a window would show, so their painting is left out.
    if (!CoveredByChild(Area)) {
        ++FPaintCount;
        // The background follows the active style where the colour is a system one.
        if (!ControlStyle().Contains(csOpaque))
            FillSurface(Target, Area, StyleServices()->GetSystemColor(Color()));
        // A control without a canvas gets at most its background.
        if (TControlCanvas* canvas = ControlCanvas()) paint(this, *canvas, Area);
        // List order puts later controls over earlier ones, matching the reverse search in
        // ControlAtPos.
        for (TControl* c : FControls) {
            TRect r;
            if (!c->Showing() || !IntersectRect(r, c->VisibleWindowRect(), Area)) continue;
            ++c->FPaintCount;
            if (TControlCanvas* canvas = c->ControlCanvas()) paint(c, *canvas, r);
        }
    }
    // Windowed children come last and so cover the others. Each one decides again for its own part
    // of the area whether it is covered.
    for (TWinControl* c : FWinControls) {
        TRect r;
        if (c->Showing() && c->HandleAllocated() && IntersectRect(r, c->VisibleWindowRect(), Area))
            c->PaintTree(Target, r);
    }
}

// ---------------------------------------------------------------- custom and graphic controls

VCL_IMPLEMENT_CLASS(TCustomControl, "TCustomControl", )

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
    // The canvas belongs to this control and has to know it before the first paint, when PaintTree
    // gets it through ControlCanvas.
    FCanvas->SetControl(this);
}

TCustomControl::~TCustomControl() = default;

TCanvas* TCustomControl::Canvas() const { return FCanvas.get(); }

TControlCanvas* TCustomControl::ControlCanvas() { return FCanvas.get(); }

// Has a canvas but no window: the parent's PaintTree paints it from the list of controls without
// one, clipped to its visible part.
VCL_IMPLEMENT_CLASS(TGraphicControl, "TGraphicControl", )

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
    FCanvas->SetControl(this);
}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() const { return FCanvas.get(); }

TControlCanvas* TGraphicControl::ControlCanvas() { return FCanvas.get(); }

} // namespace vcl
