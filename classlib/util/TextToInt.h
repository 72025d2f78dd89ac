#pragma once
#include <cstdint>
#include <string_view>

namespace kolt {

// stringToInt's reading of a number, over text where it lies: leading white
// space, an optional sign, then decimal digits up to the first other
// character; values past the 32-bit range saturate. For readers of many
// numbers out of one line, which need no string made for each.
int32_t textToInt(std::u16string_view text);

}  // namespace kolt
