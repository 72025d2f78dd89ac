#pragma once
#include "tests/e2e/common/GameRun.h"

#include <string>
#include <vector>

namespace morva::action {
class ActionScene;
}
namespace morva::action::obj {
class Boss;
class CharaObject;
}  // namespace morva::action::obj
namespace platform::headless {
struct BoxRecord;
}

namespace morva::test {

// The boss of a running stage while it stands in the fight: in the world,
// among the active foes, and not yet beaten; null otherwise.
action::obj::Boss* standingBoss(const action::ActionScene& stage);

// The message boxes as "caption: text", in the order they were shown.
std::vector<std::string> boxTexts(const std::vector<platform::headless::BoxRecord>& records);

// A boss arena played by a player of the test's own rather than by the
// stage runner, who keeps to the right: the bosses land anywhere in their
// rooms, so the heroine goes after them wherever they are.
class ArenaFight : public GameRun {
protected:
    // Walks toward a column `dx` away, dashing there from afar.
    Hold approach(const action::obj::CharaObject& me, int dx);
    // Dashes up to the boss, turns to it and slashes while it is near.
    Hold fight(const action::ActionScene& stage, const action::obj::Boss& boss);
    // The boxes the last start showed.
    std::vector<std::string> boxes();

private:
    bool slashTap_ = false;
    bool released_ = false;
};

}  // namespace morva::test
