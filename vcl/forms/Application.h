// TApplication: the message loop, input routing and error reports; and the one
// place where the platform keeps its application, screen and window system.
#pragma once

#include "vcl/backend/WindowSystem.h"
#include "vcl/forms/Screen.h"

#include <deque>
#include <functional>
#include <map>

namespace vcl {

using TExceptionEvent = TEvent<void(TObject* Sender, const Exception& E)>;
using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;

class TApplication : public TComponent {
    VCL_CLASS(TApplication, TComponent)
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    void Initialize() {}
    // Creates a form of class FormClass owned by the application; the first one
    // becomes the main form.
    void CreateForm(TClass FormClass, TCustomForm*& Reference);
    // The same for a data module or any other component class; only a form can
    // become the main form.
    void CreateForm(TClass InstanceClass, TComponent*& Reference);
    template <class T> void CreateForm(T*& Reference) {
        TComponent* c = nullptr;
        CreateForm(ClassOf<T>(), c);
        Reference = static_cast<T*>(c);
    }
    // Shows the main form and handles messages until Terminate.
    void Run();
    // Handles every pending message and paints, without waiting.
    void ProcessMessages();
    // Handles one message, or paints and waits for the next when none is pending.
    void HandleMessage();
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }
    TCustomForm* MainForm() const { return FMainForm; }
    void SetMainForm(TCustomForm* Value) { FMainForm = Value; }
    const String& Title() const { return FTitle; }
    void SetTitle(const String& Value) { FTitle = Value; }

    // Reports the exception being handled (call it inside a catch block):
    // OnException when assigned, otherwise ShowException.
    void HandleException(TObject* Sender);
    // How many exceptions HandleException has taken: painting asks whether one of
    // its handlers failed.
    UInt64 HandledExceptions() const { return FHandledExceptions; }
    // The message on standard error, and in a box where there is a real window system.
    void ShowException(const Exception& E);
    const TExceptionEvent& OnException() const { return FOnException; }
    void SetOnException(const TExceptionEvent& Value) { FOnException = Value; }
    const TIdleEvent& OnIdle() const { return FOnIdle; }
    void SetOnIdle(const TIdleEvent& Value) { FOnIdle = Value; }

    // ---- what controls and forms ask of the platform
    TWindowSystem& WindowSystem();
    HWND AllocateHandle(TWinControl* Control);
    void ReleaseHandle(HWND Handle);
    TWinControl* FindControl(HWND Handle) const;
    TControl* CaptureControl() const { return FCaptureControl; }
    void SetCaptureControl(TControl* Control) { FCaptureControl = Control; }
    // The control under the mouse.
    TControl* MouseControl() const { return FMouseControl; }
    void ControlDestroying(TControl* Control);
    void ControlRemoved(TControl* Control);
    // Queues a message for Window; it is handled before the next input.
    void PostMessage(HWND Window, Cardinal Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    // Forms shown modally, innermost last; input to other forms is refused.
    void PushModal(TCustomForm* Form) { FModalForms.push_back(Form); }
    void PopModal(TCustomForm* Form);
    TCustomForm* ModalForm() const { return FModalForms.empty() ? nullptr : FModalForms.back(); }
    // Delivers one raw event of the window system as messages to the controls.
    void DeliverEvent(const TRawEvent& Event);
    // Paints every form with marked areas; false when there was nothing to paint.
    bool PaintForms();

    // ---- timers: run by the loop when no message is pending
    // Calls Proc every Interval milliseconds (at least 1), the first time Interval
    // from now; a timer that fell behind fires once, not once per missed period.
    // Answers the id that KillTimer takes.
    NativeUInt SetTimer(Cardinal Interval, std::function<void()> Proc);
    void KillTimer(NativeUInt Id);
    // Milliseconds until the next timer is due (0 when one is due), -1 when none runs.
    Integer NextTimerWait();
    // For drivers of the headless window system: moves its clock on by
    // Milliseconds, firing every timer at each of its due times in order and
    // handling the messages in between. Raises EInvalidOperation elsewhere.
    void AdvanceTime(UInt64 Milliseconds);

private:
    bool ProcessMessage();
    // Fires the earliest timer that is due; false when none is.
    bool FireTimer();
    // Fires each timer due now once.
    void FireDueTimers();
    struct TTimerEntry;
    void Fire(TTimerEntry& Timer, UInt64 Now);
    void Idle();
    void DeliverMouse(TCustomForm* Form, const TRawEvent& Event);
    void DeliverKey(TCustomForm* Form, const TRawEvent& Event);
    // Offers Key to the accelerators of Target's form (CM_DIALOGCHAR); true when one took it.
    bool DialogChar(TWinControl* Target, Char Key, LPARAM KeyData);
    void UpdateMouseControl(TControl* Control);
    bool AcceptsInput(TCustomForm* Form) const;

    struct TPosted {
        HWND Window;
        TMessage Message;
    };

    bool FTerminated = false;
    UInt64 FHandledExceptions = 0;
    TCustomForm* FMainForm = nullptr;
    String FTitle;
    TExceptionEvent FOnException;
    TIdleEvent FOnIdle;
    std::map<HWND, TWinControl*> FHandles;
    std::uintptr_t FNextHandle = 1;
    TControl* FCaptureControl = nullptr;
    TControl* FMouseControl = nullptr;
    std::deque<TPosted> FPosted;
    std::vector<TCustomForm*> FModalForms;
    bool FSuppressChar = false;
    bool FAltAlone = false; // Alt is down and no other key or button went down since
    struct TTimerEntry {
        NativeUInt Id;
        Cardinal Interval;
        UInt64 Due;
        std::function<void()> Proc;
    };
    std::vector<TTimerEntry> FTimers;
    NativeUInt FNextTimer = 1;
};

// The platform's application and screen, created on first use and kept in one
// place with the window system: `Application->Run()`, `Screen->Cursor()`.
struct TApplicationAccess {
    TApplication* operator->() const { return &**this; }
    TApplication& operator*() const;
    operator TApplication*() const { return &**this; }
};
struct TScreenAccess {
    TScreen* operator->() const { return &**this; }
    TScreen& operator*() const;
    operator TScreen*() const { return &**this; }
};
inline constexpr TApplicationAccess Application{};
inline constexpr TScreenAccess Screen{};

// Replaces the window system (before the first window exists); tests and tools use it.
void SetWindowSystem(std::unique_ptr<TWindowSystem> System);

// A message box with an OK button.
void ShowMessage(const String& Msg);

enum class TMsgDlgType : std::uint8_t {
    mtWarning,
    mtError,
    mtInformation,
    mtConfirmation,
    mtCustom
};
enum class TMsgDlgBtn : std::uint8_t {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
// A message box with the given buttons; answers the modal result of the one chosen.
Integer MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   Integer HelpCtx = 0);

} // namespace vcl
