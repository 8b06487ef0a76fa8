/*
 * Implements a window system without a screen: windows are pixel buffers, and a driver injects
 * input and reads results back. Driver calls such as MouseDown or Type append raw events to
 * FEvents, and the application takes them out in the same order through PeekEvent. Mouse position,
 * mouse window and held buttons are shared by the input methods, so that each event carries a
 * consistent state. FWindows maps handles to live windows, which enter themselves when created and
 * leave when destroyed.
 */
#include "vcl/backend/Headless.h"

#include <algorithm>

namespace vcl {

using enum TShiftStateFlag;

// The creator owns the window through the unique_ptr from CreateWindow, while FWindows keeps a
// plain pointer. The application draws into FSurface; Present copies finished areas to FPresented,
// which is what the driver reads.
class THeadlessWindowSystem::TWindow : public TNativeWindow {
public:
    TWindow(THeadlessWindowSystem& System, HWND Handle, const TWindowParams& Params)
        : FSystem(System), FHandle(Handle), FCaption(Params.Caption) {
        SetBounds(Params.Bounds);
        FSystem.FWindows[Handle] = this;
    }
    ~TWindow() override {
        FSystem.FWindows.erase(FHandle);
        // Without this, a new window with the same handle would count as already under the mouse,
        // and a first move to the old position would queue nothing.
        if (FSystem.FMouseWindow == FHandle) FSystem.FMouseWindow = nullptr;
        // Input still queued for a window that is gone is dropped.
        std::erase_if(FSystem.FEvents, [this](const TRawEvent& e) { return e.Window == FHandle; });
    }

    TSurface& Surface() override { return FSurface; }
    void Present(const TRect& Area) override {
        TRect r;
        // Clipping keeps the copy inside both buffers: on a 100 by 50 surface the area (90, 40,
        // 120, 60) becomes (90, 40, 100, 50), ten rows of ten pixels. An area wholly outside is
        // not counted as a present.
        if (!IntersectRect(r, Area, {0, 0, FSurface.Width(), FSurface.Height()})) return;
        ++FPresentCount;
        for (Integer y = r.Top; y < r.Bottom; ++y)
            std::copy(FSurface.Pixels() + y * FSurface.Width() + r.Left,
                      FSurface.Pixels() + y * FSurface.Width() + r.Right,
                      FPresented.Pixels() + y * FPresented.Width() + r.Left);
    }
    void SetVisible(bool Visible) override { FVisible = Visible; }
    void SetBounds(const TRect& Bounds) override {
        // The position is ignored. A move without a change of size leaves the pixels as they are.
        if (Bounds.Width() != FSurface.Width() || Bounds.Height() != FSurface.Height()) {
            FSurface.Resize(Bounds.Width(), Bounds.Height());
            FPresented.Resize(Bounds.Width(), Bounds.Height());
        }
    }
    void SetCaption(const String& Caption) override { FCaption = Caption; }
    void BringToFront() override {}

    TSurface FSurface;
    TSurface FPresented;
    THeadlessWindowSystem& FSystem;
    HWND FHandle;
    String FCaption;
    bool FVisible = false;
    Integer FPresentCount = 0;
};

THeadlessWindowSystem::THeadlessWindowSystem() = default;

THeadlessWindowSystem::~THeadlessWindowSystem() = default;

std::unique_ptr<TNativeWindow> THeadlessWindowSystem::CreateWindow(HWND Window,
                                                                   const TWindowParams& Params) {
    return std::make_unique<TWindow>(*this, Window, Params);
}

bool THeadlessWindowSystem::PeekEvent(TRawEvent& Event) {
    if (FEvents.empty()) return false;
    Event = FEvents.front();
    FEvents.pop_front();
    return true;
}

// The timeout plays no part. OnWait runs once and may return without queuing anything, so the
// caller has to peek again.
void THeadlessWindowSystem::WaitEvent(Integer) {
    if (!FEvents.empty()) return;
    if (!OnWait) throw EInvalidOperation("The headless window system has no input to wait for");
    OnWait();
}

Integer THeadlessWindowSystem::MessageBox(const String& Title, const String& Text,
                                          const std::vector<TMessageBoxButton>&, Integer Default) {
    // The box is recorded whether or not an answer is waiting. An answer is returned as given,
    // without a check against the buttons.
    FMessages.push_back({Title, Text});
    if (MessageBoxAnswers.empty()) return Default;
    const Integer answer = MessageBoxAnswers.front();
    MessageBoxAnswers.pop_front();
    return answer;
}

void THeadlessWindowSystem::ReportError(const String&, const String& Text) {
    FErrors.push_back(Text);
}

// Unused answers go too, so they cannot reach a later test. Queued events, the clock, the
// clipboard and the mouse state stay.
void THeadlessWindowSystem::ResetCounters() {
    FBeeps = 0;
    FMessages.clear();
    FErrors.clear();
    MessageBoxAnswers.clear();
    FileDialogAnswers.clear();
}

// ---------------------------------------------------------------- input

THeadlessWindowSystem::TWindow& THeadlessWindowSystem::Find(HWND Window) const {
    auto it = FWindows.find(Window);
    if (it == FWindows.end())
        throw EInvalidOperation("The headless window system has no such window");
    return *it->second;
}

// The reference points into FEvents, so callers fill in the remaining fields at once, before the
// event is taken out.
TRawEvent& THeadlessWindowSystem::Push(TRawEventKind Kind, HWND Window, TShiftState Mods) {
    TRawEvent e;
    e.Kind = Kind;
    e.Window = Window;
    e.Shift = State(Mods);
    FEvents.push_back(e);
    return FEvents.back();
}

TShiftState THeadlessWindowSystem::State(TShiftState Mods) const {
    // Only modifiers are taken from Mods; buttons come from FButtons. With the right button held,
    // {ssCtrl, ssLeft} gives {ssCtrl, ssRight}.
    return (Mods * TShiftState{ssShift, ssCtrl, ssAlt}) + FButtons;
}

// Queues nothing when the mouse is already there. On a change of window the old one gets its
// MouseLeave before the new one gets the move.
void THeadlessWindowSystem::MoveTo(HWND Window, TPoint P, TShiftState Mods) {
    if (FMouseWindow == Window && FMousePos == P) return;
    if (FMouseWindow && FMouseWindow != Window && FWindows.count(FMouseWindow))
        Push(TRawEventKind::MouseLeave, FMouseWindow, Mods);
    FMouseWindow = Window;
    FMousePos = P;
    Push(TRawEventKind::MouseMove, Window, Mods).Pos = P;
}

void THeadlessWindowSystem::MouseMove(HWND Window, TPoint P, TShiftState Mods) {
    Find(Window);
    MoveTo(Window, P, Mods);
}

static TShiftStateFlag ButtonFlag(TRawButton B) {
    switch (B) {
    case TRawButton::Left:
        return ssLeft;
    case TRawButton::Right:
        return ssRight;
    default:
        return ssMiddle;
    }
}

void THeadlessWindowSystem::MouseDown(HWND Window, TRawButton Button, TPoint P, TShiftState Mods,
                                      Integer Clicks) {
    Find(Window);
    // The move is queued before the button joins FButtons, so it still shows the button as up,
    // while the MouseDown event includes it.
    MoveTo(Window, P, Mods);
    FButtons.Include(ButtonFlag(Button));
    TRawEvent& e = Push(TRawEventKind::MouseDown, Window, Mods);
    e.Pos = P;
    e.Button = Button;
    e.Clicks = Clicks;
}

void THeadlessWindowSystem::MouseUp(HWND Window, TRawButton Button, TPoint P, TShiftState Mods) {
    Find(Window);
    MoveTo(Window, P, Mods);
    // The move before it still shows the button held; the MouseUp event no longer does.
    FButtons.Exclude(ButtonFlag(Button));
    TRawEvent& e = Push(TRawEventKind::MouseUp, Window, Mods);
    e.Pos = P;
    e.Button = Button;
}

void THeadlessWindowSystem::Click(HWND Window, TPoint P, TShiftState Mods) {
    MouseDown(Window, TRawButton::Left, P, Mods);
    MouseUp(Window, TRawButton::Left, P, Mods);
}

void THeadlessWindowSystem::Wheel(HWND Window, Integer Notches, TPoint P, TShiftState Mods) {
    Find(Window);
    MoveTo(Window, P, Mods);
    TRawEvent& e = Push(TRawEventKind::MouseWheel, Window, Mods);
    e.Pos = P;
    e.WheelDelta = Notches * WHEEL_DELTA;
}

void THeadlessWindowSystem::MouseLeave(HWND Window) {
    Find(Window);
    // A window the mouse is not in has nothing to leave, so the call is ignored.
    if (FMouseWindow != Window) return;
    FMouseWindow = nullptr;
    FMousePos = {-1, -1};
    Push(TRawEventKind::MouseLeave, Window, {});
}

void THeadlessWindowSystem::KeyDown(HWND Window, Word Key, TShiftState Mods, bool Repeat) {
    Find(Window);
    TRawEvent& e = Push(TRawEventKind::KeyDown, Window, Mods);
    e.Key = Key;
    e.Repeat = Repeat;
}

void THeadlessWindowSystem::KeyUp(HWND Window, Word Key, TShiftState Mods) {
    Find(Window);
    Push(TRawEventKind::KeyUp, Window, Mods).Key = Key;
}

// Does not check the handle itself; Key and Type have done so through Find by the time they call
// it.
void THeadlessWindowSystem::PushChar(HWND Window, Word Key, Char C, TShiftState Mods) {
    TRawEvent& e = Push(TRawEventKind::Char, Window, Mods);
    e.Key = Key;
    e.Character = C;
}

// The character a key types, as a keyboard with the usual layout gives it.
static Char KeyChar(Word Key, TShiftState Mods) {
    // A result of 0 means that no Char event follows. Key 'A' gives 'a', or 'A' with ssShift; a
    // shifted digit matches no rule here and falls through to ControlKeyChar.
    if (Mods.Contains(ssCtrl) || Mods.Contains(ssAlt)) return 0;
    if (Key >= 'A' && Key <= 'Z') return Mods.Contains(ssShift) ? Char(Key) : Char(Key - 'A' + 'a');
    if (Key >= '0' && Key <= '9' && !Mods.Contains(ssShift)) return Char(Key);
    if (Key == VK_SPACE) return U' ';
    return ControlKeyChar(Key);
}

void THeadlessWindowSystem::Key(HWND Window, Word Key, TShiftState Mods) {
    KeyDown(Window, Key, Mods);
    if (Char c = KeyChar(Key, Mods)) PushChar(Window, Key, c, Mods);
    KeyUp(Window, Key, Mods);
}

void THeadlessWindowSystem::Type(HWND Window, const String& Text) {
    // Checked here as well, so an unknown window raises even for an empty text.
    Find(Window);
    for (std::size_t pos = 0; pos < Text.size();) {
        const Char c = Utf8Next(Text, pos);
        // Key 0 stays for characters outside the cases below, which are still typed. "A!" gives
        // key 'A' with ssShift, then key 0 with no modifiers and the character '!'.
        Word key = 0;
        TShiftState mods;
        if (c >= U'a' && c <= U'z')
            key = Word(c - U'a' + 'A');
        else if (c >= U'A' && c <= U'Z') {
            key = Word(c);
            mods << ssShift;
        } else if (c >= U'0' && c <= U'9')
            key = Word(c);
        else if (c == U' ')
            key = VK_SPACE;
        KeyDown(Window, key, mods);
        PushChar(Window, key, c, mods);
        KeyUp(Window, key, mods);
    }
}

void THeadlessWindowSystem::CloseWindow(HWND Window) {
    Find(Window);
    // Only asks: the window stays in FWindows until its owner destroys it.
    Push(TRawEventKind::Close, Window, {});
}

void THeadlessWindowSystem::ResizeWindow(HWND Window, TSize Size) {
    Find(Window);
    // The surfaces keep their size here; they change when SetBounds is called on the window.
    Push(TRawEventKind::Resize, Window, {}).Size = Size;
}

// ---------------------------------------------------------------- read back

const TSurface& THeadlessWindowSystem::Presented(HWND Window) const {
    return Find(Window).FPresented;
}

TPixel THeadlessWindowSystem::Pixel(HWND Window, Integer X, Integer Y) const {
    const TSurface& s = Presented(Window);
    if (X < 0 || Y < 0 || X >= s.Width() || Y >= s.Height())
        throw EInvalidOperation("Pixel (" + IntToStr(X) + ", " + IntToStr(Y) +
                                ") lies outside the window");
    return s.Pixel(X, Y);
}

Integer THeadlessWindowSystem::PresentCount(HWND Window) const {
    return Find(Window).FPresentCount;
}

bool THeadlessWindowSystem::WindowVisible(HWND Window) const { return Find(Window).FVisible; }

const String& THeadlessWindowSystem::WindowCaption(HWND Window) const {
    return Find(Window).FCaption;
}

THeadlessWindowSystem& Headless() {
    if (auto* h = dynamic_cast<THeadlessWindowSystem*>(&CurrentWindowSystem())) return *h;
    throw EInvalidOperation("The window system in use is not the headless one");
}

} // namespace vcl
