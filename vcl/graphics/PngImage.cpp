/*
 * Keeps a decoded image as 32-bit straight-alpha pixels in one surface and converts it to and from
 * PNG data and bitmaps. Loading decodes into a separate buffer that the surface then takes over,
 * and saving hands a copy of the pixels to the encoder. Assign turns a bitmap's transparent colour
 * or missing alpha into real alpha, and AssignTo goes the other way. Changes made through these
 * methods end in Changed, but writing through ScanLine does not.
 */
#include "vcl/graphics/PngImage.h"

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/ImageCodecs.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TPngImage, "TPngImage", )

namespace {

// Needs W * H pixels lying in one run from P, rows in order without gaps.
std::vector<TPixel> CopyPixels(const TPixel* P, Integer W, Integer H) {
    return {P, P + static_cast<std::size_t>(W) * static_cast<std::size_t>(H)};
}

} // namespace

TPngImage::TPngImage() = default;

TPngImage::~TPngImage() = default;

void TPngImage::Assign(const TPersistent* Source) {
    if (auto* png = dynamic_cast<const TPngImage*>(Source)) {
        if (png == this) return;
        FSurface.Assign(png->Width(), png->Height(),
                        CopyPixels(png->FSurface.Pixels(), png->Width(), png->Height()));
        Changed();
    } else if (auto* bmp = dynamic_cast<const TBitmap*>(Source)) {
        // An empty bitmap has no row 0 to ask for, so it yields an empty vector, and the surface
        // becomes empty.
        std::vector<TPixel> pixels =
            bmp->Empty() ? std::vector<TPixel>()
                         : CopyPixels(bmp->ScanLine(0), bmp->Width(), bmp->Height());
        const bool alpha = bmp->PixelFormat() == TPixelFormat::pf32bit &&
                           bmp->AlphaFormat() == TAlphaFormat::afDefined;
        const TPixel key = ColorToPixel(bmp->TransparentColor()) & 0xFFFFFF;
        // The transparent colour wins over the bitmap's own alpha. With key 0xFF00FF, 0xFFFF00FF
        // becomes 0 and 0x00102030 becomes 0xFF102030. Without a key or defined alpha, pixels are
        // made opaque, as their top byte has no meaning.
        for (TPixel& p : pixels) {
            if (bmp->Transparent())
                p = (p & 0xFFFFFF) == key ? 0 : (p | 0xFF000000u);
            else if (!alpha)
                p |= 0xFF000000u;
        }
        FSurface.Assign(bmp->Width(), bmp->Height(), std::move(pixels));
        Changed();
    } else {
        inherited::Assign(Source);
    }
}

void TPngImage::AssignTo(TPersistent* Dest) const {
    auto* bmp = dynamic_cast<TBitmap*>(Dest);
    if (!bmp) {
        inherited::AssignTo(Dest);
        return;
    }
    detail::TImageData image;
    image.Width = Width();
    image.Height = Height();
    image.Pixels = CopyPixels(FSurface.Pixels(), Width(), Height());
    image.HasAlpha = Transparent();
    image.BitsPerPixel = 32;
    bmp->SetImage(std::move(image));
}

void TPngImage::SetSize(Integer AWidth, Integer AHeight) {
    if (AWidth == Width() && AHeight == Height()) return;
    detail::ResizeImage(FSurface, AWidth, AHeight, 0, "Image");
    Changed();
}

// Scans the pixels on each call up to the first one that is not opaque; an empty image gives
// false.
bool TPngImage::Transparent() const {
    const TPixel* p = FSurface.Pixels();
    return std::any_of(p, p + static_cast<std::size_t>(Width()) * Height(),
                       [](TPixel x) { return (x >> 24) != 255; });
}

TPixel* TPngImage::ScanLine(Integer Row) {
    return const_cast<TPixel*>(static_cast<const TPngImage*>(this)->ScanLine(Row));
}

const TPixel* TPngImage::ScanLine(Integer Row) const {
    if (Row < 0 || Row >= Height())
        throw EInvalidGraphicOperation("Scan line index " + IntToStr(Row) + " out of range");
    return FSurface.Pixels() + static_cast<std::size_t>(Row) * Width();
}

TSurfaceView TPngImage::View() const {
    return {const_cast<TPixel*>(FSurface.Pixels()), Width(), Height(), Width()};
}

void TPngImage::LoadFromData(const void* Data, std::size_t Size) {
    // Decoding throws before the surface is touched, so bad data leaves the old image.
    detail::TImageData image = detail::DecodePng(static_cast<const Byte*>(Data), Size);
    FSurface.Assign(image.Width, image.Height, std::move(image.Pixels));
    Changed();
}

std::vector<Byte> TPngImage::SaveToData() const {
    if (Empty()) throw EInvalidGraphicOperation("An empty image cannot be saved");
    detail::TImageData image;
    image.Width = Width();
    image.Height = Height();
    image.Pixels = CopyPixels(FSurface.Pixels(), Width(), Height());
    return detail::EncodePng(image);
}

void TPngImage::Draw(TCanvas& ACanvas, const TRect& Rect) const {
    ACanvas.DrawPixels(Rect, View(), TPixelCompose::Blend);
}

} // namespace vcl
