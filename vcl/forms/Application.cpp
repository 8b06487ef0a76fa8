/*
 * Holds the process-wide application, screen and window system, and runs the message loop. A loop
 * step takes queued calls, a posted message or a raw window event, in that order; failing those it
 * fires one due timer, and failing that it idles, paints and waits. Raw events go to the form that
 * owns the window, then on to a control: mouse input by capture or hover, keys by focus after
 * dialog keys, shortcuts and accelerators had their turn. Exceptions caught around these steps go
 * to HandleException, so that the loop can carry on.
 */
#include "vcl/forms/Application.h"

#include "vcl/backend/Headless.h"
#include "vcl/classes/CallQueue.h"
#include "vcl/menus/MenuBar.h"

#include <algorithm>
#include <utility>

#include <cstdio>

namespace vcl {

VCL_IMPLEMENT_CLASS(TApplication, "TApplication", )

// ---------------------------------------------------------------- the one place

namespace {

// Owns the three process-wide objects, which the accessors below make on first use.
struct TPlatform {
    std::unique_ptr<TWindowSystem> WindowSystem;
    std::unique_ptr<TScreen> Screen;
    std::unique_ptr<TApplication> Application;

    // The order matters. unique_ptr::reset clears the pointer before it deletes, so during
    // ~TApplication the accessor would no longer find this application; the owned components
    // therefore go first, while it still can. The window system goes last because the other two
    // may need it until then.
    ~TPlatform() {
        // Forms still alive reach the application and the screen as they go.
        if (Application) Application->DestroyComponents();
        Application.reset();
        Screen.reset();
        Use(nullptr);
    }
    // The window system shows the cursor the platform makes current.
    void Use(std::unique_ptr<TWindowSystem> System) {
        // The old hook holds a raw pointer to the window system that the assignment deletes, so it
        // is removed first.
        SetCursorHook(nullptr);
        WindowSystem = std::move(System);
        if (TWindowSystem* ws = WindowSystem.get()) {
            SetCursorHook([ws](HCURSOR Cursor) { ws->ShowCursor(Cursor); });
            // Shows the present cursor at once; the hook alone would wait for the next change.
            ws->ShowCursor(GetCursor());
        }
    }
};

// A function-local static is built at the first call, so code in other translation units can use
// it even during their static initialization.
TPlatform& Platform() {
    static TPlatform p;
    return p;
}

} // namespace

TApplication& TApplicationAccess::operator*() const {
    auto& p = Platform();
    // Made without an owner, since TPlatform holds it; an owner would delete it a second time.
    if (!p.Application) p.Application = std::make_unique<TApplication>(nullptr);
    return *p.Application;
}

TScreen& TScreenAccess::operator*() const {
    auto& p = Platform();
    if (!p.Screen) p.Screen = std::make_unique<TScreen>(nullptr);
    return *p.Screen;
}

TWindowSystem& CurrentWindowSystem() {
    auto& p = Platform();
    if (!p.WindowSystem) p.Use(CreateWindowSystem());
    return *p.WindowSystem;
}

// Deletes the previous window system, so references obtained from CurrentWindowSystem before this
// call must not be used after it.
void SetWindowSystem(std::unique_ptr<TWindowSystem> System) { Platform().Use(std::move(System)); }

// ---------------------------------------------------------------- TApplication

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

// Frees the owned components while the timer and handle tables still exist; members are destroyed
// before the base class destructor runs.
TApplication::~TApplication() { DestroyComponents(); }

TWindowSystem& TApplication::WindowSystem() { return CurrentWindowSystem(); }

void TApplication::CreateForm(TClass FormClass, TCustomForm*& Reference) {
    if (!FormClass || !ClassInheritsFrom(FormClass, ClassOf<TCustomForm>()))
        throw EInvalidOperation("Cannot create a form of class " + ClassNameOf(FormClass));
    // The TComponent variable selects the other overload, which does the work. The class test
    // above makes the cast back valid.
    TComponent* c = nullptr;
    CreateForm(FormClass, c);
    Reference = static_cast<TCustomForm*>(c);
}

void TApplication::CreateForm(TClass InstanceClass, TComponent*& Reference) {
    if (!InstanceClass || !InstanceClass->Create ||
        !ClassInheritsFrom(InstanceClass, ClassOf<TComponent>()))
        throw EInvalidOperation("Cannot create a form of class " + ClassNameOf(InstanceClass));
    auto* c = static_cast<TComponent*>(InstanceClass->Create(this));
    // Set before AfterConstruction, so that code run there can already reach the component through
    // this variable.
    Reference = c;
    c->AfterConstruction();
    // The first form created becomes the main form; other components do not count.
    // ControlDestroying clears the field, after which the next form created takes the place.
    if (auto* form = dynamic_cast<TCustomForm*>(c); form && !FMainForm) FMainForm = form;
}

// Without a main form the loop still runs, until FTerminated is set.
void TApplication::Run() {
    if (FMainForm) FMainForm->Show();
    while (!FTerminated)
        HandleMessage();
}

// Empties the message queue, fires the due timers, empties the queue again and paints. Painting
// may give rise to new messages, so it repeats until a pass paints nothing. It neither idles nor
// waits, so a busy caller gets control back.
void TApplication::ProcessMessages() {
    for (bool timers = true;;) {
        while (ProcessMessage()) {
        }
        // Timers once per call: a handler slower than its interval must not
        // keep the caller here.
        if (timers) {
            timers = false;
            FireDueTimers();
            continue;
        }
        if (!PaintForms()) break;
    }
}

void TApplication::HandleMessage() {
    // A timer fires only when no message is waiting, and idling starts only when no timer is due
    // either.
    if (!ProcessMessage() && !FireTimer()) Idle();
}

NativeUInt TApplication::SetTimer(Cardinal Interval, std::function<void()> Proc) {
    // An interval of 0 would leave Due at the present time after each firing, and AdvanceTime
    // would then loop without moving the clock.
    Interval = std::max<Cardinal>(Interval, 1);
    const NativeUInt id = FNextTimer++;
    FTimers.push_back({id, Interval, WindowSystem().TickCount() + Interval, std::move(Proc)});
    return id;
}

void TApplication::KillTimer(NativeUInt Id) {
    std::erase_if(FTimers, [Id](const TTimerEntry& T) { return T.Id == Id; });
}

// Returns -1 without timers, 0 if one is due, else the milliseconds to the earliest. At 1000, with
// timers due at 1250 and 1100, it returns 100. The comparison comes before the subtraction because
// the unsigned difference would wrap for an overdue timer.
Integer TApplication::NextTimerWait() {
    if (FTimers.empty()) return -1;
    const UInt64 now = WindowSystem().TickCount();
    UInt64 due = FTimers.front().Due;
    for (const TTimerEntry& t : FTimers)
        due = std::min(due, t.Due);
    return due <= now ? 0 : static_cast<Integer>(std::min<UInt64>(due - now, INT32_MAX));
}

// Fires only the earliest due timer, so that HandleMessage looks for messages again before the
// next one.
bool TApplication::FireTimer() {
    const UInt64 now = WindowSystem().TickCount();
    auto next =
        std::min_element(FTimers.begin(), FTimers.end(),
                         [](const TTimerEntry& A, const TTimerEntry& B) { return A.Due < B.Due; });
    if (next == FTimers.end() || next->Due > now) return false;
    Fire(*next, now);
    return true;
}

void TApplication::Fire(TTimerEntry& Timer, UInt64 Now) {
    // Set before the call, so a message loop run inside the handler does not fire the same timer
    // again at once. Counting from Now drops missed ticks: an interval of 100 due at 1000 but
    // fired at 1350 is next due at 1450.
    Timer.Due = Now + Timer.Interval;
    // The handler may kill this timer or start others: call a copy.
    std::function<void()> proc = Timer.Proc;
    try {
        proc();
    } catch (...) {
        HandleException(this);
    }
}

void TApplication::FireDueTimers() {
    const UInt64 now = WindowSystem().TickCount();
    // Collects ids, not iterators or references, because a handler may add or remove entries in
    // FTimers. Each id is looked up again just before its turn.
    std::vector<NativeUInt> due;
    for (const TTimerEntry& t : FTimers)
        if (t.Due <= now) due.push_back(t.Id);
    for (NativeUInt id : due) {
        auto it = std::find_if(FTimers.begin(), FTimers.end(),
                               [id](const TTimerEntry& T) { return T.Id == id; });
        if (it != FTimers.end() && it->Due <= now) Fire(*it, now); // not killed or restarted
    }
}

// Moves the clock from one due time to the next, so that timers fire at their own times. From 0,
// advancing 1000 with an interval of 400 fires at 400 and 800; the next, at 1200, lies past the
// end, so the last step is just 200.
void TApplication::AdvanceTime(UInt64 Milliseconds) {
    auto* headless = dynamic_cast<THeadlessWindowSystem*>(&WindowSystem());
    if (!headless) throw EInvalidOperation("Only the headless window system's clock can be moved");
    const UInt64 end = headless->TickCount() + Milliseconds;
    for (;;) {
        ProcessMessages();
        const Integer wait = NextTimerWait();
        const UInt64 now = headless->TickCount();
        if (wait < 0 || now + static_cast<UInt64>(wait) > end) break;
        headless->AdvanceTime(static_cast<UInt64>(wait));
    }
    headless->AdvanceTime(end - headless->TickCount());
    ProcessMessages();
}

// Returns true if there was something to handle, even if handling it threw; false means that all
// three sources were empty.
bool TApplication::ProcessMessage() {
    try {
        if (CheckSynchronize()) return true;
    } catch (...) {
        HandleException(this);
        return true;
    }
    if (!FPosted.empty()) {
        // Copied and removed before delivery, since the handler may post more messages or run a
        // loop of its own, which would otherwise meet this one again. A message whose window is
        // gone is dropped but still counts as handled.
        TPosted p = FPosted.front();
        FPosted.pop_front();
        if (TWinControl* c = FindControl(p.Window)) {
            try {
                c->WndProc(p.Message);
            } catch (...) {
                HandleException(c);
            }
        }
        return true;
    }
    TRawEvent e;
    if (!WindowSystem().PeekEvent(e)) return false;
    try {
        DeliverEvent(e);
    } catch (...) {
        HandleException(this);
    }
    return true;
}

void TApplication::Idle() {
    // Actions catch up with what the messages changed, then the forms show it.
    for (Integer i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        try {
            if (f->Visible()) f->UpdateActions();
        } catch (...) {
            HandleException(f);
        }
    }
    PaintForms();
    // A handler that sets this to false keeps the loop turning without a wait, so it is called
    // again once messages and timers are served. Work queued by the handlers above, or a request
    // to terminate, skips the wait too.
    bool done = true;
    if (FOnIdle) {
        try {
            FOnIdle(this, done);
        } catch (...) {
            HandleException(this);
        }
    }
    // Sleeps in the window system until input or the next timer: never spins.
    if (done && FPosted.empty() && !HasQueuedCalls() && !FTerminated)
        WindowSystem().WaitEvent(NextTimerWait());
}

bool TApplication::PaintForms() {
    bool painted = false;
    for (Integer i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        try {
            // PaintMarked stands left of the ||, so it is called for each form even after an
            // earlier one has painted.
            painted = f->PaintMarked() || painted;
        } catch (...) {
            HandleException(f);
        }
    }
    return painted;
}

void TApplication::PostMessage(HWND Window, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
    // Only queues; ProcessMessage looks the window up at delivery, so it may be destroyed in the
    // meantime.
    FPosted.push_back({Window, {Msg, WParam, LParam, 0}});
}

// Takes the form out wherever it stands in the list, so modal forms need not close in reverse
// order.
void TApplication::PopModal(TCustomForm* Form) { std::erase(FModalForms, Form); }

// ---------------------------------------------------------------- errors

void TApplication::HandleException(TObject* Sender) {
    // Works only inside a catch block; elsewhere there is no current exception and nothing
    // happens.
    std::exception_ptr current = std::current_exception();
    if (!current) return;
    ++FHandledExceptions;
    auto report = [&](const Exception& e) {
        if (FOnException) {
            try {
                FOnException(Sender, e);
                return;
            } catch (...) {
                // A failing handler must not take the loop down; report the original.
            }
        }
        ShowException(e);
    };
    // Thrown again to sort it by type. EAbort is counted above but not reported; foreign
    // exceptions are wrapped in Exception, so OnException gets a single type.
    try {
        std::rethrow_exception(current);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        report(e);
    } catch (const std::exception& e) {
        report(Exception(e.what()));
    } catch (...) {
        report(Exception("Unknown exception"));
    }
}

void TApplication::ShowException(const Exception& E) {
    // Written and flushed before the window system is asked, so the text is out whatever
    // ReportError does.
    std::fprintf(stderr, "%s: %s\n", E.ClassName(), E.Message().c_str());
    std::fflush(stderr);
    WindowSystem().ReportError(FTitle.empty() ? String("Error") : FTitle, E.Message());
}

// ---------------------------------------------------------------- handles, capture, hover

HWND TApplication::AllocateHandle(TWinControl* Control) {
    // Handles are serial numbers, never used twice, so a message for a window
    // that is gone finds nobody.
    const HWND h = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(FNextHandle++));
    FHandles[h] = Control;
    return h;
}

void TApplication::ReleaseHandle(HWND Handle) { FHandles.erase(Handle); }

// Null for a released or unknown handle; ProcessMessage and DeliverEvent rely on it to drop what
// comes too late.
TWinControl* TApplication::FindControl(HWND Handle) const {
    auto it = FHandles.find(Handle);
    return it == FHandles.end() ? nullptr : it->second;
}

// Only compares addresses, so it can be called for a control whose destructor is already running.
void TApplication::ControlDestroying(TControl* Control) {
    if (FCaptureControl == Control) FCaptureControl = nullptr;
    if (FMouseControl == Control) FMouseControl = nullptr;
    if (FMainForm == Control) FMainForm = nullptr;
}

void TApplication::ControlRemoved(TControl* Control) {
    // Capture and hover end with the control's place in the window.
    auto* win = dynamic_cast<TWinControl*>(Control);
    // Also covers controls within the removed one: taking out a panel ends the capture held by a
    // button on it. A control without a window has no children, so just the pointer itself is
    // compared.
    auto inside = [&](TControl* c) {
        return c && (c == Control || (win && win->ContainsControl(c)));
    };
    if (inside(FCaptureControl)) FCaptureControl = nullptr;
    if (inside(FMouseControl)) FMouseControl = nullptr;
}

void TApplication::UpdateMouseControl(TControl* Control) {
    if (FMouseControl == Control) return;
    TControl* old = FMouseControl;
    // Set before the messages go out, so a handler that gets back here sees the new state. The
    // leave handler may move the hover on or destroy Control, which clears the field; the second
    // test then holds back the enter message.
    FMouseControl = Control;
    if (old) old->Perform(CM_MOUSELEAVE);
    if (Control && FMouseControl == Control) Control->Perform(CM_MOUSEENTER);
}

// ---------------------------------------------------------------- input routing

bool TApplication::AcceptsInput(TCustomForm* Form) const {
    TCustomForm* modal = ModalForm();
    // While a modal form is open the others get no input, even if they are enabled.
    return Form->Enabled() && (!modal || modal == Form);
}

void TApplication::DeliverEvent(const TRawEvent& E) {
    // Comes before the window lookup, so quitting does not depend on a live form.
    if (E.Kind == TRawEventKind::Quit) {
        Terminate();
        return;
    }
    auto* form = dynamic_cast<TCustomForm*>(FindControl(E.Window));
    if (!form) return;
    TWindowSystem& ws = WindowSystem();
    switch (E.Kind) {
    case TRawEventKind::MouseMove:
    case TRawEventKind::MouseDown:
    case TRawEventKind::MouseUp:
    case TRawEventKind::MouseWheel:
    case TRawEventKind::MouseLeave:
        // Recorded even when the form takes no input, so the key state and cursor position stay
        // current behind a modal form. A leave event keeps the last position.
        ws.KeyState = E.Shift;
        if (E.Kind != TRawEventKind::MouseLeave)
            ws.CursorPos = {form->Left() + E.Pos.X, form->Top() + E.Pos.Y};
        if (AcceptsInput(form)) DeliverMouse(form, E);
        break;
    case TRawEventKind::KeyDown:
    case TRawEventKind::KeyUp:
    case TRawEventKind::Char:
        ws.KeyState = E.Shift;
        if (AcceptsInput(form)) DeliverKey(form, E);
        break;
    case TRawEventKind::Close:
        if (AcceptsInput(form)) form->Perform(WM_CLOSE);
        break;
    // Size, position and exposure skip AcceptsInput: a form blocked by a modal one must still
    // follow its window. With a client origin of (0, 20), a window of 800 by 600 gives a form of
    // 800 by 580.
    case TRawEventKind::Resize:
        // The window holds the menu bar above the client area.
        form->SetBounds(form->Left(), form->Top(), E.Size.cx - form->WindowClientOrigin().X,
                        E.Size.cy - form->WindowClientOrigin().Y);
        break;
    case TRawEventKind::Move:
        form->SetBounds(E.ScreenPos.X, E.ScreenPos.Y, form->Width(), form->Height());
        break;
    case TRawEventKind::Expose:
        form->InvalidateWindow();
        break;
    case TRawEventKind::Activate:
        if (AcceptsInput(form)) form->SetActive(true);
        break;
    case TRawEventKind::Deactivate:
    case TRawEventKind::Quit:
        break;
    }
}

// The deepest visible, enabled control under P (window coordinates of Form).
static TControl* ControlUnder(TCustomForm* Form, TPoint P) {
    const TPoint o = Form->WindowClientOrigin();
    // From here on P is in client coordinates, negative above the client area: with an origin of
    // (0, 20) the window point (5, 8) becomes (5, -12).
    P = {P.X - o.X, P.Y - o.Y};
    if (TControl* bar = Form->MenuBar(); bar && bar->Visible() && PtInRect(bar->BoundsRect(), P))
        return bar;
    TControl* c = Form;
    // Goes down one level a turn, making P relative to the child found. It stops at a control
    // without a window of its own or where no child lies under P, so the result is at least the
    // form itself.
    while (auto* w = dynamic_cast<TWinControl*>(c)) {
        TControl* child = w->ControlAtPos(P, false, true, false);
        if (!child) break;
        P = {P.X - child->Left(), P.Y - child->Top()};
        c = child;
    }
    return c;
}

// The window a control's messages name: its own, or its nearest windowed parent's.
static HWND WindowOf(TControl* C) {
    for (; C; C = C->Parent())
        if (auto* w = dynamic_cast<TWinControl*>(C); w && w->HandleAllocated()) return w->Handle();
    return nullptr;
}

void TApplication::DeliverMouse(TCustomForm* Form, const TRawEvent& E) {
    // Ends the hover only; a capture stays, so a drag can go on outside the window.
    if (E.Kind == TRawEventKind::MouseLeave) {
        UpdateMouseControl(nullptr);
        return;
    }
    const TPoint screen = WindowSystem().CursorPos;
    const auto keys = static_cast<WPARAM>(ShiftStateToKeys(E.Shift));
    if (E.Kind == TRawEventKind::MouseWheel) {
        // The wheel follows the focus, not the pointer, and its message carries screen
        // coordinates, unlike the other mouse messages here.
        TWinControl* target = Form->FocusedControl() ? Form->FocusedControl() : Form;
        target->Perform(WM_MOUSEWHEEL, MakeWParam(static_cast<Integer>(keys), E.WheelDelta),
                        PointToLParam(screen));
        return;
    }
    // A click while Alt is held means that Alt was not pressed alone, so its release must not
    // select the menu bar.
    if (E.Kind == TRawEventKind::MouseDown) FAltAlone = false;
    UpdateMouseControl(ControlUnder(Form, E.Pos));
    // Asked afresh at each use, because a handler may change the capture or destroy the control.
    // After WM_SETCURSOR the answer may even be null, hence the second test below.
    auto target = [this] { return FCaptureControl ? FCaptureControl : FMouseControl; };
    if (!target()) return;
    if (E.Kind == TRawEventKind::MouseMove) {
        target()->Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(WindowOf(target())),
                          MakeLParam(HTCLIENT, WM_MOUSEMOVE));
        if (TControl* t = target())
            t->Perform(WM_MOUSEMOVE, keys, PointToLParam(t->ScreenToClient(screen)));
        return;
    }
    static constexpr Cardinal down[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr Cardinal dbl[] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    static constexpr Cardinal up[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    // Indexes the three tables, so their order of left, right, middle must match TMouseButton. A
    // third quick click counts as a double click again, as any count from 2 up does.
    const auto b = static_cast<std::size_t>(E.Button);
    const Cardinal msg = E.Kind == TRawEventKind::MouseUp ? up[b]
                         : E.Clicks >= 2                  ? dbl[b]
                                                          : down[b];
    TControl* t = target();
    t->Perform(msg, keys, PointToLParam(t->ScreenToClient(screen)));
}

bool TApplication::DialogChar(TWinControl* Target, Char Key, LPARAM KeyData) {
    TCustomForm* dialog = GetParentForm(Target);
    // A nonzero answer means that the character was taken as an accelerator.
    return dialog && dialog->Perform(CM_DIALOGCHAR, Key, KeyData) != 0;
}

void TApplication::DeliverKey(TCustomForm* Form, const TRawEvent& E) {
    TWinControl* target = Form->FocusedControl() ? Form->FocusedControl() : Form;
    const bool alt = E.Shift.Contains(TShiftStateFlag::ssAlt);
    const LPARAM keyData = (E.Repeat ? RepeatMask : 0) | (alt ? AltMask : 0);
    // A control that holds the mouse and asks for every key (an open menu)
    // takes the keyboard too; the form's own key handling waits.
    if (auto* grab = dynamic_cast<TWinControl*>(FCaptureControl);
        grab && grab != target && (grab->Perform(WM_GETDLGCODE) & DLGC_WANTALLKEYS)) {
        if (E.Kind == TRawEventKind::KeyDown)
            grab->Perform(WM_KEYDOWN, E.Key, keyData);
        else if (E.Kind == TRawEventKind::KeyUp)
            grab->Perform(WM_KEYUP, E.Key, keyData);
        else if (E.Kind == TRawEventKind::Char)
            grab->Perform(WM_CHAR, E.Character, keyData);
        return;
    }
    // Null at design time, which switches off the shortcuts, accelerators and menu bar in the
    // tests below.
    TCustomForm* form = target->IsDesigning() ? nullptr : GetParentForm(target);
    switch (E.Kind) {
    case TRawEventKind::KeyDown: {
        // Set again below when the key is used up, so that the Char event following it types
        // nothing.
        FSuppressChar = false;
        // Pressing another key clears it: Alt, then F, then releasing Alt does not select the menu
        // bar.
        FAltAlone = E.Key == VK_MENU;
        // Dialog keys first: the form uses Tab, arrows, Enter and Escape unless the
        // focused control asks for them.
        LRESULT mask = 0;
        switch (E.Key) {
        case VK_TAB:
            mask = DLGC_WANTTAB;
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            mask = DLGC_WANTARROWS;
            break;
        case VK_RETURN:
        case VK_EXECUTE:
        case VK_ESCAPE:
        case VK_CANCEL:
            mask = DLGC_WANTALLKEYS;
            break;
        default:
            break;
        }
        // The control can keep the key by answering CM_WANTSPECIALKEY or by its dialog code. An
        // edit reporting DLGC_WANTTAB gets Tab past the form's dialog handling; otherwise
        // CM_DIALOGKEY is tried, and a refused key goes on to the shortcuts.
        if (mask && !target->IsDesigning() &&
            target->Perform(CM_WANTSPECIALKEY, E.Key, keyData) == 0 &&
            (target->Perform(WM_GETDLGCODE) & (mask | DLGC_WANTALLKEYS)) == 0) {
            if (TCustomForm* dialog = GetParentForm(target);
                dialog && dialog->Perform(CM_DIALOGKEY, E.Key, keyData) != 0) {
                FSuppressChar = true;
                return;
            }
        }
        // Shortcuts of the popup menus of the focused control and its parents.
        for (TControl* c = target; c && !target->IsDesigning(); c = c->Parent())
            if (auto* menu = dynamic_cast<IContextPopup*>(c->PopupMenu());
                menu && menu->ShortCutKey(E.Key, E.Shift)) {
                FSuppressChar = true;
                return;
            }
        // Then the form's: its menu bar, main menu and actions.
        if (form && form->IsShortCut(E.Key, E.Shift)) {
            FSuppressChar = true;
            return;
        }
        // Alt with a letter or digit presses a caption's accelerator, else opens
        // the menu bar item it marks.
        const bool letter = E.Key >= 'A' && E.Key <= 'Z';
        // Letter key codes equal the capital letters, while accelerators are passed in lower case:
        // Alt+S asks for 's'. Digits pass unchanged.
        const Char accel = letter ? Char(E.Key - 'A' + 'a') : Char(E.Key);
        if (alt && (letter || (E.Key >= '0' && E.Key <= '9')) && form &&
            (DialogChar(target, accel, keyData) || form->MenuAccelerator(accel))) {
            FSuppressChar = true;
            return;
        }
        target->Perform(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, E.Key, keyData);
        break;
    }
    case TRawEventKind::KeyUp:
        // Alt pressed and released alone selects the menu bar.
        if (E.Key == VK_MENU && std::exchange(FAltAlone, false) && form && form->SelectMenuBar())
            return;
        target->Perform(alt ? WM_SYSKEYUP : WM_KEYUP, E.Key, keyData);
        break;
    case TRawEventKind::Char:
        // The flag is not cleared here, so further characters are dropped too until the next key
        // press.
        if (FSuppressChar) break;
        // A control that takes no characters leaves them to the accelerators.
        if (!target->IsDesigning() && E.Character > ' ' &&
            (target->Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) == 0 &&
            DialogChar(target, E.Character, keyData))
            break;
        // Reached by controls that want characters, by spaces and control characters, and by
        // characters that no accelerator took.
        target->Perform(WM_CHAR, E.Character, keyData);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- message boxes

void ShowMessage(const String& Msg) {
    const String title = Application->Title().empty() ? String("Message") : Application->Title();
    Application->WindowSystem().MessageBox(title, Msg, {{"OK", mrOk}}, mrOk);
}

Integer MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer) {
    // Indexed by DlgType, so the order must match TMsgDlgType.
    static const char* const titles[] = {"Warning", "Error", "Information", "Confirm", "Message"};
    struct TButtonInfo {
        TMsgDlgBtn Button;
        const char* Caption;
        Integer Result;
    };
    // The table's order sets the order on screen, since the set has none: asking for Cancel and
    // Yes shows Yes first, and its result is the one passed along as the last argument.
    static const TButtonInfo all[] = {{TMsgDlgBtn::mbYes, "Yes", mrYes},
                                      {TMsgDlgBtn::mbNo, "No", mrNo},
                                      {TMsgDlgBtn::mbOK, "OK", mrOk},
                                      {TMsgDlgBtn::mbCancel, "Cancel", mrCancel},
                                      {TMsgDlgBtn::mbAbort, "Abort", mrAbort},
                                      {TMsgDlgBtn::mbRetry, "Retry", mrRetry},
                                      {TMsgDlgBtn::mbIgnore, "Ignore", mrIgnore},
                                      {TMsgDlgBtn::mbAll, "All", mrAll},
                                      {TMsgDlgBtn::mbNoToAll, "No to All", mrNoToAll},
                                      {TMsgDlgBtn::mbYesToAll, "Yes to All", mrYesToAll},
                                      {TMsgDlgBtn::mbHelp, "Help", mrHelp},
                                      {TMsgDlgBtn::mbClose, "Close", mrClose}};
    std::vector<TMessageBoxButton> buttons;
    for (const auto& b : all)
        if (Buttons.Contains(b.Button)) buttons.push_back({b.Caption, b.Result});
    // An empty set still gets a button to close the box with; front() below also needs at least
    // one entry.
    if (buttons.empty()) buttons.push_back({"OK", mrOk});
    return Application->WindowSystem().MessageBox(titles[static_cast<int>(DlgType)], Msg, buttons,
                                                  buttons.front().Result);
}

} // namespace vcl
