// The window system behind the application: top-level windows with their pixels,
// raw input, the clock, the beep, the clipboard and message boxes. Two
// implementations: Headless (in memory, driven by tests) and SDL2 (real windows).
#pragma once

#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/Surface.h"
#include "vcl/windows/Input.h"

#include <memory>
#include <vector>

namespace vcl {

enum class TRawEventKind : std::uint8_t {
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    MouseLeave, // the mouse left the window
    KeyDown,
    KeyUp,
    Char,       // a character typed (after its KeyDown)
    Close,      // the user asks to close the window
    Resize,     // the user resized the window's client area
    Move,       // the window moved on the screen
    Expose,     // the window's pixels must be shown again
    Activate,   // the window got the keyboard focus
    Deactivate, // the window lost it
    Quit        // the session ends
};

enum class TRawButton : std::uint8_t { Left, Right, Middle };

// One input event of one window, positions in the window's client coordinates.
struct TRawEvent {
    TRawEventKind Kind = TRawEventKind::MouseMove;
    HWND Window = nullptr;
    TPoint Pos;
    TRawButton Button = TRawButton::Left;
    Integer Clicks = 1;  // 2 for the second press of a double click
    TShiftState Shift;   // modifier keys and buttons held at the time
    Word Key = 0;        // virtual key code
    bool Repeat = false; // auto-repeat of a held key
    Char Character = 0;
    Integer WheelDelta = 0; // WHEEL_DELTA per notch, positive away from the user
    TSize Size;             // Resize: the new client size
    TPoint ScreenPos;       // Move: the client area's new screen position
};

// How a top-level window looks when it is created.
struct TWindowParams {
    String Caption;
    TRect Bounds; // drawn area in screen coordinates: a form's menu bar and client area
    bool Sizeable = true;
    bool Borderless = false;
};

// One top-level window: the client-area pixels the application paints into.
class TNativeWindow {
public:
    virtual ~TNativeWindow() = default;
    // Width x Height of the drawn area; the application paints here.
    virtual TSurface& Surface() = 0;
    // Shows the painted pixels of Area.
    virtual void Present(const TRect& Area) = 0;
    virtual void SetVisible(bool Visible) = 0;
    // The drawn area in screen coordinates; the surface follows its size.
    virtual void SetBounds(const TRect& Bounds) = 0;
    virtual void SetCaption(const String& Caption) = 0;
    // Keeps keyboard focus in this window (a modal form) or lets it go.
    virtual void BringToFront() = 0;
};

// Buttons of a message box, as their results number them (mrOk = 1, ...).
struct TMessageBoxButton {
    String Caption;
    Integer Result = 0;
};

class TWindowSystem {
public:
    virtual ~TWindowSystem() = default;
    // "headless" or "sdl".
    virtual const char* Name() const = 0;
    // A window for the form whose handle is Window, hidden until SetVisible.
    virtual std::unique_ptr<TNativeWindow> CreateWindow(HWND Window,
                                                        const TWindowParams& Params) = 0;
    // Takes the next pending event; false when none is pending.
    virtual bool PeekEvent(TRawEvent& Event) = 0;
    // Blocks until an event is pending or TimeoutMs milliseconds have passed
    // (-1: no time limit). Never spins.
    virtual void WaitEvent(Integer TimeoutMs) = 0;
    // Milliseconds since some fixed moment.
    virtual UInt64 TickCount() = 0;
    virtual void Beep() = 0;
    virtual String ClipboardText() = 0;
    virtual void SetClipboardText(const String& Text) = 0;
    // A modal message box; answers the Result of the chosen button.
    virtual Integer MessageBox(const String& Title, const String& Text,
                               const std::vector<TMessageBoxButton>& Buttons, Integer Default) = 0;
    // Writes a report where a user sees it (a box in a real window system).
    virtual void ReportError(const String& Title, const String& Text);
    // Makes Cursor the mouse pointer of the application's windows.
    virtual void ShowCursor(HCURSOR Cursor) = 0;

    // Input state as the application has delivered it so far.
    TPoint CursorPos;     // screen coordinates
    TShiftState KeyState; // modifier keys and mouse buttons held
};

// The character that Enter, Escape, Tab and Backspace type (13, 27, 9, 8), which
// window systems deliver after the key itself; 0 for other keys.
Char ControlKeyChar(Word Key);

// Makes the window system VELTA_BACKEND names ("headless" or "sdl"); without it,
// SDL2 when DISPLAY or WAYLAND_DISPLAY is set, headless otherwise. Raises
// EInvalidOperation for an unknown name or an SDL2 that cannot start.
std::unique_ptr<TWindowSystem> CreateWindowSystem();

// The window system the application uses (created on first use).
TWindowSystem& CurrentWindowSystem();

} // namespace vcl
