// Decoders and encoders of the picture formats: BMP (and the device-independent
// bitmaps inside cursors), PNG through libpng, and cursor files. Decoders take
// untrusted bytes: they check every size against the data before reading and
// raise EInvalidGraphic with what is wrong.
#pragma once

#include "vcl/graphics/Surface.h"

#include <span>
#include <unordered_map>
#include <vector>

namespace vcl::detail {

// Pictures larger than this are refused before anything is allocated.
constexpr Integer MaxImageDimension = 32768;
constexpr Int64 MaxImagePixels = Int64{1} << 26;

// A decoded picture.
struct TImageData {
    Integer Width = 0;
    Integer Height = 0;
    std::vector<TPixel> Pixels;  // Width x Height, top row first, straight alpha
    Integer BitsPerPixel = 32;   // as the file stored it
    std::vector<TPixel> Palette; // the file's colours, for 1, 4 and 8 bits per pixel
    bool HasAlpha = false;       // some pixel is not fully opaque
};

// The standard colours of 1, 4 and 8 bit pictures: black and white; the
// sixteen plain colours; those sixteen, a 6 x 6 x 6 cube and greys.
std::vector<TPixel> StandardPalette(Integer Bits);

// Finds the nearest palette colour of pixels (by squared distance), caching
// the answers since pictures repeat few colours.
class TPaletteMapper {
public:
    explicit TPaletteMapper(std::span<const TPixel> Palette) : FPalette(Palette) {}
    unsigned IndexOf(TPixel P);
    TPixel Map(TPixel P) { return FPalette.empty() ? P : (FPalette[IndexOf(P)] | 0xFF000000u); }

private:
    std::span<const TPixel> FPalette;
    std::unordered_map<TPixel, unsigned> FCache;
};

// Checks a picture's size; raises EInvalidGraphic naming Kind when it is out of range.
void CheckImageSize(Int64 Width, Int64 Height, const char* Kind);

// Resizes a picture's pixels to Width x Height, keeping those that stay inside
// and filling the new ones; raises EInvalidGraphicOperation naming Kind for a
// size out of range.
void ResizeImage(TSurface& Surface, Integer Width, Integer Height, TPixel Fill, const char* Kind);

// A BMP file: 1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed (or with bit fields).
TImageData DecodeBmp(const Byte* Data, std::size_t Size);
// A BMP file of Image at Image.BitsPerPixel (1, 4 and 8 with Image.Palette,
// pixels mapped to their nearest palette colour; 24; 32 otherwise).
std::vector<Byte> EncodeBmp(const TImageData& Image);

// A device-independent bitmap: its header, colours and pixels. A cursor's
// image (WithMask) counts a one-bit transparency mask below the colours in the
// header's height.
TImageData DecodeDib(const Byte* Data, std::size_t Size, bool WithMask);

bool IsPng(const Byte* Data, std::size_t Size);
// True colour with or without alpha, grey, and palettes with a transparency table.
TImageData DecodePng(const Byte* Data, std::size_t Size);
// Eight bits per channel, with alpha when some pixel needs it.
std::vector<Byte> EncodePng(const TImageData& Image);

// One image of a cursor: a DIB with its mask, or PNG data.
TImageData DecodeCursorImage(const Byte* Data, std::size_t Size);

// A cursor file: the image closest to Size pixels wide (the most colours among
// equals) and its hot spot.
struct TCursorFileImage {
    TImageData Image;
    TPoint HotSpot;
};
TCursorFileImage DecodeCursorFile(const Byte* Data, std::size_t Size, Integer PreferredSize);

} // namespace vcl::detail
