#pragma once
#include "action/obj/enemy/Enemy.h"

namespace morva::action::obj::enemy {

// An enemy that paces back and forth around where it was placed and turns
// to attacking as soon as the target is within its search range; the attack
// and the return to waiting after it are the class's.
class LoopEnemy : public Enemy {
public:
    explicit LoopEnemy(int32_t level) : Enemy(level) {}

    // The patrol step.
    bool wait(int32_t targetX, int32_t targetY) override;
    void start() override;
    void updateEnemy() override { loopFrameHook(); }
    bool preThink(int32_t targetX, int32_t targetY) override;

    // The class clears its attack state; called once the mode is waiting.
    virtual void onLoopStart() = 0;
    // Once per update, before the character's step.
    virtual void loopFrameHook() = 0;

    bool patrolRight = false;
    int32_t patrolOffset = 0;
    int32_t patrolRange = 100;
    bool pausing = false;
    int32_t patrolCounter = 0;
    int32_t walkFrames = -1;  // negative: never pause
    int32_t pauseFrames = 0;

private:
    void pause();
    void walkPatrol();
};

}  // namespace morva::action::obj::enemy
