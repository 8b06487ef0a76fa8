// BMP files, device-independent bitmaps and cursor files.
#include "vcl/SysUtils.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/ImageCodecs.h"

#include <algorithm>
#include <bit>

namespace vcl::detail {

namespace {

// Little-endian reads that refuse to leave the data.
class TReaderView {
public:
    // A null pointer gets size 0, so Need fails with EInvalidGraphic before a checked read can
    // touch it.
    TReaderView(const Byte* Data, std::size_t Size, const char* Kind)
        : FData(Data), FSize(Data ? Size : 0), FKind(Kind) {}

    // Comparing Length with what is left after Offset avoids the sum Offset + Length, which could
    // wrap: with Offset 10 and Length SIZE_MAX - 5 the sum would come out as 4 and pass.
    bool Has(std::size_t Offset, std::size_t Length) const {
        return Offset <= FSize && Length <= FSize - Offset;
    }
    void Need(std::size_t Offset, std::size_t Length) const {
        if (!Has(Offset, Length)) Fail("is truncated");
    }
    std::uint16_t U16(std::size_t Offset) const {
        Need(Offset, 2);
        return static_cast<std::uint16_t>(FData[Offset] | (FData[Offset + 1] << 8));
    }
    std::uint32_t U32(std::size_t Offset) const {
        Need(Offset, 4);
        return static_cast<std::uint32_t>(FData[Offset]) |
               (static_cast<std::uint32_t>(FData[Offset + 1]) << 8) |
               (static_cast<std::uint32_t>(FData[Offset + 2]) << 16) |
               (static_cast<std::uint32_t>(FData[Offset + 3]) << 24);
    }
    std::int32_t I32(std::size_t Offset) const { return static_cast<std::int32_t>(U32(Offset)); }
    // Unchecked, unlike U16 and U32: the caller must have passed the whole range it will read from
    // this pointer to Need first.
    const Byte* At(std::size_t Offset) const { return FData + Offset; }
    std::size_t Size() const { return FSize; }

    // The message is FKind followed by What, so What has to read on from the noun, as in "Bitmap
    // is truncated".
    [[noreturn]] void Fail(const String& What) const {
        throw EInvalidGraphic(String(FKind) + " " + What);
    }

private:
    const Byte* FData;
    std::size_t FSize;
    const char* FKind;
};

// One channel of a bit-field pixel: where it sits and how wide it is.
struct TChannel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;

    // A mask of 0x07E0 gives Shift 5 and Bits 6. Bits counts the unbroken run of ones starting at
    // Shift, and a zero mask leaves Bits at 0, which Get and the decoder treat as an absent
    // channel.
    explicit TChannel(std::uint32_t M = 0) : Mask(M) {
        if (!M) return;
        Shift = std::countr_zero(M);
        Bits = std::countr_one(M >> Shift);
    }
    // The channel scaled to 0..255.
    std::uint32_t Get(std::uint32_t Pixel) const {
        if (!Bits) return 0;
        // Shifting 1u by 32 is undefined, so a mask that fills the whole pixel needs its own case.
        const std::uint32_t v = (Pixel >> Shift) & ((Bits >= 32) ? ~0u : ((1u << Bits) - 1));
        // Channels wider than 8 bits keep their top 8 bits; a 10-bit 1023 becomes 255.
        if (Bits >= 8) return v >> (Bits - 8);
        const std::uint32_t max = (1u << Bits) - 1;
        // Adding max / 2 rounds to nearest. For 5 bits max is 31, so 31 gives 255 and 16 gives
        // (4080 + 15) / 31 = 132.
        return (v * 255 + max / 2) / max;
    }
};

constexpr std::uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3,
                        BI_ALPHABITFIELDS = 6;

// DIB bytes are stored blue first, which is why callers pass bytes 2, 1 and 0 in that order.
TPixel Opaque(Byte R, Byte G, Byte B) {
    return 0xFF000000u | (TPixel{R} << 16) | (TPixel{G} << 8) | B;
}

// Alpha counts only when it says something: not all zero (writers that leave
// the byte unused) and not all opaque.
void SettleAlpha(TImageData& Image) {
    bool anyNonZero = false, anyTranslucent = false;
    for (TPixel p : Image.Pixels) {
        anyNonZero |= (p >> 24) != 0;
        anyTranslucent |= (p >> 24) != 255;
    }
    // A picture mixing only 0 and 255 does have alpha, since a zero byte counts as translucent.
    // When every byte is zero the pixels are made opaque, otherwise the whole picture would be
    // invisible.
    Image.HasAlpha = anyNonZero && anyTranslucent;
    if (!anyNonZero)
        for (TPixel& p : Image.Pixels)
            p |= 0xFF000000u;
}

// Sentinel for data without a file header, where the pixels follow the colour table and their
// position is known only once the header is read.
constexpr std::size_t AfterColours = SIZE_MAX;

// The pixels of a DIB whose header starts at 0 of R; PixelsAt is where the
// colour bits begin, or AfterColours.
TImageData DecodeDibAt(const TReaderView& R, std::size_t PixelsAt, bool WithMask) {
    const std::uint32_t headerSize = R.U32(0);
    Int64 width = 0, height = 0;
    std::uint32_t bpp = 0, compression = BI_RGB, colorsUsed = 0;
    std::size_t paletteAt = 0, entrySize = 4;
    std::uint32_t masks[4] = {0, 0, 0, 0};
    // The 12-byte header has 16-bit fields and three-byte palette entries. It has no compression
    // or colour count field, so those keep their defaults of BI_RGB and 0.
    if (headerSize == 12) {
        width = R.U16(4);
        height = static_cast<std::int16_t>(R.U16(6));
        bpp = R.U16(10);
        paletteAt = 12;
        entrySize = 3;
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
               headerSize == 124) {
        // Fails early when the header claims more bytes than the data holds.
        R.Need(0, headerSize);
        width = R.I32(4);
        height = R.I32(8);
        bpp = R.U16(14);
        compression = R.U32(16);
        colorsUsed = R.U32(32);
        paletteAt = headerSize;
        if (headerSize >= 52) {
            masks[0] = R.U32(40);
            masks[1] = R.U32(44);
            masks[2] = R.U32(48);
        }
        if (headerSize >= 56) masks[3] = R.U32(52);
        // A 40-byte header has no room for masks, so they follow it and push the colours back:
        // with BI_BITFIELDS the palette starts at 40 + 12 = 52. The longer headers hold the masks
        // inside, and paletteAt stays at headerSize.
        if (headerSize == 40 && (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS)) {
            const int n = compression == BI_ALPHABITFIELDS ? 4 : 3;
            for (int i = 0; i < n; ++i)
                masks[i] = R.U32(40 + 4 * static_cast<std::size_t>(i));
            paletteAt += 4 * static_cast<std::size_t>(n);
        }
    } else {
        R.Fail("has an unsupported header of " + IntToStr(headerSize) + " bytes");
    }

    if (compression == BI_RLE8 || compression == BI_RLE4)
        R.Fail("is compressed, which is not supported");
    if (compression != BI_RGB && compression != BI_BITFIELDS && compression != BI_ALPHABITFIELDS)
        R.Fail("uses compression " + IntToStr(compression) + ", which is not supported");
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        R.Fail("has " + IntToStr(bpp) + " bits per pixel, which is not supported");
    // Past this point any bit-field image has 16 or 32 bits, the two depths whose pixels go
    // through TChannel.
    if (compression != BI_RGB && bpp != 16 && bpp != 32)
        R.Fail("has bit fields at " + IntToStr(bpp) + " bits per pixel");

    // A negative height marks rows stored from the top down. Height is an Int64, so negating even
    // INT32_MIN does not overflow.
    const bool topDown = height < 0;
    if (topDown) height = -height;
    // With a mask the header's height counts colour rows and mask rows together: 64 means a
    // picture 32 rows high.
    if (WithMask) {
        if (height % 2 != 0) R.Fail("has a mask of odd height");
        height /= 2;
    }
    // Must come before the stride arithmetic and the pixel allocation, which rely on a positive,
    // bounded width and height.
    CheckImageSize(width, height, "Bitmap");

    // Colours.
    std::vector<TPixel> palette;
    if (bpp <= 8) {
        const std::uint32_t full = 1u << bpp;
        // More colours than the depth can index are refused, which also keeps the table at 256
        // entries or fewer.
        if (colorsUsed > full)
            R.Fail("has " + IntToStr(colorsUsed) + " colours for " + IntToStr(bpp) +
                   " bits per pixel");
        // A count of 0 stands for the full table, so 4 bits per pixel gives 16 entries.
        const std::uint32_t count = colorsUsed ? colorsUsed : full;
        R.Need(paletteAt, std::size_t{count} * entrySize);
        for (std::uint32_t i = 0; i < count; ++i) {
            const Byte* e = R.At(paletteAt + i * entrySize);
            palette.push_back(Opaque(e[2], e[1], e[0]));
        }
    }
    // Images above 8 bits may still carry a colour table. It is not read, but its size counts when
    // the pixels are found by position.
    const std::size_t colorBytes =
        bpp <= 8 ? palette.size() * entrySize : std::size_t{colorsUsed} * entrySize;
    if (PixelsAt == AfterColours) PixelsAt = paletteAt + colorBytes;

    TImageData img;
    img.Width = static_cast<Integer>(width);
    img.Height = static_cast<Integer>(height);
    img.BitsPerPixel = static_cast<Integer>(bpp);
    // Indexes beyond the file's colours show black; the palette grows to hold it.
    img.Palette = std::move(palette);
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits need 15 bytes, and (120 +
    // 31) / 32 * 4 gives 16.
    const std::size_t stride = static_cast<std::size_t>((width * bpp + 31) / 32 * 4);
    const std::size_t maskStride = static_cast<std::size_t>((width + 31) / 32 * 4);
    // Checking the whole pixel area here, and the mask area below, is what lets the row loops use
    // unchecked pointers from At.
    R.Need(PixelsAt, stride * static_cast<std::size_t>(height));
    if (WithMask)
        R.Need(PixelsAt + stride * static_cast<std::size_t>(height),
               maskStride * static_cast<std::size_t>(height));
    img.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));

    // Uncompressed 16-bit pixels are 5-5-5 with no alpha mask. At 32 bits the fourth byte is read
    // as alpha for now, and SettleAlpha decides later whether it meant anything.
    if (compression == BI_RGB && bpp == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (compression == BI_RGB && bpp == 32)
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF, masks[3] = 0xFF000000;
    if ((bpp == 16 || bpp == 32) && !(masks[0] | masks[1] | masks[2]))
        R.Fail("has empty bit fields");
    const TChannel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);

    for (Integer y = 0; y < img.Height; ++y) {
        // Pixels are kept top row first, so a bottom-up file is read from its last row: in 10
        // rows, y = 0 reads file row 9.
        const std::size_t fileRow =
            topDown ? static_cast<std::size_t>(y) : static_cast<std::size_t>(img.Height - 1 - y);
        const Byte* row = R.At(PixelsAt + fileRow * stride);
        TPixel* out = img.Pixels.data() + static_cast<std::size_t>(y) * img.Width;
        for (Integer x = 0; x < img.Width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            TPixel p = 0;
            if (bpp <= 8) {
                const std::size_t bit = ux * bpp;
                // Pixels fill each byte from its high bits. At 4 bits, x = 1 starts at bit 4, so
                // the shift is 8 - 4 - 4 = 0 and the low nibble is taken.
                const unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // Growing to the full 2^bpp entries happens at most once, since no index can
                // exceed that size.
                if (index >= img.Palette.size())
                    img.Palette.resize(std::size_t{1} << bpp, 0xFF000000u);
                p = img.Palette[index];
            } else if (bpp == 24) {
                const Byte* b = row + ux * 3;
                p = Opaque(b[2], b[1], b[0]);
            } else {
                const std::uint32_t v =
                    bpp == 16 ? std::uint32_t{row[ux * 2]} | (std::uint32_t{row[ux * 2 + 1]} << 8)
                              : std::uint32_t{row[ux * 4]} | (std::uint32_t{row[ux * 4 + 1]} << 8) |
                                    (std::uint32_t{row[ux * 4 + 2]} << 16) |
                                    (std::uint32_t{row[ux * 4 + 3]} << 24);
                // Without an alpha mask the pixel is opaque; alpha.Get alone would return 0 and
                // make it invisible.
                p = (red.Get(v) << 16) | (green.Get(v) << 8) | blue.Get(v) |
                    ((alpha.Bits ? alpha.Get(v) : 255u) << 24);
            }
            out[x] = p;
        }
    }
    if (bpp == 16 || bpp == 32) SettleAlpha(img);
    // Alpha needs 32 bits to survive saving.
    if (img.HasAlpha) img.BitsPerPixel = 32;

    if (WithMask) {
        // Set mask bits make pixels transparent, unless the colours carry alpha.
        const std::size_t maskAt = PixelsAt + stride * static_cast<std::size_t>(height);
        // Must run after SettleAlpha, whose verdict decides between the colours' own alpha and the
        // mask.
        bool useMask = !img.HasAlpha;
        for (Integer y = 0; useMask && y < img.Height; ++y) {
            const std::size_t fileRow = topDown ? static_cast<std::size_t>(y)
                                                : static_cast<std::size_t>(img.Height - 1 - y);
            const Byte* row = R.At(maskAt + fileRow * maskStride);
            TPixel* out = img.Pixels.data() + static_cast<std::size_t>(y) * img.Width;
            // Mask bits also run from the high bit: x = 10 tests bit 0x20 of byte 1.
            for (Integer x = 0; x < img.Width; ++x)
                if (row[x / 8] & (0x80 >> (x % 8))) out[x] = 0;
        }
        if (useMask) img.HasAlpha = true;
    }
    return img;
}

} // namespace

// Returns an empty palette for depths other than 1, 4 and 8. The 8-bit one adds up to 256: 16
// plain colours, a 6 x 6 x 6 cube of 216 and 24 greys.
std::vector<TPixel> StandardPalette(Integer Bits) {
    static constexpr TPixel plain[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                         0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                         0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<TPixel> p;
    if (Bits == 1) {
        p = {0x000000, 0xFFFFFF};
    } else if (Bits == 4) {
        p.assign(std::begin(plain), std::end(plain));
    } else if (Bits == 8) {
        p.assign(std::begin(plain), std::end(plain));
        for (TPixel r = 0; r < 6; ++r)
            for (TPixel g = 0; g < 6; ++g)
                for (TPixel b = 0; b < 6; ++b)
                    p.push_back((r * 51 << 16) | (g * 51 << 8) | (b * 51));
        for (TPixel i = 1; i <= 24; ++i) {
            // The greys run from 10 (i = 1) to 244 (i = 24), leaving out black and white, which
            // the plain colours already hold.
            const TPixel v = i * 255 / 25;
            p.push_back((v << 16) | (v << 8) | v);
        }
    }
    // The tables above are written without alpha, so it is set here for all entries at once.
    for (TPixel& c : p)
        c |= 0xFF000000u;
    return p;
}

// Finds the entry with the smallest squared RGB distance, ignoring alpha. Of equally near entries
// the lowest index wins, and an empty palette gives 0. Answers are cached by colour without
// looking at FPalette again, so the palette must not change while a mapper is in use.
unsigned TPaletteMapper::IndexOf(TPixel P) {
    P &= 0xFFFFFF;
    if (auto it = FCache.find(P); it != FCache.end()) return it->second;
    unsigned best = 0;
    Int64 bestDistance = INT64_MAX;
    for (unsigned i = 0; i < FPalette.size(); ++i) {
        Int64 distance = 0;
        for (int shift : {16, 8, 0}) {
            const Int64 d = Int64{(P >> shift) & 0xFF} - Int64{(FPalette[i] >> shift) & 0xFF};
            distance += d * d;
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    FCache.emplace(P, best);
    return best;
}

void CheckImageSize(Int64 Width, Int64 Height, const char* Kind) {
    if (Width <= 0 || Height <= 0)
        throw EInvalidGraphic(String(Kind) + " has an invalid size of " + IntToStr(Width) + " x " +
                              IntToStr(Height));
    // The area is multiplied only after both sides have passed MaxImageDimension, so the product
    // stays bounded.
    if (Width > MaxImageDimension || Height > MaxImageDimension || Width * Height > MaxImagePixels)
        throw EInvalidGraphic(String(Kind) + " of " + IntToStr(Width) + " x " + IntToStr(Height) +
                              " pixels is too large");
}

// Unlike CheckImageSize this accepts zero sizes, for an empty picture, and raises
// EInvalidGraphicOperation, since the size comes from the caller and not from a file.
void ResizeImage(TSurface& Surface, Integer Width, Integer Height, TPixel Fill, const char* Kind) {
    if (Width < 0 || Height < 0 ||
        (Width > 0 && Height > 0 &&
         (Width > MaxImageDimension || Height > MaxImageDimension ||
          Int64{Width} * Height > MaxImagePixels)))
        throw EInvalidGraphicOperation(String(Kind) + " size " + IntToStr(Width) + " x " +
                                       IntToStr(Height) + " is invalid");
    // The new surface is built completely before the old one is replaced, so an exception here
    // leaves Surface as it was.
    TSurface next(Width, Height, Fill);
    const Integer w = std::min(Width, Surface.Width()), h = std::min(Height, Surface.Height());
    // Copied row by row because the two surfaces have different row lengths when the width
    // changes.
    for (Integer y = 0; y < h && w > 0; ++y)
        std::copy_n(Surface.Pixels() + static_cast<std::size_t>(y) * Surface.Width(), w,
                    next.Pixels() + static_cast<std::size_t>(y) * next.Width());
    Surface = std::move(next);
}

TImageData DecodeDib(const Byte* Data, std::size_t Size, bool WithMask) {
    return DecodeDibAt(TReaderView(Data, Size, "Bitmap"), AfterColours, WithMask);
}

TImageData DecodeBmp(const Byte* Data, std::size_t Size) {
    TReaderView file(Data, Size, "Bitmap");
    if (Size < 2 || Data[0] != 'B' || Data[1] != 'M') file.Fail("is not a BMP file");
    // Also ensures Size is at least 18, so Size - 14 below cannot wrap.
    file.Need(14, 4);
    const std::uint32_t pixelsAt = file.U32(10);
    if (pixelsAt < 14 || pixelsAt > Size) file.Fail("has its pixels outside the file");
    // The second reader starts at the DIB header, so the file offset loses the 14 bytes of the
    // file header: 54 becomes 40.
    return DecodeDibAt(TReaderView(Data + 14, Size - 14, "Bitmap"), pixelsAt - 14, false);
}

// Image.Pixels must hold Width * Height pixels; the size check covers only the dimensions.
std::vector<Byte> EncodeBmp(const TImageData& Image) {
    CheckImageSize(Image.Width, Image.Height, "Bitmap");
    Integer bpp = Image.BitsPerPixel;
    // Other depths, 16 included, are written as 32 bits.
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24) bpp = 32;
    std::vector<TPixel> palette;
    if (bpp <= 8) {
        palette = Image.Palette;
        // The table is held between 2 and 2^bpp entries, padded with black or cut. An empty
        // palette becomes black and white.
        palette.resize(
            std::min<std::size_t>(std::max<std::size_t>(palette.size(), 2), std::size_t{1} << bpp),
            0xFF000000u);
        if (Image.Palette.empty()) palette[1] = 0xFFFFFFFFu;
    }
    const std::size_t stride =
        (static_cast<std::size_t>(Image.Width) * static_cast<std::size_t>(bpp) + 31) / 32 * 4;
    // With 256 colours the pixels start at 14 + 40 + 1024 = 1078.
    const std::size_t pixelsAt = 14 + 40 + palette.size() * 4;
    const std::size_t total = pixelsAt + stride * static_cast<std::size_t>(Image.Height);
    // The zero fill matters: it supplies the row padding and the header fields not set below, and
    // the packed pixels are ORed into it.
    std::vector<Byte> out(total, 0);
    auto put16 = [&](std::size_t At, std::uint32_t V) {
        out[At] = static_cast<Byte>(V);
        out[At + 1] = static_cast<Byte>(V >> 8);
    };
    auto put32 = [&](std::size_t At, std::uint32_t V) {
        put16(At, V & 0xFFFF);
        put16(At + 2, V >> 16);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<std::uint32_t>(total));
    put32(10, static_cast<std::uint32_t>(pixelsAt));
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(Image.Width));
    put32(22, static_cast<std::uint32_t>(Image.Height)); // bottom-up
    put16(26, 1);
    put16(28, static_cast<std::uint32_t>(bpp));
    put32(34, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(Image.Height)));
    put32(38, 3780); // 96 pixels per inch
    put32(42, 3780);
    put32(46, static_cast<std::uint32_t>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i)
        put32(54 + i * 4, palette[i] & 0xFFFFFF);

    TPaletteMapper mapper(palette);
    for (Integer y = 0; y < Image.Height; ++y) {
        Byte* row = out.data() + pixelsAt + static_cast<std::size_t>(Image.Height - 1 - y) * stride;
        const TPixel* in = Image.Pixels.data() + static_cast<std::size_t>(y) * Image.Width;
        for (Integer x = 0; x < Image.Width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            const TPixel p = in[x];
            if (bpp <= 8) {
                const std::size_t bit = ux * static_cast<std::size_t>(bpp);
                // At 1 bit, x = 3 shifts its index by 8 - 1 - 3 = 4. The index fits the depth
                // because the palette was cut to 2^bpp entries.
                row[bit / 8] |= static_cast<Byte>(mapper.IndexOf(p)
                                                  << (8 - bpp - static_cast<Integer>(bit % 8)));
            } else {
                Byte* b = row + ux * static_cast<std::size_t>(bpp / 8);
                b[0] = static_cast<Byte>(p);
                b[1] = static_cast<Byte>(p >> 8);
                b[2] = static_cast<Byte>(p >> 16);
                if (bpp == 32) b[3] = static_cast<Byte>(p >> 24);
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------- cursors

TImageData DecodeCursorImage(const Byte* Data, std::size_t Size) {
    // A cursor entry holds either a PNG or a DIB with no file header, whose height includes the
    // mask.
    if (IsPng(Data, Size)) return DecodePng(Data, Size);
    return DecodeDib(Data, Size, true);
}

TCursorFileImage DecodeCursorFile(const Byte* Data, std::size_t Size, Integer PreferredSize) {
    TReaderView r(Data, Size, "Cursor");
    if (r.U16(0) != 0 || r.U16(2) != 2) r.Fail("is not a cursor file");
    const std::uint16_t count = r.U16(4);
    if (count == 0) r.Fail("holds no image");
    // Covers the whole directory, so the loop may read Data directly.
    r.Need(6, std::size_t{count} * 16);
    // The entry closest to the preferred size; the later one of equals wins
    // when it has more colours.
    std::size_t best = 0;
    Integer bestDistance = INT32_MAX, bestColors = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t e = 6 + i * 16;
        // Width is one byte, so 256 is stored as 0. A colour count of 0 is likewise ranked as 256,
        // above any stated count.
        const Integer w = Data[e] ? Data[e] : 256;
        const Integer colors = Data[e + 2] ? Data[e + 2] : 256;
        const Integer distance = std::abs(w - PreferredSize);
        if (distance < bestDistance || (distance == bestDistance && colors > bestColors)) {
            best = e;
            bestDistance = distance;
            bestColors = colors;
        }
    }
    const std::uint32_t bytes = r.U32(best + 8), offset = r.U32(best + 12);
    // Offset and length come from the file and must be checked before At hands out the pointer.
    r.Need(offset, bytes);
    TCursorFileImage result;
    result.Image = DecodeCursorImage(r.At(offset), bytes);
    // In a cursor entry, bytes 4 and 6 hold the hot spot. It is kept inside the decoded image: 40
    // in a picture 32 wide becomes 31.
    result.HotSpot = {std::min<Integer>(r.U16(best + 4), result.Image.Width - 1),
                      std::min<Integer>(r.U16(best + 6), result.Image.Height - 1)};
    return result;
}

} // namespace vcl::detail
