// TBitmap: a picture of 32-bit pixels with a canvas, loaded from and saved to
// BMP files at the depth its PixelFormat names.
#pragma once

#include "vcl/graphics/Graphic.h"

#include <memory>
#include <span>

namespace vcl {

namespace detail {
struct TImageData;
}

enum class TPixelFormat : std::uint8_t {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};
VCL_DECLARE_TYPEINFO(TPixelFormat);

// What the fourth byte of a 32-bit pixel means when the bitmap is drawn.
enum class TAlphaFormat : std::uint8_t { afIgnored, afDefined, afPremultiplied };
VCL_DECLARE_TYPEINFO(TAlphaFormat);

// tmAuto takes the transparent colour from the bottom-left pixel.
enum class TTransparentMode : std::uint8_t { tmAuto, tmFixed };
VCL_DECLARE_TYPEINFO(TTransparentMode);

class TBitmap : public TGraphic {
    VCL_CLASS(TBitmap, TGraphic)
public:
    TBitmap();
    TBitmap(Integer AWidth, Integer AHeight);
    ~TBitmap() override;

    void Assign(const TPersistent* Source) override;

    bool Empty() const override { return FSurface.Width() == 0 || FSurface.Height() == 0; }
    Integer Width() const override { return FSurface.Width(); }
    Integer Height() const override { return FSurface.Height(); }
    // Keeps the pixels that stay inside; new pixels are opaque white.
    void SetSize(Integer AWidth, Integer AHeight) override;

    // The canvas that draws on the bitmap's pixels.
    TCanvas* Canvas();

    // Row Row of the pixels: always 32 bits per pixel (0xAARRGGBB), whatever
    // the format the bitmap saves in. Raises EInvalidGraphicOperation outside the bitmap.
    TPixel* ScanLine(Integer Row);
    const TPixel* ScanLine(Integer Row) const;
    TSurfaceView View() { return FSurface.View(); }

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    // Formats of 8 bits or fewer take a standard palette (unless the current one
    // fits) and map every pixel to its nearest colour.
    void SetPixelFormat(TPixelFormat Value);
    // The colours of a 1, 4 or 8 bit bitmap.
    std::span<const TPixel> Palette() const { return FPalette; }
    void SetPalette(std::vector<TPixel> Colors);
    TAlphaFormat AlphaFormat() const { return FAlphaFormat; }
    void SetAlphaFormat(TAlphaFormat Value);

    TColor TransparentColor() const;
    // Fixes the colour (tmFixed); clDefault goes back to tmAuto.
    void SetTransparentColor(TColor Value);
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode Value);

    void LoadFromData(const void* Data, std::size_t Size) override;
    std::vector<Byte> SaveToData() const override;

    // Takes the pixels of a decoded picture.
    void SetImage(detail::TImageData&& Image);

protected:
    void Draw(TCanvas& ACanvas, const TRect& Rect) const override;

private:
    void Quantize();

    TSurface FSurface;
    TPixelFormat FPixelFormat = TPixelFormat::pfDevice;
    std::vector<TPixel> FPalette;
    TAlphaFormat FAlphaFormat = TAlphaFormat::afIgnored;
    TColor FTransparentColor = clDefault;
    TTransparentMode FTransparentMode = TTransparentMode::tmAuto;
    std::unique_ptr<TCanvas> FCanvas;
};

} // namespace vcl
