// The few operating-system calls the platform and the system use: colours and
// the system colour table, device contexts and text alignment, text drawing,
// system metrics, the screen's resolution, and cursors.
#pragma once

#include "vcl/System.h"
#include "vcl/TypInfo.h"
#include "vcl/graphics/Surface.h"
#include "vcl/windows/Input.h"

#include <functional>

namespace vcl {

// ---------------------------------------------------------------- handles

struct TDeviceContext;
struct TCursorShape;
struct HWND__;

using HDC = TDeviceContext*;
using HWND = HWND__*;
using HCURSOR = TCursorShape*;
using HICON = HCURSOR;
using HINSTANCE = TModuleHandle;
using HMODULE = TModuleHandle;
using COLORREF = Cardinal;

// ---------------------------------------------------------------- colours

// A plain colour, red in the lowest byte.
constexpr COLORREF RGB(Byte R, Byte G, Byte B) {
    return static_cast<COLORREF>(R) | (static_cast<COLORREF>(G) << 8) |
           (static_cast<COLORREF>(B) << 16);
}
constexpr Byte GetRValue(COLORREF C) { return static_cast<Byte>(C & 0xFF); }
constexpr Byte GetGValue(COLORREF C) { return static_cast<Byte>((C >> 8) & 0xFF); }
constexpr Byte GetBValue(COLORREF C) { return static_cast<Byte>((C >> 16) & 0xFF); }

// Numbers of the system colours.
enum : Integer {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
    COLOR_ENDCOLORS = COLOR_MENUBAR
};

// The current value of a system colour; 0 for a number outside the table.
COLORREF GetSysColor(Integer Index);
// Changes system colours at run time (a colour-scheme change): Elements[i] gets
// Values[i]. Numbers outside the table are ignored; false when any was.
bool SetSysColors(Integer Count, const Integer* Elements, const COLORREF* Values);
// Puts the whole table back to the light default scheme.
void ResetSysColors();

// ---------------------------------------------------------------- the screen

// The screen's resolution and size live here, in one place: the window system
// and the command line set them, fonts, metrics and the screen object read them.
Integer ScreenPixelsPerInch();
// Raises EInvalidOperation for a value outside 24..960.
void SetScreenPixelsPerInch(Integer PixelsPerInch);
TSize ScreenSize();
void SetScreenSize(const TSize& Size);

// Scales a length given at 96 pixels per inch to the screen's resolution.
Integer ScaleToScreen(Integer Value96);

enum : Integer { HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, LOGPIXELSX = 88, LOGPIXELSY = 90 };
Integer GetDeviceCaps(HDC DC, Integer Index);

// ---------------------------------------------------------------- system metrics

enum : Integer {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CXVSCROLL = 2,
    SM_CYHSCROLL = 3,
    SM_CYCAPTION = 4,
    SM_CXBORDER = 5,
    SM_CYBORDER = 6,
    SM_CXDLGFRAME = 7,
    SM_CYDLGFRAME = 8,
    SM_CYVTHUMB = 9,
    SM_CXHTHUMB = 10,
    SM_CXICON = 11,
    SM_CYICON = 12,
    SM_CXCURSOR = 13,
    SM_CYCURSOR = 14,
    SM_CYMENU = 15,
    SM_CYVSCROLL = 20,
    SM_CXHSCROLL = 21,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
    SM_CXDOUBLECLK = 36,
    SM_CYDOUBLECLK = 37,
    SM_CXEDGE = 45,
    SM_CYEDGE = 46,
    SM_CXSMICON = 49,
    SM_CYSMICON = 50,
    SM_CXDRAG = 68,
    SM_CYDRAG = 69,
    SM_CXFOCUSBORDER = 83,
    SM_CYFOCUSBORDER = 84
};

// The metric scaled to the screen's pixels per inch (SM_CYBORDER is 1 at 96 and
// 2 at 192); the screen size in pixels; 0 for an unknown index.
Integer GetSystemMetrics(Integer Index);

// ---------------------------------------------------------------- device contexts

// Text alignment of a device context.
enum : Cardinal {
    TA_NOUPDATECP = 0,
    TA_UPDATECP = 1,
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
    GDI_ERROR = 0xFFFFFFFFu
};

// Both return the previous alignment, or GDI_ERROR for a null DC.
Cardinal SetTextAlign(HDC DC, Cardinal Flags);
Cardinal GetTextAlign(HDC DC);

// A device context for the screen (Wnd null) that a canvas can attach to for
// measuring text; drawing on it changes nothing. Null for any other window.
HDC GetDC(HWND Wnd);
// Returns 1 when DC came from GetDC, else 0.
Integer ReleaseDC(HWND Wnd, HDC DC);

// Drawing state of a DC: saved and restored together (clip, origin, alignment).
Integer SaveDC(HDC DC);
bool RestoreDC(HDC DC, Integer SavedDC);

// ---------------------------------------------------------------- text drawing

enum : Cardinal {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
    DT_HIDEPREFIX = 0x100000,
    DT_END_ELLIPSIS = 0x8000
};

// Formats Text into R in the font of the canvas that drives DC (or the default
// font); returns the height of the text drawn or measured.
Integer DrawText(HDC DC, const String& Text, TRect& R, Cardinal Format);

// ---------------------------------------------------------------- cursors

// The standard cursors, by their usual numbers.
using TCursor = SmallInt;
enum : TCursor {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22
};

const TTypeInfo* TypeInfo_TCursor();
bool CursorToIdent(Int64 Cursor, String& Ident);
bool IdentToCursor(const String& Ident, Int64& Cursor);
// "crDrag", or the number when the cursor has no identifier.
String CursorToString(TCursor Cursor);
// Raises EConvertError for text that is neither an identifier nor a number.
TCursor StringToCursor(const String& S);

// A cursor picture: a standard cursor that the window system draws itself, or
// one loaded from a module's group-cursor resource.
struct TCursorShape {
    bool Loaded = false;          // false: a standard cursor
    TCursor Standard = crDefault; // which standard cursor
    String Name;                  // the resource name of a loaded cursor
    Integer Width = 0;
    Integer Height = 0;
    TPoint HotSpot;
    std::vector<TPixel> Pixels; // Width x Height, straight alpha, the mask applied

    bool IsStandard() const { return !Loaded; }
};

// The shared handle of a standard cursor; it lives as long as the process and
// DestroyCursor leaves it alone.
HCURSOR GetStandardCursor(TCursor Cursor);
// The group-cursor resource Name of Module (the image closest to the screen's
// cursor size), or null when the module has no such cursor or it is broken.
HCURSOR LoadCursor(HINSTANCE Module, const String& Name);
// A cursor from the bytes of a cursor file, named Name; raises EInvalidGraphic
// for broken data.
HCURSOR CreateCursorFromData(const String& Name, const void* Data, std::size_t Size);
// Releases a loaded cursor; a null or standard handle is harmless. True on success.
bool DestroyCursor(HCURSOR Cursor);
// Makes Cursor current (null hides the pointer) through the window system's
// hook and returns the previous one.
HCURSOR SetCursor(HCURSOR Cursor);
HCURSOR GetCursor();
// "crDefault" for a standard cursor, 'NAME' (quoted) for a loaded one, "nil" for none.
String CursorHandleToString(HCURSOR Cursor);

// The window system shows the current cursor through this hook; it registers
// one and removes it (with a null function) when it shuts down. Answers the hook
// it replaces, so that whoever borrows the hook can put it back.
using TCursorHook = std::function<void(HCURSOR Cursor)>;
TCursorHook SetCursorHook(TCursorHook Hook);

} // namespace vcl
