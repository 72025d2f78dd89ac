/*
 * Draws on 0xAARRGGBB pictures, mostly by overwriting whole pixels. A shape works out the box it
 * can touch, cut to its clip, and hands it with a yes-or-no test to one shared loop, which also
 * cuts it to the picture. Only `blend` mixes a colour into what is already there; `glow` paints
 * its steps on a layer of its own and blends that once. The colour helpers hold each channel
 * within 0..255 before packing it, so one channel can't spill into the next.
 */
#include "tools/datagen/Paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace morva::datagen {

namespace {

using platform::gfx::Image;

// The box cut to the picture.
Box clipped(const Image& image, const Box& box)
{
    const int32_t x0 = std::max(0, box.x);
    const int32_t y0 = std::max(0, box.y);
    const int32_t x1 = std::min(image.width, box.right());
    const int32_t y1 = std::min(image.height, box.bottom());
    // Sizes stop at 0, so a box outside the picture becomes an empty area: x = 90 with width 20 in
    // a picture 80 wide gives 80 - 90, cut to 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Sets the pixels of the clip whose centre passes `inside`, which is given picture coordinates,
// half a pixel in from the pixel's corner. Callers may pass a box that runs past the picture or
// has a negative size, since the cut happens here.
template <typename Inside>
void shape(Image& image, const Box& clip, uint32_t colour, Inside inside)
{
    const Box area = clipped(image, clip);
    for (int32_t y = area.y; y < area.bottom(); ++y) {
        for (int32_t x = area.x; x < area.right(); ++x) {
            if (inside(x + 0.5, y + 0.5)) {
                image.at(x, y) = colour;
            }
        }
    }
}

// The part of the clip that a shape of these reaches around its centre can
// touch: shapes test only the pixels there.
Box reach(const Box& clip, double cx, double cy, double rx, double ry)
{
    // One pixel of slack on each side keeps rounding from cutting the rim: cx = 10 with rx = 4
    // gives 5 to 15.
    const auto x0 = static_cast<int32_t>(std::floor(cx - rx)) - 1, y0 = static_cast<int32_t>(std::floor(cy - ry)) - 1;
    const auto x1 = static_cast<int32_t>(std::ceil(cx + rx)) + 1, y1 = static_cast<int32_t>(std::ceil(cy + ry)) + 1;
    const int32_t left = std::max(clip.x, x0), top = std::max(clip.y, y0);
    return {left, top, std::max(0, std::min(clip.right(), x1) - left), std::max(0, std::min(clip.bottom(), y1) - top)};
}

// Rounds to the nearest whole number, where a plain cast would drop the fraction, and clamps
// before the cast so that a negative value can't wrap to a huge unsigned one.
uint32_t channel(double v) { return static_cast<uint32_t>(std::clamp(std::lrint(v), 0L, 255L)); }

}  // namespace

uint32_t argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
{
    return std::min(alpha, 255u) << 24 | std::min(red, 255u) << 16 | std::min(green, 255u) << 8 |
           std::min(blue, 255u);
}

uint32_t hueColour(double hue, double light)
{
    // The two fmod calls bring a negative hue into range: -30 becomes 330, so h is 5.5 and the
    // last sector is used. At light 1 that makes c = 1 and x = 0.5, and the colour (240, 40, 140).
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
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
    // Each channel starts at 40, so light 0 gives a dark grey for any hue, not black.
    return argb(255, channel(40 + 200 * r), channel(40 + 200 * g), channel(40 + 200 * b));
}

uint32_t shade(uint32_t colour, double factor)
{
    const auto scaled = [&](int shift) {
        const double v = static_cast<double>(colour >> shift & 0xFF);
        // Above 1 the excess moves the channel towards 255, so that even a channel of 0 gets
        // lighter: 100 at 1.6 becomes 100 + 155 * 0.6 = 193, and a factor of 2 gives white.
        return channel(factor <= 1.0 ? v * factor : v + (255.0 - v) * (factor - 1.0));
    };
    return (colour & 0xFF000000u) | scaled(16) << 16 | scaled(8) << 8 | scaled(0);
}

uint32_t withAlpha(uint32_t colour, uint32_t alpha) { return (colour & 0x00FFFFFFu) | std::min(alpha, 255u) << 24; }

Box wholeOf(const Image& image) { return {0, 0, image.width, image.height}; }

void fill(Image& image, const Box& box, uint32_t colour)
{
    const Box area = clipped(image, box);
    for (int32_t y = area.y; y < area.bottom(); ++y) {
        // Relies on the pixels of a row lying side by side in memory, as `mirror` does too.
        std::fill_n(&image.at(area.x, y), area.width, colour);
    }
}

void frame(Image& image, const Box& box, int32_t thickness, uint32_t colour)
{
    // The four bars lie inside the box. They overlap at the corners, which does no harm because
    // `fill` overwrites and does not blend.
    fill(image, {box.x, box.y, box.width, thickness}, colour);
    fill(image, {box.x, box.bottom() - thickness, box.width, thickness}, colour);
    fill(image, {box.x, box.y, thickness, box.height}, colour);
    fill(image, {box.right() - thickness, box.y, thickness, box.height}, colour);
}

void gradient(Image& image, const Box& box, uint32_t top, uint32_t bottom)
{
    for (int32_t row = 0; row < box.height; ++row) {
        // Dividing by height - 1 makes the last row exactly `bottom`: of 5 rows, row 1 is a
        // quarter of the way. The share is taken over the whole box, even where the picture cuts
        // it off, and a single row takes `top`.
        const double t = box.height > 1 ? static_cast<double>(row) / (box.height - 1) : 0.0;
        const auto mix = [&](int shift) {
            const double a = static_cast<double>(top >> shift & 0xFF);
            const double b = static_cast<double>(bottom >> shift & 0xFF);
            return channel(a + (b - a) * t);
        };
        fill(image, {box.x, box.y + row, box.width, 1}, mix(24) << 24 | mix(16) << 16 | mix(8) << 8 | mix(0));
    }
}

void roundedBox(Image& image, const Box& box, int32_t radius, uint32_t colour)
{
    // At most half the shorter side, so that opposite corners can't overlap.
    const double r = std::min({static_cast<double>(radius), box.width / 2.0, box.height / 2.0});
    shape(image, box, colour, [&](double x, double y) {
        // How far the pixel lies outside an inner box drawn in by r on each side; 0 within it.
        // Only near a corner are both parts above 0, and there the circle decides: with r = 10, a
        // pixel 2.5 from both sides gives 7.5² + 7.5² = 112.5, over 100, and is left out.
        const double dx = std::max({box.x + r - x, 0.0, x - (box.right() - r)});
        const double dy = std::max({box.y + r - y, 0.0, y - (box.bottom() - r)});
        return dx * dx + dy * dy <= r * r;
    });
}

void panel(Image& image, const Box& box, int32_t radius, int32_t border, uint32_t inside, uint32_t edge)
{
    // The edge colour covers the whole box first and the inner box is painted over it, so the
    // order matters. Taking the border off the radius keeps both arcs round one centre, and the
    // rim as thick at the corners as along the sides.
    roundedBox(image, box, radius, edge);
    roundedBox(image, {box.x + border, box.y + border, box.width - 2 * border, box.height - 2 * border},
               std::max(0, radius - border), inside);
}

void ellipse(Image& image, const Box& clip, double cx, double cy, double rx, double ry, uint32_t colour)
{
    shape(image, reach(clip, cx, cy, rx, ry), colour, [&](double x, double y) {
        const double dx = (x - cx) / rx;
        const double dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    });
}

void diamond(Image& image, const Box& clip, double cx, double cy, double rx, double ry, uint32_t colour)
{
    // The distances across and down, each as a share of its reach, add up to 1 along the slanted
    // edges: halfway out to the side, half the height is left.
    shape(image, reach(clip, cx, cy, rx, ry), colour,
          [&](double x, double y) { return std::abs(x - cx) / rx + std::abs(y - cy) / ry <= 1.0; });
}

void ring(Image& image, const Box& clip, double cx, double cy, double outer, double inner, uint32_t colour)
{
    shape(image, reach(clip, cx, cy, outer, outer), colour, [&](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return d <= outer && d >= inner;
    });
}

void polygon(Image& image, const Box& clip, std::initializer_list<Point> corners, uint32_t colour)
{
    const std::vector<Point> p(corners);
    double left = clip.right(), top = clip.bottom(), right = clip.x, bottom = clip.y;
    for (const Point& c : p) {
        left = std::min(left, c.x), right = std::max(right, c.x);
        top = std::min(top, c.y), bottom = std::max(bottom, c.y);
    }
    const Box bounds{static_cast<int32_t>(std::floor(left)), static_cast<int32_t>(std::floor(top)),
                     static_cast<int32_t>(std::ceil(right - std::floor(left))) + 1,
                     static_cast<int32_t>(std::ceil(bottom - std::floor(top))) + 1};
    const int32_t x0 = std::max(clip.x, bounds.x), y0 = std::max(clip.y, bounds.y);
    const Box area{x0, y0, std::min(clip.right(), bounds.right()) - x0, std::min(clip.bottom(), bounds.bottom()) - y0};
    shape(image, area, colour, [&](double x, double y) {
        bool inside = false;
        // j trails i by one and starts at the last corner, which closes the outline.
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            // Counts the edges that a ray to the right crosses; an odd count means inside. Using >
            // for both ends gives a corner at the ray's height to just one of two edges passing
            // through it, and skips level edges, which would otherwise divide by zero.
            if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
                inside = !inside;
            }
        }
        return inside;
    });
}

void stroke(Image& image, const Box& clip, Point from, Point to, double thickness, uint32_t colour)
{
    const double r = thickness / 2.0;
    const int32_t x0 = static_cast<int32_t>(std::floor(std::min(from.x, to.x) - r));
    const int32_t y0 = static_cast<int32_t>(std::floor(std::min(from.y, to.y) - r));
    const int32_t x1 = static_cast<int32_t>(std::ceil(std::max(from.x, to.x) + r));
    const int32_t y1 = static_cast<int32_t>(std::ceil(std::max(from.y, to.y) + r));
    const int32_t ax = std::max(clip.x, x0), ay = std::max(clip.y, y0);
    // A stroke wholly to the right of or below its clip gets a negative size here, which `shape`
    // turns into an empty area.
    const Box area{ax, ay, std::min(clip.right(), x1 + 1) - ax, std::min(clip.bottom(), y1 + 1) - ay};
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length2 = dx * dx + dy * dy;
    shape(image, area, colour, [&](double x, double y) {
        // The place along the line nearest to the pixel, 0 at `from` and 1 at `to`. A line of no
        // length stays at 0 and is drawn as a dot.
        double t = length2 > 0 ? ((x - from.x) * dx + (y - from.y) * dy) / length2 : 0.0;
        // The clamp makes the ends round: on a line from (0, 0) to (10, 0), the point (12.5, 1.5)
        // gives 1.25, cut to 1, and is then measured from the end, about 2.9 away.
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(x - (from.x + t * dx), y - (from.y + t * dy)) <= r;
    });
}

void outline(Image& image, const Box& box, uint32_t background, uint32_t colour)
{
    const Box area = clipped(image, box);
    // Edge pixels are marked first and painted in a second pass, so that each test sees the
    // picture as it was. Painting at once in the background's own colour would eat on through the
    // shape.
    std::vector<uint8_t> edge(static_cast<size_t>(area.width) * static_cast<size_t>(area.height), 0);
    const auto empty = [&](int32_t x, int32_t y) {
        // Places outside the box count as empty, so a shape cut by the box is outlined along the
        // cut. These tests must come before the read, which they keep within the picture.
        return x < area.x || y < area.y || x >= area.right() || y >= area.bottom() || image.at(x, y) == background;
    };
    for (int32_t y = area.y; y < area.bottom(); ++y) {
        for (int32_t x = area.x; x < area.right(); ++x) {
            if (!empty(x, y) && (empty(x - 1, y) || empty(x + 1, y) || empty(x, y - 1) || empty(x, y + 1))) {
                edge[static_cast<size_t>(y - area.y) * area.width + static_cast<size_t>(x - area.x)] = 1;
            }
        }
    }
    for (int32_t y = area.y; y < area.bottom(); ++y) {
        for (int32_t x = area.x; x < area.right(); ++x) {
            if (edge[static_cast<size_t>(y - area.y) * area.width + static_cast<size_t>(x - area.x)] != 0) {
                image.at(x, y) = colour;
            }
        }
    }
}

void mirror(Image& image, const Box& box)
{
    const Box area = clipped(image, box);
    for (int32_t y = area.y; y < area.bottom(); ++y) {
        // The row turns about the middle of the part left after clipping, which is not the box's
        // own middle if the box runs past the picture.
        std::reverse(&image.at(area.x, y), &image.at(area.x, y) + area.width);
    }
}

void blend(Image& image, const Image& source, int32_t left, int32_t top, const Box& clip)
{
    const Box area = clipped(image, clip);
    for (int32_t y = 0; y < source.height; ++y) {
        const int32_t ty = top + y;
        if (ty < area.y || ty >= area.bottom()) {
            continue;
        }
        for (int32_t x = 0; x < source.width; ++x) {
            const int32_t tx = left + x;
            if (tx < area.x || tx >= area.right()) {
                continue;
            }
            const uint32_t s = source.at(x, y);
            const uint32_t a = s >> 24;
            if (a == 0) {
                continue;
            }
            uint32_t& target = image.at(tx, ty);
            const auto mix = [&](int shift) {
                // The weights add up to 255, so the result stays in range: 200 at alpha 128 over
                // 100 gives (25600 + 12700) / 255 = 150, rounded down.
                return ((s >> shift & 0xFF) * a + (target >> shift & 0xFF) * (255 - a)) / 255;
            };
            // Keeping the larger alpha means an opaque picture stays opaque under a faint source.
            target = argb(std::max(a, target >> 24), mix(16), mix(8), mix(0));
        }
    }
}

Image shrunk(const Image& image, int32_t width, int32_t height)
{
    Image out(width, height);
    for (int32_t y = 0; y < height; ++y) {
        // Each block ends where the next begins: 10 rows made into 3 are read as 0..3, 3..6 and
        // 6..10, the end left out. The max keeps at least one row in a block, so the mean never
        // divides by zero.
        const int32_t y0 = y * image.height / height, y1 = std::max(y0 + 1, (y + 1) * image.height / height);
        for (int32_t x = 0; x < width; ++x) {
            const int32_t x0 = x * image.width / width, x1 = std::max(x0 + 1, (x + 1) * image.width / width);
            std::array<uint64_t, 4> sum{};
            for (int32_t sy = y0; sy < y1; ++sy) {
                for (int32_t sx = x0; sx < x1; ++sx) {
                    const uint32_t p = image.at(sx, sy);
                    for (size_t c = 0; c < sum.size(); ++c) {
                        sum[c] += p >> (8 * c) & 0xFF;
                    }
                }
            }
            const uint64_t n = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
            uint32_t mean = 0;
            for (size_t c = 0; c < sum.size(); ++c) {
                // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives 3. Alpha is
                // averaged like the colours, without weighting them.
                mean |= static_cast<uint32_t>((sum[c] + n / 2) / n) << (8 * c);
            }
            out.at(x, y) = mean;
        }
    }
    return out;
}

void glow(Image& image, double cx, double cy, double rx, double ry, uint32_t colour, uint32_t alpha)
{
    // Steps of some eight alpha each, fine enough not to show as rings.
    const int STEPS = std::max(6, static_cast<int>(alpha / 8));
    const auto left = static_cast<int32_t>(std::floor(cx - rx)), top = static_cast<int32_t>(std::floor(cy - ry));
    Image layer(static_cast<int32_t>(std::ceil(2 * rx)) + 2, static_cast<int32_t>(std::ceil(2 * ry)) + 2, 0u);
    for (int i = 0; i < STEPS; ++i) {
        // Steps go from the outside in, each replacing the middle of the one before, so alphas
        // don't add up. For alpha 180 there are 22: the first at full size with alpha 8, the last
        // at 1/22 of the size with 180.
        const double k = 1.0 - static_cast<double>(i) / STEPS;
        ellipse(layer, wholeOf(layer), cx - left, cy - top, rx * k, ry * k,
                withAlpha(colour, alpha * static_cast<uint32_t>(i + 1) / static_cast<uint32_t>(STEPS)));
    }
    blend(image, layer, left, top, wholeOf(image));
}

void stamp(Image& image, const Image& source, int32_t left, int32_t top, uint32_t background)
{
    for (int32_t y = 0; y < source.height; ++y) {
        for (int32_t x = 0; x < source.width; ++x) {
            const int32_t tx = left + x, ty = top + y;
            // Only an exact match with `background`, alpha included, is skipped; other pixels are
            // copied with their alpha, unblended.
            if (tx >= 0 && ty >= 0 && tx < image.width && ty < image.height && source.at(x, y) != background) {
                image.at(tx, ty) = source.at(x, y);
            }
        }
    }
}

}  // namespace morva::datagen
