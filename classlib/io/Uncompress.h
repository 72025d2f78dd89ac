#pragma once
#include "classlib/util/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kolt::io {

// Inflates the zlib stream in `source` into `target` through a work buffer
// of `expectedSize` bytes (the inflated size the caller knows). True with
// `target` holding the inflated bytes; zlib's buffer, memory and data errors
// raise IOException with their names; any other failure gives false. The
// target is unchanged whenever it fails.
bool uncompressBytes(int32_t expectedSize, const Bytes& source, Bytes& target);

// A work buffer kept from one inflation to the next: it grows to the largest
// size asked for and is overwritten, never cleared.
struct InflateBuffer {
    std::unique_ptr<uint8_t[]> data;
    size_t capacity = 0;
};

// The same inflation into `work`: true with the inflated bytes first in it,
// `produced` of them; the same errors as uncompressBytes.
bool uncompressInto(int32_t expectedSize, const Bytes& source, InflateBuffer& work, size_t& produced);

}  // namespace kolt::io
