// Splitters, scroll boxes, status bars, progress bars, shapes, images and
// labeled edits: what the user does to them, their streamed defaults and
// their looks in each style.
#include "StdCtrlsTestSupport.h"

#include <vcl/Buttons.h>
#include <vcl/Themes.h>
#include <vcl/classes/TextForm.h>

using namespace vcl;
using namespace vcltest;

namespace {

// Each test may switch styles; every one ends in Classic.
class StyledTest : public StdCtrlsTest {
protected:
    // The style is set through a static call and would outlast the test. TearDown also runs after
    // a failed ASSERT, so the next test starts in Classic either way.
    void TearDown() override {
        TStyleManager::SetStyle(TStyleManager::ClassicStyleName);
        StdCtrlsTest::TearDown();
    }
    // The text a control of class T writes in a form, without its object line.
    template <class T> String Stored(T* Control) {
        Form->SetName("Form1");
        const String text = WriteComponentText(Form.get());
        // The two-space indent fits only controls that sit directly in the form, not ones nested
        // in another control.
        const String head = "  object " + Control->Name() + ": " + Control->ClassName() + "\n";
        const auto from = text.find(head);
        // Returning the whole text makes the failing comparison show what was written.
        if (from == String::npos) return text;
        // Matches only an "end" indented by two spaces, so the deeper "end" of a child or a
        // collection item does not stop the search. It starts at the object line itself, because
        // for a control without properties the newline before "end" is the one that closes that
        // line.
        const auto to = text.find("\n  end\n", from);
        // The extra 1 keeps the newline after the last property. A control without properties
        // gives an empty string.
        return text.substr(from + head.size(), to + 1 - from - head.size());
    }
    // The form read back from what it writes writes the same again.
    std::unique_ptr<TComponent> RoundTrip() {
        // Writes the form, reads the text into a second component tree and compares the two texts.
        // The caller owns the result and must keep it while using components found in it.
        Form->SetName("Form1");
        const String text = WriteComponentText(Form.get());
        std::unique_ptr<TComponent> again(ReadComponentText(text, "again.vfm"));
        EXPECT_EQ(WriteComponentText(again.get()), text);
        return again;
    }
    static constexpr const char* Styles[] = {"Classic", "System", "Midnight"};
};

// ---------------------------------------------------------------- splitters

class Splitters : public StyledTest {
protected:
    TPanel* Side = nullptr;
    TSplitter* Bar = nullptr;
    TPanel* Rest = nullptr;
    // One entry for each OnMoved, with the width the left panel has at that moment, so a test can
    // check both the number of moves and their results.
    std::vector<String> Events;

    void SetUp() override {
        StyledTest::SetUp();
        Side = Put<TPanel>("pnlSide", Bounds(0, 0, 100, 300));
        Side->SetAlign(TAlign::alLeft);
        // No Align is set here; the splitter brings alLeft as its default, which the first test
        // checks. The bar covers x 100 to 102 between the two panels.
        Bar = Put<TSplitter>("splSide", Bounds(100, 0, 3, 300));
        Rest = Put<TPanel>("pnlRest", Bounds(103, 0, 297, 300));
        Rest->SetAlign(TAlign::alClient);
        Bar->SetOnMoved([this](TObject*) { Events.push_back("moved " + IntToStr(Side->Width())); });
        Show();
    }
};

TEST_F(Splitters, DraggingResizesTheNeighbourWithinTheLimits) {
    EXPECT_EQ(Bar->Align(), TAlign::alLeft);
    EXPECT_EQ(Bar->FindControl(), Side);
    // The neighbour grows by the distance dragged: 100 + (151 - 101) = 150.
    Drag({101, 150}, {151, 150});
    EXPECT_EQ(Side->Width(), 150);
    EXPECT_EQ(Bar->Left(), 150);
    EXPECT_EQ(Rest->Left(), 153);
    // The rest keeps MinSize; below MinSize the neighbour snaps shut.
    Drag({151, 150}, {399, 150});
    // The form is 400 wide, the bar takes 3 and the default MinSize of 30 is kept for the rest,
    // which leaves 367, however far the mouse goes.
    EXPECT_EQ(Side->Width(), 400 - 3 - 30);
    // 367 - 348 = 19 is below MinSize, so with AutoSnap on the panel closes completely.
    Drag({368, 150}, {20, 150});
    EXPECT_EQ(Side->Width(), 0);
    Bar->SetAutoSnap(false);
    // The drag asks for a width of 9; with AutoSnap off it is raised to MinSize instead of going
    // to 0.
    Drag({1, 150}, {10, 150});
    EXPECT_EQ(Side->Width(), 30);
    EXPECT_EQ(Events, (std::vector<String>{"moved 150", "moved 367", "moved 0", "moved 30"}));
}

TEST_F(Splitters, OnCanResizeMayChangeOrRefuseTheSize) {
    // The handler gets the proposed size by reference and may alter it before accepting. Integer
    // division rounds down to tens: the first drag proposes 156 and gets 150, the second proposes
    // 202, which becomes 200 and is refused.
    Bar->SetOnCanResize([](TObject*, Integer& NewSize, bool& Accept) {
        NewSize = NewSize / 10 * 10;
        Accept = NewSize != 200;
    });
    Drag({101, 150}, {157, 150});
    EXPECT_EQ(Side->Width(), 150);
    Drag({151, 150}, {203, 150});
    EXPECT_EQ(Side->Width(), 150);
    // With rsNone a drag that the handler would accept, to 180, still leaves the width alone.
    Bar->SetResizeStyle(TResizeStyle::rsNone);
    Drag({151, 150}, {181, 150});
    EXPECT_EQ(Side->Width(), 150);
}

TEST_F(Splitters, RightAndBottomSplittersGrowTheirNeighbourTowardsThem) {
    auto* bottom = Put<TPanel>("pnlBottom", Bounds(0, 200, 400, 100));
    bottom->SetAlign(TAlign::alBottom);
    auto* split = new TSplitter(Form.get());
    split->SetAlign(TAlign::alBottom);
    // Placed just above the panel, whose top is 200, before it gets its parent, so that the panel
    // is the neighbour it finds.
    split->SetBounds(0, 197, 400, 3);
    split->SetParent(Form.get());
    Pump();
    EXPECT_EQ(split->FindControl(), bottom);
    Move(Form.get(), 200, split->Top() + 1);
    EXPECT_EQ(split->Cursor(), crVSplit);
    // Kept in a variable because the splitter itself moves during the drag.
    const Integer y = split->Top() + 1;
    Drag({200, y}, {200, y - 40});
    // Dragging up by 40 makes the panel 40 higher. Its lower edge stays at the form's bottom, 300,
    // so the top edge is the one that moves.
    EXPECT_EQ(bottom->Height(), 140);
    EXPECT_EQ(bottom->Top() + bottom->Height(), 300);
}

TEST_F(Splitters, StoresOnlyItsBoundsAndDrawsTheFaceOrTheAccentWhileDragged) {
    // Align is missing from the text because alLeft is this control's default; only values that
    // differ from the defaults join the bounds.
    EXPECT_EQ(Stored(Bar), "    Left = 100\n    Top = 0\n    Width = 3\n    Height = 300\n");
    Bar->SetBeveled(true);
    Bar->SetMinSize(50);
    EXPECT_EQ(Stored(Bar), "    Left = 100\n    Top = 0\n    Width = 3\n    Height = 300\n"
                           "    Beveled = True\n    MinSize = 50\n");
    auto again = RoundTrip();
    EXPECT_EQ(As<TSplitter>(again->FindComponent("splSide"))->MinSize(), 50);
    for (const char* name : Styles) {
        SCOPED_TRACE(name);
        TStyleManager::SetStyle(name);
        Pump();
        // Taken after the switch, since the expected colours belong to the style now in force.
        const TControlLook look = TControlLook::Current();
        EXPECT_EQ(PixelAt(101, 150), ColorToRGB(look.Face()));
        // This column shows the line colour only because Beveled was switched on above; x 101 is
        // inside the bar and shows its face.
        EXPECT_EQ(PixelAt(100, 150), ColorToRGB(look.Line())); // the bevel
        // Held down without moving, so the drag colour can be read while the panel keeps its
        // width.
        H.MouseDown(W(), TRawButton::Left, {101, 150});
        Pump();
        EXPECT_EQ(PixelAt(101, 150), ColorToRGB(look.Highlight()));
        // Ends the drag before the next style, where the bar must show its resting face again.
        H.MouseUp(W(), TRawButton::Left, {101, 150});
        Pump();
    }
}

// ---------------------------------------------------------------- scroll boxes

class ScrollBoxes : public StyledTest {
protected:
    TScrollBox* Box = nullptr;
    TEdit* Far = nullptr;
    const Integer T = TScrollBarBox::Thickness();

    void SetUp() override {
        StyledTest::SetUp();
        Box = Put<TScrollBox>("sbxDesign", Bounds(10, 10, 200, 150));
        Put<TEdit>("edtNear", Bounds(8, 8, 100, 21), Box);
        // Its lower edge, 300 + 21 = 321, lies beyond the box's height of 150, so the vertical bar
        // is needed from the start.
        Far = Put<TEdit>("edtFar", Bounds(8, 300, 100, 21), Box);
        Show();
    }
};

TEST_F(ScrollBoxes, BarsAppearWhenChildrenReachBeyond) {
    EXPECT_TRUE(Box->VertScrollBar()->IsScrollBarVisible());
    EXPECT_FALSE(Box->HorzScrollBar()->IsScrollBarVisible());
    // The range reaches to the lower edge of the furthest child: 300 + 21.
    EXPECT_EQ(Box->VertScrollBar()->Range(), 321);
    // The visible bar takes its thickness from the width. The height loses nothing to a bar until
    // the horizontal one appears below.
    EXPECT_EQ(Box->ClientWidth(), 200 - 1 - T);
    EXPECT_EQ(Box->ClientHeight(), 150 - 1);
    Far->SetLeft(300);
    EXPECT_TRUE(Box->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(Box->ClientHeight(), 150 - 1 - T);
    // Back inside the view in both directions, which removes both bars without any other call.
    Far->SetBounds(8, 40, 100, 21);
    EXPECT_FALSE(Box->VertScrollBar()->IsScrollBarVisible());
    EXPECT_FALSE(Box->HorzScrollBar()->IsScrollBarVisible());
    // Switching a bar off wins over need: the child at 500 is out of reach, yet no bar appears.
    Box->VertScrollBar()->SetVisible(false);
    Far->SetTop(500);
    EXPECT_FALSE(Box->VertScrollBar()->IsScrollBarVisible());
}

TEST_F(ScrollBoxes, TheWheelAndTheBarScrollTheChildren) {
    H.Wheel(W(), -1, {50, 50});
    Pump();
    // One wheel notch moves three increments of 8.
    EXPECT_EQ(Box->VertScrollBar()->Position(), 24);
    // Scrolling moves the children themselves, so Top is measured from the visible area and not
    // from the start of the contents.
    EXPECT_EQ(Far->Top(), 300 - 24);
    H.Wheel(W(), -1, {50, 50}, {ssShift}); // no horizontal range: nothing
    Pump();
    EXPECT_EQ(Box->HorzScrollBar()->Position(), 0);
    // The lower arrow steps one increment; the page below the thumb a view.
    ClickAt(10 + 200 - 1 - T / 2, 10 + 150 - 1 - T / 2);
    EXPECT_EQ(Box->VertScrollBar()->Position(), 32);
    // Ten more notches ask for 32 + 240 = 272, past the end. The position stops at the range less
    // the view, 321 - 149 = 172, where the last child's lower edge meets the bottom of the view.
    for (Integer i = 0; i < 10; ++i)
        H.Wheel(W(), -1, {50, 50});
    Pump();
    const Integer most = 321 - Box->ClientHeight();
    EXPECT_EQ(Box->VertScrollBar()->Position(), most);
    EXPECT_EQ(Far->Top() + Far->Height(), Box->ClientHeight());
    Box->VertScrollBar()->SetPosition(0);
    EXPECT_EQ(Far->Top(), 300);
    // A child reaching under a bar leaves the bar its clicks.
    auto* wide = Put<TEdit>("edtWide", Bounds(8, 100, 300, 21), Box);
    // The edit reaches x 308 and so lies under the bar at this height too. It must not gain the
    // focus, and the bar must page down.
    ClickAt(10 + 200 - 1 - T / 2, 10 + 100 + 10); // below the thumb
    EXPECT_FALSE(wide->Focused());
    EXPECT_GT(Box->VertScrollBar()->Position(), 0);
    Box->VertScrollBar()->SetPosition(0);
    // Without the wide edit the horizontal bar goes as well, so the vertical bar's lower arrow is
    // back in the corner that is clicked next.
    delete wide;
    // In the designer the bar still scrolls.
    Form->SetDesigning(true);
    ClickAt(10 + 200 - 1 - T / 2, 10 + 150 - 1 - T / 2);
    // One increment from 0, the same as at run time.
    EXPECT_EQ(Box->VertScrollBar()->Position(), 8);
    Form->SetDesigning(false);
}

TEST_F(ScrollBoxes, TheFocusBringsAControlIntoView) {
    As<TEdit>(Form->FindComponent("edtNear"))->SetFocus();
    // Tab moves to the edit at 300, outside the view, and the box has to scroll by itself to show
    // it.
    Press(VK_TAB);
    ASSERT_TRUE(Far->Focused());
    EXPECT_GE(Far->Top(), 0);
    EXPECT_LE(Far->Top() + Far->Height(), Box->ClientHeight());
    Press(VK_TAB, {ssShift});
    // The box scrolls back only until the edit touches the upper edge. The edit was placed at 8,
    // so the position ends at 8 and its Top at 0.
    EXPECT_EQ(As<TEdit>(Form->FindComponent("edtNear"))->Top(), 0); // as little as needed
}

TEST_F(ScrollBoxes, StreamTheBarsAndDrawInEachStyle) {
    // A result of 0 from find means that the text starts this way. No scroll bar settings come
    // between the box's own properties and its first child, as they all have default values.
    EXPECT_EQ(Stored(Box).find("    Left = 10\n    Top = 10\n    Width = 200\n"
                               "    Height = 150\n    TabOrder = 0\n    object edtNear"),
              0u);
    Box->VertScrollBar()->SetIncrement(16);
    // Scrolled on purpose: the position is a passing state and must not appear in the text, unlike
    // the increment.
    Box->VertScrollBar()->SetPosition(40);
    auto again = RoundTrip();
    auto* box = As<TScrollBox>(again->FindComponent("sbxDesign"));
    EXPECT_EQ(box->VertScrollBar()->Increment(), 16);
    EXPECT_EQ(Stored(Box).find("Position"), String::npos);
    // Puts the thumb back at the top, so that the point sampled on the bar below falls on the bare
    // track.
    Box->VertScrollBar()->SetPosition(0);
    for (const char* name : Styles) {
        SCOPED_TRACE(name);
        TStyleManager::SetStyle(name);
        Pump();
        const TControlLook look = TControlLook::Current();
        EXPECT_EQ(PixelAt(10 + 150, 10 + 100), ColorToRGB(look.Face()));
        EXPECT_EQ(PixelAt(10, 10 + 100), ColorToRGB(look.Line()));
        EXPECT_EQ(PixelAt(10 + 200 - 1 - T / 2, 10 + 120),
                  ColorToRGB(look.Field(TLookState::Disabled).Face)); // the bar's track
    }
}

// ---------------------------------------------------------------- status bars

class StatusBars : public StyledTest {
protected:
    TStatusBar* Status = nullptr;

    void SetUp() override {
        StyledTest::SetUp();
        // Left, Top and Width are placeholders; aligning to the bottom replaces them and keeps
        // only the height of 19.
        Status = Put<TStatusBar>("stbMain", Bounds(0, 0, 10, 19));
        TStatusPanel* mode = Status->Panels()->Add();
        mode->SetText("Insert");
        mode->SetWidth(80);
        TStatusPanel* pos = Status->Panels()->Add();
        pos->SetText("12:4");
        pos->SetAlignment(TAlignment::taCenter);
        pos->SetWidth(60);
        // Gets no width, so it keeps the default of 50, which the streaming test sees in the text.
        Status->Panels()->Add()->SetText("Ready");
        Show();
    }
};

TEST_F(StatusBars, SitsAtTheBottomWithPanelsSideBySide) {
    EXPECT_EQ(Status->BoundsRect(), Bounds(0, 300 - 19, 400, 19));
    EXPECT_EQ(Status->PanelRect(0), Rect(0, 2, 80, 19));
    // Panels are 2 apart: the first ends at 80, so the second runs from 82 to 82 + 60 = 142.
    EXPECT_EQ(Status->PanelRect(1), Rect(82, 2, 142, 19));
    // The last panel is stretched to the bar's edge, whatever its Width says.
    EXPECT_EQ(Status->PanelRect(2).Right, 400); // the last one reaches the edge
    EXPECT_EQ(Status->PanelAt(100, 10), 1);
    Status->SetSimplePanel(true);
    // In simple mode the panels are not shown, so no point belongs to one, and -1 says so.
    EXPECT_EQ(Status->PanelAt(100, 10), -1);
}

TEST_F(StatusBars, OwnerDrawnPanelsAskOnDrawPanel) {
    std::vector<TRect> drawn;
    Status->SetOnDrawPanel([&](TStatusBar*, TStatusPanel* Panel, const TRect& R) {
        // Keeps only the panel under test and stores its rectangle on each paint.
        if (Panel->Index() == 1) drawn.push_back(R);
    });
    Status->Panels()->Items(1)->SetStyle(TStatusPanelStyle::psOwnerDraw);
    Pump();
    // Stops the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), Status->PanelRect(1));
}

TEST_F(StatusBars, PanelsAndSimpleTextStream) {
    Status->SetSimpleText("Saved");
    // Left, Top and Width are the aligned values, not those given in SetUp. A panel writes its
    // Width even when it is the default 50, but writes Alignment only when it differs.
    EXPECT_EQ(Stored(Status), "    Left = 0\n    Top = 281\n    Width = 400\n    Height = 19\n"
                              "    Panels = <\n      item\n        Text = 'Insert'\n"
                              "        Width = 80\n      end\n      item\n"
                              "        Alignment = taCenter\n        Text = '12:4'\n"
                              "        Width = 60\n      end\n      item\n"
                              "        Text = 'Ready'\n        Width = 50\n      end>\n"
                              "    SimpleText = 'Saved'\n");
    auto again = RoundTrip();
    auto* status = As<TStatusBar>(again->FindComponent("stbMain"));
    // Checked with ASSERT so that the panel at index 1 is read only if it exists.
    ASSERT_EQ(status->Panels()->Count(), 3);
    EXPECT_EQ(status->Panels()->Items(1)->Alignment(), TAlignment::taCenter);
    EXPECT_EQ(status->SimpleText(), "Saved");
}

TEST_F(StatusBars, EachStyleDrawsTheFaceTheFramesAndTheText) {
    for (const char* name : Styles) {
        SCOPED_TRACE(name);
        TStyleManager::SetStyle(name);
        // Each round ends with the bar disabled, so the next one has to enable it first.
        Status->SetEnabled(true);
        Pump();
        const TControlLook look = TControlLook::Current();
        const Integer top = 300 - 19;
        EXPECT_EQ(PixelAt(200, top), ColorToRGB(look.Line()));     // the parting line
        EXPECT_EQ(PixelAt(81, top + 10), ColorToRGB(look.Face())); // between panels
        EXPECT_EQ(PixelAt(0, top + 10), ColorToRGB(look.Line()));  // a panel's frame
        // Counts the pixels that have exactly this colour within the first panel, staying clear of
        // its frame. It is called with the enabled and the disabled text colour to tell which one
        // was drawn.
        auto textPixels = [&](TColor Colour) {
            Integer n = 0;
            for (Integer x = 2; x < 78; ++x)
                for (Integer y = top + 4; y < top + 17; ++y)
                    n += PixelAt(x, y) == ColorToRGB(Colour);
            return n;
        };
        EXPECT_GE(textPixels(look.FaceText()), 3);
        Status->SetEnabled(false);
        Pump();
        // No pixel may keep the normal text colour, so the text is redrawn in the other colour and
        // not drawn over.
        EXPECT_EQ(textPixels(look.FaceText()), 0);
        EXPECT_GE(textPixels(look.DisabledText()), 3);
    }
}

// ---------------------------------------------------------------- progress bars

class ProgressBars : public StyledTest {
protected:
    TProgressBar* Progress = nullptr;

    void SetUp() override {
        StyledTest::SetUp();
        Progress = Put<TProgressBar>("prbLoad", Bounds(10, 10, 202, 17));
        Show();
    }
};

TEST_F(ProgressBars, PositionStaysInsideAndStepsWrapRound) {
    // Positions outside 0 to 100, the default limits, are moved to the nearer limit and raise no
    // error.
    Progress->SetPosition(150);
    EXPECT_EQ(Progress->Position(), 100);
    Progress->SetPosition(-5);
    EXPECT_EQ(Progress->Position(), 0);
    // One step adds the default 10, and StepBy(35) then gives 45.
    Progress->StepIt();
    Progress->StepBy(35);
    EXPECT_EQ(Progress->Position(), 45);
    Progress->SetPosition(95);
    // Stepping past the end wraps round instead of stopping: 95 + 10 = 105 becomes 5.
    Progress->StepIt();
    EXPECT_EQ(Progress->Position(), 5);
    // Lowering the maximum below the position of 5 pulls the position down with it, to 4.
    Progress->SetMax(4);
    EXPECT_EQ(Progress->Position(), 4);
    Progress->SetMax(100);
    Progress->SetPosition(50);
    // One pixel on each side is left for the frame: of 202, 200 remain, and half of that is 100,
    // from 1 to 101.
    EXPECT_EQ(Progress->BarRect(), Rect(1, 1, 101, 16));
    Progress->SetOrientation(TProgressBarOrientation::pbVertical);
    // The inner height is 17 - 2 = 15; half of it is rounded down to 7, so the bar covers 9 to 16.
    EXPECT_EQ(Progress->BarRect(), Rect(1, 9, 201, 16)); // half of 15, from the bottom
}

TEST_F(ProgressBars, StoresWhatDiffersAndFillsWithTheAccent) {
    EXPECT_EQ(Stored(Progress), "    Left = 10\n    Top = 10\n    Width = 202\n    Height = 17\n"
                                "    TabOrder = 0\n");
    Progress->SetPosition(30);
    Progress->SetSmooth(true);
    auto again = RoundTrip();
    EXPECT_EQ(As<TProgressBar>(again->FindComponent("prbLoad"))->Position(), 30);
    Progress->SetPosition(50);
    for (const char* name : Styles) {
        SCOPED_TRACE(name);
        TStyleManager::SetStyle(name);
        // Undoes the disabled and error states in which the previous round ended.
        Progress->SetEnabled(true);
        Progress->SetState(TProgressBarState::pbsNormal);
        Pump();
        const TControlLook look = TControlLook::Current();
        // At half way the fill ends at 101, so x 50 lies in the filled part and x 150 in the empty
        // one.
        EXPECT_EQ(PixelAt(10 + 50, 10 + 8), ColorToRGB(look.Highlight()));
        EXPECT_EQ(PixelAt(10 + 150, 10 + 8), ColorToRGB(look.Field(TLookState::Normal).Face));
        EXPECT_EQ(PixelAt(10, 10 + 8), ColorToRGB(look.Field(TLookState::Normal).Border));
        Progress->SetState(TProgressBarState::pbsError);
        Pump();
        // The error colour is the same in all three styles, while the normal fill follows the
        // style's highlight.
        EXPECT_EQ(PixelAt(10 + 50, 10 + 8), RGB(218, 38, 38));
        Progress->SetEnabled(false);
        Pump();
        // The state is still pbsError here, so being disabled takes precedence over the error
        // colour.
        EXPECT_EQ(PixelAt(10 + 50, 10 + 8), ColorToRGB(look.DisabledText()));
    }
}

// ---------------------------------------------------------------- shapes

class Shapes : public StyledTest {};

TEST_F(Shapes, EachKindDrawsWithItsPenAndBrush) {
    auto* shape = Put<TShape>("shpMark", Bounds(10, 10, 80, 40));
    shape->Brush()->SetColor(clRed);
    Show();
    struct Case {
        TShapeType Kind;
        TRect Outline;
        bool CornerFilled; // the pixel just inside the top-left corner
    };
    // Square and circle use the shorter side, 40, and are centred across the width: (80 - 40) / 2
    // = 20, hence 20 to 60. The kinds with rounded corners leave the corner pixel unfilled.
    const Case cases[] = {
        {TShapeType::stRectangle, Rect(0, 0, 80, 40), true},
        {TShapeType::stSquare, Rect(20, 0, 60, 40), true},
        {TShapeType::stRoundRect, Rect(0, 0, 80, 40), false},
        {TShapeType::stEllipse, Rect(0, 0, 80, 40), false},
        {TShapeType::stCircle, Rect(20, 0, 60, 40), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        shape->SetShape(c.Kind);
        Pump();
        EXPECT_EQ(shape->ShapeRect(), c.Outline);
        const TRect r = c.Outline;
        EXPECT_EQ(PixelAt(10 + (r.Left + r.Right) / 2, 10 + (r.Top + r.Bottom) / 2), clRed);
        // Compares two truth values, so for a rounded shape any colour other than the brush's
        // passes.
        EXPECT_EQ(PixelAt(10 + r.Left + 1, 10 + r.Top + 1) == clRed, c.CornerFilled);
    }
    shape->Pen()->SetColor(clBlue); // a change of the pen repaints
    Pump();
    // The loop ends with the circle, whose outline touches the top edge at its middle, x 40.
    EXPECT_EQ(PixelAt(10 + 40, 10), clBlue);
    shape->SetEnabled(false);
    Pump();
    // A disabled shape draws its outline in the style's disabled colour and ignores the blue pen,
    // which is still stored below.
    EXPECT_EQ(PixelAt(10 + 40, 10), ColorToRGB(TControlLook::Current().DisabledText()));
    shape->SetShape(TShapeType::stEllipse);
    shape->Pen()->SetWidth(3);
    EXPECT_EQ(Stored(shape), "    Left = 10\n    Top = 10\n    Width = 80\n    Height = 40\n"
                             "    Brush.Color = clRed\n    Enabled = False\n"
                             "    Pen.Color = clBlue\n    Pen.Width = 3\n    Shape = stEllipse\n");
    // The returned tree is not needed; the comparison inside RoundTrip is the check.
    RoundTrip();
}

// ---------------------------------------------------------------- images

class Images : public StyledTest {
protected:
    TImage* Image = nullptr;

    void SetUp() override {
        StyledTest::SetUp();
        Image = Put<TImage>("imgLogo", Bounds(10, 10, 100, 100));
        // 40 x 20: green with a blue column on the left and a white bottom-left pixel.
        TBitmap bitmap;
        bitmap.SetSize(40, 20);
        bitmap.Canvas()->Brush()->SetColor(clLime);
        bitmap.Canvas()->FillRect(Rect(0, 0, 40, 20));
        bitmap.Canvas()->Brush()->SetColor(clBlue);
        bitmap.Canvas()->FillRect(Rect(0, 0, 4, 19));
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        // Paints the whole bottom row after the blue column, so blue covers rows 0 to 18 and the
        // corner pixel is white.
        bitmap.Canvas()->FillRect(Rect(0, 19, 40, 20));
        // The bitmap ends with SetUp while the tests go on using the picture, so the picture has
        // to hold a graphic of its own.
        Image->Picture()->SetGraphic(&bitmap);
        Show();
    }
};

TEST_F(Images, TheModesPlaceThePicture) {
    struct Case {
        bool Stretch, Proportional, Center;
        TRect Dest;
    };
    // The control is 100 x 100 and the picture 40 x 20. Centred, it starts at (100 - 40) / 2 = 30
    // and (100 - 20) / 2 = 40. Stretched in proportion, the smaller of the factors 2.5 and 5
    // applies, which gives 100 x 50, and centring then puts its top at 25.
    const Case cases[] = {
        {false, false, false, Rect(0, 0, 40, 20)},
        {false, false, true, Rect(30, 40, 70, 60)},
        {true, false, false, Rect(0, 0, 100, 100)},
        {true, true, false, Rect(0, 0, 100, 50)},
        {true, true, true, Rect(0, 25, 100, 75)},
        {false, true, false, Rect(0, 0, 40, 20)}, // fits: kept as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Stretch << c.Proportional << c.Center);
        Image->SetStretch(c.Stretch);
        Image->SetProportional(c.Proportional);
        Image->SetCenter(c.Center);
        Pump();
        EXPECT_EQ(Image->DestRect(), c.Dest);
        const TRect d = c.Dest;
        // The blue column marks the left end and green the right, so these two samples show that
        // the picture is drawn where DestRect says, and not mirrored.
        EXPECT_EQ(PixelAt(10 + d.Left + 1, 10 + d.Top + 1), clBlue);
        EXPECT_EQ(PixelAt(10 + d.Right - 2, 10 + d.Top + 1), clLime);
    }
    // Too large for the control, a proportional picture shrinks to fit.
    Image->SetStretch(false);
    Image->SetCenter(false);
    // Proportional is still on from the last case. A width of 20 halves the picture to 20 x 10,
    // even though Stretch is off.
    Image->SetBounds(10, 10, 20, 100);
    EXPECT_EQ(Image->DestRect(), Rect(0, 0, 20, 10));
}

TEST_F(Images, TransparentLeavesTheCornerColourOutAndAutoSizeFits) {
    Pump();
    EXPECT_EQ(PixelAt(10 + 20, 10 + 19), clWhite);
    Image->SetTransparent(true);
    Pump();
    // White, the colour of the bottom-left pixel, is left out, so the form's face shows through at
    // this point; green is still drawn.
    EXPECT_EQ(PixelAt(10 + 20, 10 + 19), ColorToRGB(clBtnFace));
    EXPECT_EQ(PixelAt(10 + 20, 10 + 5), clLime);
    Image->SetAutoSize(true);
    // The control takes the picture's size and keeps its upper-left corner.
    EXPECT_EQ(Image->BoundsRect(), Bounds(10, 10, 40, 20));
}

TEST_F(Images, ThePictureStreamsWithTheForm) {
    Image->SetStretch(true);
    const String stored = Stored(Image);
    EXPECT_EQ(stored.find("    Left = 10\n    Top = 10\n    Width = 100\n    Height = 100\n"
                          "    Picture.Data = {"),
              0u)
        << stored;
    EXPECT_NE(stored.find("    Stretch = True\n"), String::npos);
    auto again = RoundTrip();
    auto* image = As<TImage>(again->FindComponent("imgLogo"));
    // Stops before the picture's size is read if no graphic came back.
    ASSERT_NE(image->Picture()->Graphic(), nullptr);
    EXPECT_EQ(image->Picture()->Width(), 40);
    EXPECT_TRUE(image->Stretch());
    TImage fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 105);
    // Without a picture the target rectangle is empty, although the control has its default size.
    EXPECT_EQ(fresh.DestRect(), Rect(0, 0, 0, 0));
}

// ---------------------------------------------------------------- labeled edits

class LabeledEdits : public StyledTest {
protected:
    TLabeledEdit* Edit = nullptr;

    void SetUp() override {
        StyledTest::SetUp();
        Edit = Put<TLabeledEdit>("edtCity", Bounds(100, 40, 121, 21));
        Edit->EditLabel()->SetCaption("&City");
        Show();
    }
};

TEST_F(LabeledEdits, TheLabelFollowsTheEdit) {
    TBoundLabel* label = Edit->EditLabel();
    // The label is a child of the form and not of the edit, so its position is in the same
    // coordinates as the edit's.
    EXPECT_EQ(label->Parent(), Form.get());
    EXPECT_EQ(label->Left(), 100);
    // The label's lower edge stays 3 above the edit, the gap that is used on all four sides.
    EXPECT_EQ(label->Top() + label->Height() + 3, 40);
    Edit->SetBounds(120, 80, 121, 21);
    EXPECT_EQ(label->Left(), 120);
    struct Case {
        TLabelPosition Position;
        Integer Left, Top;
    };
    // Read once, since the expected places depend on the label's size, and that depends on the
    // font.
    const Integer w = label->Width(), h = label->Height();
    // The edit is at 120, 80 and measures 121 x 21. Below gives 80 + 21 + 3 = 104, right gives 120
    // + 121 + 3 = 244. At the sides the label is centred on the edit's height.
    const Case cases[] = {
        {TLabelPosition::lpBelow, 120, 80 + 21 + 3},
        {TLabelPosition::lpLeft, 120 - w - 3, 80 + (21 - h) / 2},
        {TLabelPosition::lpRight, 120 + 121 + 3, 80 + (21 - h) / 2},
        {TLabelPosition::lpAbove, 120, 80 - h - 3},
    };
    for (const Case& c : cases) {
        Edit->SetLabelPosition(c.Position);
        EXPECT_EQ(label->Left(), c.Left);
        EXPECT_EQ(label->Top(), c.Top);
    }
    // The label follows the edit's Visible and Enabled states, so a hidden or disabled edit leaves
    // no active label behind.
    Edit->SetVisible(false);
    EXPECT_FALSE(label->Visible());
    Edit->SetVisible(true);
    Edit->SetEnabled(false);
    EXPECT_FALSE(label->Enabled());
    // Enabled again because the accelerator below has to be able to focus the edit.
    Edit->SetEnabled(true);
    // The label's accelerator focuses the edit.
    Press('C', {ssAlt});
    EXPECT_TRUE(Edit->Focused());
    Type("Austin");
    EXPECT_EQ(Edit->Text(), "Austin");
}

TEST_F(LabeledEdits, TheLabelStreamsAsPartOfTheEdit) {
    Edit->SetLabelPosition(TLabelPosition::lpLeft);
    const String stored = Stored(Edit);
    EXPECT_NE(stored.find("    EditLabel.Width = "), String::npos) << stored;
    EXPECT_NE(stored.find("    EditLabel.Caption = '&City'\n"), String::npos) << stored;
    // The label's place is not stored, as it follows from LabelPosition and the edit's bounds.
    // Reading back has to work it out again, which the sum of 100 below checks.
    EXPECT_EQ(stored.find("EditLabel.Left"), String::npos) << stored;
    EXPECT_NE(stored.find("    LabelPosition = lpLeft\n"), String::npos) << stored;
    auto again = RoundTrip();
    auto* edit = As<TLabeledEdit>(again->FindComponent("edtCity"));
    EXPECT_EQ(edit->EditLabel()->Caption(), "&City");
    EXPECT_EQ(edit->EditLabel()->Left() + edit->EditLabel()->Width() + 3, 100);
    // Deleting the edit takes its label along.
    const Integer before = Form->ControlCount();
    delete Edit;
    // Both the edit and its label were children of the form, so the count falls by two.
    EXPECT_EQ(Form->ControlCount(), before - 2);
}

// ---------------------------------------------------------------- the example form

TEST(MoreControlsExample, ReadsBackWithItsStateAndWritesTheSameTwice) {
    std::unique_ptr<TComponent> root(
        ReadComponentFile(String(VELTA_SOURCE_DIR) + "/examples/forms/more-controls.vfm"));
    // Looks components up by name in the loaded tree, which root owns. The form is only read and
    // written here, not shown.
    auto find = [&](const char* Name) { return root->FindComponent(Name); };
    auto* tree = As<TTreeView>(find("tvStructure"));
    // Counts the nodes of all levels, so index 3 can be a node below "pgcPages".
    EXPECT_EQ(tree->Items()->Count(), 6);
    EXPECT_EQ(tree->Items()->Item(3)->Parent()->Text(), "pgcPages");
    auto* pages = As<TPageControl>(find("pgcPages"));
    EXPECT_EQ(pages->PageCount(), 4);
    // Compares pointers: the page named in the file must have been resolved to the very component
    // in this tree.
    EXPECT_EQ(pages->ActivePage(), find("tshControls"));
    EXPECT_EQ(As<TTabControl>(find("tabFilter"))->TabIndex(), 1);
    EXPECT_EQ(As<TStatusBar>(find("stbMain"))->Panels()->Count(), 3);
    EXPECT_EQ(As<TBitBtn>(find("btnOK"))->ModalResult(), mrOk);
    EXPECT_TRUE(As<TSpeedButton>(find("sbtLeft"))->Down());
    EXPECT_EQ(As<TImage>(find("imgSun"))->Picture()->Width(), 32);
    EXPECT_EQ(As<TLabeledEdit>(find("edtCity"))->EditLabel()->Caption(), "&City");
    const String text = WriteComponentText(root.get());
    std::unique_ptr<TComponent> again(ReadComponentText(text, "again.vfm"));
    // Compares the first written text with the second, not with the file, whose own layout may
    // therefore differ.
    EXPECT_EQ(WriteComponentText(again.get()), text);
}

} // namespace
