/*
 * Runs five kinds of attack update by update through a fake world and checks their timetables:
 * when each phase starts and ends, which frame shows, where the attack stands and on which updates
 * it can hit. Small builders bring an attack into its starting state, traceAttack records the
 * steps, and phaseRuns and hittingUpdates condense them into ranges and update numbers counted
 * from 1. A step holds the state at the end of its update, so steps[n - 1] belongs to update n and
 * a phase change shows in the update that makes it. The last test puts four of them into a state
 * they do not handle and expects a message box from each.
 */
#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/Blizzard.h"
#include "enemies/attacks/IceSpike.h"
#include "enemies/attacks/Icicle.h"
#include "enemies/attacks/RollScythe.h"
#include "enemies/attacks/Thunder.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using namespace morva::action::obj::attack::melmil;

// The creators start a spike or an icicle hidden and harmless on the last
// frame of its picture, which it then steps by hand.
template <typename Ice>
std::unique_ptr<Ice> formed(int32_t delay, IPicture* picture, IObjectWorld* world)
{
    // Works for any type whose constructor takes just the delay and which has holdLastFrame; here
    // that is IceSpike and Icicle.
    auto made = std::make_unique<Ice>(delay);
    made->owner = world;
    made->x = 300;
    made->y = 300;
    made->setTexture(picture);
    made->setHitRect(0, 0, -20, 20, -30, 30);
    made->motionFlags = MS_INVINCIBLE;
    made->counter = 0;
    made->noHit = true;
    // Comes after setTexture, because the last frame can only be found once there is a picture.
    made->holdLastFrame();
    return made;
}

// Forming 25 updates (5 frames x 5), rising 12 (44 px, hitting on the
// 3rd, 6th and 9th), holding 21, sinking 8 (4 frames x 2).
TEST(IceSpikeTest, FormsRisesHoldsAndSinks)
{
    FakeWorld world;
    FakePicture sheet(64, 64, 5);
    auto spike = formed<IceSpike>(0, &sheet, &world);
    EXPECT_TRUE(spike->persistent);
    EXPECT_EQ(spike->attribute, ATTRIBUTE_32);
    const std::vector<AttackStep> steps = traceAttack(*spike);
    ASSERT_EQ(steps.size(), 67U);
    EXPECT_TRUE(steps.back().finished);
    // The runs follow without a gap, 25 + 12 + 21 + 8 = 66 updates, and update 67 reports the end
    // with its flags cleared to 0.
    const std::vector<PhaseRun> expected = {{IceSpike::FORMING, 1, 25},
                                            {MS_MOVE, 26, 37},
                                            {MS_STAND, 38, 58},
                                            {MS_DISAPPEAR, 59, 66},
                                            {0, 67, 67}};
    EXPECT_EQ(phaseRuns(steps), expected);
    EXPECT_EQ(steps[0].frame, -1) << "the next advance shows the first frame";
    for (int32_t f = 0; f < 5; ++f) {
        // Each frame lasts five updates: frame 0 appears in update 6 and frame 4 in update 26, the
        // same update in which the state turns to MS_MOVE.
        EXPECT_EQ(steps[5 + 5 * f].frame, f) << "frame " << f << " from update " << 6 + 5 * f;
    }
    // The full height of 300 - 44 = 256 is reached in update 37, the last one in MS_MOVE, and the
    // hold that follows must not add to it.
    EXPECT_EQ(steps[36].y, 300 - 44);
    EXPECT_EQ(steps[37].y, 300 - 44);
    EXPECT_EQ(steps[57].frame, 4) << "held on the last frame";
    // Sinking plays the picture backwards, one frame every two updates: frame 3 in update 61 down
    // to frame 0 in update 67.
    EXPECT_EQ((std::vector<int32_t>{steps[60].frame, steps[62].frame, steps[64].frame, steps[66].frame}),
              (std::vector<int32_t>{3, 2, 1, 0}));
    // Update 26 only switches to rising, so the third, sixth and ninth rising updates are 26 + 3,
    // 26 + 6 and 26 + 9.
    EXPECT_EQ(hittingUpdates(steps), (std::vector<int32_t>{29, 32, 35}));
}

TEST(IceSpikeTest, WaitsItsDelayFirst)
{
    FakeWorld world;
    FakePicture sheet(64, 64, 5);
    auto spike = formed<IceSpike>(10, &sheet, &world);
    const std::vector<PhaseRun> runs = phaseRuns(traceAttack(*spike));
    ASSERT_GE(runs.size(), 2U);
    EXPECT_EQ(runs[0], (PhaseRun{MS_INVINCIBLE, 1, 10}));
    // A delay of 10 shifts the timetable by exactly 10 updates; forming still takes 25, from 11 to
    // 35.
    EXPECT_EQ(runs[1], (PhaseRun{IceSpike::FORMING, 11, 35}));
}

TEST(IcicleTest, FormsFallsAndMeltsWhereItLands)
{
    FakeWorld world;
    // The floor is the tenth row, so its top edge is at 9 * 32 = 288. With the box reaching 16
    // below the centre, the icicle comes to rest at y 272.
    world.map = roomFromArt({"..........", "..........", "..........", "..........", "..........",
                             "..........", "..........", "..........", "..........", "##########"});
    FakePicture sheet(32, 64, 4);
    auto icicle = formed<Icicle>(3, &sheet, &world);
    icicle->x = 100;
    icicle->y = 40;
    icicle->setHitRect(0, 0, -8, 8, -16, 16);
    EXPECT_TRUE(icicle->gravitySuspended) << "no weight until it has formed";
    const std::vector<AttackStep> steps = traceAttack(*icicle);
    const std::vector<PhaseRun> runs = phaseRuns(steps);
    ASSERT_EQ(runs.size(), 5U);
    EXPECT_EQ(runs[0], (PhaseRun{MS_INVINCIBLE, 1, 3}));
    // Four frames of 10 updates each.
    EXPECT_EQ(runs[1], (PhaseRun{Icicle::FORMING, 4, 43}));
    EXPECT_EQ(runs[2].flags, MS_MOVE);
    // 3 updates of delay and 40 of forming put the start of the fall at 44. The landing update is
    // not fixed here, because it depends on gravity; later checks are relative to runs[3].
    EXPECT_EQ(runs[2].first, 44);
    // Melting: three frames back, five updates each.
    EXPECT_EQ(runs[3].flags, MS_DISAPPEAR);
    EXPECT_EQ(runs[4], (PhaseRun{0, runs[3].last + 1, runs[3].last + 1}));
    // Measured from the landing update to the one that reports the end, which is 3 frames * 5
    // updates.
    EXPECT_EQ(runs[4].first - runs[3].first, 15);
    EXPECT_EQ(steps[43].y, 40) << "still in the air when it has formed";
    EXPECT_EQ(steps.back().y + 16, 9 * 32) << "it rests on the floor";
    // The range includes the final update, so neither a late hit nor a last slip downward gets
    // past while it melts.
    for (int32_t u = runs[3].first; u <= runs[4].first; ++u) {
        EXPECT_TRUE(steps[u - 1].noHit) << "update " << u;
        EXPECT_EQ(steps[u - 1].y, steps.back().y) << "update " << u;
    }
    // It can hit from the very update that releases it, before it has moved.
    EXPECT_EQ(hittingUpdates(steps).front(), 44);
}

TEST(IcicleTest, TouchingSomethingStopsItAndItMelts)
{
    FakeWorld world;
    FakePicture sheet(32, 64, 4);
    auto icicle = formed<Icicle>(0, &sheet, &world);
    // With no delay, forming takes updates 1 to 40 and update 41 switches to falling.
    traceAttack(*icicle, 41);
    ASSERT_EQ(icicle->motionFlags, MS_MOVE);
    traceAttack(*icicle, 3);
    EXPECT_GT(icicle->vy, 0.0F);
    // Called by hand in mid air, where there is no floor to stop it. The touch has to clear the
    // speed and suspend gravity itself, or the icicle would go on sinking while it melts.
    icicle->onCollide();
    EXPECT_EQ(icicle->motionFlags, MS_DISAPPEAR);
    EXPECT_EQ(icicle->vy, 0.0F);
    EXPECT_TRUE(icicle->noHit);
    EXPECT_TRUE(icicle->gravitySuspended);
    const int32_t y = icicle->y;
    const std::vector<AttackStep> steps = traceAttack(*icicle);
    // The same 15 updates as after a landing, since both ways lead into the same melting phase.
    EXPECT_EQ(steps.size(), 15U);
    EXPECT_EQ(steps.back().y, y);
}

// The first four fields are what the scythe is built from; travel and speed are the values
// expected to follow from them.
struct ScytheCase {
    bool right;
    int32_t flight;
    int32_t hover;
    int32_t range;
    int32_t travel;
    int32_t speed;
};

class RollScytheTest : public testing::TestWithParam<ScytheCase> {};

// Out for travelFrames updates at its speed, hovering, back along the same
// line to where it was thrown: the whole flight lasts the flight time.
TEST_P(RollScytheTest, GoesOutHoversAndComesBack)
{
    const ScytheCase& c = GetParam();
    FakeWorld world;
    // The longest throw reaches 700 + 8 * 60 = 1180, so the room has to be wide enough for the
    // scythe not to leave it.
    world.mapWidth = 2000;
    FakePicture picture(64, 64, -1);
    RollScythe scythe(KIND_ENEMY_ATTACK, c.right, c.flight, 12, c.hover, 5, c.range);
    scythe.owner = &world;
    scythe.setTexture(&picture);
    scythe.x = 700;
    scythe.y = 200;
    scythe.setHitRect(0, 0, -16, 16, -16, 16);
    scythe.motionFlags = MS_MOVE;
    EXPECT_EQ(scythe.travelFrames, c.travel);
    EXPECT_EQ(scythe.speed, c.right ? c.speed : -c.speed);
    const std::vector<AttackStep> steps = traceAttack(scythe);
    const int32_t hover = std::max(c.hover, 1);
    // For 180 and 150 this is 2 * 15 + 150 = 180. In the two cases with one update each way it is
    // 152, slightly more than the 151 or 150 asked for.
    ASSERT_EQ(static_cast<int32_t>(steps.size()), 2 * c.travel + hover);
    EXPECT_TRUE(steps.back().finished);
    const int32_t out = 700 + (c.right ? 1 : -1) * c.speed * c.travel;
    // The first case turns at 700 + 4 * 15 = 760. Both ends of the hover are checked at that
    // point, so a drift while hovering would show.
    EXPECT_EQ(steps[c.travel - 1].x, out);
    EXPECT_EQ(steps[c.travel - 1].flags, MS_STAND);
    EXPECT_EQ(steps[c.travel + hover - 1].x, out);
    EXPECT_EQ(steps.back().x, 700);
    // Hits every fifth update of each stretch, the hover too.
    const std::vector<int32_t> hits = hittingUpdates(steps);
    ASSERT_FALSE(hits.empty());
    // The hit count starts anew with each stretch. A way out of one update is too short for a hit,
    // so the first falls on the fifth hovering update, 1 + 5 = 6.
    EXPECT_EQ(hits.front(), c.travel >= 5 ? 5 : c.travel + 5);
    // It spins against its facing when thrown left.
    EXPECT_EQ(steps[0].angle, c.right ? 12 : 360 - 12);
}

// Whole-number division explains the last two columns: (180 - 150) / 2 = 15 updates and 70 / 15 =
// 4 pixels, or (180 - 60) / 2 = 60 and 500 / 60 = 8. Where the halved difference is 0, travel is
// raised to 1, which also keeps the speed from dividing by zero.
INSTANTIATE_TEST_SUITE_P(Scythes, RollScytheTest,
                         testing::Values(ScytheCase{true, 180, 150, 70, 15, 4}, ScytheCase{false, 180, 150, 70, 15, 4},
                                         ScytheCase{true, 180, 60, 500, 60, 8},
                                         // Less than 2 above the hover: one update out and one back.
                                         ScytheCase{true, 151, 150, 30, 1, 30}, ScytheCase{false, 150, 150, 30, 1, 30}),
                         RowName{});

TEST(RollScytheTest, HitsOnlyOnItsBeatWhileHovering)
{
    FakeWorld world;
    FakePicture picture(64, 64, -1);
    RollScythe scythe(KIND_ENEMY_ATTACK, true, 180, 12, 150, 5, 70);
    scythe.owner = &world;
    scythe.setTexture(&picture);
    scythe.x = 300;
    scythe.y = 200;
    scythe.setHitRect(0, 0, -16, 16, -16, 16);
    scythe.motionFlags = MS_MOVE;
    const std::vector<AttackStep> steps = traceAttack(scythe);
    std::vector<int32_t> expected;
    // The way out takes 15 updates, (180 - 150) / 2, and its last one still hits.
    for (int32_t u = 5; u <= 15; u += 5) {
        expected.push_back(u);
    }
    // Hover counts 5 to 150 are updates 20 to 165.
    for (int32_t count = 5; count <= 150; count += 5) {
        expected.push_back(15 + count);
    }
    // Stops short of 15 because that update, number 180, is the one that ends the flight and does
    // not hit. The last hit is at 165 + 10 = 175.
    for (int32_t count = 5; count < 15; count += 5) {
        expected.push_back(165 + count);
    }
    EXPECT_EQ(hittingUpdates(steps), expected);
}

TEST(BlizzardTest, AFlakeFliesDiagonallyHittingEveryUpdateAndIsSpentByAHit)
{
    FakeWorld world;
    FakePicture picture(32, 32, -1);
    // The last argument is the same 3 as for the block below, where it spaces the hits. A flake
    // hits on every update regardless, because it is not persistent and goes at its first hit.
    Blizzard flake(Blizzard::NO_SPIN, true, 2, 3);
    flake.owner = &world;
    flake.setTexture(&picture);
    flake.x = 100;
    flake.y = 50;
    flake.setHitRect(0, 0, -8, 8, -8, 8);
    EXPECT_FALSE(flake.persistent);
    const std::vector<AttackStep> steps = traceAttack(flake, 8);
    EXPECT_EQ(phaseRuns(steps), (std::vector<PhaseRun>{{MS_INVINCIBLE, 1, 2}, {MS_MOVE, 3, 8}}));
    // From the update it sets off: its maker left it hittable.
    EXPECT_EQ(hittingUpdates(steps), (std::vector<int32_t>{3, 4, 5, 6, 7, 8}));
    // Update 3 only sets it off, so 8 updates with a delay of 2 leave five moves of 10 pixels on
    // each axis.
    EXPECT_EQ(steps.back().x, 100 + 5 * 10);
    EXPECT_EQ(steps.back().y, 50 + 5 * 10);
    EXPECT_EQ(steps.back().angle, 0);
}

TEST(BlizzardTest, ABlockSpinsPassesThroughAndHitsOnItsBeat)
{
    FakeWorld world;
    FakePicture picture(64, 64, -1);
    Blizzard block(10, false, 0, 3);
    block.owner = &world;
    block.setTexture(&picture);
    block.x = 500;
    block.y = 50;
    block.setHitRect(0, 0, -16, 16, -16, 16);
    EXPECT_TRUE(block.persistent);
    const std::vector<AttackStep> steps = traceAttack(block, 10);
    // Update 1 sets the block off already able to hit; after that its flying updates 3, 6 and 9
    // are updates 4, 7 and 10.
    EXPECT_EQ(hittingUpdates(steps), (std::vector<int32_t>{1, 4, 7, 10}));
    // Nine moves and nine turns of 10, as the first of the ten updates does neither.
    EXPECT_EQ(steps.back().x, 500 - 9 * 10);
    EXPECT_EQ(steps.back().angle, 90);
    // Brought back into 0..360 by one turn: 355 + 10 is 5.
    block.angle = 355;
    traceAttack(block, 1);
    EXPECT_EQ(block.angle, 5);
    // Drawn at once, turned, not mirrored.
    const std::vector<DrawRequest> drawn = drawnBy(block);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_TRUE(drawn[0].atOnce);
    EXPECT_EQ(drawn[0].angle, 5);
    EXPECT_FALSE(drawn[0].flipX);
}

std::unique_ptr<Thunder> bolt(int32_t delay, int32_t hitPeriod, int32_t framePeriod, IPicture* picture,
                              Animation& shared, IObjectWorld* world)
{
    auto made = std::make_unique<Thunder>(KIND_PLAYER_ATTACK, delay, hitPeriod);
    made->owner = world;
    made->x = 300;
    made->y = 150;
    made->setHitRect(0, 0, -50, 50, -256, 256);
    // The picture goes into the shared animation before setup receives it, so that setup can find
    // the last frame to hold.
    shared.setPicture(picture);
    made->setup(&shared, 4.0F, framePeriod);
    return made;
}

// After its delay a frame every framePeriod counts (0 .. 5 at 2 .. 12);
// at count 14 it passes the last and is finished at its next update.
TEST(ThunderTest, StrikesThroughItsSheetOnceAndIsGone)
{
    FakeWorld world;
    FakePicture sheet(128, 128, 6);
    Animation shared;
    auto t = bolt(0, 1, 2, &sheet, shared, &world);
    EXPECT_EQ(t->motionFlags, MS_INVINCIBLE);
    EXPECT_TRUE(t->noHit);
    EXPECT_EQ(t->animation->getFrame(), 5) << "held on its last frame until it strikes";
    EXPECT_FALSE(t->animating);
    const std::vector<AttackStep> steps = traceAttack(*t);
    ASSERT_EQ(steps.size(), 16U);
    EXPECT_EQ(phaseRuns(steps), (std::vector<PhaseRun>{{MS_MOVE, 1, 14}, {MS_DEAD, 15, 16}}));
    EXPECT_EQ(steps[0].frame, -1);
    for (int32_t count = 2; count <= 12; count += 2) {
        // Update 1 starts the strike at count 0, so steps[count] is the update with that count:
        // frame 0 at count 2 and frame 5 at count 12.
        EXPECT_EQ(steps[count].frame, count / 2 - 1) << "count " << count;
    }
    EXPECT_EQ(steps[14].frame, 0);
    std::vector<int32_t> hits;
    for (int32_t u = 2; u <= 14; ++u) {
        hits.push_back(u);
    }
    // The update that starts the strike does not hit yet, and neither does update 15, in which it
    // turns dead.
    EXPECT_EQ(hittingUpdates(steps), hits);
}

TEST(ThunderTest, IsQueuedAddedAtItsScaleOnlyWhileItStrikes)
{
    FakeWorld world;
    FakePicture sheet(128, 128, 8);
    Animation shared;
    auto t = bolt(15, 1, 2, &sheet, shared, &world);
    t->facingRight = true;
    EXPECT_TRUE(drawnBy(*t).empty());
    // 15 updates of delay and the one that starts the strike, so the remaining trace begins at
    // count 1.
    traceAttack(*t, 16);
    const std::vector<DrawRequest> drawn = drawnBy(*t);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].mode, DRAW_ADD);
    EXPECT_FALSE(drawn[0].atOnce);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 4.0F);
    EXPECT_FLOAT_EQ(drawn[0].scaleY, 4.0F);
    EXPECT_TRUE(drawn[0].flipX);
    // Eight frames at two counts each (2 .. 16): past the last at count 18.
    const std::vector<AttackStep> rest = traceAttack(*t);
    // The end comes at count 2 * (8 + 1) = 18, which is rest[17], and one more update reports it.
    EXPECT_EQ(rest.size(), 19U);
    EXPECT_EQ(rest[16].flags, MS_MOVE);
    EXPECT_EQ(rest[17].flags, MS_DEAD);
}

class IceGuardTest : public HeadlessTest {};

TEST_F(IceGuardTest, AnUnknownStateShowsTheClassBoxAndChangesNothing)
{
    const char16_t* captions[] = {u"IceSpike::updateAttack()", u"Icicle::updateAttack()",
                                  u"RollScythe::updateAttack()", u"Thunder::updateAttack()"};
    auto& boxes = headless().boxRecorder();
    for (const char16_t* caption : captions) {
        // Prepares an answer for each box before it can come up. The captions are in the order in
        // which the attacks are run, since the records are compared by position.
        boxes.script(platform::ThreadKind::Main, caption, platform::kBoxOk);
    }
    FakeWorld world;
    FakePicture sheet(64, 64, 5);
    Animation shared;
    auto spike = formed<IceSpike>(0, &sheet, &world);
    auto icicle = formed<Icicle>(0, &sheet, &world);
    RollScythe scythe(KIND_ENEMY_ATTACK, true, 180, 12, 150, 5, 70);
    scythe.owner = &world;
    auto thunder = bolt(0, 1, 2, &sheet, shared, &world);
    AttackObject* all[] = {spike.get(), icicle.get(), &scythe, thunder.get()};
    for (AttackObject* attack : all) {
        // A state that none of the four handles in its update.
        attack->motionFlags = MS_JUMP;
        attack->x = 300;
        attack->y = 200;
        // Two updates each, yet one record per attack below: the second update in the same state
        // must not show the box again.
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(traceAttack(*attack, 1).back().finished);
        }
        EXPECT_EQ(attack->motionFlags, MS_JUMP);
    }
    EXPECT_EQ(spike->y, 200);
    const auto records = boxes.records();
    ASSERT_EQ(records.size(), 4U);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(records[i].request.caption, captions[i]);
        EXPECT_EQ(records[i].request.text, u"通っちゃダメな箇所を取ってるよ！");
    }
}

}  // namespace
}  // namespace morva::test
