#include "SpinnerTestSupport.h"

#include <vcl/Classes.h>

using namespace mvtest;

namespace {

using TSpin = TOpen<TMvCursorSpinner>;

class CursorSpinner : public FormTest {
protected:
    TSpin* S = nullptr;
    void SetUp() override {
        FormTest::SetUp();
        S = Add<TSpin>("Spin1");
    }
    String Cursor() const { return CursorHandleToString(H.CurrentCursor()); }
};

HMODULE PackageModule() { return ClassOf<TMvCursorSpinner>()->Module; }

} // namespace

TEST_F(CursorSpinner, EachButtonShowsItsCursorAndTheValueAreaTheControlsOwn) {
    S->SetCursor(crHandPoint);
    Move(S, 40, 10);
    EXPECT_EQ(CursorHandleToString(GetStandardCursor(crHandPoint)), Cursor());
    Move(S, 5, 10);
    EXPECT_EQ("'MVCURSORSPINNER_CURSOR_MINUS'", Cursor());
    Move(S, 80, 10);
    EXPECT_EQ("'MVCURSORSPINNER_CURSOR_PLUS'", Cursor());
    Move(S, 40, 10);
    EXPECT_EQ(CursorHandleToString(GetStandardCursor(crHandPoint)), Cursor());

    S->SetButtonWidth(50); // the overlap shows the minus cursor
    Move(S, 42, 10);
    EXPECT_EQ("'MVCURSORSPINNER_CURSOR_MINUS'", Cursor());
}

// Both cursors come from the package itself: 32 x 32, hot spot at the arrow's
// tip, the arrow at the top left and the sign at the lower right.
TEST_F(CursorSpinner, TheCursorsAreArrowsWithASign) {
    for (const char* name : {"MVCURSORSPINNER_CURSOR_MINUS", "MVCURSORSPINNER_CURSOR_PLUS"}) {
        SCOPED_TRACE(name);
        HCURSOR c = LoadCursor(PackageModule(), name);
        ASSERT_NE(nullptr, c);
        EXPECT_EQ(32, c->Width);
        EXPECT_EQ(32, c->Height);
        EXPECT_EQ(Point(0, 0), c->HotSpot);
        auto px = [&](int x, int y) { return c->Pixels[std::size_t(y * 32 + x)]; };
        EXPECT_EQ(0xFF000000u, px(0, 0));   // the tip, black
        EXPECT_EQ(0xFFFFFFFFu, px(1, 5));   // the arrow's white body
        EXPECT_EQ(0u, px(31, 0) >> 24);     // clear beside it
        EXPECT_EQ(0xFF000000u, px(20, 20)); // the sign's middle
        EXPECT_EQ(0xFF000000u, px(16, 20)); // its horizontal bar
        const bool plus = std::string(name).ends_with("PLUS");
        EXPECT_EQ(plus ? 0xFF000000u : 0u, px(20, 16) & (plus ? 0xFFFFFFFFu : 0xFF000000u));
        DestroyCursor(c);
    }
}

// The test program has a cursor resource of the same name, another picture:
// the spinner shows the package's own.
TEST_F(CursorSpinner, AnApplicationCursorOfTheSameNameNeverReplacesThePackagesOwn) {
    HCURSOR own = LoadCursor(PackageModule(), "MVCURSORSPINNER_CURSOR_MINUS");
    HCURSOR program = LoadCursor(HInstance(), "MVCURSORSPINNER_CURSOR_MINUS");
    ASSERT_NE(nullptr, own);
    ASSERT_NE(nullptr, program);
    ASSERT_NE(own->Pixels, program->Pixels);
    Move(S, 5, 10);
    ASSERT_NE(nullptr, H.CurrentCursor());
    EXPECT_EQ(own->Pixels, H.CurrentCursor()->Pixels);
    DestroyCursor(own);
    DestroyCursor(program);
}

TEST_F(CursorSpinner, ChangeAtRunTimeRaisesOnChangeAndTouchesNoDesigner) {
    auto designer = std::make_shared<TRecordingDesigner>();
    Form->SetDesigner(designer);
    Integer changes = 0;
    S->SetOnChange([&](TObject*) { ++changes; });
    Click(S, 80, 10);
    EXPECT_EQ(1, S->Value());
    EXPECT_EQ(1, changes);
    EXPECT_EQ(0, designer->ModifiedCount);
}

class CursorSpinnerDesign : public CursorSpinner {
protected:
    std::shared_ptr<TRecordingDesigner> Designer = std::make_shared<TRecordingDesigner>();
    void SetUp() override {
        CursorSpinner::SetUp();
        Designer->Root = Form.get();
        Form->SetDesigner(Designer);
        Form->SetDesigning(true);
    }
};

TEST_F(CursorSpinnerDesign, AButtonClickStepsAndMarksTheFormModified) {
    Integer changes = 0;
    S->SetOnChange([&](TObject*) { ++changes; });
    S->SetIncrement(4);
    Click(S, 80, 10);
    EXPECT_EQ(4, S->Value());
    EXPECT_EQ(1, changes);
    EXPECT_EQ(1, Designer->ModifiedCount);
    EXPECT_FALSE(S->Focused()); // the press took no focus on the design surface
    Click(S, 5, 10);
    EXPECT_EQ(0, S->Value());
    EXPECT_EQ(2, Designer->ModifiedCount);
    // A value set from code in the designer marks it too.
    S->SetValue(9);
    EXPECT_EQ(3, Designer->ModifiedCount);
    EXPECT_EQ(0, Designer->DesignMessages);
}

TEST_F(CursorSpinnerDesign, TheValueAreaAndShiftAltClicksBelongToTheDesigner) {
    Click(S, 40, 10);
    EXPECT_EQ(0, S->Value());
    EXPECT_EQ(1, Designer->DesignMessages);
    ASSERT_EQ(1u, Designer->Selection.size());
    EXPECT_EQ(S, Designer->Selection[0]);

    const TShiftState shiftAlt{TShiftStateFlag::ssShift, TShiftStateFlag::ssAlt};
    Click(S, 80, 10, shiftAlt);
    EXPECT_EQ(0, S->Value());
    EXPECT_EQ(2, Designer->DesignMessages);
    // Shift or Alt alone still step.
    Click(S, 80, 10, {TShiftStateFlag::ssShift});
    Click(S, 80, 10, {TShiftStateFlag::ssAlt});
    EXPECT_EQ(2, S->Value());
    EXPECT_EQ(2, Designer->ModifiedCount);
}
