#pragma once
#include "action/obj/IEnemyLifeDisplay.h"
#include "player/hud/EnemyLifeDisplay.h"

namespace morva::player::adapt {

// The life bar over a stunned enemy as the enemies draw it; its textures are
// made on the device at construction (none without one, and then it draws
// nothing).
class EnemyLifeBarPart : public action::obj::IEnemyLifeDisplay {
public:
    explicit EnemyLifeBarPart(platform::gfx::Device* device)
    {
        if (device != nullptr) {
            bar_.create(device);
        }
    }

    void draw(int32_t x, int32_t y, int32_t width, int32_t hp, int32_t maxHp, kolt::dxt::DirectGraphics* dxg) override
    {
        bar_.draw(x, dxg, y, width, hp, maxHp);
    }

    action::cmp::gauge::EnemyLifeDisplay& bar() { return bar_; }

private:
    action::cmp::gauge::EnemyLifeDisplay bar_;
};

}  // namespace morva::player::adapt
