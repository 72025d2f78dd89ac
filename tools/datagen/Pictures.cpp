/*
 * Computes a logo pixel by pixel into a canvas held in memory, and turns a canvas into the bytes
 * of a BMP file. Each logo pixel starts as a shade of the ground, is replaced where it lies in a
 * drop, then where it lies on the line, and is packed last. Both sides index pixels by row from
 * the top, so `pixels` must hold width * height values.
 */
#include "tools/datagen/Pictures.h"

#include <algorithm>
#include <cmath>

namespace morva::datagen {

namespace {

void putLittleEndian(std::string& out, uint32_t value, int bytes)
{
    for (int b = 0; b < bytes; ++b) {
        out.push_back(static_cast<char>((value >> (8 * b)) & 0xFF));
    }
}

uint32_t rgb(double red, double green, double blue)
{
    const auto channel = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)); };
    return 0xFF000000u | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

// A drop: a circle below, narrowing to a point above it. Returns how far
// inside the drop (x, y) lies, 0 outside, up to 1 at its heart.
double dropDepth(double x, double y, double cx, double cy, double radius)
{
    const double dx = x - cx;
    const double dy = y - cy;
    double edge = radius;
    if (dy < 0) {
        // The upper part narrows linearly to a tip 2.2 radii above the centre.
        const double tip = 2.2 * radius;
        if (-dy > tip) {
            return 0.0;
        }
        // The half-width shrinks with height: 1.1 radii above the centre, half of it is left.
        edge = radius * (1.0 - (-dy) / tip);
        // At the very tip the half-width is 0, and the small floor keeps the division defined.
        const double inside = 1.0 - std::abs(dx) / std::max(edge, 1e-9);
        return std::max(0.0, inside);
    }
    const double distance = std::sqrt(dx * dx + dy * dy);
    return std::max(0.0, 1.0 - distance / edge);
}

}  // namespace

std::string encodeBmp(const Canvas& canvas)
{
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored as 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(canvas.width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(canvas.height);
    std::string out = "BM";
    // 54 is the 14-byte file header plus the 40-byte info header; with 24-bit colour no palette
    // follows, so the pixels start there.
    putLittleEndian(out, 54 + imageBytes, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 54, 4);
    putLittleEndian(out, 40, 4);
    putLittleEndian(out, static_cast<uint32_t>(canvas.width), 4);
    putLittleEndian(out, static_cast<uint32_t>(canvas.height), 4);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 24, 2);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, imageBytes, 4);
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0, 4);
    // A positive height in the header means the bottom row is stored first, so the rows are
    // written backwards.
    for (int32_t y = canvas.height - 1; y >= 0; --y) {
        const size_t start = out.size();
        for (int32_t x = 0; x < canvas.width; ++x) {
            // Writing the low byte first turns 0xRRGGBB into the blue, green, red order that BMP
            // uses.
            putLittleEndian(out, canvas.pixels[static_cast<size_t>(y) * canvas.width + x] & 0xFFFFFF, 3);
        }
        out.append(rowBytes - (out.size() - start), '\0');
    }
    return out;
}

Canvas drawLogo(int32_t width, int32_t height)
{
    Canvas canvas{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    const double radius = std::min(width, height) * 0.08;
    const double cy = height * 0.55;
    const double centres[3] = {width * 0.5 - radius * 2.8, width * 0.5, width * 0.5 + radius * 2.8};
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // A ground that darkens towards the bottom.
            const double shade = 1.0 - static_cast<double>(y) / height;
            double red = 8 + 16 * shade;
            double green = 12 + 24 * shade;
            double blue = 30 + 50 * shade;
            for (int drop = 0; drop < 3; ++drop) {
                const double depth = dropDepth(x, y, centres[drop], cy - (drop == 1 ? radius : 0.0), radius);
                if (depth > 0) {
                    const double light = 0.55 + 0.45 * depth;
                    // The drop replaces the ground instead of mixing with it. Depth 1 gives (100,
                    // 210, 255); just inside the rim, light falls to 0.55 and the colour to about
                    // (33, 82, 126).
                    red = 60 * light + 40 * depth;
                    green = 150 * light + 60 * depth;
                    blue = 230 * light + 25 * depth;
                }
            }
            // A thin line under the drops.
            if (std::abs(y - (cy + radius * 1.8)) < 1.5 && std::abs(x - width * 0.5) < radius * 5) {
                red = green = blue = 200;
            }
            canvas.pixels[static_cast<size_t>(y) * width + x] = rgb(red, green, blue);
        }
    }
    return canvas;
}

}  // namespace morva::datagen
