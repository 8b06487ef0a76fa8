// A block of 32-bit pixels that canvases draw into and window systems present.
#pragma once

#include "vcl/System.h"

#include <cstdint>
#include <vector>

namespace vcl {

// One pixel: 0xAARRGGBB in a 32-bit word (blue first in memory), the order that
// window systems and image files take directly. Opaque pixels have alpha 255.
using TPixel = std::uint32_t;

// Pixels of Width x Height, row after row, Stride pixels apart.
struct TSurfaceView {
    TPixel* Pixels = nullptr;
    Integer Width = 0;
    Integer Height = 0;
    Integer Stride = 0;

    TPixel* Row(Integer Y) const { return Pixels + static_cast<std::ptrdiff_t>(Y) * Stride; }
};

// A surface that owns its pixels.
class TSurface {
public:
    TSurface() = default;
    TSurface(Integer Width, Integer Height, TPixel Fill = 0xFF000000u) {
        Resize(Width, Height, Fill);
    }
    void Resize(Integer Width, Integer Height, TPixel Fill = 0xFF000000u) {
        FWidth = Width > 0 ? Width : 0;
        FHeight = Height > 0 ? Height : 0;
        FPixels.assign(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), Fill);
    }
    // Takes Pixels (Width x Height, row after row) as the surface's own.
    void Assign(Integer Width, Integer Height, std::vector<TPixel>&& Pixels) {
        const bool fits =
            Width > 0 && Height > 0 &&
            Pixels.size() == static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height);
        FWidth = fits ? Width : 0;
        FHeight = fits ? Height : 0;
        FPixels = fits ? std::move(Pixels) : std::vector<TPixel>();
    }
    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    TSurfaceView View() { return {FPixels.data(), FWidth, FHeight, FWidth}; }
    TPixel* Pixels() { return FPixels.data(); }
    const TPixel* Pixels() const { return FPixels.data(); }
    TPixel Pixel(Integer X, Integer Y) const {
        return FPixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) +
                       static_cast<std::size_t>(X)];
    }

private:
    std::vector<TPixel> FPixels;
    Integer FWidth = 0;
    Integer FHeight = 0;
};

} // namespace vcl
