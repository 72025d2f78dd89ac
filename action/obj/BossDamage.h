#pragma once
#include <cstdint>

namespace morva::action::obj {

// How many spirits a wounding hit releases: one for every whole HP value
// from the value before the hit down to the value after it, both ends
// included, that is a multiple of the interval. A value that ends one hit
// therefore counts again as the start of the next. An interval below 1
// releases none.
int32_t spiritsForHit(int32_t hpBefore, int32_t hpAfter, int32_t interval);

// Whether hp / maxHp, worked out in double and rounded to single
// precision, is at most the ratio (a single-precision constant), as the
// bosses' and shadows' low-HP tests compare it.
bool hpRatioAtMost(int32_t hp, int32_t maxHp, float ratio);

}  // namespace morva::action::obj
