/*
 * Holds an image as full TPixel values whatever its pixel format; the format decides the depth it
 * saves at and whether a palette limits its colours. Loading decodes BMP data into a TImageData
 * that SetImage takes over, and saving builds one from the surface for the encoder. The canvas is
 * made on first use and draws straight into the surface, so each method that replaces the
 * surface's pixels must hand the canvas a new view. Changes made through the setters end in
 * Changed.
 */
#include "vcl/graphics/Bitmap.h"

#include "vcl/graphics/ImageCodecs.h"

#include <algorithm>

namespace vcl {

VCL_ENUM_TYPEINFO(TPixelFormat, "pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit",
                  "pf24bit", "pf32bit", "pfCustom")
VCL_ENUM_TYPEINFO(TAlphaFormat, "afIgnored", "afDefined", "afPremultiplied")
VCL_ENUM_TYPEINFO(TTransparentMode, "tmAuto", "tmFixed")

VCL_IMPLEMENT_CLASS(TBitmap, "TBitmap", )

namespace {

// All bits set, opaque white: the fill passed along when the image is resized.
constexpr TPixel NewPixel = 0xFFFFFFFFu;

Integer PaletteBits(TPixelFormat F) {
    switch (F) {
    case TPixelFormat::pf1bit:
        return 1;
    case TPixelFormat::pf4bit:
        return 4;
    case TPixelFormat::pf8bit:
        return 8;
    default:
        return 0;
    }
}

// The depth a bitmap saves at.
Integer FileBits(TPixelFormat F) {
    // Palette formats keep their own depth. The 15, 16 and 24 bit formats save at 24, and the
    // rest, pfDevice and pfCustom included, at 32.
    if (const Integer bits = PaletteBits(F)) return bits;
    const bool narrow =
        F == TPixelFormat::pf15bit || F == TPixelFormat::pf16bit || F == TPixelFormat::pf24bit;
    return narrow ? 24 : 32;
}

// Depths not listed, 32 among them, become pf32bit.
TPixelFormat FormatOfBits(Integer Bits) {
    switch (Bits) {
    case 1:
        return TPixelFormat::pf1bit;
    case 4:
        return TPixelFormat::pf4bit;
    case 8:
        return TPixelFormat::pf8bit;
    case 16:
        return TPixelFormat::pf16bit;
    case 24:
        return TPixelFormat::pf24bit;
    default:
        return TPixelFormat::pf32bit;
    }
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(Integer AWidth, Integer AHeight) { SetSize(AWidth, AHeight); }

TBitmap::~TBitmap() = default;

void TBitmap::Assign(const TPersistent* Source) {
    auto* b = dynamic_cast<const TBitmap*>(Source);
    if (!b) {
        inherited::Assign(Source);
        return;
    }
    if (b == this) return;
    // A copy of its own, since Assign below takes the vector over and the source must keep its
    // pixels.
    std::vector<TPixel> pixels(b->FSurface.Pixels(),
                               b->FSurface.Pixels() +
                                   static_cast<std::size_t>(b->Width()) * b->Height());
    FSurface.Assign(b->Width(), b->Height(), std::move(pixels));
    FPixelFormat = b->FPixelFormat;
    FPalette = b->FPalette;
    FAlphaFormat = b->FAlphaFormat;
    FTransparentColor = b->FTransparentColor;
    FTransparentMode = b->FTransparentMode;
    if (FCanvas) FCanvas->SetSurface(FSurface.View());
    SetTransparent(b->Transparent());
    Changed();
}

void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
    if (AWidth == Width() && AHeight == Height()) return;
    detail::ResizeImage(FSurface, AWidth, AHeight, NewPixel, "Bitmap");
    // The canvas still has the view of the old size and storage; drawing through it without this
    // would miss the resized surface.
    if (FCanvas) FCanvas->SetSurface(FSurface.View());
    Changed();
}

TCanvas* TBitmap::Canvas() {
    if (!FCanvas) FCanvas = std::make_unique<TCanvas>(FSurface.View());
    return FCanvas.get();
}

TPixel* TBitmap::ScanLine(Integer Row) {
    // The const overload does the range check; casting its result is sound because this object is
    // not const here.
    return const_cast<TPixel*>(static_cast<const TBitmap*>(this)->ScanLine(Row));
}

const TPixel* TBitmap::ScanLine(Integer Row) const {
    if (Row < 0 || Row >= Height())
        throw EInvalidGraphicOperation("Scan line index " + IntToStr(Row) + " out of range");
    // Rows lie end to end with no padding: in a bitmap 10 pixels wide, row 3 starts at pixel 30.
    // Writes through the pointer bypass Quantize and do not call Changed.
    return FSurface.Pixels() + static_cast<std::size_t>(Row) * Width();
}

// Replaces each pixel by the mapper's choice for the current palette, in place, so the earlier
// colours cannot be recovered by going back to a deeper format.
void TBitmap::Quantize() {
    if (FPalette.empty()) return;
    detail::TPaletteMapper mapper(FPalette);
    TPixel* p = FSurface.Pixels();
    for (std::size_t i = 0, n = static_cast<std::size_t>(Width()) * Height(); i < n; ++i)
        p[i] = mapper.Map(p[i]);
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
    if (Value == FPixelFormat) return;
    FPixelFormat = Value;
    const Integer bits = PaletteBits(Value);
    // A palette that still fits is kept. From pf4bit to pf8bit, 16 colours stay as they are; from
    // pf8bit to pf4bit, 256 colours exceed 1 << 4 = 16 and the standard palette takes over.
    if (!bits)
        FPalette.clear();
    else if (FPalette.empty() || FPalette.size() > (std::size_t{1} << bits))
        FPalette = detail::StandardPalette(bits);
    Quantize();
    Changed();
}

void TBitmap::SetPalette(std::vector<TPixel> Colors) {
    const Integer bits = PaletteBits(FPixelFormat);
    if (!bits)
        throw EInvalidGraphicOperation("Only bitmaps of 8 bits per pixel or fewer have a palette");
    // Fewer colours than the depth allows are accepted, but at least one is needed: pf4bit takes 1
    // to 16. The checks come before any change, so a refused palette leaves the bitmap as it was.
    if (Colors.empty() || Colors.size() > (std::size_t{1} << bits))
        throw EInvalidGraphicOperation(
            "A palette of " + IntToStr(static_cast<Int64>(Colors.size())) +
            " colours does not fit " + IntToStr(bits) + " bits per pixel");
    // Forces the top byte, the alpha, to full so that mapped pixels come out opaque.
    for (TPixel& c : Colors)
        c |= 0xFF000000u;
    FPalette = std::move(Colors);
    Quantize();
    Changed();
}

// Converts no pixels; it only changes how Draw composes a pf32bit image.
void TBitmap::SetAlphaFormat(TAlphaFormat Value) {
    if (Value == FAlphaFormat) return;
    FAlphaFormat = Value;
    Changed();
}

TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == TTransparentMode::tmFixed || Empty()) return FTransparentColor;
    // In automatic mode the first pixel of the last row is the key: (0, 2) in a bitmap 4 wide and
    // 3 high. It is read on each call, so drawing over that pixel changes the key.
    return PixelToColor(FSurface.Pixel(0, Height() - 1));
}

void TBitmap::SetTransparentColor(TColor Value) {
    FTransparentColor = Value;
    // clDefault means no fixed colour and returns to automatic mode.
    FTransparentMode = Value == clDefault ? TTransparentMode::tmAuto : TTransparentMode::tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
    if (Value == FTransparentMode) return;
    FTransparentMode = Value;
    if (Value == TTransparentMode::tmAuto) FTransparentColor = clDefault;
    Changed();
}

void TBitmap::SetImage(detail::TImageData&& Image) {
    FSurface.Assign(Image.Width, Image.Height, std::move(Image.Pixels));
    FPixelFormat = FormatOfBits(Image.BitsPerPixel);
    // Relies on FPixelFormat set just above; a palette that comes with a deeper image is dropped,
    // so only palette formats carry one.
    FPalette = PaletteBits(FPixelFormat) ? std::move(Image.Palette) : std::vector<TPixel>();
    FAlphaFormat = Image.HasAlpha ? TAlphaFormat::afDefined : TAlphaFormat::afIgnored;
    if (FCanvas) FCanvas->SetSurface(FSurface.View());
    Changed();
}

void TBitmap::LoadFromData(const void* Data, std::size_t Size) {
    // Decoding finishes before SetImage touches anything, so an exception from the decoder leaves
    // the current image in place.
    SetImage(detail::DecodeBmp(static_cast<const Byte*>(Data), Size));
}

std::vector<Byte> TBitmap::SaveToData() const {
    if (Empty()) throw EInvalidGraphicOperation("An empty bitmap cannot be saved");
    detail::TImageData image;
    image.Width = Width();
    image.Height = Height();
    image.BitsPerPixel = FileBits(FPixelFormat);
    image.Palette = FPalette;
    image.Pixels.assign(FSurface.Pixels(),
                        FSurface.Pixels() + static_cast<std::size_t>(Width()) * Height());
    return detail::EncodeBmp(image);
}

void TBitmap::Draw(TCanvas& ACanvas, const TRect& Rect) const {
    // The view type wants a writable pointer even though the bitmap is only the source here.
    const TSurfaceView view{const_cast<TPixel*>(FSurface.Pixels()), Width(), Height(), Width()};
    // The colour key comes first: a transparent bitmap is drawn keyed even when it also has an
    // alpha format. Alpha counts only at pf32bit, and everything else is copied.
    if (Transparent()) {
        ACanvas.DrawPixels(Rect, view, TPixelCompose::Keyed, ColorToPixel(TransparentColor()));
    } else if (FPixelFormat == TPixelFormat::pf32bit && FAlphaFormat != TAlphaFormat::afIgnored) {
        ACanvas.DrawPixels(Rect, view,
                           FAlphaFormat == TAlphaFormat::afDefined
                               ? TPixelCompose::Blend
                               : TPixelCompose::BlendPremultiplied);
    } else {
        ACanvas.DrawPixels(Rect, view, TPixelCompose::Copy);
    }
}

} // namespace vcl
