#pragma once
#include "platform/gfx/FontService.h"

namespace platform::headless {

// A font without a font file, so layout and text-picture tests are exact and
// need nothing installed. It keeps the real face's metric model (ascent from
// its 1802 / 2048 ascender) and draws every visible character as a box one
// pixel inside its cell: border level 8, interior level 16.
class SyntheticFontService : public gfx::FontService {
public:
    static constexpr int32_t ASCENDER = 1802;
    static constexpr int32_t EM = 2048;
    static constexpr uint8_t BORDER_LEVEL = 8;
    static constexpr uint8_t INTERIOR_LEVEL = 16;

    std::unique_ptr<gfx::Font> open(const gfx::FontRequest& request) override;

    static gfx::FontMetrics metricsFor(int32_t height);
};

}  // namespace platform::headless
