#include "platform/sdl/SdlPlatform.h"

#include "platform/system/SystemThreads.h"

#include <SDL.h>

#include <cstdio>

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

}  // namespace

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
