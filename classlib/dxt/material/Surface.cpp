#include "classlib/dxt/material/Surface.h"

#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/dxt/material/PictureCache.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "classlib/security/PasswordStore.h"
#include "platform/gfx/Device.h"


namespace kolt::dxt::material {

namespace {

const char16_t* const NO_BACK_BUFFER = u"Surface::read()###バックバッファ取得失敗。";
const char16_t* const CREATE_FAILED = u"Surface::read()###Surface作成失敗。";
const char16_t* const LOAD_FAILED = u"Surface::read()###画像の読込みに失敗しました。：";

KString loadFailed(const KString& path)
{
    KString message(LOAD_FAILED);
    message.append(path);
    return message;
}

// Opaque, as a container's picture is made on its read.
platform::gfx::Image readPlainPicture(const KString& path, const ImageContainer::Look& look)
{
    std::optional<platform::gfx::Image> picture = ImageContainer::readPictureFile(path, &look);
    if (!picture) {
        throw excp::IOException(loadFailed(path));
    }
    for (uint32_t& pixel : picture->pixels) {
        pixel |= 0xFF000000u;
    }
    return std::move(*picture);
}

}  // namespace

Surface::Surface() = default;

Surface::~Surface() = default;

void Surface::release()
{
    surface_.reset();
    width_ = 0;
    height_ = 0;
}

bool Surface::read(const KString& path, platform::gfx::Device* device)
{
    // The one look at the file both tells whether it is there and keys the
    // shared pixels.
    const PictureCache::Found found = PictureCache::find(path);
    if (!found.attributes) {
        throw excp::FileNotFoundException(path);
    }
    if (device == nullptr || device->backBuffer() == nullptr) {
        throw excp::IOException(KString(NO_BACK_BUFFER));
    }
    release();
    // A container holds exactly its header's size; any other file is as
    // large as its picture. Either way the picture is opaque by now.
    // Every surface read from this file while one is alive shares the one
    // decode.
    // The decode opens the file the look above found, with no look of its
    // own.
    const auto decode = [&path, &found] {
        return path.hasExtension("ksf")
                   ? ImageContainer::readSurfacePicture(path, security::PasswordStore::get("ksf"), &found)
                   : readPlainPicture(path, found);
    };
    // Surfaces are never keyed.
    const auto layout = [](platform::gfx::Image&& picture, bool /*keyed*/) {
        return platform::gfx::PixelBuffer(std::move(picture.pixels), picture.width, picture.height,
                                          platform::gfx::PixelFormat::Xrgb8888);
    };
    const PictureCache::Pixels pixels = PictureCache::get(path, found, PictureCache::Use::Surface, 0, decode, layout);
    std::unique_ptr<platform::gfx::Surface> made = device->createImageSurface(pixels);
    if (!made) {
        throw excp::IOException(KString(CREATE_FAILED));
    }
    surface_ = std::move(made);
    width_ = surface_->width();
    height_ = surface_->height();
    return true;
}

}  // namespace kolt::dxt::material
