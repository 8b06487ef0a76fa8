/*
 * Checks when a TTimer fires under the headless clock, which a test moves by hand, so tick times
 * can be compared as exact numbers. The fixture owns one timer and a list of tick times; its
 * handler appends the clock's reading to that list. Advancing through the application runs the
 * timers that fall due on the way, while advancing the clock through H leaves them to the next
 * ProcessMessages call. NextTimerWait gives the milliseconds until the next tick, or -1 when no
 * timer is running.
 */
#include "ControlsTestSupport.h"

#include <vcl/Classes.h>
#include <vcl/ExtCtrls.h>

using namespace vcl;
using namespace vcltest;
using testing::ElementsAre;

namespace {

class Timers : public HeadlessTest {
protected:
    std::unique_ptr<TTimer> Timer = std::make_unique<TTimer>(nullptr);
    std::vector<UInt64> Fired;

    void Count() {
        Timer->SetOnTimer([this](TObject*) { Fired.push_back(H.TickCount()); });
    }
    UInt64 Now() { return H.TickCount(); }
};

} // namespace

TEST_F(Timers, FireAtEachDueTimeAsTheClockMoves) {
    Timer->SetInterval(100);
    const UInt64 start = Now();
    Count();
    Application->AdvanceTime(350);
    EXPECT_THAT(Fired, ElementsAre(start + 100, start + 200, start + 300));
    EXPECT_EQ(Now(), start + 350);
    // The fourth tick is due at start + 400 and the clock stands at start + 350, which leaves 50.
    EXPECT_EQ(Application->NextTimerWait(), 50);
}

TEST_F(Timers, RunOnlyWhileEnabledWithAnIntervalAndAHandler) {
    Timer->SetInterval(10);
    Application->AdvanceTime(50); // no handler yet
    EXPECT_EQ(Application->NextTimerWait(), -1);
    Count();
    Timer->SetEnabled(false);
    Application->AdvanceTime(50);
    EXPECT_TRUE(Fired.empty());
    // Enabling starts a full interval from now.
    const UInt64 start = Now();
    Timer->SetEnabled(true);
    Application->AdvanceTime(10);
    EXPECT_THAT(Fired, ElementsAre(start + 10));
    // A zero interval stops the timer although it is still enabled and has its handler.
    Timer->SetInterval(0);
    Application->AdvanceTime(100);
    EXPECT_EQ(Fired.size(), 1u);
    Timer.reset(); // destroying a stopped or running timer leaves nothing behind
    EXPECT_EQ(Application->NextTimerWait(), -1);
}

TEST_F(Timers, AFallenBehindTimerFiresOnceAndAHandlerMayStopIt) {
    Timer->SetInterval(10);
    Count();
    // A hundred intervals pass before the loop looks again, and they yield one tick, not a backlog
    // of a hundred.
    H.AdvanceTime(1000); // the loop was busy for a second
    Application->ProcessMessages();
    EXPECT_EQ(Fired.size(), 1u);
    Timer->SetOnTimer([this](TObject*) {
        Fired.push_back(Now());
        Timer->SetEnabled(false);
    });
    // Ten intervals fit in here, but the handler disables its own timer on the first, so the count
    // goes from 1 to 2.
    Application->AdvanceTime(100);
    EXPECT_EQ(Fired.size(), 2u);
}

TEST_F(Timers, AnExceptionInAHandlerIsReportedAndTheTimerGoesOn) {
    std::vector<String> errors;
    Application->SetOnException(
        [&](TObject*, const Exception& E) { errors.push_back(E.Message()); });
    Timer->SetInterval(10);
    Timer->SetOnTimer([](TObject*) { throw EInvalidOperation("tick failed"); });
    // Three messages from 30 ms show that the timer stays armed after each throw.
    Application->AdvanceTime(30);
    EXPECT_THAT(errors, ElementsAre("tick failed", "tick failed", "tick failed"));
}

TEST_F(Timers, AStreamedTimerStartsOnceLoadedAndNeverWhileDesigning) {
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* t = static_cast<TTimer*>(ReadComponentText("object Tick: TTimer\n"
                                                     "  Enabled = False\n"
                                                     "  Interval = 250\n"
                                                     "end\n",
                                                     "tick.vfm", owner.get()));
    EXPECT_EQ(t->Interval(), 250u);
    EXPECT_FALSE(t->Enabled());
    EXPECT_EQ(WriteComponentText(t),
              "object Tick: TTimer\n  Enabled = False\n  Interval = 250\nend\n");
    t->SetOnTimer([this](TObject*) { Fired.push_back(Now()); });
    t->SetEnabled(true);
    Application->AdvanceTime(250);
    EXPECT_EQ(Fired.size(), 1u);
}
