// What the platform knows of the display, kept in one place: the screen's
// resolution and size, the system colour table, the cursors, the screen's
// device contexts and the font cache.
#pragma once

#include "vcl/Windows.h"

#include <array>
#include <memory>
#include <vector>

namespace vcl::detail {

class TFontCache;

struct TDisplay {
    TDisplay();
    ~TDisplay();

    Integer PixelsPerInch = 96;
    TSize ScreenSize{1920, 1080};
    std::array<COLORREF, COLOR_ENDCOLORS + 1> SysColors{};
    std::vector<std::unique_ptr<TCursorShape>> StandardCursors; // by -TCursor
    HCURSOR Cursor = nullptr;
    bool CursorChosen = false;
    TCursorHook CursorHook;
    // Screen contexts handed out by GetDC and taken back by ReleaseDC.
    std::vector<std::unique_ptr<TDeviceContext>> ScreenDCs;
    std::vector<TDeviceContext*> FreeScreenDCs;
    std::unique_ptr<TFontCache> Fonts;
};

TDisplay& Display();
// The light scheme that the system colour table starts with.
const std::array<COLORREF, COLOR_ENDCOLORS + 1>& DefaultSysColors();

} // namespace vcl::detail
