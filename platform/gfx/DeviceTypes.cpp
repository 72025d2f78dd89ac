/*
 * Gives device calls, errors and resource kinds the fixed words used in text such as the device's
 * log.
 */
#include "platform/gfx/DeviceTypes.h"

namespace platform::gfx {

// The words are part of log entries such as "clear failed", so changing one changes the log.
const char* callName(GfxCall call)
{
    switch (call) {
    case GfxCall::CreateGraphics: return "createGraphics";
    case GfxCall::DisplayMode: return "displayMode";
    case GfxCall::CreateDevice: return "createDevice";
    case GfxCall::Reset: return "reset";
    case GfxCall::Clear: return "clear";
    case GfxCall::BeginScene: return "beginScene";
    case GfxCall::Present: return "present";
    case GfxCall::BackBuffer: return "backBuffer";
    case GfxCall::CreateTexture: return "createTexture";
    case GfxCall::CreateSurface: return "createSurface";
    case GfxCall::LockTexture: return "lockTexture";
    case GfxCall::CreateVertexBuffer: return "createVertexBuffer";
    case GfxCall::LockVertexBuffer: return "lockVertexBuffer";
    case GfxCall::CreateSprite: return "createSprite";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new enumerator has no name.
    return "?";
}

// Device::reset appends this to its failure entry, as in "failed: out of memory".
const char* errorName(DeviceError error)
{
    switch (error) {
    case DeviceError::Ok: return "ok";
    case DeviceError::OutOfVideoMemory: return "out of video memory";
    case DeviceError::InvalidCall: return "invalid call";
    case DeviceError::OutOfMemory: return "out of memory";
    case DeviceError::Other: return "other";
    }
    return "?";
}

}  // namespace platform::gfx

namespace platform::gfx {

// The returned text is a literal, so callers need not free or copy it.
const char* resourceName(Resource kind)
{
    switch (kind) {
    case Resource::Texture: return "texture";
    case Resource::Surface: return "surface";
    case Resource::VertexBuffer: return "vertexBuffer";
    }
    return "?";
}

}  // namespace platform::gfx
