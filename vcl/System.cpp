#include "vcl/System.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace vcl {

bool PtInRect(const TRect& R, const TPoint& P) {
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

bool IsRectEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

bool InflateRect(TRect& R, Integer DX, Integer DY) {
    R.Left = WrapSub(R.Left, DX);
    R.Top = WrapSub(R.Top, DY);
    R.Right = WrapAdd(R.Right, DX);
    R.Bottom = WrapAdd(R.Bottom, DY);
    return true;
}

bool OffsetRect(TRect& R, Integer DX, Integer DY) {
    R.Left = WrapAdd(R.Left, DX);
    R.Right = WrapAdd(R.Right, DX);
    R.Top = WrapAdd(R.Top, DY);
    R.Bottom = WrapAdd(R.Bottom, DY);
    return true;
}

bool IntersectRect(TRect& Dest, const TRect& A, const TRect& B) {
    TRect r{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
            std::min(A.Bottom, B.Bottom)};
    if (IsRectEmpty(r)) {
        Dest = {};
        return false;
    }
    Dest = r;
    return true;
}

bool UnionRect(TRect& Dest, const TRect& A, const TRect& B) {
    if (IsRectEmpty(A)) {
        Dest = IsRectEmpty(B) ? TRect{} : B;
    } else if (IsRectEmpty(B)) {
        Dest = A;
    } else {
        Dest = {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                std::max(A.Bottom, B.Bottom)};
    }
    return !IsRectEmpty(Dest);
}

Int64 Round(double X) {
    const double r = std::nearbyint(X); // default rounding mode: halves to even
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        throw EInvalidOp("Invalid floating point operation");
    return static_cast<Int64>(r);
}

} // namespace vcl
