/*
 * Reports a resource to the back end once when its ticket is made and once when it ends. A
 * non-null backend_ means the release is still owed, so moving a ticket nulls the source's pointer
 * and only the new holder reports.
 */
#include "platform/gfx/ResourceTicket.h"

#include <utility>

namespace platform::gfx {

ResourceTicket::ResourceTicket(GraphicsBackend& backend, Resource kind, int width, int height)
    : backend_(&backend), kind_(kind), width_(width), height_(height)
{
    backend_->resourceCreated(kind_, width_, height_);
}

ResourceTicket::~ResourceTicket()
{
    end();
}

ResourceTicket::ResourceTicket(ResourceTicket&& other) noexcept
    : backend_(std::exchange(other.backend_, nullptr)), kind_(other.kind_), width_(other.width_),
      height_(other.height_)
{
}

ResourceTicket& ResourceTicket::operator=(ResourceTicket&& other) noexcept
{
    if (this != &other) {
        // Must run before the fields are overwritten, so the old resource is released with its own
        // kind and size.
        end();
        backend_ = std::exchange(other.backend_, nullptr);
        kind_ = other.kind_;
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

void ResourceTicket::end()
{
    if (backend_ != nullptr) {
        backend_->resourceReleased(kind_, width_, height_);
        backend_ = nullptr;
    }
}

}  // namespace platform::gfx
