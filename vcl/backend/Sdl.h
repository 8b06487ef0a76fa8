// The SDL2 window system: real windows, input, cursors, sound and clipboard.
#pragma once

#include "vcl/backend/WindowSystem.h"

namespace vcl {

// Raises EInvalidOperation when SDL2's video cannot start.
std::unique_ptr<TWindowSystem> CreateSdlWindowSystem();

} // namespace vcl
