/*
 * Keeps a colour as four separate components and converts it to and from a packed 32-bit value.
 * Construction from a packed value and assignment both go through setColor, so one range check
 * covers them.
 */
#include "classlib/util/KColor.h"

#include "classlib/excp/IllegalArgumentException.h"

namespace kolt {

namespace {

void checkComponent(int value, const char16_t* message)
{
    if (value < 0 || value > 255) {
        throw excp::IllegalArgumentException(message);
    }
}

}  // namespace

KColor::KColor(uint32_t argb)
{
    setColor(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
             static_cast<int>(argb & 0xFF), static_cast<int>((argb >> 24) & 0xFF));
}

KColor& KColor::operator=(const KColor& other)
{
    if (&other != this) {
        setColor(other.red_, other.green_, other.blue_, other.alpha_);
    }
    return *this;
}

void KColor::setColor(int red, int green, int blue, int alpha)
{
    checkComponent(red, u"KColor::setColor()###赤成分が0～255の値でありません。");
    checkComponent(green, u"KColor::setColor()###緑成分が0～255の値でありません。");
    checkComponent(blue, u"KColor::setColor()###青成分が0～255の値でありません。");
    checkComponent(alpha, u"KColor::setColor()###α成分が0～255の値でありません。");
    // Storing waits until all four checks have passed; mixing the two would leave a half-changed
    // colour after a throw.
    red_ = red;
    green_ = green;
    blue_ = blue;
    alpha_ = alpha;
}

uint32_t KColor::getARGB() const
{
    // Alpha 255, red 16, green 32, blue 48 give 0xFF102030. The casts come first because alpha <<
    // 24 can exceed a signed int.
    return (static_cast<uint32_t>(alpha_) << 24) | (static_cast<uint32_t>(red_) << 16) |
           (static_cast<uint32_t>(green_) << 8) | static_cast<uint32_t>(blue_);
}

}  // namespace kolt
