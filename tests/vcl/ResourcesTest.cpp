/*
 * Checks that resources stay bound to the module that carries them. The modules are two test
 * libraries, the test program, the run-time layer and a plug-in opened at run time. FindResource
 * yields an entry or null, LoadResString yields a text or an empty string, and ReadResource goes
 * through TResourceStream, which throws when nothing is found. Many names and ids exist in more
 * than one module with different contents, so a lookup that strayed into the wrong module would
 * show up as the wrong text.
 */
#include <vcl/Classes.h>

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>

using namespace vcl;

// Module handles of the test libraries (tests/vcl/resources), found inside each.
extern "C" HINSTANCE ResourceLibraryA();
extern "C" HINSTANCE ResourceLibraryB();

namespace {

// A class of the test program: its form resource would be the program's.
class TResourceTestFrame : public TComponent {
    VCL_CLASS(TResourceTestFrame, TComponent)
public:
    using TComponent::TComponent;
};

} // namespace

VCL_IMPLEMENT_CLASS(TResourceTestFrame, "TResourceTestFrame", )

namespace {

// The stream starts at position 0, so ReadAll returns the whole resource. A missing one leaves by
// EResNotFound from the constructor, never as an empty string. Name and Type each accept a string
// or a number.
String ReadResource(HINSTANCE Module, const TResourceName& Name,
                    const TResourceName& Type = RT_RCDATA) {
    TResourceStream s(Module, Name, Type);
    return s.ReadAll();
}

// Copies the bytes instead of casting the pointer, so the offset needs no alignment. The value is
// read in the machine's own byte order.
std::uint32_t U32At(const void* P, std::size_t Offset) {
    std::uint32_t v;
    std::memcpy(&v, static_cast<const std::uint8_t*>(P) + Offset, 4);
    return v;
}

} // namespace

TEST(Resources, EachModuleHasItsOwnHandle) {
    const HINSTANCE program = HInstance();
    const HINSTANCE vclModule = FindClassHInstance(TComponent::StaticClass());
    EXPECT_NE(program, 0u);
    EXPECT_NE(ResourceLibraryA(), 0u);
    EXPECT_NE(ResourceLibraryA(), ResourceLibraryB());
    EXPECT_NE(ResourceLibraryA(), program);
    EXPECT_NE(vclModule, program);
    EXPECT_NE(vclModule, ResourceLibraryA());
    // The class is implemented in this program, so its handle is the program's, although its base
    // class belongs to the run-time layer's module.
    EXPECT_EQ(FindClassHInstance(TResourceTestFrame::StaticClass()), program);
    EXPECT_EQ(FindClassHInstance(nullptr), 0u);
}

TEST(Resources, SameNamesInDifferentModulesDoNotShadowEachOther) {
    EXPECT_EQ(ReadResource(ResourceLibraryA(), "GREETING"), "Greetings from library A\n");
    EXPECT_EQ(ReadResource(ResourceLibraryB(), "GREETING"), "Greetings from library B\n");
    EXPECT_EQ(ReadResource(HInstance(), "GREETING"), "Greetings from the test program\n");
    EXPECT_EQ(LoadResString(ResourceLibraryA(), 65521), "First Name (A)");
    EXPECT_EQ(LoadResString(ResourceLibraryB(), 65521), "First Name (B)");
    EXPECT_EQ(LoadResString(HInstance(), 65521), "First Name (program)");
    // The run-time layer's own module holds none of them.
    EXPECT_EQ(FindResource(FindClassHInstance(TComponent::StaticClass()), "GREETING", RT_RCDATA),
              nullptr);
}

TEST(Resources, LookupsLookOnlyInTheGivenModule) {
    const HINSTANCE a = ResourceLibraryA();
    EXPECT_NE(FindResource(a, "TMVTEST_PNG", RT_RCDATA), nullptr);
    EXPECT_EQ(FindResource(ResourceLibraryB(), "TMVTEST_PNG", RT_RCDATA), nullptr);
    EXPECT_EQ(FindResource(HInstance(), "TMVTEST_PNG", RT_RCDATA), nullptr);
    // Handle 0, which FindClassHInstance gives for a null class, matches no module; it does not
    // fall back to the program.
    EXPECT_EQ(FindResource(0, "GREETING", RT_RCDATA), nullptr);
    // The type is part of the identity.
    EXPECT_EQ(FindResource(a, "GREETING", RT_BITMAP), nullptr);
    // Library A does have a text under 0, so the empty result shows that the lookup does not go on
    // to another module.
    EXPECT_EQ(LoadResString(ResourceLibraryB(), 0), "");
}

TEST(Resources, NamesAreCaseInsensitiveAndIdsWorkToo) {
    const HINSTANCE a = ResourceLibraryA();
    HRSRC upper = FindResource(a, "GREETING", RT_RCDATA);
    ASSERT_NE(upper, nullptr);
    // Comparing handles shows that both spellings reach the very same entry, not just one with
    // equal contents.
    EXPECT_EQ(FindResource(a, "greeting", RT_RCDATA), upper);
    EXPECT_EQ(FindResource(a, "Greeting", RT_RCDATA), upper);
    // Written in any case, stored in upper case.
    EXPECT_NE(FindResource(a, "mvtest_cursor", RT_GROUP_CURSOR), nullptr);

    EXPECT_EQ(ReadResource(a, 100), "Greetings from library A\n");
    // A leading # turns the digits into an id: "#100" finds what the number 100 finds, while plain
    // "100" is looked up as a name.
    EXPECT_EQ(ReadResource(a, "#100"), "Greetings from library A\n");
    EXPECT_EQ(FindResource(a, "100", RT_RCDATA), nullptr); // a name, not the id
    EXPECT_EQ(FindResource(a, 101, RT_RCDATA), nullptr);
    // The same rule holds for types: "#10" is the number of RT_RCDATA.
    EXPECT_EQ(FindResource(a, "GREETING", "#10"), upper);
    EXPECT_EQ(FindResource(a, "GREETING", "RCDATA"), nullptr); // types are ids
    EXPECT_EQ(FindResource(a, "", RT_RCDATA), nullptr);
}

TEST(Resources, EntriesRecordUsEnglish) {
    const HINSTANCE a = ResourceLibraryA();
    for (HRSRC r : {FindResource(a, "GREETING", RT_RCDATA), FindResource(a, 65521, RT_STRING),
                    FindResource(a, "MVTEST_CURSOR", RT_GROUP_CURSOR),
                    FindResource(a, "TMVTEST", RT_BITMAP)}) {
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(LanguageOfResource(r), LANG_EN_US);
    }
}

TEST(Resources, StringTableTextsArrivePreciselyAsWritten) {
    const HINSTANCE a = ResourceLibraryA();
    EXPECT_EQ(LoadResString(a, 0), "zero; with \"quotes\", a semicolon\nand a second line");
    // The entry exists although its text is empty. LoadResString cannot tell such a text from an
    // absent one; FindResource can.
    EXPECT_NE(FindResource(a, 1, RT_STRING), nullptr);
    EXPECT_EQ(LoadResString(a, 1), "");
    EXPECT_EQ(LoadResString(a, 2), "");
    EXPECT_EQ(LoadResString(a, -1), "");
    // The sum is 131057, which cut to 16 bits would be 65521 again and bring "First Name (A)". The
    // empty result shows that ids are not truncated.
    EXPECT_EQ(LoadResString(a, 65521 + 65536), "");
}

TEST(Resources, GroupCursorsKeepTheirImagesAndHotSpotsPerModule) {
    const auto a = FindCursorImages(ResourceLibraryA(), "MVTEST_CURSOR");
    const auto b = FindCursorImages(ResourceLibraryB(), "MvTest_Cursor");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].Width, 32);
    EXPECT_EQ(a[0].Height, 32);
    EXPECT_EQ(a[0].BitCount, 32);
    EXPECT_EQ(a[0].HotSpot, Point(0, 0));
    EXPECT_EQ(b[0].HotSpot, Point(5, 7));
    // The image is the cursor file's: a bitmap header whose height counts the mask,
    // 32x32 colours with alpha, then a one-bit mask of 32 rows of 4 bytes.
    ASSERT_EQ(a[0].Size, 40u + 32 * 32 * 4 + 32 * 4);
    // Offsets 0, 4 and 8 of the header hold its own size, the width and the height. The height is
    // 64: 32 rows of colour plus 32 of mask. The total above, 40 + 4096 + 128 = 4264 bytes, leaves
    // no room for the hot spot, which is why it is a separate field.
    EXPECT_EQ(U32At(a[0].Bits, 0), 40u);
    EXPECT_EQ(U32At(a[0].Bits, 4), 32u);
    EXPECT_EQ(U32At(a[0].Bits, 8), 64u);
    EXPECT_NE(std::memcmp(a[0].Bits, b[0].Bits, a[0].Size), 0);

    // An unknown cursor gives an empty list, where TResourceStream would throw.
    EXPECT_TRUE(FindCursorImages(ResourceLibraryA(), "NO_SUCH_CURSOR").empty());
    EXPECT_TRUE(FindCursorImages(HInstance(), "MVTEST_CURSOR").empty());
}

TEST(Resources, BitmapsAreHeldWithoutTheFileHeaderAndPngsAsRawData) {
    const HINSTANCE a = ResourceLibraryA();
    HRSRC bmp = FindResource(a, "TMVTEST", RT_BITMAP);
    ASSERT_NE(bmp, nullptr);
    const void* dib = LoadResource(a, bmp);
    EXPECT_EQ(U32At(dib, 0), 40u); // the header starts the resource
    EXPECT_EQ(U32At(dib, 4), 16u);
    // Header, 16 palette entries, then the pixels at once (the file's gap removed):
    // 16 rows of 8 bytes.
    EXPECT_EQ(SizeofResource(a, bmp), 40u + 16 * 4 + 16 * 8);
    // Byte 104 is the first after the header and palette. Sixteen pixels in 8 bytes make 4 bits
    // each, so 0x01 holds palette indexes 0 and 1.
    EXPECT_EQ(static_cast<const std::uint8_t*>(dib)[40 + 64], 0x01);

    HRSRC png = FindResource(a, "TMVTEST_PNG", RT_RCDATA);
    ASSERT_NE(png, nullptr);
    // The eight bytes are the PNG signature, so the data begins with the image file itself.
    EXPECT_EQ(std::memcmp(LoadResource(a, png), "\x89PNG\r\n\x1a\n", 8), 0);
}

TEST(Resources, ResourceStreamReadsSeeksAndWritesNothing) {
    TResourceStream s(ResourceLibraryA(), "GREETING", RT_RCDATA);
    EXPECT_EQ(s.Size(), 25);
    EXPECT_EQ(s.Position(), 0);
    // One byte more than is read, and zeroed, so the text is terminated for the string comparison.
    char buf[10] = {};
    EXPECT_EQ(s.Read(buf, 9), 9);
    EXPECT_STREQ(buf, "Greetings");
    // 25 - 2 = 23, which leaves "A" and the line feed for ReadAll; it reads from the current
    // position, not from the start.
    EXPECT_EQ(s.Seek(-2, TSeekOrigin::soEnd), 23);
    EXPECT_EQ(s.ReadAll(), "A\n");
    EXPECT_EQ(s.Read(buf, 1), 0); // at the end
    s.SetPosition(0);
    // Write reports 0 bytes, and WriteBuffer turns that shortfall into an exception. Neither moves
    // the position, or the ReadAll below would miss the start.
    EXPECT_EQ(s.Write("x", 1), 0);
    EXPECT_THROW(s.WriteBuffer("x", 1), EWriteError);
    EXPECT_EQ(s.ReadAll(), "Greetings from library A\n");
    EXPECT_EQ(s.ClassName(), "TResourceStream");
    EXPECT_TRUE(s.InheritsFrom(TCustomMemoryStream::StaticClass()));
}

TEST(Resources, MissingResourceRaisesResNotFound) {
    struct Case {
        TResourceName Name;
        const char* Message;
    };
    // The message shows a name as given and an id with a # in front. The last name exists in
    // library A only, so asking B for it must fail too.
    for (const Case& c : {Case{"NO_SUCH_FORM", "Resource NO_SUCH_FORM not found"},
                          Case{42, "Resource #42 not found"},
                          Case{"TMVTEST_PNG", "Resource TMVTEST_PNG not found"}}) {
        try {
            TResourceStream s(ResourceLibraryB(), c.Name, RT_RCDATA);
            ADD_FAILURE() << c.Message;
        } catch (const EResNotFound& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

TEST(Resources, ALoadedLibraryRegistersItsResourcesUntilItIsUnloaded) {
    void* lib = dlopen(VELTA_TEST_RESOURCE_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    // The plug-in is opened with RTLD_LOCAL and not linked, so its function is reached by dlsym.
    // The pointer is valid only until dlclose.
    auto entry = reinterpret_cast<HINSTANCE (*)()>(dlsym(lib, "VeltaTestPluginModule"));
    ASSERT_NE(entry, nullptr);
    const HINSTANCE plugin = entry();
    EXPECT_EQ(ReadResource(plugin, "GREETING"), "Greetings from a loaded plug-in\n");
    ASSERT_EQ(dlclose(lib), 0);
    // A successful dlclose need not unload the library. RTLD_NOLOAD returns null only if it is
    // really gone; otherwise the last check would prove nothing.
    ASSERT_EQ(dlopen(VELTA_TEST_RESOURCE_PLUGIN, RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "the plug-in stayed loaded";
    // Its table went with it: nothing points into the unloaded library.
    EXPECT_EQ(FindResource(plugin, "GREETING", RT_RCDATA), nullptr);
}
