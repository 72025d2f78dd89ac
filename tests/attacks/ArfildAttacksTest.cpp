/*
 * Checks four enemy attacks and the jewel that carries one of them to its place: FriesCutter flies
 * straight, NahertBlitz is a sweeping bar, RennenAlbtraum an aimed orb and WindCutter a spiral.
 * Helpers place each attack in a FakeWorld, traceAttack records its state after every update, and
 * the tests compare phases, positions and hitting updates with worked numbers. A phase change is
 * recorded on the update that makes it, so the last update of one phase's work already carries the
 * next phase's flag. The last test puts attacks into a phase they do not handle and checks the
 * message boxes.
 */
#include "action/obj/AttackAttribute.h"
#include "action/obj/ExpandEffect.h"
#include "action/obj/Slash.h"
#include "enemies/attacks/FriesCutter.h"
#include "enemies/attacks/MagicJewel.h"
#include "enemies/attacks/NahertBlitz.h"
#include "enemies/attacks/RennenAlbtraum.h"
#include "enemies/attacks/WindCutter.h"
#include "tests/action/TestChara.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using namespace morva::action::obj::attack::arfild;

// The flight is worked out from startX and startY, so they are set together with x and y. The
// speed is fixed at 9.5 pixels an update, which the expected distances rely on.
std::unique_ptr<FriesCutter> cutter(int32_t delay, int32_t angle, int32_t interval, IPicture* picture,
                                    IObjectWorld* world)
{
    auto made = std::make_unique<FriesCutter>(KIND_ENEMY_ATTACK, delay, angle, 9.5F, interval);
    made->owner = world;
    made->x = made->startX = 320;
    made->y = made->startY = 240;
    made->setTexture(picture);
    made->setHitRect(0, 0, -9, 9, -9, 9);
    return made;
}

// turn is the sign of the spin, +1 or -1; the steps are whole pixels from the start point.
struct CutterCase {
    int32_t angle;
    int32_t turn;
    int32_t stepX;  // after ten updates of flight
    int32_t stepY;
};

class FriesCutterTest : public testing::TestWithParam<CutterCase> {};

// Straight from its start point at its angle, turning 10 degrees an update
// the way it flies.
TEST_P(FriesCutterTest, FliesStraightTurningTheWayItGoes)
{
    const CutterCase& c = GetParam();
    FakeWorld world;
    FakePicture picture(32, 32, -1);
    auto f = cutter(10, c.angle, 1, &picture, &world);
    EXPECT_TRUE(f->persistent);
    EXPECT_EQ(f->attribute, ATTRIBUTE_32);
    const std::vector<AttackStep> steps = traceAttack(*f, 21);
    // Ten updates of waiting and one that only changes the phase leave updates 12 to 21 for
    // flight: 10 x 9.5 = 95 pixels at angle 0.
    EXPECT_EQ(phaseRuns(steps), (std::vector<PhaseRun>{{MS_INVINCIBLE, 1, 10}, {MS_MOVE, 11, 21}}));
    EXPECT_EQ(steps[10].x, 320) << "it sets off on the update after it turns";
    EXPECT_EQ(steps[20].x, 320 + c.stepX);
    EXPECT_EQ(steps[20].y, 240 + c.stepY);
    // The spin starts from the flight angle, so after ten steps 45 has become 145; 90 spinning
    // back passes below zero to -10, which is why the expected value is wrapped too.
    EXPECT_EQ(steps[20].angle, wrapDegrees(c.angle + 10 * 10 * c.turn));
    EXPECT_EQ(f->vx, 0.0F) << "the world never moves it itself";
}

INSTANTIATE_TEST_SUITE_P(Angles, FriesCutterTest,
                         testing::Values(CutterCase{0, 1, 95, 0}, CutterCase{180, -1, -95, 0},
                                         // 95 x sin(45) is 67.17; 95 x cos(90) a hair above 0, so it turns back.
                                         CutterCase{45, 1, 67, 67}, CutterCase{90, -1, 0, 95}),
                         RowName{});

TEST(FriesCutterTest, HitsOnItsIntervalAndIsDrawnEvenWhileWaiting)
{
    FakeWorld world;
    FakePicture picture(32, 32, -1);
    auto f = cutter(0, 0, 3, &picture, &world);
    bool answer = false;
    EXPECT_EQ(drawnBy(*f, &answer).size(), 1U);
    EXPECT_TRUE(answer);
    const std::vector<AttackStep> steps = traceAttack(*f, 10);
    // The interval counts from the first moving update, which hits at once. The drawn angle below
    // is 90 and not 100 because that first update does not turn the cutter.
    EXPECT_EQ(hittingUpdates(steps), (std::vector<int32_t>{1, 4, 7, 10}));
    const std::vector<DrawRequest> drawn = drawnBy(*f);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_TRUE(drawn[0].atOnce);
    EXPECT_EQ(drawn[0].angle, 90);
}

struct ArrivalCase {
    int32_t frames;
    int32_t arrival;
};

class MagicJewelArrivalTest : public testing::TestWithParam<ArrivalCase> {};

// The step 1 / frames and t are single-precision: sixty or seventy-five
// steps stay just below 1, so those arrive an update late; none or fewer
// frames arrive at once.
TEST_P(MagicJewelArrivalTest, ArrivesOnTheUpdateItsSumReachesOne)
{
    const ArrivalCase& c = GetParam();
    FakeWorld world;
    FakePicture picture(32, 32, -1);
    FriesCutter carried(KIND_ENEMY_ATTACK, 0, 0, 1.0F, 1);
    carried.owner = &world;
    // The path lists start, control and end points. The launch puts the jewel into the world's
    // enemy attacks and marks the carried attack as held, while carried itself stays on the test's
    // stack.
    launchJewel(&world, &picture, &carried, JewelPath{100, 100, 300, 0, 500, 300}, c.frames);
    ASSERT_EQ(world.enemyAttacks.size(), 1U);
    auto& jewel = static_cast<MagicJewel&>(*world.enemyAttacks[0]);
    EXPECT_TRUE(carried.heldByJewel);
    for (int32_t u = 1; u < c.arrival; ++u) {
        ObjectSteps::updateAttackObject(jewel);
        ASSERT_EQ(jewel.motionFlags, MS_MOVE) << "update " << u;
        ASSERT_TRUE(carried.heldByJewel) << "update " << u;
    }
    ObjectSteps::updateAttackObject(jewel);
    EXPECT_EQ(jewel.motionFlags, MS_ATTACK);
    // t must be exactly 1 however the rounded steps add up, because the end point, and the place
    // where the carried attack is set down, are computed from it.
    EXPECT_EQ(jewel.t, 1.0F);
    EXPECT_EQ(jewel.x, 500);
    EXPECT_EQ(jewel.y, 300);
    EXPECT_FALSE(carried.heldByJewel) << "let go in the update it arrives";
    EXPECT_EQ(carried.x, 500);
    EXPECT_EQ(carried.y, 300);
}

INSTANTIATE_TEST_SUITE_P(Lengths, MagicJewelArrivalTest,
                         testing::Values(ArrivalCase{20, 20}, ArrivalCase{30, 30}, ArrivalCase{45, 45},
                                         ArrivalCase{60, 61}, ArrivalCase{75, 76}, ArrivalCase{90, 90},
                                         ArrivalCase{105, 105}, ArrivalCase{0, 1}, ArrivalCase{-3, 1}),
                         RowName{});

// Four frames make t grow by 1/4 an update. The start, control and end points are weighted by (1 -
// t)², 2t(1 - t) and t², so at t = 1/2 x is 25 + 150 + 125 = 300.
TEST(MagicJewelTest, LaunchedFromItsStartAlongTheCurveNeverHitting)
{
    FakeWorld world;
    FakePicture picture(32, 32, -1);
    launchJewel(&world, &picture, nullptr, JewelPath{100, 100, 300, 0, 500, 300}, 4);
    ASSERT_EQ(world.enemyAttacks.size(), 1U);
    auto& jewel = static_cast<MagicJewel&>(*world.enemyAttacks[0]);
    EXPECT_EQ(jewel.kind, KIND_ENEMY_ATTACK);
    EXPECT_EQ(jewel.owner, &world);
    EXPECT_EQ(jewel.x, 100);
    EXPECT_EQ(jewel.y, 100);
    EXPECT_EQ(jewel.currentPicture(), &picture);
    ASSERT_EQ(jewel.hitRects.size(), 1U);
    EXPECT_EQ(jewel.hitRects[0].left, -1);
    EXPECT_EQ(jewel.hitRects[0].bottom, 1);
    EXPECT_EQ(jewel.secondRect.right, 1);
    EXPECT_EQ(jewel.attribute, 0);
    EXPECT_TRUE(jewel.persistent);
    const std::vector<AttackStep> steps = traceAttack(jewel);
    // t = 1/4: (9/16) start + (6/16) control + (1/16) end.
    EXPECT_EQ(steps[0].x, 200);
    EXPECT_EQ(steps[0].y, 75);
    // t = 1/2: 125 + 150 + 75 = 350 across, 25 + 0 + 75 = 100 down.
    EXPECT_EQ(steps[1].x, 300);
    EXPECT_EQ(steps[1].y, 100);
    // Arrival on update 4, seven updates of burst (200 down by 30), thirteen
    // of fading (255 down by 20).
    EXPECT_EQ(phaseRuns(steps), (std::vector<PhaseRun>{{MS_MOVE, 1, 3},
                                                       {MS_ATTACK, 4, 10},
                                                       {MS_DISAPPEAR, 11, 24}}));
    EXPECT_TRUE(steps.back().finished);
    EXPECT_TRUE(hittingUpdates(steps).empty());
    // The burst's growth runs on updates 5 to 11, the last of which is already recorded as
    // MS_DISAPPEAR, so seven steps of 0.3 are in the scale here. Fading then adds 0.5 on each of
    // updates 12 to 24, ending at 1 + 2.1 + 6.5 = 9.6.
    EXPECT_NEAR(steps[10].scale, 1.0F + 7 * 0.3F, 1e-5);
    EXPECT_NEAR(steps.back().scale, 1.0F + 7 * 0.3F + 13 * 0.5F, 1e-4);
}

TEST(MagicJewelTest, ItsBurstIsDrawnOverTheWholeJewel)
{
    FakeWorld world;
    FakePicture picture(32, 32, -1);
    launchJewel(&world, &picture, nullptr, JewelPath{100, 100, 300, 0, 500, 300}, 1);
    auto& jewel = static_cast<MagicJewel&>(*world.enemyAttacks[0]);
    jewel.facingRight = true;
    std::vector<DrawRequest> drawn = drawnBy(jewel);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].alpha, 255);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 1.0F);
    EXPECT_FALSE(drawn[0].flipX);
    EXPECT_TRUE(drawn[0].atOnce);
    // With one frame the jewel arrives on the first update, and the second is the burst's first
    // step: alpha 200 - 30 = 170 and scale 1.3. The burst is a second request beside the unchanged
    // jewel, and facingRight mirrors neither.
    traceAttack(jewel, 2);
    drawn = drawnBy(jewel);
    ASSERT_EQ(drawn.size(), 2U);
    EXPECT_EQ(drawn[0].alpha, 170);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 1.3F);
    EXPECT_EQ(drawn[1].alpha, 255);
    EXPECT_FLOAT_EQ(drawn[1].scaleX, 1.0F);
}

// linkedAttack does not own the carried attack and reads as null once that is destroyed. The jewel
// must still fly its five updates, burst and finish, without touching the attack that is gone.
TEST(MagicJewelTest, AJewelWhoseAttackIsGoneLetsNothingGo)
{
    FakeWorld world;
    FakePicture picture(32, 32, -1);
    auto carried = std::make_unique<FriesCutter>(KIND_ENEMY_ATTACK, 0, 0, 1.0F, 1);
    launchJewel(&world, &picture, carried.get(), JewelPath{100, 100, 300, 0, 500, 300}, 5);
    auto& jewel = static_cast<MagicJewel&>(*world.enemyAttacks[0]);
    carried.reset();
    EXPECT_EQ(jewel.linkedAttack.get(), nullptr);
    const std::vector<AttackStep> steps = traceAttack(jewel);
    EXPECT_TRUE(steps.back().finished);
    EXPECT_EQ(steps[4].flags, MS_ATTACK);
}

// A held attack neither moves, acts nor is drawn, takes part in no hit test
// and cannot be cancelled; its jewel lets it go where the curve ends.
TEST(MagicJewelTest, TheCarriedAttackWaitsUnseenAndStartsWhereTheJewelArrives)
{
    FakeWorld world;
    FakePicture picture(32, 32, -1);
    FakePicture light(32, 32, 10);
    FakePicture bar(128, 64, 14);
    auto blitz = std::make_unique<NahertBlitz>(3, 20, 2, 1.0F, false);
    blitz->owner = &world;
    blitz->x = 50;
    blitz->y = 50;
    blitz->setTextures(&light, &bar);
    blitz->setHitRect(0, 0, -50, 50, -5, 5);
    blitz->start();
    // The world takes ownership on the next line, so this plain pointer is what the test keeps
    // using.
    NahertBlitz* held = blitz.get();
    world.addAttack(std::move(blitz));
    launchJewel(&world, &picture, held, JewelPath{100, 100, 300, 0, 400, 200}, 10);
    ASSERT_EQ(world.enemyAttacks.size(), 2U);
    AttackObject& jewel = *world.enemyAttacks[1];
    // The canceller stands where the held attack does, with a hit rectangle reaching 100 pixels
    // each way, so a refusal cannot be put down to distance.
    Slash canceller(KIND_PLAYER_ATTACK, 0);
    canceller.attribute = ATTRIBUTE_4096;
    canceller.x = 50;
    canceller.y = 50;
    canceller.setHitRect(0, 0, -100, 100, -100, 100);
    // The held attack is updated before its jewel, in the order in which the world holds them. So
    // when the jewel lets go on update 10, the attack has already had its turn, and its first
    // charge step, alpha 20, comes on update 11. With the two calls swapped, that step would come
    // an update sooner.
    for (int32_t u = 1; u < 10; ++u) {
        EXPECT_FALSE(ObjectSteps::updateAttackObject(*held));
        ObjectSteps::updateAttackObject(jewel);
        EXPECT_EQ(held->motionFlags, MS_INVINCIBLE);
        EXPECT_EQ(held->lightRecord->getAlpha(), 0) << "update " << u;
        EXPECT_TRUE(drawnBy(*held).empty());
        EXPECT_FALSE(canceller.canCancel(*held));
    }
    ObjectSteps::updateAttackObject(*held);
    ObjectSteps::updateAttackObject(jewel);
    EXPECT_FALSE(held->heldByJewel);
    EXPECT_EQ(held->x, 400);
    EXPECT_EQ(held->y, 200);
    ObjectSteps::updateAttackObject(*held);
    EXPECT_EQ(held->lightRecord->getAlpha(), 20) << "its charge starts in the next update";
}

// Position, textures and hit rectangle are all set before start(). The bar sweeps by speed for 120
// updates with a hit interval of 10, along x when vertical and along y otherwise.
std::unique_ptr<NahertBlitz> blitz(bool vertical, int32_t speed, IPicture* light, IPicture* bar, IObjectWorld* world)
{
    auto made = std::make_unique<NahertBlitz>(speed, 120, 10, 1.0F, vertical);
    made->owner = world;
    made->x = 200;
    made->y = 100;
    made->setTextures(light, bar);
    made->setHitRect(0, 0, -50, 50, -5, 5);
    made->start();
    return made;
}

// The lights charge 13 updates (20 an update to 255), the bar grows for 10
// (steps of 0.1), sweeps 120 updates, and fades in 13 (255 / 20 rounded up).
TEST(NahertBlitzTest, ChargesGrowsSweepsAndVanishes)
{
    FakeWorld world;
    FakePicture light(32, 32, 10);
    FakePicture bar(128, 64, 14);
    auto b = blitz(false, 3, &light, &bar, &world);
    EXPECT_EQ(b->attribute, ATTRIBUTE_128);
    EXPECT_TRUE(b->persistent);
    EXPECT_FLOAT_EQ(b->scaleStep, 0.1F);
    EXPECT_EQ(b->animation->getFrame(), 13) << "the first advance shows cell 0";
    const std::vector<AttackStep> steps = traceAttack(*b);
    ASSERT_EQ(steps.size(), 156U);
    // The thirteenth charge step brings the alpha to 255 and switches to MS_DASH in the same
    // update. Growth then takes updates 14 to 23, the sweep 24 to 143 and the fade 144 to 156.
    // That is why y is still 100 at steps[22], and why the full 360 pixels are reached at
    // steps[142], whose flag is MS_DISAPPEAR.
    EXPECT_EQ(phaseRuns(steps), (std::vector<PhaseRun>{{MS_INVINCIBLE, 1, 12},
                                                       {MS_DASH, 13, 22},
                                                       {MS_MOVE, 23, 142},
                                                       {MS_DISAPPEAR, 143, 156}}));
    EXPECT_FLOAT_EQ(steps[22].scale, 1.0F);
    EXPECT_EQ(b->extentX, 64);
    EXPECT_EQ(b->extentY, 0);
    EXPECT_EQ(steps[22].y, 100);
    EXPECT_EQ(steps[142].y, 100 + 3 * 120) << "a horizontal bar sweeps along y";
    EXPECT_EQ(steps[142].x, 200);
    // The updates that enter MS_DASH and MS_MOVE, 13 and 23, both hit. From 23 on a hit comes
    // every tenth update up to 133; a count of 120 would be update 143, when the bar is already
    // vanishing.
    std::vector<int32_t> hits{13, 20, 23};
    for (int32_t count = 10; count < 120; count += 10) {
        hits.push_back(23 + count);
    }
    EXPECT_EQ(hittingUpdates(steps), hits);
    EXPECT_EQ(b->lightRecord->getAlpha(), 0);
    EXPECT_EQ(b->animation->getAlpha(), 0);
}

TEST(NahertBlitzTest, AVerticalBarSweepsAlongXWithItsLightsAboveAndBelow)
{
    FakeWorld world;
    // The map is widened so that a bar at x 1000 lies inside it.
    world.mapWidth = 2000;
    FakePicture light(32, 32, 10);
    FakePicture bar(64, 128, 14);
    auto b = blitz(true, -2, &light, &bar, &world);
    b->x = 1000;
    traceAttack(*b, 30);
    EXPECT_EQ(b->extentY, 64);
    EXPECT_EQ(b->extentX, 0);
    // The bar is full-grown on update 23, so of the 30 updates only 24 to 30 move it: seven steps
    // of -2. x was changed after start(), so the sweep goes on from the current position.
    EXPECT_EQ(b->x, 1000 - 2 * 7);
    EXPECT_EQ(b->y, 100);
    b->showX = 300;
    b->showY = 200;
    const std::vector<DrawRequest> drawn = drawnBy(*b);
    ASSERT_EQ(drawn.size(), 3U);
    EXPECT_EQ(drawn[0].animation, b->lightRecord.get());
    EXPECT_EQ(drawn[0].x, 300);
    EXPECT_EQ(drawn[0].y, 200 - 64);
    EXPECT_EQ(drawn[1].y, 200 + 64);
    EXPECT_EQ(drawn[2].x, 299);
    EXPECT_EQ(drawn[2].y, 201);
    for (const DrawRequest& d : drawn) {
        EXPECT_EQ(d.mode, DRAW_ADD);
        EXPECT_FALSE(d.atOnce);
    }
    EXPECT_FLOAT_EQ(drawn[2].scaleX, 1.0F);
    EXPECT_FLOAT_EQ(drawn[2].scaleY, 1.0F);
}

// Only alpha decides what is left out: the bar is still requested although its scale is 0 before
// the first update.
TEST(NahertBlitzTest, APictureAtAlphaZeroIsLeftOut)
{
    FakeWorld world;
    FakePicture light(32, 32, 10);
    FakePicture bar(128, 64, 14);
    auto b = blitz(false, 3, &light, &bar, &world);
    bool answer = false;
    const std::vector<DrawRequest> drawn = drawnBy(*b, &answer);
    EXPECT_TRUE(answer);
    ASSERT_EQ(drawn.size(), 1U) << "the lights start at alpha 0";
    EXPECT_EQ(drawn[0].x, b->showX + 5);
    EXPECT_EQ(drawn[0].y, b->showY + 3);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 0.0F);
}

// The target lies 30 across and 40 down from the orb, a distance of 50, so speed 5 becomes a
// velocity of (3, 4). Moving the target after the first update must change nothing, since the
// heading is taken once.
TEST(RennenAlbtraumTest, AimsOnceAndLeavesImagesOnTwoUpdatesInThree)
{
    FakeWorld world;
    FakePicture picture(32, 32, -1);
    TestChara target;
    target.x = 130;
    target.y = 140;
    RennenAlbtraum orb(5.0F, &target);
    orb.owner = &world;
    orb.setTexture(&picture);
    orb.x = orb.startX = 100;
    orb.y = orb.startY = 100;
    orb.setHitRect(0, 0, -3, 3, -3, 3);
    EXPECT_FALSE(orb.persistent);
    EXPECT_EQ(orb.attribute, ATTRIBUTE_512);
    const std::vector<AttackStep> first = traceAttack(orb, 1);
    EXPECT_EQ(first[0].flags, MS_MOVE);
    EXPECT_FALSE(first[0].noHit);
    EXPECT_NEAR(orb.velocityX, 3.0F, 1e-5);
    EXPECT_NEAR(orb.velocityY, 4.0F, 1e-5);
    target.x = 1000;
    target.y = 0;
    const std::vector<AttackStep> steps = traceAttack(orb, 9);
    EXPECT_EQ(steps[8].x, 100 + 27) << "it keeps its first heading";
    EXPECT_EQ(steps[8].y, 100 + 36);
    // Ten updates have run but only nine moved the orb, as the first just aims: 9 x 3 = 27 and 9 x
    // 4 = 36. Of those nine, the third, sixth and ninth leave no image, which makes six. The third
    // image thus belongs to the fourth moving update, begun at 100 + 3 x 3 = 109.
    ASSERT_EQ(world.effects.size(), 6U);
    auto* image = dynamic_cast<ExpandEffect*>(world.effects[0].get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->drawMode, DRAW_ADD);
    EXPECT_FLOAT_EQ(image->scale, 0.5F);
    EXPECT_EQ(image->currentPicture(), &picture);
    EXPECT_EQ(image->x, 100) << "where the orb was before its step";
    EXPECT_EQ(world.effects[2]->x, 100 + 9) << "the third image is left on the fourth update";
}

// The target is destroyed before the orb has aimed, so the orb must notice the loss and not read
// it. It then flies level the way it faces: one update to aim and two of -4 pixels.
TEST(RennenAlbtraumTest, AnOrbWhoseTargetIsGoneFliesStraightAhead)
{
    FakeWorld world;
    auto target = std::make_unique<TestChara>();
    RennenAlbtraum orb(4.0F, target.get());
    orb.owner = &world;
    orb.facingRight = false;
    orb.x = orb.startX = 300;
    orb.y = orb.startY = 100;
    target.reset();
    traceAttack(orb, 3);
    EXPECT_EQ(orb.x, 300 - 8);
    EXPECT_EQ(orb.y, 100);
}

// The first argument is the turn in degrees per update. The spiral is laid out around centreX and
// centreY, so a test that moves the cutter must move those as well.
std::unique_ptr<WindCutter> windCutter(int32_t rotation, int32_t interval, IPicture* picture, IObjectWorld* world)
{
    auto made = std::make_unique<WindCutter>(10, rotation, interval);
    made->owner = world;
    made->x = made->centreX = 320;
    made->y = made->centreY = 240;
    made->setTexture(picture);
    made->setHitRect(0, 0, -13, 13, -13, 13);
    return made;
}

struct SpiralCase {
    int32_t rotation;
    int32_t dx;  // after one full turn
    int32_t dy;
};

class WindCutterTest : public testing::TestWithParam<SpiralCase> {};

// Unseen for 60 updates; then about 250 pixels out after one full turn
// (100 x the square root of 2 pi), the spiral turned as a whole.
TEST_P(WindCutterTest, SpiralsOutFromItsCentre)
{
    const SpiralCase& c = GetParam();
    FakeWorld world;
    world.mapWidth = 2000;
    world.mapHeight = 2000;
    FakePicture picture(32, 32, -1);
    auto w = windCutter(c.rotation, 30, &picture, &world);
    w->x = w->centreX = 800;
    w->y = w->centreY = 800;
    // Update 61 starts the spiral at angle 0, and 36 more at 10 degrees each bring the counter to
    // 360. The radius there is 250.66, cut to whole pixels, hence 250 along the axis that the
    // rotation selects.
    const std::vector<AttackStep> steps = traceAttack(*w, 61 + 36);
    EXPECT_EQ(phaseRuns(steps).front(), (PhaseRun{MS_INVINCIBLE, 1, 60}));
    EXPECT_EQ(w->counter, 360);
    EXPECT_EQ(steps.back().x - 800, c.dx);
    EXPECT_EQ(steps.back().y - 800, c.dy);
    const double distance = std::hypot(steps.back().x - 800, steps.back().y - 800);
    EXPECT_NEAR(distance, 250.0, 2.0);
    // It hits whenever the turned angle is a multiple of 30.
    std::vector<int32_t> hits{61};
    // This interval is in degrees, not updates: 30 degrees at 10 an update is a hit every third
    // update, from 61 to 97.
    for (int32_t turned = 30; turned <= 360; turned += 30) {
        hits.push_back(61 + turned / 10);
    }
    EXPECT_EQ(hittingUpdates(steps), hits);
}

INSTANTIATE_TEST_SUITE_P(Turns, WindCutterTest,
                         testing::Values(SpiralCase{0, 250, 0}, SpiralCase{90, 0, 250}, SpiralCase{180, -250, 0},
                                         SpiralCase{270, 0, -250}),
                         RowName{});

TEST(WindCutterTest, IsUnseenWhileItWaitsThenQueuedAddedAndTurning)
{
    FakeWorld world;
    FakePicture picture(32, 32, -1);
    auto w = windCutter(0, 30, &picture, &world);
    w->facingRight = true;
    traceAttack(*w, 60);
    EXPECT_TRUE(drawnBy(*w).empty());
    // Update 61 shows the cutter at angle 0 and the next two turn it by 10 degrees each, which
    // gives the 20 checked below.
    traceAttack(*w, 3);
    const std::vector<DrawRequest> drawn = drawnBy(*w);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].mode, DRAW_ADD);
    EXPECT_FALSE(drawn[0].atOnce);
    EXPECT_TRUE(drawn[0].flipX);
    EXPECT_EQ(drawn[0].angle, 20);
}

class ArfildGuardTest : public HeadlessTest {};

// MS_STAND is a phase that neither attack handles. Each object is updated three times, yet only
// two boxes are recorded, one for each class, so a stuck object does not raise a box on every
// update. The answers are scripted beforehand by caption, and neither object may report itself
// finished.
TEST_F(ArfildGuardTest, AnImpossiblePhaseShowsTheClassBoxAndTheObjectLivesOn)
{
    auto& boxes = headless().boxRecorder();
    boxes.script(platform::ThreadKind::Main, u"MagicJewel::updateAttack()", platform::kBoxOk);
    boxes.script(platform::ThreadKind::Main, u"NahertBlitz::updateAttack()", platform::kBoxOk);
    FakeWorld world;
    FakePicture picture(32, 32, 10);
    MagicJewel jewel(nullptr, 10);
    jewel.owner = &world;
    jewel.x = 100;
    jewel.y = 100;
    jewel.motionFlags = MS_STAND;
    auto b = blitz(false, 3, &picture, &picture, &world);
    b->motionFlags = MS_STAND;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(traceAttack(jewel, 1).back().finished);
        EXPECT_FALSE(traceAttack(*b, 1).back().finished);
    }
    const auto records = boxes.records();
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].request.caption, u"MagicJewel::updateAttack()");
    EXPECT_EQ(records[1].request.caption, u"NahertBlitz::updateAttack()");
    EXPECT_EQ(records[1].request.text, u"通っちゃダメな箇所を取ってるよ！");
}

}  // namespace
}  // namespace morva::test
