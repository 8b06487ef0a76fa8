/*
 * Keeps the drawing state for a surface. Callers work in logical coordinates, which Origin shifts
 * to surface pixels; the clip is stored in surface pixels, so moving the origin leaves it in
 * place. Save and Restore stack origin, clip and alignment.
 */
#include "vcl/graphics/DeviceContext.h"

#include <algorithm>

namespace vcl {

namespace {
Integer Clamp32(Int64 V) {
    return static_cast<Integer>(std::clamp<Int64>(V, INT32_MIN, INT32_MAX));
}
} // namespace

TDeviceContext::TDeviceContext() = default;

TDeviceContext::TDeviceContext(const TSurfaceView& View) : TDeviceContext() { SetSurface(View); }

void TDeviceContext::SetSurface(const TSurfaceView& View) {
    Surface = View;
    if (!Surface.Pixels || Surface.Width <= 0 || Surface.Height <= 0) Surface = {};
    Origin = {};
    Clip = {0, 0, Surface.Width, Surface.Height};
    CurrentPosition = {};
    FSaved.clear();
}

TRect TDeviceContext::ToSurface(const TRect& R) const {
    // Added in 64 bits, then clamped: Right = INT32_MAX with Origin.X = 10 stays INT32_MAX instead
    // of overflowing.
    return {Clamp32(Int64{R.Left} + Origin.X), Clamp32(Int64{R.Top} + Origin.Y),
            Clamp32(Int64{R.Right} + Origin.X), Clamp32(Int64{R.Bottom} + Origin.Y)};
}

TRect TDeviceContext::LogicalClip() const {
    if (!Visible()) return {};
    return {Clamp32(Int64{Clip.Left} - Origin.X), Clamp32(Int64{Clip.Top} - Origin.Y),
            Clamp32(Int64{Clip.Right} - Origin.X), Clamp32(Int64{Clip.Bottom} - Origin.Y)};
}

bool TDeviceContext::IntersectClip(const TRect& R) {
    // With Origin.X = 10 and a clip of 0..100, an R of 50..200 becomes 60..210 and leaves 60..100.
    TRect s = ToSurface(R);
    if (IsRectEmpty(R) || !IntersectRect(Clip, Clip, s)) Clip = {};
    return Visible();
}

Integer TDeviceContext::Save() {
    FSaved.push_back({Origin, Clip, TextAlign});
    return static_cast<Integer>(FSaved.size());
}

bool TDeviceContext::Restore(Integer SavedDC) {
    const auto depth = static_cast<Integer>(FSaved.size());
    // Negative values count back from the newest state: at depth 3, -1 gives 3 and -3 gives 1.
    // Zero is refused.
    const Integer target = SavedDC < 0 ? depth + SavedDC + 1 : SavedDC;
    if (target < 1 || target > depth) return false;
    const TState& s = FSaved[static_cast<std::size_t>(target - 1)];
    Origin = s.Origin;
    Clip = s.Clip;
    TextAlign = s.TextAlign;
    // Drops the restored state and those saved after it.
    FSaved.resize(static_cast<std::size_t>(target - 1));
    return true;
}

} // namespace vcl
