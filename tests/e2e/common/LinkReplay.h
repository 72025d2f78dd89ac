#pragma once
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/GameRun.h"

#include <functional>
#include <optional>
#include <string>

namespace morva::test {

// A link of the whole-game chain played again from its recording: the save
// the link before it left in the first slot, and the keys it pressed, frame
// by frame, through the game main with no player deciding anything. A test
// watches what the game does (the world, the scenes) and writes nothing:
// the fights it sees are the fights a player fought.
class LinkReplay : public GameRun {
protected:
    using Watch = std::function<void(const Moment&)>;
    // Asked after each watched frame: true once the test has seen what it
    // watches, which ends the replay there. The rest of the link is still
    // checked frame by frame by the chain's own replay of it.
    using SeenEnough = std::function<bool()>;

    // Replays the link, showing `watch` every frame; checks every traced
    // state on the way. Returns the first state that moved (nullopt: none).
    std::optional<std::string> replay(const ChainLink& link, const Watch& watch = {},
                                      const SeenEnough& seenEnough = {});
    // The same for the link of the normal run named so.
    std::optional<std::string> replay(const char* name, const Watch& watch = {}, const SeenEnough& seenEnough = {});

    // How many traced states the replay passed.
    size_t statesPassed() const { return passed_; }
    size_t statesRecorded() const { return recorded_; }
    // Whether the replay ended where the watch had seen enough.
    bool endedEarly() const { return endedEarly_; }

private:
    size_t passed_ = 0;
    size_t recorded_ = 0;
    bool endedEarly_ = false;
};

}  // namespace morva::test
