/*
 * Follows an attack that waits unseen, then becomes active and fades in and out while it cancels
 * enemy attacks and hits enemies. A helper builds it with a given wait; some tests step it alone
 * and read the trace, others put it into a world whose update moves the attacks and resolves their
 * contacts. Update numbers tie the two together: with a wait of 6, activation falls on update 7
 * and the end on update 19.
 */
#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/AttackCanceller.h"
#include "tests/action/WorldDoubles.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// The canceller as the heroine's down attack releases it.
std::unique_ptr<AttackCanceller> downAttack(int32_t wait, IPicture* picture, IObjectWorld* world, int32_t x = 300,
                                            int32_t y = 100)
{
    auto canceller = std::make_unique<AttackCanceller>(wait);
    canceller->owner = world;
    canceller->x = x;
    canceller->y = y;
    // One world test raises this to 1, so that the health an enemy loses counts the hits.
    canceller->power = 0;
    canceller->knockbackX = 20;
    canceller->knockbackY = 0;
    canceller->stunFrames = 5;
    // The sides are offsets from the position: at (300, 100) the box spans x 235 to 365 and y 65
    // to 135, which takes in the enemy attack placed at (320, 110).
    canceller->setHitRect(0, 3, -65, 65, -35, 35);
    canceller->setFlags(MS_INVINCIBLE);
    canceller->setTexture(picture);
    return canceller;
}

TEST(AttackCancellerTest, IsAPersistentPlayerAttackOfAttributeFour)
{
    AttackCanceller canceller(6);
    EXPECT_EQ(canceller.kind, KIND_PLAYER_ATTACK);
    EXPECT_EQ(canceller.attribute, ATTRIBUTE_4);
    EXPECT_TRUE(canceller.persistent);
    EXPECT_FALSE(canceller.activated);
    EXPECT_FALSE(canceller.fadingIn);
    EXPECT_EQ(canceller.waitCounter, 0);
    EXPECT_EQ(canceller.waitFrames, 6);
    EXPECT_TRUE(canceller.has(MS_INVINCIBLE));
}

// The heroine's wait, and the shorter one of her liberation.
class CancellerTimelineTest : public testing::TestWithParam<int32_t> {};

TEST_P(CancellerTimelineTest, WaitsThenFadesInAndOutOverTwelveUpdates)
{
    const int32_t wait = GetParam();
    FakeWorld world;
    FakePicture picture(128, 128, 1);
    auto canceller = downAttack(wait, &picture, &world);
    const std::vector<AttackStep> steps = traceAttack(*canceller);

    // Alpha climbs by 50 and is capped, 250 + 50 giving 255, then falls by 50 from there, so the
    // way down reads 205 to 5 and the last step stops at 0 instead of going negative.
    const std::vector<int32_t> alphas = {50, 100, 150, 200, 250, 255, 205, 155, 105, 55, 5, 0};
    // The wait, one activation update and twelve fading ones: 19 steps for a wait of 6, 16 for a
    // wait of 3.
    ASSERT_EQ(steps.size(), static_cast<size_t>(wait + 1 + 12));
    for (int32_t u = 1; u <= wait; ++u) {
        const AttackStep& s = steps[u - 1];
        EXPECT_TRUE(s.flags & MS_INVINCIBLE) << "update " << u;
        EXPECT_EQ(s.alpha, 0) << "update " << u;
    }
    const AttackStep& activation = steps[wait];
    EXPECT_FALSE(activation.flags & MS_INVINCIBLE);
    EXPECT_EQ(activation.alpha, 0);
    for (size_t k = 0; k < alphas.size(); ++k) {
        // The trace counts from 0 and updates from 1, so index wait + 1 + k holds update wait + 2
        // + k; with a wait of 6 the first visible one is update 8.
        const AttackStep& s = steps[wait + 1 + k];
        EXPECT_EQ(s.alpha, alphas[k]) << "update " << wait + 2 + k;
        EXPECT_EQ(s.finished, k + 1 == alphas.size()) << "update " << wait + 2 + k;
        EXPECT_EQ(s.x, 300);
        EXPECT_EQ(s.y, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Waits, CancellerTimelineTest, testing::Values(6, 3));

TEST(AttackCancellerTest, DrawsAnAddedQuadFacingItsWay)
{
    FakeWorld world;
    FakePicture picture(128, 128, 1);
    auto canceller = downAttack(6, &picture, &world);
    canceller->facingRight = true;
    // Angle and scale get values the drawing must ignore: the quad comes out at angle 0 and scale
    // 1, placed by showX and showY and not by x and y.
    canceller->angle = 40;
    canceller->scale = 3.0F;
    canceller->showX = 210;
    canceller->showY = 95;
    bool answer = false;

    // Still waiting: the queue gets it at alpha 0 and skips it.
    std::vector<DrawRequest> drawn = drawnBy(*canceller, &answer);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].alpha, 255) << "nothing has dimmed it before its first update";
    // Six waiting updates plus the activation leave alpha at 0; the eighth update brings the first
    // 50.
    traceAttack(*canceller, 7);
    drawn = drawnBy(*canceller, &answer);
    EXPECT_TRUE(answer);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].alpha, 0);
    traceAttack(*canceller, 1);
    drawn = drawnBy(*canceller);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].alpha, 50);
    EXPECT_EQ(drawn[0].mode, DRAW_ADD);
    EXPECT_FALSE(drawn[0].atOnce);
    EXPECT_TRUE(drawn[0].flipX);
    EXPECT_EQ(drawn[0].x, 210);
    EXPECT_EQ(drawn[0].y, 95);
    EXPECT_EQ(drawn[0].angle, 0);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 1.0F);
    EXPECT_FLOAT_EQ(drawn[0].scaleY, 1.0F);

    // With no texture set there is nothing to queue, and the draw answers false.
    AttackCanceller bare(6);
    EXPECT_TRUE(drawnBy(bare, &answer).empty());
    EXPECT_FALSE(answer);
}

struct CancelCase {
    int32_t enemyAttribute;
    bool enemyAttackCancelled;
    bool cancellerStays;
};

// HeadlessTest is already a fixture, so the parameter comes through the bare interface;
// TestWithParam would bring in a second Test base. The TEST_F on this class has to leave GetParam
// alone, as there is no parameter outside a TEST_P.
class CancellerInTheWorldTest : public HeadlessTest, public testing::WithParamInterface<CancelCase> {
protected:
    WorldRig rig;
    FakePicture picture{128, 128, 1};
};

TEST_P(CancellerInTheWorldTest, CancelsOnlyOnceActiveAndOnlyAttributesOneAndTwo)
{
    const CancelCase& c = GetParam();
    rig.world.addAttack(downAttack(6, &picture, &rig.world));
    auto enemyAttack = std::make_unique<StillAttack>(KIND_ENEMY_ATTACK, 320, 110, true);
    enemyAttack->attribute = c.enemyAttribute;
    enemyAttack->owner = &rig.world;
    rig.world.addAttack(std::move(enemyAttack));

    for (int32_t u = 1; u <= 6; ++u) {
        rig.world.update(nullptr);
        ASSERT_EQ(rig.world.enemyAttackList.size(), 1U) << "waiting, update " << u;
        ASSERT_EQ(rig.world.playerAttackList.size(), 1U) << "waiting, update " << u;
    }
    // The seventh update both activates the canceller and resolves its contacts, so the outcome
    // shows without a further step.
    rig.world.update(nullptr);
    EXPECT_EQ(rig.world.enemyAttackList.empty(), c.enemyAttackCancelled);
    EXPECT_EQ(rig.world.playerAttackList.size(), c.cancellerStays ? 1U : 0U);
    // The || binds before the ?:, so either event gives one effect. Attributes 1 and 2 get it for
    // the cancelled attack, 4096 for the canceller's own removal, and 4, 16 and 1024 leave both
    // attacks in place with none.
    EXPECT_EQ(rig.world.attackEffectList.size(), c.enemyAttackCancelled || !c.cancellerStays ? 1U : 0U)
        << "one spark for the cancel";
}

INSTANTIATE_TEST_SUITE_P(Attributes, CancellerInTheWorldTest,
                         testing::Values(CancelCase{1, true, true}, CancelCase{2, true, true},
                                         CancelCase{4, false, true}, CancelCase{16, false, true},
                                         CancelCase{1024, false, true}, CancelCase{4096, false, false}),
                         RowName{});

TEST_F(CancellerInTheWorldTest, HitsAnEnemyOnEveryUpdateItShowsAndStays)
{
    TestEnemy* enemy = rig.activeEnemy(300, 100);
    enemy->frozen = true;
    auto canceller = downAttack(6, &picture, &rig.world);
    canceller->power = 1;
    rig.world.addAttack(std::move(canceller));

    for (int32_t u = 1; u <= 6; ++u) {
        rig.world.update(nullptr);
    }
    EXPECT_EQ(enemy->hp, 100) << "no hit while it waits";
    rig.world.update(nullptr);
    // The activation update already hits, although its alpha is still 0.
    EXPECT_EQ(enemy->hp, 99);
    EXPECT_EQ(rig.world.playerAttackList.size(), 1U);
    // Eleven more hits fall on updates 8 to 18, 99 - 11 = 88; the nineteenth ends the fade and
    // removes the canceller without a hit.
    for (int32_t u = 8; u <= 19; ++u) {
        rig.world.update(nullptr);
    }
    EXPECT_EQ(enemy->hp, 88) << "active from the 7th to the 18th update";
    EXPECT_TRUE(rig.world.playerAttackList.empty());
}

}  // namespace
}  // namespace morva::test
