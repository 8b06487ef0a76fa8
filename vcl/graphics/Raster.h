// Pixel operations under the canvas: combining a pen with what it covers,
// filling spans, blending coverage and alpha. Callers clip first.
#pragma once

#include "vcl/graphics/GraphicsObjects.h"
#include "vcl/graphics/Surface.h"

#include <algorithm>
#include <cwchar>

namespace vcl::detail {

constexpr TPixel OpaqueAlpha = 0xFF000000u;
constexpr TPixel RgbMask = 0x00FFFFFFu;

// The pen modes that read the destination keep its alpha; the others paint opaque.
constexpr bool ReadsDestination(TPenMode Mode) {
    return Mode != TPenMode::pmBlack && Mode != TPenMode::pmWhite && Mode != TPenMode::pmCopy &&
           Mode != TPenMode::pmNotCopy;
}

constexpr TPixel Combine(TPenMode Mode, TPixel P, TPixel D) {
    TPixel r = 0;
    switch (Mode) {
    case TPenMode::pmBlack:
        r = 0;
        break;
    case TPenMode::pmWhite:
        r = ~0u;
        break;
    case TPenMode::pmNop:
        r = D;
        break;
    case TPenMode::pmNot:
        r = ~D;
        break;
    case TPenMode::pmCopy:
        r = P;
        break;
    case TPenMode::pmNotCopy:
        r = ~P;
        break;
    case TPenMode::pmMergePenNot:
        r = P | ~D;
        break;
    case TPenMode::pmMaskPenNot:
        r = P & ~D;
        break;
    case TPenMode::pmMergeNotPen:
        r = ~P | D;
        break;
    case TPenMode::pmMaskNotPen:
        r = ~P & D;
        break;
    case TPenMode::pmMerge:
        r = P | D;
        break;
    case TPenMode::pmNotMerge:
        r = ~(P | D);
        break;
    case TPenMode::pmMask:
        r = P & D;
        break;
    case TPenMode::pmNotMask:
        r = ~(P & D);
        break;
    case TPenMode::pmXor:
        r = P ^ D;
        break;
    case TPenMode::pmNotXor:
        r = ~(P ^ D);
        break;
    }
    return (r & RgbMask) | (ReadsDestination(Mode) ? (D & OpaqueAlpha) : OpaqueAlpha);
}

// Count pixels from P become Color: the C library's wide fill is the
// fastest store loop the machine has.
inline void FillPixels(TPixel* P, std::size_t Count, TPixel Color) {
    static_assert(sizeof(wchar_t) == sizeof(TPixel));
    // Short spans (frames, separators, glyph bars) are cheaper stored in place than called.
    if (Count < 16) {
        for (std::size_t i = 0; i < Count; ++i)
            P[i] = Color;
        return;
    }
    std::wmemset(reinterpret_cast<wchar_t*>(P), static_cast<wchar_t>(Color), Count);
}

// Pixels [X0, X1) of Row become Color combined by Mode (a mode other than pmCopy).
inline void CombineSpan(TPixel* Row, Integer X0, Integer X1, TPixel Color, TPenMode Mode) {
    for (Integer x = X0; x < X1; ++x)
        Row[x] = Combine(Mode, Color, Row[x]);
}

// Pixels [X0, X1) of Row become Color combined by Mode. Kept small, so that the
// copy every fill and frame takes is inlined where it is drawn.
inline void FillSpan(TPixel* Row, Integer X0, Integer X1, TPixel Color, TPenMode Mode) {
    if (X1 <= X0) return;
    if (Mode == TPenMode::pmCopy)
        FillPixels(Row + X0, static_cast<std::size_t>(X1 - X0), Color | OpaqueAlpha);
    else
        CombineSpan(Row, X0, X1, Color, Mode);
}

// a * b / 255, rounded, for bytes.
constexpr std::uint32_t MulDiv255(std::uint32_t A, std::uint32_t B) {
    std::uint32_t t = A * B + 128;
    return (t + (t >> 8)) >> 8;
}

// (x * a + y * (255 - a)) / 255, rounded, for two channels packed 16 bits apart.
constexpr std::uint32_t LerpPacked(std::uint32_t X, std::uint32_t Y, std::uint32_t A) {
    const std::uint32_t t = X * A + Y * (255 - A) + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Source colour S over destination D with the source's straight alpha A
// (0..255); alpha composes the same way, as if the source alpha were 255.
constexpr TPixel BlendOver(TPixel D, TPixel S, std::uint32_t A) {
    if (A == 0) return D;
    if (A == 255) return S | OpaqueAlpha;
    S |= OpaqueAlpha;
    return LerpPacked(S & 0x00FF00FFu, D & 0x00FF00FFu, A) |
           (LerpPacked((S >> 8) & 0x00FF00FFu, (D >> 8) & 0x00FF00FFu, A) << 8);
}

// Premultiplied source over destination.
constexpr TPixel BlendPremultiplied(TPixel D, TPixel S) {
    const std::uint32_t a = S >> 24;
    if (a == 255) return S;
    const std::uint32_t na = 255 - a;
    auto ch = [&](int shift) {
        return std::min<std::uint32_t>(255,
                                       ((S >> shift) & 0xFF) + MulDiv255((D >> shift) & 0xFF, na))
               << shift;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

} // namespace vcl::detail
