/*
 * Chooses the window system at run time from the environment, and gives implementations a
 * do-nothing error report to override and a shared table of control-key characters.
 */
#include "vcl/backend/WindowSystem.h"

#include "vcl/backend/Headless.h"
#include "vcl/backend/Sdl.h"

#include <cstdlib>

namespace vcl {

void TWindowSystem::ReportError(const String&, const String&) {}

Char ControlKeyChar(Word Key) {
    switch (Key) {
    case VK_RETURN:
        return 13;
    case VK_ESCAPE:
        return 27;
    case VK_TAB:
        return 9;
    case VK_BACK:
        return 8;
    default:
        return 0;
    }
}

std::unique_ptr<TWindowSystem> CreateWindowSystem() {
    const char* forced = std::getenv("VELTA_BACKEND");
    // An empty VELTA_BACKEND counts as unset. The name is compared in lower case, so "SDL" works
    // as well.
    if (forced && *forced) {
        const String name = LowerCase(forced);
        if (name == "headless") return std::make_unique<THeadlessWindowSystem>();
        // An SDL2 failure reaches the caller here, because SDL2 was asked for by name; only the
        // automatic choice below falls back to headless.
        if (name == "sdl") return CreateSdlWindowSystem();
        throw EInvalidOperation("Unknown window system '" + String(forced) +
                                "' (VELTA_BACKEND: headless or sdl)");
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display && *display) || (wayland && *wayland)) {
        try {
            return CreateSdlWindowSystem();
        } catch (const Exception&) {
            // A display that cannot be opened leaves the headless system.
        }
    }
    return std::make_unique<THeadlessWindowSystem>();
}

} // namespace vcl
