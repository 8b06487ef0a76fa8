#include "vcl/backend/Sdl.h"

namespace vcl {

std::unique_ptr<TWindowSystem> CreateSdlWindowSystem() {
    throw EInvalidOperation("SDL2 window system not built yet");
}

} // namespace vcl
