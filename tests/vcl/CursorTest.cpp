/*
 * Tests cursor handles from three sources: module resources, raw file bytes and the shared
 * standard set. It also covers how the current cursor reaches the window system through a hook,
 * and how cursor numbers turn into text and back. The current cursor and the hook are global, so
 * the hook test sets a known cursor first and puts both back at the end.
 */
#include <vcl/Classes.h>
#include <vcl/Graphics.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace vcl;

// Module handles of the test libraries (tests/vcl/resources), found inside each.
extern "C" HINSTANCE ResourceLibraryA();
extern "C" HINSTANCE ResourceLibraryB();

TEST(Cursor, LoadsGroupCursorsOfTheGivenModule) {
    HCURSOR a = LoadCursor(ResourceLibraryA(), "MVTEST_CURSOR");
    // Both modules hold a cursor of this name. The lower-case spelling shows that case is ignored,
    // and the differing hot spots and pixels show that the module argument decides which one is
    // loaded.
    HCURSOR b = LoadCursor(ResourceLibraryB(), "mvtest_cursor");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->IsStandard());
    EXPECT_EQ(a->Name, "MVTEST_CURSOR");
    EXPECT_EQ(a->Width, 32);
    EXPECT_EQ(a->Height, 32);
    EXPECT_EQ(a->Pixels.size(), 32u * 32u);
    EXPECT_EQ(a->HotSpot, Point(0, 0));
    EXPECT_EQ(b->HotSpot, Point(5, 7));
    EXPECT_NE(a->Pixels, b->Pixels);
    // An unknown name gives null rather than an exception.
    EXPECT_EQ(LoadCursor(ResourceLibraryA(), "NO_SUCH_CURSOR"), nullptr);
    EXPECT_EQ(LoadCursor(HInstance(), "MVTEST_CURSOR"), nullptr); // not the program's

    // The same cursor file decoded from its bytes gives the same picture.
    std::ifstream f(String(VELTA_SOURCE_DIR) + "/tests/vcl/resources/cursor-a.cur",
                    std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(f),
                                  std::istreambuf_iterator<char>()};
    HCURSOR file = CreateCursorFromData("A", bytes.data(), bytes.size());
    EXPECT_EQ(file->Pixels, a->Pixels);
    // Ten bytes are too few for the picture, so the data is refused.
    EXPECT_THROW(CreateCursorFromData("B", bytes.data(), 10), EInvalidGraphic);
    EXPECT_TRUE(DestroyCursor(file));
    EXPECT_TRUE(DestroyCursor(a));
    EXPECT_TRUE(DestroyCursor(b));
    EXPECT_TRUE(DestroyCursor(nullptr));
}

TEST(Cursor, SetCursorGoesThroughTheWindowSystemHook) {
    // Fixes the starting cursor, so that previous is known below. It comes before the hook is set
    // and is therefore not recorded.
    SetCursor(GetStandardCursor(crDefault));
    std::vector<HCURSOR> shown;
    // Keeps the hook that was in place. The lambda captures a local vector, so the old hook must
    // be put back before the test ends.
    TCursorHook windowSystem = SetCursorHook([&](HCURSOR C) { shown.push_back(C); });
    HCURSOR drag = GetStandardCursor(crDrag);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag, GetStandardCursor(crDrag));
    EXPECT_EQ(drag->Standard, crDrag);
    HCURSOR previous = SetCursor(drag);
    EXPECT_EQ(CursorHandleToString(previous), "crDefault");
    EXPECT_EQ(GetCursor(), drag);
    EXPECT_EQ(CursorHandleToString(GetCursor()), "crDrag");
    EXPECT_TRUE(DestroyCursor(drag)); // shared: stays
    EXPECT_EQ(GetStandardCursor(crDrag)->Standard, crDrag);

    HCURSOR minus = LoadCursor(ResourceLibraryA(), "MVTEST_CURSOR");
    SetCursor(minus);
    // A cursor loaded by name is shown in quotes, which sets it apart from the standard
    // identifiers.
    EXPECT_EQ(CursorHandleToString(GetCursor()), "'MVTEST_CURSOR'");
    DestroyCursor(minus); // the current cursor goes away: none is shown
    EXPECT_EQ(GetCursor(), nullptr);
    EXPECT_EQ(CursorHandleToString(GetCursor()), "nil");
    // Destroying the current cursor also went through the hook, as the closing null; destroying
    // the shared drag cursor added no entry.
    EXPECT_EQ(shown, (std::vector<HCURSOR>{drag, minus, nullptr}));
    SetCursorHook(std::move(windowSystem));
    SetCursor(GetStandardCursor(crDefault));
    // Numbers outside the standard set give null.
    EXPECT_EQ(GetStandardCursor(5), nullptr);
    EXPECT_EQ(GetStandardCursor(-23), nullptr);
}

TEST(Cursor, IdentifiersStreamBothWays) {
    EXPECT_EQ(crDefault, 0);
    EXPECT_EQ(crSizeAll, -22);
    EXPECT_EQ(CursorToString(crDrag), "crDrag");
    EXPECT_EQ(CursorToString(crHandPoint), "crHandPoint");
    // A number without an identifier is written as digits, and the reverse conversion accepts
    // digits as well, so "-3" gives crCross.
    EXPECT_EQ(CursorToString(7), "7");
    EXPECT_EQ(StringToCursor("crsqlwait"), crSQLWait);
    EXPECT_EQ(StringToCursor("-3"), crCross);
    EXPECT_THROW(StringToCursor("crNothing"), EConvertError);
    const TTypeInfo* t = TypeInfo_TCursor();
    EXPECT_EQ(t->Name, "TCursor");
    Int64 v = 0;
    ASSERT_TRUE(t->IdentToInt("crDrag", v));
    EXPECT_EQ(v, -12);
    String s;
    ASSERT_TRUE(t->IntToIdent(-12, s));
    EXPECT_EQ(s, "crDrag");
}
