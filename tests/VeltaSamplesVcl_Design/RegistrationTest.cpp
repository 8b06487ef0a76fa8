// Registration of the plain controls and the package's resources: the palette
// images and the two dialog forms.
#include "EditorTestSupport.h"

#include <VeltaSamplesVcl/MvBarChart.h>
#include <VeltaSamplesVcl/MvCursorSpinner.h>
#include <VeltaSamplesVcl/MvImageListSpinner.h>
#include <VeltaSamplesVcl/MvSpinner.h>
#include <VeltaSamplesVcl/MvStyleSpinner.h>
#include <VeltaSamplesVcl_Design/MvButtonEditor.h>
#include <VeltaSamplesVcl_Design/MvListBoxEditor.h>
#include <VeltaSamplesVcl_Design/MvRadioGroupEditor.h>
#include <VeltaSamplesVcl_Design/VeltaSamplesVcl_Reg.h>
#include <vcl/ExtCtrls.h>

#include <set>

using namespace vcl;
using namespace designtest;
using ::testing::ElementsAre;

namespace {

// Checks what the design package registers and what its module carries as resources. The fixture
// registers the package under a test name and withdraws it afterwards, and its tests ask the
// design registry for palette pages, component editors and property editors. The resource tests
// need no registration: they find the module through one of its classes and read the palette
// bitmaps, PNG images and dialog forms byte by byte, then count the resources so that an extra one
// is noticed too.
class RegistrationTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        BeginPackageRegistration("RegistrationTest");
        VeltaSamplesVcl_Reg::Register();
        EndPackageRegistration();
    }
    void TearDown() override {
        WithdrawRegistrations("RegistrationTest");
        EditorTest::TearDown();
    }
};

TEST_F(RegistrationTest, PutsTheFiveControlsOnTheirPageInOrder) {
    // ElementsAre compares the order as well, and that is the order in which the palette shows the
    // classes.
    EXPECT_THAT(DesignRegistry().PackageClasses("RegistrationTest"),
                ElementsAre(ClassOf<TMvSpinner>(), ClassOf<TMvCursorSpinner>(),
                            ClassOf<TMvImageListSpinner>(), ClassOf<TMvStyleSpinner>(),
                            ClassOf<TMvBarChart>()));
    std::vector<String> pages;
    // Matching page names are collected rather than searched for, so a second page of the same
    // name would fail the test.
    for (const TPalettePage& page : DesignRegistry().Pages())
        if (page.Name == "Velta VCL Samples") pages.push_back(page.Name);
    EXPECT_THAT(pages, ElementsAre("Velta VCL Samples"));
}

TEST_F(RegistrationTest, AttachesTheEditorsToTheButtonRadioGroupAndListBox) {
    struct Case {
        TClass Component, Editor;
    };
    // A descendant without an editor of its own gets its ancestor's.
    for (const Case& c : {Case{ClassOf<TButton>(), ClassOf<TMvButtonEditor>()},
                          Case{ClassOf<TRadioGroup>(), ClassOf<TMvRadioGroupEditor>()},
                          Case{ClassOf<TListBox>(), ClassOf<TMvListBoxEditor>()}}) {
        TComponentEditorClass editor = DesignRegistry().FindComponentEditor(c.Component);
        EXPECT_EQ(editor.Class, c.Editor) << c.Component->Name;
    }
    // Neither class descends from one with a registered editor, and the lookup then gives an empty
    // result instead of some default.
    EXPECT_FALSE(DesignRegistry().FindComponentEditor(ClassOf<TCheckBox>()));
    EXPECT_FALSE(DesignRegistry().FindComponentEditor(ClassOf<TMvSpinner>()));
}

TEST_F(RegistrationTest, WithdrawingLeavesNothingOfThePackage) {
    // Withdrawn ahead of TearDown; the SetUp call further down registers the package again, so
    // TearDown has something to withdraw.
    WithdrawRegistrations("RegistrationTest");
    EXPECT_FALSE(DesignRegistry().FindComponentEditor(ClassOf<TButton>()));
    EXPECT_FALSE(DesignRegistry().IsRegistered(ClassOf<TMvSpinner>()));
    auto* spinner = new TMvImageListSpinner(Form.get());
    // With its own editor gone, the property is served by the plain integer editor again.
    EXPECT_EQ(Props({spinner})["ImageIndexPlus"]->EditorClassName(), "TIntegerProperty");
    // Registering again works: the package can be loaded anew.
    SetUp();
    EXPECT_TRUE(DesignRegistry().IsRegistered(ClassOf<TMvSpinner>()));
}

// ---------------------------------------------------------------- resources

HMODULE PackageModule() { return FindClassHInstance(ClassOf<TMvButtonEditor>()); }

// Reads a little-endian number, as bitmap headers store it: the bytes 28 00 00 00 give 40. The top
// byte is widened to unsigned before the shift, so a set high bit does not land in the sign of an
// int.
std::uint32_t U32(const std::uint8_t* P) {
    return P[0] | P[1] << 8 | P[2] << 16 | static_cast<std::uint32_t>(P[3]) << 24;
}
// Reads a big-endian number, as PNG stores it: the bytes 00 00 00 18 give 24.
std::uint32_t B32(const std::uint8_t* P) {
    return static_cast<std::uint32_t>(P[0]) << 24 | P[1] << 16 | P[2] << 8 | P[3];
}

// Nine names, each in three sizes and as bitmap and PNG, make the 54 images that the last test
// counts.
const char* const PaletteClasses[] = {"TMVSPINNER",      "TMVCURSORSPINNER", "TMVIMAGELISTSPINNER",
                                      "TMVSTYLESPINNER", "TMVBARCHART",      "TMVDBSPINNER",
                                      "TMVDBADDRESS",    "TMVDBADDRESS_SUB", "TMVDBADDRESS_FRAME"};

// A size and what it adds to the resource name: TMVSPINNER is 24 pixels wide, TMVSPINNER16 is 16
// and TMVSPINNER32 is 32.
struct Size {
    const char* Suffix;
    Integer Pixels;
};
constexpr Size Sizes[] = {{"", 24}, {"16", 16}, {"32", 32}};

TEST(PaletteImages, BitmapsAreFourBitUncompressedUsingSevenToTwelveColours) {
    for (const char* cls : PaletteClasses)
        for (const Size& s : Sizes) {
            const String name = String(cls) + s.Suffix;
            HRSRC r = FindResource(PackageModule(), name, RT_BITMAP);
            ASSERT_TRUE(r) << name;
            EXPECT_EQ(LanguageOfResource(r), LANG_EN_US) << name;
            // A bitmap resource has no file header, so the data starts at once with the 40-byte
            // info header.
            const auto* d = static_cast<const std::uint8_t*>(LoadResource(PackageModule(), r));
            // The header and a palette of 16 entries of 4 bytes have to be there before their
            // fields are read.
            ASSERT_GE(SizeofResource(PackageModule(), r), 40u + 64u);
            EXPECT_EQ(U32(d), 40u) << name;
            EXPECT_EQ(static_cast<Integer>(U32(d + 4)), s.Pixels) << name;
            EXPECT_EQ(static_cast<Integer>(U32(d + 8)), s.Pixels) << name;
            EXPECT_EQ(d[14], 4) << name;        // bits per pixel
            EXPECT_EQ(U32(d + 16), 0u) << name; // uncompressed
            const std::uint8_t* bits = d + 40 + 16 * 4;
            // Rows are padded to whole 32-bit words. At 4 bits a pixel, 24 pixels are 96 bits or
            // 12 bytes; 16 pixels take 8 bytes and 32 take 16. The 24-pixel image is therefore 40
            // + 64 + 12 * 24 = 392 bytes long.
            const std::uint32_t stride = (static_cast<std::uint32_t>(s.Pixels) * 4 + 31) / 32 * 4;
            ASSERT_EQ(SizeofResource(PackageModule(), r), 40 + 64 + stride * s.Pixels) << name;
            // Holds the palette indexes in use. A byte carries two pixels, the one with even x in
            // its upper four bits. The order of the rows makes no difference to a set.
            std::set<int> used;
            for (Integer y = 0; y < s.Pixels; ++y)
                for (Integer x = 0; x < s.Pixels; ++x)
                    used.insert((bits[y * stride + x / 2] >> (x % 2 ? 0 : 4)) & 15);
            EXPECT_GE(used.size(), 7u) << name;
            EXPECT_LE(used.size(), 12u) << name;
        }
}

TEST(PaletteImages, PngsAreEightBitTrueColourWithAlphaOrPaletteWithTransparency) {
    for (const char* cls : PaletteClasses) {
        // The prefix matches the three address names, whose images use a palette; the other six
        // are true colour with alpha.
        const bool address = String(cls).starts_with("TMVDBADDRESS");
        for (const Size& s : Sizes) {
            const String name = String(cls) + s.Suffix + "_PNG";
            HRSRC r = FindResource(PackageModule(), name, RT_RCDATA);
            ASSERT_TRUE(r) << name;
            EXPECT_EQ(LanguageOfResource(r), LANG_EN_US) << name;
            const auto* d = static_cast<const std::uint8_t*>(LoadResource(PackageModule(), r));
            const Cardinal size = SizeofResource(PackageModule(), r);
            // The signature takes 8 bytes and the IHDR chunk 25, so the fixed offsets up to 25
            // below stay inside the data.
            ASSERT_GT(size, 33u);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(d), 8), "\x89PNG\r\n\x1A\n");
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(d + 12), 4), "IHDR");
            EXPECT_EQ(static_cast<Integer>(B32(d + 16)), s.Pixels) << name;
            EXPECT_EQ(static_cast<Integer>(B32(d + 20)), s.Pixels) << name;
            EXPECT_EQ(d[24], 8) << name;               // bits per channel
            EXPECT_EQ(d[25], address ? 3 : 6) << name; // palette or RGBA
            // The chunks: a palette image has PLTE and tRNS before its data.
            std::vector<std::string> chunks;
            // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so the
            // next one starts 12 bytes plus the length further on. IHDR at 8 with 13 bytes of data
            // leads to 8 + 12 + 13 = 33.
            for (Cardinal at = 8; at + 8 <= size; at += 12 + B32(d + at))
                chunks.emplace_back(reinterpret_cast<const char*>(d + at + 4), 4);
            const bool hasTrns = std::find(chunks.begin(), chunks.end(), "tRNS") != chunks.end();
            EXPECT_EQ(hasTrns, address) << name;
            EXPECT_EQ(chunks.back(), "IEND") << name;
        }
    }
}

TEST(PackageResources, HoldTheTwoDialogFormsAndTheStrings) {
    for (const char* form : {"TMVBUTTONEDITDLG", "TMVRADIOGROUPEDITDLG"}) {
        HRSRC r = FindResource(PackageModule(), form, RT_RCDATA);
        ASSERT_TRUE(r) << form;
        EXPECT_EQ(LanguageOfResource(r), LANG_EN_US);
    }
    // 54 images, 2 forms and the string table: nothing else.
    Integer bitmaps = 0, data = 0;
    for (HRSRC r : EnumResources(PackageModule())) {
        bitmaps += r->Type == RT_BITMAP;
        data += r->Type == RT_RCDATA;
    }
    // 9 names in 3 sizes give 27 bitmaps; the same number of PNG images and the 2 forms give the
    // 29 raw data entries.
    EXPECT_EQ(bitmaps, 27);
    EXPECT_EQ(data, 29);
}

} // namespace
