#pragma once
#include "platform/gfx/Image.h"

#include <cstdint>
#include <initializer_list>

namespace morva::datagen {

// The generator's drawing kit: hard-edged shapes on 0xAARRGGBB pictures,
// every call clipped to a box (a cell of a sheet, or the whole picture). Hard
// edges keep see-through pictures clean: no pixel is ever a blend of a shape
// with the key colour around it.

struct Box {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    int32_t right() const { return x + width; }
    int32_t bottom() const { return y + height; }
    bool contains(const Box& inner) const
    {
        return inner.x >= x && inner.y >= y && inner.right() <= right() && inner.bottom() <= bottom();
    }
};

struct Point {
    double x = 0;
    double y = 0;
};

uint32_t argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue);
// A colour of the hue (degrees) at a lightness from 0 (dark) to 1 (bright).
uint32_t hueColour(double hue, double light);
// The colour with its red, green and blue scaled (below 1 darker, above
// lighter, each channel kept within 0..255); the alpha is kept.
uint32_t shade(uint32_t colour, double factor);
uint32_t withAlpha(uint32_t colour, uint32_t alpha);

Box wholeOf(const platform::gfx::Image& image);

void fill(platform::gfx::Image& image, const Box& box, uint32_t colour);
void frame(platform::gfx::Image& image, const Box& box, int32_t thickness, uint32_t colour);
// Rows shading from `top` to `bottom`.
void gradient(platform::gfx::Image& image, const Box& box, uint32_t top, uint32_t bottom);
// A box with rounded corners, optionally with a border of another colour.
void roundedBox(platform::gfx::Image& image, const Box& box, int32_t radius, uint32_t colour);
void panel(platform::gfx::Image& image, const Box& box, int32_t radius, int32_t border, uint32_t inside,
           uint32_t edge);

void ellipse(platform::gfx::Image& image, const Box& clip, double cx, double cy, double rx, double ry,
             uint32_t colour);
void diamond(platform::gfx::Image& image, const Box& clip, double cx, double cy, double rx, double ry,
             uint32_t colour);
void ring(platform::gfx::Image& image, const Box& clip, double cx, double cy, double outer, double inner,
          uint32_t colour);
// A soft glow: rings of the colour over what is there, their alpha rising
// to `alpha` towards the middle.
void glow(platform::gfx::Image& image, double cx, double cy, double rx, double ry, uint32_t colour, uint32_t alpha);
// A filled polygon (even-odd rule).
void polygon(platform::gfx::Image& image, const Box& clip, std::initializer_list<Point> corners, uint32_t colour);
// A thick line with round ends.
void stroke(platform::gfx::Image& image, const Box& clip, Point from, Point to, double thickness, uint32_t colour);

// Every pixel inside the box that is not `background` and touches one that
// is (left, right, above or below) becomes `colour`: an outline just inside
// the shapes, which keeps them apart from any ground they are drawn on.
void outline(platform::gfx::Image& image, const Box& box, uint32_t background, uint32_t colour);
// The picture mirrored left to right inside the box.
void mirror(platform::gfx::Image& image, const Box& box);

// Copies `source` over the image with its top-left at (left, top), clipped
// to the box, blending by the source's alpha (a fully transparent pixel
// leaves the image as it is).
void blend(platform::gfx::Image& image, const platform::gfx::Image& source, int32_t left, int32_t top,
           const Box& clip);
// The picture made smaller (or as large): each pixel the mean of the pixels
// of `image` it covers.
platform::gfx::Image shrunk(const platform::gfx::Image& image, int32_t width, int32_t height);
// Copies the pixels of `source` that are not `background` over the image.
void stamp(platform::gfx::Image& image, const platform::gfx::Image& source, int32_t left, int32_t top,
           uint32_t background);

}  // namespace morva::datagen
