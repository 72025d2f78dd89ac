#pragma once
#include "classlib/dxt/event/ButtonRepeat.h"
#include "classlib/dxt/event/InputInterface.h"

#include <map>

namespace kolt::dxt::event {

// The repeat rules over any device's button word.
//
// Modes, for what counts as pushed while the button is held:
// 0 once per press, 1 every interval-th frame after the delay, 2 as 1 and
// also on the first frame when there is a delay, 3 as 2 until the repeats
// reach the maximum and then every frame, 4 every frame.
class InputRepeat : public virtual InputInterface {
public:
    InputRepeat();

    void setRepeat(int button, int mode, int interval, int delay, int maximum) override;
    ButtonState getState(int button) override;
    void update() override;

private:
    static void advance(ButtonRepeat& repeat, int word);

    std::map<int, ButtonRepeat> repeats_;
};

}  // namespace kolt::dxt::event
