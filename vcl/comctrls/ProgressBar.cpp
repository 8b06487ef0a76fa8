/*
 * Draws a bar whose filled part stands for the place of FPosition between FMin and FMax. The range
 * setters pass the position through SetPosition again, which clamps it; while a form loads the
 * values are taken as they come, and Loaded clamps once at the end. StepIt and StepBy compute a
 * new position that wraps past the end. A change that affects the picture calls Invalidate, and
 * Paint then picks the colours and fills the rectangle that BarRect works out.
 */
#include "vcl/comctrls/ProgressBar.h"

#include "vcl/stdctrls/ControlLook.h"

#include <algorithm>

namespace vcl {

VCL_ENUM_TYPEINFO(TProgressBarOrientation, "pbHorizontal", "pbVertical")
VCL_ENUM_TYPEINFO(TProgressBarState, "pbsNormal", "pbsError", "pbsPaused")

// clang-format off
VCL_IMPLEMENT_CLASS(TProgressBar, "TProgressBar",
    .Publish({"Align", "Anchors", "Constraints"})
    .Property("BackgroundColor", &TProgressBar::BackgroundColor,
              &TProgressBar::SetBackgroundColor, TypeInfo_TColor())
        .Default(clDefault)
    .Property("BarColor", &TProgressBar::BarColor, &TProgressBar::SetBarColor, TypeInfo_TColor())
        .Default(clDefault)
    .Publish({"DragCursor", "DragKind", "DragMode"})
    .Property("Max", &TProgressBar::Max, &TProgressBar::SetMax).Default(100)
    .Property("Min", &TProgressBar::Min, &TProgressBar::SetMin).Default(0)
    .Property("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation)
        .Default(TProgressBarOrientation::pbHorizontal)
    .Property("Position", &TProgressBar::Position, &TProgressBar::SetPosition).Default(0)
    .Property("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth).Default(false)
    .Property("State", &TProgressBar::State, &TProgressBar::SetState)
        .Default(TProgressBarState::pbsNormal)
    .Property("Step", &TProgressBar::Step, &TProgressBar::SetStep).Default(10)
    .Publish({"Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch",
              "Visible", "TabOrder", "TabStop", "OnEnter", "OnExit", "OnDragDrop", "OnDragOver",
              "OnEndDrag", "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove",
              "OnMouseUp", "OnStartDrag"})
    .Method("StepIt", &TProgressBar::StepIt))
// clang-format on

TProgressBar::TProgressBar(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 150, 17);
    SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csOpaque} -
                    TControlStyle{TControlStyleFlag::csClickEvents});
}

void TProgressBar::Dispatch(TMessage& Message) {
    inherited::Dispatch(Message);
    // Paint uses other colours for a disabled bar, so it has to be drawn again.
    if (Message.Msg == CM_ENABLEDCHANGED) Invalidate();
}

void TProgressBar::SetMin(Integer Value) {
    if (FMin == Value) return;
    FMin = Value;
    // Brings the position into the new range: with Position 5, a Min of 20 moves it to 20. During
    // loading this waits, since Max may not have been read yet.
    if (!IsLoading()) SetPosition(FPosition);
    Invalidate();
}

void TProgressBar::SetMax(Integer Value) {
    if (FMax == Value) return;
    FMax = Value;
    // Lowering Max from 100 to 50 with Position 80 pulls the position back to 50.
    if (!IsLoading()) SetPosition(FPosition);
    Invalidate();
}

void TProgressBar::SetPosition(Integer Value) {
    // std::clamp needs its low bound not above its high one, so a Max below Min counts as Min:
    // with Min 10 and Max 0 every position becomes 10.
    if (!IsLoading()) Value = std::clamp(Value, FMin, std::max(FMin, FMax));
    if (FPosition == Value) return;
    FPosition = Value;
    Invalidate();
}

void TProgressBar::Loaded() {
    inherited::Loaded();
    FPosition = std::clamp(FPosition, FMin, std::max(FMin, FMax));
}

void TProgressBar::StepIt() { StepBy(FStep); }

// The sum is taken in 64 bits, so a large Delta can't overflow. With 0..100 and a step of 10, 90
// goes to 100 and stays there full, while 95 gives 105 and wraps to 5. A negative Delta stops at
// Min. The divisor is at least 1, so an empty range doesn't divide by zero.
void TProgressBar::StepBy(Integer Delta) {
    // Past the end the bar wraps round to the start, as a busy bar does.
    const Int64 next = Int64{FPosition} + Delta;
    SetPosition(next > FMax ? FMin + static_cast<Integer>((next - FMax) %
                                                          std::max<Int64>(1, Int64{FMax} - FMin))
                            : static_cast<Integer>(std::max<Int64>(next, FMin)));
}

// These values change just the look, so a repaint is enough and the position needs no new clamp.
#define VCL_PROGRESS_SETTER(Name, Type, Field)                                                     \
    void TProgressBar::Set##Name(Type Value) {                                                     \
        if (Field == Value) return;                                                                \
        Field = Value;                                                                             \
        Invalidate();                                                                              \
    }
VCL_PROGRESS_SETTER(Orientation, TProgressBarOrientation, FOrientation)
VCL_PROGRESS_SETTER(Smooth, bool, FSmooth)
VCL_PROGRESS_SETTER(State, TProgressBarState, FState)
VCL_PROGRESS_SETTER(BarColor, TColor, FBarColor)
VCL_PROGRESS_SETTER(BackgroundColor, TColor, FBackgroundColor)
#undef VCL_PROGRESS_SETTER

TRect TProgressBar::BarRect() const {
    TRect r = ClientRect();
    InflateRect(r, -1, -1);
    // The range and the product with the pixel size are 64-bit, as both can exceed an Integer. For
    // a client width of 150 the inside is 148 wide, so Position 50 in 0..100 fills 50 * 148 / 100
    // = 74 pixels. An empty or reversed range fills nothing. A vertical bar keeps its bottom and
    // grows upwards.
    const Int64 range = Int64{FMax} - FMin;
    const Int64 done = range > 0 ? Int64{FPosition} - FMin : 0;
    if (FOrientation == TProgressBarOrientation::pbHorizontal)
        r.Right = r.Left + static_cast<Integer>(range > 0 ? done * r.Width() / range : 0);
    else
        r.Top = r.Bottom - static_cast<Integer>(range > 0 ? done * r.Height() / range : 0);
    return r;
}

void TProgressBar::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const bool enabled = Enabled();
    const TLookState state = enabled ? TLookState::Normal : TLookState::Disabled;
    const TColor field = FBackgroundColor == clDefault ? look.Field(state).Face : FBackgroundColor;
    look.DrawField(c, ClientRect(), field, state);
    // Later lines win: an error or pause colour replaces BarColor, and the disabled colour
    // replaces them all.
    TColor bar = FBarColor == clDefault ? look.Highlight() : FBarColor;
    if (FState == TProgressBarState::pbsError) bar = RGB(218, 38, 38);
    if (FState == TProgressBarState::pbsPaused) bar = RGB(218, 170, 0);
    if (!enabled) bar = look.DisabledText();
    const TRect done = BarRect();
    c.Brush()->SetColor(bar);
    if (FSmooth) {
        c.FillRect(done);
        return;
    }
    // Blocks two thirds of the bar's thickness long, two pixels apart.
    const bool horizontal = FOrientation == TProgressBarOrientation::pbHorizontal;
    // A bar 15 thick gets blocks of 10, one every 12 pixels, so 74 filled pixels show seven blocks
    // with the last cut to 2. The minimum of 2 keeps blocks visible on a very thin bar.
    const Integer block = std::max(2, (horizontal ? done.Height() : done.Width()) * 2 / 3);
    if (horizontal)
        for (Integer x = done.Left; x < done.Right; x += block + 2)
            c.FillRect(Rect(x, done.Top, std::min(x + block, done.Right), done.Bottom));
    else
        for (Integer y = done.Bottom; y > done.Top; y -= block + 2)
            c.FillRect(Rect(done.Left, std::max(y - block, done.Top), done.Right, y));
}

} // namespace vcl
