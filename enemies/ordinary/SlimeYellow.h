#pragma once
#include "action/obj/enemy/ApproachEnemy.h"
#include "enemies/common/DefinedEnemy.h"

namespace morva::action::obj::enemy {

// Walks up to the player and lobs one slime bullet each time the player
// comes into its range.
class SlimeYellow : public DefinedEnemy<ApproachEnemy> {
public:
    static constexpr int32_t BULLET_POWER = 20;
    static constexpr float BULLET_SPEED = 5.0F;
    static constexpr float BULLET_VY = -10.0F;

    explicit SlimeYellow(int32_t level);

    void loadExtraAnimation1() override;
    bool attack(int32_t targetX, int32_t targetY) override;
    void onStart() override {}
    void approachHook() override {}
    virtual const char16_t* getBulletImage();

    bool shotFired = false;
    std::unique_ptr<Animation> shockAnimation;
    std::unique_ptr<Animation> bulletAnimation;

private:
    void fire();
};

}  // namespace morva::action::obj::enemy
