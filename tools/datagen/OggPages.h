#pragma once
#include <cstdint>
#include <vector>

namespace morva::datagen {

// Rewrites the checksum of every whole Ogg page in the bytes, so that a
// page changed on purpose (a damaged field in a test, a fuzzer's mutation)
// still reaches the Vorbis decoder instead of being dropped by the page
// layer's CRC test.
void fixOggChecksums(std::vector<uint8_t>& bytes);

}  // namespace morva::datagen
