#pragma once
#include "enemies/common/DefinedEnemy.h"
#include "enemies/common/LoopEnemy.h"

namespace morva::action::obj::enemy {

// A patrolling enemy whose attack lasts one run of its attack picture and
// is followed by a rest, still attacking, before it patrols again. The
// picture's end is what ends the attack.
class RestingLoopEnemy : public DefinedEnemy<LoopEnemy> {
public:
    static constexpr int32_t REST_UPDATES = 60;
    static constexpr int32_t COUNTER_LIMIT = 100000;

    RestingLoopEnemy(int32_t level, const EnemyDefinition& definition) : DefinedEnemy(level, definition) {}

    void onLoopStart() override { restCounter = -1; }
    void onAnimationEnd() override;
    void endAttack() override;

    bool attackFacing = false;
    int32_t restCounter = -1;

protected:
    // One update of the rest; true while it lasts (the attack does nothing
    // else then).
    bool rest();
    // Counts one update of the attack, the first facing the target; the
    // count after it.
    int32_t countAttack(int32_t targetX);
};

}  // namespace morva::action::obj::enemy
