#pragma once
#include "platform/gfx/PixelBuffer.h"

#include <optional>
#include <string>

namespace platform {

// The pictures built into the program under their resource names: "ICON"
// (32 x 32) and "SMALL_ICON" (16 x 16). Any other name has none.
std::optional<gfx::PixelBuffer> builtInIcon(const std::u16string& name);

}  // namespace platform
