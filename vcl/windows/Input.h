// The input half of the operating-system calls: virtual key codes, mouse key
// flags, shift states, the keyboard and mouse state, and the beep.
#pragma once

#include "vcl/Messages.h"
#include "vcl/TypInfo.h"

namespace vcl {

// ---------------------------------------------------------------- virtual keys

inline constexpr Word VK_LBUTTON = 0x01;
inline constexpr Word VK_RBUTTON = 0x02;
inline constexpr Word VK_CANCEL = 0x03;
inline constexpr Word VK_MBUTTON = 0x04;
inline constexpr Word VK_BACK = 0x08;
inline constexpr Word VK_TAB = 0x09;
inline constexpr Word VK_CLEAR = 0x0C;
inline constexpr Word VK_RETURN = 0x0D;
inline constexpr Word VK_SHIFT = 0x10;
inline constexpr Word VK_CONTROL = 0x11;
inline constexpr Word VK_MENU = 0x12; // Alt
inline constexpr Word VK_PAUSE = 0x13;
inline constexpr Word VK_CAPITAL = 0x14;
inline constexpr Word VK_ESCAPE = 0x1B;
inline constexpr Word VK_SPACE = 0x20;
inline constexpr Word VK_PRIOR = 0x21; // Page Up
inline constexpr Word VK_NEXT = 0x22;  // Page Down
inline constexpr Word VK_END = 0x23;
inline constexpr Word VK_HOME = 0x24;
inline constexpr Word VK_LEFT = 0x25;
inline constexpr Word VK_UP = 0x26;
inline constexpr Word VK_RIGHT = 0x27;
inline constexpr Word VK_DOWN = 0x28;
inline constexpr Word VK_SELECT = 0x29;
inline constexpr Word VK_PRINT = 0x2A;
inline constexpr Word VK_EXECUTE = 0x2B;
inline constexpr Word VK_SNAPSHOT = 0x2C;
inline constexpr Word VK_INSERT = 0x2D;
inline constexpr Word VK_DELETE = 0x2E;
inline constexpr Word VK_HELP = 0x2F;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
inline constexpr Word VK_LWIN = 0x5B;
inline constexpr Word VK_RWIN = 0x5C;
inline constexpr Word VK_APPS = 0x5D;
inline constexpr Word VK_NUMPAD0 = 0x60;
inline constexpr Word VK_NUMPAD9 = 0x69;
inline constexpr Word VK_MULTIPLY = 0x6A;
inline constexpr Word VK_ADD = 0x6B;
inline constexpr Word VK_SEPARATOR = 0x6C;
inline constexpr Word VK_SUBTRACT = 0x6D;
inline constexpr Word VK_DECIMAL = 0x6E;
inline constexpr Word VK_DIVIDE = 0x6F;
inline constexpr Word VK_F1 = 0x70;
inline constexpr Word VK_F10 = 0x79;
inline constexpr Word VK_F12 = 0x7B;
inline constexpr Word VK_F24 = 0x87;
inline constexpr Word VK_NUMLOCK = 0x90;
inline constexpr Word VK_SCROLL = 0x91;
inline constexpr Word VK_LSHIFT = 0xA0;
inline constexpr Word VK_RSHIFT = 0xA1;
inline constexpr Word VK_LCONTROL = 0xA2;
inline constexpr Word VK_RCONTROL = 0xA3;
inline constexpr Word VK_LMENU = 0xA4;
inline constexpr Word VK_RMENU = 0xA5;

// ---------------------------------------------------------------- mouse key flags

inline constexpr Integer MK_LBUTTON = 0x0001;
inline constexpr Integer MK_RBUTTON = 0x0002;
inline constexpr Integer MK_SHIFT = 0x0004;
inline constexpr Integer MK_CONTROL = 0x0008;
inline constexpr Integer MK_MBUTTON = 0x0010;
inline constexpr Integer MK_XBUTTON1 = 0x0020;
inline constexpr Integer MK_XBUTTON2 = 0x0040;

// Key data of key messages: Alt held, and the key already down (auto-repeat).
inline constexpr Integer KF_ALTDOWN = 0x2000;
inline constexpr Integer KF_REPEAT = 0x4000;
inline constexpr Integer AltMask = 0x20000000;
inline constexpr Integer RepeatMask = 0x40000000;

// ---------------------------------------------------------------- shift states

enum class TShiftStateFlag : std::uint8_t {
    ssShift,
    ssAlt,
    ssCtrl,
    ssLeft,
    ssRight,
    ssMiddle,
    ssDouble,
    ssTouch,
    ssPen,
    ssCommand,
    ssHorizontal
};
using TShiftState = TSet<TShiftStateFlag>;
VCL_DECLARE_TYPEINFO(TShiftStateFlag);
VCL_DECLARE_TYPEINFO(TShiftState);

// The shift state of a mouse message's MK_ flags; ssAlt comes from the keyboard,
// since mouse messages carry no flag for it.
TShiftState KeysToShiftState(Word Keys);
// The shift state of a key message's key data (Alt from the data, the rest from
// the keyboard).
TShiftState KeyDataToShiftState(Integer KeyData);
// The MK_ flags of a shift state.
Word ShiftStateToKeys(TShiftState Shift);

// Negative while the key is down (VK_SHIFT, VK_CONTROL, VK_MENU, the mouse buttons).
SmallInt GetKeyState(Integer VirtKey);
SmallInt GetAsyncKeyState(Integer VirtKey);

// The mouse position in screen coordinates.
bool GetCursorPos(TPoint& Point);

// Plays the sound of the given type; 0 is the default system sound.
bool MessageBeep(Cardinal Type);
inline constexpr Cardinal MB_OK = 0x00000000;
inline constexpr Cardinal MB_ICONHAND = 0x00000010;
inline constexpr Cardinal MB_ICONQUESTION = 0x00000020;
inline constexpr Cardinal MB_ICONEXCLAMATION = 0x00000030;
inline constexpr Cardinal MB_ICONASTERISK = 0x00000040;

} // namespace vcl
