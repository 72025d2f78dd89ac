#pragma once
#include "tests/e2e/common/GameRun.h"

#include <functional>
#include <string>
#include <vector>

namespace morva::action {
class ActionScene;
}
namespace morva::action::obj {
class Boss;
class CharaObject;
}  // namespace morva::action::obj

namespace morva::test {

class StageRunner;

// What the tests check of a boss fight: the boss they mean stood in it, its
// HP was lowered to its last hit point once it had fought a while (the fight
// shortened), and it was beaten.
struct ArenaWatch {
    bool stood = false;
    bool lowered = false;
    bool beaten = false;
    int bossFrames = 0;
};

// The boss of a running stage while it stands in the fight: in the world,
// among the active foes, and not yet beaten; null otherwise.
action::obj::Boss* standingBoss(const action::ActionScene& stage);

// A boss arena played by a player of the test's own rather than by the
// stage runner, who keeps to the right: the bosses land anywhere in their
// rooms, so the heroine goes after them wherever they are.
class ArenaFight : public GameRun {
protected:
    // Walks toward a column `dx` away, dashing there from afar.
    Hold approach(const action::obj::CharaObject& me, int dx);
    // Dashes up to the boss, turns to it and slashes while it is near.
    Hold fight(const action::ActionScene& stage, const action::obj::Boss& boss);
    // One frame in a boss's room: the runner plays until the boss stands and
    // the stage is in play (and `ready`), then the heroine fights it; after
    // `fightFrames` frames its HP is lowered. `stands` sees the standing
    // boss each frame and answers whether it is the one the test means.
    Hold arenaFrame(action::ActionScene& stage, StageRunner& runner, ArenaWatch& watch, int fightFrames,
                    const std::function<bool(const action::obj::Boss&)>& stands, bool ready = true);

private:
    bool slashTap_ = false;
    bool released_ = false;
};

}  // namespace morva::test
