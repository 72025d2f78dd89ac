#include "tests/soak/RandomPlayer.h"

#include <array>

namespace morva::test {

using platform::Key;

namespace {

constexpr std::array kDecideKeys{Key::Z, Key::Return, Key::Space};
constexpr std::array kArrows{Key::Up, Key::Down, Key::Left, Key::Right};
constexpr std::array kActions{Key::Z, Key::X, Key::C, Key::V, Key::A, Key::S, Key::RightControl};

}  // namespace

platform::headless::InputFrame RandomPlayer::next()
{
    if (holdFrames_ == 0 && restFrames_ == 0) {
        startGesture();
    }
    platform::headless::InputFrame frame;
    if (holdFrames_ > 0) {
        --holdFrames_;
        frame.keys = held_;
        // A run jumps now and then and slashes what stands in the way; each
        // press is let go again so that it counts once.
        if (running_ && holdFrames_ % 24 < 8) {
            frame.keys.press(Key::X);
        }
        if (running_ && holdFrames_ % 10 == 3) {
            frame.keys.press(Key::Z);
        }
    } else {
        --restFrames_;
    }
    return frame;
}

// Plain modulo rather than a distribution: the standard leaves those to
// each library, and the key sequence is to be the same everywhere.
int RandomPlayer::below(int bound)
{
    return static_cast<int>(random_() % static_cast<uint32_t>(bound));
}

void RandomPlayer::startGesture()
{
    held_ = {};
    running_ = false;
    if (inStage_ && below(100) < 55) {
        startRouteGesture();
        return;
    }
    const int kind = below(100);
    if (kind < 28) {
        held_.press(kDecideKeys[below(kDecideKeys.size())]);
        holdFrames_ = 1 + below(4);
    } else if (kind < 53) {
        held_.press(kArrows[below(kArrows.size())]);
        holdFrames_ = below(4) == 0 ? 20 + below(70) : 1 + below(6);
    } else if (kind < 63) {
        held_.press(kArrows[below(kArrows.size())]);
        held_.press(kActions[below(kActions.size())]);
        holdFrames_ = 5 + below(36);
    } else if (kind < 75) {
        held_.press(kActions[below(kActions.size())]);
        holdFrames_ = 1 + below(6);
    } else if (kind < 81) {
        // The default pause key: the stage select's panel and the stages'.
        held_.press(Key::RightControl);
        holdFrames_ = 1 + below(3);
    } else if (kind < 85) {
        held_.press(Key::Escape);
        holdFrames_ = 1 + below(3);
    } else {
        holdFrames_ = 0;
    }
    restFrames_ = 1 + below(8);
}

void RandomPlayer::startRouteGesture()
{
    const int kind = below(100);
    if (kind < 80) {
        held_.press(Key::Right);
        running_ = true;
        holdFrames_ = 30 + below(120);
    } else if (kind < 90) {
        // Standing at a door or a sign board, up goes through or reads it.
        held_.press(Key::Up);
        holdFrames_ = 2 + below(4);
    } else {
        held_.press(Key::Left);
        running_ = true;
        holdFrames_ = 10 + below(30);
    }
    restFrames_ = 1 + below(4);
}

}  // namespace morva::test
