#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "classlib/util/KString.h"

namespace kado::adv {

// A picture the adventure engine shows: its cell size and the alpha that the
// drawing applies. Effects write the alpha; pictures are shared through the
// scene's caches, so what one effect writes is seen wherever the picture is
// used. The engine reaches textures only through this, which keeps every
// layout and effect testable without a device.
class Picture {
public:
    virtual ~Picture() = default;
    virtual int getCellWidth() const = 0;
    virtual int getCellHeight() const = 0;
    virtual int getAlpha() const = 0;
    virtual void setAlpha(int alpha) = 0;
};

// Makes the pictures of one scene on its device.
class PictureFactory {
public:
    virtual ~PictureFactory() = default;
    // A picture file read with colour key 0; the texture reader's
    // FileNotFoundException when it is missing.
    virtual std::unique_ptr<Picture> read(const kolt::KString& fileName) = 0;
    // A picture file the script reads later, on the frame its statement
    // runs: a factory may decode it now, so that the read is quick then.
    // Whatever fails is left to that read, which fails as it would have.
    virtual void readAhead(const kolt::KString& /*fileName*/) {}
    // A picture of one colour (packed ARGB).
    virtual std::unique_ptr<Picture> createColor(uint32_t argb, int width, int height) = 0;
    // A picture from ARGB pixels, row by row.
    virtual std::unique_ptr<Picture> createFromPixels(int width, int height, const std::vector<uint32_t>& pixels) = 0;
    // A one-line text in the display font, in one colour.
    virtual std::unique_ptr<Picture> createString(const kolt::KString& text, int fontHeight, uint32_t argb) = 0;
};

// Where the engine draws: the queued sprite drawing of the drawing context.
class Canvas {
public:
    virtual ~Canvas() = default;
    // Scale 1, rotation centre at half the cell, colour modulation `argb`.
    virtual void drawPicture(Picture* picture, int x, int y, uint32_t argb) = 0;
    // Stretched by the scale factors, angle 0, rotation centre (0, 0).
    virtual void drawScaled(Picture* picture, int x, int y, float scaleX, float scaleY, uint32_t argb) = 0;
    virtual void setCenterMode(bool on) = 0;
    virtual void flushSpriteQueue() = 0;
};

constexpr uint32_t COLOR_WHITE = 0xFFFFFFFFu;
constexpr uint32_t COLOR_BLACK = 0xFF000000u;

}  // namespace kado::adv
