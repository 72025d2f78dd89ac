#pragma once
#include "classlib/security/DataFileKey.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Image.h"
#include "tests/support/ScratchFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace morva::test {

// A working folder, a device on the headless back end and pictures written
// as the data generator writes them.
class TextureFixture : public ScratchFolder {
protected:
    // The key store holds the data key unless `dataKeys` is false.
    explicit TextureFixture(bool dataKeys = true);

    platform::gfx::Device* device() { return device_.get(); }
    platform::headless::HeadlessGraphics& backend() { return headless().graphicsBackend(); }
    int live(platform::gfx::Resource kind) { return backend().live(kind); }

    // The picture as a PNG file.
    static void writePng(const std::string& path, const platform::gfx::Image& picture);
    // A container of the PNG file through the generator's picture command,
    // with the data key unless `options` say otherwise.
    static void writeContainer(const std::string& png, const std::string& out,
                               const std::vector<std::string>& options = {});
    // Both: the picture as "<name>.png", then a container of it at `out`.
    static void writePicture(const std::string& out, const platform::gfx::Image& picture,
                             const std::vector<std::string>& options = {});

    // The pixels of a device texture without its row padding.
    static platform::gfx::Image pixelsOf(const platform::gfx::Texture& texture);

private:
    std::unique_ptr<platform::gfx::Device> device_;
};

// A picture whose every pixel differs, alpha included.
platform::gfx::Image gradient(int32_t width, int32_t height);

}  // namespace morva::test
