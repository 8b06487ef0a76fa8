// Up-downs with their associate edits, and track bars.
#include "StdCtrlsTestSupport.h"

using namespace vcl;
using namespace vcltest;

namespace {

// An edit with an up-down attached, limited to 4 to 300. The handlers record the edit's text at
// each change and the button of each click.
class UpDowns : public StdCtrlsTest {
protected:
    TEdit* Edit = nullptr;
    TUpDown* Spin = nullptr;
    Counter EditChanges;
    std::vector<TUDBtnType> Clicks;

    void SetUp() override {
        StdCtrlsTest::SetUp();
        Edit = Put<TEdit>("edtWidth", Bounds(108, 46, 48, 21));
        Spin = Put<TUpDown>("spnWidth", Bounds(0, 0, 15, 21));
        Spin->SetMin(4);
        Spin->SetMax(300);
        Edit->SetOnChange(EditChanges.Event([this] { return Edit->Text(); }));
        Spin->SetOnClick([this](TObject*, TUDBtnType B) { Clicks.push_back(B); });
        // Attaching comes after the limits, so the edit receives the position already raised to
        // Min, "4".
        Spin->SetAssociate(Edit);
        Show();
    }
};

TEST_F(UpDowns, DefaultsAndTheAssociatesPlace) {
    TUpDown fresh(nullptr);
    EXPECT_EQ(fresh.Min(), 0);
    EXPECT_EQ(fresh.Max(), 100);
    EXPECT_EQ(fresh.Position(), 0);
    // Set from code, the associate makes room for the up-down at its right.
    EXPECT_EQ(Edit->Width(), 33);
    EXPECT_EQ(Spin->BoundsRect(), Bounds(141, 46, 15, 21));
    EXPECT_EQ(Edit->Text(), "4");
}

TEST_F(UpDowns, PositionWritesTheAssociateWhoseOnChangeRuns) {
    // Forgets the changes made during set-up.
    EditChanges = {};
    Spin->SetPosition(75);
    Spin->SetPosition(75);
    Spin->SetPosition(1000); // clamped
    EXPECT_EQ(EditChanges.Texts, (std::vector<String>{"75", "300"}));
    Spin->SetMax(5000);
    Spin->SetPosition(1234);
    EXPECT_EQ(Edit->Text(), "1,234");
    Spin->SetThousands(false);
    EXPECT_EQ(Edit->Text(), "1234");
}

TEST_F(UpDowns, ANumberTypedIntoTheAssociateIsThePosition) {
    Edit->SetFocus();
    // Selects the old text, so that typing replaces it.
    Press('A', {ssCtrl});
    Type("80");
    EXPECT_EQ(Spin->Position(), 80);
    Type("0");
    EXPECT_EQ(Spin->Position(), 300); // 800, kept within Max
    Edit->SetText("not a number");
    // Typed numbers are read from the text but not stored as the set position, so an unreadable
    // text falls back to the 4 from set-up, not to 80 or 300.
    EXPECT_EQ(Spin->Position(), 4); // the last position that was set
}

TEST_F(UpDowns, TheArrowsStepFromWhatTheAssociateShows) {
    Edit->SetText("80");
    // The up-down covers x 141 to 156 and y 46 to 67, so y 50 falls in its upper half and y 62 in
    // the lower.
    ClickAt(148, 50); // the upper arrow
    EXPECT_EQ(Spin->Position(), 81);
    EXPECT_EQ(Edit->Text(), "81");
    ClickAt(148, 62);
    ClickAt(148, 62);
    EXPECT_EQ(Edit->Text(), "79");
    EXPECT_EQ(Clicks, (std::vector<TUDBtnType>{TUDBtnType::btNext, TUDBtnType::btPrev,
                                               TUDBtnType::btPrev}));
    Spin->SetPosition(300);
    ClickAt(148, 50);
    EXPECT_EQ(Spin->Position(), 300); // at the end the click changes nothing
    // OnClick runs even when the position cannot move: three earlier clicks and this one.
    EXPECT_EQ(Clicks.size(), 4u);
    Spin->SetWrap(true);
    // With wrapping on, a step up from Max 300 lands on Min 4.
    ClickAt(148, 50);
    EXPECT_EQ(Spin->Position(), 4);
    Spin->SetOnChanging([](TObject*, bool& Allow) { Allow = false; });
    ClickAt(148, 50);
    EXPECT_EQ(Spin->Position(), 4);
}

class TrackBars : public StdCtrlsTest {
protected:
    TTrackBar* Track = nullptr;
    Counter Changes;

    void SetUp() override {
        StdCtrlsTest::SetUp();
        Track = Put<TTrackBar>("trkColumns", Bounds(53, 36, 199, 41));
        Track->SetOnChange(Changes.Event([this] { return IntToStr(Track->Position()); }));
        Show();
    }
};

TEST_F(TrackBars, PositionStaysWithinTheLimitsAndRunsOnChange) {
    EXPECT_EQ(Track->Max(), 10);
    Track->SetPosition(4);
    Track->SetPosition(4);
    Track->SetPosition(25);
    Track->SetPosition(-3);
    Track->SetMin(1);
    // The second 4 is no change, 25 is cut to 10 and -3 to 0, and raising Min to 1 pushes the
    // position from 0 to 1.
    EXPECT_EQ(Changes.Texts, (std::vector<String>{"4", "10", "0", "1"}));
    Track->SetPosition(8);
    Track->SetMax(6);
    EXPECT_EQ(Track->Position(), 6);
}

TEST_F(TrackBars, KeysAndTheMouseMoveTheThumb) {
    Track->SetFocus();
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    EXPECT_EQ(Track->Position(), 2);
    Press(VK_NEXT);
    // A page is 2 here, so VK_NEXT goes from 2 to 4.
    EXPECT_EQ(Track->Position(), 4);
    Press(VK_END);
    EXPECT_EQ(Track->Position(), 10);
    Press(VK_HOME);
    EXPECT_EQ(Track->Position(), 0);

    // A press beside the thumb moves a page; dragging the thumb follows the mouse.
    const TRect thumb = Track->ThumbRect();
    const TRect channel = Track->ChannelRect();
    // The rectangles are relative to the track bar, so its place on the form, 53 and 36, is added.
    // The press near the far end moves one page, from 0 to 2, not to the mouse.
    ClickAt(53 + channel.Right - 2, 36 + (thumb.Top + thumb.Bottom) / 2);
    EXPECT_EQ(Track->Position(), 2);
    // The thumb has moved with the position, so its rectangle must be read again before it is
    // dragged.
    const TRect t = Track->ThumbRect();
    const Integer y = 36 + (t.Top + t.Bottom) / 2;
    Drag({53 + (t.Left + t.Right) / 2, y}, {53 + channel.Right, y});
    EXPECT_EQ(Track->Position(), 10);
    Drag({53 + (Track->ThumbRect().Left + Track->ThumbRect().Right) / 2, y},
         {53 + (channel.Left + channel.Right) / 2, y});
    // The middle of the channel stands for the middle of 0 to 10.
    EXPECT_EQ(Track->Position(), 5);
}

} // namespace
