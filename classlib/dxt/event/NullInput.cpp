/*
 * Accepts any arguments, even null, because poll needs no device.
 */
#include "classlib/dxt/event/NullInput.h"

namespace kolt::dxt::event {

bool NullInput::setup(platform::InputDevices* input, platform::Window* window)
{
    (void)input;
    (void)window;
    return true;
}

}  // namespace kolt::dxt::event
