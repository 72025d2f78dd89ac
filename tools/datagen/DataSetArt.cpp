#include "tools/datagen/DataSetArt.h"

#include "platform/core/TextCodec.h"
#include "tools/datagen/Lettering.h"
#include "tools/datagen/Pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace morva::datagen {

namespace {

using platform::gfx::Image;

struct Box {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

uint32_t argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
{
    return alpha << 24 | std::min(red, 255u) << 16 | std::min(green, 255u) << 8 | std::min(blue, 255u);
}

// A colour of the kind's hue family, varied by the name so that neighbours
// in one folder differ.
uint32_t hueColour(double hue, double light)
{
    const double h = std::fmod(hue + 360.0, 360.0) / 60.0;
    const double c = light;
    const double x = c * (1.0 - std::abs(std::fmod(h, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    const auto channel = [](double v) { return static_cast<uint32_t>(std::lrint(40 + 200 * v)); };
    return argb(255, channel(r), channel(g), channel(b));
}

uint32_t nameHash(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return hash;
}

// The centre hue and its spread per kind.
double kindHue(Art art, uint32_t hash)
{
    const double spread = static_cast<double>(hash % 1000) / 1000.0;
    switch (art) {
    case Art::Character: return 330 + 50 * spread;  // pinks to oranges
    case Art::Enemy: return 260 + 70 * spread;      // purples to reds
    case Art::Item: return 40 + 20 * spread;        // golds
    case Art::Effect: return 170 + 60 * spread;     // cyans to blues
    case Art::Tile: return 90 + 40 * spread;        // greens
    case Art::Background: return 200 + 60 * spread;
    case Art::Menu: return 210 + 30 * spread;
    case Art::Hud: return 120 + 40 * spread;
    case Art::Logo: return 210;
    }
    return 0;
}

void fill(Image& image, const Box& box, uint32_t colour)
{
    const int32_t x0 = std::max(0, box.x);
    const int32_t y0 = std::max(0, box.y);
    const int32_t x1 = std::min(image.width, box.x + box.width);
    const int32_t y1 = std::min(image.height, box.y + box.height);
    for (int32_t y = y0; y < y1; ++y) {
        std::fill_n(&image.at(x0, y), std::max(0, x1 - x0), colour);
    }
}

void frame(Image& image, const Box& box, int32_t thickness, uint32_t colour)
{
    fill(image, {box.x, box.y, box.width, thickness}, colour);
    fill(image, {box.x, box.y + box.height - thickness, box.width, thickness}, colour);
    fill(image, {box.x, box.y, thickness, box.height}, colour);
    fill(image, {box.x + box.width - thickness, box.y, thickness, box.height}, colour);
}

// Pixels inside the ellipse of the box; `inside` tells for each pixel.
template <typename Inside>
void shape(Image& image, const Box& clip, uint32_t colour, Inside inside)
{
    const int32_t x1 = std::min(image.width, clip.x + clip.width);
    const int32_t y1 = std::min(image.height, clip.y + clip.height);
    for (int32_t y = std::max(0, clip.y); y < y1; ++y) {
        for (int32_t x = std::max(0, clip.x); x < x1; ++x) {
            if (inside(x + 0.5, y + 0.5)) {
                image.at(x, y) = colour;
            }
        }
    }
}

void ellipse(Image& image, const Box& clip, double cx, double cy, double rx, double ry, uint32_t colour)
{
    shape(image, clip, colour, [&](double x, double y) {
        const double dx = (x - cx) / rx;
        const double dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    });
}

void diamond(Image& image, const Box& clip, double cx, double cy, double rx, double ry, uint32_t colour)
{
    shape(image, clip, colour, [&](double x, double y) { return std::abs(x - cx) / rx + std::abs(y - cy) / ry <= 1.0; });
}

void ring(Image& image, const Box& clip, double cx, double cy, double outer, double inner, uint32_t colour)
{
    shape(image, clip, colour, [&](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return d <= outer && d >= inner;
    });
}

// Copies the text picture over the image, clipped to the box, blending by
// the text's alpha.
void blend(Image& image, const Image& text, int32_t left, int32_t top, const Box& clip)
{
    for (int32_t y = 0; y < text.height; ++y) {
        const int32_t ty = top + y;
        if (ty < std::max(0, clip.y) || ty >= std::min(image.height, clip.y + clip.height)) {
            continue;
        }
        for (int32_t x = 0; x < text.width; ++x) {
            const int32_t tx = left + x;
            if (tx < std::max(0, clip.x) || tx >= std::min(image.width, clip.x + clip.width)) {
                continue;
            }
            const uint32_t source = text.at(x, y);
            const uint32_t a = source >> 24;
            if (a == 0) {
                continue;
            }
            uint32_t& target = image.at(tx, ty);
            const auto mix = [&](int shift) {
                const uint32_t s = source >> shift & 0xFF;
                const uint32_t t = target >> shift & 0xFF;
                return (s * a + t * (255 - a)) / 255;
            };
            const uint32_t alpha = std::max(a, target >> 24);
            target = argb(alpha, mix(16), mix(8), mix(0));
        }
    }
}

// The text centred at (cx, top), a dark outline behind it so that it reads
// on any ground.
void caption(Image& image, Lettering& lettering, std::u16string_view text, int32_t height, int32_t cx, int32_t top,
             const Box& clip, uint32_t colour)
{
    const Image shadow = lettering.line(text, height, 0xFF101010u);
    const Image letters = lettering.line(text, height, colour);
    const int32_t left = cx - letters.width / 2;
    const int32_t clampedLeft = letters.width > clip.width ? clip.x + 1 : left;
    blend(image, shadow, clampedLeft + 1, top + 1, clip);
    blend(image, letters, clampedLeft, top, clip);
}

// One cell's picture of the kind.
void drawFigure(Image& image, Art art, const Box& cell, uint32_t colour, uint32_t accent, int32_t frameIndex,
                int32_t frames)
{
    const double w = cell.width;
    const double h = cell.height;
    const double cx = cell.x + w / 2;
    const double cy = cell.y + h / 2;
    // A small swing that follows the frame, so a played sheet moves.
    const double phase = frames > 1 ? 2.0 * 3.14159265358979 * frameIndex / frames : 0.0;
    const double bob = std::sin(phase) * h * 0.04;
    switch (art) {
    case Art::Character:
        ellipse(image, cell, cx, cy + h * 0.12 + bob, w * 0.2, h * 0.28, colour);
        ellipse(image, cell, cx, cy - h * 0.22 + bob, w * 0.13, h * 0.13, accent);
        ellipse(image, cell, cx + w * 0.05 * std::cos(phase), cy - h * 0.24 + bob, w * 0.03, h * 0.03, 0xFF202020u);
        break;
    case Art::Enemy:
        diamond(image, cell, cx, cy + bob, w * 0.36, h * 0.3, colour);
        ellipse(image, cell, cx - w * 0.1, cy - h * 0.04 + bob, w * 0.06, h * 0.06, 0xFFFFFFF0u);
        ellipse(image, cell, cx + w * 0.1, cy - h * 0.04 + bob, w * 0.06, h * 0.06, 0xFFFFFFF0u);
        break;
    case Art::Item:
        diamond(image, cell, cx, cy + bob, w * 0.3, h * 0.4, colour);
        diamond(image, cell, cx, cy + bob, w * 0.12, h * 0.16, accent);
        break;
    case Art::Effect: {
        const double grow = frames > 1 ? 0.2 + 0.25 * frameIndex / (frames - 1) : 0.4;
        const double r = std::min(w, h) * grow;
        ring(image, cell, cx, cy, r, r * 0.6, colour);
        diamond(image, cell, cx, cy, r * 0.4, r * 0.4, accent);
        break;
    }
    case Art::Tile:
        // Tile 0 is the empty cell a room never draws; it keeps the key
        // colour at the sheet's top-left.
        if (frameIndex == 0) {
            break;
        }
        fill(image, {cell.x, cell.y, cell.width, cell.height}, colour);
        frame(image, cell, std::max(1, cell.width / 16), accent);
        break;
    case Art::Menu:
    case Art::Hud:
        fill(image, {cell.x + 1, cell.y + 1, cell.width - 2, cell.height - 2}, colour);
        frame(image, {cell.x + 1, cell.y + 1, cell.width - 2, cell.height - 2}, std::max(1, cell.height / 12), accent);
        break;
    case Art::Background:
    case Art::Logo:
        break;
    }
}

void drawBackground(Image& image, double hue)
{
    for (int32_t y = 0; y < image.height; ++y) {
        const double shade = 0.15 + 0.35 * y / std::max(1, image.height);
        const uint32_t base = hueColour(hue, shade);
        const uint32_t stripe = hueColour(hue + 20, shade + 0.1);
        for (int32_t x = 0; x < image.width; ++x) {
            image.at(x, y) = ((x + y) / 40) % 2 == 0 ? base : stripe;
        }
    }
    for (int32_t x = 0; x < image.width; x += 100) {
        fill(image, {x, 0, 1, image.height}, 0xFF808080u);
    }
    for (int32_t y = 0; y < image.height; y += 100) {
        fill(image, {0, y, image.width, 1}, 0xFF808080u);
    }
}

std::u16string nameOf(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return platform::fromUtf8(std::string(name.substr(0, name.find_last_of('.'))));
}

Image fromCanvas(Canvas canvas)
{
    Image image(canvas.width, canvas.height);
    image.pixels = std::move(canvas.pixels);
    return image;
}

}  // namespace

Image drawPicture(const PictureEntry& entry, Lettering& lettering)
{
    if (entry.art == Art::Logo) {
        return fromCanvas(drawLogo(entry.width, entry.height));
    }
    const uint32_t hash = nameHash(entry.path);
    const double hue = kindHue(entry.art, hash);
    const uint32_t colour = hueColour(hue, 0.75);
    const uint32_t accent = hueColour(hue + 150, 0.9);
    const std::u16string name = nameOf(entry.path);
    const bool seeThrough = entry.cut == Cut::AutoSingle || entry.cut == Cut::AutoSheet;
    Image image(entry.width, entry.height, seeThrough ? SEE_THROUGH_COLOUR : 0u);

    if (entry.cut == Cut::Surface || entry.art == Art::Background) {
        drawBackground(image, hue);
        const int32_t height = std::clamp(entry.height / 12, 7, 48);
        caption(image, lettering, name, height, entry.width / 2, entry.height / 2 - height / 2,
                {0, 0, entry.width, entry.height}, 0xFFFFFFFFu);
        return image;
    }

    // The cells: a sheet's frames, a two-state picture's two states, or the
    // whole picture as one cell.
    int32_t cellWidth = entry.width;
    int32_t cellHeight = entry.height;
    int32_t frames = 1;
    if (entry.cut == Cut::Sheet || entry.cut == Cut::AutoSheet || entry.cut == Cut::Cells || entry.cut == Cut::TwoStateV ||
        entry.cut == Cut::TwoStateH) {
        cellWidth = entry.cellWidth;
        cellHeight = entry.cellHeight;
        frames = entry.frames;
    }
    const int32_t columns = std::max(1, entry.width / cellWidth);
    const bool twoState = entry.cut == Cut::TwoStateV || entry.cut == Cut::TwoStateH;
    for (int32_t i = 0; i < frames; ++i) {
        const Box cell{i % columns * cellWidth, i / columns * cellHeight, cellWidth, cellHeight};
        // The selected state of a two-state picture is lit up.
        const bool selected = twoState && i == 1;
        drawFigure(image, entry.art, cell, selected ? hueColour(hue, 1.0) : colour,
                   selected ? 0xFFFFFF60u : accent, i, frames);
        const int32_t textHeight = std::clamp(std::min(cellHeight / 5, cellWidth / 6), 7, 28);
        caption(image, lettering, name, textHeight, cell.x + cellWidth / 2,
                cell.y + std::max(1, (entry.art == Art::Menu || entry.art == Art::Hud ? (cellHeight - textHeight) / 2 : 2)), cell,
                selected ? 0xFFFFFF80u : 0xFFFFFFFFu);
        if (frames > 1 && !twoState) {
            // The moving marker and the cell's number.
            const int32_t size = std::max(2, std::min(cellWidth, cellHeight) / 10);
            const int32_t travel = cellWidth - size - 2;
            const int32_t x = cell.x + 1 + travel * i / (frames - 1);
            fill(image, {x, cell.y + cellHeight - size - 1, size, size}, 0xFFFFFF00u);
            const std::u16string number = platform::fromUtf8(std::to_string(i + 1));
            const Image digits = lettering.line(number, 7, 0xFFFFFFFFu);
            blend(image, digits, cell.x + cellWidth - digits.width - 1, cell.y + cellHeight - digits.height - size - 2,
                  cell);
        }
    }
    return image;
}

}  // namespace morva::datagen
