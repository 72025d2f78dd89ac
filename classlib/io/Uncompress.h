#pragma once
#include "classlib/util/Bytes.h"

#include <cstdint>

namespace kolt::io {

// Inflates the zlib stream in `source` into `target` through a work buffer
// of `expectedSize` bytes (the inflated size the caller knows). True with
// `target` holding the inflated bytes; zlib's buffer, memory and data errors
// raise IOException with their names; any other failure gives false. The
// target is unchanged whenever it fails.
bool uncompressBytes(int32_t expectedSize, const Bytes& source, Bytes& target);

}  // namespace kolt::io
