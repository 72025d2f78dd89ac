#pragma once
#include "platform/gfx/Device.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/system/SystemPlatform.h"
#include "platform/window/FontBoxGlyphs.h"
#include "platform/window/WindowSystem.h"

#include <string>

namespace platform::sdl {

// The back end for players: the operating system's services, an SDL2 window
// and the software device shown in it, the layer's own message boxes, and the
// keyboard and pads sampled at each pump.
class SdlPlatform : public system::SystemPlatform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    // Why the game has no display to open its window on, empty when it has
    // one. Without a display SDL falls back to a driver that draws nowhere
    // (offscreen, dummy); that is taken only when the user asked for a
    // driver (SDL_VIDEODRIVER). Checked before anything else starts.
    static std::string missingDisplay();

    BoxService& boxes() override { return boxes_; }
    InputService& input() override { return input_; }
    gfx::GraphicsService& graphics() override { return graphics_; }
    WindowSystem& windows() override { return windows_; }
    audio::AudioService& audio() override { return audio_.service(); }

    SdlWindow& sdlWindow() { return window_; }
    bool videoReady() const { return videoReady_; }

private:
    class DesktopGraphics : public gfx::GraphicsBackend {
    public:
        explicit DesktopGraphics(SdlWindow& window) : window_(window) {}
        gfx::DisplayMode desktopMode() override;

    private:
        SdlWindow& window_;
    };

    bool videoReady_;
    SdlAudio audio_;
    SdlInput input_;
    SdlWindow window_;
    DesktopGraphics graphicsBackend_;
    gfx::GraphicsService graphics_;
    WindowSystem windows_;
    WindowBoxes boxes_;
    std::unique_ptr<FontBoxGlyphs> boxGlyphs_;
};

}  // namespace platform::sdl
