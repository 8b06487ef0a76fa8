// TProgressBar: how far a task has come, as a bar that fills from Min to Max,
// in blocks or (Smooth) in one piece; State colours it for an error or a pause.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

enum class TProgressBarOrientation : std::uint8_t { pbHorizontal, pbVertical };
VCL_DECLARE_TYPEINFO(TProgressBarOrientation);
enum class TProgressBarState : std::uint8_t { pbsNormal, pbsError, pbsPaused };
VCL_DECLARE_TYPEINFO(TProgressBarState);

class TProgressBar : public TCustomControl {
    VCL_CLASS(TProgressBar, TCustomControl)
public:
    explicit TProgressBar(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;

    Integer Min() const { return FMin; }
    void SetMin(Integer Value);
    Integer Max() const { return FMax; }
    void SetMax(Integer Value);
    // Kept within Min..Max.
    Integer Position() const { return FPosition; }
    void SetPosition(Integer Value);
    Integer Step() const { return FStep; }
    void SetStep(Integer Value) { FStep = Value; }
    // Advances by Step (or Delta); past Max the bar starts again at Min.
    void StepIt();
    void StepBy(Integer Delta);
    TProgressBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TProgressBarOrientation Value);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value);
    TProgressBarState State() const { return FState; }
    void SetState(TProgressBarState Value);
    // clDefault: the style's accent (and field).
    TColor BarColor() const { return FBarColor; }
    void SetBarColor(TColor Value);
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor Value);

    // The filled part in client coordinates.
    TRect BarRect() const;

protected:
    void Paint() override;
    void Loaded() override;

private:
    Integer FMin = 0;
    Integer FMax = 100;
    Integer FPosition = 0;
    Integer FStep = 10;
    TProgressBarOrientation FOrientation = TProgressBarOrientation::pbHorizontal;
    bool FSmooth = false;
    TProgressBarState FState = TProgressBarState::pbsNormal;
    TColor FBarColor = clDefault;
    TColor FBackgroundColor = clDefault;
};

} // namespace vcl
