// What time does to input: the caret of a focused edit blinks, a held up-down
// arrow repeats. The headless clock moves only when a test says so.
#include "StdCtrlsTestSupport.h"

using namespace vcl;
using namespace vcltest;

namespace {

class TimedInput : public StdCtrlsTest {
protected:
    void Wait(UInt64 Ms) { Application->AdvanceTime(Ms); }
};

class CaretBlink : public TimedInput {
protected:
    TEdit* Edit = nullptr;
    TButton* Button = nullptr;
    void SetUp() override {
        TimedInput::SetUp();
        Edit = Put<TEdit>("Edit1", Bounds(10, 10, 150, 21));
        Button = Put<TButton>("Button1", Bounds(10, 50, 75, 25));
        Show();
        Edit->SetFocus();
        Pump();
    }
    // The pixels of the text's colour inside the empty edit: the caret's.
    Integer CaretPixels() {
        const TColor ink =
            PixelToColor(ColorToPixel(TControlLook::Current().Field(TLookState::Focused).Glyph));
        Integer n = 0;
        for (Integer x = 12; x < 158; ++x)
            for (Integer y = 12; y < 29; ++y)
                n += PixelAt(x, y) == ink;
        return n;
    }
};

TEST_F(CaretBlink, TheCaretBlinksEvery530MsWhileTheEditHasTheFocus) {
    const Integer on = CaretPixels();
    EXPECT_GT(on, 5);
    Wait(529);
    EXPECT_EQ(CaretPixels(), on);
    Wait(1);
    EXPECT_EQ(CaretPixels(), 0);
    Wait(530);
    EXPECT_EQ(CaretPixels(), on);
    Wait(530);
    EXPECT_EQ(CaretPixels(), 0);
    // Typing shows it at once and starts the blink afresh.
    Type("a");
    Press(VK_BACK);
    EXPECT_EQ(CaretPixels(), on);
    Wait(529);
    EXPECT_EQ(CaretPixels(), on);
    Wait(1);
    EXPECT_EQ(CaretPixels(), 0);
}

TEST_F(CaretBlink, WithoutTheFocusNothingBlinks) {
    Wait(530);
    Button->SetFocus();
    Pump();
    EXPECT_EQ(CaretPixels(), 0);
    // No timer left running: the application sleeps until input.
    EXPECT_EQ(Application->NextTimerWait(), -1);
    Edit->SetFocus();
    Pump();
    EXPECT_GT(CaretPixels(), 5); // back with the caret shown
    Form->Hide();
    EXPECT_EQ(Application->NextTimerWait(), -1);
}

class UpDownRepeat : public TimedInput {
protected:
    TUpDown* Spin = nullptr;
    void SetUp() override {
        TimedInput::SetUp();
        Spin = Put<TUpDown>("UpDown1", Bounds(100, 100, 17, 40));
        Spin->SetMax(1000);
        Show();
    }
    void PressUp() {
        H.MouseDown(W(), TRawButton::Left, {108, 105});
        Pump();
    }
    void Release() {
        H.MouseUp(W(), TRawButton::Left, {108, 105});
        Pump();
    }
};

TEST_F(UpDownRepeat, AHeldArrowStepsAfterAPauseThenSteadily) {
    PressUp();
    EXPECT_EQ(Spin->Position(), 1);
    Wait(399);
    EXPECT_EQ(Spin->Position(), 1);
    Wait(1);
    EXPECT_EQ(Spin->Position(), 2);
    Wait(300);
    EXPECT_EQ(Spin->Position(), 5);
    // Off the arrow it rests; back on it, it goes on.
    H.MouseMove(W(), {108, 135}, {ssLeft});
    Pump();
    Wait(300);
    EXPECT_EQ(Spin->Position(), 5);
    H.MouseMove(W(), {108, 105}, {ssLeft});
    Pump();
    Wait(100);
    EXPECT_EQ(Spin->Position(), 6);
    Release();
    Wait(1000);
    EXPECT_EQ(Spin->Position(), 6);
    EXPECT_EQ(Application->NextTimerWait(), -1);
}

TEST_F(UpDownRepeat, AClickIsOneStepAndDisablingStopsTheRepeat) {
    PressUp();
    Release();
    Wait(1000);
    EXPECT_EQ(Spin->Position(), 1);
    PressUp();
    Spin->SetEnabled(false);
    Wait(1000);
    EXPECT_EQ(Spin->Position(), 2);
    EXPECT_EQ(Application->NextTimerWait(), -1);
}

} // namespace
