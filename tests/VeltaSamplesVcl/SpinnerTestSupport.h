// A headless form fixture and test doubles that open up the spinners' protected
// operations to the tests.
#pragma once

#include <VeltaSamplesVcl/MvBarChart.h>
#include <VeltaSamplesVcl/MvCursorSpinner.h>
#include <VeltaSamplesVcl/MvSpinner.h>
#include <vcl/Forms.h>
#include <vcl/backend/Headless.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mvtest {

using namespace vcl;

// Opens the protected members of a spinner class to the tests.
template <class Base> class TOpen : public Base {
public:
    using Base::Base;
    using Base::CanChange;
    using Base::Change;
    using Base::CheckHotTracking;
    using Base::DecValue;
    using Base::FMinusBtnDown;
    using Base::FOverMinusButton;
    using Base::FOverPlusButton;
    using Base::FPlusBtnDown;
    using Base::HitTest;
    using Base::IncValue;
    using Base::MouseDown;
    using Base::MouseOverArea;
    using Base::MouseUp;
};

// The designer hook of a designed form, counting Modified and what reached it.
class TRecordingDesigner : public IDesignerHook {
public:
    Integer ModifiedCount = 0;
    Integer DesignMessages = 0;
    std::vector<TPersistent*> Selection;
    TComponent* Root = nullptr;

    void Modified() override { ++ModifiedCount; }
    bool IsDesignMsg(TControl* Sender, TMessage& Message) override {
        if (Message.Msg == WM_LBUTTONDOWN) {
            ++DesignMessages;
            SelectComponent(Sender);
            return true;
        }
        return Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST;
    }
    void Notification(TComponent*, TOperation) override {}
    void SelectComponent(TPersistent* Instance) override { Selection = {Instance}; }
    std::vector<TPersistent*> GetSelections() const override { return Selection; }
    TComponent* GetRoot() const override { return Root; }
};

// Every test gets a fresh headless form of 200 x 100 at (10, 20); controls are
// placed with Add and driven by the Headless() input driver.
class FormTest : public ::testing::Test {
protected:
    THeadlessWindowSystem& H = Headless();
    std::unique_ptr<TForm> Form;

    void SetUp() override {
        H.ResetCounters();
        H.OnWait = nullptr;
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(10, 20, 200, 100);
        Form->SetColor(clBtnFace);
        Form->Show();
        Pump();
    }
    void TearDown() override {
        // A left-over press would capture the mouse in the next test.
        Form.reset();
        Pump();
    }

    template <class T> T* Add(const char* Name, Integer Left = 10, Integer Top = 10) {
        auto* c = new T(Form.get());
        c->SetName(Name);
        c->SetLeft(Left);
        c->SetTop(Top);
        c->SetParent(Form.get());
        Pump();
        return c;
    }
    void Pump() { Application->ProcessMessages(); }
    HWND Window() const { return Form->Handle(); }

    // Input in the control's client coordinates.
    TPoint At(const TControl* C, Integer X, Integer Y) const {
        return {C->Left() + X, C->Top() + Y};
    }
    void Move(const TControl* C, Integer X, Integer Y) {
        H.MouseMove(Window(), At(C, X, Y));
        Pump();
    }
    void Press(const TControl* C, Integer X, Integer Y, TRawButton B = TRawButton::Left,
               TShiftState Mods = {}) {
        H.MouseDown(Window(), B, At(C, X, Y), Mods);
        Pump();
    }
    void Release(const TControl* C, Integer X, Integer Y, TRawButton B = TRawButton::Left,
                 TShiftState Mods = {}) {
        H.MouseUp(Window(), B, At(C, X, Y), Mods);
        Pump();
    }
    void Click(const TControl* C, Integer X, Integer Y, TShiftState Mods = {}) {
        H.Click(Window(), At(C, X, Y), Mods);
        Pump();
    }
    void Key(Word K, TShiftState Mods = {}) {
        H.Key(Window(), K, Mods);
        Pump();
    }
    void Wheel(const TControl* C, Integer Notches) {
        H.Wheel(Window(), Notches, At(C, 40, 10));
        Pump();
    }

    // The pixel a user sees at a control's client point, as an RGB colour.
    TColor Pixel(const TControl* C, Integer X, Integer Y) const {
        return PixelToColor(H.Pixel(Window(), C->Left() + X, C->Top() + Y));
    }
};

inline TColor Rgb(int R, int G, int B) { return static_cast<TColor>(RGB(R, G, B)); }

} // namespace mvtest
