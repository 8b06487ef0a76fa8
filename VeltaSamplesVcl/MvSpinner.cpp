/*
 * Turns mouse, wheel and keyboard input into steps of an integer and paints the result. Steps pass
 * through SetValue, where CanChange can refuse them before the value is stored and Change reports
 * them afterwards. Mouse handling also keeps hot and pressed flags, from which DrawButton picks
 * one of the face colours that UpdateButtonColors prepared. HitTest decides which button a point
 * belongs to, for clicks and hot tracking alike.
 */
#include "VeltaSamplesVcl/MvSpinner.h"

#include <vcl/Windows.h>

#include <algorithm>

using namespace vcl;

VCL_ENUM_TYPEINFO(TMvSpinnerArea, "saValue", "saMinusButton", "saPlusButton")

// clang-format off
VCL_IMPLEMENT_CLASS(TMvSpinner, "TMvSpinner",
    .Property("ButtonColor", &TMvSpinner::ButtonColor, &TMvSpinner::SetButtonColor,
              TypeInfo_TColor())
        .Default(clBtnFace)
    .Property("ButtonWidth", &TMvSpinner::ButtonWidth, &TMvSpinner::SetButtonWidth).Default(18)
    .Property("Increment", &TMvSpinner::Increment, &TMvSpinner::SetIncrement).Default(1)
    .Property("Value", &TMvSpinner::Value, &TMvSpinner::SetValue).NoDefault()
    .Property("OnChange", &TMvSpinner::OnChange, &TMvSpinner::SetOnChange)
    .Property("OnChanging", &TMvSpinner::OnChanging, &TMvSpinner::SetOnChanging)
    .Publish({"Color", "DragCursor", "DragMode", "Enabled", "Font"})
    .Publish("Height").Default(21)
    .Publish({"HelpContext", "Hint", "ParentColor"})
        // Declared true, yet every instance starts false: true is written too.
        .StoredAtDefault()
    .Publish({"ParentShowHint", "PopupMenu", "ShowHint", "TabOrder"})
    .Publish("TabStop").Default(true)
    .Publish("Visible")
    .Publish("Width").Default(85)
    .Publish({"OnClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown",
              "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDrag"}))
// clang-format on

TMvSpinner::TMvSpinner(TComponent* AOwner) : inherited(AOwner) {
    FButtonColor = clBtnFace;
    // Has to follow the assignment of FButtonColor, from which the other three shades are derived.
    UpdateButtonColors();
    // This 18, the increment of 1 and the size of 85 by 21 must agree with the defaults declared
    // above: a property at its declared default is left out of the form file, so it comes back as
    // whatever the constructor sets.
    FButtonWidth = 18;
    FValue = 0;
    FIncrement = 1;
    FMinusBtnDown = false;
    FOverMinusButton = false;
    FPlusBtnDown = false;
    FOverPlusButton = false;
    SetWidth(85);
    SetHeight(21);
    SetTabStop(true);
    SetParentColor(false);
    SetDoubleBuffered(true);
}

// ---------------------------------------------------------------- value

void TMvSpinner::SetValue(Integer Value) {
    if (Value == FValue) return;
    if (!CanChange(Value)) return;
    FValue = Value;
    Invalidate();
    Change();
}

// Goes through SetValue, so a step can be refused like any other change, and an amount of 0 ends
// there as an unchanged value.
void TMvSpinner::IncValue(Integer Amount) { SetValue(WrapAdd(FValue, Amount)); }

void TMvSpinner::DecValue(Integer Amount) { SetValue(WrapSub(FValue, Amount)); }

bool TMvSpinner::CanChange(Integer NewValue) {
    // Starts as true, so a missing handler, or one that leaves the flag alone, permits the change.
    bool allow = true;
    if (FOnChanging) FOnChanging(this, NewValue, allow);
    return allow;
}

void TMvSpinner::Change() {
    if (FOnChange) FOnChange(this);
}

void TMvSpinner::SetButtonColor(TColor Value) {
    if (Value == FButtonColor) return;
    FButtonColor = Value;
    UpdateButtonColors();
    Invalidate();
}

void TMvSpinner::SetButtonWidth(Integer Value) {
    if (Value == FButtonWidth) return;
    FButtonWidth = Value;
    Invalidate();
}

// ---------------------------------------------------------------- geometry and hot tracking

TPoint TMvSpinner::CursorPosition() const {
    TPoint p;
    GetCursorPos(p);
    return ScreenToClient(p);
}

// The plus area starts at Width - ButtonWidth, taken in 64 bits: any button
// width is valid, and a negative one must not wrap around to the left.
TMvSpinnerArea TMvSpinner::HitTest(Integer X, Integer Y) const {
    if (Y < 0 || Y >= Height()) return TMvSpinnerArea::saValue;
    // The left button is tested first and wins where the two overlap. With a width of 85 and
    // buttons of 18, minus covers x from 0 to 17 and plus from 67 to 84; a button width of 0
    // leaves neither.
    if (X >= 0 && X < FButtonWidth) return TMvSpinnerArea::saMinusButton;
    if (Int64{X} >= Int64{Width()} - FButtonWidth && X < Width())
        return TMvSpinnerArea::saPlusButton;
    return TMvSpinnerArea::saValue;
}

bool TMvSpinner::MouseOverArea(TMvSpinnerArea Area) const {
    return (Area == TMvSpinnerArea::saMinusButton && FOverMinusButton) ||
           (Area == TMvSpinnerArea::saPlusButton && FOverPlusButton);
}

void TMvSpinner::CheckHotTracking(const TPoint& P) {
    const TMvSpinnerArea area = HitTest(P);
    // Both flags are set before Repaint, which draws at once and reads them. Moves within one area
    // cause no repaint.
    FOverPlusButton = area == TMvSpinnerArea::saPlusButton;
    FOverMinusButton = area == TMvSpinnerArea::saMinusButton;
    if (area != FLastHotTrackArea) {
        FLastHotTrackArea = area;
        Repaint();
    }
}

// ---------------------------------------------------------------- input

void TMvSpinner::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        WMGetDlgCode(Message);
        break;
    case CM_ENABLEDCHANGED:
        CMEnabledChanged(Message);
        break;
    case CM_MOUSEENTER:
        CMMouseEnter(Message);
        break;
    case CM_MOUSELEAVE:
        CMMouseLeave(Message);
        break;
    default:
        inherited::Dispatch(Message);
    }
}

void TMvSpinner::WMGetDlgCode(TMessage& Message) {
    inherited::Dispatch(Message);
    // Set after the inherited handler so that it has the last word; it makes the arrow keys arrive
    // in KeyDown instead of moving the focus in a dialog.
    Message.Result = DLGC_WANTARROWS;
}

void TMvSpinner::CMEnabledChanged(TMessage& Message) {
    inherited::Dispatch(Message);
    Refresh();
}

void TMvSpinner::CMMouseEnter(TMessage& Message) {
    inherited::Dispatch(Message);
    CheckHotTracking(CursorPosition());
}

void TMvSpinner::CMMouseLeave(TMessage& Message) {
    inherited::Dispatch(Message);
    FOverPlusButton = false;
    FOverMinusButton = false;
    // The flags are already cleared, so this paints the plain face; nothing needs repainting if no
    // button was hot.
    if (FLastHotTrackArea != TMvSpinnerArea::saValue) Repaint();
    FLastHotTrackArea = TMvSpinnerArea::saValue;
}

void TMvSpinner::DoEnter() {
    inherited::DoEnter();
    // Paint shows a focus rectangle only while focused, so gaining and losing the focus both call
    // for a refresh.
    Refresh();
}

void TMvSpinner::DoExit() {
    inherited::DoExit();
    Refresh();
}

void TMvSpinner::KeyDown(Word& Key, TShiftState Shift) {
    // Runs first so that an OnKeyDown handler can set Key to 0 and so suppress the step.
    inherited::KeyDown(Key, Shift);
    switch (Key) {
    case VK_LEFT:
    case VK_DOWN:
        DecValue(FIncrement);
        break;
    case VK_UP:
    case VK_RIGHT:
        IncValue(FIncrement);
        break;
    default:
        break;
    }
}

// Marks the button as pressed for painting; the value does not move until MouseUp. In the designer
// the control does not take the focus.
void TMvSpinner::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (!IsDesigning()) SetFocus();
    const TMvSpinnerArea area = HitTest(X, Y);
    if (Button == TMouseButton::mbLeft && area != TMvSpinnerArea::saValue) {
        FMinusBtnDown = area == TMvSpinnerArea::saMinusButton;
        FPlusBtnDown = area == TMvSpinnerArea::saPlusButton;
        Refresh();
    }
}

void TMvSpinner::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseUp(Button, Shift, X, Y);
    const TMvSpinnerArea area = HitTest(X, Y);
    if (Button != TMouseButton::mbLeft) return;
    // The place of release decides the step; letting go over the value area changes nothing.
    if (area == TMvSpinnerArea::saPlusButton)
        IncValue(FIncrement);
    else if (area == TMvSpinnerArea::saMinusButton)
        DecValue(FIncrement);
    // Cleared whatever the area, so a button left by dragging does not stay drawn as pressed.
    FMinusBtnDown = false;
    FPlusBtnDown = false;
    Refresh();
}

void TMvSpinner::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseMove(Shift, X, Y);
    CheckHotTracking(Point(X, Y));
}

// The inherited result is dropped: the step is taken and the wheel turn reported as handled in
// either case.
bool TMvSpinner::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    inherited::DoMouseWheelDown(Shift, MousePos);
    DecValue(FIncrement);
    return true;
}

bool TMvSpinner::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    inherited::DoMouseWheelUp(Shift, MousePos);
    IncValue(FIncrement);
    return true;
}

// ---------------------------------------------------------------- painting

void TMvSpinner::UpdateButtonColors() {
    // ColorToRGB resolves system colours to real ones, with red in the lowest byte. The shades are
    // held within 0 to 255: a channel of 240 becomes 210 when pressed and 255, not 270, when hot.
    const Cardinal c = static_cast<Cardinal>(ColorToRGB(FButtonColor));
    const Integer r = c & 255, g = (c >> 8) & 255, b = (c >> 16) & 255;
    FButtonColorDown = RGB(std::max(r - 30, 0), std::max(g - 30, 0), std::max(b - 30, 0));
    FButtonColorDisabled = RGB(r, r, r);
    FButtonColorHot = RGB(std::min(r + 30, 255), std::min(g + 30, 255), std::min(b + 30, 255));
}

void TMvSpinner::Paint() {
    inherited::Paint();
    const Int64 w = Width(), h = Height(), bw = FButtonWidth;
    DrawFrame();
    DrawValue();
    // The faces lie inside the frame lines: at 85 by 21 with buttons of 18, minus gets (1, 1, 17,
    // 20) and plus (68, 1, 84, 20).
    DrawButton(TMvSpinnerArea::saMinusButton, FMinusBtnDown, MvRect(1, 1, bw - 1, h - 1));
    DrawButton(TMvSpinnerArea::saPlusButton, FPlusBtnDown, MvRect(w - bw + 1, 1, w - 1, h - 1));
    // Comes after DrawValue, whose fill would otherwise cover the rectangle.
    if (Focused()) {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->DrawFocusRect(MvRect(bw + 1, 2, w - bw - 1, h - 2));
    }
}

void TMvSpinner::DrawFrame() {
    TCanvas& c = *Canvas();
    const Int64 w = Width(), h = Height(), bw = FButtonWidth;
    c.Pen()->SetColor(clBtnShadow);
    // A clear brush makes Rectangle draw just the outline; the solid style is restored below for
    // the fills that follow.
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.Rectangle(ClientRect());
    const Integer left = MvCoord(bw - 1), right = MvCoord(w - bw), bottom = MvCoord(h - 1);
    c.MoveTo(left, 1);
    c.LineTo(left, bottom);
    c.MoveTo(right, 1);
    c.LineTo(right, bottom);
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
}

void TMvSpinner::DrawValue() {
    TCanvas& c = *Canvas();
    const Int64 w = Width(), h = Height(), bw = FButtonWidth;
    c.SetFont(Font());
    SetTextAlign(c.Handle(), TA_CENTER);
    // (BW - 1, 0, W - BW + 1, H) shrunk by one pixel on every side.
    const TRect r = MvRect(bw, 1, w - bw, h - 1);
    const String s = IntToStr(FValue);
    // Centres the text vertically: with r from 1 to 20 and text 13 high, y is 1 + 6 / 2 = 4.
    const Int64 y = r.Top + (Int64{r.Bottom} - r.Top - c.TextHeight(s)) / 2;
    if (!Enabled()) c.Font()->SetColor(clBtnShadow);
    c.Brush()->SetColor(Color());
    c.TextRect(r, static_cast<Integer>(w / 2), MvCoord(y), s);
}

void TMvSpinner::DrawButton(TMvSpinnerArea Area, bool Pressed, const TRect& R) {
    TCanvas& c = *Canvas();
    const Int64 w = Width(), h2 = Height() / 2, bw = FButtonWidth, b2 = bw / 2;
    const bool enabled = Enabled();
    TColor face = FButtonColorDisabled;
    // Disabled outranks pressed, and pressed outranks hot.
    if (enabled)
        face = Pressed ? FButtonColorDown : MouseOverArea(Area) ? FButtonColorHot : FButtonColor;
    c.Brush()->SetColor(face);
    c.FillRect(R);
    const TColor glyph = enabled ? clHotLight : clBtnShadow;
    c.Pen()->SetColor(glyph);
    c.Brush()->SetColor(glyph);
    // The glyphs sit where the control's size puts them, whatever face R was given.
    if (Area == TMvSpinnerArea::saMinusButton) {
        c.Rectangle(MvRect(4, h2 - 1, bw - 4, h2 + 1));
    } else {
        // The plus sign is two crossing bars. At 85 by 21 with buttons of 18 they are (71, 9, 81,
        // 11) and (75, 5, 77, 15), each ten pixels long and two thick.
        c.Rectangle(MvRect(w - bw + 4, h2 - 1, w - 4, h2 + 1));
        c.Rectangle(MvRect(w - b2 - 1, h2 - (b2 - 4), w - b2 + 1, h2 + (b2 - 4)));
    }
    c.Pen()->SetColor(clWindowText);
    c.Brush()->SetColor(clWindow);
}
