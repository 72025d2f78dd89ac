#pragma once
#include "platform/gfx/Device.h"

#include <memory>

namespace morva::test {

// An 800 x 600 windowed device over a headless back end.
std::unique_ptr<platform::gfx::Device> makeDevice(platform::gfx::GraphicsBackend& backend);

}  // namespace morva::test
