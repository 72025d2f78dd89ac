#include "platform/window/Icons.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Three water drops on a dark disc, drawn at any size with edge coverage.
gfx::PixelBuffer drops(int size)
{
    gfx::PixelBuffer icon(size, size, gfx::PixelFormat::Argb8888);
    const double s = size;
    struct Drop {
        double cx, cy, r;
    };
    const Drop all[3] = {{0.30, 0.62, 0.13}, {0.70, 0.62, 0.13}, {0.50, 0.34, 0.13}};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double px = (x + 0.5) / s, py = (y + 0.5) / s;
            uint32_t pixel = 0;
            const double disc = std::hypot(px - 0.5, py - 0.5);
            if (disc <= 0.48) {
                pixel = 0xFF182848u;
            }
            for (const Drop& d : all) {
                // A circle with a point above it: inside when the distance to
                // the centre is below the radius stretched towards the top.
                const double dx = px - d.cx, dy = py - d.cy;
                const double reach = dy < 0 ? d.r * (1.0 + dy / (2.4 * d.r)) : d.r;
                if (dy > -2.4 * d.r && std::fabs(dx) <= reach && std::hypot(dx, dy < 0 ? 0 : dy) <= d.r) {
                    const int shade = static_cast<int>(200 + 55 * (1.0 - std::hypot(dx, dy) / (2.4 * d.r)));
                    pixel = 0xFF000000u | (0x60u << 16) | (static_cast<uint32_t>(std::min(shade, 255)) << 8) | 0xFFu;
                }
            }
            icon.row(y)[x] = pixel;
        }
    }
    return icon;
}

}  // namespace

std::optional<gfx::PixelBuffer> builtInIcon(const std::u16string& name)
{
    if (name == u"ICON") {
        return drops(32);
    }
    if (name == u"SMALL_ICON") {
        return drops(16);
    }
    return std::nullopt;
}

}  // namespace platform
