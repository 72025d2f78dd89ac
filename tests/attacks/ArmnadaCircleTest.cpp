/*
 * Drives a magic circle of two rings through its whole life in a fake world: load, start, growth,
 * hold, then an end that shrinks it or a stop that cuts it short. Control enters through update,
 * which moves both rings on and returns true on the call that finishes the shrinking; the tests
 * count those calls and read phase, scale and angle straight off the rings. Further tests check
 * the draw requests of the two rings and how loading shares pictures through the world's texture
 * map.
 */
#include "action/obj/DrawMode.h"
#include "classlib/excp/FileNotFoundException.h"
#include "enemies/attacks/ArmnadaCircle.h"
#include "tests/action/TestChara.h"
#include "tests/attacks/AttackSteps.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using magic::ArmnadaCircle;
using magic::MagicalCircle;

// Both paths double as lookup keys: the tests load by them, ask the world for a picture under the
// same text, and mark one missing by it.
constexpr const char16_t* INNER = u"image\\action\\common\\magic_square_arm_wind_in.kte";
constexpr const char16_t* OUTER = u"image\\action\\common\\magic_square_arm_wind_out.kte";

class ArmnadaCircleTest : public ::testing::Test {
protected:
    // Updates until the circle reports it has shrunk away; how many it took.
    static int32_t updatesUntilGone(ArmnadaCircle& circle, int32_t limit = 100)
    {
        // Counting from 1 makes the result equal the calls made, so a circle gone on the tenth
        // call gives 10.
        for (int32_t update = 1; update <= limit; ++update) {
            if (circle.update()) {
                return update;
            }
        }
        // No real count can be -1, so a circle that stays on fails the comparison instead of
        // looping without end.
        return -1;
    }

    // GoogleTest builds a new fixture for each test, so textures and the read count start afresh.
    FakeWorld world;
};

TEST_F(ArmnadaCircleTest, GrowsInTwentyUpdatesAndVanishesTenAfterItsEnd)
{
    auto circle = ArmnadaCircle::load(&world, INNER, OUTER);
    EXPECT_FALSE(circle->isActive());
    circle->start(100, 200, 1);
    for (int32_t update = 1; update <= 19; ++update) {
        circle->update();
        EXPECT_EQ(circle->innerCircle->phase, MagicalCircle::GROWING) << update;
    }
    // The twentieth update reaches full size, at about 0.05 a call, and the phase turns to holding
    // within that same call.
    circle->update();
    for (const MagicalCircle* ring : {circle->innerCircle.get(), circle->outerCircle.get()}) {
        EXPECT_EQ(ring->phase, MagicalCircle::HOLDING);
        EXPECT_FLOAT_EQ(ring->circleScale, 1.0F);
    }
    // Shown until its caster ends it, however long.
    for (int32_t update = 1; update <= 200; ++update) {
        EXPECT_FALSE(circle->update());
    }
    EXPECT_TRUE(circle->isActive());
    circle->end(25);
    EXPECT_EQ(updatesUntilGone(*circle), 10);
    EXPECT_FALSE(circle->isActive());
    EXPECT_FALSE(circle->update()) << "an off circle reports nothing";
}

TEST_F(ArmnadaCircleTest, AnEndWhileGrowingShrinksFromTheSizeReached)
{
    auto circle = ArmnadaCircle::load(&world, INNER, OUTER);
    circle->start(0, 0, 1);
    for (int32_t update = 1; update <= 10; ++update) {
        circle->update();
    }
    const float reached = circle->innerCircle->circleScale;
    // Ten added float steps carry rounding, hence a tolerance and not an exact 0.5.
    EXPECT_NEAR(reached, 0.5F, 1e-5F);
    circle->end(0);
    EXPECT_EQ(circle->innerCircle->phase, MagicalCircle::SHRINKING);
    EXPECT_FALSE(circle->update());
    // Shrinking sets off from the size reached, not from 1.0: about 0.5 less one step of about 0.1
    // leaves about 0.4.
    EXPECT_FLOAT_EQ(circle->innerCircle->circleScale, reached - ArmnadaCircle::SHRINK_STEP);
    EXPECT_FLOAT_EQ(circle->outerCircle->circleScale, reached - ArmnadaCircle::SHRINK_STEP);
    EXPECT_GT(updatesUntilGone(*circle), 0);
}

TEST_F(ArmnadaCircleTest, AStopWhileShrinkingHidesItAtOnce)
{
    auto circle = ArmnadaCircle::load(&world, INNER, OUTER);
    circle->start(0, 0, 1);
    circle->update();
    circle->end(0);
    circle->update();
    circle->stop();
    EXPECT_FALSE(circle->isActive());
    EXPECT_FALSE(circle->update());
    for (const MagicalCircle* ring : {circle->innerCircle.get(), circle->outerCircle.get()}) {
        // The stop resets size and angle on both rings at once, with no shrinking updates in
        // between.
        EXPECT_EQ(ring->circleScale, 0.0F);
        EXPECT_EQ(ring->circleAngle, 0);
        EXPECT_EQ(ring->rotationSpeed, 1);
    }
}

TEST_F(ArmnadaCircleTest, TheRingsTurnOppositeWaysAtTheSpinAndFollowTheCaster)
{
    auto circle = ArmnadaCircle::load(&world, INNER, OUTER);
    circle->start(100, 200, 3);
    circle->update();
    circle->update();
    // Two updates at spin 3 turn each ring by 6 degrees; the inner one goes backwards past zero
    // and wraps, 360 - 6 = 354.
    EXPECT_EQ(circle->innerCircle->circleAngle, 354);
    EXPECT_EQ(circle->outerCircle->circleAngle, 6);
    circle->setPosition(140, 260);
    for (const MagicalCircle* ring : {circle->innerCircle.get(), circle->outerCircle.get()}) {
        // The move reaches both rings directly, with no update between.
        EXPECT_EQ(ring->showX, 140);
        EXPECT_EQ(ring->showY, 260);
    }
}

TEST_F(ArmnadaCircleTest, DrawsTheInnerRingFirstAddedOrAtOnce)
{
    auto circle = ArmnadaCircle::load(&world, INNER, OUTER);
    circle->start(100, 200, 1);
    for (int32_t update = 1; update <= 10; ++update) {
        circle->update();
    }
    std::vector<DrawRequest> drawn;
    ObjectDraw::recordInto(&drawn);
    circle->draw(nullptr);
    circle->drawNormal(nullptr);
    // Recording ends before the first ASSERT, which may return early and destroy the local vector.
    ObjectDraw::recordInto(nullptr);
    ASSERT_EQ(drawn.size(), 4U);
    const IPicture* inner = world.findTexture(kolt::KString(INNER));
    const IPicture* outer = world.findTexture(kolt::KString(OUTER));
    for (size_t i = 0; i < drawn.size(); ++i) {
        // Requests 0 and 1 come from draw, 2 and 3 from drawNormal, so an even index means the
        // inner ring and the upper half means drawn at once.
        EXPECT_EQ(drawn[i].animation->getPicture(), i % 2 == 0 ? inner : outer) << i;
        EXPECT_EQ(drawn[i].atOnce, i >= 2) << i;
        EXPECT_FLOAT_EQ(drawn[i].scaleX, 0.5F) << i;
        EXPECT_EQ(drawn[i].x, 100);
        EXPECT_EQ(drawn[i].y, 200);
    }
    EXPECT_EQ(drawn[0].mode, DRAW_ADD);
    EXPECT_EQ(drawn[0].angle, 350);
    EXPECT_EQ(drawn[1].angle, 10);
}

// A caster spawned after its class's preload finds the pictures registered
// and reads nothing; one without them fails as every missing picture does.
TEST_F(ArmnadaCircleTest, ACasterLoadsItsPicturesOnceAndLaterCastersTakeThemFromTheMap)
{
    auto loaded = ArmnadaCircle::load(&world, INNER, OUTER);
    EXPECT_EQ(world.reads.size(), 2U);
    TestChara caster(KIND_ENEMY);
    caster.owner = &world;
    ArmnadaCircle::initFor(caster, INNER, OUTER);
    ASSERT_NE(caster.magicCircle, nullptr);
    // Still the two reads of the load above: the caster's circle took both pictures from the map.
    EXPECT_EQ(world.reads.size(), 2U);
    auto* built = dynamic_cast<ArmnadaCircle*>(caster.magicCircle.get());
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->innerCircle->currentPicture(), world.findTexture(kolt::KString(INNER)));
    EXPECT_EQ(built->outerCircle->currentPicture(), world.findTexture(kolt::KString(OUTER)));
    EXPECT_FLOAT_EQ(built->innerCircle->growStep, ArmnadaCircle::GROW_STEP);
    EXPECT_FLOAT_EQ(built->outerCircle->shrinkStep, ArmnadaCircle::SHRINK_STEP);

    ArmnadaCircle::initFor(caster, INNER, OUTER);
    EXPECT_EQ(caster.magicCircle.get(), built) << "a caster keeps its circle";

    FakeWorld empty;
    // Only the outer picture is missing, and in a separate world, because the first one already
    // has both registered.
    empty.missing.insert(kolt::KString(OUTER));
    EXPECT_THROW(ArmnadaCircle::load(&empty, INNER, OUTER), kolt::excp::FileNotFoundException);
}

}  // namespace
}  // namespace morva::test
