/*
 * Checks controls against a headless window system: parenting, coordinates, layout, inherited
 * colour and font, painting and window creation. Each test puts probe controls on a form through
 * the fixture, changes them, and then looks at their counters, the paint log or pixels read back
 * from the form. Windows appear once the form is shown, and invalidated areas are painted when
 * Pump runs the message loop, or at once through Repaint and Update. The order of Show, Pump and
 * the checks therefore matters in the painting tests.
 */
#include "ControlsTestSupport.h"

using namespace vcl;
using namespace vcltest;
using ::testing::ElementsAre;

namespace {

class Controls : public HeadlessTest {};

TEST_F(Controls, ParentsListChildrenWindowedAfterWindowlessAndFreeThem) {
    auto form = MakeForm();
    auto* a = Add<TProbe>(form.get(), "A", {0, 0, 10, 10});
    auto* p = Add<TPatch>(form.get(), "P", {0, 0, 10, 10});
    EXPECT_EQ(form->ControlCount(), 2);
    // P was added last but comes first, because windowless children are listed ahead of windowed
    // ones.
    EXPECT_EQ(form->Controls(0), p);
    EXPECT_EQ(form->Controls(1), a);
    EXPECT_THROW(form->Controls(2), EListError);
    // A control can be neither its own parent nor, as with A and Child below, the child of its own
    // descendant; either would close a loop in the parent chain.
    EXPECT_THROW(form->SetParent(static_cast<TWinControl*>(form.get())), EInvalidOperation);
    auto* child = Add<TProbe>(a, "Child", {0, 0, 5, 5});
    EXPECT_THROW(a->SetParent(child), EInvalidOperation);
    EXPECT_TRUE(form->ContainsControl(child));
    // A child owned by someone else still goes with its parent.
    auto owner = std::make_unique<TComponent>(nullptr);
    // Owner and parent differ here. Deleting the parent must free the control and also take it off
    // its owner's list, or the owner would later free it again.
    auto* foreign = new TProbe(owner.get());
    foreign->SetParent(a);
    delete a;
    EXPECT_EQ(owner->ComponentCount(), 0);
    EXPECT_EQ(form->ControlCount(), 1);
}

TEST_F(Controls, BoundsAndCoordinates) {
    auto form = MakeForm();
    auto* a = Add<TProbe>(form.get(), "A", {5, 6, 45, 36});
    auto* b = Add<TProbe>(a, "B", {2, 3, 12, 13});
    EXPECT_EQ(b->BoundsRect(), Rect(2, 3, 12, 13));
    EXPECT_EQ(b->ClientRect(), Rect(0, 0, 10, 10));
    // The sum adds the form's origin (10, 20), A's (5, 6), B's (2, 3) and the point itself, giving
    // (18, 30). The next check takes that point back.
    EXPECT_EQ(b->ClientToScreen({1, 1}), Point(10 + 5 + 2 + 1, 20 + 6 + 3 + 1));
    EXPECT_EQ(b->ScreenToClient({18, 30}), Point(1, 1));
    // Measured from the form rather than the screen: 5 + 2 across and 6 + 3 down.
    EXPECT_EQ(b->WindowOrigin(), Point(7, 9));
    // A negative width is held at zero.
    b->SetWidth(-4);
    EXPECT_EQ(b->Width(), 0);
}

TEST_F(Controls, EverySizeChangeSendsWmSizeAndResize) {
    auto form = MakeForm();
    form->Show();
    auto* a = Add<TProbe>(form.get(), "A", {0, 0, 10, 10});
    Integer resized = 0;
    a->SetOnResize([&](TObject*) { ++resized; });
    // Counting starts here, so size messages sent while the control was set up do not matter.
    const Integer before = a->SizeMessages;
    a->SetWidth(20);
    a->SetLeft(5); // a move is no size change
    // The width is already 20, so just the height changes, from 10 to 30. With the earlier
    // SetWidth that makes two size changes; the SetHeight that follows repeats the current value
    // and adds none.
    a->SetBounds(5, 0, 20, 30);
    a->SetHeight(30);
    EXPECT_EQ(a->SizeMessages, before + 2);
    EXPECT_EQ(resized, 2);
}

TEST_F(Controls, AlignAndAnchorsLayOutChildren) {
    auto form = MakeForm(200, 100);
    auto* top = Add<TProbe>(form.get(), "Top", {0, 0, 10, 20});
    auto* left = Add<TProbe>(form.get(), "Left", {0, 0, 30, 10});
    auto* client = Add<TProbe>(form.get(), "Client", {0, 0, 1, 1});
    auto* corner = Add<TProbe>(form.get(), "Corner", {150, 70, 190, 90});
    // Corner sits 10 from the right and bottom edges of the 200 by 100 form. When the form grows
    // by 100 and 50, it keeps those margins and its size, moving from (150, 70) to (250, 120).
    corner->SetAnchors({TAnchorKind::akRight, TAnchorKind::akBottom});
    top->SetAlign(TAlign::alTop);
    left->SetAlign(TAlign::alLeft);
    client->SetAlign(TAlign::alClient);
    // Top keeps its height of 20 and takes the full width, Left keeps its width of 30 below it,
    // and Client gets what remains.
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 200, 20));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 20, 30, 100));
    EXPECT_EQ(client->BoundsRect(), Rect(30, 20, 200, 100));
    form->SetBounds(10, 20, 300, 150);
    EXPECT_EQ(client->BoundsRect(), Rect(30, 20, 300, 150));
    EXPECT_EQ(corner->BoundsRect(), Rect(250, 120, 290, 140));
}

TEST_F(Controls, ColorAndFontReachChildrenThatFollowTheirParent) {
    auto form = MakeForm();
    auto* a = Add<TProbe>(form.get(), "A", {0, 0, 10, 10});
    auto* b = Add<TProbe>(a, "B", {0, 0, 5, 5});
    auto* own = Add<TProbe>(a, "Own", {0, 0, 5, 5});
    // Setting a colour or font of its own stops a control from following its parent, so the later
    // changes to A pass this one by.
    own->SetColor(clWhite);
    own->Font()->SetSize(20);
    a->SetColor(clRed);
    a->Font()->SetSize(14);
    EXPECT_EQ(b->Color(), clRed);
    EXPECT_TRUE(b->ParentColor());
    EXPECT_EQ(b->Font()->Size(), 14);
    EXPECT_TRUE(b->ParentFont());
    EXPECT_FALSE(a->ParentFont());
    EXPECT_EQ(own->Color(), clWhite);
    EXPECT_EQ(own->Font()->Size(), 20);
    // Following again takes over the parent's current font at once, without waiting for its next
    // change.
    own->SetParentFont(true);
    EXPECT_EQ(own->Font()->Size(), 14);
}

TEST_F(Controls, EnabledChangesSendCmEnabledChanged) {
    auto form = MakeForm();
    auto* a = Add<TProbe>(form.get(), "A", {0, 0, 10, 10});
    a->SetEnabled(false);
    // Repeats the current state and sends nothing, so three calls give two changes.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(a->EnabledChanges, 2);
}

// ---------------------------------------------------------------- painting

class Painting : public HeadlessTest {
protected:
    // Built with the fixture object, before SetUp runs; the child controls are added later, in
    // SetUp.
    std::unique_ptr<TForm> Form = MakeForm(100, 60);
    TProbe* A = nullptr;
    TProbe* B = nullptr;
    TPatch* P = nullptr;

    void SetUp() override {
        HeadlessTest::SetUp();
        Form->SetColor(clWhite);
        A = Add<TProbe>(Form.get(), "A", {10, 10, 40, 40});
        B = Add<TProbe>(Form.get(), "B", {50, 10, 80, 40});
        P = Add<TPatch>(A, "P", {5, 5, 15, 15});
        B->Fill = clBlack;
        Form->Show();
        // Runs the first paint, so in each test these controls start with a paint count of 1.
        Pump();
        Log.clear();
    }
    // Coordinates are the form's, so a point inside a child includes the child's offset.
    TPixel At(Integer X, Integer Y) { return H.Pixel(Form->Handle(), X, Y); }
};

TEST_F(Painting, ShowingPaintsParentsBeforeChildren) {
    auto form = MakeForm(50, 50);
    auto* x = Add<TProbe>(form.get(), "X", {0, 0, 20, 20});
    auto* y = Add<TProbe>(x, "Y", {1, 1, 5, 5});
    // The fixture's own form has already painted into this shared log during SetUp.
    PaintLog.clear();
    form->Show();
    EXPECT_THAT(PaintLog, ElementsAre()); // nothing until the loop is idle
    Pump();
    EXPECT_THAT(PaintLog, ElementsAre("X", "Y"));
    EXPECT_EQ(y->PaintCount(), 1);
    EXPECT_EQ(form->PaintCount(), 1);
}

TEST_F(Painting, InvalidatePaintsOnceWhenIdle) {
    const Integer before = A->PaintCount();
    A->Invalidate();
    // Marking twice before the loop is idle still leads to a single paint.
    A->Invalidate();
    EXPECT_EQ(A->PaintCount(), before);
    Pump();
    EXPECT_EQ(A->PaintCount(), before + 1);
    EXPECT_EQ(B->PaintCount(), 1); // its neighbour is left alone
    Pump();
    EXPECT_EQ(A->PaintCount(), before + 1);
}

TEST_F(Painting, RepaintPaintsAtOnceAndUpdateOnlyWhatIsMarked) {
    A->Repaint();
    EXPECT_EQ(A->PaintCount(), 2);
    A->Update(); // nothing marked: nothing painted
    EXPECT_EQ(A->PaintCount(), 2);
    A->Invalidate();
    B->Invalidate();
    // Paints A alone and leaves B's mark in place for the next Pump.
    A->Update();
    EXPECT_EQ(A->PaintCount(), 3);
    EXPECT_EQ(B->PaintCount(), 1);
    Pump(); // only B was still marked
    EXPECT_EQ(A->PaintCount(), 3);
    EXPECT_EQ(B->PaintCount(), 2);
    EXPECT_EQ(Form->PaintCount(), 1); // covered entirely by its children each time
}

TEST_F(Painting, WindowlessChildrenPaintWithTheirParentClipped) {
    EXPECT_EQ(At(12, 12), 0xFFFF0000u); // A's red
    EXPECT_EQ(At(16, 16), 0xFF000000u); // P's black inside its bounds
    // P covers 15 to 25 on the form but fills 5 further on each side, from 10 to 30. Without the
    // clip this point would be black.
    EXPECT_EQ(At(14, 14), 0xFFFF0000u); // ...and not beyond, though it painted wider
    EXPECT_EQ(At(5, 5), 0xFFFFFFFFu);   // the form's white
    P->Repaint();
    EXPECT_EQ(P->PaintCount(), 2);
    EXPECT_EQ(A->PaintCount(), 2); // a windowless control repaints with its parent
    P->SetVisible(false);
    Pump();
    EXPECT_EQ(At(16, 16), 0xFFFF0000u);
}

TEST_F(Painting, ADoubleBufferedPaintLandsAsOneImage) {
    // The background and the patch on top of it are drawn in one pass, so the number of presents
    // may rise by just one.
    const Integer presents = H.PresentCount(Form->Handle());
    A->Fill = clBlack;
    A->Invalidate();
    EXPECT_EQ(At(12, 12), 0xFFFF0000u); // nothing shows until painted
    Pump();
    EXPECT_EQ(At(12, 12), 0xFF000000u);
    EXPECT_EQ(H.PresentCount(Form->Handle()), presents + 1);
}

// ---------------------------------------------------------------- windows

TEST_F(Controls, WindowsAreCreatedWhenNeededAndAgainOnRecreate) {
    auto form = MakeForm();
    auto* a = new TProbe(form.get());
    auto* child = new TProbe(form.get());
    // The parent has no window yet, so parenting the child creates none for either of them.
    child->SetParent(a);
    EXPECT_FALSE(a->HandleAllocated());
    a->SetParent(form.get()); // the form has no window yet
    EXPECT_FALSE(a->HandleAllocated());
    form->Show();
    EXPECT_TRUE(a->HandleAllocated());
    EXPECT_TRUE(child->HandleAllocated());
    EXPECT_EQ(a->CreateWndCount, 1);
    const HWND before = child->Handle();
    // Recreating a window takes its children's windows along, so child gets a new handle and the
    // old one must no longer lead to any control.
    a->RecreateWnd();
    EXPECT_EQ(a->CreateWndCount, 2);
    EXPECT_EQ(child->CreateWndCount, 2);
    EXPECT_NE(child->Handle(), before);
    EXPECT_EQ(Application->FindControl(before), nullptr);
    EXPECT_EQ(Application->FindControl(child->Handle()), child);
    // An invisible control gets its window only when it needs one.
    auto* hidden = new TProbe(form.get());
    hidden->SetVisible(false);
    hidden->SetParent(form.get());
    EXPECT_FALSE(hidden->HandleAllocated());
    hidden->HandleNeeded();
    EXPECT_TRUE(hidden->HandleAllocated());
    // Without a parent the control loses its window but lives on, still owned by the form.
    a->SetParent(nullptr);
    EXPECT_FALSE(a->HandleAllocated());
    delete a;
}

} // namespace
