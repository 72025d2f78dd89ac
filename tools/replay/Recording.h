#pragma once
#include "tools/replay/HeadlessGame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morva::replay {

// What the game showed at one frame of a run: the scene, the room and a
// hash of the heroine's position and life, the boss's life and the random
// draws so far, kept every kStatePeriod frames.
struct TraceLine {
    int frame = 0;
    int label = 0;
    int room = -1;
    uint64_t hash = 0;
    bool operator==(const TraceLine& other) const = default;
};

// One start of the game as a recording: the keys held in every frame (the
// last one ends the game) and the trace of its states. Both are text files
// kept beside each other, so that a change to how the game plays shows as
// a moved trace, and a replay of the keys through the game main proves the
// game still plays as it did.
class Recording {
public:
    static constexpr int kStatePeriod = 60;

    // Notes the frame's hold, and every kStatePeriod frames the state.
    void note(const Moment& moment, const Hold& hold, const platform::headless::HeadlessPlatform& platform);
    // The hold of a frame of a replay; a quit past the end.
    Hold holdAt(int frame) const;
    // The state a moment of a run shows.
    static TraceLine stateOf(const Moment& moment, const platform::headless::HeadlessPlatform& platform);

    const std::vector<TraceLine>& trace() const { return trace_; }
    int frames() const { return static_cast<int>(holds_.size()); }

    // Files: the keys as runs of frames holding one set of keys, the trace
    // one line a state.
    void save(const std::string& keysPath, const std::string& tracePath) const;
    static std::optional<Recording> load(const std::string& keysPath, const std::string& tracePath);
    // The first line where two traces part, for a failure to name; nullopt
    // when they agree.
    static std::optional<std::string> firstDifference(const std::vector<TraceLine>& expected,
                                                      const std::vector<TraceLine>& actual);

private:
    struct Frame {
        uint32_t keys = 0;  // a bit per platform::Key
        bool quit = false;
        bool operator==(const Frame& other) const = default;
    };
    std::vector<Frame> holds_;
    std::vector<TraceLine> trace_;
};

}  // namespace morva::replay
