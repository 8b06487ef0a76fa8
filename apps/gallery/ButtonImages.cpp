#include "ButtonImages.h"

#include <vcl/Graphics.h>

#include <algorithm>
#include <cmath>

namespace gallery {

using namespace vcl;

namespace {

// Samples per pixel along each axis: 4 x 4 give 17 levels of coverage.
constexpr int Samples = 4;

struct TBadge {
    TPixel Fill; // 0xRRGGBB
    TButtonImage Sign;
};

// Whether (x, y), in units of the badge's radius around its centre, lies on the sign.
bool OnSign(TButtonImage Sign, double X, double Y) {
    const double bar = 0.17; // half the stroke
    const double arm = 0.55; // half a bar's length
    const bool across = std::abs(Y) <= bar && std::abs(X) <= arm;
    const bool upright = std::abs(X) <= bar && std::abs(Y) <= arm;
    // Triangles pointing along +x, their tip at 0.5, their base at -0.35.
    auto pointing = [](double Along, double Side) {
        return Along <= 0.5 && Along >= -0.35 && std::abs(Side) <= (0.5 - Along) * 0.75;
    };
    switch (Sign) {
    case TButtonImage::Minus:
        return across;
    case TButtonImage::Plus:
        return across || upright;
    case TButtonImage::Right:
        return pointing(X + 0.05, Y);
    case TButtonImage::Left:
        return pointing(-X + 0.05, Y);
    case TButtonImage::Down:
        return pointing(Y + 0.05, X);
    case TButtonImage::Up:
        return pointing(-Y + 0.05, X);
    }
    return false;
}

TPixel Mix(TPixel A, TPixel B, double T) {
    auto channel = [&](int Shift) {
        const double a = (A >> Shift) & 0xFF, b = (B >> Shift) & 0xFF;
        return static_cast<TPixel>(std::lround(a + (b - a) * T)) << Shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// Draws one badge into Cell of Bitmap: coverage of the disc gives the alpha,
// coverage of the sign mixes white into the fill.
void DrawBadge(TBitmap& Bitmap, const TRect& Cell, const TBadge& Badge) {
    const double w = Cell.Width(), h = Cell.Height();
    const double radius = std::min(w, h) / 2.0 - 0.5;
    for (Integer y = Cell.Top; y < Cell.Bottom; ++y) {
        TPixel* row = Bitmap.ScanLine(y);
        for (Integer x = Cell.Left; x < Cell.Right; ++x) {
            int inDisc = 0, inSign = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    const double px = (x - Cell.Left) + (sx + 0.5) / Samples - w / 2.0;
                    const double py = (y - Cell.Top) + (sy + 0.5) / Samples - h / 2.0;
                    if (px * px + py * py > radius * radius) continue;
                    ++inDisc;
                    if (OnSign(Badge.Sign, px / radius, py / radius)) ++inSign;
                }
            if (inDisc == 0) {
                row[x] = 0;
                continue;
            }
            const TPixel colour = Mix(Badge.Fill, 0xFFFFFF, double(inSign) / inDisc);
            const auto alpha = static_cast<TPixel>(255 * inDisc / (Samples * Samples));
            row[x] = alpha << 24 | colour;
        }
    }
}

} // namespace

void AddButtonImages(TCustomImageList& Images) {
    static constexpr TBadge Badges[] = {
        {0xD64541, TButtonImage::Minus}, {0x2EA043, TButtonImage::Plus},
        {0x0078D7, TButtonImage::Left},  {0x0078D7, TButtonImage::Right},
        {0x8957E5, TButtonImage::Down},  {0x8957E5, TButtonImage::Up},
    };
    const Integer w = Images.Width(), h = Images.Height();
    TBitmap strip(w * static_cast<Integer>(std::size(Badges)), h);
    strip.SetPixelFormat(TPixelFormat::pf32bit);
    strip.SetAlphaFormat(TAlphaFormat::afDefined);
    for (std::size_t i = 0; i < std::size(Badges); ++i)
        DrawBadge(strip, Bounds(static_cast<Integer>(i) * w, 0, w, h), Badges[i]);
    Images.Add(&strip, nullptr);
}

} // namespace gallery
