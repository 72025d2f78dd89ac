#pragma once
#include "action/obj/enemy/ApproachEnemy.h"

namespace morva::action::obj::enemy {

// An enemy that hovers: it patrols back and forth until the player comes
// near, attacks in place, and after a hit drops, recovers and flies back in
// a straight line to where it was first hit.
class FlyingEnemy : public ApproachEnemy {
public:
    // Updates the last attack picture is held before the attack ends.
    static constexpr int32_t ATTACK_HOLD_UPDATES = 60;
    static constexpr int32_t COUNTER_LIMIT = 100000;

    explicit FlyingEnemy(int32_t level);

    void onAnimationEnd() override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    void onInvincibleEnd() override;
    bool recover() override;
    // The patrol; the attack starts when the target comes within the search
    // ranges.
    void approach(int32_t targetX, int32_t targetY) override;
    void onStart() override {}
    void approachHook() override;

    void startAttack();
    void stopAttack();

    int32_t flightStartX = 0;
    int32_t flightStartY = 0;
    int32_t returnX = -1;
    int32_t returnY = -1;
    float flightVx = 0.0F;
    float flightVy = 0.0F;
    float flightSpeed = 2.0F;
    int32_t attackHoldCounter = -1;
    bool patrolRight = false;
    int32_t patrolOffset = 0;
    int32_t patrolRange = 100;

protected:
    // Faces the target and starts the attack when it is within the search
    // ranges; true then.
    bool attackWhenNear(int32_t targetX, int32_t targetY);
    // One step of the back-and-forth flight.
    void patrol();
    // Counts one update of the running attack picture; the count after it.
    int32_t countAttackUpdate();
    // One update of holding the last picture; true when the attack is over.
    bool holdAttack();
};

}  // namespace morva::action::obj::enemy
