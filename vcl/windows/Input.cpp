/*
 * Converts between message flags and shift states, and answers keyboard, mouse and beep calls from
 * the current window system. All key queries end in GetKeyState, which reads the one shift state
 * kept there; the converters ask it for whatever their message doesn't carry.
 */
#include "vcl/windows/Input.h"

#include "vcl/backend/WindowSystem.h"

namespace vcl {

VCL_ENUM_TYPEINFO(TShiftStateFlag, "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle",
                  "ssDouble", "ssTouch", "ssPen", "ssCommand", "ssHorizontal")
VCL_SET_TYPEINFO(TShiftState, TShiftStateFlag)

using enum TShiftStateFlag;

// Keys of 0x0005, for instance, gives ssLeft and ssShift, plus ssAlt if Alt is down.
TShiftState KeysToShiftState(Word Keys) {
    TShiftState s;
    if (Keys & MK_SHIFT) s << ssShift;
    if (Keys & MK_CONTROL) s << ssCtrl;
    if (Keys & MK_LBUTTON) s << ssLeft;
    if (Keys & MK_RBUTTON) s << ssRight;
    if (Keys & MK_MBUTTON) s << ssMiddle;
    if (GetKeyState(VK_MENU) < 0) s << ssAlt;
    return s;
}

TShiftState KeyDataToShiftState(Integer KeyData) {
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s << ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s << ssCtrl;
    if (KeyData & AltMask) s << ssAlt;
    return s;
}

// States without a flag here, such as ssAlt and ssDouble, are dropped, so converting back doesn't
// restore them from the result.
Word ShiftStateToKeys(TShiftState Shift) {
    Word k = 0;
    if (Shift.Contains(ssShift)) k |= MK_SHIFT;
    if (Shift.Contains(ssCtrl)) k |= MK_CONTROL;
    if (Shift.Contains(ssLeft)) k |= MK_LBUTTON;
    if (Shift.Contains(ssRight)) k |= MK_RBUTTON;
    if (Shift.Contains(ssMiddle)) k |= MK_MBUTTON;
    return k;
}

// Left and right variants of a modifier answer alike, as the state doesn't tell them apart; other
// keys count as up.
SmallInt GetKeyState(Integer VirtKey) {
    const TShiftState s = CurrentWindowSystem().KeyState;
    bool down = false;
    switch (VirtKey) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        down = s.Contains(ssShift);
        break;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        down = s.Contains(ssCtrl);
        break;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
        down = s.Contains(ssAlt);
        break;
    case VK_LBUTTON:
        down = s.Contains(ssLeft);
        break;
    case VK_RBUTTON:
        down = s.Contains(ssRight);
        break;
    case VK_MBUTTON:
        down = s.Contains(ssMiddle);
        break;
    default:
        break;
    }
    // -32768 sets just the top bit, which makes the result negative.
    return down ? SmallInt(-32768) : SmallInt(0);
}

SmallInt GetAsyncKeyState(Integer VirtKey) { return GetKeyState(VirtKey); }

bool GetCursorPos(TPoint& Point) {
    Point = CurrentWindowSystem().CursorPos;
    return true;
}

bool MessageBeep(Cardinal) {
    CurrentWindowSystem().Beep();
    return true;
}

} // namespace vcl
