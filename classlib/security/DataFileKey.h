#pragma once
#include <cstdint>

namespace kolt::security {

// The one key that start-up registers for the scrambled data files ("kte",
// "ksf", "dat") and that the data generator scrambles them with. Only its low
// byte ever reaches the data.
inline constexpr int32_t DATA_FILE_KEY = 0x4D56;

static_assert(DATA_FILE_KEY > 0 && DATA_FILE_KEY <= 0xFFFF, "the data key is a 16-bit value");
static_assert((DATA_FILE_KEY & 0xFF) != 0, "a low byte of 0 would leave the data unscrambled");

// Registers DATA_FILE_KEY in the key store under "kte", "ksf" and "dat", in
// that order. The entry point calls it before anything is read.
void registerDataFileKeys();

}  // namespace kolt::security
