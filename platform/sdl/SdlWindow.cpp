#include "platform/sdl/SdlWindow.h"

#include "platform/sdl/SdlBoxWindow.h"
#include "platform/sdl/WindowManagerProbe.h"

#include "platform/core/TextCodec.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform::sdl {

namespace {

BoxKey boxKey(SDL_Scancode code)
{
    switch (code) {
    case SDL_SCANCODE_LEFT: return BoxKey::Left;
    case SDL_SCANCODE_RIGHT: return BoxKey::Right;
    case SDL_SCANCODE_UP: return BoxKey::Up;
    case SDL_SCANCODE_DOWN: return BoxKey::Down;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return BoxKey::Enter;
    case SDL_SCANCODE_ESCAPE: return BoxKey::Escape;
    case SDL_SCANCODE_Y: return BoxKey::Yes;
    case SDL_SCANCODE_N: return BoxKey::No;
    default: return BoxKey::Other;
    }
}

// The window an event happened in, 0 for none.
uint32_t windowOf(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    default: return 0;
    }
}

Uint32 boxFlags(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Error: return SDL_MESSAGEBOX_ERROR;
    case BoxKind::Warning: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

SdlWindow::~SdlWindow()
{
    destroyWindow();
}

int SdlWindow::addEventListener(std::function<void(const SDL_Event&)> listener)
{
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void SdlWindow::removeEventListener(int id)
{
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

bool SdlWindow::registerClass(const std::u16string&)
{
    // Windows can be made only where the video subsystem came up.
    if (!videoReady_) {
        return false;
    }
    ++classes_;
    return true;
}

void SdlWindow::unregisterClass(const std::u16string&)
{
    classes_ = std::max(0, classes_ - 1);
}

bool SdlWindow::createWindow(const WindowSetup& setup)
{
    if (!videoReady_ || window_ != nullptr) {
        return false;
    }
    // Made as a window, then switched: whether the desktop carries out full
    // screen can only be asked once the window exists.
    const Uint32 flags = SDL_WINDOW_HIDDEN | (setup.fullScreen ? SDL_WINDOW_BORDERLESS : 0);
    window_ = SDL_CreateWindow(toUtf8(setup.title).c_str(), setup.x, setup.y, setup.clientWidth, setup.clientHeight, flags);
    if (window_ == nullptr) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        return false;
    }
    // On X11, SDL would put the window's pixels on the screen through an
    // OpenGL texture of their own; on a software GL that costs most of a
    // still screen's time and tens of megabytes, where the X server's
    // shared image takes just the rows that changed. A user's own choice
    // (the variable in the environment) stands.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_GetWindowSurface(window_) == nullptr) {
        std::fprintf(stderr, "SDL window surface: %s\n", SDL_GetError());
        destroyWindow();
        return false;
    }
    repaint_ = true;
    width_ = setup.clientWidth;
    height_ = setup.clientHeight;
    managedFullScreen_ = takesFullScreenRequests(window_);
    applyIcon();
    if (setup.fullScreen && setPresentation(true) != gfx::DeviceError::Ok) {
        destroyWindow();
        return false;
    }
    return true;
}

void SdlWindow::destroyWindow()
{
    if (staging_ != nullptr) {
        SDL_FreeSurface(staging_);
        staging_ = nullptr;
    }
    surface_ = nullptr;
    picture_ = {};
    repaint_ = true;
    resizing_ = false;
    keptValid_ = false;
    kept_ = {};
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    coversScreen_ = false;
}

void SdlWindow::setIcons(const gfx::PixelBuffer* large, const gfx::PixelBuffer* small)
{
    // One icon per window here; the window manager scales it for its lists.
    if (large != nullptr) {
        icon_ = *large;
    } else if (small != nullptr) {
        icon_ = *small;
    } else {
        icon_.reset();
    }
    applyIcon();
}

void SdlWindow::applyIcon()
{
    if (window_ == nullptr || !icon_) {
        return;
    }
    std::vector<uint32_t> pixels = icon_->pixels();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon_->width(), icon_->height(), 32,
                                                              icon_->width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }
}

void SdlWindow::move(int x, int y)
{
    if (window_ != nullptr) {
        SDL_SetWindowPosition(window_, x, y);
    }
}

void SdlWindow::setPopupStyle(bool popup)
{
    if (window_ != nullptr) {
        SDL_SetWindowBordered(window_, popup ? SDL_FALSE : SDL_TRUE);
    }
}

void SdlWindow::setShown(bool shown)
{
    if (window_ == nullptr) {
        return;
    }
    if (shown) {
        SDL_ShowWindow(window_);
    } else {
        SDL_HideWindow(window_);
    }
}

gfx::DeviceError SdlWindow::setPresentation(bool fullScreen)
{
    if (window_ == nullptr) {
        return gfx::DeviceError::InvalidCall;
    }
    const bool now = coversScreen_ ||
                     (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (now == fullScreen) {
        return gfx::DeviceError::Ok;
    }
    // The window's size changes, and SDL makes its pixels anew.
    keepPictureAcrossResize();
    repaint_ = true;
    if (!managedFullScreen_) {
        return coverScreen(fullScreen) ? gfx::DeviceError::Ok : gfx::DeviceError::Other;
    }
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "SDL_SetWindowFullscreen: %s\n", SDL_GetError());
        return gfx::DeviceError::Other;
    }
    return gfx::DeviceError::Ok;
}

bool SdlWindow::coverScreen(bool cover)
{
    // With no window manager to ask, the window itself takes the whole
    // screen and gives it back; the picture is then scaled to fit, with
    // bars, as in a managed full screen.
    if (cover) {
        SDL_Rect bounds{0, 0, width_, height_};
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) {
            std::fprintf(stderr, "SDL_GetDisplayBounds: %s\n", SDL_GetError());
            return false;
        }
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    } else {
        SDL_SetWindowSize(window_, width_, height_);
    }
    coversScreen_ = cover;
    return true;
}

ScreenSize SdlWindow::desktopSize()
{
    SDL_DisplayMode mode;
    if (!videoReady_ || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return {0, 0};
    }
    return {mode.w, mode.h};
}

void SdlWindow::setCursorVisible(bool visible)
{
    if (videoReady_) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

void SdlWindow::pollEvents(std::vector<WindowEvent>& events)
{
    if (!videoReady_) {
        return;
    }
    events.insert(events.end(), waiting_.begin(), waiting_.end());
    waiting_.clear();
    drainEvents(events, 0, nullptr);
}

std::unique_ptr<BoxWindow> SdlWindow::openBoxWindow(const WindowSetup& setup)
{
    if (!videoReady_) {
        return nullptr;
    }
    return SdlBoxWindow::open(*this, setup);
}

bool SdlWindow::pollBoxEvents(uint32_t boxWindowId, std::vector<WindowEvent>& events)
{
    return drainEvents(waiting_, boxWindowId, &events);
}

// SDL has one event queue for all its windows: what belongs to a box window
// goes to it, the rest to the game window. A signal's quit goes to the box
// window while one is asked for, since the box is what must close first.
bool SdlWindow::drainEvents(std::vector<WindowEvent>& gameEvents, uint32_t boxWindowId,
                            std::vector<WindowEvent>* boxEvents)
{
    const uint32_t gameWindowId = window_ != nullptr ? SDL_GetWindowID(window_) : 0;
    bool boxExposed = false;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        for (auto& [id, listener] : listeners_) {
            listener(e);
        }
        const uint32_t in = windowOf(e);
        const bool exposed = e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED;
        if (boxEvents != nullptr && (e.type == SDL_QUIT || (in != 0 && in == boxWindowId))) {
            boxExposed = boxExposed || exposed;
            translate(e, boxWindowId, *boxEvents);
            continue;
        }
        if (in != 0 && in == gameWindowId) {
            noteGameWindowEvent(e);
        }
        translate(e, gameWindowId, gameEvents);
    }
    return boxExposed;
}

void SdlWindow::noteGameWindowEvent(const SDL_Event& e)
{
    if (e.type != SDL_WINDOWEVENT) {
        return;
    }
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
        repaint_ = true;
    } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        // The screen lost what the window showed; its pixels still hold it,
        // unless they are to be painted again anyway.
        if (surface_ != nullptr && !repaint_) {
            SDL_UpdateWindowSurface(window_);
        } else {
            repaint_ = true;
        }
    }
}

void SdlWindow::translate(const SDL_Event& e, uint32_t windowId, std::vector<WindowEvent>& events)
{
    switch (e.type) {
    case SDL_QUIT:
        // With the window's close arriving as its own event, a quit comes
        // only from a signal.
        events.push_back({WindowEvent::Type::Terminate});
        break;
    case SDL_WINDOWEVENT:
        if (windowId == 0 || e.window.windowID != windowId) {
            break;
        }
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            events.push_back({WindowEvent::Type::CloseRequest});
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            events.push_back({WindowEvent::Type::FocusGained});
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            events.push_back({WindowEvent::Type::FocusLost});
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        WindowEvent w{e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp};
        w.key = boxKey(e.key.keysym.scancode);
        w.repeat = e.key.repeat != 0;
        events.push_back(w);
        break;
    }
    case SDL_MOUSEBUTTONDOWN: {
        WindowEvent w{WindowEvent::Type::MouseDown};
        w.x = e.button.x;
        w.y = e.button.y;
        events.push_back(w);
        break;
    }
    default:
        break;
    }
}

namespace {

// Whether the frame's 0xXXRRGGBB words can be written into the surface as
// they are (the top byte is not shown).
bool takesFramePixels(const SDL_Surface& surface)
{
    const SDL_PixelFormat& f = *surface.format;
    return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u && f.Bmask == 0x000000FFu;
}

}  // namespace

void SdlWindow::showImage(const gfx::PixelBuffer& image)
{
    SDL_Surface* surface = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
    if (surface == nullptr) {
        return;
    }
    if (surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_) {
        surface_ = surface;
        surfaceWidth_ = surface->w;
        surfaceHeight_ = surface->h;
        repaint_ = true;
    }
    SDL_Surface* target = paintTarget(surface);
    if (target == nullptr) {
        return;
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        return;
    }
    const WindowPixels pixels{static_cast<uint8_t*>(target->pixels), target->pitch, target->w, target->h};
    const std::vector<gfx::Rect>& rects = picture_.paint(image, pixels, repaint_);
    if (SDL_MUSTLOCK(target)) {
        SDL_UnlockSurface(target);
    }
    repaint_ = false;
    putOnScreen(surface, target, rects);
    followResize(image);
}

bool SdlWindow::readShown(gfx::PixelBuffer& into)
{
    if (resizing_) {
        if (keptValid_) {
            into = kept_;
        }
        return keptValid_;
    }
    SDL_Surface* surface = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
    const bool intact = surface != nullptr && surface == surface_ && surface->w == surfaceWidth_ &&
                        surface->h == surfaceHeight_ && !repaint_;
    SDL_Surface* target = intact ? (takesFramePixels(*surface) ? surface : staging_) : nullptr;
    if (target == nullptr || (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)) {
        // A scaled picture is kept apart from the window's pixels.
        return picture_.readBack(WindowPixels{}, into);
    }
    const WindowPixels pixels{static_cast<uint8_t*>(target->pixels), target->pitch, target->w, target->h};
    const bool read = picture_.readBack(pixels, into);
    if (SDL_MUSTLOCK(target)) {
        SDL_UnlockSurface(target);
    }
    return read;
}

void SdlWindow::keepPictureAcrossResize()
{
    if (!resizing_) {
        keptValid_ = readShown(kept_);
        resizedFromWidth_ = surfaceWidth_;
        resizedFromHeight_ = surfaceHeight_;
        resizing_ = true;
    }
}

// The window manager may carry out a size change some frames after it was
// asked for, so each picture shown meanwhile is kept too, until one has gone
// into pixels of the new size. A change that never comes (a screen of the
// window's own size) costs that copy a frame, and nothing worse.
void SdlWindow::followResize(const gfx::PixelBuffer& image)
{
    if (!resizing_) {
        return;
    }
    if (surfaceWidth_ != resizedFromWidth_ || surfaceHeight_ != resizedFromHeight_) {
        resizing_ = false;
        keptValid_ = false;
        return;
    }
    kept_ = image;
    keptValid_ = true;
}

SDL_Surface* SdlWindow::paintTarget(SDL_Surface* surface)
{
    if (takesFramePixels(*surface)) {
        return surface;
    }
    if (staging_ == nullptr || staging_->w != surface->w || staging_->h != surface->h) {
        if (staging_ != nullptr) {
            SDL_FreeSurface(staging_);
        }
        staging_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
        if (staging_ == nullptr) {
            return nullptr;
        }
        SDL_SetSurfaceBlendMode(staging_, SDL_BLENDMODE_NONE);
        repaint_ = true;
    }
    return staging_;
}

void SdlWindow::putOnScreen(SDL_Surface* surface, SDL_Surface* target, const std::vector<gfx::Rect>& rects)
{
    if (rects.empty()) {
        return;
    }
    std::vector<SDL_Rect> put;
    put.reserve(rects.size());
    for (const gfx::Rect& r : rects) {
        SDL_Rect rect{r.left, r.top, r.width(), r.height()};
        if (target != surface) {
            SDL_Rect to = rect;
            SDL_BlitSurface(target, &rect, surface, &to);
        }
        put.push_back(rect);
    }
    SDL_UpdateWindowSurfaceRects(window_, put.data(), static_cast<int>(put.size()));
}

bool SdlWindow::nativeBox(const BoxRequest& request, int& answer)
{
    const std::string caption = toUtf8(request.caption);
    const std::string text = toUtf8(request.text);
    SDL_MessageBoxButtonData buttons[2];
    int count = 0;
    if (request.kind == BoxKind::Question) {
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kBoxYes, "はい"};
        buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kBoxNo, "いいえ"};
        count = 2;
    } else {
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kBoxOk, "OK"};
        count = 1;
    }
    SDL_MessageBoxData data{};
    data.flags = boxFlags(request.kind);
    data.window = nullptr;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = count;
    data.buttons = buttons;
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        return false;
    }
    answer = chosen == kBoxYes || chosen == kBoxNo || chosen == kBoxOk
                 ? chosen
                 : (request.kind == BoxKind::Question ? kBoxNo : kBoxOk);
    return true;
}

}  // namespace platform::sdl
