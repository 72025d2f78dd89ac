#pragma once
#include "platform/headless/HeadlessInput.h"

#include <cstdint>
#include <random>

namespace morva::test {

// A player who plays in stretches: some follow a guide (a player who plays
// on purpose, whose keys it is handed every frame), the others mash the
// keyboard: short presses of the decide and cancel keys, walks and jumps held
// for a while, the pause key, pauses between them. In an action stage most
// of its time follows the guide, so that it goes through the rooms; in the
// other scenes more of it is its own. The same seed and the same guide give
// the same keys frame by frame.
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : random_(seed) {}

    // The keys held in the next frame, given the keys the guide holds in it.
    platform::headless::InputFrame next(const platform::KeyboardState& guided);
    void setInStage(bool inStage) { inStage_ = inStage; }
    // The frames whose keys were the guide's.
    int64_t guidedFrames() const { return guidedFrames_; }

private:
    int below(int bound);
    void startGesture();

    std::mt19937 random_;
    platform::KeyboardState held_;
    int holdFrames_ = 0;
    int restFrames_ = 0;
    bool inStage_ = false;
    bool guided_ = false;  // the current stretch follows the guide
    int burst_ = 0;        // gestures of its own still to come before the next stretch
    int64_t guidedFrames_ = 0;
};

}  // namespace morva::test
