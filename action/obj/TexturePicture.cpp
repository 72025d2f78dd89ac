/*
 * Builds a picture by picking one of four texture reads, from whether it is cut into cells and
 * whether it has a see-through colour.
 */
#include "action/obj/TexturePicture.h"

#include "classlib/excp/IOException.h"

namespace morva::action::obj {

std::unique_ptr<TexturePicture> TexturePicture::read(platform::gfx::Device* device, const kolt::KString& path,
                                                     int32_t cellWidth, int32_t cellHeight, int32_t frameCount,
                                                     SeeThrough seeThrough)
{
    auto picture = std::make_unique<TexturePicture>();
    kolt::dxt::material::Texture& texture = picture->texture_;
    // Both sizes must be positive; otherwise the whole picture is read and frameCount is not used.
    const bool cells = cellWidth > 0 && cellHeight > 0;
    bool read = false;
    if (seeThrough == PLAIN) {
        read = cells ? texture.readAnimation(path, device, cellWidth, cellHeight, frameCount) : texture.read(path, device);
    } else {
        read = cells ? texture.readAutoSeeThrough(path, device, cellWidth, cellHeight, frameCount)
                     : texture.readAutoSeeThrough(path, device);
    }
    if (!read) {
        // A read that reports failure becomes an exception carrying the path, and the half-made
        // picture is freed as the stack unwinds, so a caller never receives null.
        throw kolt::excp::IOException(path);
    }
    return picture;
}

}  // namespace morva::action::obj
