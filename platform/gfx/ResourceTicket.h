#pragma once
#include "platform/gfx/DeviceTypes.h"

namespace platform::gfx {

// Tells the back end that one device resource exists, from its making to its
// end, so the headless back end can count what a scene leaves behind. Moving
// hands the resource on; a default ticket stands for nothing counted (the
// device's own back buffer).
class ResourceTicket {
public:
    ResourceTicket() = default;
    ResourceTicket(GraphicsBackend& backend, Resource kind, int width, int height);
    ~ResourceTicket();
    ResourceTicket(const ResourceTicket&) = delete;
    ResourceTicket& operator=(const ResourceTicket&) = delete;
    ResourceTicket(ResourceTicket&& other) noexcept;
    ResourceTicket& operator=(ResourceTicket&& other) noexcept;

private:
    void end();

    GraphicsBackend* backend_ = nullptr;
    Resource kind_ = Resource::Texture;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform::gfx
