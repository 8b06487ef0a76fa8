// Geometry of the package's controls in 64 bits. Sizes, button widths and bar
// values may take any 32-bit value, so sums of them are computed wider; a
// coordinate beyond the 32-bit range is held at its end, far outside every
// canvas, and draws what the exact one would.
#pragma once

#include <vcl/System.h>

#include <algorithm>
#include <cstdint>

inline vcl::Integer MvCoord(vcl::Int64 V) {
    return static_cast<vcl::Integer>(std::clamp<vcl::Int64>(V, INT32_MIN, INT32_MAX));
}

inline vcl::TRect MvRect(vcl::Int64 Left, vcl::Int64 Top, vcl::Int64 Right, vcl::Int64 Bottom) {
    return vcl::Rect(MvCoord(Left), MvCoord(Top), MvCoord(Right), MvCoord(Bottom));
}
