#include "platform/sdl/SdlBoxWindow.h"

#include "platform/core/TextCodec.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace platform::sdl {

namespace {

// A hint of SDL's set for one block and put back as it was after it.
class ScopedHint {
public:
    ScopedHint(const char* name, const char* value) : name_(name)
    {
        if (const char* before = SDL_GetHint(name)) {
            before_ = before;
        }
        SDL_SetHint(name, value);
    }
    ~ScopedHint() { SDL_SetHint(name_, before_ ? before_->c_str() : nullptr); }
    ScopedHint(const ScopedHint&) = delete;
    ScopedHint& operator=(const ScopedHint&) = delete;

private:
    const char* name_;
    std::optional<std::string> before_;
};

}  // namespace

std::unique_ptr<SdlBoxWindow> SdlBoxWindow::open(SdlWindow& events, const WindowSetup& setup)
{
    // Made as a dialog, so that a window manager gives it a dialog's frame
    // and place rather than an application window's. On X11 its surface is
    // the video driver's own: one that goes through a renderer would make
    // the window again (as an ordinary one) and needs the graphics stack the
    // box may be reporting the failure of. Other drivers may have no surface
    // of their own, and SDL chooses once for the whole program.
    const ScopedHint dialog(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
    std::optional<ScopedHint> plainSurface;
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver != nullptr && std::strcmp(driver, "x11") == 0) {
        plainSurface.emplace(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Window* window = SDL_CreateWindow(toUtf8(setup.title).c_str(), setup.x, setup.y, setup.clientWidth,
                                          setup.clientHeight, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        return nullptr;
    }
    auto box = std::make_unique<SdlBoxWindow>(events, window);
    if (SDL_GetWindowSurface(window) == nullptr) {
        std::fprintf(stderr, "SDL_GetWindowSurface: %s\n", SDL_GetError());
        return nullptr;
    }
    // Where no window manager runs, SDL gives a window it shows the keyboard
    // itself; where one runs, it is asked to put the box in front and give it
    // the keyboard.
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    return box;
}

SdlBoxWindow::SdlBoxWindow(SdlWindow& events, SDL_Window* window)
    : events_(events), window_(window), id_(SDL_GetWindowID(window))
{
}

SdlBoxWindow::~SdlBoxWindow()
{
    SDL_DestroyWindow(window_);
}

void SdlBoxWindow::show(const gfx::PixelBuffer& image)
{
    // Asked for at each picture: a window manager may have remade it.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return;
    }
    const int width = std::min(surface->w, image.width());
    const int height = std::min(surface->h, image.height());
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return;
    }
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, image.bits(), image.pitch(), surface->format->format,
                      surface->pixels, surface->pitch);
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    SDL_UpdateWindowSurface(window_);
}

void SdlBoxWindow::pollEvents(std::vector<WindowEvent>& events)
{
    if (events_.pollBoxEvents(id_, events)) {
        // The window surface still holds the picture.
        SDL_UpdateWindowSurface(window_);
    }
}

}  // namespace platform::sdl
