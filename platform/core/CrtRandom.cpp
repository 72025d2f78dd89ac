/*
 * Each call steps a per-thread 32-bit state, wrapping on overflow, and returns bits 16 to 30: 41
 * first.
 */
#include "platform/core/CrtRandom.h"

namespace platform {

namespace {
constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;
thread_local uint32_t state = 1u;
}  // namespace

int crtRand()
{
    state = state * kMultiplier + kIncrement;
    return static_cast<int>((state >> 16) & kCrtRandMax);
}

void crtSrand(uint32_t seed)
{
    state = seed;
}

}  // namespace platform
