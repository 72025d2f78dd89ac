/*
 * Tests single particles, the emitter that spawns them in bursts, and the direction codes.
 * Particles are stepped by hand through update() and read back for position, alpha and scale,
 * while the emitter is set up, updated and compared with counts worked out beside it. An emitter
 * gets its lifetime from setEmitter, and the rest frames given to setSubParameters are checked
 * against it, so that order matters. The random generator is seeded before each test, which makes
 * the runs repeatable.
 */
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/effect2D/MultiRandomParticle.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "platform/core/CrtRandom.h"
#include "tests/dxt/TextureFixture.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

using kolt::dxt::DirectGraphics;
using kolt::dxt::effect2D::MultiRandomParticle;
using kolt::dxt::effect2D::Particle;
using kolt::dxt::material::Texture;

namespace {

class Particles : public morva::test::TextureFixture {
protected:
    Particles()
    {
        // Runs for every test, as the fixture is built anew each time; the first scale expected in
        // the seeded run depends on this seed.
        platform::crtSrand(1);
        texture.create(device(), 8, 8, 0xFFFFFFFF);
    }

    kolt::KString messageOf(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const kolt::excp::IllegalArgumentException& e) {
            return e.getMessage();
        }
        // Stands in for a message when the call raises nothing, so the comparison fails with
        // readable text.
        return kolt::KString(u"(nothing raised)");
    }

    Texture texture;
};

TEST_F(Particles, AParticleFadesInItsLastFramesAndLivesOneUpdateLonger)
{
    Particle p(10, 1.0f);
    p.setInitialParameters(0, 0, 0, 0, 0, 0);
    // The fade takes up the last 4 of 10 frames and so starts at frame 6; the -1 leaves scaling
    // unset.
    p.setSubParameters(-1, 4, 100, 0.0f);
    EXPECT_EQ(p.getAlphaStartFrame(), 6);
    EXPECT_EQ(p.getScaleStartFrame(), -1);
    std::vector<int> alphas;
    int updates = 0;
    bool dead = false;
    while (!dead) {
        dead = p.update();
        ++updates;
        alphas.push_back(p.getAlpha());
    }
    EXPECT_EQ(updates, 11);
    // From the seventh update the alpha drops by 100 each time: 155, 55, then 0, as it stops there
    // instead of going negative.
    EXPECT_EQ(std::vector<int>(alphas.begin() + 6, alphas.end()), (std::vector<int>{155, 55, 0, 0, 0}));
    EXPECT_EQ(alphas[5], 255);
}

TEST_F(Particles, AParticleMovesByItsSummedVelocityAndAcceleration)
{
    Particle p(20, 1.0f);
    p.setInitialParameters(100, 50, 2.5, -1.0, 0.0, 1.0);
    std::vector<std::pair<int, int>> path;
    for (int i = 0; i < 4; ++i) {
        p.update();
        // The position keeps its fraction and is cut only when read: x is 102.5 after one update
        // and reads 102, yet the next step gives 105.
        path.emplace_back(p.getX(), p.getY());
    }
    // x: 100 + 2.5 n; y: 50 - n + the summed acceleration 1, 2.5, 5, 8.5
    EXPECT_EQ(path, (std::vector<std::pair<int, int>>{{102, 50}, {105, 50}, {107, 52}, {110, 54}}));
}

TEST_F(Particles, BadFadeParametersRaiseTheirMessages)
{
    Particle p(10, 1.0f);
    // Each call in this test has just one bad argument, so the message shows which check caught
    // it.
    EXPECT_EQ(messageOf([&] { p.setSubParameters(-1, 11, 10, 0.0f); }),
              kolt::KString(u"Particle::setSubParameters()###α値減少残り時間が不正です。存在時間以下にしてください。：alpha_rest_frame < exist_time"));
    // The refused value was not stored.
    EXPECT_EQ(p.getAlphaStartFrame(), -1);
    EXPECT_EQ(messageOf([&] { p.setSubParameters(12, 2, 10, 0.0f); }),
              kolt::KString(u"Particle::setSubParameters()###スケーリング減少残り時間が不正です。存在時間以下にしてください。：scale_rest_frame < exist_time"));
    EXPECT_EQ(messageOf([&] { p.setSubParameters(2, 2, 256, 0.0f); }),
              kolt::KString(u"Particle::setSubParameters()###α値に不正なパラメータが指定されました。：decre_alpha > 255"));
    EXPECT_EQ(messageOf([&] { p.setSubParameters(2, 2, -1, 0.0f); }),
              kolt::KString(u"Particle::setSubParameters()###α値に不正なパラメータが指定されました。：decre_alpha < 0"));
    EXPECT_EQ(messageOf([&] { p.setSubParameters(2, 2, 1, 1.5f); }),
              kolt::KString(u"Particle::setSubParameters()###スケーリング値に不正なパラメータが指定されました。：decre_scale > 1.0f"));
    EXPECT_EQ(messageOf([&] { p.setSubParameters(2, 2, 1, -0.5f); }),
              kolt::KString(u"Particle::setSubParameters()###スケーリング値に不正なパラメータが指定されました。：decre_scale < 0.0f"));
}

// A seeded run: bursts of three every second update, each particle living
// eleven updates, then dying out once the emitter stops.
TEST_F(Particles, ASeededRunSpawnsFadesAndDiesOut)
{
    MultiRandomParticle emitter;
    emitter.setEmitter(&texture, 10, 3);
    // The alpha rest frame is the second argument and the scale rest frame the third, whereas
    // Particle takes the scale's first.
    emitter.setSubParameters(100, 4, 2, 0.25f);
    emitter.setParameters(100, 200, 1, 3, 2, 2, 0.0, 0.0, 0.5f, 1.5f);
    ASSERT_EQ(emitter.getScaleTable().size(), 100u);
    // Scales are drawn in tenths: 0.5 to 1.5 becomes 5 to 15, a span of 10, so a rand() of 41
    // gives 5.0125 / 10, about 0.501.
    EXPECT_EQ(emitter.getScaleTable()[0], static_cast<float>(5 + 41 / 32768.0 * 10) / 10);  // the first rand() is 41
    EXPECT_EQ(emitter.getVxTable().size(), 100u);
    // Equal speed bounds leave nothing to choose from, so this table has one entry instead of 100.
    EXPECT_EQ(emitter.getVyTable(), std::vector<double>{2.0});

    std::vector<int> counts, expected;
    for (int n = 1; n <= 30; ++n) {
        EXPECT_FALSE(emitter.update());
        counts.push_back(static_cast<int>(emitter.getParticles().size()));
        int alive = 0;
        // k is the update at which a burst was born. At n = 12 the bursts of 2 to 12 live, 18
        // particles; at n = 13 the first has gone, leaving 15.
        for (int k = 2; k <= n; k += 2) {
            alive += n < k + 11 ? 3 : 0;
        }
        expected.push_back(alive);
        for (const auto& p : emitter.getParticles()) {
            ASSERT_LT(p->getY(), 200 + 1);  // codes 1 and 2 go up
            ASSERT_LE(p->getAlpha(), 255);
        }
    }
    EXPECT_EQ(counts, expected);
    // The oldest live particles have faded out, and shrunk past their start.
    int lowest = 255;
    // Starts above the largest starting scale of 1.5, so the first particle always replaces it.
    float smallest = 2.0f;
    for (const auto& p : emitter.getParticles()) {
        lowest = std::min(lowest, p->getAlpha());
        smallest = std::min(smallest, p->getScale());
    }
    EXPECT_EQ(lowest, 0);
    // No particle starts below 0.5, so a smaller scale can only come from shrinking.
    EXPECT_LT(smallest, 0.5f);

    emitter.setStopped(true);
    int updates = 0;
    while (!emitter.update()) {
        ++updates;
        // Ends the test if the emitter never reports that it is done.
        ASSERT_LT(updates, 20);
    }
    // The last burst was born at update 30 and goes at update 41. That is the eleventh update
    // after the stop, and the next one reports the end.
    EXPECT_EQ(updates, 11);
    EXPECT_TRUE(emitter.getParticles().empty());
}

TEST_F(Particles, OneSpeedMakesATableOfOneAndEveryParticleMovesByIt)
{
    MultiRandomParticle emitter;
    emitter.setEmitter(&texture, 30, 4);
    emitter.setInterval(0);
    emitter.setParameters(50, 60, 3, 3, 0, 0, 0.0, 0.0, 1.0f, 1.0f);
    EXPECT_EQ(emitter.getVxTable(), std::vector<double>{3.0});
    emitter.update();  // interval 0: a burst every update
    for (int i = 0; i < 5; ++i) {
        emitter.update();
    }
    // Six updates of four particles each; with a lifetime of 30 none has died yet.
    ASSERT_EQ(emitter.getParticles().size(), 24u);
    const Particle& first = *emitter.getParticles()[0];
    // The first particle was born in the first update and moved in the five after it. The
    // direction is random, so only the distance is checked.
    EXPECT_EQ(std::abs(first.getX() - 50), 3 * 5);
    EXPECT_EQ(first.getY(), 60);
}

TEST_F(Particles, BadRangesShowABoxAndFallBackToRestAndScaleOne)
{
    expectBox(u"エラー");
    MultiRandomParticle emitter;
    emitter.setEmitter(&texture, 10, 1);
    // Only the scale bounds are the wrong way round, yet the speeds fall back to 0 along with the
    // scale.
    emitter.setParameters(0, 0, 1, 2, 1, 2, 0.0, 0.0, 1.5f, 0.5f);
    const auto boxes = headless().boxRecorder().records();
    // Asserted rather than expected, because the lines below index the first record.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.caption, u"エラー");
    EXPECT_EQ(boxes[0].request.text, u"MultiRandomParticle::adjustInitialParameters()###引数の値が不正です。：sc0 > sc1");
    EXPECT_EQ(emitter.getScaleTable(), std::vector<float>{1.0f});
    EXPECT_EQ(emitter.getVxTable(), std::vector<double>{0.0});
}

TEST_F(Particles, ARestFrameBeyondTheLifetimeRaisesAndStaysUnset)
{
    MultiRandomParticle emitter;
    emitter.setEmitter(&texture, 10, 1);
    EXPECT_EQ(messageOf([&] { emitter.setSubParameters(10, 11, 2, 0.1f); }),
              kolt::KString(u"DrawParticles::setSubParameters()###α値減少時間の指定が不正です。：existTime < alpha_rest_frame"));
    EXPECT_EQ(emitter.getAlphaRestFrame(), -1);
    EXPECT_EQ(messageOf([&] { emitter.setSubParameters(10, 3, 12, 0.1f); }),
              kolt::KString(u"DrawParticles::setSubParameters()###スケーリング時間の指定が不正です。：existTime < scale_rest_frame"));
    // The alpha rest frame is stored before the scale's is checked, so it remains although the
    // call raised.
    EXPECT_EQ(emitter.getAlphaRestFrame(), 3);
    EXPECT_EQ(emitter.getScaleRestFrame(), -1);
}

TEST_F(Particles, DrawingQueuesCentredQuadsInTheEmittersMode)
{
    DirectGraphics graphics(device());
    MultiRandomParticle emitter;
    emitter.setEmitter(&texture, 10, 2);
    emitter.setParameters(100, 100, 1, 1, 1, 1, 0.0, 0.0, 1.0f, 1.0f);
    emitter.setDrawMode(kolt::dxt::DRAW_SUBTRACT);
    emitter.update();
    // Without setInterval a burst comes at every second update, so the first update alone would
    // leave nothing to draw.
    emitter.update();
    emitter.draw(&graphics);
    // Centring is recorded in each queued quad, and the mode of the graphics object is off again
    // after the draw.
    EXPECT_FALSE(graphics.getCenterMode());
    ASSERT_EQ(graphics.getSubtractList().size(), 2u);
    EXPECT_TRUE(graphics.getSubtractList()[0].centerMode);
    EXPECT_TRUE(graphics.getBlendList().empty());
}

struct DirectionCase {
    int code;
    bool direction, powerOfTwo, combined;
};

class DirectionCodes : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionCodes, Classify)
{
    const DirectionCase& c = GetParam();
    EXPECT_EQ(kolt::dxt::effect2D::isDirection(c.code), c.direction);
    EXPECT_EQ(kolt::dxt::effect2D::isPowerOfTwo(c.code), c.powerOfTwo);
    EXPECT_EQ(kolt::dxt::effect2D::isCombinedDirection(c.code), c.combined);
    // The mask keeps the low four bits, also of negative codes: 16 gives 0, -1 gives 15 and -6
    // gives 10.
    EXPECT_EQ(kolt::dxt::effect2D::directionBits(c.code), c.code & 15);
}

// After the code, the flags stand in the order direction, powerOfTwo, combined. Code 12 is 8 + 4,
// two directions at once, so only combined is set.
INSTANTIATE_TEST_SUITE_P(Codes, DirectionCodes,
                         ::testing::Values(DirectionCase{0, false, false, false}, DirectionCase{1, true, true, false},
                                           DirectionCase{2, true, true, false}, DirectionCase{3, false, false, true},
                                           DirectionCase{8, true, true, false}, DirectionCase{12, false, false, true},
                                           DirectionCase{16, false, true, true}, DirectionCase{-1, false, false, false},
                                           DirectionCase{-6, false, true, true}),
                         morva::test::RowName());

}  // namespace
