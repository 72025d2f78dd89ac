#pragma once
#include <cstdint>

namespace kolt::security {

// The one key that start-up registers for the scrambled data files ("kte",
// "ksf", "dat") and that the data generator scrambles them with. Only its low
// byte ever reaches the data.
inline constexpr int32_t DATA_FILE_KEY = 0x4D56;

}  // namespace kolt::security
