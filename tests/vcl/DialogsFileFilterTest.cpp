// File dialog filters: parsing the filter text and matching names to masks.
#include <vcl/dialogs/FileFilter.h>

#include <gtest/gtest.h>

using namespace vcl;

TEST(FileFilter, ParsesDescriptionsAndMasks) {
    auto f = ParseFilter("Text Files|*.txt|All Files|*.*");
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].Description, "Text Files");
    EXPECT_EQ(f[0].Masks, std::vector<String>{"*.txt"});
    EXPECT_EQ(f[1].Masks, std::vector<String>{"*.*"});

    // Masks are split at semicolons and trimmed, and empty pieces are dropped, so "*.png; *.bmp
    // ;;" gives two masks. "Dangling" has no mask part after it and adds no entry.
    f = ParseFilter("Pictures|*.png; *.bmp ;;|Dangling");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].Masks, (std::vector<String>{"*.png", "*.bmp"}));
    EXPECT_TRUE(ParseFilter("").empty());
    EXPECT_TRUE(ParseFilter("Only a description").empty());
}

TEST(FileFilter, MasksMatchNames) {
    struct Case {
        const char* Name;
        const char* Mask;
        bool Match;
    } cases[] = {
        {"notes.txt", "*.txt", true},
        {"NOTES.TXT", "*.txt", true},
        {"notes.txt.bak", "*.txt", false},
        {"README", "*.*", true},
        {"a.b.c", "*.c", true},
        {"data1.csv", "data?.csv", true},
        {"data12.csv", "data?.csv", false},
        {"größe.txt", "gr??e.txt", true},
        {"x", "", false},
        {"abc", "a*b*c", true},
        {"abxc", "a*b*c", true},
        {"acb", "a*b*c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesMask(c.Name, c.Mask), c.Match) << c.Name << " " << c.Mask;

    TFileFilter pictures{"Pictures", {"*.png", "*.bmp"}};
    EXPECT_TRUE(MatchesFilter("a.bmp", pictures));
    EXPECT_FALSE(MatchesFilter("a.gif", pictures));
}
