#pragma once
#include "platform/window/BoxWindow.h"

#include <cstdint>
#include <memory>

struct SDL_Window;

namespace platform::sdl {

class SdlWindow;

// A box's own window on SDL2: a plain window of the box's size, centred where
// the setup says, that shows the box's picture through its window surface
// (no renderer: it must open where the game's could not). SDL's own X11 box
// is no stand-in for it: it writes Japanese with the server's core fonts,
// carries no process id and takes no key without a window manager.
class SdlBoxWindow : public BoxWindow {
public:
    // Null when SDL cannot make or show the window. Its events come out of
    // the game window's queue.
    static std::unique_ptr<SdlBoxWindow> open(SdlWindow& events, const WindowSetup& setup);

    SdlBoxWindow(SdlWindow& events, SDL_Window* window);
    ~SdlBoxWindow() override;
    SdlBoxWindow(const SdlBoxWindow&) = delete;
    SdlBoxWindow& operator=(const SdlBoxWindow&) = delete;

    void show(const gfx::PixelBuffer& image) override;
    void pollEvents(std::vector<WindowEvent>& events) override;

private:
    SdlWindow& events_;
    SDL_Window* window_;
    uint32_t id_;
};

}  // namespace platform::sdl
