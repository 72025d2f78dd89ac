#pragma once
#include <cstdint>

namespace morva::action::obj {

// The attribute word two attacks compare when they meet.
enum AttackAttribute : int32_t {
    ATTRIBUTE_NONE = 0,
    ATTRIBUTE_1 = 1,
    ATTRIBUTE_2 = 2,
    ATTRIBUTE_4 = 4,  // cancels 1 and 2
    ATTRIBUTE_16 = 16,
    ATTRIBUTE_32 = 32,
    ATTRIBUTE_64 = 64,
    ATTRIBUTE_128 = 128,
    ATTRIBUTE_256 = 256,
    ATTRIBUTE_512 = 512,
    ATTRIBUTE_1024 = 1024,  // cancels 16 .. 512
    ATTRIBUTE_4096 = 4096,  // cancels anything
};

}  // namespace morva::action::obj
