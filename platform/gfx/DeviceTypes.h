#pragma once
#include "platform/gfx/DrawRecord.h"
#include "platform/gfx/PixelBuffer.h"

#include <cstdint>
#include <string>

namespace platform {
class Window;
}

namespace platform::gfx {

// The outcome of a device call that can fail in more than one way. The
// renderer names each when a reset fails.
enum class DeviceError {
    Ok,
    OutOfVideoMemory,
    InvalidCall,
    OutOfMemory,
    Other,
};

enum class DeviceType { Hal, Reference };
enum class VertexProcessing { Hardware, Software };

enum class DepthFormat { None, D16 };

struct DisplayMode {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Xrgb8888;
};

// How the device presents: into a window, or full screen.
struct PresentParams {
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    PixelFormat backBufferFormat = PixelFormat::Xrgb8888;
    int backBufferCount = 0;
    bool windowed = false;
    Window* deviceWindow = nullptr;  // null: the focus window
    bool autoDepthStencil = false;
    DepthFormat depthFormat = DepthFormat::None;
};

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
};

enum class RenderState { ZEnable, ZWriteEnable };

// Every device call whose failure the game handles; the headless back end
// can make any of them fail.
enum class GfxCall {
    CreateGraphics,
    DisplayMode,
    CreateDevice,
    Reset,
    Clear,
    BeginScene,
    Present,
    BackBuffer,
    CreateTexture,
    CreateSurface,
    LockTexture,
    CreateVertexBuffer,
    LockVertexBuffer,
    CreateSprite,
};

const char* callName(GfxCall call);
const char* errorName(DeviceError error);

// The resources a device makes, each counted from its making to its end.
enum class Resource { Texture, Surface, VertexBuffer };

const char* resourceName(Resource kind);

// What a back end adds to the shared device: failure injection, the call
// log, the frames presented and the desktop's mode.
class GraphicsBackend {
public:
    virtual ~GraphicsBackend() = default;
    // Ok, or the error this call is to fail with.
    virtual DeviceError injected(GfxCall call) { (void)call; return DeviceError::Ok; }
    virtual void record(const std::string& entry) { (void)entry; }
    virtual void resourceCreated(Resource kind, int width, int height) { (void)kind; (void)width; (void)height; }
    virtual void resourceReleased(Resource kind, int width, int height) { (void)kind; (void)width; (void)height; }
    virtual void framePresented(const PixelBuffer& backBuffer) { (void)backBuffer; }
    // Whether draws into the back buffer are rasterised at all: a back end
    // that never shows nor reads a frame lets the device skip the pixels
    // (every other call, and what it records, is as before).
    virtual bool drawsFrames() const { return true; }
    // Sprite draws and quads, when the back end keeps them (describing
    // each costs, so a player's back end does not).
    virtual bool recordsDraws() const { return false; }
    virtual void spriteDrawn(const SpriteDraw& draw) { (void)draw; }
    virtual void quadDrawn(const QuadDraw& draw) { (void)draw; }
    virtual DisplayMode desktopMode() { return {800, 600, PixelFormat::Xrgb8888}; }
};

}  // namespace platform::gfx
