#pragma once
#include "platform/gfx/PixelBuffer.h"

#include <cstdint>

namespace platform {

// The glyphs a message box writes its text with.
class BoxGlyphs {
public:
    virtual ~BoxGlyphs() = default;
    virtual int lineHeight() const = 0;
    virtual int advance(char16_t ch) const = 0;
    // Draws one character with its cell's top-left corner at (x, y).
    virtual void draw(gfx::PixelBuffer& target, int x, int y, char16_t ch, uint32_t argb) const = 0;
};

// Plain glyphs needing no font: each visible character is an outlined cell,
// half width for ASCII and half-width kana, full width otherwise.
class PlainBoxGlyphs : public BoxGlyphs {
public:
    explicit PlainBoxGlyphs(int height = 16) : height_(height) {}
    int lineHeight() const override { return height_; }
    int advance(char16_t ch) const override;
    void draw(gfx::PixelBuffer& target, int x, int y, char16_t ch, uint32_t argb) const override;

private:
    int height_;
};

}  // namespace platform
