// The design surface: the designed form inside a scroll box, under a
// transparent sheet (TDesignSurface) that paints the dot grid, the selection's
// handles and the rubber band, and hands the mouse and the keys to the form
// designer.
#pragma once

#include <designide/FormDesigner.h>
#include <vcl/ExtCtrls.h>

#include <functional>

namespace designer {

using namespace vcl;

class TDesignSurface;

// The scroll box the designed form sits in, with a caption bar above it.
class TSurfaceBox : public TScrollBox {
    VCL_CLASS(TSurfaceBox, TScrollBox)
public:
    explicit TSurfaceBox(TComponent* AOwner);
    ~TSurfaceBox() override;

    // Shows Designer's form (null: none) at the top left of the box.
    void SetDesigner(TFormDesigner* Designer);
    TDesignSurface* Sheet() const { return FSheet; }
    // Follows the designed form's size and caption.
    void Follow();

    static constexpr Integer Margin = 12;
    static constexpr Integer CaptionHeight = 22;

protected:
    void Paint() override;

private:
    TWinControl* FHost = nullptr; // holds the form, shifted so it shows at the margin
    TDesignSurface* FSheet = nullptr;
    TFormDesigner* FDesigner = nullptr;
};

class TDesignSurface : public TCustomControl {
    VCL_CLASS(TDesignSurface, TCustomControl)
public:
    explicit TDesignSurface(TComponent* AOwner);

    void SetDesigner(TFormDesigner* Designer) { FDesigner = Designer; }
    TFormDesigner* Designer() const { return FDesigner; }
    void Dispatch(TMessage& Message) override;
    // The left button is down on the form: a drag, a sizing or a band goes on.
    bool Pressed() const { return FPressed; }

    // The palette's chosen class, which a click drops; null for none.
    std::function<TClass()> DropClass;
    std::function<void(TComponent* Dropped)> OnDropped;
    std::function<void(TComponent* Component, const TPoint& ScreenPos)> OnContextMenu;
    // Anything the mouse or the keys did to the designed form.
    std::function<void()> OnChanged;

protected:
    void Paint() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void Forward(TMessage& Message);
    void PaintGrid(TCanvas& C);
    void PaintHandles(TCanvas& C, TControl* Control, bool Single);

    TFormDesigner* FDesigner = nullptr;
    TRect FBand{}; // the rubber band being drawn, in form coordinates
    TPoint FBandStart{};
    bool FBanding = false;
    bool FPressed = false;
    TControl* FForwarded = nullptr; // a control that keeps its own clicks, until the release
};

// The control of the designed form at P (form coordinates) and P in its
// client coordinates; the form itself where there is no control.
TControl* DesignedControlAt(TCustomForm* Form, const TPoint& P, TPoint& Local);

} // namespace designer
