// A device context: where a canvas draws (a surface, or nothing for the screen's
// measuring context), its clip, its origin and its text alignment.
#pragma once

#include "vcl/Windows.h"
#include "vcl/graphics/Surface.h"

#include <vector>

namespace vcl {

class TCanvas;

struct TDeviceContext {
    TSurfaceView Surface; // empty: the context measures and draws nothing
    TPoint Origin;        // surface position of logical (0, 0)
    TRect Clip;           // in surface pixels, always inside the surface
    Cardinal TextAlign = TA_LEFT | TA_TOP;
    TPoint CurrentPosition;    // logical
    TCanvas* Canvas = nullptr; // the canvas attached to this context, if any

    TDeviceContext();
    explicit TDeviceContext(const TSurfaceView& View);

    // Targets View with the whole of it visible and the origin at its corner;
    // forgets saved states.
    void SetSurface(const TSurfaceView& View);
    // Narrows the clip to R (logical coordinates); false when nothing stays visible.
    bool IntersectClip(const TRect& R);
    // Logical rectangle to surface pixels, without overflow.
    TRect ToSurface(const TRect& R) const;
    // The clip in logical coordinates.
    TRect LogicalClip() const;
    bool Visible() const { return Clip.Right > Clip.Left && Clip.Bottom > Clip.Top; }

    Integer Save();
    bool Restore(Integer SavedDC);

private:
    struct TState {
        TPoint Origin;
        TRect Clip;
        Cardinal TextAlign;
    };
    std::vector<TState> FSaved;
};

} // namespace vcl
