#pragma once
// The platform seam. Game and library code reach the operating system only
// through the services of one Platform object, chosen once at start-up: the
// executable installs the SDL-backed one, tests install the headless one.

namespace platform::gfx {
class FontService;
class GraphicsService;
}  // namespace platform::gfx

namespace platform {

class Clock;
class ThreadService;
class SecureRandom;
class BoxService;
class InputService;
namespace audio {
class AudioService;
}
class WindowSystem;

class Platform {
public:
    virtual ~Platform() = default;

    virtual Clock& clock() = 0;
    virtual ThreadService& threads() = 0;
    virtual SecureRandom& secureRandom() = 0;
    virtual BoxService& boxes() = 0;
    virtual gfx::FontService& fonts() = 0;
    virtual InputService& input() = 0;
    virtual audio::AudioService& audio() = 0;
    // The drawing device and the game window.
    virtual gfx::GraphicsService& graphics() = 0;
    virtual WindowSystem& windows() = 0;
};

// The installed platform. Calling it with none installed is a programming
// error and aborts with a message.
Platform& current();
bool hasCurrent();

// Installs a platform as the current one for the lifetime of this object and
// restores the previous one afterwards.
class PlatformInstall {
public:
    explicit PlatformInstall(Platform& platform);
    ~PlatformInstall();
    PlatformInstall(const PlatformInstall&) = delete;
    PlatformInstall& operator=(const PlatformInstall&) = delete;

private:
    Platform* previous_;
};

}  // namespace platform
