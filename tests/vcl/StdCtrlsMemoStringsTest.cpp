// A memo's lines as a string list over its text.
#include <vcl/stdctrls/MemoStrings.h>

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

struct Memo {
    // Buffer has to stand before Lines: members are built in this order, and Lines is handed the
    // buffer at once.
    TEditBuffer Buffer{true};
    int Changes = 0;
    TMemoStrings Lines{Buffer, [this] { ++Changes; }};
};

} // namespace

TEST(MemoStrings, LinesAreTheTextSplitAtBreaks) {
    struct Case {
        const char* Text;
        const char* Lines; // comma text
        Integer Count;
    } cases[] = {
        {"", "", 0},           {"A", "A", 1},           {"A\n", "A", 1},
        {"A\n\nB", "A,,B", 3}, {"A\nB\n\n", "A,B,", 3}, {"\n", "\"\"", 1},
    };
    // A break ends a line instead of starting one, so "A\n" is one line and "A\nB\n\n" is three
    // with an empty last one. A quoted empty string in the comma text tells one empty line from no
    // lines.
    for (const auto& c : cases) {
        Memo m;
        m.Buffer.SetText(c.Text);
        EXPECT_EQ(m.Lines.Count(), c.Count) << c.Text;
        EXPECT_EQ(m.Lines.CommaText(), c.Lines) << c.Text;
    }
}

TEST(MemoStrings, EditingLinesEditsTheText) {
    Memo m;
    m.Lines.Add("one");
    m.Lines.Add("three");
    EXPECT_EQ(m.Buffer.Text(), "one\nthree\n");
    m.Lines.Insert(1, "two");
    m.Lines.Put(2, "THREE");
    EXPECT_EQ(m.Buffer.Text(), "one\ntwo\nTHREE\n");
    m.Lines.Delete(0);
    EXPECT_EQ(m.Buffer.Text(), "two\nTHREE\n");
    EXPECT_EQ(m.Changes, 5);
    // With two lines left, 2 is past the end for Delete, while Insert would take 2 as an append
    // and refuses 3.
    EXPECT_THROW(m.Lines.Delete(2), EStringListError);
    EXPECT_THROW(m.Lines.Insert(3, "x"), EStringListError);

    // A typed last line without a break gets one before the next line.
    m.Buffer.SetText("typed");
    m.Lines.Add("added");
    // The new last line ends without a break, as the old one did. Deleting it leaves the break
    // that was put in before it.
    EXPECT_EQ(m.Buffer.Text(), "typed\nadded");
    m.Lines.Delete(1);
    EXPECT_EQ(m.Buffer.Text(), "typed\n");
}

TEST(MemoStrings, WholeTextChangesReportOnceAndOnlyWhenDifferent) {
    Memo m;
    TStringList source;
    source.SetCommaText("A,B,C");
    m.Lines.Assign(&source);
    EXPECT_EQ(m.Buffer.Text(), "A\nB\nC\n");
    EXPECT_EQ(m.Changes, 1);
    m.Lines.Assign(&source);
    EXPECT_EQ(m.Changes, 1);
    // CRLF and a lone CR are both stored as a single LF.
    m.Lines.SetText("x\r\ny\rz");
    EXPECT_EQ(m.Buffer.Text(), "x\ny\nz");
    EXPECT_EQ(m.Changes, 2);
    m.Lines.Clear();
    m.Lines.Clear();
    EXPECT_EQ(m.Changes, 3);
    m.Buffer.SetText("end");
    m.Lines.AddStrings(source);
    EXPECT_EQ(m.Buffer.Text(), "end\nA\nB\nC");
}

TEST(MemoStrings, LoadingAFileThatCannotBeOpenedChangesNothing) {
    Memo m;
    m.Lines.SetText("kept\n");
    m.Changes = 0;
    EXPECT_THROW(m.Lines.LoadFromFile("/nonexistent/items.txt"), EFOpenError);
    EXPECT_EQ(m.Buffer.Text(), "kept\n");
    EXPECT_EQ(m.Changes, 0);

    test::TempDir dir;
    // The first three bytes are a UTF-8 byte order mark, which must not end up in the first line.
    test::WriteFileBytes(dir.File("items.txt"), "\xEF\xBB\xBFRed\r\nGreen\r\n\r\nBlue");
    m.Lines.LoadFromFile(dir.File("items.txt"));
    EXPECT_EQ(m.Lines.CommaText(), "Red,Green,,Blue");
    EXPECT_EQ(m.Changes, 1);
}
