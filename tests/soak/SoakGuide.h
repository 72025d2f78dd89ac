#pragma once
#include "tests/e2e/common/FrontEndPlayer.h"
#include "tests/e2e/common/StagePlayer.h"
#include "tools/runner/StageRunner.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <utility>

namespace morva::test {

using runner::StageRunner;

// What the soak's player would do next if it played on purpose, by the
// players of the end-to-end tests, with goals a seed draws at each visit.
// The front end as FrontEndPlayer plays it: the title menu mostly loads a
// save or starts a new game, the map mostly enters an open node (else it
// saves, loads, opens the config or goes to the title), a load takes a slot
// that holds a save, a story is mostly skipped. An action stage is played
// either as a hurried player would (StageRunner::wayFinder: on to the next
// room by the shortest way, over the foes, then at the boss), which goes
// through many rooms and dies now and then, or as the chain's StagePlayer
// plays it (a round of every room, the boards, the items and every foe); a
// paused stage is resumed. It reads the running game and writes nothing
// into it.
class SoakGuide {
public:
    explicit SoakGuide(uint32_t seed);

    Hold operator()(const Moment& moment);

private:
    void chooseGoals(const Moment& moment);
    Hold playStage(const Moment& moment);
    int below(int bound);

    FrontEndPlayer front_;
    std::map<int, StagePlan> plans_;
    std::set<std::pair<int, int>> boardsRead_;
    // The stage visit's player: one of the two.
    std::optional<StageRunner> runner_;
    std::unique_ptr<StagePlayer> stage_;
    bool hurried_ = false;
    std::mt19937 random_;
    Tapper tapper_;
};

}  // namespace morva::test
