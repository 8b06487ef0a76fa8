/*
 * Builds manifests, cursors, bitmaps and the start of a PNG in memory and checks what the resource
 * compiler makes of them, so no test needs a file on disk. Put writes numbers into the input and
 * At reads them back from the compiled resources. CompileText runs a manifest through
 * ParseManifest and Compile, with a map standing for the file system, and CompileError turns a
 * thrown error into text to compare. Some tests call ParseManifest, BitmapFromFile or
 * GenerateSource directly.
 */
#include "ResourceCompiler.h"

#include <gtest/gtest.h>

#include <map>

using namespace velta_rc;

namespace {

// Appends the low Size bytes of V, lowest first: 40 in four bytes becomes 28 00 00 00 in hex. Size
// may be at most 4, the width of V.
void Put(TBytes& B, std::uint32_t V, int Size) {
    for (int i = 0; i < Size; ++i)
        B.push_back(static_cast<std::uint8_t>(V >> (8 * i)));
}

// A bitmap header, palette and pixels of a Width x Height cursor image at
// BitCount bits, with its one-bit mask.
TBytes CursorImage(int Width, int Height, int BitCount = 32) {
    TBytes b;
    Put(b, 40, 4);
    Put(b, Width, 4);
    // Twice the height, because the rows of the mask are counted with those of the picture.
    Put(b, 2 * Height, 4);
    Put(b, 1, 2);
    Put(b, BitCount, 2);
    // The fields so far take 16 bytes; the other 24 of the header are zero.
    b.resize(40, 0);
    // Four bytes for each colour: 8 bytes at one bit, none above eight bits.
    const int palette = BitCount <= 8 ? 4 << BitCount : 0;
    // Rows are padded to whole 32-bit units. A 16x16 image at one bit has 4 bytes a row, so 64 for
    // the pixels and 64 for the mask, 176 with header and palette.
    b.resize(40 + palette + (Width * BitCount + 31) / 32 * 4 * Height +
                 (Width + 31) / 32 * 4 * Height,
             0x5A);
    return b;
}

// The sizes here go into the directory entry and are independent of the header inside Image, so a
// test can make the two disagree.
struct TCurImage {
    TBytes Image;
    int Width, Height, HotX, HotY;
};

TBytes CursorFile(const std::vector<TCurImage>& Images) {
    TBytes b;
    Put(b, 0, 2);
    Put(b, 2, 2);
    Put(b, static_cast<std::uint32_t>(Images.size()), 2);
    // The first image follows the 6-byte header and 16 bytes per entry: with two images it starts
    // at 38. The offset then grows by each image's size.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(Images.size());
    for (const auto& i : Images) {
        b.push_back(static_cast<std::uint8_t>(i.Width));
        b.push_back(static_cast<std::uint8_t>(i.Height));
        Put(b, 0, 2);
        Put(b, i.HotX, 2);
        Put(b, i.HotY, 2);
        Put(b, static_cast<std::uint32_t>(i.Image.size()), 4);
        Put(b, offset, 4);
        offset += static_cast<std::uint32_t>(i.Image.size());
    }
    for (const auto& i : Images)
        b.insert(b.end(), i.Image.begin(), i.Image.end());
    return b;
}

TBytes Cursor(int HotX = 0, int HotY = 0) {
    return CursorFile({{CursorImage(32, 32), 32, 32, HotX, HotY}});
}

// A 16x16 bitmap file at 4 bits per pixel, with Gap bytes between palette and pixels.
TBytes BitmapFile(std::uint32_t Gap = 0, std::size_t PixelBytes = 16 * 8) {
    TBytes b = {'B', 'M'};
    // File header, bitmap header and 16 palette entries of 4 bytes make 118; a gap of 10 moves the
    // pixels to 128.
    const std::uint32_t off = 14 + 40 + 64 + Gap;
    Put(b, static_cast<std::uint32_t>(off + PixelBytes), 4);
    Put(b, 0, 4);
    Put(b, off, 4);
    Put(b, 40, 4);
    Put(b, 16, 4);
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, 4, 2);
    b.resize(14 + 40, 0);
    // Palette, gap and pixels get different fill bytes, so a test can tell which part a byte came
    // from.
    b.resize(14 + 40 + 64, 0x11);
    b.resize(off, 0xEE);
    b.resize(off + PixelBytes, 0x77);
    return b;
}

// The signature and the start of the header chunk, with no picture data. Byte 12 is the first
// letter of the chunk's name, which a later test spoils.
const TBytes Png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                    0,    0,   32,  0,   0,    0,    32,   8,    6, 0, 0, 0,  1,   2,   3,   4};

std::vector<TResource> CompileText(const std::string& Manifest,
                                   const std::map<std::string, TBytes>& Files) {
    return Compile(ParseManifest(Manifest, "res.manifest"), "res.manifest",
                   [&](const std::string& Path) {
                       auto it = Files.find(Path);
                       if (it == Files.end())
                           throw ERcError(Path + ": cannot open: No such file or directory");
                       return it->second;
                   });
}

// Returns a text even when nothing was thrown, so a missing error shows up as an ordinary
// mismatch.
std::string CompileError(const std::string& Manifest, const std::map<std::string, TBytes>& Files) {
    try {
        CompileText(Manifest, Files);
    } catch (const ERcError& e) {
        return e.what();
    }
    return "no error";
}

// The reverse of Put. B.at throws past the end, so a resource that is too short fails the test
// instead of reading foreign memory.
std::uint32_t At(const TBytes& B, std::size_t Pos, int Size) {
    std::uint32_t v = 0;
    for (int i = Size - 1; i >= 0; --i)
        v = (v << 8) | B.at(Pos + i);
    return v;
}

} // namespace

TEST(ResourceCompiler, ManifestEntriesAndTextsOfAnyContent) {
    const auto in = ParseManifest("# comment\n\nRCDATA Form /src/a b.vfm\n"
                                  "STRING 7 11\nline\n\"two\";\nCURSOR 5 x.cur\nSTRING 8 0\n\n",
                                  "m");
    ASSERT_EQ(in.size(), 4u);
    EXPECT_EQ(in[0].Kind, TInputKind::RCData);
    EXPECT_EQ(in[0].Name, "Form");
    EXPECT_EQ(in[0].Path, "/src/a b.vfm");
    EXPECT_EQ(in[1].Kind, TInputKind::String);
    // The length of 11 covers the line break and the quotes, so the text is taken by count and not
    // up to the end of a line.
    EXPECT_EQ(in[1].Text, "line\n\"two\";");
    EXPECT_EQ(in[2].Line, 7);
    EXPECT_EQ(in[3].Text, "");
}

TEST(ResourceCompiler, BrokenManifestsNameTheLine) {
    struct Case {
        const char* Manifest;
        const char* Error;
    } cases[] = {
        {"ICON A a.ico\n", "m:1: unknown resource kind 'ICON'"},
        {"\nRCDATA A\n", "m:2: expected KIND NAME VALUE"},
        {"STRING 1 x\ntext\n", "m:1: expected the text's length in bytes"},
        {"STRING 1 10\nshort\n", "m:1: text is shorter or longer than its length"},
        {"STRING 1 2\nlonger\n", "m:1: text is shorter or longer than its length"},
    };
    for (const auto& c : cases) {
        try {
            ParseManifest(c.Manifest, "m");
            // Reached only when the manifest was accepted, which is the failure here.
            ADD_FAILURE() << c.Manifest;
        } catch (const ERcError& e) {
            EXPECT_EQ(std::string(e.what()), c.Error);
        }
    }
}

TEST(ResourceCompiler, NamesAreUpperCaseOrIdsAndKindsMapToTypes) {
    const auto r = CompileText("RCDATA tMvForm f\nPNG Glyph_png p\nBITMAP 12 b\nSTRING 0 2\nhi\n",
                               {{"f", {'x'}}, {"p", Png}, {"b", BitmapFile()}});
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].Type, RT_RCDATA);
    EXPECT_EQ(r[0].Name, "TMVFORM");
    EXPECT_EQ(r[1].Type, RT_RCDATA); // PNG images are raw data
    EXPECT_EQ(r[1].Name, "GLYPH_PNG");
    EXPECT_EQ(r[2].Type, RT_BITMAP);
    // A number as name becomes the id and leaves the name empty.
    EXPECT_EQ(r[2].Name, "");
    EXPECT_EQ(r[2].Id, 12);
    EXPECT_EQ(r[3].Type, RT_STRING);
    EXPECT_EQ(r[3].Id, 0);
    EXPECT_EQ(std::string(r[3].Data.begin(), r[3].Data.end()), "hi");
}

TEST(ResourceCompiler, CursorsSplitIntoAGroupAndNumberedImages) {
    // The images differ in size, depth and hot spot, so a mix-up of their entries would show.
    const TBytes two =
        CursorFile({{CursorImage(32, 32), 32, 32, 3, 4}, {CursorImage(16, 16, 1), 16, 16, 1, 2}});
    const auto r = CompileText("CURSOR First a.cur\nCURSOR SECOND b.cur\n",
                               {{"a.cur", two}, {"b.cur", Cursor(9, 9)}});
    ASSERT_EQ(r.size(), 5u); // two groups, then the three images
    EXPECT_EQ(r[0].Type, RT_GROUP_CURSOR);
    const TBytes& g = r[0].Data;
    // A header of 6 bytes and 14 for each image, 34 in all; the second entry starts at 20.
    ASSERT_EQ(g.size(), 6u + 2 * 14);
    EXPECT_EQ(At(g, 2, 2), 2u); // cursors
    EXPECT_EQ(At(g, 4, 2), 2u); // two images
    EXPECT_EQ(At(g, 6, 2), 32u);
    EXPECT_EQ(At(g, 8, 2), 64u); // the height counts the mask
    EXPECT_EQ(At(g, 12, 2), 32u);
    // The size in the group includes the 4 bytes of hot spot before the image: 4264 + 4 for the
    // 32x32 one.
    EXPECT_EQ(At(g, 14, 4), r[2].Data.size());
    EXPECT_EQ(At(g, 18, 2), 1u);
    EXPECT_EQ(At(g, 6 + 14 + 6, 2), 1u); // the second image's bit count
    EXPECT_EQ(At(g, 6 + 14 + 12, 2), 2u);
    // Image ids run on across cursors: the first cursor has 1 and 2, so the second gets 3.
    EXPECT_EQ(At(r[1].Data, 6 + 12, 2), 3u); // the second cursor's image follows on

    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(r[i].Type, RT_CURSOR);
        // Resources 2 to 4 carry the ids 1 to 3.
        EXPECT_EQ(r[i].Id, i - 1);
    }
    EXPECT_EQ(At(r[2].Data, 0, 2), 3u); // hot spot first
    EXPECT_EQ(At(r[2].Data, 2, 2), 4u);
    EXPECT_EQ(At(r[2].Data, 4, 4), 40u); // then the image
    EXPECT_EQ(r[2].Data.size(), 4 + CursorImage(32, 32).size());
}

TEST(ResourceCompiler, BitmapsLoseTheFileHeaderAndAnyGapBeforeThePixels) {
    const TBytes dib = BitmapFromFile(BitmapFile(10));
    ASSERT_EQ(dib.size(), 40u + 64 + 128);
    EXPECT_EQ(At(dib, 0, 4), 40u);
    EXPECT_EQ(dib[40 + 63], 0x11);
    EXPECT_EQ(dib[40 + 64], 0x77);
    // With and without a gap the result must be the same bytes.
    EXPECT_EQ(BitmapFromFile(BitmapFile(0)), dib);
}

TEST(ResourceCompiler, BrokenInputsAreRefusedWithTheirNames) {
    TBytes badHeight = Cursor();
    // The image starts at 22, after the header and one entry, and its height 8 bytes further on,
    // at 30. The value there was 64.
    badHeight[6 + 16 + 8] = 32; // the image says 32 rows, with the mask it needs 64
    TBytes truncatedCursor = Cursor();
    truncatedCursor.resize(truncatedCursor.size() - 1);
    TBytes noImages = {0, 0, 2, 0, 0, 0};
    TBytes icon = Cursor();
    // Byte 2 holds the file type, 2 for a cursor; 1 makes it an icon.
    icon[2] = 1;
    TBytes badPng = Png;
    badPng[12] = 'X';
    struct Case {
        std::string Manifest;
        TBytes File;
        std::string Error;
    } cases[] = {
        {"CURSOR C f", icon, "res.manifest:1: f: not a cursor file"},
        {"CURSOR C f", noImages, "res.manifest:1: f: cursor file has no image"},
        {"CURSOR C f", truncatedCursor, "res.manifest:1: f: cursor image lies outside the file"},
        {"CURSOR C f", badHeight,
         "res.manifest:1: f: cursor image size differs from its directory entry"},
        {"CURSOR C f", Cursor(32, 0), "res.manifest:1: f: cursor hot spot lies outside the image"},
        {"CURSOR C f", TBytes(8, 0), "res.manifest:1: f: not a cursor file"},
        {"BITMAP B f", Png, "res.manifest:1: f: not a bitmap file"},
        {"BITMAP B f", BitmapFile(0, 100), "res.manifest:1: f: bitmap is truncated"},
        {"BITMAP B f", {'B', 'M', 0, 0}, "res.manifest:1: f: file is truncated"},
        {"PNG P f", BitmapFile(), "res.manifest:1: f: not a PNG file"},
        {"PNG P f", badPng, "res.manifest:1: f: PNG file has no image header"},
        {"RCDATA A missing", {}, "res.manifest:1: missing: cannot open: No such file or directory"},
        {"RCDATA #A f", {}, "res.manifest:1: resource name '#A' starts with '#'"},
        {"RCDATA 0 f", {}, "res.manifest:1: resource id 0 is out of range"},
        {"RCDATA 65536 f", {}, "res.manifest:1: resource id 65536 is out of range"},
        {"RCDATA A\"B f",
         {},
         "res.manifest:1: resource name 'A\"B' has a character other than printable ASCII"},
        {"STRING X 0\n", {}, "res.manifest:1: string id 'X' is not a number"},
        {"RCDATA Same f\nPNG SAME f", Png, "res.manifest:2: duplicate data resource SAME"},
        {"STRING 3 0\n\nSTRING 3 0\n", {}, "res.manifest:3: duplicate string resource 3"},
    };
    // Each case's bytes are stored under the name f, so the path "missing" finds nothing.
    for (const auto& c : cases)
        EXPECT_EQ(CompileError(c.Manifest, {{"f", c.File}}), c.Error) << c.Manifest;
}

TEST(ResourceCompiler, GeneratedSourceEmbedsTheBytesAndRegistersThem) {
    const auto s = GenerateSource({{RT_RCDATA, 0, "FORM", {'h', 'i'}}, {RT_STRING, 7, "", {}}});
    // The closing NUL is not part of the data: the entry checked next gives the size as 2.
    EXPECT_NE(s.find("0x68, 0x69, 0x00,"), std::string::npos); // the bytes, then a NUL
    EXPECT_NE(s.find("{10, 0, \"FORM\", 1033, Data0, 2},"), std::string::npos);
    EXPECT_NE(s.find("{6, 7, nullptr, 1033, Data1, 0},"), std::string::npos);
    EXPECT_NE(s.find("TResourceRegistrar Registrar(Resources);"), std::string::npos);
    // Without resources there is nothing to register, so no registrar may appear.
    EXPECT_EQ(GenerateSource({}).find("Registrar"), std::string::npos);
}
