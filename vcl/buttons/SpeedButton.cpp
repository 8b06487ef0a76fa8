/*
 * Turns mouse and accelerator input into a button state and paints from it. The mouse handlers
 * keep FDragging and FPressInside, State combines these with Enabled and FDown, and Paint takes
 * frame, glyph image and text offset from that one result. A release inside the button runs Toggle
 * and then Click, and so does the accelerator. The buttons of a group share no object: the one
 * that goes down walks the parent's controls and releases the others.
 */
#include "vcl/buttons/SpeedButton.h"

#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/ControlLook.h"

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TSpeedButton, "TSpeedButton",
    .Publish({"Align", "Anchors", "Constraints"})
    .Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false)
    .Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0)
    .Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false)
    .Publish({"Caption", "Enabled"})
    .Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false)
    .Publish("Font")
    .Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph)
        .Stored(&TSpeedButton::IsCustomGlyph)
    .Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout)
        .Default(TButtonLayout::blGlyphLeft)
    .Property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1)
    .Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1)
    .Publish({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"})
    .Property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4)
    .Property("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent)
        .Default(true)
    .Publish({"Visible", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag",
              "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp",
              "OnStartDrag"})
    .Method("Click", &TSpeedButton::Click))
// clang-format on

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FGlyph([this] { Invalidate(); }) {
    SetBounds(0, 0, 23, 22);
    // csCaptureMouse keeps mouse messages coming while the button is held, so MouseMove can see
    // the pointer leave. csClickEvents is taken out because MouseUp calls Click itself, after
    // Toggle; with it the base would click as well.
    SetControlStyle(
        ControlStyle() + TControlStyle{TControlStyleFlag::csCaptureMouse} -
        TControlStyle{TControlStyleFlag::csSetCaption, TControlStyleFlag::csClickEvents});
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_DIALOGCHAR:
        // The return skips inherited, and Result 1 tells the sender that the character is used up.
        // Toggle runs before Click so that an OnClick handler reads the new Down, as it does after
        // MouseUp.
        if (Enabled() && Visible() && IsAccel(static_cast<Char>(Message.WParam), Caption())) {
            Toggle();
            Click();
            Message.Result = 1;
            return;
        }
        break;
    case CM_MOUSEENTER:
        FMouseInControl = true;
        if (FFlat || FDragging) Invalidate();
        break;
    case CM_MOUSELEAVE:
        FMouseInControl = false;
        if (FFlat || FDragging) Invalidate();
        break;
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        Invalidate();
        break;
    default:
        break;
    }
    inherited::Dispatch(Message);
}

// ---------------------------------------------------------------- properties

void TSpeedButton::SetAllowAllUp(bool Value) {
    if (FAllowAllUp == Value) return;
    FAllowAllUp = Value;
    // The whole group shares the setting.
    if (TWinControl* parent = Parent(); parent && FGroupIndex != 0)
        for (Integer i = 0; i < parent->ControlCount(); ++i)
            if (auto* b = dynamic_cast<TSpeedButton*>(parent->Controls(i));
                b && b != this && b->FGroupIndex == FGroupIndex)
                b->FAllowAllUp = Value;
}

void TSpeedButton::SetGroupIndex(Integer Value) {
    if (FGroupIndex == Value) return;
    FGroupIndex = Value;
    // A button outside a group cannot stay down, so FDown is dropped on leaving. Moving into
    // another group while down releases that group's down button instead.
    if (FGroupIndex == 0) FDown = false;
    UpdateExclusive();
    Invalidate();
}

void TSpeedButton::SetDown(bool Value) {
    // With GroupIndex 0 a request to go down is dropped, so code has to set GroupIndex before
    // Down.
    if (FGroupIndex == 0) Value = false;
    if (FDown == Value) return;
    // Value is false here, so this refuses to leave the group with no button down. While loading,
    // Down may be cleared regardless.
    if (FDown && !FAllowAllUp && !IsLoading()) return;
    FDown = Value;
    if (Value) UpdateExclusive();
    Invalidate();
}

void TSpeedButton::Loaded() {
    inherited::Loaded();
    // SetDown may have run before this button had a parent, when UpdateExclusive does nothing, so
    // the group is settled again here.
    if (FDown) UpdateExclusive();
}

void TSpeedButton::UpdateExclusive() {
    TWinControl* parent = Parent();
    if (!parent || FGroupIndex == 0 || !FDown) return;
    for (Integer i = 0; i < parent->ControlCount(); ++i)
        if (auto* b = dynamic_cast<TSpeedButton*>(parent->Controls(i));
            b && b != this && b->FGroupIndex == FGroupIndex && b->FDown) {
            // Written directly, because SetDown would refuse to raise the button without
            // AllowAllUp. With A down in group 1, pressing B sets B's FDown first and then clears
            // A's here.
            b->FDown = false;
            b->Invalidate();
        }
}

#define VCL_SPEED_SETTER(Name, Type, Field)                                                        \
    void TSpeedButton::Set##Name(Type Value) {                                                     \
        if (Field == Value) return;                                                                \
        Field = Value;                                                                             \
        Invalidate();                                                                              \
    }
VCL_SPEED_SETTER(Flat, bool, FFlat)
VCL_SPEED_SETTER(Transparent, bool, FTransparent)
VCL_SPEED_SETTER(Layout, TButtonLayout, FLayout)
VCL_SPEED_SETTER(Spacing, Integer, FSpacing)
#undef VCL_SPEED_SETTER

void TSpeedButton::SetMargin(Integer Value) {
    // Clamped before the comparison: -5 becomes -1, the centred setting, and causes no repaint
    // when the margin is -1 already.
    Value = std::max(-1, Value);
    if (FMargin == Value) return;
    FMargin = Value;
    Invalidate();
}

TButtonState TSpeedButton::State() const {
    // The order decides: disabled hides a press, and a press hides the down state. Dragging off
    // the button reaches the last line, so a grouped button that was down shows bsExclusive again
    // and another one bsUp.
    if (!Enabled()) return TButtonState::bsDisabled;
    if (FDragging && FPressInside) return TButtonState::bsDown;
    return FDown ? TButtonState::bsExclusive : TButtonState::bsUp;
}

// ---------------------------------------------------------------- mouse

void TSpeedButton::Toggle() {
    // A grouped button goes down; a down one comes up when the group allows it.
    if (FGroupIndex == 0) return;
    // A down button without AllowAllUp matches neither branch: it stays down, though the caller
    // still runs Click.
    if (FDown && FAllowAllUp) {
        FDown = false;
        Invalidate();
    } else if (!FDown) {
        FDown = true;
        UpdateExclusive();
        Invalidate();
    }
}

void TSpeedButton::Click() { inherited::Click(); }

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft || !Enabled() || IsDesigning()) return;
    FDragging = FPressInside = true;
    Repaint();
}

void TSpeedButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseMove(Shift, X, Y);
    if (!FDragging) return;
    const bool inside = PtInRect(ClientRect(), Point(X, Y));
    if (inside != FPressInside) {
        FPressInside = inside;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseUp(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft || !FDragging) return;
    // Both flags are cleared before Toggle and Click, so a handler that reads State sees the press
    // as over. A release outside cancels the press, and neither of them runs.
    FDragging = false;
    const bool inside = PtInRect(ClientRect(), Point(X, Y));
    FPressInside = false;
    Invalidate();
    if (!inside) return;
    Toggle();
    Click();
}

// ---------------------------------------------------------------- painting

void TSpeedButton::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const TButtonState state = State();
    const TRect client = ClientRect();
    const bool hot = FMouseInControl && !IsDesigning() && Enabled();
    // A button held down in its group takes the Pressed face even under the mouse, so Hot is left
    // to one that is up.
    const TLookState face = state == TButtonState::bsDisabled ? TLookState::Disabled
                            : state == TButtonState::bsDown || state == TButtonState::bsExclusive
                                ? TLookState::Pressed
                            : hot ? TLookState::Hot
                                  : TLookState::Normal;
    if (!FFlat || face == TLookState::Pressed || face == TLookState::Hot) {
        look.DrawButton(c, client, face, false);
    } else if (!FTransparent) {
        c.Brush()->SetColor(TControlLook::Own(Color(), clBtnFace, look.Face()));
        c.FillRect(client);
    } else if (IsDesigning()) {
        // A flat button shows its place in the designer.
        TControlLook::DrawFrame(c, client, look.Line());
    }
    TRect inner = client;
    InflateRect(inner, -1, -1);
    // The content moves one pixel right and down with the press: a 23 by 22 client gives (1, 1,
    // 22, 21), then (2, 2, 23, 22).
    if (state == TButtonState::bsDown || state == TButtonState::bsExclusive)
        OffsetRect(inner, 1, 1);
    TButtonGlyph::TContent content;
    content.Caption = Caption();
    content.Layout = FLayout;
    content.Margin = FMargin;
    content.Spacing = FSpacing;
    content.State = state;
    content.Font = Font();
    content.TextColor = TControlLook::Own(Font()->Color(), clWindowText, look.Button(face).Glyph);
    content.DisabledColor = look.DisabledText();
    FGlyph.Draw(c, inner, content);
}

} // namespace vcl
