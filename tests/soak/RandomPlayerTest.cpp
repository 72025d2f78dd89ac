#include "tests/soak/RandomPlayer.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace morva::test {
namespace {

using platform::Key;

// A key the player's own gestures never press: a frame that holds it holds
// the guide's keys.
platform::KeyboardState guideKeys()
{
    platform::KeyboardState keys;
    keys.press(Key::Keypad8);
    return keys;
}

constexpr int kFrames = 100000;

struct ShareCase {
    bool inStage;
    double fewest;  // of the frames that follow the guide
    double most;
};

class RandomPlayerShare : public ::testing::TestWithParam<ShareCase> {};

// Most of a stage's frames go through its rooms by the guide, less of the
// front end's, and both keep bursts of the player's own keys.
TEST_P(RandomPlayerShare, OfGuidedFramesIsMostInAStage)
{
    for (uint32_t seed : {1u, 14u, 31337u}) {
        RandomPlayer player(seed);
        player.setInStage(GetParam().inStage);
        int guided = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            guided += player.next(guideKeys()).keys.isHeld(Key::Keypad8) ? 1 : 0;
        }
        EXPECT_EQ(player.guidedFrames(), guided) << "seed " << seed;
        const double share = static_cast<double>(guided) / kFrames;
        EXPECT_GE(share, GetParam().fewest) << "seed " << seed;
        EXPECT_LE(share, GetParam().most) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomPlayerShare,
                         ::testing::Values(ShareCase{true, 0.80, 0.95}, ShareCase{false, 0.55, 0.85}), RowName{});

std::vector<platform::KeyboardState> keysOf(uint32_t seed)
{
    RandomPlayer player(seed);
    std::vector<platform::KeyboardState> keys;
    for (int frame = 0; frame < 2000; ++frame) {
        player.setInStage(frame % 700 < 400);
        keys.push_back(player.next(guideKeys()).keys);
    }
    return keys;
}

bool same(const std::vector<platform::KeyboardState>& a, const std::vector<platform::KeyboardState>& b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].held != b[i].held) {
            return false;
        }
    }
    return true;
}

TEST(RandomPlayerKeys, AreTheSameForTheSameSeedAndOthersForAnother)
{
    EXPECT_TRUE(same(keysOf(14), keysOf(14)));
    EXPECT_FALSE(same(keysOf(14), keysOf(15)));
}

}  // namespace
}  // namespace morva::test
