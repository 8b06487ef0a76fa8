// Panels, group boxes and radio groups: frames and the room they leave their
// children, constraints, and radio groups built from their items.
#include "StdCtrlsTestSupport.h"

using namespace vcl;
using namespace vcltest;

namespace {

class Containers : public StdCtrlsTest {};

TEST_F(Containers, BordersAndBevelsNarrowTheRoomOfAlignedChildren) {
    auto* panel = Put<TPanel>("pnlPreview", Bounds(0, 0, 270, 239));
    panel->SetBevelOuter(TBevelCut::bvNone);
    panel->SetBorderWidth(8);
    auto* group = Put<TRadioGroup>("grpPreview", Bounds(0, 0, 10, 10), panel);
    group->SetAlign(TAlign::alClient);
    // The border comes off all four sides: 270 - 16 = 254 across and 239 - 16 = 223 down.
    EXPECT_EQ(group->BoundsRect(), Bounds(8, 8, 254, 223));
    panel->SetBevelOuter(TBevelCut::bvRaised);
    panel->SetBevelInner(TBevelCut::bvLowered);
    panel->SetBevelWidth(2);
    // No align call is made here, so the changed bevels must reach the child by themselves. Each
    // of the two bevels adds its width of 2 to the border: the inset is 8 + 2 + 2 = 12, which
    // leaves 270 - 24 = 246 by 239 - 24 = 215.
    EXPECT_EQ(group->BoundsRect(), Bounds(12, 12, 246, 215));
}

TEST_F(Containers, ConstraintsKeepTheMinimumSize) {
    auto* options = Put<TPanel>("pnlOptions", Bounds(0, 0, 253, 239));
    options->SetAlign(TAlign::alLeft);
    auto* preview = Put<TPanel>("pnlPreview", Bounds(253, 0, 270, 239));
    preview->Constraints()->SetMinWidth(100);
    preview->Constraints()->SetMinHeight(150);
    preview->SetAlign(TAlign::alClient);
    // The left panel takes 253 of at most 300, so alignment alone would give the preview 47 or
    // less. The minimum wins over it, in height as well.
    Form->SetBounds(Form->Left(), Form->Top(), 300, 100);
    EXPECT_EQ(preview->Width(), 100);
    EXPECT_EQ(preview->Height(), 150);
    // Without alignment the bounds come straight from the calls, and the same limits hold: 20
    // becomes 100, and 500 becomes 120 once there is a maximum.
    preview->SetAlign(TAlign::alNone);
    preview->SetBounds(0, 0, 20, 20);
    EXPECT_EQ(preview->Width(), 100);
    preview->Constraints()->SetMaxWidth(120);
    preview->SetWidth(500);
    EXPECT_EQ(preview->Width(), 120);
}

TEST_F(Containers, GroupBoxChildrenStayBelowTheCaption) {
    auto* group = Put<TGroupBox>("grpCaption", Bounds(8, 8, 261, 49));
    group->SetCaption("Caption");
    auto* edit = Put<TEdit>("edtCaption", Bounds(0, 0, 10, 21), group);
    edit->SetAlign(TAlign::alTop);
    EXPECT_GT(edit->Top(), 8);
    // The frame takes 2 at each side, so 261 - 4 = 257 is left for the edit. The top gives up
    // more, for the caption.
    EXPECT_EQ(edit->Left(), 2);
    EXPECT_EQ(edit->Width(), 261 - 4);
}

class RadioGroups : public StdCtrlsTest {
protected:
    TRadioGroup* Group = nullptr;
    Counter Clicks;

    void SetUp() override {
        StdCtrlsTest::SetUp();
        Group = Put<TRadioGroup>("grpModalResult", Bounds(10, 10, 261, 149));
        Group->SetCaption("Modal Result");
        Group->Items()->SetCommaText("mrNone,mrOk,mrCancel,mrAbort,mrRetry,mrIgnore,mrYes,mrNo,"
                                     "mrAll,mrNoToAll,mrYesToAll,Custom");
        // The lambda reads ItemIndex while the event runs, so Clicks.Texts shows that the index is
        // already the new one when OnClick is called.
        Group->SetOnClick(Clicks.Event([this] { return IntToStr(Group->ItemIndex()); }));
        Show();
    }
};

TEST_F(RadioGroups, ItemsBecomeButtonsInColumns) {
    ASSERT_EQ(Group->ButtonCount(), 12);
    EXPECT_EQ(Group->Buttons(11)->Caption(), "Custom");
    Group->SetColumns(2);
    // Six to a column; the second column starts half way across.
    EXPECT_EQ(Group->Buttons(0)->Left(), 8);
    // 261 - 10 = 251, halved in whole numbers to 125, puts the second column at 133. Button 6 is
    // its first, level with button 0.
    EXPECT_EQ(Group->Buttons(6)->Left(), 8 + (261 - 10) / 2);
    EXPECT_EQ(Group->Buttons(6)->Top(), Group->Buttons(0)->Top());
    EXPECT_GT(Group->Buttons(5)->Top(), Group->Buttons(4)->Top());

    Group->Items()->Add("Extra");
    EXPECT_EQ(Group->ButtonCount(), 13);
    Group->Items()->Clear();
    EXPECT_EQ(Group->ButtonCount(), 0);
    EXPECT_EQ(Group->ItemIndex(), -1);
}

TEST_F(RadioGroups, ItemIndexFromCodeOrAClickRunsOnClick) {
    Group->SetItemIndex(6);
    EXPECT_TRUE(Group->Buttons(6)->Checked());
    // Setting the index it already has runs no click, which is why 6 is in Texts once.
    Group->SetItemIndex(6);
    Group->SetItemIndex(11);
    EXPECT_FALSE(Group->Buttons(6)->Checked());
    EXPECT_EQ(Clicks.Texts, (std::vector<String>{"6", "11"}));
    Group->SetItemIndex(-1); // nothing selected: no click
    EXPECT_EQ(Clicks.Count, 2);
    EXPECT_FALSE(Group->Buttons(11)->Checked());

    TRadioButton* b = Group->Buttons(2);
    // ClickAt is given coordinates of the form while the button lies in the group, so the point
    // goes by way of the screen.
    const TPoint p = b->ClientToScreen(Point(5, b->Height() / 2));
    const TPoint q = Form->ScreenToClient(p);
    ClickAt(q.X, q.Y);
    EXPECT_EQ(Group->ItemIndex(), 2);
    EXPECT_EQ(Clicks.Texts.back(), "2");
}

TEST_F(RadioGroups, ReplacingTheItemsKeepsAnIndexThatStillFits) {
    Group->SetItemIndex(3);
    TStringList items;
    items.SetCommaText("A,B,C,D,E");
    Group->Items()->Assign(&items);
    EXPECT_EQ(Group->ItemIndex(), 3);
    EXPECT_TRUE(Group->Buttons(3)->Checked());
    items.SetCommaText("A,B");
    Group->Items()->Assign(&items);
    // 3 is past the end of two items, so the index falls to the last one, 1. Asking for 99 ends
    // there too.
    EXPECT_EQ(Group->ItemIndex(), 1);
    Group->SetItemIndex(99);
    EXPECT_EQ(Group->ItemIndex(), 1);
}

} // namespace
