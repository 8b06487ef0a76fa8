/*
 * Registers the names and properties through which forms read and write a control's touch
 * settings, and copies those settings between objects. The three set properties are written
 * according to whether they were given, the parent flag according to its default.
 */
#include "vcl/controls/TouchManager.h"

namespace vcl {

// These names follow the order of the enumerators in the header; keep the two lists in step when
// adding a value.
VCL_ENUM_TYPEINFO(TInteractiveGesture, "igZoom", "igPan", "igRotate", "igTwoFingerTap",
                  "igPressAndTap")
VCL_SET_TYPEINFO(TInteractiveGestures, TInteractiveGesture)
VCL_ENUM_TYPEINFO(TInteractiveGestureOption, "igoPanSingleFingerHorizontal",
                  "igoPanSingleFingerVertical", "igoPanInertia", "igoPanGutter",
                  "igoParentPassthrough")
VCL_SET_TYPEINFO(TInteractiveGestureOptions, TInteractiveGestureOption)
VCL_ENUM_TYPEINFO(TTabletOption, "toPenBarrelFeedback", "toPenTapFeedback", "toPressAndHold",
                  "toSmoothScrolling", "toTouchSwitch", "toTouchUIForceOff", "toTouchUIForceOn")
VCL_SET_TYPEINFO(TTabletOptions, TTabletOption)

// clang-format off
VCL_IMPLEMENT_CLASS(TTouchManager, "TTouchManager",
    .Property("InteractiveGestures", &TTouchManager::InteractiveGestures,
              &TTouchManager::SetInteractiveGestures)
        .Stored(&TTouchManager::IsInteractiveGesturesStored)
    .Property("InteractiveGestureOptions", &TTouchManager::InteractiveGestureOptions,
              &TTouchManager::SetInteractiveGestureOptions)
        .Stored(&TTouchManager::IsInteractiveGestureOptionsStored)
    .Property("ParentTabletOptions", &TTouchManager::ParentTabletOptions,
              &TTouchManager::SetParentTabletOptions)
        .Default(true)
    .Property("TabletOptions", &TTouchManager::TabletOptions, &TTouchManager::SetTabletOptions)
        .Stored(&TTouchManager::IsTabletOptionsStored))
// clang-format on

void TTouchManager::Assign(const TPersistent* Source) {
    if (auto* s = dynamic_cast<const TTouchManager*>(Source)) {
        // The optionals are copied whole, so a set never given in the source becomes not given
        // here too, and is then no longer stored.
        FGestures = s->FGestures;
        FGestureOptions = s->FGestureOptions;
        FParentTabletOptions = s->FParentTabletOptions;
        FTabletOptions = s->FTabletOptions;
        return;
    }
    // A null source or one of another class fails the cast and is left to the base class.
    inherited::Assign(Source);
}

} // namespace vcl
