/*
 * Steps a bounded whole number with two arrow buttons and keeps it in step with the text of an
 * associated control. A press picks an arrow, steps once and starts a timer that goes on stepping
 * while the button is held. Each step reads its starting value back from the associate's text,
 * moves it by the increment, stops or wraps at the range's ends, asks OnChanging and then writes
 * the formatted number back. FPosition is the stored copy, used when there is no associate or its
 * text is no number. While the component loads, setters only store values; Loaded then clamps the
 * position and shows it.
 */
#include "vcl/comctrls/UpDown.h"

#include "vcl/Forms.h"

#include <algorithm>

namespace vcl {

VCL_ENUM_TYPEINFO(TUDBtnType, "btNext", "btPrev")
VCL_ENUM_TYPEINFO(TUDAlignButton, "udLeft", "udRight")
VCL_ENUM_TYPEINFO(TUDOrientation, "udHorizontal", "udVertical")

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomUpDown, "TCustomUpDown", )

VCL_IMPLEMENT_CLASS(TUpDown, "TUpDown",
    .Property("AlignButton", &TUpDown::AlignButton, &TUpDown::SetAlignButton)
        .Default(TUDAlignButton::udRight)
    .Publish("Anchors")
    .Property("Associate", &TUpDown::Associate, &TUpDown::SetAssociate)
    .Property("ArrowKeys", &TUpDown::ArrowKeys, &TUpDown::SetArrowKeys).Default(true)
    .Publish({"Constraints", "Enabled"})
    .Property("Increment", &TUpDown::Increment, &TUpDown::SetIncrement).Default(1)
    .Property("Max", &TUpDown::Max, &TUpDown::SetMax).Default(100)
    .Property("Min", &TUpDown::Min, &TUpDown::SetMin).Default(0)
    .Property("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation)
        .Default(TUDOrientation::udVertical)
    .Publish({"ParentShowHint", "PopupMenu"})
    .Property("Position", &TUpDown::Position, &TUpDown::SetPosition).Default(0)
    .Publish({"ShowHint", "TabOrder", "TabStop"})
    .Property("Thousands", &TUpDown::Thousands, &TUpDown::SetThousands).Default(true)
    .Publish("Visible")
    .Property("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap).Default(false)
    .Property("OnChanging", &TUpDown::OnChanging, &TUpDown::SetOnChanging)
    .Property("OnClick", &TUpDown::OnClick, &TUpDown::SetOnClick)
    .Publish({"OnEnter", "OnExit", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown",
              "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag"}))
// clang-format on

TCustomUpDown::TCustomUpDown(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 17, 25);
    // Click here is run by Step, with the arrow as its argument, so the control's own click events
    // are off. Without csDoubleClicks the second press of a quick pair arrives as a plain press
    // and steps too.
    SetControlStyle(ControlStyle() - TControlStyle{TControlStyleFlag::csClickEvents,
                                                   TControlStyleFlag::csDoubleClicks});
}

TCustomUpDown::~TCustomUpDown() {
    // The timer's callback holds this, so it must not outlive the object.
    StopRepeat();
    SetAssociate(nullptr);
}

void TCustomUpDown::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_ENABLEDCHANGED) {
        inherited::Dispatch(Message);
        // Paint picks the disabled look from Enabled(), so both arrows need drawing again.
        Invalidate();
        return;
    }
    inherited::Dispatch(Message);
}

// ---------------------------------------------------------------- properties

void TCustomUpDown::SetAssociate(TWinControl* Value) {
    if (Value == FAssociate) return;
    if (FAssociate) FAssociate->RemoveFreeNotification(this);
    FAssociate = Value;
    if (!Value) return;
    // Asks to hear when the associate is destroyed; Notification then clears the pointer before
    // anything can use it.
    Value->FreeNotification(this);
    // Bounds read by the loader are kept as they are, and Loaded shows the text later.
    if (IsLoading()) return;
    AlignToAssociate();
    ShowPosition();
}

// Carves the buttons' width out of the associate, so the pair fills the space it had alone. The
// caller makes sure FAssociate is not null.
void TCustomUpDown::AlignToAssociate() {
    TWinControl* a = FAssociate;
    // Bounds are relative to the parent, so both controls must share one before any are copied.
    if (Parent() != a->Parent()) SetParent(a->Parent());
    const Integer w = Width();
    if (FAlignButton == TUDAlignButton::udRight) {
        // Placed before the associate shrinks, because the sum needs its full width. With Left 10,
        // Width 121 and w 17 the buttons start at 114, and the associate then narrows to 104 and
        // ends there.
        SetBounds(a->Left() + a->Width() - w, a->Top(), w, a->Height());
        a->SetWidth(a->Width() - w);
    } else {
        SetBounds(a->Left(), a->Top(), w, a->Height());
        a->SetBounds(a->Left() + w, a->Top(), a->Width() - w, a->Height());
    }
}

void TCustomUpDown::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // Only the pointer is dropped; going through SetAssociate would call back into the control
    // that is being destroyed.
    if (Operation == TOperation::opRemove && AComponent == FAssociate) FAssociate = nullptr;
}

void TCustomUpDown::SetAlignButton(TUDAlignButton Value) {
    if (FAlignButton == Value) return;
    FAlignButton = Value;
    if (FAssociate && !IsLoading()) AlignToAssociate();
}

void TCustomUpDown::SetMin(Integer Value) {
    if (FMin == Value) return;
    FMin = Value;
    // Pulls the position into the new range: raising Min from 0 to 20 turns a position of 5 into
    // 20. During loading the other limit may not be read yet, so this waits for Loaded.
    if (!IsLoading()) SetPosition(FPosition);
}

void TCustomUpDown::SetMax(Integer Value) {
    if (FMax == Value) return;
    FMax = Value;
    if (!IsLoading()) SetPosition(FPosition);
}

void TCustomUpDown::SetOrientation(TUDOrientation Value) {
    if (FOrientation == Value) return;
    FOrientation = Value;
    Invalidate();
}

void TCustomUpDown::SetThousands(bool Value) {
    if (FThousands == Value) return;
    FThousands = Value;
    if (!IsLoading()) ShowPosition();
}

// The associate's text wins over FPosition, so a typed number counts at once. Separators are
// stripped first: "1,250" reads as 1250, which a range of 0 to 100 then limits to 100. Text that
// does not parse, such as an empty field, gives FPosition.
Integer TCustomUpDown::Position() const {
    if (!FAssociate || IsLoading()) return FPosition;
    String digits;
    for (char c : FAssociate->Text())
        if (c != ',' && c != ' ') digits += c;
    Integer value = 0;
    if (!TryStrToInt(digits, value)) return FPosition;
    // Min may exceed Max; sorting the two keeps the bounds in the order std::clamp requires.
    return std::clamp(value, std::min(FMin, FMax), std::max(FMin, FMax));
}

void TCustomUpDown::SetPosition(Integer Value) {
    // A value being loaded is stored unclamped, since the range may still be incomplete.
    if (!IsLoading()) Value = std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
    FPosition = Value;
    if (!IsLoading()) ShowPosition();
}

String TCustomUpDown::PositionText(Integer Value) const {
    // Widened before negating, because the lowest Integer has no positive counterpart in its own
    // type.
    String digits = IntToStr(Value < 0 ? -Int64{Value} : Value);
    // Works from the right so that earlier insertions don't shift later ones: 1234567 becomes
    // 1234,567 and then 1,234,567. The sign is added afterwards, otherwise -100 would get a comma
    // behind its minus.
    if (FThousands)
        for (Integer i = static_cast<Integer>(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(static_cast<std::size_t>(i), ",");
    return Value < 0 ? "-" + digits : digits;
}

void TCustomUpDown::ShowPosition() {
    // Only a change of the text reaches the associate, so its OnChange runs
    // exactly when what it shows changes.
    if (FAssociate && FAssociate->Text() != PositionText(FPosition))
        FAssociate->SetTextProp(PositionText(FPosition));
}

void TCustomUpDown::Loaded() {
    inherited::Loaded();
    FPosition = std::clamp(FPosition, std::min(FMin, FMax), std::max(FMin, FMax));
    ShowPosition();
}

// ---------------------------------------------------------------- stepping

bool TCustomUpDown::CanChange() {
    bool allow = true;
    if (FOnChanging) FOnChanging(this, allow);
    return allow;
}

void TCustomUpDown::Click(TUDBtnType Button) {
    if (FOnClick) FOnClick(this, Button);
}

// OnChanging is asked only if the value would really move, and its refusal also skips Click. At a
// limit without Wrap nothing moves, yet Click still runs.
void TCustomUpDown::Step(TUDBtnType Button) {
    const Integer lo = std::min(FMin, FMax), hi = std::max(FMin, FMax);
    const Integer current = Position();
    // Int64 keeps both the negation and the sum below from overflowing near the ends of Integer.
    const Int64 step = Button == TUDBtnType::btNext ? FIncrement : -Int64{FIncrement};
    Int64 next = current + step;
    // Wrapping lands on the opposite end and drops the excess: in 0 to 100, going up 30 from 90
    // gives 0 with Wrap and 100 without.
    if (next > hi) next = FWrap ? lo : hi;
    if (next < lo) next = FWrap ? hi : lo;
    // A number typed into the associate is where the step starts.
    FPosition = current;
    if (next != current) {
        if (!CanChange()) return;
        SetPosition(static_cast<Integer>(next));
    } else {
        // The value stays, but typed text may still need rewriting, for instance when it was out
        // of range or lacked separators.
        ShowPosition();
    }
    Click(Button);
}

// ---------------------------------------------------------------- mouse and painting

TRect TCustomUpDown::ArrowRect(TUDBtnType Button) const {
    const TRect c = ClientRect();
    const bool next = Button == TUDBtnType::btNext;
    if (FOrientation == TUDOrientation::udVertical) {
        // An odd pixel goes to the second half: a height of 25 gives 12 rows above and 13 below,
        // with no gap between them.
        const Integer mid = c.Height() / 2;
        return next ? Rect(c.Left, c.Top, c.Right, mid) : Rect(c.Left, mid, c.Right, c.Bottom);
    }
    const Integer mid = c.Width() / 2;
    return next ? Rect(mid, c.Top, c.Right, c.Bottom) : Rect(c.Left, c.Top, mid, c.Bottom);
}

namespace {

// A held arrow steps again after a pause, then at a steady pace.
constexpr Cardinal RepeatDelay = 400;
constexpr Cardinal RepeatInterval = 100;

} // namespace

void TCustomUpDown::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft && !IsDesigning() && Enabled()) {
        // Whatever is not on the btNext arrow counts as btPrev, so a press always has an arrow.
        FPressedButton = PtInRect(ArrowRect(TUDBtnType::btNext), Point(X, Y)) ? TUDBtnType::btNext
                                                                              : TUDBtnType::btPrev;
        FPressed = FPressInside = true;
        // Shows the arrow pressed before Step runs the event handlers, which may take a while.
        Repaint();
        Step(FPressedButton);
        StartRepeat(RepeatDelay);
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomUpDown::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    // Off its arrow a held button rests; back on it, it goes on.
    if (FPressed) FPressInside = PtInRect(ArrowRect(FPressedButton), Point(X, Y));
    inherited::MouseMove(Shift, X, Y);
}

void TCustomUpDown::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // FPressed limits this to a press that began on the arrows; releasing another button leaves
    // the repeat running.
    if (Button == TMouseButton::mbLeft && FPressed) {
        FPressed = false;
        StopRepeat();
        Repaint();
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

void TCustomUpDown::StartRepeat(Cardinal Interval) {
    StopRepeat();
    FRepeatTimer = Application->SetTimer(Interval, [this, Interval] {
        // A press can end without MouseUp, by disabling the control or losing the capture, so each
        // tick checks before it steps.
        if (!FPressed || !Enabled() || !MouseCapture()) {
            FPressed = false;
            StopRepeat();
            Invalidate();
            return;
        }
        if (Interval != RepeatInterval) StartRepeat(RepeatInterval);
        if (FPressInside) Step(FPressedButton);
    });
}

void TCustomUpDown::StopRepeat() {
    // Zero means no timer is running, which lets this be called at any time, also twice in a row.
    if (FRepeatTimer) Application->KillTimer(FRepeatTimer);
    FRepeatTimer = 0;
}

void TCustomUpDown::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const bool vertical = FOrientation == TUDOrientation::udVertical;
    for (TUDBtnType b : {TUDBtnType::btNext, TUDBtnType::btPrev}) {
        // FPressInside is not consulted, so a held arrow stays drawn as pressed when the mouse
        // leaves it, and MouseMove needs no repaint.
        const TLookState state = !Enabled()                        ? TLookState::Disabled
                                 : FPressed && FPressedButton == b ? TLookState::Pressed
                                                                   : TLookState::Normal;
        const TRect r = ArrowRect(b);
        look.DrawButton(c, r, state, false);
        const TArrowDirection d = b == TUDBtnType::btNext
                                      ? (vertical ? TArrowDirection::Up : TArrowDirection::Right)
                                      : (vertical ? TArrowDirection::Down : TArrowDirection::Left);
        TControlLook::DrawArrow(c, r, d, look.Button(state).Glyph);
    }
}

} // namespace vcl
