// Where the characters of edit and memo text stand: lines, wraps and x positions.
#include <vcl/stdctrls/EditBuffer.h>
#include <vcl/stdctrls/EditLayout.h>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// A monospaced font, so that positions are multiples of one advance.
struct Mono {
    TFont Font;
    Integer W = 0;
    Mono() {
        Font.SetName("DejaVu Sans Mono");
        Font.SetHeight(-13);
        TEditLayout l;
        l.Build(U"x", Font, 0, false, 0);
        W = l.XOf(1);
    }
    TEditLayout Lay(const std::u32string& S, bool Wrap = false, Integer Columns = 0) {
        TEditLayout l;
        l.Build(S, Font, 0, Wrap, Columns * W);
        return l;
    }
};

std::vector<std::pair<Integer, Integer>> Lines(const TEditLayout& L) {
    std::vector<std::pair<Integer, Integer>> r;
    for (Integer i = 0; i < L.LineCount(); ++i)
        r.emplace_back(L.Line(i).Start, L.Line(i).End);
    return r;
}

using Spans = std::vector<std::pair<Integer, Integer>>;

} // namespace

TEST(EditLayout, LineBreaksEndLinesAndPositionsCountFromEachLine) {
    Mono m;
    ASSERT_GT(m.W, 0);
    TEditLayout l = m.Lay(U"ab\ncde\n");
    EXPECT_EQ(Lines(l), (Spans{{0, 2}, {3, 6}, {7, 7}}));
    EXPECT_EQ(l.XOf(2), 2 * m.W);
    EXPECT_EQ(l.XOf(4), m.W);
    EXPECT_EQ(l.LineOf(2), 0);
    EXPECT_EQ(l.LineOf(3), 1);
    EXPECT_EQ(l.LineOf(7), 2);
    EXPECT_EQ(l.Width(), 3 * m.W);
    TCanvas c;
    c.Font()->Assign(&m.Font);
    EXPECT_EQ(l.LineHeight(), c.TextHeight("x"));
}

TEST(EditLayout, WrapBreaksBetweenWordsAndInsideWordsTooLong) {
    Mono m;
    // "one two three" in 8 columns: "one two " / "three".
    TEditLayout l = m.Lay(U"one two three", true, 8);
    EXPECT_EQ(Lines(l), (Spans{{0, 8}, {8, 13}}));
    EXPECT_EQ(l.LineOf(8), 1); // the caret at a wrap starts the next line
    EXPECT_EQ(l.XOf(8), 0);
    EXPECT_EQ(l.XOf(10), 2 * m.W);
    // Blanks hang past the edge rather than starting a line.
    l = m.Lay(U"abcd    efg", true, 4);
    EXPECT_EQ(Lines(l), (Spans{{0, 8}, {8, 11}}));
    // A word longer than the line is cut where the width ends.
    l = m.Lay(U"abcdefghij", true, 4);
    EXPECT_EQ(Lines(l), (Spans{{0, 4}, {4, 8}, {8, 10}}));
    EXPECT_EQ(l.XOf(9), m.W);
}

TEST(EditLayout, PointsMapToTheNearestBoundary) {
    Mono m;
    TEditLayout l = m.Lay(U"abc\nde");
    EXPECT_EQ(l.PosAt(0, -5), 0);
    EXPECT_EQ(l.PosAt(0, m.W / 2 - 1), 0);
    EXPECT_EQ(l.PosAt(0, m.W / 2 + 1), 1);
    EXPECT_EQ(l.PosAt(0, 99 * m.W), 3);
    EXPECT_EQ(l.PosAt(1, m.W + 1), 5);
    EXPECT_EQ(l.PosAt(7, 0), 4); // beyond the last line: the last line
}

TEST(EditLayout, PasswordCharactersStandInForTheText) {
    Mono m;
    TEditLayout l;
    l.Build(U"secret", m.Font, U'*', false, 0);
    EXPECT_EQ(l.LineText(U"secret", 0), "******");
    EXPECT_EQ(l.XOf(6), 6 * m.W);
    l.Build(U"", m.Font, 0, true, 50);
    EXPECT_EQ(Lines(l), (Spans{{0, 0}}));
}
