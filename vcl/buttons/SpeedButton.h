// TSpeedButton: a windowless tool button with a glyph and a caption. With a
// GroupIndex the buttons of one parent and group act as radio buttons that
// stay down (AllowAllUp lets the down one come up again); Flat buttons show
// their frame only under the mouse or while down. It takes no focus; the
// caption's accelerator clicks it from the keyboard.
#pragma once

#include "vcl/Controls.h"
#include "vcl/buttons/ButtonGlyph.h"

namespace vcl {

class TSpeedButton : public TGraphicControl {
    VCL_CLASS(TSpeedButton, TGraphicControl)
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    void Dispatch(TMessage& Message) override;
    void Click() override;

    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    // 0: a plain button that comes up when released.
    Integer GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Integer Value);
    // Only grouped buttons stay down; a down one comes up from code only with
    // AllowAllUp (or when another of its group goes down).
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    // Flat buttons let the parent show through.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TBitmap* Glyph() const { return FGlyph.Glyph(); }
    void SetGlyph(TBitmap* Value) { FGlyph.SetGlyph(Value); }
    TNumGlyphs NumGlyphs() const { return FGlyph.NumGlyphs(); }
    void SetNumGlyphs(TNumGlyphs Value) { FGlyph.SetNumGlyphs(Value); }
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer Value);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer Value);
    bool IsCustomGlyph() const { return !FGlyph.Glyph()->Empty(); }

    // How the button draws now.
    TButtonState State() const;
    bool MouseInControl() const { return FMouseInControl; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void Loaded() override;

private:
    // The others of the group come up when this one goes down.
    void UpdateExclusive();
    void Toggle();

    TButtonGlyph FGlyph;
    bool FAllowAllUp = false;
    Integer FGroupIndex = 0;
    bool FDown = false;
    bool FFlat = false;
    bool FTransparent = true;
    TButtonLayout FLayout = TButtonLayout::blGlyphLeft;
    Integer FMargin = -1;
    Integer FSpacing = 4;
    bool FDragging = false; // the left button went down here
    bool FPressInside = false;
    bool FMouseInControl = false;
};

} // namespace vcl
