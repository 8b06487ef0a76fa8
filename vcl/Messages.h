// Window and control messages: the message record, its typed views and the
// message numbers the platform uses.
#pragma once

#include "vcl/System.h"

namespace vcl {

using WPARAM = NativeUInt;
using LPARAM = NativeInt;
using LRESULT = NativeInt;
// A window: the application hands one out when a windowed control creates it.
struct HWND__;
using HWND = HWND__*;

// A message as controls receive it. Handlers read the arguments through the typed
// views below and answer through Result.
struct TMessage {
    Cardinal Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// Packing of two 16-bit halves, as mouse positions and sizes travel in LParam.
constexpr LPARAM MakeLParam(Integer Low, Integer High) {
    return static_cast<LPARAM>(
        static_cast<Int64>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(High)) << 16) |
                           static_cast<std::uint16_t>(Low)));
}
constexpr WPARAM MakeWParam(Integer Low, Integer High) {
    return static_cast<WPARAM>(static_cast<std::uint32_t>(MakeLParam(Low, High)));
}
constexpr Word LoWord(NativeUInt V) { return static_cast<Word>(V & 0xFFFF); }
constexpr Word HiWord(NativeUInt V) { return static_cast<Word>((V >> 16) & 0xFFFF); }
// The signed halves of a packed point.
constexpr SmallInt LoSmall(NativeUInt V) { return static_cast<SmallInt>(LoWord(V)); }
constexpr SmallInt HiSmall(NativeUInt V) { return static_cast<SmallInt>(HiWord(V)); }
constexpr LPARAM PointToLParam(const TPoint& P) { return MakeLParam(P.X, P.Y); }
constexpr TPoint LParamToPoint(LPARAM L) {
    return {LoSmall(static_cast<NativeUInt>(L)), HiSmall(static_cast<NativeUInt>(L))};
}

// ---------------------------------------------------------------- window messages

inline constexpr Cardinal WM_NULL = 0x0000;
inline constexpr Cardinal WM_CREATE = 0x0001;
inline constexpr Cardinal WM_DESTROY = 0x0002;
inline constexpr Cardinal WM_MOVE = 0x0003;
inline constexpr Cardinal WM_SIZE = 0x0005;
inline constexpr Cardinal WM_ACTIVATE = 0x0006;
inline constexpr Cardinal WM_SETFOCUS = 0x0007;
inline constexpr Cardinal WM_KILLFOCUS = 0x0008;
inline constexpr Cardinal WM_ENABLE = 0x000A;
inline constexpr Cardinal WM_SETTEXT = 0x000C;
inline constexpr Cardinal WM_GETTEXT = 0x000D;
inline constexpr Cardinal WM_PAINT = 0x000F;
inline constexpr Cardinal WM_CLOSE = 0x0010;
inline constexpr Cardinal WM_QUIT = 0x0012;
inline constexpr Cardinal WM_ERASEBKGND = 0x0014;
inline constexpr Cardinal WM_SHOWWINDOW = 0x0018;
inline constexpr Cardinal WM_CANCELMODE = 0x001F;
inline constexpr Cardinal WM_SETCURSOR = 0x0020;
inline constexpr Cardinal WM_MOUSEACTIVATE = 0x0021;
inline constexpr Cardinal WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr Cardinal WM_NCHITTEST = 0x0084;
inline constexpr Cardinal WM_GETDLGCODE = 0x0087;
inline constexpr Cardinal WM_KEYDOWN = 0x0100;
inline constexpr Cardinal WM_KEYUP = 0x0101;
inline constexpr Cardinal WM_CHAR = 0x0102;
inline constexpr Cardinal WM_SYSKEYDOWN = 0x0104;
inline constexpr Cardinal WM_SYSKEYUP = 0x0105;
inline constexpr Cardinal WM_SYSCHAR = 0x0106;
inline constexpr Cardinal WM_TIMER = 0x0113;
inline constexpr Cardinal WM_MOUSEFIRST = 0x0200;
inline constexpr Cardinal WM_MOUSEMOVE = 0x0200;
inline constexpr Cardinal WM_LBUTTONDOWN = 0x0201;
inline constexpr Cardinal WM_LBUTTONUP = 0x0202;
inline constexpr Cardinal WM_LBUTTONDBLCLK = 0x0203;
inline constexpr Cardinal WM_RBUTTONDOWN = 0x0204;
inline constexpr Cardinal WM_RBUTTONUP = 0x0205;
inline constexpr Cardinal WM_RBUTTONDBLCLK = 0x0206;
inline constexpr Cardinal WM_MBUTTONDOWN = 0x0207;
inline constexpr Cardinal WM_MBUTTONUP = 0x0208;
inline constexpr Cardinal WM_MBUTTONDBLCLK = 0x0209;
inline constexpr Cardinal WM_MOUSEWHEEL = 0x020A;
inline constexpr Cardinal WM_MOUSELAST = 0x020A;
inline constexpr Cardinal WM_CAPTURECHANGED = 0x0215;
inline constexpr Cardinal WM_MOUSELEAVE = 0x02A3;
inline constexpr Cardinal WM_USER = 0x0400;

// WM_SIZE kinds.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_SETCURSOR hit-test codes.
inline constexpr Integer HTNOWHERE = 0;
inline constexpr Integer HTCLIENT = 1;

// WM_GETDLGCODE answers: which keys a control wants instead of the dialog.
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
inline constexpr LRESULT DLGC_STATIC = 0x0100;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// One notch of the mouse wheel.
inline constexpr Integer WHEEL_DELTA = 120;

// ---------------------------------------------------------------- control messages

inline constexpr Cardinal CM_BASE = 0xB000;
inline constexpr Cardinal CM_ACTIVATE = CM_BASE + 0;
inline constexpr Cardinal CM_DEACTIVATE = CM_BASE + 1;
inline constexpr Cardinal CM_GOTFOCUS = CM_BASE + 2;
inline constexpr Cardinal CM_LOSTFOCUS = CM_BASE + 3;
inline constexpr Cardinal CM_CANCELMODE = CM_BASE + 4;
inline constexpr Cardinal CM_DIALOGKEY = CM_BASE + 5;
inline constexpr Cardinal CM_DIALOGCHAR = CM_BASE + 6;
inline constexpr Cardinal CM_FOCUSCHANGED = CM_BASE + 7;
inline constexpr Cardinal CM_PARENTFONTCHANGED = CM_BASE + 8;
inline constexpr Cardinal CM_PARENTCOLORCHANGED = CM_BASE + 9;
inline constexpr Cardinal CM_HITTEST = CM_BASE + 10;
inline constexpr Cardinal CM_VISIBLECHANGED = CM_BASE + 11;
inline constexpr Cardinal CM_ENABLEDCHANGED = CM_BASE + 12;
inline constexpr Cardinal CM_COLORCHANGED = CM_BASE + 13;
inline constexpr Cardinal CM_FONTCHANGED = CM_BASE + 14;
inline constexpr Cardinal CM_CURSORCHANGED = CM_BASE + 15;
inline constexpr Cardinal CM_TEXTCHANGED = CM_BASE + 18;
inline constexpr Cardinal CM_MOUSEENTER = CM_BASE + 19;
inline constexpr Cardinal CM_MOUSELEAVE = CM_BASE + 20;
inline constexpr Cardinal CM_SHOWINGCHANGED = CM_BASE + 25;
inline constexpr Cardinal CM_ENTER = CM_BASE + 26;
inline constexpr Cardinal CM_EXIT = CM_BASE + 27;
inline constexpr Cardinal CM_DESIGNHITTEST = CM_BASE + 28;
inline constexpr Cardinal CM_WANTSPECIALKEY = CM_BASE + 30;
inline constexpr Cardinal CM_RELEASE = CM_BASE + 33;
inline constexpr Cardinal CM_SHOWHINTCHANGED = CM_BASE + 34;
inline constexpr Cardinal CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
inline constexpr Cardinal CM_TABSTOPCHANGED = CM_BASE + 40;
inline constexpr Cardinal CM_CONTROLLISTCHANGE = CM_BASE + 44;
inline constexpr Cardinal CM_CHILDKEY = CM_BASE + 46;
inline constexpr Cardinal CM_RECREATEWND = CM_BASE + 51;
inline constexpr Cardinal CM_INVALIDATE = CM_BASE + 52;
inline constexpr Cardinal CM_CONTROLCHANGE = CM_BASE + 54;

// ---------------------------------------------------------------- typed views

// The arguments of a key message: the key code (which a handler may change) and
// the key data (bit 29: Alt held; bit 30: the key was already down).
class TWMKey {
public:
    explicit TWMKey(TMessage& M) : FM(M) {}
    Word CharCode() const { return static_cast<Word>(FM.WParam); }
    void SetCharCode(Word Value) { FM.WParam = Value; }
    Integer KeyData() const { return static_cast<Integer>(FM.LParam); }
    LRESULT& Result() { return FM.Result; }

private:
    TMessage& FM;
};

// WM_CHAR: the character typed, a code point.
class TWMChar {
public:
    explicit TWMChar(TMessage& M) : FM(M) {}
    Char CharCode() const { return static_cast<Char>(FM.WParam); }
    void SetCharCode(Char Value) { FM.WParam = Value; }
    Integer KeyData() const { return static_cast<Integer>(FM.LParam); }

private:
    TMessage& FM;
};

// Mouse buttons and moves, CM_DESIGNHITTEST: the MK_ key flags and the position
// in the receiving control's client coordinates.
class TWMMouse {
public:
    explicit TWMMouse(TMessage& M) : FM(M) {}
    Integer Keys() const { return static_cast<Integer>(FM.WParam); }
    SmallInt XPos() const { return LoSmall(static_cast<NativeUInt>(FM.LParam)); }
    SmallInt YPos() const { return HiSmall(static_cast<NativeUInt>(FM.LParam)); }
    TPoint Pos() const { return {XPos(), YPos()}; }
    LRESULT& Result() { return FM.Result; }

private:
    TMessage& FM;
};

// WM_MOUSEWHEEL: key flags and the signed delta in WParam, the screen position in LParam.
class TWMMouseWheel {
public:
    explicit TWMMouseWheel(TMessage& M) : FM(M) {}
    Integer Keys() const { return LoWord(FM.WParam); }
    SmallInt WheelDelta() const { return HiSmall(FM.WParam); }
    TPoint Pos() const { return LParamToPoint(FM.LParam); }
    LRESULT& Result() { return FM.Result; }

private:
    TMessage& FM;
};

// WM_SIZE: the kind of change and the new client size.
class TWMSize {
public:
    explicit TWMSize(TMessage& M) : FM(M) {}
    Integer SizeType() const { return static_cast<Integer>(FM.WParam); }
    Word Width() const { return LoWord(static_cast<NativeUInt>(FM.LParam)); }
    Word Height() const { return HiWord(static_cast<NativeUInt>(FM.LParam)); }

private:
    TMessage& FM;
};

// WM_SETCURSOR: the window under the mouse, the hit-test code and the mouse
// message that caused it. A handler that set a cursor answers 1.
class TWMSetCursor {
public:
    explicit TWMSetCursor(TMessage& M) : FM(M) {}
    HWND CursorWnd() const { return reinterpret_cast<HWND>(FM.WParam); }
    SmallInt HitTest() const { return LoSmall(static_cast<NativeUInt>(FM.LParam)); }
    Word MouseMsg() const { return HiWord(static_cast<NativeUInt>(FM.LParam)); }
    LRESULT& Result() { return FM.Result; }

private:
    TMessage& FM;
};

} // namespace vcl
