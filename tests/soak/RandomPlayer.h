#pragma once
#include "platform/headless/HeadlessInput.h"

#include <cstdint>
#include <random>

namespace morva::test {

// A player who mashes the keyboard: short presses of the decide and cancel
// keys, walks and jumps held for a while, pauses between them. The same seed
// gives the same keys frame by frame.
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : random_(seed) {}

    // The keys held in the next frame.
    platform::headless::InputFrame next();
    // In an action stage the player takes the stage's route: runs right for
    // long stretches, jumping and slashing on the way, and tries the doors.
    void setInStage(bool inStage) { inStage_ = inStage; }

private:
    int below(int bound);
    void startGesture();
    void startRouteGesture();

    std::mt19937 random_;
    platform::KeyboardState held_;
    int holdFrames_ = 0;
    int restFrames_ = 0;
    bool inStage_ = false;
    bool running_ = false;  // the current gesture is a run along the route
};

}  // namespace morva::test
