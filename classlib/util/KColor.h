#pragma once
#include <cstdint>

namespace kolt {

// A colour of four components 0..255, with its packed ARGB form.
class KColor {
public:
    KColor() = default;
    explicit KColor(uint32_t argb);
    KColor(int red, int green, int blue, int alpha) { setColor(red, green, blue, alpha); }
    KColor(const KColor& other) { setColor(other.red_, other.green_, other.blue_, other.alpha_); }
    KColor& operator=(const KColor& other);

    // Checks red, green, blue, then alpha; the first outside 0..255 raises
    // IllegalArgumentException and nothing is changed.
    void setColor(int red, int green, int blue, int alpha);
    uint32_t getARGB() const;

    int getRed() const { return red_; }
    int getGreen() const { return green_; }
    int getBlue() const { return blue_; }
    int getAlpha() const { return alpha_; }

    bool operator==(const KColor& other) const { return getARGB() == other.getARGB(); }

private:
    int32_t red_ = 0;
    int32_t green_ = 0;
    int32_t blue_ = 0;
    int32_t alpha_ = 0;
};

}  // namespace kolt
