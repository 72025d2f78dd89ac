/*
 * Follows one tall strike through waiting, falling, standing as a pillar and fading, then checks
 * how it cancels other attacks in a real attack list. The first tests step it alone in a fake
 * world and compare states, heights, boxes and hits update by update. The last two trace it to a
 * chosen pillar update, hand it over to the world and call checkAttacks without another update, so
 * the hit flag from the trace still holds. The timetable of the long test is what their update
 * numbers are derived from.
 */
#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/Metsu.h"
#include "tests/action/WorldDoubles.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// A strike as KuroKaren releases it, at the top of the room.
std::unique_ptr<Metsu> strike(int32_t delay, IPicture* picture, IObjectWorld* world, int32_t x = 400)
{
    auto made = std::make_unique<Metsu>(KIND_ENEMY_ATTACK, delay);
    made->owner = world;
    made->setTexture(picture);
    made->x = x;
    made->y = 0;
    made->power = 9;
    made->knockbackX = 0;
    made->knockbackY = -1;
    made->stunFrames = 5;
    made->motionFlags = MS_INVINCIBLE;
    made->animation->setAlpha(255);
    return made;
}

TEST(MetsuTest, IsAPersistentStrikeThatCancelsAnything)
{
    Metsu m(KIND_ENEMY_ATTACK, 30);
    EXPECT_TRUE(m.persistent);
    EXPECT_EQ(m.attribute, ATTRIBUTE_4096);
    EXPECT_EQ(m.appearDelay, 30);
    EXPECT_FLOAT_EQ(m.stretch, 1.0F);
    EXPECT_EQ(m.drawOffsetY, 0);
    EXPECT_EQ(m.motionFlags, MS_INVINCIBLE) << "waiting even before its maker says so";
}

TEST(MetsuTest, WaitsFallsStandsAsAPillarAndFades)
{
    FakeWorld world;
    FakePicture laser(2, 8, -1);
    auto m = strike(30, &laser, &world);
    const std::vector<AttackStep> steps = traceAttack(*m);
    // Wait 1..29, the fall 31..68 (38 updates), the pillar 69..188 (120),
    // the fade 189..214 (26).
    ASSERT_EQ(steps.size(), 214U);
    EXPECT_TRUE(steps.back().finished);
    for (int32_t u = 1; u <= 29; ++u) {
        EXPECT_EQ(steps[u - 1].flags, MS_INVINCIBLE) << "update " << u;
    }
    EXPECT_EQ(steps[29].flags, MS_MOVE);
    EXPECT_EQ(steps[29].y, 0);
    EXPECT_TRUE(steps[29].noHit);
    EXPECT_EQ(steps[30].y, 7);
    EXPECT_EQ(steps[66].flags, MS_MOVE);
    EXPECT_EQ(steps[67].flags, MS_ATTACK);
    // 38 falling updates of 7 pixels make 266, the height the pillar then keeps.
    EXPECT_EQ(steps[67].y, 266);
    EXPECT_EQ(steps[187].flags, MS_DEAD);
    EXPECT_EQ(steps[187].y, 266);
    // The fade takes 10 off 255 each update: 245 after the first, 5 after the 25th. The 26th would
    // go below zero, so it is held at 0 and ends the strike.
    EXPECT_EQ(steps[188].alpha, 245);
    EXPECT_EQ(steps[212].alpha, 5);
    EXPECT_EQ(steps[213].alpha, 0);

    // The box widens by doubling for six updates, always 608 tall, its
    // offset half its width to the right.
    const int32_t halfWidths[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t k = 0; k < std::size(halfWidths); ++k) {
        // Update 69 is the pillar's first, so steps[68 + k] is pillar update k + 1.
        const AttackStep& s = steps[68 + k];
        ASSERT_EQ(s.rects.size(), 1U) << "pillar update " << k + 1;
        EXPECT_EQ(s.rects[0].offsetX, halfWidths[k] / 2);
        EXPECT_EQ(s.rects[0].left, -halfWidths[k]);
        EXPECT_EQ(s.rects[0].right, halfWidths[k]);
        EXPECT_EQ(s.rects[0].top, -304);
        EXPECT_EQ(s.rects[0].bottom, 304);
        // The box grows with the drawing: the picture is 2 wide, so at scale 64 it covers 128
        // pixels, the same as -64 to 64.
        EXPECT_FLOAT_EQ(s.scale, static_cast<float>(halfWidths[k]));
    }

    std::vector<int32_t> expectedHits;
    // Every tenth pillar update, 68 + 10 to 68 + 110. The 120th, update 188, gives no hit because
    // it already turns the pillar into the fade.
    for (int32_t u = 78; u <= 178; u += 10) {
        expectedHits.push_back(u);
    }
    EXPECT_EQ(hittingUpdates(steps), expectedHits);
}

TEST(MetsuTest, WithoutADelayItFallsAtOnce)
{
    FakeWorld world;
    FakePicture laser(2, 8, -1);
    auto m = strike(0, &laser, &world);
    const std::vector<AttackStep> steps = traceAttack(*m, 2);
    EXPECT_EQ(steps[0].flags, MS_MOVE);
    EXPECT_EQ(steps[1].y, 7);
}

TEST(MetsuTest, DrawsStretchedDownward)
{
    FakeWorld world;
    FakePicture laser(2, 8, -1);
    auto m = strike(0, &laser, &world);
    m->showX = 400;
    m->showY = 50;
    m->drawOffsetY = 6;
    m->facingRight = true;
    EXPECT_TRUE(drawnBy(*m).empty()) << "waiting";
    traceAttack(*m, 11);  // ten updates of the fall
    const std::vector<DrawRequest> drawn = drawnBy(*m);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].mode, DRAW_ADD);
    EXPECT_FALSE(drawn[0].atOnce);
    EXPECT_TRUE(drawn[0].flipX);
    // The screen position less the draw offset, 50 - 6. The height below fits a stretch that
    // starts at 1 and gains 2 in each of the ten updates, 1 + 2 * 10 = 21.
    EXPECT_EQ(drawn[0].y, 44);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 1.0F);
    EXPECT_FLOAT_EQ(drawn[0].scaleY, 21.0F);
}

class MetsuInTheWorldTest : public HeadlessTest {
protected:
    WorldRig rig;
    FakePicture laser{2, 8, -1};
};

// Between its hits the pillar skips the hit tests, so even a player attack
// that cancels anything cannot reach it; its own cancelling ignores that.
TEST_F(MetsuInTheWorldTest, ThePillarCancelsPlayerAttacksEvenBetweenItsHits)
{
    auto m = strike(0, &laser, &rig.world);
    // Without a delay, update 1 starts the fall and updates 2 to 39 are the fall, so update 40 is
    // the pillar's first.
    traceAttack(*m, 40);  // standing, its box 4 wide, skipping this update
    ASSERT_TRUE(m->noHit);
    // The world takes ownership here, so the pillar's state has to be checked before this line.
    rig.world.addAttack(std::move(m));
    // The box is centred one pixel to the right of 400 and reaches 2 to each side, which takes in
    // x 402. Its height, 266 - 304 to 266 + 304, covers both player attacks.
    auto mine = std::make_unique<StillAttack>(KIND_PLAYER_ATTACK, 402, 500, true);
    mine->attribute = ATTRIBUTE_4096;
    mine->owner = &rig.world;
    rig.world.addAttack(std::move(mine));
    rig.world.addAttack(std::make_unique<StillAttack>(KIND_PLAYER_ATTACK, 402, 100, true));
    rig.world.checkAttacks();
    EXPECT_TRUE(rig.world.playerAttackList.empty());
    EXPECT_EQ(rig.world.enemyAttackList.size(), 1U);
}

TEST_F(MetsuInTheWorldTest, OnAHittingUpdateAnAttackThatCancelsAnythingTakesIt)
{
    auto m = strike(0, &laser, &rig.world);
    // Update 40 is the first of the pillar, so 49 is the tenth and the first on which it can hit.
    traceAttack(*m, 49);  // the pillar's tenth update
    ASSERT_FALSE(m->noHit);
    rig.world.addAttack(std::move(m));
    auto mine = std::make_unique<StillAttack>(KIND_PLAYER_ATTACK, 402, 500, true);
    mine->attribute = ATTRIBUTE_4096;
    mine->owner = &rig.world;
    rig.world.addAttack(std::move(mine));
    rig.world.checkAttacks();
    // The result is the reverse of the test above: the player attack remains and the pillar is
    // removed.
    EXPECT_EQ(rig.world.playerAttackList.size(), 1U);
    EXPECT_TRUE(rig.world.enemyAttackList.empty());
}

}  // namespace
}  // namespace morva::test
