/*
 * Runs three wind attacks, Tornado, Cyclone and SwordWave, update by update and compares their
 * phases, alpha, positions, hits and draw requests with figures worked out by hand. The maker
 * functions for Tornado and Cyclone fill in what the constructors are not given, such as place,
 * starting phase and box. The phase recorded for an update is the one left after it, so a change
 * already shows on the update that makes it. Worlds and pictures are declared before the attacks
 * that point to them, so that they outlive them.
 */
#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/Cyclone.h"
#include "enemies/attacks/SwordWave.h"
#include "enemies/attacks/Tornado.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::action::obj::attack::renis::Cyclone;
using morva::action::obj::attack::renis::Tornado;

std::unique_ptr<Tornado> tornado(int32_t speed, bool right, int32_t fadeStep, int32_t travel, IPicture* picture,
                                 IObjectWorld* world)
{
    auto made = std::make_unique<Tornado>(speed, right, fadeStep, travel);
    made->owner = world;
    made->x = 300;
    made->y = 200;
    made->motionFlags = MS_INVINCIBLE;
    // `shown` ends with this function, so the tornado may not depend on its address afterwards;
    // the picture belongs to the caller and has to outlive the tornado.
    Animation shown(picture);
    made->setAnimation(&shown);
    made->setHitRect(0, 0, -20, 20, -40, 40);
    return made;
}

struct TornadoCase {
    int32_t speed;
    bool right;
    int32_t fadeStep;
    int32_t travel;
    int32_t growUpdates;  // the last is the one whose alpha reaches 200
    int32_t lastUpdate;
};

class TornadoTest : public testing::TestWithParam<TornadoCase> {};

// It grows (no hits) until the update whose alpha reaches 200, travels
// `travel` + 1 updates, its fade starting one step in, and ends on the
// update whose alpha reaches 0 or less.
TEST_P(TornadoTest, GrowsTravelsAndFades)
{
    const TornadoCase& c = GetParam();
    FakeWorld world;
    FakePicture sheet(128, 128, 4);
    auto t = tornado(c.speed, c.right, c.fadeStep, c.travel, &sheet, &world);
    const std::vector<AttackStep> steps = traceAttack(*t);
    ASSERT_EQ(static_cast<int32_t>(steps.size()), c.lastUpdate);
    EXPECT_TRUE(steps.back().finished);
    // For the first case 41 + 10 + 1 = 52: the phase reads MS_MOVE on updates 41 to 51 and
    // MS_DISAPPEAR from 52, the update that also makes the last move.
    const int32_t travelEnd = c.growUpdates + c.travel + 1;
    const std::vector<PhaseRun> expected = {{MS_INVINCIBLE, 1, c.growUpdates - 1},
                                            {MS_MOVE, c.growUpdates, travelEnd - 1},
                                            {MS_DISAPPEAR, travelEnd, c.lastUpdate - 1},
                                            {0, c.lastUpdate, c.lastUpdate}};
    EXPECT_EQ(phaseRuns(steps), expected);
    for (int32_t u = 1; u <= c.growUpdates; ++u) {
        // The first update shows alpha 0 and the step is added from the second on, so with a step
        // of 5 update 41 is the first to show 40 x 5 = 200.
        EXPECT_EQ(steps[u - 1].alpha, c.fadeStep * (u - 1)) << "update " << u;
        EXPECT_EQ(steps[u - 1].x, 300) << "update " << u;
    }
    // Moved on every travelling update by its speed toward its facing.
    const int32_t step = c.right ? c.speed : -c.speed;
    // The update that ends the growth only changes the phase; movement begins on the next and
    // includes travelEnd. In the first case 11 moves of 3 lead from 300 to 333.
    for (int32_t u = c.growUpdates + 1; u <= travelEnd; ++u) {
        EXPECT_EQ(steps[u - 1].x, 300 + step * (u - c.growUpdates)) << "update " << u;
    }
    EXPECT_EQ(steps.back().x, 300 + step * (c.travel + 1));
    // Falling from 199 by 40, the last case passes 0 on the sixth update of this count, 8 to 13;
    // by 5, the first case needs 41, from 53 to 93.
    EXPECT_EQ(steps[travelEnd].alpha, 200 - 1) << "the fade starts a step in";
    EXPECT_EQ(steps.back().alpha, 0);
    EXPECT_EQ(hittingUpdates(steps).front(), c.growUpdates);
}

// A speed of 0 leaves it in place but runs the same phases, and a travel of 0 still gives one
// move.
INSTANTIATE_TEST_SUITE_P(Tornadoes, TornadoTest,
                         testing::Values(TornadoCase{3, true, 5, 10, 41, 93}, TornadoCase{4, false, 5, 30, 41, 113},
                                         TornadoCase{0, true, 5, 10, 41, 93}, TornadoCase{2, true, 40, 0, 6, 13}),
                         RowName{});

TEST(TornadoTest, TouchingSomethingStartsItsFadeAndStopsIt)
{
    FakeWorld world;
    FakePicture sheet(128, 128, 4);
    auto t = tornado(3, true, 5, 10, &sheet, &world);
    // Growth ends on update 41 and the travelling phase lasts until 51, so 45 updates leave it in
    // the middle of its travel.
    traceAttack(*t, 45);
    ASSERT_EQ(t->motionFlags, MS_MOVE);
    t->onCollide();
    EXPECT_EQ(t->motionFlags, MS_DISAPPEAR);
    EXPECT_EQ(t->vx, 0.0F);
    EXPECT_EQ(t->phaseCounter, 0);
    EXPECT_FALSE(t->persistent) << "a hit uses it up as well";
    EXPECT_EQ(t->attribute, ATTRIBUTE_64);
}

TEST(TornadoTest, IsDrawnTurnedAndThenUpright)
{
    FakeWorld world;
    FakePicture sheet(128, 128, 4);
    auto t = tornado(3, true, 5, 10, &sheet, &world);
    t->angle = 30;
    t->scale = 1.5F;
    t->showX = 40;
    t->showY = 50;
    traceAttack(*t, 3);
    bool answer = false;
    const std::vector<DrawRequest> drawn = drawnBy(*t, &answer);
    EXPECT_TRUE(answer);
    ASSERT_EQ(drawn.size(), 2U);
    EXPECT_EQ(drawn[0].alpha, 150) << "growing counts as the hidden phase";
    EXPECT_EQ(drawn[0].angle, 30);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 1.5F);
    // The upright picture shows the growing alpha, 5 x (3 - 1) = 10 after three updates, and takes
    // neither the angle nor the scale set above.
    EXPECT_EQ(drawn[1].alpha, 10);
    EXPECT_EQ(drawn[1].angle, 0);
    EXPECT_FLOAT_EQ(drawn[1].scaleX, 1.0F);
    EXPECT_TRUE(drawn[1].atOnce);
    EXPECT_TRUE(drawn[1].flipX);
    EXPECT_EQ(drawn[1].x, 40);
}

std::unique_ptr<Cyclone> cyclone(int32_t fadeStep, int32_t active, int32_t interval, IPicture* charge,
                                 IPicture* column, IObjectWorld* world)
{
    auto made = std::make_unique<Cyclone>(fadeStep, false, active, interval);
    made->owner = world;
    made->x = 300;
    made->y = 200;
    made->chargeOffsetY = 60;
    made->chargeState = std::make_unique<Animation>(charge);
    made->cycloneState = std::make_unique<Animation>(column);
    // The starting alphas matter: the charge is visible at once, while the column counts up from 0
    // and the active phase waits until it has reached 200.
    made->chargeState->setAlpha(200);
    made->cycloneState->setAlpha(0);
    made->motionFlags = MS_INVINCIBLE;
    // With noHit false the cyclone counts as hitting on the update that ends its fade-in, before
    // its own beat begins; the hit lists in the tests include that update.
    made->noHit = false;
    made->knockbackX = 5;
    made->setHitRect(0, 0, -40, 40, -120, 120);
    return made;
}

// 60 updates of charge, a fade-in of 200 / fadeStep + 1 updates, then the
// active updates 0 .. activeFrames, hitting on the beat with the knock-back
// turning each time (the ending one never hits), and the fade.
TEST(CycloneTest, ChargesFadesInHitsOnItsBeatAndFades)
{
    FakeWorld world;
    FakePicture charge(128, 128, 3);
    FakePicture column(256, 256, 4);
    auto c = cyclone(10, 100, 10, &charge, &column, &world);
    const std::vector<AttackStep> steps = traceAttack(*c);
    // Charge 1..60, fade-in 61..81 (alpha 0 .. 200), active updates 0 .. 100
    // on 82..182, fade 183..203.
    ASSERT_EQ(steps.size(), 203U);
    const std::vector<PhaseRun> expected = {
        {MS_INVINCIBLE, 1, 80}, {MS_MOVE, 81, 181}, {MS_DISAPPEAR, 182, 202}, {0, 203, 203}};
    EXPECT_EQ(phaseRuns(steps), expected);
    // On the update its fade-in ends it is already in the hit tests (its
    // maker left it hittable), with its maker's knock-back.
    std::vector<int32_t> hits{81};
    // Stops short of 100 although 100 is on the beat, because the update that ends the phase does
    // not hit; the last hit falls on 82 + 90 = 172.
    for (int32_t active = 0; active < 100; active += 10) {
        hits.push_back(82 + active);
    }
    EXPECT_EQ(hittingUpdates(steps), hits);
    EXPECT_EQ(steps[80].knockbackX, 5);
    // The first active hit already throws the other way; then it alternates.
    for (size_t i = 1; i < hits.size(); ++i) {
        // hits[0] belongs to the fade-in, so the odd indexes are the turned throws: -5 on update
        // 82, 5 on update 92.
        EXPECT_EQ(steps[hits[i] - 1].knockbackX, i % 2 == 1 ? -5 : 5) << "hit " << i;
    }
    EXPECT_EQ(c->cycloneState->getAlpha(), 0);
    EXPECT_EQ(c->chargeState->getAlpha(), 0);
}

TEST(CycloneTest, AnActivePhaseEndingOnTheBeatDoesNotHitThere)
{
    FakeWorld world;
    FakePicture charge(128, 128, 3);
    FakePicture column(256, 256, 4);
    // A fade step of 50 makes 200 / 50 + 1 = 5 fade-in updates. With a beat of 5, active update 20
    // would be due to hit on update 86, but the phase ends there.
    auto c = cyclone(50, 20, 5, &charge, &column, &world);
    const std::vector<AttackStep> steps = traceAttack(*c);
    // Fade-in 61..65: active updates 0 .. 20 on 66..86.
    EXPECT_EQ(hittingUpdates(steps), (std::vector<int32_t>{65, 66, 71, 76, 81}));
    EXPECT_EQ(steps[85].flags, MS_DISAPPEAR);
}

TEST(CycloneTest, ShowsOnlyItsChargeForSixtyUpdatesThenTheDoubledColumnAbove)
{
    FakeWorld world;
    FakePicture charge(128, 128, 3);
    FakePicture column(256, 256, 4);
    auto c = cyclone(10, 100, 10, &charge, &column, &world);
    c->showX = 70;
    c->showY = 80;
    traceAttack(*c, 60);
    std::vector<DrawRequest> drawn = drawnBy(*c);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].animation, c->chargeState.get());
    // 80 + 60: the charge is drawn lower by chargeOffsetY, while the column stays at showY.
    EXPECT_EQ(drawn[0].y, 140);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 1.0F);
    traceAttack(*c, 1);
    drawn = drawnBy(*c);
    ASSERT_EQ(drawn.size(), 2U);
    EXPECT_EQ(drawn[1].animation, c->cycloneState.get());
    EXPECT_EQ(drawn[1].y, 80);
    EXPECT_FLOAT_EQ(drawn[1].scaleX, 2.0F);
    EXPECT_FLOAT_EQ(drawn[1].scaleY, 2.0F);
    EXPECT_EQ(drawn[1].alpha, 0) << "it fades in from nothing";
    // Both pictures step a frame every fourth update.
    EXPECT_EQ(c->chargeState->getFrame(), (61 / 4) % 3);
    // 61 / 4 = 15 frame steps leave the three-frame charge on frame 0 and the four-frame column on
    // frame 3.
    EXPECT_EQ(c->cycloneState->getFrame(), (61 / 4) % 4);
}

TEST(SwordWaveTest, FliesStraightWithItsBoxAheadUntilItLeavesTheRoom)
{
    FakeWorld world;
    FakePicture picture(128, 128, -1);
    for (bool right : {true, false}) {
        SwordWave wave(right, 12.0F);
        wave.owner = &world;
        wave.setTexture(&picture);
        wave.x = 320;
        wave.y = 200;
        EXPECT_EQ(wave.power, 15);
        EXPECT_EQ(wave.knockbackX, 10);
        EXPECT_EQ(wave.knockbackY, 0);
        EXPECT_EQ(wave.attribute, ATTRIBUTE_1);
        EXPECT_FALSE(wave.persistent);
        // facedRect mirrors the side offset and leaves the height alone, so the box lies ahead of
        // the wave whichever way it flies.
        const HitRect box = wave.facedRect(wave.hitRects.at(0));
        EXPECT_EQ(box.offsetX, right ? 27 : -27);
        EXPECT_EQ(box.offsetY, 10);
        EXPECT_EQ(box.right - box.left, 54);
        EXPECT_EQ(box.bottom - box.top, 40);
        const std::vector<AttackStep> steps = traceAttack(wave);
        // Out once x passes the room's width plus its cell (right) or 0.
        const size_t expected = right ? (640 + 128 - 320) / 12 + 1 : 320 / 12 + 1;
        // Rightward, 37 moves of 12 reach 764 and the 38th reaches 776, past 640 + 128 = 768;
        // leftward, the 27th reaches -4. The division drops its remainder, hence the + 1.
        ASSERT_EQ(steps.size(), expected);
        EXPECT_TRUE(steps.back().finished);
        EXPECT_EQ(steps[0].x, right ? 332 : 308);
    }
}

TEST(SwordWaveTest, IsQueuedAsABlendedQuadAtAlpha160InItsMode)
{
    FakePicture picture(128, 128, -1);
    SwordWave wave(true, 12.0F);
    // Begins as true so that the false expected below must come from the draw, which queues
    // nothing while no texture is set.
    bool answer = true;
    EXPECT_TRUE(drawnBy(wave, &answer).empty());
    EXPECT_FALSE(answer);
    wave.setTexture(&picture);
    wave.angle = 45;
    const std::vector<DrawRequest> drawn = drawnBy(wave);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_FALSE(drawn[0].atOnce);
    EXPECT_EQ(drawn[0].mode, DRAW_ALPHA_POINT);
    EXPECT_EQ(drawn[0].alpha, 160);
    EXPECT_TRUE(drawn[0].flipX);
    EXPECT_EQ(drawn[0].angle, 0);
}

// A phase word none of their steps expects: the box of the class once per
// visit of a scene, the object left as it is.
class WindGuardTest : public HeadlessTest {};

TEST_F(WindGuardTest, AnUnknownPhaseShowsTheClassBoxOnce)
{
    auto& boxes = headless().boxRecorder();
    for (const char16_t* caption : {u"Tornado::updateAttack()", u"Cyclone::updateAttack()"}) {
        boxes.script(platform::ThreadKind::Main, caption, platform::kBoxOk);
    }
    FakeWorld world;
    FakePicture sheet(128, 128, 4);
    auto t = tornado(3, true, 5, 10, &sheet, &world);
    auto c = cyclone(10, 100, 10, &sheet, &sheet, &world);
    t->motionFlags = MS_DEAD;
    c->motionFlags = MS_ATTACK;
    for (int i = 0; i < 3; ++i) {
        // The two run in turn, which shows that each caption is counted apart: three rounds of
        // both give two boxes, neither one nor six.
        EXPECT_FALSE(traceAttack(*t, 1).back().finished);
        EXPECT_FALSE(traceAttack(*c, 1).back().finished);
    }
    EXPECT_EQ(t->motionFlags, MS_DEAD);
    EXPECT_EQ(c->motionFlags, MS_ATTACK);
    const auto records = boxes.records();
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].request.caption, u"Tornado::updateAttack()");
    EXPECT_EQ(records[1].request.caption, u"Cyclone::updateAttack()");
    for (const auto& record : records) {
        EXPECT_EQ(record.request.text, u"通っちゃダメな箇所を取ってるよ！");
    }
}

}  // namespace
}  // namespace morva::test
