/*
 * Supplies random integers, percentages, chances and floating-point values. The integer functions
 * scale a 32-bit draw from the platform's secure source and throw when it fails; the
 * floating-point ones scale the C runtime generator instead.
 */
#include "classlib/util/Random.h"

#include "classlib/excp/IllegalArgumentException.h"
#include "platform/core/CrtRandom.h"
#include "platform/core/Platform.h"
#include "platform/core/SecureRandom.h"

#include <cstdint>

namespace kolt::util {

namespace {

constexpr double kMaxDraw = 4294967295.0;
constexpr double kCrtDivisor = 32768.0;

const char16_t* const kRangeMessage =
    u"引数の指定範囲が不正です。(range_min > range_max　⇒　range_min < range_max)";

uint32_t secureDraw()
{
    uint32_t value = 0;
    if (!platform::current().secureRandom().draw(value)) {
        throw excp::Exception(KString(u"乱数生成に失敗しました。"));
    }
    return value;
}

}  // namespace

int randomInt(int min, int max)
{
    if (max < min) {
        throw excp::IllegalArgumentException(kRangeMessage);
    }
    const uint64_t r = secureDraw();
    // Widening before the subtraction matters: max - min over the full int range does not fit in
    // an int.
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // For 1..6 the range is 5: a draw of 0 gives 1, 2147483648 gives 3, and the largest draw gives
    // 6.
    const auto t = static_cast<int64_t>((static_cast<unsigned __int128>(range) * r) / 4294967295u);
    return static_cast<int>(min + t);
}

int randomInt(int n)
{
    const uint32_t r = secureDraw();
    return static_cast<int>(r / kMaxDraw * n);
}

bool randomChance(int percent)
{
    if (percent < 0) {
        throw excp::IllegalArgumentException(u"引数の値が不正です。：percent < 0");
    }
    if (percent > 100) {
        throw excp::IllegalArgumentException(u"引数の値が不正です。：percent > 100");
    }
    // Both certain outcomes are settled without using a draw.
    if (percent == 0) {
        return false;
    }
    if (percent == 100) {
        return true;
    }
    return randomPercent() < percent;
}

int randomPercent()
{
    const uint64_t r = secureDraw();
    // The top 32 bits of the product are 0..99; the largest draw gives 99.
    return static_cast<int>((r * 100u) >> 32);
}

double randomDouble(double min, double max)
{
    if (max < min) {
        throw excp::IllegalArgumentException(kRangeMessage);
    }
    // A draw of 16384 between 2 and 4 gives 3.
    return min + platform::crtRand() / kCrtDivisor * (max - min);
}

float randomFloat(float min, float max)
{
    return static_cast<float>(randomDouble(min, max));
}

std::optional<int> randomIndex(int n)
{
    if (n <= 0) {
        return std::nullopt;
    }
    const int index = randomInt(n);
    // The largest draw makes randomInt(n) return n itself, which is no valid index, so it is
    // pulled back to n - 1.
    return index < n ? index : n - 1;
}

}  // namespace kolt::util
