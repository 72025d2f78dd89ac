/*
 * Builds the graphics device that tests share: a fixed 800 x 600 window over the back end the
 * caller passes in and keeps.
 */
#include "tests/support/HeadlessDevice.h"

namespace morva::test {

std::unique_ptr<platform::gfx::Device> makeDevice(platform::gfx::GraphicsBackend& backend)
{
    platform::gfx::PresentParams params;
    params.backBufferWidth = 800;
    params.backBufferHeight = 600;
    params.windowed = true;
    return std::make_unique<platform::gfx::Device>(backend, platform::gfx::DeviceType::Hal,
                                                   platform::gfx::VertexProcessing::Hardware, nullptr, params);
}

}  // namespace morva::test
