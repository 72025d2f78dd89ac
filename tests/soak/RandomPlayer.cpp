#include "tests/soak/RandomPlayer.h"

#include <array>

namespace morva::test {

using platform::Key;

namespace {

constexpr std::array kDecideKeys{Key::Z, Key::Return, Key::Space};
constexpr std::array kArrows{Key::Up, Key::Down, Key::Left, Key::Right};
constexpr std::array kActions{Key::Z, Key::X, Key::C, Key::V, Key::A, Key::S, Key::RightControl};

// Stretches of guided play alternate with bursts of the player's own
// gestures: in a stage a stretch long enough to cross a room or two,
// elsewhere long enough to get through a menu, and bursts of up to
// kLongestBurst gestures (some twelve frames each), so that some 85 frames
// in a hundred of a stage and 70 of the front end's follow the guide.
constexpr int kStageStretch = 60;
constexpr int kStageStretchSpread = 540;
constexpr int kFrontStretch = 20;
constexpr int kFrontStretchSpread = 200;
constexpr int kLongestBurst = 8;

}  // namespace

platform::headless::InputFrame RandomPlayer::next(const platform::KeyboardState& guided)
{
    if (holdFrames_ == 0 && restFrames_ == 0) {
        startGesture();
    }
    platform::headless::InputFrame frame;
    if (holdFrames_ > 0) {
        --holdFrames_;
        if (guided_) {
            ++guidedFrames_;
            frame.keys = guided;
        } else {
            frame.keys = held_;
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
    guided_ = burst_ == 0;
    if (guided_) {
        holdFrames_ = inStage_ ? kStageStretch + below(kStageStretchSpread) : kFrontStretch + below(kFrontStretchSpread);
        restFrames_ = 0;
        burst_ = 1 + below(kLongestBurst);
        return;
    }
    --burst_;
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

}  // namespace morva::test
