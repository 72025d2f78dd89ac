#pragma once
#include "action/obj/enemy/ApproachEnemy.h"
#include "enemies/common/DefinedEnemy.h"

namespace morva::action::obj::enemy {

// Walks up to the player and leaps at it; the leap carries one unseen strike.
class Slime1 : public DefinedEnemy<ApproachEnemy> {
public:
    static constexpr int32_t RECOVERY_UPDATES = 10;

    explicit Slime1(int32_t level);
    Slime1(int32_t level, const EnemyDefinition& definition) : DefinedEnemy(level, definition) {}

    void loadExtraAnimation1() override;
    bool attack(int32_t targetX, int32_t targetY) override;
    void onStart() override {}
    void approachHook() override {}
    // The slime's own end of an attack sits beside the character's, not over it.
    using CharaObject::endAttack;

    // The strike a leap releases as it starts.
    virtual void onLeapUpdate();

    bool leapDirection = false;
    bool leaping = false;
    int32_t recoveryCounter = -1;
    std::unique_ptr<Animation> shockAnimation;

protected:
    AttackSpawn strike(int32_t offsetX, int32_t power, int32_t delay) const;
    bool endAttack(bool restartAnimation);
};

}  // namespace morva::action::obj::enemy
