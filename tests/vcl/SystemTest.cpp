/*
 * Pins down the results of the basic rectangle, integer, set, conversion and text helpers, mostly
 * at the edges where an off-by-one or a wrong rounding would show. The tests share no state and
 * can run in any order. Within a test, some steps build on the value left by the one before.
 */
#include <vcl/SysUtils.h>

#include <gtest/gtest.h>

using namespace vcl;

TEST(System, RectanglesAreHalfOpen) {
    TRect r = Rect(0, 0, 10, 5);
    EXPECT_TRUE(PtInRect(r, Point(0, 0)));
    EXPECT_TRUE(PtInRect(r, Point(9, 4)));
    EXPECT_FALSE(PtInRect(r, Point(10, 4)));
    EXPECT_FALSE(PtInRect(r, Point(9, 5)));
    EXPECT_FALSE(PtInRect(Rect(5, 5, 0, 0), Point(2, 2)));

    TRect d;
    EXPECT_TRUE(IntersectRect(d, r, Rect(5, 2, 20, 20)));
    EXPECT_EQ(d, Rect(5, 2, 10, 5));
    // The two only touch at x = 10, which belongs to the second alone, so the result is empty.
    EXPECT_FALSE(IntersectRect(d, r, Rect(10, 0, 20, 5)));
    EXPECT_TRUE(IsRectEmpty(d));
    EXPECT_TRUE(UnionRect(d, r, Rect(-1, 2, 3, 8)));
    EXPECT_EQ(d, Rect(-1, 0, 10, 8));
    // Works on the union just made: left -1 - 1 = -2, top 0 + 1 = 1, right 10 + 1 = 11, bottom 8 -
    // 1 = 7.
    InflateRect(d, 1, -1);
    EXPECT_EQ(d, Rect(-2, 1, 11, 7));
    OffsetRect(d, 2, 3);
    EXPECT_EQ(d, Rect(0, 4, 13, 10));
}

TEST(System, WrapAroundAndBankersRounding) {
    EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(WrapSub(INT32_MIN, 1), INT32_MAX);
    EXPECT_EQ(WrapAdd(5, -7), -2);
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2, while 2.5001 is past the tie and
    // gives 3.
    const std::pair<double, Int64> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0},
                                              {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (auto [x, r] : cases) EXPECT_EQ(Round(x), r) << x;
    EXPECT_THROW(Round(1e300), EInvalidOp);
}

TEST(System, Sets) {
    enum class E : std::uint8_t { a, b, c };
    TSet<E> s{E::a};
    s << E::c;
    EXPECT_TRUE(s.Contains(E::c));
    EXPECT_FALSE(s.Contains(E::b));
    s.Exclude(E::a);
    EXPECT_EQ(s, TSet<E>{E::c});
    EXPECT_EQ((TSet<E>{E::a, E::b} * TSet<E>{E::b, E::c}), TSet<E>{E::b});
}

TEST(SysUtils, IntegerConversion) {
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(StrToInt("$FF"), 255);
    // 2147483648 is one more than INT32_MAX: overflow must raise like bad text, not wrap.
    for (const char* bad : {"abc", "", "2147483648", "12x", "-"}) {
        try {
            StrToInt(bad);
            FAIL() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), String("'") + bad + "' is not a valid integer value");
        }
    }
    EXPECT_EQ(IntToStr(-7), "-7");
    EXPECT_EQ(StrToIntDef("x", 3), 3);
    EXPECT_EQ(FloatToStr(2.5), "2.5");
    EXPECT_EQ(FloatToStr(0.1), "0.1");
}

TEST(SysUtils, Text) {
    EXPECT_TRUE(SameText("Hello", "hELLO"));
    EXPECT_FALSE(SameText("Hello", "Hell"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_EQ(UpperCase("aZ\xC3\xA9"), "AZ\xC3\xA9"); // ASCII only
    EXPECT_EQ(LowerCase("AbC"), "abc");
    EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
    EXPECT_TRUE(IsValidIdent("_x1"));
    EXPECT_FALSE(IsValidIdent("1x"));
}

TEST(SysUtils, Utf8) {
    String s = CharToUtf8(U'é') + CharToUtf8(U'€') + CharToUtf8(U'😀') + "a";
    std::size_t pos = 0;
    EXPECT_EQ(Utf8Next(s, pos), U'é');
    EXPECT_EQ(Utf8Next(s, pos), U'€');
    EXPECT_EQ(Utf8Next(s, pos), U'😀');
    EXPECT_EQ(Utf8Next(s, pos), U'a');
    EXPECT_EQ(pos, s.size());
    // The first two of the three bytes of U'€': decoding must give U+FFFD without running past the
    // end.
    String broken = "\xE2\x82";
    pos = 0;
    EXPECT_EQ(Utf8Next(broken, pos), Char(0xFFFD));
    EXPECT_LE(pos, broken.size());
}
