// TTouchManager: the gestures and tablet options a control stores. Nothing here
// acts on them; forms keep what they store and write it back.
#pragma once

#include "vcl/classes/Component.h"

#include <optional>

namespace vcl {

// The name list in TouchManager.cpp follows the order of these values, so a new one needs its name
// at the same place there.
enum class TInteractiveGesture : std::uint8_t {
    igZoom,
    igPan,
    igRotate,
    igTwoFingerTap,
    igPressAndTap
};
using TInteractiveGestures = TSet<TInteractiveGesture>;
VCL_DECLARE_TYPEINFO(TInteractiveGesture);
VCL_DECLARE_TYPEINFO(TInteractiveGestures);

enum class TInteractiveGestureOption : std::uint8_t {
    igoPanSingleFingerHorizontal,
    igoPanSingleFingerVertical,
    igoPanInertia,
    igoPanGutter,
    igoParentPassthrough
};
using TInteractiveGestureOptions = TSet<TInteractiveGestureOption>;
VCL_DECLARE_TYPEINFO(TInteractiveGestureOption);
VCL_DECLARE_TYPEINFO(TInteractiveGestureOptions);

enum class TTabletOption : std::uint8_t {
    toPenBarrelFeedback,
    toPenTapFeedback,
    toPressAndHold,
    toSmoothScrolling,
    toTouchSwitch,
    toTouchUIForceOff,
    toTouchUIForceOn
};
using TTabletOptions = TSet<TTabletOption>;
VCL_DECLARE_TYPEINFO(TTabletOption);
VCL_DECLARE_TYPEINFO(TTabletOptions);

// Three of the settings are optionals, which lets an empty set that a form gave be told from one
// it never mentioned. The fourth is a plain flag compared with its default.
class TTouchManager : public TPersistent {
    VCL_CLASS(TTouchManager, TPersistent)
public:
    TTouchManager() = default;
    void Assign(const TPersistent* Source) override;

    // Each set is stored once it was given, whatever its value.
    TInteractiveGestures InteractiveGestures() const {
        // A set not given reads as empty, just like one given as empty; only the matching Stored
        // method tells them apart.
        return FGestures.value_or(TInteractiveGestures{});
    }
    // Giving an empty set still counts as giving it. Only Assign from an object without the set
    // takes it back to not given.
    void SetInteractiveGestures(TInteractiveGestures Value) { FGestures = Value; }
    bool IsInteractiveGesturesStored() const { return FGestures.has_value(); }
    TInteractiveGestureOptions InteractiveGestureOptions() const {
        return FGestureOptions.value_or(TInteractiveGestureOptions{});
    }
    void SetInteractiveGestureOptions(TInteractiveGestureOptions Value) { FGestureOptions = Value; }
    bool IsInteractiveGestureOptionsStored() const { return FGestureOptions.has_value(); }
    bool ParentTabletOptions() const { return FParentTabletOptions; }
    void SetParentTabletOptions(bool Value) { FParentTabletOptions = Value; }
    TTabletOptions TabletOptions() const { return FTabletOptions.value_or(TTabletOptions{}); }
    void SetTabletOptions(TTabletOptions Value) { FTabletOptions = Value; }
    bool IsTabletOptionsStored() const { return FTabletOptions.has_value(); }

private:
    std::optional<TInteractiveGestures> FGestures;
    std::optional<TInteractiveGestureOptions> FGestureOptions;
    // Must agree with the Default(true) in the registration: the default is what a form may leave
    // out, so a new object has to start with it.
    bool FParentTabletOptions = true;
    std::optional<TTabletOptions> FTabletOptions;
};

} // namespace vcl
