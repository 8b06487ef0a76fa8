// The editing model behind edits and memos: text, caret, selection, case,
// length limit, words and lines.
#include <vcl/stdctrls/EditBuffer.h>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Types every character of S; false when any was refused.
bool TypeText(TEditBuffer& B, const std::u32string& S) {
    // Type stands on the left of the && so that each character is still sent after a refusal; the
    // other way round, the first refusal would skip the rest.
    bool all = true;
    for (Char c : S)
        all = B.Type(c).Accepted && all;
    return all;
}

} // namespace

TEST(EditBuffer, TypingInsertsAtTheCaretAndReplacesTheSelection) {
    TEditBuffer b;
    EXPECT_TRUE(TypeText(b, U"helo"));
    // With false the caret moves and no selection is left. Position 3 lies between "l" and "o", so
    // typing "l" there gives "hello" with the caret at 4.
    b.MoveTo(3, false);
    EXPECT_TRUE(TypeText(b, U"l"));
    EXPECT_EQ(b.Text(), "hello");
    EXPECT_EQ(b.Caret(), 4);
    EXPECT_TRUE(b.Modified());

    b.Select(0, 5);
    EXPECT_EQ(b.SelText(), "hello");
    TypeText(b, U"J");
    EXPECT_EQ(b.Text(), "J");
    EXPECT_EQ(b.SelLength(), 0);
    EXPECT_EQ(b.Caret(), 1);
}

TEST(EditBuffer, PositionsCountCharactersNotBytes) {
    TEditBuffer b;
    b.SetText("grüße €");
    EXPECT_EQ(b.Length(), 7);
    // The arguments are a start and a length: characters 2 to 4. In UTF-8 "ü" and "ß" take two
    // bytes each, so the same numbers taken as bytes would end in the middle of "ß".
    b.Select(2, 3);
    EXPECT_EQ(b.SelText(), "üße");
    // With a selection, Backspace removes just the selection and not the "r" before it as well.
    EXPECT_TRUE(b.Backspace(false).Accepted);
    EXPECT_EQ(b.Text(), "gr €");
    b.MoveTo(4, false);
    b.Backspace(false);
    EXPECT_EQ(b.Text(), "gr ");
}

TEST(EditBuffer, SelectionKeepsItsAnchorWhileTheCaretMoves) {
    TEditBuffer b;
    b.SetText("abcdef");
    b.MoveTo(4, false);
    b.MoveTo(2, true);
    EXPECT_EQ(b.SelStart(), 2);
    EXPECT_EQ(b.SelLength(), 2);
    EXPECT_EQ(b.Anchor(), 4);
    // The anchor stays at 4 while the caret crosses it, so the selection turns from 2..4 into
    // 4..6.
    b.MoveTo(6, true);
    EXPECT_EQ(b.SelStart(), 4);
    EXPECT_EQ(b.SelLength(), 2);
    b.SetSelection(-3, 99); // clamped
    EXPECT_EQ(b.SelStart(), 0);
    EXPECT_EQ(b.SelLength(), 6);
}

TEST(EditBuffer, TextFromCodeResetsCaretAndModifiedAndReportsRealChangesOnly) {
    TEditBuffer b;
    EXPECT_TRUE(b.SetText("abc"));
    EXPECT_FALSE(b.Modified());
    // The result tells whether the text changed, so assigning the same text again yields false.
    EXPECT_FALSE(b.SetText("abc"));
    // SetText left the caret at 0 with nothing selected, so "x" goes in front of "abc".
    EXPECT_TRUE(b.ReplaceSelection("x"));
    EXPECT_EQ(b.Text(), "xabc");
    EXPECT_TRUE(b.Modified());
    EXPECT_FALSE(b.ReplaceSelection(""));
}

TEST(EditBuffer, BackspaceAndDeleteByCharacterAndByWord) {
    // Going back by a word takes the blanks first and then the word: in "one two  " from 9 over 7
    // to 4. Going forward from 3 in "one, two" takes the comma and the blank after it, which
    // leaves "onetwo".
    struct Case {
        const char* Text;
        Integer Caret;
        bool Forward;
        bool Word;
        const char* Result;
        Integer NewCaret;
    } cases[] = {
        {"one two", 7, false, false, "one tw", 6}, {"one two", 0, false, false, "one two", 0},
        {"one two", 0, true, false, "ne two", 0},  {"one two", 7, true, false, "one two", 7},
        {"one two  ", 9, false, true, "one ", 4},  {"one two", 4, false, true, "two", 0},
        {"one two", 0, true, true, "two", 0},      {"one, two", 3, true, true, "onetwo", 3},
    };
    for (const auto& c : cases) {
        TEditBuffer b;
        b.SetText(c.Text);
        b.MoveTo(c.Caret, false);
        const TEditResult r = c.Forward ? b.Delete(c.Word) : b.Backspace(c.Word);
        EXPECT_EQ(b.Text(), c.Result) << c.Text << " at " << c.Caret;
        EXPECT_EQ(b.Caret(), c.NewCaret) << c.Text << " at " << c.Caret;
        // At either end of the text there is nothing to delete, and Changed must then be false.
        EXPECT_EQ(r.Changed, String(c.Text) != c.Result);
    }
}

TEST(EditBuffer, WordMovesAndDoubleClickWords) {
    TEditBuffer b;
    b.SetText("alpha  beta,gamma");
    // A move to the right passes the word and the blanks after it: "alpha" ends at 5 and the next
    // word starts at 7.
    EXPECT_EQ(b.WordRight(0), 7);
    EXPECT_EQ(b.WordRight(7), 11);  // stops at the comma
    EXPECT_EQ(b.WordRight(11), 12); // the comma is a word of its own
    EXPECT_EQ(b.WordRight(12), 17);
    EXPECT_EQ(b.WordLeft(17), 12);
    EXPECT_EQ(b.WordLeft(11), 7);
    EXPECT_EQ(b.WordLeft(7), 0);
    EXPECT_EQ(b.WordLeft(0), 0);

    // Position 5 stands before the two blanks and picks that run, 5 to 7, not the word to its
    // left. Position 17 is the end of the text and picks the last word.
    struct Case {
        Integer Pos, Start, End;
    } words[] = {{2, 0, 5}, {5, 5, 7}, {9, 7, 11}, {11, 11, 12}, {17, 12, 17}};
    for (const auto& w : words) {
        // No expected bound is -1, so an output that WordAt left unset would show as a failure.
        Integer s = -1, e = -1;
        b.WordAt(w.Pos, s, e);
        EXPECT_EQ(s, w.Start) << w.Pos;
        EXPECT_EQ(e, w.End) << w.Pos;
    }
}

TEST(EditBuffer, WordsOfOtherScriptsAreWords) {
    TEditBuffer b;
    b.SetText("привет мир");
    // Six letters and a blank put the second word at 7. A test for ASCII letters alone would not
    // see these as words.
    EXPECT_EQ(b.WordRight(0), 7);
    Integer s = 0, e = 0;
    b.WordAt(8, s, e);
    EXPECT_EQ(s, 7);
    EXPECT_EQ(e, 10);
}

TEST(EditBuffer, CharCaseConvertsTypedAssignedAndPresentText) {
    TEditBuffer b;
    b.SetText("Grüße");
    EXPECT_TRUE(b.SetCharCase(TEditCharCase::ecUpperCase));
    // "ß" stays as it is: its usual capital form is the two letters "SS", which would lengthen the
    // text and shift the positions after it.
    EXPECT_EQ(b.Text(), "GRÜßE");
    // The caret is still at 0 after the conversion, so the typed letters land in front, already in
    // upper case.
    TypeText(b, U"xé");
    EXPECT_EQ(b.Text(), "XÉGRÜßE");
    b.SetText("ça va");
    EXPECT_EQ(b.Text(), "ÇA VA");
    EXPECT_TRUE(b.SetCharCase(TEditCharCase::ecLowerCase));
    EXPECT_EQ(b.Text(), "ça va");
    // The conversion replaced the text itself, so going back to normal restores nothing and
    // reports no change.
    EXPECT_FALSE(b.SetCharCase(TEditCharCase::ecNormal));
    // The titlecase letter "ǅ" comes back unchanged here, while the Greek and Cyrillic capitals
    // are lowered.
    EXPECT_EQ(ConvertCase("Ωμέγα ДОМ ǅ", TEditCharCase::ecLowerCase), "ωμέγα дом ǅ");
    // Two mappings are easy to miss: final "ς" becomes "Σ", and "ÿ" becomes "Ÿ", which lies
    // outside the Latin-1 range.
    EXPECT_EQ(ConvertCase("ωμέγας дом ÿ", TEditCharCase::ecUpperCase), "ΩΜΈΓΑΣ ДОМ Ÿ");
}

TEST(EditBuffer, TextInItsOwnCaseKeepsItsCharactersAndMendsBrokenBytes) {
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {
        {"", ""},
        {"12345 Main Street", "12345 Main Street"},
        {"Zürich 8001", "Zürich 8001"},
        {"ab\xFF", "ab\xEF\xBF\xBD"}, // a stray byte becomes U+FFFD
        {"\xC3", "\xEF\xBF\xBD"},     // so does a sequence cut short
    };
    for (const auto& c : cases) {
        // Even with no case to convert, the bytes must come out as valid UTF-8, and SetText below
        // has to give the same result.
        EXPECT_EQ(ConvertCase(c.In, TEditCharCase::ecNormal), c.Out) << c.In;
        TEditBuffer b;
        b.SetText(c.In);
        EXPECT_EQ(b.Text(), c.Out) << c.In;
    }
}

TEST(EditBuffer, MaxLengthLimitsTheUserButNotTheCode) {
    TEditBuffer b;
    b.SetMaxLength(5);
    EXPECT_TRUE(TypeText(b, U"abcde"));
    const TEditResult refused = b.Type('f');
    EXPECT_FALSE(refused.Accepted);
    EXPECT_FALSE(refused.Changed);
    EXPECT_EQ(b.Text(), "abcde");

    // A selection makes room; a paste is cut to fit.
    b.Select(1, 2);
    // The limit is 5 and three characters remain outside the selection, so two of the three pasted
    // ones fit. A shortened paste still counts as accepted.
    EXPECT_TRUE(b.Paste("XYZ").Accepted);
    EXPECT_EQ(b.Text(), "aXYde");
    b.SetText("longer than five");
    EXPECT_EQ(b.Length(), 16);
    b.MoveTo(16, false);
    // The text from code is already over the limit, which leaves no room at all. An empty paste
    // needs none and is accepted.
    EXPECT_FALSE(b.Paste("!").Accepted);
    EXPECT_TRUE(b.Paste("").Accepted);
}

TEST(EditBuffer, ReadOnlyRefusesEditsButNotMoves) {
    TEditBuffer b;
    b.SetText("fixed");
    b.SetReadOnly(true);
    String removed;
    EXPECT_FALSE(b.Type('x').Accepted);
    EXPECT_FALSE(b.Backspace(false).Accepted);
    EXPECT_FALSE(b.Delete(false).Accepted);
    EXPECT_FALSE(b.Paste("y").Accepted);
    b.SelectAll();
    // A refused cut must also leave the selection standing, as the last check shows.
    const TEditResult cut = b.Cut(removed);
    EXPECT_FALSE(cut.Accepted);
    EXPECT_FALSE(cut.Changed);
    EXPECT_EQ(b.Text(), "fixed");
    EXPECT_EQ(b.SelText(), "fixed");
}

TEST(EditBuffer, SingleLineTakesTheFirstLineOfAPasteAndRefusesEnter) {
    TEditBuffer b;
    // The paste ends at the first break of either kind, so the "\r" is not kept either.
    b.Paste("first\r\nsecond");
    EXPECT_EQ(b.Text(), "first");
    EXPECT_FALSE(b.Type('\r').Accepted);
    EXPECT_FALSE(b.Type(0x07).Accepted);
}

TEST(EditBuffer, MultiLineTakesEveryLineBreakAsOneCharacter) {
    TEditBuffer b(true);
    // All three kinds of break are stored as one "\n", which puts the line starts at 0, 4, 8 and
    // 14. The last break opens an empty fourth line.
    b.Paste("one\r\ntwo\rthree\n");
    EXPECT_EQ(b.Text(), "one\ntwo\nthree\n");
    EXPECT_EQ(b.LineCount(), 4);
    EXPECT_EQ(b.Line(1), "two");
    EXPECT_EQ(b.LineStart(2), 8);
    EXPECT_EQ(b.LineLength(2), 5);
    EXPECT_EQ(b.LineOf(7), 1);
    EXPECT_EQ(b.LineOf(8), 2);
    EXPECT_EQ(b.Line(3), "");
    b.MoveTo(3, false);
    // Enter arrives as "\r" but is stored as "\n", like the pasted breaks.
    EXPECT_TRUE(b.Type('\r').Accepted);
    EXPECT_EQ(b.Text(), "one\n\ntwo\nthree\n");
    EXPECT_EQ(b.LineCount(), 5);
}

TEST(EditBuffer, CutRemovesAndReturnsTheSelection) {
    TEditBuffer b;
    b.SetText("cut here");
    b.Select(4, 4);
    String removed;
    const TEditResult r = b.Cut(removed);
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(removed, "here");
    EXPECT_EQ(b.Text(), "cut ");
    EXPECT_TRUE(r.Changed);
}
