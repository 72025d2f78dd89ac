/*
 * Runs the short-lived effects and the magical circle update by update and checks when they end
 * and what alpha, scale, frame and angle they have on the way. Effects report their end through
 * the result of tick, which runToEnd turns into an update number, while the circle reports it
 * through update after it has been told to end. Pictures are fakes without a texture, so drawing
 * is checked through the requests that ObjectDraw records.
 */
#include "action/obj/AlphaChaseEffect.h"
#include "action/obj/AnimationChaseEffect.h"
#include "action/obj/AnimationEffect.h"
#include "action/obj/AttackObject.h"
#include "action/obj/AuraEffect.h"
#include "action/obj/ExpandEffect.h"
#include "action/obj/ObjectDraw.h"
#include "action/obj/magic/MagicalCircle.h"
#include "tests/action/FakeWorld.h"
#include "tests/action/TestChara.h"

#include <gtest/gtest.h>

using namespace morva::action::obj;
using morva::test::FakePicture;
using morva::test::FakeWorld;
using morva::test::TestChara;

namespace {

// Updates until the effect reports the end; the number of the update that did.
int32_t runToEnd(ActionObject& effect, int32_t limit = 10000)
{
    // Counts from 1, so an effect that ends on its first tick gives 1. An effect still running at
    // the limit gives -1, which also fails the tests that only ask for a result above 0.
    for (int32_t update = 1; update <= limit; ++update) {
        if (effect.tick()) {
            return update;
        }
    }
    return -1;
}

TEST(EffectTest, HitSparkFadesOutInFifteenUpdatesAtTwiceItsSize)
{
    FakeWorld world;
    FakePicture picture(16, 16, 1);
    AttackObject attack(KIND_PLAYER_ATTACK);
    attack.owner = &world;
    attack.setSparkTexture(&picture);
    attack.onHit(0, 0);
    ASSERT_EQ(world.effects.size(), 1U);
    // The cast to a reference throws if the hit made some other kind of effect, which fails the
    // test.
    auto& spark = dynamic_cast<ExpandEffect&>(*world.effects.front());
    EXPECT_EQ(spark.drawMode, DRAW_ADD);
    EXPECT_EQ(runToEnd(spark), 15);
    EXPECT_EQ(spark.animation->getAlpha(), 0);
    EXPECT_NEAR(spark.scale, 2.0F, 1e-5F);
}

TEST(EffectTest, AlphaChaseFollowsItsCharacterAndFades)
{
    FakePicture picture(16, 16, 1);
    TestChara chara;
    chara.x = 100;
    chara.y = 50;
    AlphaChaseEffect effect(&chara, 20, 150, 8, 2, 0, DRAW_ALPHA);
    effect.setTexture(&picture);
    EXPECT_EQ(effect.alphaStep, 14);
    EXPECT_FALSE(effect.tick());
    // The offset of 8 is mirrored by the facing: 100 - 8 = 92. The vertical offset is simply
    // added: 50 + 2 = 52.
    EXPECT_EQ(effect.x, 92) << "facing left puts it on the left";
    EXPECT_EQ(effect.y, 52);
    EXPECT_EQ(effect.animation->getAlpha(), 136);
    // The alpha falls by 14 an update from 150. Ten updates leave 10 and the eleventh uses it up;
    // one was already spent above, so 10 remain.
    EXPECT_EQ(runToEnd(effect), 10) << "ends after 11 updates in all";
}

TEST(EffectTest, AlphaChaseWaitsItsDelayUnseen)
{
    FakePicture picture(16, 16, 1);
    TestChara chara;
    AlphaChaseEffect effect(&chara, 20, 100, 0, 0, 3, DRAW_ADD);
    effect.setTexture(&picture);
    effect.tick();
    effect.tick();
    EXPECT_EQ(effect.animation->getAlpha(), 0);
    // The third update both ends the delay of 3 and takes the first fading step, so the alpha seen
    // is 100 - 10 = 90 and not 100.
    effect.tick();
    EXPECT_EQ(effect.animation->getAlpha(), 90);
}

TEST(EffectTest, ChasingEffectsEndWhenTheirCharacterIsRemoved)
{
    FakePicture picture(16, 16, 8);
    auto chara = std::make_unique<TestChara>();
    AlphaChaseEffect after(chara.get(), 20, 150, 0, 0, 0, DRAW_ALPHA);
    AnimationChaseEffect chase(chara.get(), 1.0F);
    after.setTexture(&picture);
    chase.setTexture(&picture);
    EXPECT_FALSE(after.tick());
    EXPECT_FALSE(chase.tick());
    // Both effects were given a plain pointer to the character, yet must notice that it is gone
    // instead of reading it. The ticks before this line returned false, so the end below comes
    // from the removal.
    chara.reset();
    EXPECT_TRUE(after.tick());
    EXPECT_TRUE(chase.tick());
}

TEST(EffectTest, AnimationChaseStartsOnItsSixteenthUpdate)
{
    std::vector<DrawRequest> drawn;
    ObjectDraw::recordInto(&drawn);
    FakePicture picture(16, 16, 4);
    TestChara chara;
    chara.x = 200;
    AnimationChaseEffect effect(&chara, 1.5F);
    effect.facingRight = true;
    effect.setTexture(&picture);
    for (int i = 0; i < 15; ++i) {
        EXPECT_FALSE(effect.tick());
        effect.draw(nullptr);
    }
    // Only EXPECT checks are used while recording. A failed ASSERT would return at once and leave
    // the recorder pointing at the destroyed vector.
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(effect.animation->getFrame(), 0);
    EXPECT_FALSE(effect.tick());
    EXPECT_EQ(effect.animation->getFrame(), 1);
    EXPECT_EQ(effect.x, 245);
    effect.draw(nullptr);
    ObjectDraw::recordInto(nullptr);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].mode, DRAW_SUBTRACT);
    EXPECT_FALSE(drawn[0].atOnce);
    // The picture has 4 frames and stands at frame 1, so two updates show frames 2 and 3 and the
    // third wraps.
    EXPECT_EQ(runToEnd(effect), 3) << "the wrap of the last frame ends it";
}

TEST(EffectTest, AuraFadesInHoldsAndFadesOut)
{
    FakePicture picture(64, 128, 32);
    AuraEffect aura(60);
    aura.setTexture(&picture);
    EXPECT_EQ(runToEnd(aura), 76);
    EXPECT_EQ(aura.animation->getAlpha(), 0);
}

TEST(EffectTest, AuraReachesFullGlowAfterTenUpdates)
{
    // No picture is set here: the aura's phases and alpha advance without one.
    AuraEffect aura(5);
    for (int i = 0; i < 11; ++i) {
        aura.tick();
    }
    EXPECT_EQ(aura.alpha, 150);
    EXPECT_EQ(aura.phase, AuraEffect::HOLDING);
}

TEST(EffectTest, AnimationEffectRunsOnceAndFadesOverItsLastTenth)
{
    FakePicture picture(32, 32, 10);
    AnimationEffect effect(2, DRAW_ADD, 0);
    effect.setTexture(&picture);
    // Ten frames of 2 updates make a run of 20. Its last tenth is 2 updates, so 18 pass before the
    // fade, which at 14 a step is too short to reach 0.
    EXPECT_EQ(effect.rest, 18);
    EXPECT_EQ(effect.alphaStep, 14);
    EXPECT_EQ(runToEnd(effect), 20);
    EXPECT_GT(effect.animation->getAlpha(), 0) << "still visible when the run ends";
}

TEST(EffectTest, OnePictureEffectsStillFinish)
{
    // A run this short has no whole update in its last tenth, and -1 is the frame count of a
    // picture that is not cut into cells. Both still have to end.
    for (int32_t frames : {1, -1}) {
        FakePicture picture(32, 32, frames);
        AnimationEffect effect(1, DRAW_ADD, 0);
        effect.setTexture(&picture);
        EXPECT_GT(runToEnd(effect), 0) << frames;
    }
    ExpandEffect zero(DRAW_ADD, 0, 2.0F, 1.0F);
    EXPECT_GT(runToEnd(zero), 0);
    AlphaChaseEffect faint(nullptr, 20, 10, 0, 0, 0, DRAW_ADD);
    EXPECT_EQ(runToEnd(faint), 1) << "no character to follow";
}

TEST(EffectTest, EffectCounterWrapsAboveTheLimit)
{
    AuraEffect aura(1000000);
    // Set by hand to spare a hundred thousand ticks; the next one would pass the limit and starts
    // again from 0.
    aura.effectCounter = 100000;
    aura.tick();
    EXPECT_EQ(aura.effectCounter, 0);
}

TEST(MagicalCircleTest, GrowsHoldsUntilToldAndShrinks)
{
    magic::MagicalCircle circle(0.1F, 0.25F);
    EXPECT_FALSE(circle.isActive());
    // A circle that was not started also returns false, so true is left to mean the update that
    // finishes the shrinking.
    EXPECT_FALSE(circle.update());
    circle.start(10, 20, 3);
    for (int i = 1; i < 10; ++i) {
        circle.update();
        EXPECT_EQ(circle.phase, magic::MagicalCircle::GROWING) << i;
    }
    circle.update();
    EXPECT_EQ(circle.phase, magic::MagicalCircle::HOLDING);
    EXPECT_FLOAT_EQ(circle.circleScale, 1.0F);
    // Ten updates at 3 degrees each.
    EXPECT_EQ(circle.circleAngle, 30);
    for (int i = 0; i < 500; ++i) {
        ASSERT_FALSE(circle.update());
    }
    // After 510 updates the sum is 1530 degrees, which has to be kept wrapped below a full turn.
    EXPECT_LT(circle.circleAngle, 360);
    circle.end(5);
    EXPECT_FALSE(circle.update());
    EXPECT_FALSE(circle.update());
    EXPECT_FALSE(circle.update());
    // Shrinking by 0.25 from 1.0 takes four updates, and the fourth one reports the end.
    EXPECT_TRUE(circle.update());
    EXPECT_FALSE(circle.isActive());
}

TEST(MagicalCircleTest, EndWhileGrowingShrinksFromTheSizeReached)
{
    magic::MagicalCircle circle(0.1F, 0.1F);
    circle.start(0, 0, -7);
    circle.update();
    circle.update();
    circle.update();
    circle.end(0);
    circle.update();
    // Three growing updates reach 0.3 and one shrinking update takes 0.1 off again. The angle
    // turned by -7 four times, and -28 wraps to 332.
    EXPECT_NEAR(circle.circleScale, 0.2F, 1e-5F);
    EXPECT_EQ(circle.circleAngle, 332) << "turning backwards wraps too";
}

TEST(MagicalCircleTest, StepsThatCannotMoveTheScaleStillFinish)
{
    // Adding 0 or a negative step would never reach full size, so such a step has to finish its
    // phase in a single update.
    for (const float step : {0.0F, -0.5F}) {
        magic::MagicalCircle circle(step, step);
        circle.start(0, 0, 1);
        circle.update();
        EXPECT_EQ(circle.phase, magic::MagicalCircle::HOLDING);
        circle.end(0);
        EXPECT_TRUE(circle.update());
        EXPECT_FALSE(circle.isActive());
    }
}

TEST(MagicalCircleTest, SetImageRegistersThePictureOnce)
{
    FakeWorld world;
    magic::MagicalCircle circle(0.1F, 0.1F);
    circle.owner = &world;
    circle.setImage(u"image/circle.kte");
    IPicture* first = world.findTexture(u"image/circle.kte");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(circle.currentPicture(), first);
    magic::MagicalCircle second(0.1F, 0.1F);
    second.owner = &world;
    second.setImage(u"image/circle.kte");
    // The second circle must get the picture already registered under the path, not one of its
    // own.
    EXPECT_EQ(second.currentPicture(), first);
}

}  // namespace
