// The SDL2 window system under SDL's dummy video driver: real SDL windows,
// events and window surfaces, no display needed (the offscreen driver would load
// the system's EGL, which leaks).
#include "ControlsTestSupport.h"

#include <vcl/backend/Sdl.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <cstring>

using namespace vcl;
using namespace vcltest;

namespace {

// Runs each test on a real SDL window system in place of the headless one.
class SdlSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads these variables when it starts its drivers, so they must be set before the
        // window system is created.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SetWindowSystem(CreateSdlWindowSystem());
    }
    // Puts the headless system back, since the window system is shared by the whole test program.
    void TearDown() override { SetWindowSystem(std::make_unique<THeadlessWindowSystem>()); }

    // Finds a window by its title by trying the ids in turn; SDL gives null for an unused one. SDL
    // never uses 0 as an id, so it can mean "not found".
    static Uint32 WindowId(const String& Caption) {
        for (Uint32 id = 1; id < 1000; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id); w && Caption == SDL_GetWindowTitle(w))
                return id;
        return 0;
    }
    // SDL copies the event into its queue, so the local variable may go. Nothing is handled until
    // ProcessMessages runs.
    static void Button(Uint32 Window, Uint32 Type, int X, int Y) {
        SDL_Event e{};
        e.type = Type;
        e.button.windowID = Window;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = Type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = X;
        e.button.y = Y;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlSmoke, AFormShowsTakesInputAndPresentsItsPixels) {
    EXPECT_STREQ(CurrentWindowSystem().Name(), "sdl");
    // Declared outside the block because the probe keeps a pointer to it until the form is
    // destroyed.
    std::vector<std::string> log;
    {
        TForm form(nullptr);
        form.SetCaption("Smoke");
        form.SetBounds(0, 0, 120, 80);
        auto* probe = new TProbe(&form);
        probe->SetName("Probe");
        probe->SetBounds(10, 10, 40, 30);
        probe->SetParent(&form);
        probe->Log = &log;
        form.Show();
        Application->ProcessMessages();

        const Uint32 id = WindowId("Smoke");
        ASSERT_NE(id, 0u);
        SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(id));
        ASSERT_NE(surface, nullptr);
        Uint32 pixel = 0;
        SDL_LockSurface(surface);
        // Rows lie pitch bytes apart, which can be more than the width needs. Point (20, 20) is
        // inside the probe, which covers 10 to 49 across and 10 to 39 down.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + 20 * surface->pitch;
        std::memcpy(&pixel, row + 20 * surface->format->BytesPerPixel, sizeof pixel);
        SDL_UnlockSurface(surface);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        EXPECT_EQ((std::array<int, 3>{r, g, b}),
                  (std::array<int, 3>{255, 0, 0})); // the probe's red

        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = id;
        move.motion.x = 20;
        move.motion.y = 20;
        SDL_PushEvent(&move);
        Button(id, SDL_MOUSEBUTTONDOWN, 20, 20);
        Button(id, SDL_MOUSEBUTTONUP, 20, 20);
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        text.text.windowID = id;
        std::strcpy(text.text.text, "é");
        SDL_PushEvent(&text);
        Application->ProcessMessages();
        // Window point (20, 20) less the probe's corner (10, 10) gives 10,10. Focus is logged
        // before any mouse event, so it does not come from the press. The two UTF-8 bytes of "é"
        // arrive as one character, 233.
        EXPECT_EQ(log, (std::vector<std::string>{
                           "Probe:enter-focus", "Probe:enter", "Probe:move 10,10",
                           "Probe:down 10,10", "Probe:click", "Probe:up 10,10", "Probe:char 233"}));

        // Cursors loaded from pixels and standard ones, and the beep, run without a display.
        probe->SetCursor(crHandPoint);
        // Another mouse move over the probe lets the new cursor take effect.
        SDL_PushEvent(&move);
        Application->ProcessMessages();
        EXPECT_EQ(GetCursor(), GetStandardCursor(crHandPoint));
        MessageBeep(0);
    }
    EXPECT_EQ(WindowId("Smoke"), 0u); // the window went with its form
}

} // namespace
