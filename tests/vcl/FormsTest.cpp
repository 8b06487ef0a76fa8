/*
 * Drives forms and their controls through a headless host, which stands in for the window system,
 * and checks focus, exceptions, modal loops, design mode, closing, centring and destruction. Probe
 * controls write what happens to them into one log; TakeLog empties it, so an expectation covers
 * only what was logged since the previous call. Input goes to a form's window and is handled by
 * the application's message loop. Inside ShowModal, which does not return until the dialog ends,
 * the host's OnWait callback supplies the input instead.
 */
#include "ControlsTestSupport.h"

#include <vcl/Classes.h>
#include <vcl/Menus.h>

using namespace vcl;
using namespace vcltest;
using ::testing::ElementsAre;

namespace {

using enum TShiftStateFlag;

class Forms : public HeadlessTest {
protected:
    // Each test gets a fresh form that is not yet shown. Locals of a test body, such as dialogs,
    // are destroyed before it. The centring arithmetic below relies on its size of 300 by 100.
    std::unique_ptr<TForm> Form = MakeForm(300, 100);
};

// ---------------------------------------------------------------- focus

TEST_F(Forms, FocusChangesRunExitsAndEntersThroughContainers) {
    auto* panel1 = Add<TProbe>(Form.get(), "Panel1", {0, 0, 100, 50});
    auto* panel2 = Add<TProbe>(Form.get(), "Panel2", {100, 0, 200, 50});
    auto* a = Add<TProbe>(panel1, "A", {0, 0, 10, 10});
    auto* b = Add<TProbe>(panel1, "B", {20, 0, 30, 10});
    auto* c = Add<TProbe>(panel2, "C", {0, 0, 10, 10});
    Form->SetActiveControl(a); // recorded: the form is not shown yet
    EXPECT_FALSE(a->Focused());
    Form->Show();
    EXPECT_TRUE(a->Focused());
    // Containers are entered from the outside in, so Panel1 comes before A although only A was
    // made active.
    EXPECT_THAT(TakeLog(), ElementsAre("Panel1:enter-focus", "A:enter-focus"));
    b->SetFocus();
    EXPECT_THAT(TakeLog(), ElementsAre("A:exit-focus", "B:enter-focus"));
    c->SetFocus();
    // Exits run from the inside out, then entries from the outside in, and both stop below the
    // nearest common container. Moving from A to B therefore left Panel1 out, while moving from B
    // to C leaves one panel and enters the other.
    EXPECT_THAT(TakeLog(), ElementsAre("B:exit-focus", "Panel1:exit-focus", "Panel2:enter-focus",
                                       "C:enter-focus"));
    EXPECT_EQ(Screen->ActiveControl(), c);
    EXPECT_EQ(Screen->ActiveForm(), Form.get());
    c->SetVisible(false); // the focus leaves a control that hides
    // Hiding C sends the focus to the form itself, not to Panel2; destroying A further down leaves
    // it with the direct parent instead.
    EXPECT_EQ(Form->FocusedControl(), Form.get());
    EXPECT_THROW(c->SetFocus(), EInvalidOperation);
    b->SetEnabled(false);
    EXPECT_THROW(b->SetFocus(), EInvalidOperation);
    a->SetFocus();
    delete a; // a destroyed control leaves the focus to its parent, without exits
    EXPECT_EQ(Form->FocusedControl(), panel1);
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    // So does a container destroyed with the focus in one of its children.
    auto* d = Add<TProbe>(panel2, "D", {20, 0, 30, 10});
    d->SetFocus();
    // Drops the entries from hiding C and from focusing A and D, so the empty log at the end can
    // only speak for the deletion of Panel2.
    TakeLog();
    delete panel2;
    EXPECT_EQ(Form->FocusedControl(), Form.get());
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Forms, AnExceptionFromExitKeepsTheFocusAndReachesTheCaller) {
    auto* a = Add<TProbe>(Form.get(), "A", {0, 0, 10, 10});
    auto* b = Add<TProbe>(Form.get(), "B", {20, 0, 30, 10});
    Form->Show();
    a->SetOnExit([&](TObject*) {
        // This call re-enters the focus code while the move to B is still under way. The exception
        // then unwinds through b->SetFocus(), and A must still hold the focus after that.
        a->SetFocus(); // as a data-aware control puts the focus back
        throw EConvertError("'x' is not a valid integer value");
    });
    EXPECT_THROW(b->SetFocus(), EConvertError);
    EXPECT_EQ(Form->ActiveControl(), a);
    EXPECT_TRUE(a->Focused());
    // Through the keyboard the error goes to the application's handler.
    std::vector<std::string> errors;
    Application->SetOnException(
        [&](TObject*, const Exception& E) { errors.push_back(E.Message()); });
    Key(Form.get(), VK_TAB);
    EXPECT_THAT(errors, ElementsAre("'x' is not a valid integer value"));
    EXPECT_TRUE(a->Focused());
    // With the handler gone nothing throws on exit, so the same key that failed before now moves
    // the focus to B.
    a->SetOnExit(nullptr);
    Key(Form.get(), VK_TAB);
    EXPECT_TRUE(b->Focused());
}

// ---------------------------------------------------------------- exceptions

TEST_F(Forms, ExceptionsInHandlersAreReportedAndTheLoopGoesOn) {
    auto* a = Add<TProbe>(Form.get(), "A", {0, 0, 50, 50});
    Form->Show();
    Integer clicks = 0;
    a->SetOnClick([&](TObject*) {
        if (++clicks == 1) throw EInvalidOperation("first click fails");
    });
    // No OnException handler is installed at this point, so the report goes to stderr as the class
    // name and the message. Capturing has to start before the first click.
    testing::internal::CaptureStderr();
    Click(Form.get(), 10, 10);
    // The second click shows that the loop survived the first: clicks reaches 2, and stderr still
    // holds a single line.
    Click(Form.get(), 10, 11);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "EInvalidOperation: first click fails\n");
    EXPECT_EQ(clicks, 2);
    TObject* sender = nullptr;
    Application->SetOnException([&](TObject* S, const Exception&) { sender = S; });
    // A standard exception is not a vcl Exception, yet it reaches the same handler, which takes a
    // const Exception&. The sender is the application, not the control whose handler threw.
    a->SetOnClick([](TObject*) { throw std::runtime_error("plain"); });
    Click(Form.get(), 10, 12);
    EXPECT_EQ(sender, Application.operator TApplication*());
    a->SetOnClick([](TObject*) { Abort(); }); // silent
    testing::internal::CaptureStderr();
    // With a handler installed stderr would stay empty for any exception, so it is removed before
    // the click; only then does the empty capture prove that Abort is silent.
    Application->SetOnException(nullptr);
    Click(Form.get(), 10, 13);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// ---------------------------------------------------------------- modal loops

TEST_F(Forms, AFormReadAsVisibleShowsWhenShown) {
    std::unique_ptr<TComponent> read(ReadComponentText("object Shown: TForm\n"
                                                       "  Color = clRed\n"
                                                       "  Visible = True\n"
                                                       "end\n",
                                                       "shown.vfm"));
    auto* f = As<TForm>(read.get());
    EXPECT_TRUE(f->Visible());
    // Visible is already true from the text, so Show must still bring up the window; treating the
    // unchanged property as nothing to do would leave the form off the screen.
    f->Show();
    // Gives the fixture's form the same colour as a reference. Messages are processed before the
    // pixels are compared, so that both windows have been painted.
    Form->SetColor(clRed);
    Form->Show();
    Application->ProcessMessages();
    ASSERT_TRUE(H.WindowVisible(f->Handle()));
    EXPECT_EQ(H.Pixel(f->Handle(), 5, 5), H.Pixel(Form->Handle(), 5, 5));
    EXPECT_NE(WriteComponentText(f).find("  Visible = True\n"), String::npos);
}

TEST_F(Forms, ShowModalRunsUntilAModalResultIsSet) {
    Form->Show();
    auto dialog = MakeForm(100, 50);
    auto* ok = Add<TKeyButton>(dialog.get(), "Ok", {10, 10, 50, 30});
    ok->ModalResult = mrOk;
    auto* behind = Add<TProbe>(Form.get(), "Behind", {0, 0, 50, 50});
    Integer waits = 0;
    // ShowModal blocks, so the clicks must come from inside its loop, when it waits for input. The
    // counter sends them on the first wait only.
    H.OnWait = [&] {
        ++waits;
        if (waits == 1) {
            H.Click(Form->Handle(), {10, 10}); // the form behind takes no input
            H.Click(dialog->Handle(), {20, 20});
        }
    };
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    // The point 20,20 in the dialog is 10,10 inside Ok, whose corner lies at 10,10. No entry from
    // Behind appears, which proves that its click was dropped. The click is logged before the
    // button's up message.
    EXPECT_THAT(TakeLog(), ElementsAre("Ok:enter-focus", "Ok:enter", "Ok:move 10,10",
                                       "Ok:down 10,10", "Ok:click", "Ok:up 10,10"));
    EXPECT_EQ(Form->FocusedControl(), Form.get()); // back where it was
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(Screen->ActiveForm(), Form.get());
    (void)behind;
    // Closing a modal form cancels it; OnCloseQuery may refuse.
    Integer asked = 0;
    // The first request makes asked 1, and 1 > 1 is false, so the dialog stays and the loop waits
    // again. OnWait then closes it a second time, 2 > 1 allows it, and ShowModal returns mrCancel.
    dialog->SetOnCloseQuery([&](TObject*, bool& CanClose) { CanClose = ++asked > 1; });
    H.OnWait = [&] { H.CloseWindow(dialog->Handle()); };
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(asked, 2);
    EXPECT_THROW(Form->ShowModal(), EInvalidOperation); // already visible
}

TEST_F(Forms, EscapeClosesAModalDialogThroughItsCancelButton) {
    auto dialog = MakeForm(100, 50);
    auto* cancel = Add<TKeyButton>(dialog.get(), "Cancel", {10, 10, 50, 30});
    cancel->Cancel = true;
    cancel->ModalResult = mrCancel;
    H.OnWait = [&] { H.Key(dialog->Handle(), VK_ESCAPE); };
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
}

// Without an OnWait callback nothing could ever end the loop, so waiting throws instead of
// hanging. ShowModal must undo its own state on the way out: the dialog is hidden again and no
// modal form stays registered.
TEST_F(Forms, HeadlessWaitWithoutADriverIsAnError) {
    auto dialog = MakeForm(100, 50);
    EXPECT_THROW(dialog->ShowModal(), EInvalidOperation);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(Application->ModalForm(), nullptr);
}

// ---------------------------------------------------------------- design mode

class RecordingDesigner : public IDesignerHook {
public:
    std::vector<std::string> Seen;
    Integer ModifiedCount = 0;
    void Modified() override { ++ModifiedCount; }
    // Returning true takes the message for the designer, so the control does not get it. That
    // holds for the whole mouse range, though only left presses are recorded; other messages go on
    // to the control.
    bool IsDesignMsg(TControl* Sender, TMessage& Message) override {
        if (Message.Msg == WM_LBUTTONDOWN) Seen.push_back(Sender->Name() + ":down");
        return Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST;
    }
    void Notification(TComponent*, TOperation) override {}
    void SelectComponent(TPersistent*) override {}
    std::vector<TPersistent*> GetSelections() const override { return {}; }
    TComponent* GetRoot() const override { return nullptr; }
};

// A probe that claims some clicks for itself in design mode by answering CM_DESIGNHITTEST with a
// nonzero result. Other messages go on to TProbe, which does the logging.
class THitTestProbe : public TProbe {
public:
    using TProbe::TProbe;
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == CM_DESIGNHITTEST) {
            TWMMouse m(Message);
            // Only the left half belongs to the control in the designer.
            Message.Result =
                m.XPos() < Width() / 2 && !KeysToShiftState(Word(m.Keys())).Contains(ssAlt);
            return;
        }
        TProbe::Dispatch(Message);
    }
};

TEST_F(Forms, InDesignModeTheControlGetsOnlyTheClicksItAsksFor) {
    auto designer = std::make_shared<RecordingDesigner>();
    Form->SetDesigner(designer);
    auto* a = Add<THitTestProbe>(Form.get(), "A", {0, 0, 40, 20});
    Form->SetDesigning(true);
    Form->Show();
    Pump();
    EXPECT_EQ(Form->FocusedControl(), nullptr); // a designed form focuses nothing
    TakeLog();
    Click(Form.get(), 5, 5);
    Click(Form.get(), 30, 5);
    Click(Form.get(), 6, 5, {ssAlt});
    Click(Form.get(), 100, 50);
    // Only the first click reaches A. The second lies outside the claimed half, so A sees the
    // pointer leave. The designer gets that click, the Alt click and the one on the form, whose
    // empty name gives ":down".
    EXPECT_THAT(TakeLog(), ElementsAre("A:enter", "A:move 5,5", "A:down 5,5", "A:click", "A:up 5,5",
                                       "A:leave"));
    EXPECT_THAT(designer->Seen, ElementsAre("A:down", "A:down", ":down"));
    EXPECT_EQ(GetParentForm(a)->Designer(), designer.get());
    Form->SetDesigning(false);
}

TEST_F(Forms, GetParentFormFindsTheNearestOrOutermostForm) {
    auto* inner = new TForm(Form.get());
    inner->SetParent(Form.get());
    auto* a = Add<TProbe>(inner, "A", {0, 0, 10, 10});
    // By default the search climbs past the nested form to the outermost one; passing false stops
    // it at the first form met.
    EXPECT_EQ(GetParentForm(a), Form.get());
    EXPECT_EQ(GetParentForm(a, false), inner);
    // The form owns this control but is not its parent. Only the parent chain counts, so no form
    // is found.
    auto* loose = new TProbe(Form.get());
    EXPECT_EQ(GetParentForm(loose), nullptr);
    EXPECT_THROW(ValidParentForm(loose), EInvalidOperation);
}

TEST_F(Forms, ShowingHidingAndClosing) {
    std::vector<std::string> events;
    Form->SetOnShow([&](TObject*) { events.push_back("show"); });
    Form->SetOnHide([&](TObject*) { events.push_back("hide"); });
    Form->SetOnClose([&](TObject*, TCloseAction& A) {
        events.push_back("close");
        // The event is pushed before the size is tested. After "show" the first close makes 2
        // entries and is refused; the second makes 3 and hides the form.
        A = events.size() >= 3 ? TCloseAction::caHide : TCloseAction::caNone;
    });
    Form->SetCaption("Hello");
    Form->Show();
    EXPECT_TRUE(H.WindowVisible(Form->Handle()));
    EXPECT_EQ(H.WindowCaption(Form->Handle()), "Hello");
    Form->Close(); // refused by OnClose
    EXPECT_TRUE(Form->Visible());
    Form->Close();
    EXPECT_FALSE(Form->Visible());
    EXPECT_FALSE(H.WindowVisible(Form->Handle()));
    EXPECT_THAT(events, ElementsAre("show", "close", "close", "hide"));
}

TEST_F(Forms, ScreenCentreAndMessageBoxes) {
    const TSize screen = ScreenSize();
    SetScreenSize({1000, 800});
    Form->SetPosition(TPosition::poScreenCenter);
    Form->Show();
    // The left edge is (1000 - 300) / 2 = 350 and the top is (800 - 100) / 2 = 350.
    EXPECT_EQ(Form->BoundsRect(), Bounds(350, 350, 300, 100));
    ShowMessage("Saved");
    // The answer is queued after ShowMessage has returned, so it is MessageDlg that receives it.
    H.MessageBoxAnswers.push_back(mrNo);
    EXPECT_EQ(
        MessageDlg("Really?", TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}),
        mrNo);
    ASSERT_EQ(H.Messages().size(), 2u);
    EXPECT_EQ(H.Messages()[0].Text, "Saved");
    EXPECT_EQ(H.Messages()[1].Title, "Confirm");
    MessageBeep(0);
    EXPECT_EQ(H.BeepCount(), 1);
    SetScreenSize(screen);
}

// The menu bar lies above the client area, so the whole window is centred.
TEST_F(Forms, CentringPlacesTheWholeWindowWithItsMenuBar) {
    const TSize screen = ScreenSize();
    SetScreenSize({1000, 800});
    // The form owns its menu and item, so the returned pointer is all a caller has to keep. The
    // position 10,20 differs from every expected one, so a form that was not centred fails.
    auto make = [](TPosition Position, bool Menu) {
        auto f = std::make_unique<TForm>(nullptr);
        f->SetBounds(10, 20, 300, 100);
        f->SetPosition(Position);
        if (!Menu) return f;
        auto* menu = new TMainMenu(f.get());
        auto* item = new TMenuItem(f.get());
        item->SetCaption("&File");
        menu->Items()->Add(item);
        f->SetMenu(menu);
        return f;
    };
    auto main = make(TPosition::poDesigned, true);
    main->SetBounds(100, 100, 400, 300);
    Application->SetMainForm(main.get());
    // Height leaves the menu bar out and WindowBounds includes it, so the difference is the bar's
    // height. Measuring it keeps the expectations free of a fixed number.
    const Integer bar = main->WindowBounds().Height() - main->Height();
    EXPECT_GT(bar, 0);
    struct Case {
        TPosition Position;
        bool Menu;
        TPoint At;
    };
    // On the screen the top is (800 - (100 + bar)) / 2; a bar of 20 would give 340. Over the main
    // form two equal bars cancel out: 100 + (300 - 100) / 2 = 200. Without a menu of its own the
    // form is centred against the main form's full height, 300 + bar, which gives 210 for that
    // bar.
    for (const Case& c : {Case{TPosition::poScreenCenter, true, {350, (700 - bar) / 2}},
                          Case{TPosition::poDesktopCenter, true, {350, (700 - bar) / 2}},
                          Case{TPosition::poMainFormCenter, true, {150, 200}},
                          Case{TPosition::poMainFormCenter, false, {150, 100 + (200 + bar) / 2}}}) {
        auto f = make(c.Position, c.Menu);
        f->Show();
        EXPECT_EQ(f->BoundsRect(), Bounds(c.At.X, c.At.Y, 300, 100))
            << static_cast<int>(c.Position) << (c.Menu ? " with a menu" : "");
    }
    // The application object and the screen size outlast this test, so both are put back for the
    // tests that follow.
    Application->SetMainForm(nullptr);
    SetScreenSize(screen);
}

TEST_F(Forms, ReleaseFreesTheFormAfterPendingMessages) {
    auto* f = new TForm(nullptr);
    bool destroyed = false;
    f->SetOnDestroy([&](TObject*) { destroyed = true; });
    f->AfterConstruction();
    f->Show();
    // Release only queues the destruction, which happens once Pump runs the messages. The form has
    // no owner and frees itself, so the test must not delete it.
    f->Release();
    EXPECT_FALSE(destroyed);
    Pump();
    EXPECT_TRUE(destroyed);
}

// The form's own class still exists when OnDestroy runs, whether its owner, a
// release or FreeComponent destroys it; a plain delete still fires it, once.
TEST_F(Forms, OnDestroyRunsOnceWhileTheFormsOwnClassExists) {
    // Alive turns false as soon as this class's own destructor runs. OnDestroy fired any later,
    // from a base destructor, would not find it true.
    struct TOwnForm : TForm {
        using TForm::TForm;
        ~TOwnForm() override { Alive = false; }
        bool Alive = true;
    };
    std::vector<String> log;
    auto make = [&](TComponent* Owner) {
        auto* f = new TOwnForm(Owner);
        f->SetOnDestroy([&log, f](TObject*) { log.push_back(f->Alive ? "alive" : "gone"); });
        f->AfterConstruction();
        return f;
    };
    {
        // The owner destroys its form at the end of this block, which is the first of the three
        // ways tested.
        TComponent owner(nullptr);
        make(&owner);
    }
    make(nullptr)->Release();
    Pump();
    FreeComponent(make(nullptr));
    EXPECT_EQ(log, (std::vector<String>{"alive", "alive", "alive"}));
    auto* deleted = make(nullptr);
    // A plain delete runs ~TOwnForm before the base destructors, so this handler must not read
    // f->Alive and is swapped for one that leaves the form alone.
    deleted->SetOnDestroy([&log](TObject*) { log.push_back("deleted"); });
    delete deleted;
    EXPECT_EQ(log.back(), "deleted");
    EXPECT_EQ(log.size(), 4u);
}

} // namespace
