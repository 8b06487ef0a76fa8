// What the standard controls' tests share: a headless form to put controls
// on, input as a user gives it, and handler counters.
#pragma once

#include "ControlsTestSupport.h"

#include <vcl/ComCtrls.h>
#include <vcl/ExtCtrls.h>
#include <vcl/StdCtrls.h>

#include <set>
#include <string>
#include <vector>

namespace vcltest {

using enum TShiftStateFlag;

class StdCtrlsTest : public HeadlessTest {
protected:
    std::unique_ptr<TForm> Form = MakeForm(400, 300);

    void SetUp() override {
        HeadlessTest::SetUp();
        H.SetClipboardText({});
    }

    // A control of class T on the form (or Parent) with a name and bounds, shown.
    template <class T> T* Put(const char* Name, TRect R, TWinControl* Parent = nullptr) {
        auto* c = new T(Form.get());
        c->SetName(Name);
        c->SetBoundsRect(R);
        c->SetParent(Parent ? Parent : Form.get());
        return c;
    }
    void Show() {
        Form->Show();
        Pump();
    }
    HWND W() { return Form->Handle(); }
    void Type(const String& Text) {
        H.Type(W(), Text);
        Pump();
    }
    void Press(Word K, TShiftState Mods = {}) { Key(Form.get(), K, Mods); }
    void ClickAt(Integer X, Integer Y, TShiftState Mods = {}) { Click(Form.get(), X, Y, Mods); }
    void DoubleClickAt(Integer X, Integer Y) {
        H.Click(W(), {X, Y});
        H.MouseDown(W(), TRawButton::Left, {X, Y}, {}, 2);
        H.MouseUp(W(), TRawButton::Left, {X, Y});
        Pump();
    }
    void Drag(TPoint From, TPoint To) {
        H.MouseDown(W(), TRawButton::Left, From);
        H.MouseMove(W(), To, {ssLeft});
        H.MouseUp(W(), TRawButton::Left, To);
        Pump();
    }
    // The presented pixel as a plain colour.
    TColor PixelAt(Integer X, Integer Y) { return PixelToColor(H.Pixel(W(), X, Y)); }
};

// Counts the calls of a notify event and remembers the text of each.
struct Counter {
    Integer Count = 0;
    std::vector<String> Texts;
    TNotifyEvent Event(std::function<String()> Text = nullptr) {
        return [this, Text](TObject*) {
            ++Count;
            if (Text) Texts.push_back(Text());
        };
    }
};

} // namespace vcltest
