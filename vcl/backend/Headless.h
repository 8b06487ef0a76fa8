// The headless window system: every window is pixels in memory, input comes from a
// driver (tests, `velta run`), time moves only when the driver says so.
#pragma once

#include "vcl/backend/WindowSystem.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace vcl {

class THeadlessWindowSystem : public TWindowSystem {
public:
    THeadlessWindowSystem();
    ~THeadlessWindowSystem() override;

    const char* Name() const override { return "headless"; }
    std::unique_ptr<TNativeWindow> CreateWindow(HWND Window, const TWindowParams& Params) override;
    bool PeekEvent(TRawEvent& Event) override;
    // Asks OnWait for more input; raises EInvalidOperation when nobody can give any.
    void WaitEvent(Integer TimeoutMs) override;
    UInt64 TickCount() override { return FNow; }
    void Beep() override { ++FBeeps; }
    String ClipboardText() override { return FClipboard; }
    void SetClipboardText(const String& Text) override { FClipboard = Text; }
    Integer MessageBox(const String& Title, const String& Text,
                       const std::vector<TMessageBoxButton>& Buttons, Integer Default) override;
    void ReportError(const String& Title, const String& Text) override;
    void ShowCursor(HCURSOR Cursor) override { FCursor = Cursor; }

    // ---- the driver: input, as a user would give it. Positions are client
    // coordinates of the window; a press or release elsewhere than the mouse is
    // moves it there first. Mods are the modifier keys held (ssShift, ssCtrl, ssAlt).
    void MouseMove(HWND Window, TPoint P, TShiftState Mods = {});
    void MouseDown(HWND Window, TRawButton Button, TPoint P, TShiftState Mods = {},
                   Integer Clicks = 1);
    void MouseUp(HWND Window, TRawButton Button, TPoint P, TShiftState Mods = {});
    void Click(HWND Window, TPoint P, TShiftState Mods = {});
    // Notches > 0 turn the wheel away from the user (up).
    void Wheel(HWND Window, Integer Notches, TPoint P, TShiftState Mods = {});
    void MouseLeave(HWND Window);
    void KeyDown(HWND Window, Word Key, TShiftState Mods = {}, bool Repeat = false);
    void KeyUp(HWND Window, Word Key, TShiftState Mods = {});
    // Down, the character the key types (if any), up.
    void Key(HWND Window, Word Key, TShiftState Mods = {});
    void Type(HWND Window, const String& Text);
    void CloseWindow(HWND Window);
    void ResizeWindow(HWND Window, TSize Size);
    void AdvanceTime(UInt64 Milliseconds) { FNow += Milliseconds; }
    // Called when the application waits with nothing pending; it may inject input.
    std::function<void()> OnWait;
    // Answers the next message boxes give, in order (else their default button).
    std::deque<Integer> MessageBoxAnswers;
    // Answers the next file dialogs give, in order: a file name as a user types
    // and confirms it in the dialog, or nothing for Cancel. Without answers a
    // file dialog shows its own form, which the driver works like any other.
    std::deque<std::optional<String>> FileDialogAnswers;

    // ---- what the driver reads back
    bool HasWindow(HWND Window) const { return FWindows.count(Window) != 0; }
    // The pixels the window last presented (what a user would see).
    const TSurface& Presented(HWND Window) const;
    TPixel Pixel(HWND Window, Integer X, Integer Y) const;
    Integer PresentCount(HWND Window) const;
    bool WindowVisible(HWND Window) const;
    const String& WindowCaption(HWND Window) const;
    HCURSOR CurrentCursor() const { return FCursor; }
    Integer BeepCount() const { return FBeeps; }
    struct TShownMessage {
        String Title;
        String Text;
    };
    const std::vector<TShownMessage>& Messages() const { return FMessages; }
    const std::vector<String>& Errors() const { return FErrors; }
    bool EventsPending() const { return !FEvents.empty(); }
    // Forgets beeps, messages and errors (between tests).
    void ResetCounters();

private:
    class TWindow;
    friend class TWindow;
    TWindow& Find(HWND Window) const;
    TRawEvent& Push(TRawEventKind Kind, HWND Window, TShiftState Mods);
    void PushChar(HWND Window, Word Key, Char C, TShiftState Mods);
    TShiftState State(TShiftState Mods) const;
    void MoveTo(HWND Window, TPoint P, TShiftState Mods);

    std::map<HWND, TWindow*> FWindows;
    std::deque<TRawEvent> FEvents;
    TShiftState FButtons;
    HWND FMouseWindow = nullptr;
    TPoint FMousePos{-1, -1};
    UInt64 FNow = 0;
    Integer FBeeps = 0;
    HCURSOR FCursor = nullptr;
    String FClipboard;
    std::vector<TShownMessage> FMessages;
    std::vector<String> FErrors;
};

// The headless window system in use; raises EInvalidOperation when another is.
THeadlessWindowSystem& Headless();

} // namespace vcl
