#pragma once
#include <cstdint>

namespace platform {

// The cryptographic random source (the role of rand_s).
class SecureRandom {
public:
    virtual ~SecureRandom() = default;

    // Draws one uniformly distributed 32-bit value; false when the source failed.
    virtual bool draw(uint32_t& value) = 0;
};

}  // namespace platform
