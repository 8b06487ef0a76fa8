// Small controls and a fixture for the control, form and input tests.
#pragma once

#include <vcl/Forms.h>
#include <vcl/backend/Headless.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vcltest {

using namespace vcl;

// A custom control that records what reaches it.
class TProbe : public TCustomControl {
    VCL_CLASS(TProbe, TCustomControl)
public:
    // Makes the probe a tab stop from the start, so tests need not set it.
    explicit TProbe(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }

    // Not owned, and null means input is not recorded. The fixture's Add points it at the test's
    // log.
    std::vector<std::string>* Log = nullptr;
    // The answer given to WM_GETDLGCODE, by which a control claims keys that dialog navigation
    // would otherwise take. Zero claims none.
    LRESULT DlgCode = 0;
    // Read at each paint, so a new value shows only after the control is painted again.
    TColor Fill = clRed;
    Integer CreateWndCount = 0;
    Integer SizeMessages = 0;
    Integer EnabledChanges = 0;
    // Paints go to their own log, so input logs stay short.
    std::vector<std::string>* PaintLog = nullptr;

    // Counts or notes a message before passing it on, so the entry comes ahead of whatever the
    // inherited handling logs.
    void Dispatch(TMessage& Message) override {
        switch (Message.Msg) {
        case WM_GETDLGCODE:
            // The default handler runs first because it may set Result; the next line then
            // overwrites that with the test's value.
            DefaultHandler(Message);
            Message.Result = DlgCode;
            break;
        case CM_MOUSEENTER:
            Note("enter");
            inherited::Dispatch(Message);
            break;
        case CM_MOUSELEAVE:
            Note("leave");
            inherited::Dispatch(Message);
            break;
        case WM_SIZE:
            ++SizeMessages;
            inherited::Dispatch(Message);
            break;
        case CM_ENABLEDCHANGED:
            ++EnabledChanges;
            inherited::Dispatch(Message);
            break;
        default:
            inherited::Dispatch(Message);
            break;
        }
    }
    // Prefixes the control's name, so entries of several controls can share one log, as in
    // "A:click".
    void Note(const std::string& S) {
        if (Log) Log->push_back(Name() + ":" + S);
    }
    using TControl::Click;

protected:
    void Paint() override {
        if (PaintLog) PaintLog->push_back(Name());
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(ClientRect());
    }
    void CreateWnd() override {
        ++CreateWndCount;
        inherited::CreateWnd();
    }
    // In this and the following input overrides the inherited call comes first, so anything an
    // event handler logs stands before the probe's own entry.
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
        inherited::MouseDown(Button, Shift, X, Y);
        Note("down " + std::to_string(X) + "," + std::to_string(Y));
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
        inherited::MouseUp(Button, Shift, X, Y);
        Note("up " + std::to_string(X) + "," + std::to_string(Y));
    }
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override {
        inherited::MouseMove(Shift, X, Y);
        Note("move " + std::to_string(X) + "," + std::to_string(Y));
    }
    void Click() override {
        inherited::Click();
        Note("click");
    }
    void KeyDown(Word& Key, TShiftState Shift) override {
        inherited::KeyDown(Key, Shift);
        // A handler called by the inherited method can set the key to zero to swallow it, and a
        // swallowed key is not logged. KeyPress follows the same rule.
        if (Key) Note("keydown " + std::to_string(Key));
    }
    void KeyPress(Char& Key) override {
        inherited::KeyPress(Key);
        // Logged by number, so the letter A appears as "char 65".
        if (Key) Note("char " + std::to_string(static_cast<unsigned>(Key)));
    }
    void DoEnter() override {
        inherited::DoEnter();
        Note("enter-focus");
    }
    void DoExit() override {
        inherited::DoExit();
        Note("exit-focus");
    }
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override {
        inherited::DoMouseWheelUp(Shift, MousePos);
        Note("wheel up");
        // Reports the wheel turn as handled whatever the inherited call returned.
        return true;
    }
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override {
        inherited::DoMouseWheelDown(Shift, MousePos);
        Note("wheel down");
        return true;
    }
};

// A windowless control that fills itself.
class TPatch : public TGraphicControl {
    VCL_CLASS(TPatch, TGraphicControl)
public:
    explicit TPatch(TComponent* AOwner) : TGraphicControl(AOwner) {}
    TColor Fill = clBlack;
    std::vector<std::string>* Log = nullptr;
    std::vector<std::string>* PaintLog = nullptr;

protected:
    void Paint() override {
        if (PaintLog) PaintLog->push_back(Name());
        // Paints beyond its bounds on purpose: the clip must hold it in.
        TRect r = ClientRect();
        // A 10 by 10 patch is filled from -5 to 15 in both directions.
        InflateRect(r, 5, 5);
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(r);
    }
    void Click() override {
        inherited::Click();
        if (Log) Log->push_back(Name() + ":click");
    }
};

// A push button as far as the dialog keys go: Enter clicks the default one,
// Escape the cancel one.
class TKeyButton : public TProbe {
    VCL_CLASS(TKeyButton, TProbe)
public:
    explicit TKeyButton(TComponent* AOwner) : TProbe(AOwner) {}
    bool Default = false;
    bool Cancel = false;
    // With mrNone a click leaves the form's modal result alone.
    TModalResult ModalResult = mrNone;

    void Dispatch(TMessage& Message) override {
        if (Message.Msg == CM_DIALOGKEY) {
            const Word key = static_cast<Word>(Message.WParam);
            // CanFocus keeps a button that cannot take the focus from answering its key. Keys that
            // do not match go on to the inherited dispatch.
            if (((key == VK_RETURN && Default) || (key == VK_ESCAPE && Cancel)) && CanFocus()) {
                Click();
                // A non-zero result tells the sender that the key was used.
                Message.Result = 1;
                return;
            }
        }
        inherited::Dispatch(Message);
    }

protected:
    void Click() override {
        // Runs the click handling and logs the click before the modal result is set.
        inherited::Click();
        if (ModalResult != mrNone)
            if (TCustomForm* f = GetParentForm(this)) f->SetModalResult(ModalResult);
    }
};

// Every test starts with a headless window system and no leftovers of the one before.
class HeadlessTest : public ::testing::Test {
protected:
    // A reference to a window system that outlasts the single test, which is why SetUp has to
    // reset its counters and hooks.
    THeadlessWindowSystem& H = Headless();
    std::vector<std::string> Log;
    std::vector<std::string> PaintLog;

    void SetUp() override {
        H.ResetCounters();
        H.OnWait = nullptr;
        Application->SetOnException(nullptr);
    }
    // A test's hook may capture its local variables, so it must not remain set after the test.
    void TearDown() override { H.OnWait = nullptr; }

    std::unique_ptr<TForm> MakeForm(Integer W = 200, Integer H_ = 100) {
        auto f = std::make_unique<TForm>(nullptr);
        // The arguments are left, top, width and height. Tests that compute screen positions rely
        // on the origin (10, 20).
        f->SetBounds(10, 20, W, H_);
        return f;
    }
    // Makes Parent both owner and parent, so the control is freed with it and the returned pointer
    // is only borrowed. Name and bounds are set before the parent, so the control arrives in its
    // final place.
    template <class T> T* Add(TWinControl* Parent, const char* Name, TRect Bounds) {
        auto* c = new T(Parent);
        c->SetName(Name);
        c->SetBoundsRect(Bounds);
        c->SetParent(Parent);
        // Attached last, so nothing from the setup steps above is logged. The requires test lets
        // the template accept controls that have no such member.
        if constexpr (requires { c->Log; }) c->Log = &Log;
        if constexpr (requires { c->PaintLog; }) c->PaintLog = &PaintLog;
        return c;
    }
    void Pump() { Application->ProcessMessages(); }
    // Pumps after sending the input, so its effects can be checked as soon as the call returns.
    // Move and Key work the same way.
    void Click(TCustomForm* F, Integer X, Integer Y, TShiftState Mods = {}) {
        H.Click(F->Handle(), {X, Y}, Mods);
        Pump();
    }
    void Move(TCustomForm* F, Integer X, Integer Y) {
        H.MouseMove(F->Handle(), {X, Y});
        Pump();
    }
    void Key(TCustomForm* F, Word K, TShiftState Mods = {}) {
        H.Key(F->Handle(), K, Mods);
        Pump();
    }
    // Hands over the entries and leaves Log empty, so the next check sees only what came later.
    // The controls keep pointing at the same vector.
    std::vector<std::string> TakeLog() {
        auto v = std::move(Log);
        Log.clear();
        return v;
    }
};

} // namespace vcltest
