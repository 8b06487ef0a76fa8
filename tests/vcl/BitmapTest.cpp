/*
 * Checks how bitmaps, PNG images and pictures are read, drawn, converted and saved. Many BMP files
 * are built in memory: MakeBmp lays out headers, palette and rows with Put16 and Put32, and a test
 * may then patch single header fields to break the file. Decoded pixels are compared as 0xAARRGGBB
 * values, often flattened into one list by PixelsOf. Round trips save, load the bytes into a
 * second object and compare the two. The tests share only constant data and fixture files, so they
 * can run in any order.
 */
#include "GraphicsTestSupport.h"
#include "TestSupport.h"

#include <vcl/Classes.h>
#include <vcl/Graphics.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace vcl;

namespace {

// A file that cannot be opened gives an empty vector rather than an error, which is why tests
// assert that the result is not empty. Binary mode keeps line-end bytes as they are.
std::vector<Byte> ReadFixture(const char* Name) {
    std::ifstream f(String(VELTA_SOURCE_DIR) + "/tests/vcl/resources/" + Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Writes the low byte first, as BMP files need: 0x1234 becomes 0x34, 0x12. It overwrites in place
// and checks no bounds, so At + 1 must lie inside B. Bits above the sixteenth are dropped.
void Put16(std::vector<Byte>& B, std::size_t At, std::uint32_t V) {
    B[At] = static_cast<Byte>(V);
    B[At + 1] = static_cast<Byte>(V >> 8);
}
void Put32(std::vector<Byte>& B, std::size_t At, std::uint32_t V) {
    Put16(B, At, V & 0xFFFF);
    Put16(B, At + 2, V >> 16);
}

// A BMP file with a 40-byte header: rows are given top row first and padded
// here; Height < 0 stores them top-down.
std::vector<Byte> MakeBmp(Integer Width, Integer Height, Word Bits,
                          const std::vector<TPixel>& Palette,
                          const std::vector<std::vector<Byte>>& Rows, std::uint32_t Compression = 0,
                          const std::vector<std::uint32_t>& Masks = {}) {
    // Rows are padded to whole 32-bit units, and the division has to come before the
    // multiplication. Three pixels of 4 bits give (12 + 31) / 32 * 4 = 4 bytes; three of 24 bits
    // give (72 + 31) / 32 * 4 = 12.
    const std::size_t stride = (static_cast<std::size_t>(Width) * Bits + 31) / 32 * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header, the masks and the
    // palette. An 8-bit file with five colours has them at 14 + 40 + 20 = 74.
    const std::size_t pixelsAt = 14 + 40 + Masks.size() * 4 + Palette.size() * 4;
    // Everything starts as zero, so row padding and header fields that are not set below need no
    // further work.
    std::vector<Byte> b(pixelsAt + stride * Rows.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(pixelsAt));
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(Width));
    // A negative height is kept in two's complement: -2 is written as 0xFFFFFFFE, and a reader
    // that takes the field as signed sees a top-down file.
    Put32(b, 22, static_cast<std::uint32_t>(Height));
    Put16(b, 26, 1);
    Put16(b, 28, Bits);
    Put32(b, 30, Compression);
    Put32(b, 46, static_cast<std::uint32_t>(Palette.size()));
    // 54 is the end of both headers. Masks go before the palette, and the offset runs on from one
    // loop to the next.
    std::size_t at = 54;
    for (std::uint32_t m : Masks)
        Put32(b, at, m), at += 4;
    // The alpha byte is masked off, because the fourth byte of a palette entry is reserved. Red,
    // 0xFFFF0000, is written as 00 00 FF 00, that is blue, green, red, zero.
    for (TPixel p : Palette)
        Put32(b, at, p & 0xFFFFFF), at += 4;
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        // Bottom-up files hold the last row first: with two rows, row 0 goes to file row 1 and row
        // 1 to file row 0.
        const std::size_t fileRow = Height < 0 ? i : Rows.size() - 1 - i;
        // A row may be shorter than the stride, and the rest stays zero. It must not be longer, or
        // it would run into the next row or past the buffer.
        std::copy(Rows[i].begin(), Rows[i].end(),
                  b.begin() + static_cast<std::ptrdiff_t>(pixelsAt + fileRow * stride));
    }
    return b;
}

// Goes through ScanLine for each row, so the list runs from the top left whatever order the file
// used.
std::vector<TPixel> PixelsOf(const TBitmap& B) {
    std::vector<TPixel> p;
    for (Integer y = 0; y < B.Height(); ++y)
        p.insert(p.end(), B.ScanLine(y), B.ScanLine(y) + B.Width());
    return p;
}

// A palette PNG (3 x 2: red, green, blue / white, red, green) with a
// transparency table: green half transparent, blue fully.
const std::vector<Byte> PalettePng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x03, 0x00, 0x00, 0x00, 0xAA, 0xAA, 0x96,
    0x28, 0x00, 0x00, 0x00, 0x0C, 0x50, 0x4C, 0x54, 0x45, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00,
    0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0x00, 0x60, 0xF6, 0x00, 0x00, 0x00, 0x03, 0x74, 0x52, 0x4E,
    0x53, 0xFF, 0x80, 0x00, 0x7F, 0x6D, 0x68, 0x78, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54,
    0x78, 0x9C, 0x63, 0x60, 0x60, 0x64, 0x62, 0x60, 0x66, 0x60, 0x04, 0x00, 0x00, 0x22, 0x00, 0x08,
    0x65, 0x84, 0xD1, 0xA0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

} // namespace

TEST(Bitmap, DecodesEveryDepthToTheSamePixels) {
    const TPixel R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, K = 0xFF000000, W = 0xFFFFFFFF;
    // The palettes below list R, G, B, W, K, so this picture has the indices 0, 1, 2 and 3, 4, 0.
    // In 4-bit rows the high half of a byte is the left pixel: 0x01, 0x20 is 0, 1, 2 and one
    // unused half. Direct colours are stored blue first, so 0, 0, 255 is red.
    const std::vector<TPixel> expected = {R, G, B, W, K, R};
    struct TCase {
        const char* Name;
        std::vector<Byte> File;
    } const cases[] = {
        {"8-bit", MakeBmp(3, 2, 8, {R, G, B, W, K}, {{0, 1, 2}, {3, 4, 0}})},
        {"4-bit", MakeBmp(3, 2, 4, {R, G, B, W, K}, {{0x01, 0x20}, {0x34, 0x00}})},
        {"24-bit top-down",
         MakeBmp(3, -2, 24, {},
                 {{0, 0, 255, 0, 255, 0, 255, 0, 0}, {255, 255, 255, 0, 0, 0, 0, 0, 255}})},
        {"32-bit", MakeBmp(3, 2, 32, {},
                           {{0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0},
                            {255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0}})},
        {"16-bit 5-6-5",
         MakeBmp(3, 2, 16, {},
                 {{0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}, {0xFF, 0xFF, 0x00, 0x00, 0x00, 0xF8}}, 3,
                 {0xF800, 0x07E0, 0x001F})},
    };
    for (const auto& c : cases) {
        TBitmap bmp;
        bmp.LoadFromData(c.File.data(), c.File.size());
        EXPECT_EQ(bmp.Width(), 3) << c.Name;
        EXPECT_EQ(bmp.Height(), 2) << c.Name;
        EXPECT_EQ(PixelsOf(bmp), expected) << c.Name;
        // The 32-bit case has 0 in each fourth byte, yet its pixels come out opaque: those bytes
        // must not be taken for alpha.
        EXPECT_EQ(bmp.AlphaFormat(), TAlphaFormat::afIgnored) << c.Name;
    }
    TBitmap one;
    // The highest bit is the leftmost pixel. 0xA0 is 1010 0000 and 0x40 starts with 01, so the ten
    // pixels are 1010000001; the last six bits are unused.
    const auto mono = MakeBmp(10, 1, 1, {K, W}, {{0xA0, 0x40}});
    one.LoadFromData(mono.data(), mono.size());
    EXPECT_EQ(one.PixelFormat(), TPixelFormat::pf1bit);
    EXPECT_EQ(PixelsOf(one), (std::vector<TPixel>{W, K, W, K, K, K, K, K, K, W}));
}

TEST(Bitmap, FourBitBitmapRoundTripsWithItsPalette) {
    const auto glyph = ReadFixture("glyph.bmp");
    ASSERT_FALSE(glyph.empty());
    TBitmap bmp;
    bmp.LoadFromData(glyph.data(), glyph.size());
    EXPECT_EQ(bmp.PixelFormat(), TPixelFormat::pf4bit);
    EXPECT_EQ(bmp.Width(), 16);
    // A copy of the palette, kept to compare by value after the round trip.
    const std::vector<TPixel> palette(bmp.Palette().begin(), bmp.Palette().end());
    const auto saved = bmp.SaveToData();
    TBitmap again;
    again.LoadFromData(saved.data(), saved.size());
    EXPECT_EQ(again.PixelFormat(), TPixelFormat::pf4bit);
    EXPECT_EQ(std::vector<TPixel>(again.Palette().begin(), again.Palette().end()), palette);
    EXPECT_EQ(PixelsOf(again), PixelsOf(bmp));
    // Saving the reloaded bitmap gives the same bytes, so repeated saving does not drift.
    EXPECT_EQ(again.SaveToData(), saved);
    EXPECT_EQ(saved[28], 4); // bits per pixel in the file

    // Drawing on a 4-bit bitmap keeps it 4-bit; colours map to the palette on saving.
    TBitmap own(5, 3);
    own.SetPixelFormat(TPixelFormat::pf4bit);
    EXPECT_EQ(own.Palette().size(), 16u);
    own.Canvas()->Brush()->SetColor(clRed);
    own.Canvas()->FillRect(Rect(0, 0, 2, 3));
    // This colour is not put into the palette, so saving has to pick the closest entry, which is
    // pure red. The pixel at column 3 of row 1 was never drawn on and must come back white.
    own.Canvas()->SetPixels(4, 2, static_cast<TColor>(RGB(250, 5, 5))); // near red
    const auto file = own.SaveToData();
    TBitmap back;
    back.LoadFromData(file.data(), file.size());
    EXPECT_EQ(back.ScanLine(0)[0], 0xFFFF0000u);
    EXPECT_EQ(back.ScanLine(2)[4], 0xFFFF0000u);
    EXPECT_EQ(back.ScanLine(1)[3], 0xFFFFFFFFu);
}

TEST(Bitmap, ThirtyTwoBitAlphaSurvivesAndBlends) {
    TBitmap bmp(2, 1);
    bmp.SetPixelFormat(TPixelFormat::pf32bit);
    bmp.ScanLine(0)[0] = 0x80FF0000; // half red
    bmp.ScanLine(0)[1] = 0x00000000; // transparent
    const auto file = bmp.SaveToData();
    TBitmap back;
    back.LoadFromData(file.data(), file.size());
    EXPECT_EQ(back.AlphaFormat(), TAlphaFormat::afDefined);
    EXPECT_EQ(back.ScanLine(0)[0], 0x80FF0000u);
    TSurface s(2, 1, 0xFFFFFFFF);
    TCanvas c(s.View());
    c.Draw(0, 0, &back);
    // Alpha 0x80 is 128 of 255, so 127 parts of the white background remain. Green and blue become
    // 127, or 0x7F, and red stays at 255 because both sides have it in full.
    EXPECT_EQ(s.Pixel(0, 0), 0xFFFF7F7Fu);
    EXPECT_EQ(s.Pixel(1, 0), 0xFFFFFFFFu);
}

TEST(Bitmap, SizeCanvasScanLineAndTransparency) {
    TBitmap bmp(4, 3);
    EXPECT_EQ(bmp.ScanLine(2)[3], 0xFFFFFFFFu); // new pixels are white
    bmp.Canvas()->Brush()->SetColor(clBlue);
    bmp.Canvas()->FillRect(Rect(0, 0, 4, 3));
    // From 4 x 3 to 6 x 2: columns 0 to 3 of the first two rows keep their blue, columns 4 and 5
    // are new, and the third row is gone.
    bmp.SetSize(6, 2);
    EXPECT_EQ(bmp.ScanLine(1)[3], 0xFF0000FFu); // kept
    EXPECT_EQ(bmp.ScanLine(1)[5], 0xFFFFFFFFu); // new
    bmp.Canvas()->Brush()->SetColor(clRed);
    bmp.Canvas()->FillRect(Rect(5, 0, 6, 2)); // the canvas follows the new size
    EXPECT_EQ(bmp.ScanLine(0)[5], 0xFFFF0000u);
    // Valid rows are now 0 and 1.
    EXPECT_THROW(bmp.ScanLine(2), EInvalidGraphicOperation);
    EXPECT_THROW(bmp.SetSize(-1, 2), EInvalidGraphicOperation);

    // The bottom-left pixel is the transparent colour unless one is fixed.
    EXPECT_EQ(bmp.TransparentColor(), clBlue);
    // The bottom-left pixel is blue, so drawing leaves out the blue area and the surface's green
    // shows at (0, 0), while the red column is drawn.
    bmp.SetTransparent(true);
    TSurface s(6, 2, 0xFF00FF00);
    TCanvas c(s.View());
    c.Draw(0, 0, &bmp);
    EXPECT_EQ(s.Pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(s.Pixel(5, 0), 0xFFFF0000u);
    // Setting a colour also switches the mode to fixed. Red is now the one left out, so the blue
    // that was skipped before is drawn.
    bmp.SetTransparentColor(clRed);
    EXPECT_EQ(bmp.TransparentMode(), TTransparentMode::tmFixed);
    c.Draw(0, 0, &bmp);
    EXPECT_EQ(s.Pixel(0, 0), 0xFF0000FFu);

    // StretchDraw scales by the nearest pixel.
    TBitmap two(2, 1);
    // Only the left pixel is set; the right one keeps the white of a new bitmap. Doubled in size,
    // each pixel covers two columns, so x 0 and 1 are black and x 2 and 3 white, with no mixed
    // colours between them.
    two.ScanLine(0)[0] = 0xFF000000;
    TSurface big(4, 2, 0xFF00FF00);
    TCanvas bc(big.View());
    bc.StretchDraw(Rect(0, 0, 4, 2), &two);
    EXPECT_EQ(big.Pixel(1, 1), 0xFF000000u);
    EXPECT_EQ(big.Pixel(2, 0), 0xFFFFFFFFu);
}

TEST(PngImage, RgbaAndPaletteImagesDecodeAndRoundTrip) {
    TPngImage png;
    png.SetSize(3, 2);
    // The last pixel has alpha 1 but colour parts of 2, 3 and 4. It survives only if colours are
    // kept apart from alpha, not scaled by it. Index i is row i / 3, column i % 3, so 4 is the
    // middle of the second row.
    const TPixel pixels[] = {0xFFFF0000, 0x8000FF00, 0x00000000,
                             0x400000FF, 0xFFFFFFFF, 0x01020304};
    for (int i = 0; i < 6; ++i)
        png.ScanLine(i / 3)[i % 3] = pixels[i];
    EXPECT_TRUE(png.Transparent());
    const auto data = png.SaveToData();
    TPngImage back;
    back.LoadFromData(data.data(), data.size());
    ASSERT_EQ(back.Width(), 3);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back.ScanLine(i / 3)[i % 3], pixels[i]) << i;

    TPngImage pal;
    pal.LoadFromData(PalettePng.data(), PalettePng.size());
    EXPECT_EQ(pal.ScanLine(0)[0], 0xFFFF0000u);
    EXPECT_EQ(pal.ScanLine(0)[1], 0x8000FF00u);
    // Only the alpha is compared, because the colour of a fully transparent pixel does not show.
    EXPECT_EQ(pal.ScanLine(0)[2] >> 24, 0u);
    EXPECT_EQ(pal.ScanLine(1)[0], 0xFFFFFFFFu);

    // Drawn with its alpha: transparent pixels leave the background.
    TSurface s(3, 2, 0xFF000000);
    TCanvas c(s.View());
    c.Draw(0, 0, &pal);
    EXPECT_EQ(s.Pixel(0, 0), 0xFFFF0000u);
    // Half-transparent green over black: 255 * 128 / 255 = 128, or 0x80, in an opaque result.
    EXPECT_EQ(s.Pixel(1, 0), 0xFF008000u);
    EXPECT_EQ(s.Pixel(2, 0), 0xFF000000u);

    // A bitmap takes the image's pixels with their alpha.
    TBitmap bmp;
    bmp.Assign(&pal);
    EXPECT_EQ(bmp.PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_EQ(bmp.AlphaFormat(), TAlphaFormat::afDefined);
    EXPECT_EQ(bmp.ScanLine(0)[1], 0x8000FF00u);
    TPngImage fromBmp;
    fromBmp.Assign(&bmp);
    EXPECT_EQ(fromBmp.ScanLine(0)[1], 0x8000FF00u);
}

TEST(Picture, LoadsByContentAndStreamsItsGraphic) {
    TPicture pic;
    int changes = 0;
    // The count is only required to be above zero, so a load may report more than one change.
    pic.SetOnChange([&](TObject*) { ++changes; });
    pic.LoadFromData(PalettePng.data(), PalettePng.size());
    EXPECT_EQ(pic.Graphic()->ClassName(), "TPngImage");
    EXPECT_EQ(pic.Width(), 3);
    EXPECT_GT(changes, 0);
    const auto glyph = ReadFixture("glyph.bmp");
    pic.LoadFromData(glyph.data(), glyph.size());
    EXPECT_EQ(pic.Graphic()->ClassName(), "TBitmap");
    const char junk[] = "GIF89a";
    // The data matches neither format, and the picture must still hold the bitmap loaded before.
    EXPECT_THROW(pic.LoadFromData(junk, sizeof junk), EInvalidGraphic);
    EXPECT_EQ(pic.Graphic()->ClassName(), "TBitmap"); // kept

    TPicture copy;
    copy.Assign(&pic);
    // Assign gives the copy a graphic of its own, so changing or clearing one picture leaves the
    // other alone.
    EXPECT_NE(copy.Graphic(), pic.Graphic());
    EXPECT_EQ(copy.Width(), 16);
    copy.Assign(nullptr);
    // Graphic is checked before Bitmap, because Bitmap returns an object even for an empty
    // picture.
    EXPECT_EQ(copy.Graphic(), nullptr);
    EXPECT_NE(copy.Bitmap(), nullptr);
    // The expected error is the one for having nothing to save, not one about the path.
    EXPECT_THROW(TPicture().SaveToFile("/nonexistent/x.bmp"), EInvalidGraphicOperation);

    vcl::test::TempDir dir;
    pic.SaveToFile(dir.File("glyph.bmp"));
    TPicture loaded;
    loaded.LoadFromFile(dir.File("glyph.bmp"));
    EXPECT_EQ(loaded.Height(), 16);
    EXPECT_THROW(loaded.LoadFromFile(dir.File("missing.png")), EFOpenError);
}

using vcl::test::TCaptureFiler;

TEST(Picture, BinaryDataRoundTripsThroughAFiler) {
    TPicture pic;
    pic.LoadFromData(PalettePng.data(), PalettePng.size());
    TCaptureFiler out;
    pic.DefineProperties(out);
    EXPECT_EQ(out.Name, "Data");
    ASSERT_TRUE(out.Has);
    TMemoryStream data;
    out.Write(data);
    // Writing leaves the position at the end, so the stream is rewound before reading.
    data.SetPosition(0);
    TPicture back;
    TCaptureFiler in;
    back.DefineProperties(in);
    // An empty picture has nothing to write, but it still hands over its reader, which the next
    // line uses to fill it.
    EXPECT_FALSE(in.Has);
    in.Read(data);
    ASSERT_NE(back.Graphic(), nullptr);
    EXPECT_EQ(back.Graphic()->ClassName(), "TPngImage");
    EXPECT_EQ(back.Width(), 3);

    TBitmap bmp(2, 2);
    TCaptureFiler g;
    bmp.DefineProperties(g);
    TMemoryStream bytes;
    g.Write(bytes);
    bytes.SetPosition(0);
    TBitmap other;
    // The same filer is handed to the second bitmap, so Read now fills that one. The bytes of the
    // first must have been written by then.
    other.DefineProperties(g);
    g.Read(bytes);
    EXPECT_EQ(other.Width(), 2);
}

TEST(Bitmap, BrokenFilesFailCleanly) {
    struct TCase {
        const char* Bytes;
        std::size_t Size;
        const char* Message;
    };
    // A valid 2 x 2 file. Most cases below are copies of it with one field changed, at the offsets
    // MakeBmp uses: 18 for the width, 28 for the bits per pixel, 30 for the compression and 46 for
    // the number of colours.
    const auto header = MakeBmp(2, 2, 24, {}, {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
    auto rle = header;
    Put32(rle, 30, 1);
    auto huge = header;
    // The file holds only 16 bytes of pixels, yet the expected message is about the size and not
    // about truncation.
    Put32(huge, 18, 100000);
    auto zero = header;
    Put32(zero, 18, 0);
    auto odd = header;
    Put16(odd, 28, 7);
    auto shortData = header;
    // Each row is 6 bytes of colour and 2 of padding, so the byte removed is only padding. The
    // file still counts as truncated.
    shortData.resize(shortData.size() - 1);
    auto colours = MakeBmp(2, 1, 1, {0, 0}, {{0}});
    Put32(colours, 46, 3);
    const std::pair<std::vector<Byte>, const char*> cases[] = {
        {{}, "is not a BMP file"},
        {{'B', 'M', 0}, "is truncated"},
        {rle, "is compressed, which is not supported"},
        {huge, "of 100000 x 2 pixels is too large"},
        {zero, "has an invalid size of 0 x 2"},
        {odd, "has 7 bits per pixel, which is not supported"},
        {shortData, "is truncated"},
        {colours, "has 3 colours for 1 bits per pixel"},
    };
    for (const auto& c : cases) {
        const std::vector<Byte>& bytes = c.first;
        // Starts at 1 x 1, a size that none of the files has, so a load that failed halfway would
        // show in the width.
        TBitmap bmp(1, 1);
        const String m = vcl::test::MessageOf<EInvalidGraphic>(
            [&] { bmp.LoadFromData(bytes.data(), bytes.size()); });
        EXPECT_NE(m.find(c.second), String::npos) << m;
        EXPECT_EQ(bmp.Width(), 1); // unchanged
    }
    // The signature is correct and the rest is not, so the error comes from decoding and not from
    // failing to recognise the format.
    const char notPng[] = "\x89PNG\r\n\x1a\nnonsense";
    EXPECT_NE(vcl::test::MessageOf<EInvalidGraphic>([&] {
                  TPngImage().LoadFromData(notPng, sizeof notPng);
              }).find("PNG image is invalid"),
              String::npos);
}

TEST(Bitmap, DecodersSurviveEveryTruncationAndByteFlip) {
    TBitmap four(5, 3);
    four.SetPixelFormat(TPixelFormat::pf4bit);
    TBitmap alpha(3, 3);
    alpha.SetPixelFormat(TPixelFormat::pf32bit);
    // One pixel with alpha below 255, so that both the BMP and the PNG made from this bitmap carry
    // real alpha.
    alpha.ScanLine(1)[1] = 0x80123456;
    TPngImage png;
    png.Assign(&alpha);
    const std::pair<const char*, std::vector<Byte>> files[] = {
        {"bmp", four.SaveToData()},
        {"bmp", alpha.SaveToData()},
        {"bmp", ReadFixture("glyph.bmp")},
        {"png", png.SaveToData()},
        {"png", PalettePng},
        {"png", ReadFixture("glyph.png")},
        {"cur", ReadFixture("cursor-a.cur")},
    };
    // Damaged data may decode or may raise EInvalidGraphic; both are accepted. Any other exception
    // passes through and fails the test.
    auto decode = [](const String& Kind, const std::vector<Byte>& Bytes) {
        try {
            if (Kind == "bmp")
                TBitmap().LoadFromData(Bytes.data(), Bytes.size());
            else if (Kind == "png")
                TPngImage().LoadFromData(Bytes.data(), Bytes.size());
            else
                DestroyCursor(CreateCursorFromData("X", Bytes.data(), Bytes.size()));
        } catch (const EInvalidGraphic&) {
        }
    };
    for (const auto& [kind, bytes] : files) {
        ASSERT_FALSE(bytes.empty());
        // Tries each shorter length from 0 up, so every header field is cut off at some point.
        // Each piece is a vector of its own rather than a view into the whole file.
        for (std::size_t n = 0; n < bytes.size(); ++n)
            decode(kind, std::vector<Byte>(bytes.begin(),
                                           bytes.begin() + static_cast<std::ptrdiff_t>(n)));
        // Flips in the headers, where sizes and offsets live, and a sample of the rest.
        for (std::size_t i = 0; i < bytes.size(); i += (i < 160 ? 1 : 37))
            for (Byte v : {Byte{0x00}, Byte{0x7F}, Byte{0xFF}}) {
                auto copy = bytes;
                // Replaces the whole byte in a fresh copy, so each attempt has one damaged byte
                // and no damage carries over.
                copy[i] = v;
                decode(kind, copy);
            }
    }
}

TEST(Bitmap, OddFilesStillSaveWhatTheyShow) {
    // An index beyond the file's two colours shows black, and saving keeps it black.
    TBitmap bmp;
    // The byte 0x15 holds the indices 1 and 5. Index 1 is green, and 5 lies beyond the two
    // colours.
    const auto few = MakeBmp(2, 1, 4, {0xFFFF0000, 0xFF00FF00}, {{0x15}});
    bmp.LoadFromData(few.data(), few.size());
    EXPECT_EQ(PixelsOf(bmp), (std::vector<TPixel>{0xFF00FF00, 0xFF000000}));
    const auto saved = bmp.SaveToData();
    TBitmap back;
    back.LoadFromData(saved.data(), saved.size());
    EXPECT_EQ(PixelsOf(back), PixelsOf(bmp));

    // Sixteen bits with an alpha bit: the alpha survives as 32 bits.
    const auto alpha =
        MakeBmp(2, 1, 16, {}, {{0x00, 0xFC, 0x00, 0x7C}}, 6, {0x7C00, 0x03E0, 0x001F, 0x8000});
    // The words are 0xFC00 and 0x7C00. Both have all five red bits set, which widen to 255, but
    // only the first has the alpha bit 0x8000. The second pixel thus keeps its red with alpha 0.
    bmp.LoadFromData(alpha.data(), alpha.size());
    EXPECT_EQ(PixelsOf(bmp), (std::vector<TPixel>{0xFFFF0000, 0x00FF0000}));
    EXPECT_EQ(bmp.PixelFormat(), TPixelFormat::pf32bit);
    const auto kept = bmp.SaveToData();
    back.LoadFromData(kept.data(), kept.size());
    EXPECT_EQ(PixelsOf(back), PixelsOf(bmp));
}
