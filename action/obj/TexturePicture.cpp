#include "action/obj/TexturePicture.h"

#include "classlib/excp/IOException.h"

namespace morva::action::obj {

std::unique_ptr<TexturePicture> TexturePicture::read(platform::gfx::Device* device, const kolt::KString& path,
                                                     int32_t cellWidth, int32_t cellHeight, int32_t frameCount)
{
    auto picture = std::make_unique<TexturePicture>();
    const bool read = cellWidth > 0 && cellHeight > 0
                          ? picture->texture_.readAutoSeeThrough(path, device, cellWidth, cellHeight, frameCount)
                          : picture->texture_.readAutoSeeThrough(path, device);
    if (!read) {
        throw kolt::excp::IOException(path);
    }
    return picture;
}

}  // namespace morva::action::obj
