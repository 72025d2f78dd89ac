/*
 * Adapts TmpItemArea to the interface of the pause panel. Most calls pass straight through;
 * navigation, marking and drawing the entries need more than one forwarded call and have their
 * bodies in the source file.
 */
#pragma once
#include "action/cmp/pause/IItemArea.h"
#include "player/pause/TmpItemArea.h"

namespace morva::player::adapt {

// The pause menu's item panel as the pause panel drives it.
class ItemAreaPart : public action::cmp::pause::IItemArea {
public:
    void setOwned(const action::data::PlayerData* progress) override { area_.setOwned(progress); }
    bool hasItems() const override { return area_.hasItems(); }
    void selectFirst() override { area_.selectFirst(); }
    void selectLast() override { area_.selectLast(); }
    void create(platform::gfx::Device* device) override { area_.create(device); }
    // Returns LEFT_UP, LEFT_DOWN or STAYED, not the numbers of the area itself.
    int32_t navigate(int32_t buttons) override;
    void setActive(bool active) override { area_.setActive(active); }
    void setSelectedMarked(bool marked) override;
    void drawEntries(kolt::dxt::DirectGraphics* graphics) override;

    action::cmp::pause::TmpItemArea& area() { return area_; }

private:
    action::cmp::pause::TmpItemArea area_;
};

}  // namespace morva::player::adapt
