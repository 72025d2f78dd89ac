#pragma once
#include <cstdint>

namespace platform {

// The ordinary run-time generator the game's particle effects were tuned
// against: a per-thread linear congruential generator, seed 1, with 15-bit
// results, so every run repeats the same sequence.
constexpr int kCrtRandMax = 0x7FFF;

int crtRand();
void crtSrand(uint32_t seed);

}  // namespace platform
