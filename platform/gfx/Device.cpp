/*
 * Carries out device calls in software on one back buffer and reports them to the back end. A call
 * that can be made to fail asks the back end first, and on failure logs it and returns before
 * changing anything. Graphics come from GraphicsService, a Device from Graphics, and resources
 * from the Device; all of them keep a reference to the same back end, which must outlive them.
 * Clears and quads change the back buffer, and present hands the result to the back end and then
 * to the window.
 */
#include "platform/gfx/Device.h"

#include "platform/gfx/Rasterizer.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace platform::gfx {

namespace {

// Gives text such as "640x480 windowed xrgb8888" for the log; a format other than Xrgb8888 is
// written as argb8888.
std::string describe(const PresentParams& p)
{
    return std::to_string(p.backBufferWidth) + "x" + std::to_string(p.backBufferHeight) +
           (p.windowed ? " windowed" : " full screen") +
           (p.backBufferFormat == PixelFormat::Xrgb8888 ? " xrgb8888" : " argb8888");
}

std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// True when the back end wants this call to fail, and then the failure is already logged. Success
// is not logged here, so callers add their own entry with its details.
bool fails(GraphicsBackend& backend, GfxCall call)
{
    if (backend.injected(call) == DeviceError::Ok) {
        return false;
    }
    backend.record(std::string(callName(call)) + " failed");
    return true;
}

}  // namespace

// Sizes the back buffer from the parameters but leaves the window's presentation alone; reset is
// what applies windowed or full screen.
Device::Device(GraphicsBackend& backend, DeviceType type, VertexProcessing processing, Window* focusWindow,
               const PresentParams& params)
    : backend_(backend),
      type_(type),
      processing_(processing),
      focusWindow_(focusWindow),
      params_(params),
      backBuffer_(params.backBufferWidth, params.backBufferHeight)
{
}

DeviceError Device::reset(const PresentParams& params)
{
    DeviceError error = backend_.injected(GfxCall::Reset);
    // Chosen from the new parameters, since window() would still answer from the old ones.
    Window* target = params.deviceWindow != nullptr ? params.deviceWindow : focusWindow_;
    if (error == DeviceError::Ok && target != nullptr) {
        error = target->setPresentation(!params.windowed);
    }
    // Nothing has been stored yet, so after a failure the old parameters, back buffer and scene
    // state still hold.
    if (error != DeviceError::Ok) {
        backend_.record(std::string("reset ") + describe(params) + " failed: " + errorName(error));
        return error;
    }
    backend_.record("reset " + describe(params));
    // A buffer of unchanged size is kept along with its pixels.
    if (params.backBufferWidth != backBuffer_.width() || params.backBufferHeight != backBuffer_.height()) {
        backBuffer_ = Surface(params.backBufferWidth, params.backBufferHeight);
    }
    params_ = params;
    // A reset in the middle of a scene ends it, so beginScene can succeed again.
    inScene_ = false;
    return DeviceError::Ok;
}

bool Device::clear(uint32_t argb)
{
    if (fails(backend_, GfxCall::Clear)) {
        return false;
    }
    backend_.record("clear " + hex(argb));
    // The call is logged even when the back end wants no pixels, so the log does not depend on
    // rasterising.
    if (backend_.drawsFrames()) {
        Rasterizer::clear(backBuffer_.pixels(), argb);
    }
    return true;
}

bool Device::beginScene()
{
    // A scene already open is refused without asking the back end, and without a log entry.
    if (inScene_ || fails(backend_, GfxCall::BeginScene)) {
        return false;
    }
    backend_.record("beginScene");
    inScene_ = true;
    return true;
}

void Device::endScene()
{
    backend_.record("endScene");
    inScene_ = false;
}

bool Device::present()
{
    if (fails(backend_, GfxCall::Present)) {
        return false;
    }
    backend_.record("present");
    // Both caches learn of the frame's end only on a present that succeeds.
    filteredQuads_.endFrame();
    spriteFills_.endFrame();
    backend_.framePresented(backBuffer_.pixels());
    if (Window* target = window()) {
        target->presentFrame(backBuffer_.pixels());
    }
    return true;
}

Surface* Device::backBuffer()
{
    if (fails(backend_, GfxCall::BackBuffer)) {
        return nullptr;
    }
    return &backBuffer_;
}

std::unique_ptr<Surface> Device::createImageSurface(int width, int height)
{
    // A size that is not positive is refused before the back end is asked, so it neither logs nor
    // triggers a failure.
    if (width <= 0 || height <= 0 || fails(backend_, GfxCall::CreateSurface)) {
        return nullptr;
    }
    backend_.record("createSurface " + std::to_string(width) + "x" + std::to_string(height));
    return std::make_unique<Surface>(backend_, width, height);
}

std::unique_ptr<Texture> Device::createTexture(int width, int height)
{
    if (width <= 0 || height <= 0 || fails(backend_, GfxCall::CreateTexture)) {
        return nullptr;
    }
    backend_.record("createTexture " + std::to_string(width) + "x" + std::to_string(height));
    return std::make_unique<Texture>(backend_, width, height);
}

std::unique_ptr<Surface> Device::createImageSurface(std::shared_ptr<const PixelBuffer> pixels)
{
    // Null pixels count as 0 by 0 and are refused below. The size is read here because the pointer
    // is moved away at the end.
    const int width = pixels != nullptr ? pixels->width() : 0, height = pixels != nullptr ? pixels->height() : 0;
    if (width <= 0 || height <= 0 || fails(backend_, GfxCall::CreateSurface)) {
        return nullptr;
    }
    backend_.record("createSurface " + std::to_string(width) + "x" + std::to_string(height));
    return std::make_unique<Surface>(backend_, std::move(pixels));
}

std::unique_ptr<Texture> Device::createTexture(std::shared_ptr<const PixelBuffer> pixels)
{
    // As for the shared surface, the size must be taken before the pointer is moved.
    const int width = pixels != nullptr ? pixels->width() : 0, height = pixels != nullptr ? pixels->height() : 0;
    if (width <= 0 || height <= 0 || fails(backend_, GfxCall::CreateTexture)) {
        return nullptr;
    }
    backend_.record("createTexture " + std::to_string(width) + "x" + std::to_string(height));
    return std::make_unique<Texture>(backend_, std::move(pixels));
}

std::unique_ptr<VertexBuffer> Device::createVertexBuffer()
{
    if (fails(backend_, GfxCall::CreateVertexBuffer)) {
        return nullptr;
    }
    return std::make_unique<VertexBuffer>(backend_);
}

std::unique_ptr<Sprite> Device::createSprite()
{
    if (fails(backend_, GfxCall::CreateSprite)) {
        return nullptr;
    }
    return std::make_unique<Sprite>(*this);
}

void Device::drawQuad(const Texture& texture, const VertexBuffer& vertices, Pipeline pipeline)
{
    if (backend_.drawsFrames()) {
        // The cache tries first; when it returns false the quad is rasterised directly, so it is
        // drawn one way or the other.
        const bool kept = filteredQuads_.draw(texture.sharedPixels(), vertices.vertices(), pipeline, backBuffer_.pixels());
        if (!kept) {
            Rasterizer::drawQuad(texture.pixels(), vertices.vertices(), backBuffer_.pixels(), pipeline);
        }
    }
    // Recording is separate from drawing: a back end can receive the quads while drawsFrames is
    // false.
    if (backend_.recordsDraws()) {
        backend_.quadDrawn(QuadDraw{texture.label(), pipeline, vertices.vertices()});
    }
}

// Unlike drawQuad, it neither asks drawsFrames nor reports the draw; the path is handed back to
// the caller.
SpritePath Device::drawSprite(const Texture& texture, Rect cell, const SpriteTransform& transform, uint32_t colour)
{
    return spriteFills_.draw(texture.pixels(), cell, backBuffer_.pixels(), transform, colour);
}

void Device::keepScreenQuadsReady(int screens)
{
    const PixelBuffer& screen = backBuffer_.pixels();
    // A negative count becomes 0, as the cast would turn it into a huge number. The second value
    // is the pixels of one screen, 307200 for 640x480, taken from the back buffer as it is now;
    // reset does not renew it.
    filteredQuads_.keepReady(static_cast<size_t>(std::max(screens, 0)),
                             static_cast<size_t>(screen.width()) * static_cast<size_t>(screen.height()));
}

bool Device::copyRects(const Surface& source, const Rect& rect, Surface& target, Point at)
{
    // The log holds the rectangle as asked for, before any clipping.
    backend_.record("copyRects " + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                    std::to_string(rect.right) + "," + std::to_string(rect.bottom) + " to " +
                    std::to_string(at.x) + "," + std::to_string(at.y));
    Rasterizer::copyRect(source.pixels(), rect, target.pixels(), at);
    return true;
}

// The conditional picks the field itself, so the assignment goes to one of the two; a state other
// than ZEnable means the write flag.
void Device::setRenderState(RenderState state, uint32_t value)
{
    (state == RenderState::ZEnable ? zEnable_ : zWriteEnable_) = value;
}

uint32_t Device::renderState(RenderState state) const
{
    return state == RenderState::ZEnable ? zEnable_ : zWriteEnable_;
}

void Device::setViewport(const Viewport& viewport)
{
    viewport_ = viewport;
}

// On failure the caller's mode is left as it was.
bool Graphics::displayMode(DisplayMode& mode)
{
    if (fails(backend_, GfxCall::DisplayMode)) {
        return false;
    }
    mode = backend_.desktopMode();
    return true;
}

std::unique_ptr<Device> Graphics::createDevice(DeviceType type, VertexProcessing processing, Window* focusWindow,
                                               const PresentParams& params)
{
    // Built first so that success and failure log the same words, as in "createDevice hal hardware
    // 640x480 full screen xrgb8888". That is also why injected is asked directly here: fails would
    // log only the call's name.
    const std::string attempt = std::string("createDevice ") + (type == DeviceType::Hal ? "hal" : "reference") +
                                (processing == VertexProcessing::Hardware ? " hardware " : " software ") +
                                describe(params);
    if (backend_.injected(GfxCall::CreateDevice) != DeviceError::Ok) {
        backend_.record(attempt + " failed");
        return nullptr;
    }
    // Either window is enough, because the device falls back from its own window to the focus
    // window.
    if (focusWindow == nullptr && params.deviceWindow == nullptr) {
        backend_.record(attempt + " failed: no window");
        return nullptr;
    }
    backend_.record(attempt);
    return std::make_unique<Device>(backend_, type, processing, focusWindow, params);
}

std::unique_ptr<Graphics> GraphicsService::createGraphics()
{
    if (fails(backend_, GfxCall::CreateGraphics)) {
        return nullptr;
    }
    backend_.record("createGraphics");
    return std::make_unique<Graphics>(backend_);
}

}  // namespace platform::gfx
