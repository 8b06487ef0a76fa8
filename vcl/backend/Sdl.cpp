/*
 * Connects the library to the desktop through SDL2. TSdlWindow wraps one SDL window and the memory
 * surface the application draws into, and TSdlWindowSystem owns the SDL session, the cursor and
 * the sound device. Input flows from SDL's queue through Translate, which turns one SDL event into
 * zero or more raw events in FPending, and PeekEvent hands those out one at a time. Windows
 * register their SDL id on creation so that events find their handle, and they must be destroyed
 * before the system they refer to.
 */
#include "vcl/backend/Sdl.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <map>

namespace vcl {

namespace {

using enum TShiftStateFlag;

TShiftState ModsOf(Uint16 Mod) {
    TShiftState s;
    // Each KMOD mask covers the left and the right key, so either one sets the flag.
    if (Mod & KMOD_SHIFT) s << ssShift;
    if (Mod & KMOD_CTRL) s << ssCtrl;
    if (Mod & KMOD_ALT) s << ssAlt;
    return s;
}

// SDL key codes to virtual keys; letters and digits are their upper-case ASCII.
Word VirtualKey(SDL_Keycode K) {
    // Works by offset, since SDL's letter codes are consecutive: SDLK_c is SDLK_a + 2 and gives
    // 'C'.
    if (K >= SDLK_a && K <= SDLK_z) return static_cast<Word>('A' + (K - SDLK_a));
    if (K >= SDLK_0 && K <= SDLK_9) return static_cast<Word>(K);
    if (K >= SDLK_F1 && K <= SDLK_F12) return static_cast<Word>(VK_F1 + (K - SDLK_F1));
    // SDL numbers the keypad 1 to 9 and then 0, so KP_0 is outside this range and has its own case
    // below.
    if (K >= SDLK_KP_1 && K <= SDLK_KP_9)
        return static_cast<Word>(VK_NUMPAD0 + 1 + (K - SDLK_KP_1));
    switch (K) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_END:
        return VK_END;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_KP_0:
        return VK_NUMPAD0;
    case SDLK_KP_PLUS:
        return VK_ADD;
    case SDLK_KP_MINUS:
        return VK_SUBTRACT;
    case SDLK_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDLK_KP_DIVIDE:
        return VK_DIVIDE;
    case SDLK_KP_PERIOD:
        return VK_DECIMAL;
    case SDLK_PAUSE:
        return VK_PAUSE;
    case SDLK_CAPSLOCK:
        return VK_CAPITAL;
    case SDLK_APPLICATION:
        return VK_APPS;
    default:
        // Stands for a key without a virtual key; Translate drops such key events.
        return 0;
    }
}

// SDL offers fewer shapes than there are cursor constants, so related ones share a shape and the
// rest become the arrow.
SDL_SystemCursor SystemCursor(TCursor C) {
    switch (C) {
    case crIBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case crHourGlass:
    case crSQLWait:
        return SDL_SYSTEM_CURSOR_WAIT;
    case crAppStart:
        return SDL_SYSTEM_CURSOR_WAITARROW;
    case crCross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case crSizeNWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case crSizeNESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case crSizeWE:
    case crHSplit:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case crSizeNS:
    case crVSplit:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case crSizeAll:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case crNo:
    case crNoDrop:
        return SDL_SYSTEM_CURSOR_NO;
    case crHandPoint:
        return SDL_SYSTEM_CURSOR_HAND;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

class TSdlWindowSystem;

class TSdlWindow : public TNativeWindow {
public:
    TSdlWindow(TSdlWindowSystem& System, HWND Handle, const TWindowParams& Params);
    ~TSdlWindow() override;

    TSurface& Surface() override { return FSurface; }
    void Present(const TRect& Area) override {
        // Asked for on each call, because SDL invalidates the window surface when the window is
        // resized.
        SDL_Surface* target = SDL_GetWindowSurface(FWindow);
        if (!target || FSurface.Width() == 0 || FSurface.Height() == 0) return;
        // Wraps the pixels of FSurface without copying them, at 4 bytes a pixel and Width * 4
        // bytes a row. Freeing the wrapper below leaves the pixels alone.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            FSurface.Pixels(), FSurface.Width(), FSurface.Height(), 32, FSurface.Width() * 4,
            SDL_PIXELFORMAT_ARGB8888);
        if (!source) return;
        SDL_Rect r{Area.Left, Area.Top, Area.Width(), Area.Height()};
        SDL_Rect d = r;
        // SDL_BlitSurface writes the clipped rectangle back into d, so the update that follows
        // covers just what was copied, even when Area reaches past the edge.
        SDL_BlitSurface(source, &r, target, &d);
        SDL_FreeSurface(source);
        SDL_UpdateWindowSurfaceRects(FWindow, &d, 1);
    }
    void SetVisible(bool Visible) override {
        if (Visible)
            SDL_ShowWindow(FWindow);
        else
            SDL_HideWindow(FWindow);
    }
    // Sends SDL only what differs from the window's present position and size.
    void SetBounds(const TRect& Bounds) override {
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(FWindow, &x, &y);
        SDL_GetWindowSize(FWindow, &w, &h);
        if (x != Bounds.Left || y != Bounds.Top)
            SDL_SetWindowPosition(FWindow, Bounds.Left, Bounds.Top);
        // SDL windows need at least one pixel each way, while FSurface may be empty. Bounds of 0
        // by 20 give a 1 by 20 window, and Present then returns early.
        if (w != Bounds.Width() || h != Bounds.Height())
            SDL_SetWindowSize(FWindow, std::max(1, Bounds.Width()), std::max(1, Bounds.Height()));
        if (FSurface.Width() != Bounds.Width() || FSurface.Height() != Bounds.Height())
            FSurface.Resize(Bounds.Width(), Bounds.Height());
    }
    void SetCaption(const String& Caption) override {
        SDL_SetWindowTitle(FWindow, Caption.c_str());
    }
    void BringToFront() override { SDL_RaiseWindow(FWindow); }

    SDL_Window* FWindow = nullptr;

private:
    TSdlWindowSystem& FSystem;
    TSurface FSurface;
};

class TSdlWindowSystem : public TWindowSystem {
public:
    TSdlWindowSystem() {
        // Keeps SDL from adding a quit event when the last window closes, which leaves the
        // decision to end with the application.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // Without this SDL would catch SIGINT and SIGTERM and turn them into quit events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw EInvalidOperation(String("SDL2 cannot start its video: ") + SDL_GetError());
        SDL_Rect display;
        if (SDL_GetDisplayBounds(0, &display) == 0) SetScreenSize({display.w, display.h});
        // Translate makes typed characters from SDL_TEXTINPUT events, which arrive only while text
        // input is on.
        SDL_StartTextInput();
    }
    ~TSdlWindowSystem() override {
        // The cursor and the audio device are released while SDL is still running, ahead of
        // SDL_Quit.
        if (FCursor) SDL_FreeCursor(FCursor);
        if (FAudio) SDL_CloseAudioDevice(FAudio);
        // All of SDL goes, with the helpers it loaded (the session bus among them).
        SDL_Quit();
    }

    const char* Name() const override { return "sdl"; }

    std::unique_ptr<TNativeWindow> CreateWindow(HWND Window, const TWindowParams& Params) override {
        return std::make_unique<TSdlWindow>(*this, Window, Params);
    }

    bool PeekEvent(TRawEvent& Event) override {
        SDL_Event e;
        // Polls until one SDL event yields something, as some translate to nothing. Events left
        // over from an earlier translation go out first, which keeps the order.
        while (FPending.empty() && SDL_PollEvent(&e))
            Translate(e);
        if (FPending.empty()) return false;
        Event = FPending.front();
        FPending.pop_front();
        return true;
    }

    void WaitEvent(Integer TimeoutMs) override {
        // Blocks in the window system until something arrives: no polling.
        if (!FPending.empty()) return;
        // The null pointer leaves the event in SDL's queue, where the next PeekEvent finds it. A
        // negative timeout waits without limit. The event that ends the wait may still translate
        // to nothing.
        if (TimeoutMs < 0)
            SDL_WaitEvent(nullptr);
        else
            SDL_WaitEventTimeout(nullptr, TimeoutMs);
    }

    UInt64 TickCount() override { return SDL_GetTicks64(); }

    void Beep() override {
        if (!OpenAudio()) {
            // No sound device: the terminal's bell.
            std::fputc('\a', stderr);
            std::fflush(stderr);
            return;
        }
        // A tenth of a second of a soft 880 Hz tone.
        std::vector<float> tone(static_cast<std::size_t>(FAudioRate / 10));
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.2f * static_cast<float>(
                                 std::sin(2.0 * 3.14159265358979 * 880.0 * double(i) / FAudioRate));
        // SDL copies the samples, so the vector may go at once. Beeps in quick succession queue up
        // and sound one after another.
        SDL_QueueAudio(FAudio, tone.data(), static_cast<Uint32>(tone.size() * sizeof(float)));
    }

    String ClipboardText() override {
        char* text = SDL_GetClipboardText();
        String s = text ? text : "";
        // SDL allocates the text, so it has to be released with SDL_free once copied.
        SDL_free(text);
        return s;
    }
    void SetClipboardText(const String& Text) override { SDL_SetClipboardText(Text.c_str()); }

    Integer MessageBox(const String& Title, const String& Text,
                       const std::vector<TMessageBoxButton>& Buttons, Integer Default) override {
        std::vector<SDL_MessageBoxButtonData> buttons;
        for (const TMessageBoxButton& b : Buttons) {
            Uint32 flags = b.Result == Default ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
            if (b.Result == 2 /* mrCancel */) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            // Only the pointer to the caption is stored; Buttons outlives the modal call below, so
            // it stays valid.
            buttons.push_back({flags, b.Result, b.Caption.c_str()});
        }
        SDL_MessageBoxData data{
            SDL_MESSAGEBOX_INFORMATION,       FocusWindow(),  Title.c_str(), Text.c_str(),
            static_cast<int>(buttons.size()), buttons.data(), nullptr};
        int chosen = Default;
        // SDL reports -1 when the box is closed without a button, and that counts as Default, as
        // does a failure to show the box.
        if (SDL_ShowMessageBox(&data, &chosen) != 0 || chosen < 0) return Default;
        return chosen;
    }

    void ReportError(const String& Title, const String& Text) override {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Title.c_str(), Text.c_str(), FocusWindow());
    }

    void ShowCursor(HCURSOR Cursor) override {
        // Skips rebuilding a cursor that is already shown. FCursor is tested too, because FShown
        // starts out null, and a first request to hide the cursor must still get through.
        if (Cursor == FShown && FCursor) return;
        FShown = Cursor;
        if (!Cursor) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        SDL_Cursor* made = nullptr;
        if (Cursor->IsStandard()) {
            made = SDL_CreateSystemCursor(SystemCursor(Cursor->Standard));
        } else if (!Cursor->Pixels.empty()) {
            // Our pixels are 0xAARRGGBB words: ARGB8888 with straight alpha.
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<TPixel*>(Cursor->Pixels.data()), Cursor->Width, Cursor->Height, 32,
                Cursor->Width * 4, SDL_PIXELFORMAT_ARGB8888);
            if (s) {
                made = SDL_CreateColorCursor(s, Cursor->HotSpot.X, Cursor->HotSpot.Y);
                // The cursor has its own copy of the picture by now, so the surface can go.
                SDL_FreeSurface(s);
            }
        }
        // With no new cursor made, the previous one stays set and FCursor still owns it.
        if (!made) return;
        SDL_SetCursor(made);
        SDL_ShowCursor(SDL_ENABLE);
        // The old cursor is freed only after the new one has replaced it, so SDL is not left
        // showing a freed cursor.
        if (FCursor) SDL_FreeCursor(FCursor);
        FCursor = made;
    }

    void Register(Uint32 Id, HWND Handle) { FWindows[Id] = Handle; }
    void Unregister(Uint32 Id) { FWindows.erase(Id); }

private:
    HWND WindowOf(Uint32 Id) const {
        auto it = FWindows.find(Id);
        // Null means that no window is registered under the id, for example because it was
        // destroyed while its events were still in SDL's queue. Translate drops those.
        return it == FWindows.end() ? nullptr : it->second;
    }
    SDL_Window* FocusWindow() const { return SDL_GetKeyboardFocus(); }

    TRawEvent& Push(TRawEventKind Kind, HWND Window) {
        TRawEvent e;
        e.Kind = Kind;
        e.Window = Window;
        // Takes the modifiers held at the time of translation and adds the buttons tracked in
        // FButtons. The reference returned is into FPending, for the caller to complete.
        e.Shift = ModsOf(static_cast<Uint16>(SDL_GetModState())) + FButtons;
        FPending.push_back(e);
        return FPending.back();
    }

    static TRawButton ButtonOf(Uint8 B) {
        return B == SDL_BUTTON_RIGHT    ? TRawButton::Right
               : B == SDL_BUTTON_MIDDLE ? TRawButton::Middle
                                        : TRawButton::Left;
    }
    static TShiftStateFlag ButtonFlag(TRawButton B) {
        return B == TRawButton::Right ? ssRight : B == TRawButton::Middle ? ssMiddle : ssLeft;
    }

    void Translate(const SDL_Event& E) {
        switch (E.type) {
        case SDL_QUIT:
            Push(TRawEventKind::Quit, nullptr);
            break;
        case SDL_MOUSEMOTION:
            if (HWND w = WindowOf(E.motion.windowID))
                Push(TRawEventKind::MouseMove, w).Pos = {E.motion.x, E.motion.y};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            HWND w = WindowOf(E.button.windowID);
            // Side buttons have numbers above SDL_BUTTON_RIGHT; ButtonOf would make left clicks of
            // them.
            if (!w || E.button.button > SDL_BUTTON_RIGHT) break;
            const TRawButton b = ButtonOf(E.button.button);
            const bool down = E.type == SDL_MOUSEBUTTONDOWN;
            // FButtons changes before Push reads it, so a MouseDown includes its own button and a
            // MouseUp does not.
            if (down)
                FButtons.Include(ButtonFlag(b));
            else
                FButtons.Exclude(ButtonFlag(b));
            TRawEvent& r = Push(down ? TRawEventKind::MouseDown : TRawEventKind::MouseUp, w);
            r.Pos = {E.button.x, E.button.y};
            r.Button = b;
            // SDL goes on counting quick clicks, and this folds the count into pairs: 1, 2, 3, 4
            // become 1, 2, 1, 2, so a third click is single again.
            r.Clicks = E.button.clicks % 2 == 0 ? 2 : 1;
            break;
        }
        case SDL_MOUSEWHEEL: {
            HWND w = WindowOf(E.wheel.windowID);
            // A purely sideways scroll has y == 0 and is dropped.
            if (!w || E.wheel.y == 0) break;
            // With flipped ("natural") scrolling SDL reports the opposite sign, so this turns it
            // back: y = 1 flipped gives -WHEEL_DELTA.
            const int dir = E.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            TRawEvent& r = Push(TRawEventKind::MouseWheel, w);
            r.Pos = {E.wheel.mouseX, E.wheel.mouseY};
            r.WheelDelta = E.wheel.y * dir * WHEEL_DELTA;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            HWND w = WindowOf(E.key.windowID);
            const Word key = VirtualKey(E.key.keysym.sym);
            if (!w || !key) break;
            const bool down = E.type == SDL_KEYDOWN;
            TRawEvent& r = Push(down ? TRawEventKind::KeyDown : TRawEventKind::KeyUp, w);
            r.Key = key;
            r.Repeat = E.key.repeat != 0;
            // Replaces the state set by Push with the modifiers stored in the key event, which
            // hold for the moment of the key press rather than of its translation.
            r.Shift = ModsOf(E.key.keysym.mod) + FButtons;
            // Keys such as Enter or Backspace bring no SDL_TEXTINPUT, so their Char event is made
            // here, right after the KeyDown and with the same shift state. With Ctrl or Alt held
            // there is none.
            if (down && !r.Shift.Contains(ssCtrl) && !r.Shift.Contains(ssAlt))
                if (Char c = ControlKeyChar(key)) {
                    const TShiftState shift = r.Shift;
                    TRawEvent& ch = Push(TRawEventKind::Char, w);
                    ch.Key = key;
                    ch.Character = c;
                    ch.Shift = shift;
                }
            break;
        }
        case SDL_TEXTINPUT: {
            HWND w = WindowOf(E.text.windowID);
            if (!w) break;
            const String text = E.text.text;
            // One text event may hold several characters, and each becomes a Char event. Utf8Next
            // moves pos past the bytes it read, so "é", two bytes long, gives one event.
            for (std::size_t pos = 0; pos < text.size();) {
                const Char c = Utf8Next(text, pos);
                Push(TRawEventKind::Char, w).Character = c;
            }
            break;
        }
        case SDL_WINDOWEVENT: {
            HWND w = WindowOf(E.window.windowID);
            if (!w) break;
            switch (E.window.event) {
            case SDL_WINDOWEVENT_LEAVE:
                Push(TRawEventKind::MouseLeave, w);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                Push(TRawEventKind::Close, w);
                break;
            // SDL sends this for changes made by the program as well as by the user, so both
            // arrive as Resize.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                Push(TRawEventKind::Resize, w).Size = {E.window.data1, E.window.data2};
                break;
            case SDL_WINDOWEVENT_MOVED:
                Push(TRawEventKind::Move, w).ScreenPos = {E.window.data1, E.window.data2};
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                Push(TRawEventKind::Expose, w);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                Push(TRawEventKind::Activate, w);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Push(TRawEventKind::Deactivate, w);
                break;
            default:
                break;
            }
            break;
        }
        default:
            break;
        }
    }

    bool OpenAudio() {
        // The device is tried once. A failure is remembered, and later beeps go straight to the
        // terminal bell.
        if (FAudioTried) return FAudio != 0;
        FAudioTried = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        // The last 0 allows no changes to the format, so SDL converts where the hardware differs
        // and the float samples from Beep stay valid.
        FAudio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (FAudio == 0) return false;
        FAudioRate = have.freq;
        // SDL opens devices paused; without this, queued tones would not be heard.
        SDL_PauseAudioDevice(FAudio, 0);
        return true;
    }

    std::map<Uint32, HWND> FWindows;
    std::deque<TRawEvent> FPending;
    TShiftState FButtons;
    SDL_Cursor* FCursor = nullptr;
    HCURSOR FShown = nullptr;
    SDL_AudioDeviceID FAudio = 0;
    int FAudioRate = 44100;
    bool FAudioTried = false;
};

TSdlWindow::TSdlWindow(TSdlWindowSystem& System, HWND Handle, const TWindowParams& Params)
    : FSystem(System) {
    // Windows start hidden and appear when SetVisible(true) is called.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (Params.Sizeable) flags |= SDL_WINDOW_RESIZABLE;
    if (Params.Borderless) flags |= SDL_WINDOW_BORDERLESS;
    FWindow = SDL_CreateWindow(Params.Caption.c_str(), Params.Bounds.Left, Params.Bounds.Top,
                               std::max(1, Params.Bounds.Width()),
                               std::max(1, Params.Bounds.Height()), flags);
    // Thrown before the window is registered, since the destructor does not run for a constructor
    // that throws.
    if (!FWindow) throw EOutOfResources(String("Cannot create a window: ") + SDL_GetError());
    FSurface.Resize(Params.Bounds.Width(), Params.Bounds.Height());
    FSystem.Register(SDL_GetWindowID(FWindow), Handle);
}

TSdlWindow::~TSdlWindow() {
    // The id has to be read while the SDL window still exists, so this comes before
    // SDL_DestroyWindow.
    FSystem.Unregister(SDL_GetWindowID(FWindow));
    SDL_DestroyWindow(FWindow);
}

} // namespace

// The caller owns the result, and its destruction shuts SDL down for the whole process. Raises
// EInvalidOperation when SDL cannot start its video.
std::unique_ptr<TWindowSystem> CreateSdlWindowSystem() {
    return std::make_unique<TSdlWindowSystem>();
}

} // namespace vcl
