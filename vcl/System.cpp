/*
 * Holds the rectangle union and the rounding that the header leaves out of line.
 */
#include "vcl/System.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace vcl {

bool UnionRect(TRect& Dest, const TRect& A, const TRect& B) {
    // An empty operand is ignored, so its coordinates cannot stretch the result.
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
    // Negated so that NaN fails too; 2^63 itself is excluded because Int64 ends one below it.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        throw EInvalidOp("Invalid floating point operation");
    return static_cast<Int64>(r);
}

} // namespace vcl
