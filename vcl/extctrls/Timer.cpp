/*
 * Keeps one timer registered with Application in step with the component's properties. Changed
 * properties and the end of loading lead to UpdateTimer, which drops the old registration and
 * makes a new one if the conditions hold; FTimerId is 0 while there is none.
 */
#include "vcl/extctrls/Timer.h"

#include "vcl/forms/Application.h"

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TTimer, "TTimer",
    .Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true)
    .Property("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000)
    .Property("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer))
// clang-format on

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
    // The registered callback captures this, so it must be gone before the object is.
    if (FTimerId) Application->KillTimer(FTimerId);
}

void TTimer::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(Cardinal Value) {
    if (Value == FInterval) return;
    FInterval = Value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
    FOnTimer = std::move(Value);
    // There is no test for an equal handler, so each assignment starts the interval afresh.
    UpdateTimer();
}

void TTimer::Loaded() {
    inherited::Loaded();
    UpdateTimer();
}

void TTimer::Timer() {
    if (FOnTimer) FOnTimer(this);
}

void TTimer::UpdateTimer() {
    if (FTimerId) Application->KillTimer(FTimerId);
    FTimerId = 0;
    const TComponentState state = ComponentState();
    if (FEnabled && FInterval > 0 && FOnTimer && !state.Contains(TComponentStateFlag::csLoading) &&
        !state.Contains(TComponentStateFlag::csDesigning))
        FTimerId = Application->SetTimer(FInterval, [this] { Timer(); });
}

} // namespace vcl
