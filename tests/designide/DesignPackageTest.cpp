// Package attributes read from library files, and the designer's loading and
// unloading of design packages (the small packages of packages/).
#include <designide/DesignIntf.h>
#include <designide/DesignPackages.h>
#include <vcl/Forms.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace vcl;

namespace {

// Held as a String because it is joined with + to const char* names below, which two plain
// pointers do not allow.
const String Suffix = VELTA_LIBSUFFIX;

// The file name carries no release suffix, though the package's own Name does: TestPackGood loads
// from libTestPackGood.so but is listed as TestPackGood followed by Suffix.
String PackageFile(const String& Name) {
    return String(VELTA_TEST_PACKAGE_DIR) + "/lib" + Name + ".so";
}

// A file that cannot be opened gives an empty vector and no error, so the caller has to assert
// that the bytes parse before it relies on them.
std::vector<std::uint8_t> Bytes(const String& FileName) {
    std::ifstream in(FileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps the registry's order; the loading test counts on the page of the package loaded last being
// at the back.
std::vector<String> PageNames() {
    std::vector<String> names;
    for (const TPalettePage& p : DesignRegistry().Pages())
        names.push_back(p.Name);
    return names;
}

// Turns a refusal into its text. An exception of another type passes through and fails the test,
// and a package that does load stays loaded, since nothing here unloads it.
String RefusalOf(const String& FileName) {
    try {
        LoadDesignPackage(FileName);
    } catch (const EDesignPackageError& e) {
        return e.Message();
    }
    return "(loaded)";
}

} // namespace

TEST(PackageAttributes, PlatformAndSystemLibrariesCarryTheirs) {
    struct TCase {
        const char* File;
        const char* Name;
        const char* Description;
        TPackageKind Kind;
        // Written without the suffix but in the order the library lists them, because the
        // comparison below is of whole vectors.
        std::vector<String> Requires;
    };
    const TCase cases[] = {
        {"vcl/libvcl",
         "vcl",
         "Velta platform: visual component library",
         TPackageKind::pkRunOnly,
         {}},
        {"vcldb/libvcldb",
         "vcldb",
         "Velta platform: database layer",
         TPackageKind::pkRunOnly,
         {"vcl"}},
        {"designide/libdesignide",
         "designide",
         "Velta platform: form designer layer",
         TPackageKind::pkDesignOnly,
         {"vcl", "vcldb"}},
        {"VeltaSamplesVcl/libVeltaSamplesVcl",
         "VeltaSamplesVcl",
         "Velta Sample VCL Controls",
         TPackageKind::pkRunOnly,
         {"vcl"}},
        {"VeltaSamplesVclDb/libVeltaSamplesVclDb",
         "VeltaSamplesVclDb",
         "Velta Sample VCL Controls (Data-Aware)",
         TPackageKind::pkRunOnly,
         {"VeltaSamplesVcl", "vcldb", "vcl"}},
    };
    for (const TCase& c : cases) {
        const String file = String(VELTA_BINARY_DIR) + "/" + c.File + Suffix + ".so";
        if (!std::filesystem::exists(file)) continue; // a package not built in this tree
        SCOPED_TRACE(file);
        const auto a = ReadPackageAttributes(file);
        // A fatal check, as the lines below dereference the result.
        ASSERT_TRUE(a);
        EXPECT_EQ(a->Name, c.Name + Suffix);
        EXPECT_EQ(a->Description, c.Description);
        EXPECT_EQ(a->Kind, c.Kind);
        // A copy, because the cases are const. With a suffix of 280 the wanted {"vcl", "vcldb"}
        // becomes {"vcl280", "vcldb280"}.
        std::vector<String> wanted = c.Requires;
        for (String& r : wanted)
            r += Suffix;
        EXPECT_EQ(a->Requires, wanted);
        EXPECT_FALSE(a->ImplicitBuild);
    }
}

TEST(PackageAttributes, FileWithoutThemAndMissingFile) {
    // A readable library without attributes is an empty result, while a path that cannot be read
    // as a file is an exception; callers have to handle both.
    EXPECT_FALSE(ReadPackageAttributes(PackageFile("TestPackBare")));
    EXPECT_THROW(ReadPackageAttributes(PackageFile("Nowhere")), EFOpenError);
    // The path exists but is a directory, so testing for existence would not be enough to get this
    // answer.
    EXPECT_THROW(ReadPackageAttributes(VELTA_TEST_PACKAGE_DIR), EFOpenError);
}

TEST(PackageAttributes, BrokenImagesNeverReadOutside) {
    const std::vector<std::uint8_t> good = Bytes(PackageFile("TestPackGood"));
    // Unless the intact image parses, the damaged ones below might all be turned away at the first
    // check and prove nothing.
    ASSERT_TRUE(ParsePackageAttributes(good.data(), good.size()));
    // Every cut of the file: the reader sees exactly the bytes it is given (the
    // sanitizer build catches a read past them).
    for (std::size_t cut = 0; cut < good.size(); cut += 1 + cut / 8) {
        // The cut is copied to a vector of its own: passing the good bytes with a smaller size
        // would hide an overrun, since valid memory follows. The step grows with the length,
        // giving 0 to 8 one by one, then 10, 12, 14, 16, 19, 22, so short images are tried
        // densely.
        std::vector<std::uint8_t> part(good.begin(),
                                       good.begin() + static_cast<std::ptrdiff_t>(cut));
        ParsePackageAttributes(part.data(), part.size());
    }
    // Each byte of the headers and of the note set to extremes.
    for (std::size_t at = 0; at < 0x400 && at < good.size(); ++at)
        for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
            // Starts from the good bytes each time, so at most one byte differs. The result is not
            // checked, because a value equal to the byte already there leaves a valid image.
            std::vector<std::uint8_t> bad = good;
            bad[at] = value;
            ParsePackageAttributes(bad.data(), bad.size());
        }
    // The literal is split because E is a hexadecimal digit: written in one piece, the escape
    // would run on as \x7FE.
    const std::uint8_t text[] = "\x7F"
                                "ELF not a library at all";
    EXPECT_FALSE(ParsePackageAttributes(text, sizeof text));
    EXPECT_FALSE(ParsePackageAttributes(nullptr, 0));
}

TEST(PackageAttributes, ReleaseSuffix) {
    // The digits at the end of the name are the suffix, and a name without them gives an empty
    // string, not an error.
    EXPECT_EQ(ReleaseSuffix("VeltaSamplesVcl280"), "280");
    EXPECT_EQ(ReleaseSuffix("vcl270"), "270");
    EXPECT_EQ(ReleaseSuffix("Plain"), "");
}

TEST(DesignPackages, EveryRefusalNamesTheFileAndChangesNothing) {
    struct TCase {
        const char* Package;
        // A fragment looked for anywhere in the message; the common beginning with the file name
        // is checked apart from it.
        const char* Why;
    };
    const TCase cases[] = {
        {"Nowhere", "No such file or directory"},
        {"TestPackBare", "the file carries no package attributes"},
        {"TestPackRunOnly", "is a run-only package"},
        {"TestPackMissing", "requires NoSuchPackage" VELTA_LIBSUFFIX ", which is not present"},
        {"TestPackOld",
         "TestPackOld270 is built for release 270; this designer is release " VELTA_LIBSUFFIX},
        {"TestPackNoRegister", "has no Register"},
        {"TestPackFailing", "Register of TestPackage_Reg raised the gadget's registration broke"},
    };
    // Taken before the first attempt and compared after each one, so a page left behind by any
    // refused package shows up at that package.
    const std::vector<String> pages = PageNames();
    for (const TCase& c : cases) {
        const String file = PackageFile(c.Package);
        SCOPED_TRACE(file);
        const String message = RefusalOf(file);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with this text.
        EXPECT_EQ(message.rfind("Cannot load design package " + file + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.Why), String::npos) << message;
        EXPECT_EQ(PageNames(), pages);
        // Holds only if no earlier test left a package loaded, which is why each test that loads
        // one also unloads it.
        EXPECT_TRUE(LoadedDesignPackages().empty());
    }
    // The failing package's partial registration went with it.
    EXPECT_EQ(GetClass("TTestPackFailingGadget"), nullptr);
}

TEST(DesignPackages, LoadRegistersAndUnloadWithdraws) {
    const String file = PackageFile("TestPackGood");
    // Both p and the class found below belong to the loaded package, so they are used only before
    // the unload.
    const TDesignPackage& p = LoadDesignPackage(file);
    EXPECT_EQ(p.Attributes.Name, "TestPackGood" + Suffix);
    ASSERT_EQ(LoadedDesignPackages().size(), 1u);
    ASSERT_EQ(PageNames().back(), "TestPackGood");
    TClass gadget = GetClass("TTestPackGoodGadget");
    ASSERT_NE(gadget, nullptr);
    EXPECT_TRUE(DesignRegistry().IsRegistered(gadget));
    EXPECT_EQ(gadget->Module, p.Module);

    // A second load is refused and not counted, so the single unload below is enough to empty the
    // list.
    EXPECT_NE(RefusalOf(file).find("is loaded already"), String::npos);

    UnloadDesignPackage("TestPackGood" + Suffix);
    EXPECT_TRUE(LoadedDesignPackages().empty());
    for (const String& page : PageNames())
        EXPECT_NE(page, "TestPackGood");
    EXPECT_THROW(UnloadDesignPackage("TestPackGood" + Suffix), EDesignPackageError);

    // And back again.
    LoadDesignPackage(file);
    EXPECT_EQ(PageNames().back(), "TestPackGood");
    // This time the package is named by its file; above it was named by its Name attribute. Either
    // is accepted.
    UnloadDesignPackage(file);
}

TEST(DesignPackages, DesignedFormHoldingItsComponentsKeepsItLoaded) {
    LoadDesignPackage(PackageFile("TestPackGood"));
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName("Form1");
    // The class comes from a library loaded at run time, so it is reached by its registered name
    // and created through its class reference.
    TObject* made = GetClass("TTestPackGoodGadget")->Create(form.get());
    auto* gadget = static_cast<TComponent*>(made);
    gadget->SetName("Gadget1");
    AddDesignedRoot(form.get());
    try {
        UnloadDesignPackage("TestPackGood" + Suffix);
        FAIL() << "unloaded under a designed form";
    } catch (const EDesignPackageError& e) {
        EXPECT_EQ(e.Message(), "Cannot unload TestPackGood" + Suffix +
                                   ": the designed Form1 holds Gadget1 of class "
                                   "TTestPackGoodGadget from it");
    }
    EXPECT_EQ(LoadedDesignPackages().size(), 1u);
    // Deleted while the library is still loaded, since the destructor's code lives there. The
    // unload then succeeds although the form is still a designed root: the component held it, not
    // the form.
    delete gadget;
    UnloadDesignPackage("TestPackGood" + Suffix);
    // Withdrawn before the form is destroyed at the end of the test, so that no dead root stays
    // listed.
    RemoveDesignedRoot(form.get());
    EXPECT_TRUE(LoadedDesignPackages().empty());
}

TEST(DesignPackages, SearchPathFromTheEnvironment) {
    setenv("VELTA_PACKAGE_PATH", "/one:/two::/three", 1);
    // The empty entry between the two colons is dropped, so four fields give three directories.
    EXPECT_EQ(DesignPackageSearchPath(), (std::vector<String>{"/one", "/two", "/three"}));
    setenv("VELTA_PACKAGE_PATH", VELTA_TEST_PACKAGE_DIR, 1);
    const std::vector<String> found = FindDesignPackages();
    EXPECT_NE(std::find(found.begin(), found.end(), PackageFile("TestPackGood")), found.end());
    unsetenv("VELTA_PACKAGE_PATH");
    // With the variable unset one default directory remains. Unsetting it also keeps the test
    // directory from reaching later tests.
    EXPECT_EQ(DesignPackageSearchPath().size(), 1u);
}
