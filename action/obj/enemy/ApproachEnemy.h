#pragma once
#include "action/obj/enemy/Enemy.h"

namespace morva::action::obj::enemy {

// An enemy that walks toward its target until the target is within its
// search range, then attacks.
class ApproachEnemy : public Enemy {
public:
    explicit ApproachEnemy(int32_t level) : Enemy(level) {}

    bool wait(int32_t targetX, int32_t targetY) override;
    void start() override;
    void updateEnemy() override { approachHook(); }
    bool preThink(int32_t targetX, int32_t targetY) override;

    virtual void approach(int32_t targetX, int32_t targetY);
    virtual void onStart() = 0;
    virtual void approachHook() = 0;

    bool inAttackRange(int32_t targetX, int32_t targetY) const;

    int32_t attackRangeX = -1;
    int32_t attackRangeY = -1;
};

}  // namespace morva::action::obj::enemy
