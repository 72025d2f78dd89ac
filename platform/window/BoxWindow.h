#pragma once
#include "platform/gfx/PixelBuffer.h"
#include "platform/window/WindowBackend.h"

#include <vector>

namespace platform {

// A small window of the back end's own that shows one message box while the
// game has no window the player can see (before it shows, and after it has
// gone). It stands beside a hidden game window, never in its place, and
// closes with the object.
class BoxWindow {
public:
    virtual ~BoxWindow() = default;

    // The picture its client area shows, of the size it was opened with,
    // until the next one (again whenever the window is uncovered).
    virtual void show(const gfx::PixelBuffer& image) = 0;
    // What reached this window since the last call, oldest first: its keys,
    // its mouse presses (in its own pixels), its close, and a signal to the
    // process. The game window's events wait for the game window's pump.
    virtual void pollEvents(std::vector<WindowEvent>& events) = 0;
};

}  // namespace platform
