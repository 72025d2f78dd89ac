#pragma once
#include <cstdint>

namespace kolt::security {

// The one key the scrambled data files are made with: the picture containers
// (".kte", ".ksf") and the adventure scripts (".dat"). The game registers it
// at start-up and the data generator scrambles with it, so both take it from
// here. Only its low byte reaches the data (XORed into each scrambled byte),
// so that byte must not be 0 or the files would be stored plain.
inline constexpr int32_t DATA_FILE_KEY = 0x4D5A;

static_assert(DATA_FILE_KEY > 0 && DATA_FILE_KEY <= 0xFFFF, "the data key is a 16-bit value");
static_assert((DATA_FILE_KEY & 0xFF) != 0, "a low byte of 0 would leave the data unscrambled");

// Registers DATA_FILE_KEY in the key store under "kte", "ksf" and "dat", in
// that order. The entry point calls it before anything is read.
void registerDataFileKeys();

}  // namespace kolt::security
