#pragma once
#include "enemies/common/DefinedEnemy.h"
#include "enemies/common/FixEnemy.h"

namespace morva::action::obj::enemy {

// A turret that cannot be hit: it turns a degree an update and at the
// level's interval releases a shot in the direction of its type (1 to 6:
// up-left, up, up-right and left, right, down; the side ones bounce).
class TrapGenerator : public DefinedEnemy<FixEnemy> {
public:
    static constexpr int32_t COUNT_LIMIT = 100000;
    static constexpr int32_t SHOT_POWER = 5;

    TrapGenerator(int32_t level, int32_t type);

    // --- FixEnemy: a turret waits for ever and acts in its frame hook ------
    void beginAttack() override {}
    void finishAttack() override {}
    const char16_t* getDormantImage() override;
    void loadDormantTexture() override;
    void onFixStart() override;
    void fixFrameHook() override;

    // --- Enemy ----------------------------------------------------------------
    bool wait(int32_t targetX, int32_t targetY) override
    {
        (void)targetX, (void)targetY;
        return false;
    }
    void loadExtraAnimation1() override;

    // --- its own ----------------------------------------------------------------
    virtual const char16_t* getShotImage();
    // The direction and bounce of the type's shots; a type outside 1..6 is
    // told in a box and leaves still shots that do not bounce.
    void initialize(int32_t type);

    bool shotsBounce = false;
    int32_t shotVx = 0;
    int32_t shotVy = 0;
    int32_t shotFadeDivisor = 0;
    int32_t shotHitInterval = 0;
    int32_t shotSpin = 0;
    int32_t fireInterval = 0;
    std::unique_ptr<Animation> sparkAnimation;
    std::unique_ptr<Animation> shotAnimation;

private:
    // The level's shots, after its hit points.
    void applyLevelRow(int32_t level) override;
    void fire();
};

}  // namespace morva::action::obj::enemy
