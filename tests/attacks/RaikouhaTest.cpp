/*
 * Checks an attack that plays its sheet once and then bursts, growing and fading until it ends.
 * One fixture builds the wave with its world and sheet, and each test steps it with traceAttack to
 * a chosen update, then reads the recorded steps, the wave's own fields or the picture it would
 * draw. The tests hang on the same boundary: update 135 is the last before the burst and 136 the
 * first of it. Record i holds update i + 1.
 */
#include "enemies/attacks/Raikouha.h"
#include "tests/attacks/AttackSteps.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::action::obj::attack::Raikouha;

// The partner's thunder wave: period 4, delay 10, every tenth update, the
// 32 cells of its sheet.
class RaikouhaTest : public testing::Test {
protected:
    // The position is written to x and y and to the base values alike, so both pairs start out
    // equal.
    RaikouhaTest()
    {
        wave.owner = &world;
        wave.setTexture(&sheet);
        wave.growth = 1.0F;
        wave.x = wave.baseX = 250;
        wave.y = wave.baseY = 115;
        wave.setHitRect(0, 0, -20, 20, -20, 20);
        wave.knockbackX = -1;
        wave.knockbackY = -2;
        wave.stunFrames = 5;
        wave.drawMode = DRAW_ADD;
    }

    // World and sheet stand before the wave because it keeps a pointer to the world: members are
    // destroyed in reverse order, so the wave goes first.
    FakeWorld world;
    FakePicture sheet{64, 64, 32};
    Raikouha wave{KIND_PLAYER_ATTACK, 4, 10, 10};
};

TEST_F(RaikouhaTest, BurstsAfterTheLastFrameAndFadesOverElevenUpdates)
{
    const std::vector<AttackStep> steps = traceAttack(wave);
    // Visible at 11, frame 31 after update 135, the burst from 136 to 146.
    ASSERT_EQ(steps.size(), 146U);
    for (int32_t u = 1; u <= 135; ++u) {
        const AttackStep& s = steps[u - 1];
        EXPECT_FLOAT_EQ(s.scale, 1.0F) << "update " << u;
        EXPECT_EQ(s.alpha, 255) << "update " << u;
    }
    // Frame 0 shows at update 11 and each later frame takes 4 updates: 11 + 31 * 4 = 135.
    EXPECT_EQ(steps[134].frame, 31);
    for (int32_t k = 1; k <= 11; ++k) {
        const AttackStep& s = steps[135 + k - 1];
        EXPECT_NEAR(s.scale, 1.0F + 0.2F * static_cast<float>(k), 1e-4) << "burst update " << k;
        // The tenth burst update still leaves 255 - 250 = 5, so it takes an eleventh to reach 0,
        // and that one ends the wave.
        EXPECT_EQ(s.alpha, std::max(0, 255 - 25 * k)) << "burst update " << k;
        EXPECT_EQ(s.frame, 31) << "held on its last frame";
        EXPECT_FALSE(s.noHit) << "burst update " << k;
        ASSERT_EQ(s.rects.size(), 1U);
        EXPECT_EQ(s.rects[0].right, 20) << "the box keeps its size";
        EXPECT_EQ(s.rects[0].bottom, 20);
        EXPECT_EQ(s.x, 250);
        EXPECT_EQ(s.y, 115);
    }
    EXPECT_TRUE(steps.back().finished);

    std::vector<int32_t> expected;
    // Before the burst it hits on every tenth update only, from 20 to 130.
    for (int32_t u = 20; u <= 130; u += 10) {
        expected.push_back(u);
    }
    // During the burst every update hits, except 146, which finishes the wave.
    for (int32_t u = 136; u <= 145; ++u) {
        expected.push_back(u);
    }
    EXPECT_EQ(hittingUpdates(steps), expected);
}

TEST_F(RaikouhaTest, TheBurstHitsHarder)
{
    traceAttack(wave, 135);
    EXPECT_FALSE(wave.burst);
    EXPECT_EQ(wave.knockbackX, -1);
    EXPECT_EQ(wave.stunFrames, 5);
    // One more update on the same wave crosses into the burst; only the sideways knock-back and
    // the stun change, the upward part stays.
    traceAttack(wave, 1);
    EXPECT_TRUE(wave.burst);
    EXPECT_FALSE(wave.animating);
    EXPECT_EQ(wave.knockbackX, 10);
    EXPECT_EQ(wave.knockbackY, -2);
    EXPECT_EQ(wave.stunFrames, 10);
}

TEST_F(RaikouhaTest, ThePictureGrowsWhileItFades)
{
    // The third burst update: scale 1 + 3 * 0.2 = 1.6 and alpha 255 - 3 * 25 = 180.
    traceAttack(wave, 138);
    wave.showX = 300;
    wave.showY = 200;
    const std::vector<DrawRequest> drawn = drawnBy(wave);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].mode, DRAW_ADD);
    EXPECT_FALSE(drawn[0].atOnce);
    EXPECT_NEAR(drawn[0].scaleX, 1.6F, 1e-4);
    EXPECT_NEAR(drawn[0].scaleY, 1.6F, 1e-4);
    EXPECT_EQ(drawn[0].alpha, 180);
}

}  // namespace
}  // namespace morva::test
