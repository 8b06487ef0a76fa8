// Edits and memos: text and OnChange from code and from the user, keyboard
// and mouse editing and selection, the clipboard, case, length and read-only.
#include "StdCtrlsTestSupport.h"

#include "TestSupport.h"

using namespace vcl;
using namespace vcltest;

namespace {

// Puts one focused edit on a shown form and records its text at each OnChange. The monospaced font
// lets the mouse and pixel tests compute where a character boundary stands.
class Edits : public StdCtrlsTest {
protected:
    TEdit* Edit = nullptr;
    Counter Changes;
    Integer Advance = 0;

    void SetUp() override {
        StdCtrlsTest::SetUp();
        Edit = Put<TEdit>("Edit1", Bounds(10, 10, 200, 21));
        // A monospaced font puts every character boundary at a known x.
        Edit->Font()->SetName("DejaVu Sans Mono");
        Edit->Font()->SetHeight(-13);
        TEditLayout l;
        // Laying out a single "x" and asking for the boundary after it yields the advance that
        // XOfChar multiplies.
        l.Build(U"x", *Edit->Font(), 0, false, 0);
        Advance = l.XOf(1);
        Edit->SetOnChange(Changes.Event([this] { return Edit->Text(); }));
        Show();
        Edit->SetFocus();
        Pump();
    }
    // The form x of the boundary before character I (border 1, margin 2).
    Integer XOfChar(Integer I) { return 10 + 3 + I * Advance; }
};

TEST_F(Edits, TextFromCodeRunsOnChangeExactlyWhenItChanges) {
    Edit->SetText("first");
    Edit->SetText("first");
    Edit->SetText("");
    // Three assignments give two events, because the repeated text is no change.
    EXPECT_EQ(Changes.Texts, (std::vector<String>{"first", ""}));
    Edit->SetText("abc");
    Edit->SetSelStart(1);
    Edit->SetSelLength(1);
    Edit->SetSelText("XYZ");
    EXPECT_EQ(Edit->Text(), "aXYZc");
    EXPECT_EQ(Edit->SelStart(), 4);
    // The assignment of "abc" is the third change and SetSelText the fourth; moving the selection
    // in between runs no event.
    EXPECT_EQ(Changes.Count, 4);
}

TEST_F(Edits, TypingEditsAndSetsModified) {
    Type("hello");
    EXPECT_EQ(Edit->Text(), "hello");
    // Each typed character is a change of its own.
    EXPECT_EQ(Changes.Count, 5);
    EXPECT_TRUE(Edit->Modified());
    Press(VK_BACK);
    Press(VK_HOME);
    Press(VK_DELETE);
    EXPECT_EQ(Edit->Text(), "ell");
    Press(VK_END);
    Type(" w\xC3\xB6rld");
    EXPECT_EQ(Edit->Text(), "ell w\xC3\xB6rld");
    // Ctrl+Backspace deletes back to the start of the word and keeps the blank before it.
    Press(VK_BACK, {ssCtrl});
    EXPECT_EQ(Edit->Text(), "ell ");
    Edit->SetText("reset");
    EXPECT_FALSE(Edit->Modified());
}

TEST_F(Edits, AKeyPressHandlerCanRefuseACharacter) {
    // What a size field does: digits and Backspace pass, anything else beeps.
    Edit->SetOnKeyPress([](TObject*, Char& Key) {
        if (Key != 8 && (Key < '0' || Key > '9')) {
            MessageBeep(0);
            // A zeroed Key drops the character. The edit adds no beep of its own for it, so the
            // count below stays at the handler's one.
            Key = 0;
        }
    });
    Type("4a2");
    EXPECT_EQ(Edit->Text(), "42");
    EXPECT_EQ(H.BeepCount(), 1);
    Press(VK_BACK);
    EXPECT_EQ(Edit->Text(), "4");
}

TEST_F(Edits, ShiftSelectsAndArrowsCollapseTheSelection) {
    Type("one two three");
    Press(VK_HOME);
    // This puts the caret at 4, the start of "two", and the three shifted steps then select up to
    // 7.
    Press(VK_RIGHT, {ssCtrl});
    for (int i = 0; i < 3; ++i)
        Press(VK_RIGHT, {ssShift});
    EXPECT_EQ(Edit->SelText(), "two");
    // A word move ends at the start of the next word, 8, so the blank after "two" joins the
    // selection.
    Press(VK_RIGHT, {ssShift, ssCtrl});
    EXPECT_EQ(Edit->SelText(), "two ");
    // Without Shift, Left goes to the left end of the selection, 4, and not one character back
    // from the caret at 8.
    Press(VK_LEFT);
    EXPECT_EQ(Edit->SelLength(), 0);
    EXPECT_EQ(Edit->SelStart(), 4);
    Press(VK_END, {ssShift});
    EXPECT_EQ(Edit->SelText(), "two three");
    Type("2");
    EXPECT_EQ(Edit->Text(), "one 2");
}

TEST_F(Edits, ClipboardKeysGoThroughTheWindowSystem) {
    Type("copy me");
    Press('A', {ssCtrl});
    Press('C', {ssCtrl});
    EXPECT_EQ(H.ClipboardText(), "copy me");
    Press('X', {ssCtrl});
    EXPECT_EQ(Edit->Text(), "");
    Press('V', {ssCtrl});
    // Shift+Insert pastes just as Ctrl+V does, which is why the text appears twice.
    Press(VK_INSERT, {ssShift});
    EXPECT_EQ(Edit->Text(), "copy mecopy me");
    H.SetClipboardText("line one\nline two");
    // The paste goes in at the start, and a single-line edit takes only the first line of it.
    Press(VK_HOME);
    Press('V', {ssCtrl});
    EXPECT_EQ(Edit->Text(), "line onecopy mecopy me");
    // Undo takes back the whole paste in one step, not character by character.
    Press('Z', {ssCtrl});
    EXPECT_EQ(Edit->Text(), "copy mecopy me");

    // No copying out of a password.
    Edit->SetPasswordChar('*');
    // A known text on the clipboard shows that Ctrl+C wrote nothing, rather than an empty string
    // or asterisks.
    H.SetClipboardText("kept");
    Press('A', {ssCtrl});
    Press('C', {ssCtrl});
    EXPECT_EQ(H.ClipboardText(), "kept");
}

TEST_F(Edits, CharCaseConvertsTypedAndAssignedText) {
    Edit->SetCharCase(TEditCharCase::ecUpperCase);
    Type("abc");
    EXPECT_EQ(Edit->Text(), "ABC");
    Edit->SetText("mixed Case");
    EXPECT_EQ(Edit->Text(), "MIXED CASE");
    Edit->SetCharCase(TEditCharCase::ecLowerCase);
    EXPECT_EQ(Edit->Text(), "mixed case");
    // The conversion of text already present runs OnChange too, as it alters the text.
    EXPECT_EQ(Changes.Texts.back(), "mixed case");
}

TEST_F(Edits, MaxLengthAndReadOnlyRefuseTheUserWithABeep) {
    Edit->SetMaxLength(3);
    Type("abcd");
    EXPECT_EQ(Edit->Text(), "abc");
    // Only the fourth character is refused, so there is one beep; the longer text set from code
    // below adds none.
    EXPECT_EQ(H.BeepCount(), 1);
    Edit->SetText("longer than three");
    EXPECT_EQ(Edit->Text(), "longer than three");

    Edit->SetReadOnly(true);
    // Taken after the assignment above, which was itself a change, so that only the refused keys
    // are measured.
    const Integer changes = Changes.Count;
    Type("x");
    Press(VK_BACK);
    Press('A', {ssCtrl});
    Press('X', {ssCtrl});
    EXPECT_EQ(Edit->Text(), "longer than three");
    EXPECT_EQ(Changes.Count, changes);
    // One beep is left from the length limit, and "x", Backspace and Ctrl+X add three. Ctrl+A is
    // allowed and silent, and its selection is what Ctrl+C copies next.
    EXPECT_EQ(H.BeepCount(), 4);
    Press('C', {ssCtrl});
    EXPECT_EQ(H.ClipboardText(), "longer than three");
}

TEST_F(Edits, TheMousePlacesTheCaretSelectsAndPicksWords) {
    Edit->SetText("alpha beta gamma");
    // One pixel right of the boundary is still nearest to it, so the caret goes to 6.
    ClickAt(XOfChar(6) + 1, 20);
    EXPECT_EQ(Edit->SelStart(), 6);
    EXPECT_EQ(Edit->SelLength(), 0);
    Drag({XOfChar(2), 20}, {XOfChar(8), 20});
    EXPECT_EQ(Edit->SelStart(), 2);
    EXPECT_EQ(Edit->SelLength(), 6);
    // Shift+click keeps the anchor that the drag set at 2 and moves the other end from 8 to 13.
    ClickAt(XOfChar(13), 20, {ssShift});
    EXPECT_EQ(Edit->SelText(), "pha beta ga");
    // Position 8 is inside "beta", which spans 6 to 10; the word replaces the former selection.
    DoubleClickAt(XOfChar(8), 20);
    EXPECT_EQ(Edit->SelText(), "beta");
    ClickAt(190, 20); // beyond the text: its end
    EXPECT_EQ(Edit->SelStart(), 16);
}

TEST_F(Edits, AutoSelectSelectsAllWhenTabbingInButNotWhenClicking) {
    auto* other = Put<TEdit>("Edit2", Bounds(10, 40, 200, 21));
    other->SetText("second");
    Edit->SetText("first");
    Press(VK_TAB);
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(other->SelText(), "second");
    // The click places the caret itself, and selecting everything on focus would undo that.
    ClickAt(XOfChar(2), 20);
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->SelLength(), 0);
}

TEST_F(Edits, TheCaretShowsInTheFocusedEditOnly) {
    auto* other = Put<TEdit>("Edit2", Bounds(10, 40, 200, 21));
    Edit->SetText("ab");
    Edit->SetSelStart(1);
    Pump();
    // Counts black pixels in an 11-pixel-high column. More than 8 means a caret stands there; the
    // 0 expected after the focus has moved shows that the letters leave that column free.
    auto caretColumn = [&](TEdit* E, Integer X) {
        Integer dark = 0;
        for (Integer y = E->Top() + 5; y < E->Top() + 16; ++y)
            dark += PixelAt(X, y) == clBlack;
        return dark;
    };
    EXPECT_GT(caretColumn(Edit, XOfChar(1)), 8);
    other->SetFocus();
    Pump();
    EXPECT_EQ(caretColumn(Edit, XOfChar(1)), 0);
    // Both edits have the same left edge, and boundary 0 involves no advance, so XOfChar also
    // holds for this edit, whose font was not changed.
    EXPECT_GT(caretColumn(other, XOfChar(0)), 8);
}

TEST_F(Edits, LongTextScrollsToKeepTheCaretInView) {
    Edit->SetText(String(60, 'x') + "END");
    Press(VK_END);
    // The end of the text is drawn inside the edit.
    bool inked = false;
    for (Integer x = 150; x < 208; ++x)
        for (Integer y = 14; y < 28; ++y)
            inked = inked || PixelAt(x, y) == clBlack;
    EXPECT_TRUE(inked);
    // 60 and 3 characters make 63: the position counts from the start of the text, however far it
    // has scrolled.
    EXPECT_EQ(Edit->SelStart(), 63);
}

// ---------------------------------------------------------------- memo

class Memos : public StdCtrlsTest {
protected:
    TMemo* Memo = nullptr;
    Counter Changes;

    // Like the edit's fixture, but the memo keeps its default font, so these tests use lines and
    // columns instead of computed character positions.
    void SetUp() override {
        StdCtrlsTest::SetUp();
        Memo = Put<TMemo>("Memo1", Bounds(10, 10, 200, 120));
        Memo->SetOnChange(Changes.Event([this] { return Memo->Text(); }));
        Show();
        Memo->SetFocus();
        Pump();
    }
};

TEST_F(Memos, LinesChangesRunOnChange) {
    Memo->Lines()->Add("one");
    Memo->Lines()->Add("two");
    // Add closes its line with a break, so the text ends in one, yet that break does not count as
    // a further line.
    EXPECT_EQ(Memo->Text(), "one\ntwo\n");
    EXPECT_EQ(Changes.Count, 2);
    TStringList items;
    items.SetCommaText("A,B,C");
    // Replacing two lines with three is reported as one change, which takes the count from 2 to 3.
    Memo->Lines()->Assign(&items);
    EXPECT_EQ(Changes.Count, 3);
    EXPECT_EQ(Memo->Lines()->Count(), 3);
    Memo->Lines()->Clear();
    EXPECT_EQ(Changes.Texts.back(), "");
}

TEST_F(Memos, EnterStartsALineAndEscapeStillCancels) {
    auto* ok = Put<TButton>("btnOK", Bounds(220, 10, 75, 25));
    auto* cancel = Put<TButton>("btnCancel", Bounds(220, 40, 75, 25));
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    Memo->SetFocus();
    Type("Red");
    // The memo keeps Enter for itself although the form has a default button; otherwise the modal
    // result would no longer be mrNone below.
    Press(VK_RETURN);
    Type("Green");
    Press(VK_RETURN);
    Press(VK_RETURN);
    Type("Blue");
    EXPECT_EQ(Memo->Lines()->CommaText(), "Red,Green,,Blue");
    EXPECT_EQ(Form->ModalResult(), mrNone);
    // Escape is not used by the memo and reaches the cancel button.
    Press(VK_ESCAPE);
    EXPECT_EQ(Form->ModalResult(), mrCancel);
}

TEST_F(Memos, UpAndDownKeepTheColumn) {
    Memo->SetText("long first line\nab\nthird line here");
    // The point holds the column first, then the line.
    Memo->SetCaretPos(Point(10, 0));
    Press(VK_DOWN);
    // "ab" has just two characters, so the caret stops at column 2. The wanted column 10 is
    // remembered and comes back on the longer line below.
    EXPECT_EQ(Memo->CaretPos(), Point(2, 1));
    Press(VK_DOWN);
    EXPECT_EQ(Memo->CaretPos(), Point(10, 2));
    Press(VK_UP, {ssShift});
    // The selection runs from the end of "ab" to column 10 of the last line, so it starts with the
    // break.
    EXPECT_EQ(Memo->SelText(), "\nthird line");
    Press(VK_HOME, {ssCtrl});
    EXPECT_EQ(Memo->SelStart(), 0);
}

TEST_F(Memos, WordWrapBreaksLongLinesWithoutAddingLines) {
    Memo->SetText("a line that is far too long to fit in a memo two hundred pixels wide");
    // Wrapping is a matter of display: the text has no break and remains one line.
    EXPECT_EQ(Memo->Lines()->Count(), 1);
    // Wrapped, the text reaches the second visual line.
    auto inkInRow = [&](Integer Y) {
        bool ink = false;
        // The pixel at (14, 14) serves as the background colour, and any other colour in the row
        // counts as ink.
        for (Integer x = 14; x < 200; ++x)
            ink = ink || PixelAt(x, Y) != PixelAt(14, 14);
        return ink;
    };
    Pump();
    bool second = false;
    // These rows cover the second visual line, which has ink only if the text wrapped.
    for (Integer y = 32; y < 46; ++y)
        second = second || inkInRow(y);
    EXPECT_TRUE(second);
    Memo->SetWordWrap(false);
    Pump();
    // The loop only ever turns the flag on, so it must be cleared before the second look.
    second = false;
    for (Integer y = 32; y < 46; ++y)
        second = second || inkInRow(y);
    EXPECT_FALSE(second);
}

TEST_F(Memos, LoadingAFileIsOneChange) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("items.txt"), "Red\r\nGreen\r\nBlue\r\n");
    Memo->Lines()->LoadFromFile(dir.File("items.txt"));
    EXPECT_EQ(Changes.Count, 1);
    // The "\r\n" pairs are read as single breaks, and the last one adds no empty fourth item.
    EXPECT_EQ(Memo->Lines()->CommaText(), "Red,Green,Blue");
}

TEST_F(Memos, ScrollBarsAndTheWheelScroll) {
    Memo->SetScrollBars(TScrollStyle::ssVertical);
    for (int i = 0; i < 30; ++i)
        Memo->Lines()->Add("line " + IntToStr(i));
    // Moving the caret to the start gives the view a known top before the wheel turns.
    Memo->SetSelStart(0);
    Pump();
    EXPECT_EQ(Memo->TopLine(), 0);
    H.Wheel(W(), -2, {50, 50});
    Pump();
    // Two notches towards the end scroll six lines, three for each.
    EXPECT_EQ(Memo->TopLine(), 6);
    // The lower arrow scrolls a line and leaves the caret where it was.
    const Integer t = GetSystemMetrics(SM_CXVSCROLL);
    // The memo's lower right corner is at (210, 130). One pixel of border and half a scroll bar
    // width inwards is the middle of the lower arrow.
    ClickAt(10 + 200 - 1 - t / 2, 10 + 120 - 1 - t / 2);
    EXPECT_EQ(Memo->TopLine(), 7);
    EXPECT_EQ(Memo->SelStart(), 0);
    EXPECT_TRUE(Memo->Focused());
    // Moving the caret brings its line into view.
    Memo->SetCaretPos(Point(0, 29));
    EXPECT_GT(Memo->TopLine(), 20);
    Press(VK_HOME, {ssCtrl});
    EXPECT_EQ(Memo->TopLine(), 0);
}

} // namespace
