#pragma once
#include "platform/core/SecureRandom.h"

namespace platform::system {

// The kernel's random source.
class SystemSecureRandom : public SecureRandom {
public:
    bool draw(uint32_t& value) override;
};

}  // namespace platform::system
