#pragma once
#include "classlib/dxt/event/InputRepeat.h"

namespace kolt::dxt::event {

// The input when no device could be set up: it reads no buttons, so the
// game still runs (and can still be closed) without one.
class NullInput : public InputRepeat {
public:
    bool setup(platform::InputDevices* input, platform::Window* window) override;
    int poll() override { return 0; }
};

}  // namespace kolt::dxt::event
