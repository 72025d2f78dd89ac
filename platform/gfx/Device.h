#pragma once
#include "platform/gfx/FilteredQuadCache.h"
#include "platform/gfx/DeviceTypes.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteFillCache.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/Texture.h"

#include <memory>

namespace platform::gfx {

// The software drawing device: one back buffer the rasterizer draws into,
// shown in the device's window at each present.
class Device {
public:
    Device(GraphicsBackend& backend, DeviceType type, VertexProcessing processing, Window* focusWindow,
           const PresentParams& params);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Takes on new presentation parameters; going full screen or back is
    // the window's presentation change, and its failure is the reset's.
    DeviceError reset(const PresentParams& params);
    // The back buffer (and the depth buffer, which nothing here can fail
    // against: every vertex has z = 0) to one colour.
    bool clear(uint32_t argb);
    bool beginScene();
    void endScene();
    bool inScene() const { return inScene_; }
    // Shows the whole back buffer in the window.
    bool present();

    // The back buffer, owned by the device; null when it cannot be had.
    Surface* backBuffer();
    std::unique_ptr<Surface> createImageSurface(int width, int height);
    std::unique_ptr<Texture> createTexture(int width, int height);
    // The same, made from pixels others may hold too (read until written).
    std::unique_ptr<Surface> createImageSurface(std::shared_ptr<const PixelBuffer> pixels);
    std::unique_ptr<Texture> createTexture(std::shared_ptr<const PixelBuffer> pixels);
    std::unique_ptr<VertexBuffer> createVertexBuffer();
    // Null when the sprite object cannot be made.
    std::unique_ptr<Sprite> createSprite();
    // One textured quad (the four corners of the buffer as a two-triangle
    // strip) through the whole pipeline given: nothing of an earlier draw's
    // settings carries over.
    void drawQuad(const Texture& texture, const VertexBuffer& vertices, Pipeline pipeline);
    // One cell of a texture through the sprite pipeline into the back
    // buffer; the path it took.
    SpritePath drawSprite(const Texture& texture, Rect cell, const SpriteTransform& transform, uint32_t colour);
    // What sprites and quads draw into.
    PixelBuffer& backBufferPixels() { return backBuffer_.pixels(); }
    // Keeps the memory of `screens` additive or subtractive quads as large
    // as the screen, kept at once, touched and ready (effects that cover the
    // screen, which a scene knows it will show), until it is called with 0.
    void keepScreenQuadsReady(int screens);
    // An opaque copy of one rectangle, clipped to both surfaces.
    bool copyRects(const Surface& source, const Rect& rect, Surface& target, Point at);

    void setRenderState(RenderState state, uint32_t value);
    uint32_t renderState(RenderState state) const;
    void setViewport(const Viewport& viewport);
    const Viewport& viewport() const { return viewport_; }

    DeviceType type() const { return type_; }
    VertexProcessing vertexProcessing() const { return processing_; }
    const PresentParams& params() const { return params_; }
    Window* window() const { return params_.deviceWindow != nullptr ? params_.deviceWindow : focusWindow_; }
    GraphicsBackend& backend() { return backend_; }

private:
    GraphicsBackend& backend_;
    DeviceType type_;
    VertexProcessing processing_;
    Window* focusWindow_;
    PresentParams params_;
    Surface backBuffer_;
    FilteredQuadCache filteredQuads_;
    SpriteFillCache spriteFills_;
    Viewport viewport_;
    uint32_t zEnable_ = 0;
    uint32_t zWriteEnable_ = 1;
    bool inScene_ = false;
};

// The graphics object the device is made from.
class Graphics {
public:
    explicit Graphics(GraphicsBackend& backend) : backend_(backend) {}

    // The desktop's mode; false when it cannot be read.
    bool displayMode(DisplayMode& mode);
    // One device creation attempt; null when it fails.
    std::unique_ptr<Device> createDevice(DeviceType type, VertexProcessing processing, Window* focusWindow,
                                         const PresentParams& params);

private:
    GraphicsBackend& backend_;
};

// The platform's entry to graphics.
class GraphicsService {
public:
    explicit GraphicsService(GraphicsBackend& backend) : backend_(backend) {}
    virtual ~GraphicsService() = default;

    // Null when no graphics object can be made.
    std::unique_ptr<Graphics> createGraphics();
    GraphicsBackend& backend() { return backend_; }

private:
    GraphicsBackend& backend_;
};

}  // namespace platform::gfx
