#pragma once
#include "platform/window/WindowBackend.h"
#include "platform/window/WindowPicture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace platform::sdl {

// The game window on SDL2: the client area shows the finished picture
// through the window's own pixels, scaled with its aspect kept in full
// screen; only what changed since the last picture is written and put on
// the screen.
class SdlWindow : public WindowBackend {
public:
    explicit SdlWindow(bool videoReady) : videoReady_(videoReady) {}
    ~SdlWindow() override;

    // Other parts of the SDL back end (input, sound) see every event here,
    // in order, before the window system does.
    int addEventListener(std::function<void(const SDL_Event&)> listener);
    void removeEventListener(int id);

    SDL_Window* nativeWindow() const { return window_; }

    bool registerClass(const std::u16string& name) override;
    void unregisterClass(const std::u16string& name) override;
    bool createWindow(const WindowSetup& setup) override;
    void destroyWindow() override;
    void setIcons(const gfx::PixelBuffer* large, const gfx::PixelBuffer* small) override;
    void move(int x, int y) override;
    void setPopupStyle(bool popup) override;
    void setShown(bool shown) override;
    gfx::DeviceError setPresentation(bool fullScreen) override;
    ScreenSize desktopSize() override;
    void setCursorVisible(bool visible) override;
    void pollEvents(std::vector<WindowEvent>& events) override;
    void showImage(const gfx::PixelBuffer& image) override;
    bool readShown(gfx::PixelBuffer& into) override;
    std::unique_ptr<BoxWindow> openBoxWindow(const WindowSetup& setup) override;
    bool nativeBox(const BoxRequest& request, int& answer) override;

    // The events of a box window, out of the queue every window shares; the
    // game window's keep for its next poll. True when the box window's
    // picture was spoilt and is to be shown again.
    bool pollBoxEvents(uint32_t boxWindowId, std::vector<WindowEvent>& events);

private:
    bool drainEvents(std::vector<WindowEvent>& gameEvents, uint32_t boxWindowId, std::vector<WindowEvent>* boxEvents);
    void translate(const SDL_Event& e, uint32_t windowId, std::vector<WindowEvent>& events);
    // A resize or an expose of the game window: what it shows is to be put
    // on the screen again, or painted again whole.
    void noteGameWindowEvent(const SDL_Event& e);
    void applyIcon();
    bool coverScreen(bool cover);
    // Where the picture is painted: the window's pixels, or a copy of the
    // frame's format for a window of another one; null when it has none.
    SDL_Surface* paintTarget(SDL_Surface* surface);
    void putOnScreen(SDL_Surface* surface, SDL_Surface* target, const std::vector<gfx::Rect>& rects);
    // Before a change of the window's size: SDL remakes its pixels, so the
    // picture is kept aside until one has been painted into the new ones.
    void keepPictureAcrossResize();
    void followResize(const gfx::PixelBuffer& image);

    bool videoReady_;
    int classes_ = 0;
    SDL_Window* window_ = nullptr;
    WindowPicture picture_;
    // The window's pixels as last painted, and whether they must all be
    // painted again (a new, resized or remade surface holds nothing of ours).
    SDL_Surface* surface_ = nullptr;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    bool repaint_ = true;
    SDL_Surface* staging_ = nullptr;
    // While the window changes size: the last picture shown, and the size of
    // the pixels it was painted into before the change.
    bool resizing_ = false;
    bool keptValid_ = false;
    gfx::PixelBuffer kept_;
    int resizedFromWidth_ = 0;
    int resizedFromHeight_ = 0;
    int width_ = 0;
    int height_ = 0;
    // Whether the desktop's window manager carries out full screen; when it
    // does not, the window covers the screen by itself (coversScreen_).
    bool managedFullScreen_ = true;
    bool coversScreen_ = false;
    std::optional<gfx::PixelBuffer> icon_;
    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> listeners_;
    std::vector<WindowEvent> waiting_;  // the game window's, taken while a box window polled
    int nextListener_ = 1;
};

}  // namespace platform::sdl
