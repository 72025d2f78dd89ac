#pragma once
#include "platform/input/InputService.h"

namespace platform::system {

// Input where there is no window to take it from: the input system cannot be
// opened. The player's back end replaces it with the real devices.
class NoInput : public InputService {
public:
    std::unique_ptr<InputDevices> open() override { return nullptr; }
    void refresh() override {}
    void setFocus(bool) override {}
    void setBoxOpen(bool) override {}
};

}  // namespace platform::system
