#include "platform/sdl/SdlPlatform.h"

#include "platform/system/SystemThreads.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform::sdl {

namespace {

bool startVideo()
{
    // The close button and Alt+F4 then come only as the window's close
    // event, one per user action; a quit event means a signal.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

// Drivers that open no window anyone can see.
bool drawsNowhere(const char* driver)
{
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
           std::strcmp(driver, "evdev") == 0;
}

}  // namespace

std::string SdlPlatform::missingDisplay()
{
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') {
        return {};
    }
    // The libraries behind the drivers SDL tries write their own complaints
    // (libwayland's about XDG_RUNTIME_DIR); the reason is said once, below.
    const int savedStderr = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (savedStderr >= 0 && null >= 0) {
        dup2(null, STDERR_FILENO);
    }
    std::string reason;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
    } else {
        if (drawsNowhere(SDL_GetCurrentVideoDriver())) {
            reason = std::string("only the ") + SDL_GetCurrentVideoDriver() + " driver";
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (savedStderr >= 0) {
        dup2(savedStderr, STDERR_FILENO);
        close(savedStderr);
    }
    if (null >= 0) {
        close(null);
    }
    if (reason.empty()) {
        return {};
    }
    return "morva: no display to open the game's window on (" + reason +
           "); start it on an X11 or Wayland desktop, or choose a driver with SDL_VIDEODRIVER";
}

gfx::DisplayMode SdlPlatform::DesktopGraphics::desktopMode()
{
    const ScreenSize size = window_.desktopSize();
    return {size.width, size.height, gfx::PixelFormat::Xrgb8888};
}

SdlPlatform::SdlPlatform()
    : videoReady_(startVideo()),
      window_(videoReady_),
      graphicsBackend_(window_),
      graphics_(graphicsBackend_),
      windows_(window_, threads(), clock()),
      boxes_(windows_)
{
    windows_.setInput(&input_);
    // Box text in the game's face; the plain glyphs where it is missing.
    boxGlyphs_ = FontBoxGlyphs::open(fonts());
    windows_.setGlyphs(boxGlyphs_.get());
    static_cast<system::SystemThreads&>(threads()).setMainWaitHook([this] { windows_.serviceBoxes(); });
}

SdlPlatform::~SdlPlatform()
{
    static_cast<system::SystemThreads&>(threads()).setMainWaitHook(nullptr);
    windows_.withdrawBoxes();
    window_.destroyWindow();
    if (videoReady_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

}  // namespace platform::sdl
