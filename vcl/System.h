// Basic types of the run-time layer: integers, strings, points and rectangles,
// sets, wrap-around arithmetic and rounding.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace vcl {

using Integer = std::int32_t;
using Cardinal = std::uint32_t;
using Word = std::uint16_t;
using Byte = std::uint8_t;
using ShortInt = std::int8_t;
using SmallInt = std::int16_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using NativeInt = std::intptr_t;
using NativeUInt = std::uintptr_t;
using Extended = double;

// UTF-8 text.
using String = std::string;
// One character as the user typed it.
using Char = char32_t;

struct TPoint {
    Integer X = 0;
    Integer Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    Integer cx = 0;
    Integer cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// A rectangle; Right and Bottom lie outside it (half-open).
struct TRect {
    Integer Left = 0;
    Integer Top = 0;
    Integer Right = 0;
    Integer Bottom = 0;

    Integer Width() const { return Right - Left; }
    Integer Height() const { return Bottom - Top; }
    TPoint TopLeft() const { return {Left, Top}; }
    TPoint BottomRight() const { return {Right, Bottom}; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(Integer X, Integer Y) { return {X, Y}; }
constexpr TRect Rect(Integer Left, Integer Top, Integer Right, Integer Bottom) {
    return {Left, Top, Right, Bottom};
}
constexpr TRect Bounds(Integer Left, Integer Top, Integer Width, Integer Height) {
    return {Left, Top, Left + Width, Top + Height};
}

// Left <= X < Right and Top <= Y < Bottom. These run for every control that paints
// or invalidates, so they are defined inline below.
inline bool PtInRect(const TRect& R, const TPoint& P);
inline bool IsRectEmpty(const TRect& R);
inline bool InflateRect(TRect& R, Integer DX, Integer DY);
inline bool OffsetRect(TRect& R, Integer DX, Integer DY);
// Both return false (and an empty Dest) when the result is empty.
inline bool IntersectRect(TRect& Dest, const TRect& A, const TRect& B);
bool UnionRect(TRect& Dest, const TRect& A, const TRect& B);

// A set of enumerators of E (up to 64 of them).
template <class E> class TSet {
    static_assert(std::is_enum_v<E>);

public:
    using Bits = std::uint64_t;

    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> Items) {
        for (E e : Items)
            FBits |= Bit(e);
    }
    static constexpr TSet FromBits(Bits B) {
        TSet s;
        s.FBits = B;
        return s;
    }
    constexpr Bits ToBits() const { return FBits; }

    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr TSet& Include(E e) {
        FBits |= Bit(e);
        return *this;
    }
    constexpr TSet& Exclude(E e) {
        FBits &= ~Bit(e);
        return *this;
    }
    constexpr TSet& operator<<(E e) { return Include(e); }
    constexpr TSet& operator>>(E e) { return Exclude(e); }
    constexpr bool Empty() const { return FBits == 0; }

    constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
    constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
    constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
    constexpr TSet& operator+=(TSet o) { return *this = *this + o; }
    constexpr TSet& operator-=(TSet o) { return *this = *this - o; }
    friend constexpr bool operator==(TSet, TSet) = default;

private:
    static constexpr Bits Bit(E e) { return Bits{1} << static_cast<unsigned>(e); }
    Bits FBits = 0;
};

// Sums that wrap around at the ends of the 32-bit range, without undefined behaviour.
constexpr Integer WrapAdd(Integer A, Integer B) {
    return static_cast<Integer>(static_cast<std::uint32_t>(A) + static_cast<std::uint32_t>(B));
}
constexpr Integer WrapSub(Integer A, Integer B) {
    return static_cast<Integer>(static_cast<std::uint32_t>(A) - static_cast<std::uint32_t>(B));
}

inline bool PtInRect(const TRect& R, const TPoint& P) {
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

inline bool IsRectEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

inline bool InflateRect(TRect& R, Integer DX, Integer DY) {
    R = {WrapSub(R.Left, DX), WrapSub(R.Top, DY), WrapAdd(R.Right, DX), WrapAdd(R.Bottom, DY)};
    return true;
}

inline bool OffsetRect(TRect& R, Integer DX, Integer DY) {
    R = {WrapAdd(R.Left, DX), WrapAdd(R.Top, DY), WrapAdd(R.Right, DX), WrapAdd(R.Bottom, DY)};
    return true;
}

inline bool IntersectRect(TRect& Dest, const TRect& A, const TRect& B) {
    const TRect r{A.Left > B.Left ? A.Left : B.Left, A.Top > B.Top ? A.Top : B.Top,
                  A.Right < B.Right ? A.Right : B.Right, A.Bottom < B.Bottom ? A.Bottom : B.Bottom};
    if (IsRectEmpty(r)) {
        Dest = {};
        return false;
    }
    Dest = r;
    return true;
}

// Rounds halves to the even neighbour; raises EInvalidOp when out of range.
Int64 Round(double X);

struct TClassInfo;
// A class reference: the class's type information.
using TClass = const TClassInfo*;

// Declares the class information of a class derived from TObject. Put it first in
// the class body; the source file gives the table with VCL_IMPLEMENT_CLASS.
#define VCL_CLASS(Class, Base)                                                                     \
public:                                                                                            \
    using inherited = Base;                                                                        \
    static ::vcl::TClass StaticClass();                                                            \
    ::vcl::TClass ClassType() const override { return StaticClass(); }                             \
                                                                                                   \
private:

// The root of every class with class information.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static TClass StaticClass();
    virtual TClass ClassType() const { return StaticClass(); }
    String ClassName() const;
    bool InheritsFrom(TClass AClass) const;
};

template <class T> TClass ClassOf() { return T::StaticClass(); }

// True when Class is AClass or derives from it.
bool ClassInheritsFrom(TClass Class, TClass AClass);
const String& ClassNameOf(TClass Class);

[[noreturn]] void RaiseInvalidCast();

// Checked cast: nullptr stays nullptr, an object of another class raises EInvalidCast.
template <class T, class U> T* As(U* Obj) {
    if (!Obj) return nullptr;
    if (auto* r = dynamic_cast<T*>(Obj)) return r;
    RaiseInvalidCast();
}

} // namespace vcl
