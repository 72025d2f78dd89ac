#pragma once
#include "classlib/dxt/material/Texture.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"
#include "tests/action/MemoryLines.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/ScratchFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace morva::test {

// The text a text texture was rendered from (its device texture's label).
inline std::string renderedText(const kolt::dxt::material::Texture& texture)
{
    const std::string& label = texture.getTexture()->label();
    return label.rfind("text ", 0) == 0 ? label.substr(5) : label;
}

// A scratch folder with a drawing device, for reading boards and talks with
// their pictures.
class StageTextFixture : public ScratchFolder {
protected:
    StageTextFixture()
    {
        device_ = makeDevice(headless().graphicsBackend());
    }
    // A picture file of one colour in the working folder.
    void writePicture(const std::string& name, int32_t width, int32_t height)
    {
        const std::vector<uint8_t> png = makePng(platform::gfx::Image(width, height, 0xFF3366CC));
        writeBytes(root() / name, std::string(png.begin(), png.end()));
    }
    std::vector<std::u16string> warnings()
    {
        std::vector<std::u16string> texts;
        for (const auto& record : headless().boxRecorder().records()) {
            texts.push_back(record.request.text);
        }
        headless().boxRecorder().clear();
        return texts;
    }
    platform::gfx::Device* device() const { return device_.get(); }

private:
    std::unique_ptr<platform::gfx::Device> device_;
};

}  // namespace morva::test
