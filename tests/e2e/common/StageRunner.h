#pragma once
#include "tests/e2e/common/Controls.h"

#include <optional>

namespace morva::action {
class ActionScene;
}

namespace morva::test {

// Plays an action stage toward its right-hand rooms as a hurried player
// would: dashes to the right (a double tap), jumps where the way is
// blocked, and jumps over (or slashes) the enemies that stand close ahead. Where jumping
// does not get past a wall, the way on lies behind (a hole the dash went
// over): it walks back a while. A runner that fights bosses pushes a talk
// on and, once the talk of the room is over and the stage's boss stands,
// goes after it: to its column,
// jumping while it stands higher (up the footholds under it), and slashing
// once it is within reach.
class StageRunner {
public:
    // A runner that does not fight jumps over the enemies ahead.
    explicit StageRunner(bool pad = false, bool fight = false, bool fightBoss = false)
        : pad_(pad), fight_(fight || fightBoss), fightBoss_(fightBoss)
    {
    }

    Hold operator()(const action::ActionScene& scene);

private:
    Hold run(const action::ActionScene& scene);
    // The boss fight's frame; none while the stage has no boss standing.
    std::optional<Hold> fightTheBoss(const action::ActionScene& scene);
    Hold hold(std::vector<Control> controls) const { return holdOf(controls, pad_); }
    Control ahead() const { return backwards_ > 0 ? Control::Left : Control::Right; }

    bool pad_;
    bool fight_;
    bool fightBoss_;
    bool pushed_ = false;
    bool talked_ = false;  // a talk was held in this room
    int jumpHeld_ = 0;
    int room_ = -1;
    int lastX_ = -1;
    int stuck_ = 0;
    int jump_ = 0;
    int jumpFromX_ = 0;
    int failedJumps_ = 0;
    bool leftGround_ = false;
    int backwards_ = 0;  // frames still to walk back
    bool released_ = false;
    bool slashed_ = false;
};

}  // namespace morva::test
