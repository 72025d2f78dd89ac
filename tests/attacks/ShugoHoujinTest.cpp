/*
 * Checks a circle that waits unseen, then rises and grows until its life ends, pushing enemies
 * back and cancelling their attacks without taking HP. The helper circle builds it and calls
 * start, which fixes the base values that the later growth and lift are worked out from. The first
 * tests trace it in a fake world, while the guard tests step it up to a chosen update, move it
 * into a real world rig and run a single attack check. Update 16 is the turning point: up to 15 it
 * is hidden and harmless, from 16 on it shows and can hit.
 */
#include "enemies/attacks/ShugoHoujin.h"
#include "tests/action/WorldDoubles.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// The partner's guardian circle: delay 16, life 80, at y 300.
std::unique_ptr<ShugoHoujin> circle(IPicture* picture, IObjectWorld* world, int32_t x = 300, int32_t y = 300)
{
    auto made = std::make_unique<ShugoHoujin>(KIND_PLAYER_ATTACK, 16, 80);
    made->owner = world;
    made->setTexture(picture);
    made->x = x;
    made->y = y;
    // Given before start so that the 0 found afterwards is known to be start's doing.
    made->power = 7;
    // Position comes first, because start takes the base height from y; the attribute is written
    // afterwards, so it stands whatever start sets.
    made->start();
    made->attribute = 4096;
    return made;
}

TEST(ShugoHoujinTest, StartGivesItsBoxBaseAndBlow)
{
    FakeWorld world;
    FakePicture picture(64, 64, -1);
    auto c = circle(&picture, &world);
    EXPECT_EQ(c->motionFlags, MS_INVINCIBLE);
    EXPECT_EQ(c->baseY, 300);
    EXPECT_EQ(c->lift, 50);
    EXPECT_FLOAT_EQ(c->growth, 1.0F);
    ASSERT_EQ(c->hitRects.size(), 1U);
    EXPECT_EQ(c->hitRects[0].left, -31);
    EXPECT_EQ(c->hitRects[0].bottom, 25);
    EXPECT_EQ(c->secondRect.right, 31);
    EXPECT_EQ(c->power, 0) << "it only pushes back";
    EXPECT_EQ(c->knockbackX, 0);
    EXPECT_EQ(c->knockbackY, -20);
    EXPECT_EQ(c->stunFrames, 3);
}

TEST(ShugoHoujinTest, GrowsAndLiftsFromItsDelayToTheEndOfItsLife)
{
    FakeWorld world;
    FakePicture picture(64, 64, -1);
    auto c = circle(&picture, &world);
    const std::vector<AttackStep> steps = traceAttack(*c);
    // The life of 80 includes the 16 of the delay and is not added to it.
    ASSERT_EQ(steps.size(), 80U);
    EXPECT_TRUE(steps.back().finished);
    for (int32_t u = 1; u <= 15; ++u) {
        EXPECT_EQ(steps[u - 1].flags, MS_INVINCIBLE) << "update " << u;
        EXPECT_EQ(steps[u - 1].y, 300);
    }
    EXPECT_EQ(steps[15].flags, MS_STAND);
    // Updates 16 to 80 add 0.03 each: 65 * 0.03 = 1.95 on top of 1.
    EXPECT_NEAR(c->growth, 2.95F, 1e-4) << "65 updates of growth";

    struct Grown {
        int32_t update, left, right, top, bottom, y;
    };
    // Every value is worked out from the starting box and height and then cut to a whole number.
    // At update 36 growth is 1.63, so 31 * 1.63 = 50.53 gives 50, 25 * 1.63 = 40.75 gives 40, and
    // y is 300 - 50 * 0.63 = 268.5, which gives 268.
    const Grown rows[] = {
        {16, -31, 31, -25, 25, 298},  // 1.03
        {36, -50, 50, -40, 40, 268},  // 1.63
        {80, -91, 91, -73, 73, 202},  // 2.95: about 97 px up
    };
    for (const Grown& g : rows) {
        const AttackStep& s = steps[g.update - 1];
        ASSERT_EQ(s.rects.size(), 1U);
        EXPECT_EQ(s.rects[0].offsetX, 0);
        EXPECT_EQ(s.rects[0].left, g.left) << "update " << g.update;
        EXPECT_EQ(s.rects[0].right, g.right) << "update " << g.update;
        EXPECT_EQ(s.rects[0].top, g.top) << "update " << g.update;
        EXPECT_EQ(s.rects[0].bottom, g.bottom) << "update " << g.update;
        EXPECT_EQ(s.y, g.y) << "update " << g.update;
    }
    std::vector<int32_t> expectedHits;
    // It hits on two updates out of four: 16, 17, 20, 21 and so on. Update 80 would fit the
    // pattern but is the one that ends the circle, so the loop stops before it.
    for (int32_t u = 16; u < 80; ++u) {
        if (u % 4 == 0 || u % 4 == 1) {
            expectedHits.push_back(u);
        }
    }
    EXPECT_EQ(hittingUpdates(steps), expectedHits);
}

TEST(ShugoHoujinTest, DrawsAboveItsPositionAtItsGrowth)
{
    FakeWorld world;
    FakePicture picture(64, 64, -1);
    auto c = circle(&picture, &world);
    c->facingRight = true;
    c->showX = 120;
    c->showY = 400;
    EXPECT_TRUE(drawnBy(*c).empty()) << "hidden";
    traceAttack(*c, 26);  // ten updates of growth
    const std::vector<DrawRequest> drawn = drawnBy(*c);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].mode, DRAW_ADD);
    EXPECT_FALSE(drawn[0].atOnce);
    EXPECT_TRUE(drawn[0].flipX);
    EXPECT_EQ(drawn[0].x, 120);
    // The shown y of 400 less the lift of 50. The lift is not scaled here: times 1.33 it would
    // give about 333.
    EXPECT_EQ(drawn[0].y, 350);
    EXPECT_NEAR(drawn[0].scaleX, 1.33F, 1e-4);
    EXPECT_NEAR(drawn[0].scaleY, 1.33F, 1e-4);
    c->animation->setAlpha(0);
    EXPECT_TRUE(drawnBy(*c).empty());
}

struct GuardCase {
    bool persists;
    size_t enemyAttacksLeft;
    size_t circlesLeft;
};

// Also used by plain TEST_F tests below, which is allowed as long as they never ask for the
// parameter.
class ShugoHoujinGuardTest : public HeadlessTest, public testing::WithParamInterface<GuardCase> {
protected:
    WorldRig rig;
    FakePicture picture{64, 64, -1};
};

// Attribute 4096 cancels every enemy attack it touches, whatever theirs; a
// circle that does not persist goes with the first.
TEST_P(ShugoHoujinGuardTest, CancelsEveryEnemyAttackItTouches)
{
    const GuardCase& g = GetParam();
    auto c = circle(&picture, &rig.world);
    c->persistent = g.persists;
    // Stepped before it is handed over, since the move leaves c empty. After 16 updates it is
    // visible at y 298 with a box of 31 by 25 each way, which covers the attacks placed at (310,
    // 298).
    traceAttack(*c, 16);
    rig.world.addAttack(std::move(c));
    for (const int32_t attribute : {1, 16, 1024, 4096}) {
        auto enemyAttack = std::make_unique<StillAttack>(KIND_ENEMY_ATTACK, 310, 298, true);
        enemyAttack->attribute = attribute;
        rig.world.addAttack(std::move(enemyAttack));
    }
    rig.world.checkAttacks();
    EXPECT_EQ(rig.world.enemyAttackList.size(), g.enemyAttacksLeft);
    EXPECT_EQ(rig.world.playerAttackList.size(), g.circlesLeft);
}

// Of the four enemy attacks a lasting circle removes all and remains; a single-use one removes
// one, leaving 3, and is gone.
INSTANTIATE_TEST_SUITE_P(Persistence, ShugoHoujinGuardTest,
                         testing::Values(GuardCase{true, 0, 1}, GuardCase{false, 3, 0}));

TEST_F(ShugoHoujinGuardTest, AHiddenCircleCancelsNothing)
{
    auto c = circle(&picture, &rig.world);
    // One update short of showing. The enemy attack sits exactly on the circle's position, so only
    // its hidden state can spare it.
    traceAttack(*c, 15);
    rig.world.addAttack(std::move(c));
    rig.world.addAttack(std::make_unique<StillAttack>(KIND_ENEMY_ATTACK, 300, 300, true));
    rig.world.checkAttacks();
    EXPECT_EQ(rig.world.enemyAttackList.size(), 1U);
}

TEST_F(ShugoHoujinGuardTest, ASingleUseCircleGoesAtItsFirstHitOnAnEnemy)
{
    TestEnemy* enemy = rig.activeEnemy(300, 290);
    enemy->frozen = true;
    auto c = circle(&picture, &rig.world);
    c->persistent = false;
    traceAttack(*c, 16);  // counter 16 can hit
    rig.world.addAttack(std::move(c));
    rig.world.checkAttacks();
    EXPECT_TRUE(rig.world.playerAttackList.empty());
    // Since start set the power to 0, the state flag is the sign that the hit arrived; HP alone
    // would look like a miss.
    EXPECT_TRUE(enemy->has(MS_DAMAGE)) << "no HP taken, but a flinch";
    EXPECT_EQ(enemy->hp, 100);
}

}  // namespace
}  // namespace morva::test
