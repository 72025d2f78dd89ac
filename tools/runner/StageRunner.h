#pragma once
#include "tools/runner/Controls.h"
#include "tools/runner/RoomPaths.h"

#include <map>
#include <optional>

namespace morva::action {
class ActionScene;
}
namespace morva::action::obj {
class CharaObject;
}

namespace morva::runner {

// Plays an action stage toward its right-hand rooms as a hurried player
// would: dashes to the right (a double tap), jumps where the way is
// blocked, and jumps over (or slashes) the enemies that stand close ahead. Where jumping
// does not get past a wall, the way on lies behind (a hole the dash went
// over): it walks back a while. A runner that fights bosses pushes a talk
// on and, once the talk of the room is over and the stage's boss stands,
// goes after it: to its column,
// jumping while it stands higher (up the footholds under it), and slashing
// once it is within reach.
//
// A runner that finds its ways reads each room's collision and exit grids
// instead: it heads for the exit to the next room along the stage (see
// RoomPaths), walking, dropping and jumping from footing to footing, hops
// over the enemies in its way (or slashes them, when it fights) and, where
// no way is open (a door that opens once the room's foes are beaten), goes
// after the nearest foe. Where it makes no headway it runs as above for a
// while.
class StageRunner {
public:
    // A runner that does not fight jumps over the enemies ahead.
    explicit StageRunner(bool pad = false, bool fight = false, bool fightBoss = false)
        : pad_(pad), fight_(fight || fightBoss), fightBoss_(fightBoss)
    {
    }

    // A runner that finds its ways and fights the stage's boss; on the way
    // it slashes the foes ahead when it fights, else hops over them (and
    // fights only those that bar the way).
    static StageRunner wayFinder(bool fightBoss = true, bool fight = false)
    {
        StageRunner runner(false, fight, false);
        runner.fightBoss_ = fightBoss;
        runner.findWays_ = true;
        return runner;
    }
    // The room the way on leads to from `room`, where the stage's own
    // numbering does not say it (0: the next number the room's exits hold).
    void wantRoom(int room, int next) { wanted_[room] = next; }

    Hold operator()(const action::ActionScene& scene);
    // Up the room's footing toward a foe that stands out of reach; none
    // once the runner stands as near it as the footing allows.
    std::optional<Hold> climbToward(const action::ActionScene& scene, const action::obj::CharaObject& foe)
    {
        return findWay(scene, &foe);
    }

private:
    Hold run(const action::ActionScene& scene);
    // On along the way to the exit of the way on, or to the footing nearest
    // `foe` when one is given; none where no way is open (or the runner is
    // already there).
    std::optional<Hold> findWay(const action::ActionScene& scene, const action::obj::CharaObject* foe);
    // After the foe nearest to the heroine; none while no foe can be fought.
    std::optional<Hold> goAfterFoe(const action::ActionScene& scene);
    // Up to a foe at x, y, facing it, and slashing once within reach.
    Hold strike(const action::obj::CharaObject& me, int x, int y);
    Hold steer(const action::obj::CharaObject& me, int column, bool jump);
    // The boss fight's frame; none while the stage has no boss standing.
    std::optional<Hold> fightTheBoss(const action::ActionScene& scene);
    Hold hold(std::vector<Control> controls) const { return holdOf(controls, pad_); }
    Control ahead() const { return backwards_ > 0 ? Control::Left : Control::Right; }
    int aheadDirection() const { return ahead() == Control::Left ? -1 : 1; }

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
    bool findWays_ = false;
    std::map<int, int> wanted_;
    Move move_;
    bool moving_ = false;
    Footing footing_;
    int footingFrames_ = 0;
    int runFrames_ = 0;  // frames still to run blind
    bool jumpReleased_ = true;
};

}  // namespace morva::runner
