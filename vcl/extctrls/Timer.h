// TTimer: calls OnTimer every Interval milliseconds while it is enabled, from
// the application's message loop.
#pragma once

#include "vcl/Classes.h"

namespace vcl {

class TTimer : public TComponent {
    VCL_CLASS(TTimer, TComponent)
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // Milliseconds between two events; 0 stops the timer.
    Cardinal Interval() const { return FInterval; }
    void SetInterval(Cardinal Value);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent Value);

protected:
    void Loaded() override;
    // Raises OnTimer.
    virtual void Timer();

private:
    // Runs the application's timer exactly while there is something to call.
    void UpdateTimer();

    bool FEnabled = true;
    Cardinal FInterval = 1000;
    TNotifyEvent FOnTimer;
    NativeUInt FTimerId = 0;
};

} // namespace vcl
