#pragma once
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/manager/GlobalSingleton.h"

#include <array>

namespace kolt::dxt::event {

// The masks of the ten action buttons by number (1..10), which the settings
// fill with the player's key assignments. Initially button n has mask
// 0x10 << (n - 1).
class ButtonData : public manager::GlobalSingleton<ButtonData> {
public:
    // Throws ArrayIndexOutOfBoundsException outside 1..10.
    int getButton(int index) const;
    void setButton(int index, int mask);

private:
    friend class manager::GlobalSingleton<ButtonData>;
    ButtonData();

    static void check(int index);

    std::array<int, ACTION_BUTTON_COUNT> masks_{};
};

}  // namespace kolt::dxt::event
