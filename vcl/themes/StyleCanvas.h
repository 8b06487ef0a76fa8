// The canvas a style draws with on a device context: the one attached to it,
// with its brush and font colour put back afterwards, or a temporary one.
#pragma once

#include "vcl/Graphics.h"

#include <optional>

namespace vcl::detail {

class TStyleCanvas {
public:
    // Clip (logical coordinates) narrows the drawing when given.
    TStyleCanvas(HDC DC, const TRect* Clip);
    ~TStyleCanvas();
    TStyleCanvas(const TStyleCanvas&) = delete;
    TStyleCanvas& operator=(const TStyleCanvas&) = delete;

    // Null when there is no context to draw on.
    TCanvas* Canvas() const { return FCanvas; }

private:
    HDC FDC;
    TCanvas* FCanvas = nullptr;
    std::optional<TCanvas> FOwn;
    TBrush FBrush;
    TColor FFontColor = clNone;
    Integer FSaved = 0;
};

} // namespace vcl::detail
