#pragma once
#include "enemies/common/DefinedEnemy.h"
#include "enemies/common/FixEnemy.h"

namespace morva::action::obj::enemy {

// A flower that is an enemy in disguise: harmless-looking until the player
// comes near, then it wakes, and whenever the player is in its range it
// throws one spinning blade at the player, holding its last pose for a
// time that shrinks with the level.
class DummyFlower : public DefinedEnemy<FixEnemy> {
public:
    static constexpr int32_t NOTICE_RANGE = 350;
    static constexpr int32_t WAKE_PERIOD = 3;
    static constexpr int32_t WAIT_PERIOD = 30;
    static constexpr int32_t ATTACK_PERIOD = 2;
    // The attack's count on which the blade leaves, as the swing ends.
    static constexpr int32_t THROW_COUNT = 24;
    static constexpr int32_t COUNT_LIMIT = 100000;
    static constexpr int32_t BLADE_OFFSET = 15;
    static constexpr int32_t BLADE_POWER = 5;
    static constexpr float BLADE_SPEED = 7.0F;
    // The blade aims below the point it is thrown at.
    static constexpr int32_t AIM_BELOW = 20;

    explicit DummyFlower(int32_t level);

    // --- FixEnemy -----------------------------------------------------------
    void beginAttack() override;
    void finishAttack() override;
    const char16_t* getDormantImage() override;
    void loadDormantTexture() override;
    void onFixStart() override { mode = MODE_IDLE; }
    void fixFrameHook() override {}

    // --- Enemy ----------------------------------------------------------------
    bool wait(int32_t targetX, int32_t targetY) override;
    bool attack(int32_t targetX, int32_t targetY) override;
    void loadExtraAnimation1() override;

    int32_t bulletHitInterval = 0;
    std::unique_ptr<Animation> sparkAnimation;
    std::unique_ptr<Animation> bladeAnimation;

private:
    // Each level's hold and its blades' beat, after its hit points.
    void applyLevelRow(int32_t level) override;
    void throwBlade(int32_t targetX, int32_t targetY);
};

}  // namespace morva::action::obj::enemy
