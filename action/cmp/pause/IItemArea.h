#pragma once
#include <cstdint>

namespace platform::gfx {
class Device;
}
namespace kolt::dxt {
class DirectGraphics;
}
namespace morva::action::data {
class PlayerData;
}

namespace morva::action::cmp::pause {

// The pause panel's grid of owned items as the panel drives it.
class IItemArea {
public:
    // What a move answers.
    static constexpr int32_t STAYED = 0;
    static constexpr int32_t LEFT_UP = 1;
    static constexpr int32_t LEFT_DOWN = 2;

    virtual ~IItemArea() = default;
    // Shows the entries the progress record says are owned.
    virtual void setOwned(const data::PlayerData* progress) = 0;
    // At least one entry is owned.
    virtual bool hasItems() const = 0;
    // The first, or the last, owned entry.
    virtual void selectFirst() = 0;
    virtual void selectLast() = 0;
    // FileNotFoundException when a picture is missing.
    virtual void create(platform::gfx::Device* device) = 0;
    // The button word with only this frame's direction pushes: moves the
    // selection, or answers where the focus left the panel.
    virtual int32_t navigate(int32_t buttons) = 0;
    // Whether the panel has the focus.
    virtual void setActive(bool active) = 0;
    // The selected entry's mark.
    virtual void setSelectedMarked(bool marked) = 0;
    // Every entry at once, in list order.
    virtual void drawEntries(kolt::dxt::DirectGraphics* graphics) = 0;
};

}  // namespace morva::action::cmp::pause
