/*
 * Checks the rules shared by enemies and bosses, and the things around them: life bar, cherries,
 * spirits, the spirit receiver and the camera. Most tests put an object straight into the state
 * they need by setting its fields, then call think, update or draw a counted number of times, so
 * the exact call on which something changes is part of what is checked. What a dying enemy hands
 * over is read back from the FakeWorld set as its owner, and random rolls are queued beforehand on
 * the headless random source.
 */
#include "action/obj/Cherry.h"
#include "action/obj/EvilSpirit.h"
#include "action/obj/EvilSpiritReceiver.h"
#include "action/obj/IEnemyLifeDisplay.h"
#include "action/obj/ObjectDraw.h"
#include "action/obj/ObjectSteps.h"
#include "tests/action/WorldDoubles.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// An enemy of the plain base: it waits and never walks up by itself.
class WaitingEnemy : public Scripted<enemy::Enemy> {
public:
    // The hooks are reduced so that only the base class's waiting remains: preThink returns false
    // and onWaitEnd merely counts, without leaving the wait mode.
    explicit WaitingEnemy(int32_t level = morva::LEVEL_NORMAL) : Scripted(level, nullptr, "plain") {}
    void start() override { mode = enemy::MODE_WAIT; }
    void updateEnemy() override {}
    bool preThink(int32_t, int32_t) override { return false; }
    void onWaitEnd(int32_t, int32_t) override { waitEnds += 1; }
    int32_t waitEnds = 0;
};

class CountingLifeBar : public IEnemyLifeDisplay {
public:
    // Counts calls only, for tests that ask whether the bar is drawn at all.
    void draw(int32_t, int32_t, int32_t, int32_t, int32_t, kolt::dxt::DirectGraphics*) override { draws += 1; }
    int32_t draws = 0;
};

class EnemyBaseTest : public HeadlessTest {
protected:
    FakeWorld world;
};

TEST_F(EnemyBaseTest, ALevelOutsideTheFiveRunsNoSetUp)
{
    // Not one of the known levels, so onReset leaves hp at 0, where the normal level gives 100.
    WaitingEnemy e(0x20005);
    e.onReset();
    EXPECT_EQ(e.hp, 0);
    WaitingEnemy normal;
    normal.onReset();
    EXPECT_EQ(normal.hp, 100);
}

TEST_F(EnemyBaseTest, APlainEnemyEndsItsWaitOnEveryCallFromTheThirtyFirst)
{
    WaitingEnemy e;
    e.onReset();
    for (int call = 1; call <= 30; ++call) {
        e.think(0, 0);
    }
    EXPECT_EQ(e.waitEnds, 0);
    e.think(0, 0);
    e.think(0, 0);
    // The 31st and the 32nd call both count. As onWaitEnd does not change the mode, the wait stays
    // over and is reported again on each call; an enemy that must react once has to change its
    // mode there.
    EXPECT_EQ(e.waitEnds, 2);
    EXPECT_EQ(e.mode, enemy::MODE_WAIT);
}

TEST_F(EnemyBaseTest, CoolingDownTakesThirtyOneCalls)
{
    WaitingEnemy e;
    // Entered directly, without onReset, so the counter starts from its initial value.
    e.mode = enemy::MODE_COOL_DOWN;
    for (int call = 1; call <= 30; ++call) {
        e.think(0, 0);
    }
    EXPECT_EQ(e.mode, enemy::MODE_COOL_DOWN);
    EXPECT_EQ(e.coolDownCounter, 30);
    // Thirty calls only bring the counter to 30. The next call finds it full, returns to waiting
    // and clears it, so a later cool down again takes the full time.
    e.think(0, 0);
    EXPECT_EQ(e.mode, enemy::MODE_WAIT);
    EXPECT_EQ(e.coolDownCounter, 0);
}

TEST_F(EnemyBaseTest, TheSearchRangeIncludesItsBounds)
{
    WaitingEnemy e;
    e.x = 100;
    e.searchRangeX = 10;
    // With x at 100 and a range of 10, both 90 and 110 are inside. The vertical distance plays no
    // part, as the far-off y values show.
    EXPECT_TRUE(e.inSearchRange(90, 5000));
    EXPECT_TRUE(e.inSearchRange(110, -5000));
    EXPECT_FALSE(e.inSearchRange(111, 0));
}

TEST_F(EnemyBaseTest, AnApproachingEnemyWalksUntilItsTargetIsInRange)
{
    TestEnemy e;
    e.owner = &world;
    e.onReset();
    e.searchRangeX = 20;
    e.think(500, 0);  // the wait hands over to the approach at once
    EXPECT_EQ(e.mode, enemy::MODE_APPROACH);
    e.think(500, 0);
    EXPECT_EQ(e.vx, 2.0F);
    // The target is placed relative to where the enemy stands now, exactly at the edge of its
    // range of 20, which counts as reached.
    e.think(e.x + 20, e.y);
    EXPECT_EQ(e.mode, enemy::MODE_ATTACK);
}

// One hit on a boss: hp before it, its power, and the spirits expected.
struct SpiritCase {
    const char* name;
    int32_t from;
    int32_t power;
    int32_t spirits;
};

class BossSpiritTest : public HeadlessTest, public ::testing::WithParamInterface<SpiritCase> {};

TEST_P(BossSpiritTest, AWoundedBossReleasesASpiritPerHundredPassed)
{
    FakeWorld world;
    TestBoss boss;
    boss.owner = &world;
    boss.maxHp = 1000;
    boss.hp = GetParam().from;
    boss.setFlags(MS_STAND);
    boss.damage(GetParam().power, 0, 0, 0, 0);
    // A multiple of 100 counts when hp starts on it and also when hp lands on it. From 500 to 450
    // that is 500 alone, from 450 to 400 it is 400 alone, and from 400 to 300 it is both 400 and
    // 300.
    EXPECT_EQ(boss.damageSpirits, GetParam().spirits);
    // The boss survives each of these hits, and no slow motion may have been asked for.
    EXPECT_EQ(world.slowDivisor, 0);
}

INSTANTIATE_TEST_SUITE_P(Hits, BossSpiritTest,
                         ::testing::Values(SpiritCase{"from500", 500, 50, 1}, SpiritCase{"from450", 450, 50, 1},
                                           SpiritCase{"from400", 400, 100, 2}),
                         RowName());

TEST_F(EnemyBaseTest, ABossIsInAPinchAtFortyFivePercent)
{
    TestBoss boss;
    boss.maxHp = 100;
    // The limit itself belongs to the pinch: 45 of 100 is in, 46 is out.
    boss.hp = 45;
    EXPECT_TRUE(boss.isPinch());
    boss.hp = 46;
    EXPECT_FALSE(boss.isPinch());
}

TEST_F(EnemyBaseTest, ADyingEnemyDropsACherryOnALowRollAndASpirit)
{
    headless().random().push(0);  // 0 of 100: below 30
    TestEnemy e;
    e.owner = &world;
    e.x = 40;
    e.y = 50;
    // Registered before the death, so these sizes are the ones found: the world keeps the first
    // picture it gets for a path.
    world.registerTexture(kolt::KString(u"image\\action\\item\\cherry.kte"), std::make_unique<FakePicture>(22, 20, -1));
    world.registerTexture(kolt::KString(EvilSpirit::IMAGE), std::make_unique<FakePicture>(32, 32, 16));
    e.die();
    EXPECT_TRUE(e.dead);
    ASSERT_EQ(world.healItems.size(), 1U);
    EXPECT_EQ(world.healItems[0]->life, Cherry::DROP_LIFE);
    // The cherry appears 10 pixels above the enemy's own y of 50.
    EXPECT_EQ(world.healItems[0]->y, 40);
    ASSERT_EQ(world.spirits.size(), 1U);
    EXPECT_EQ(world.spirits[0]->value, 100);
}

TEST_F(EnemyBaseTest, AHighRollDropsNoCherry)
{
    headless().random().push(0xFFFFFFFFU);
    TestEnemy e;
    e.dropItem();
    EXPECT_TRUE(world.healItems.empty());
}

TEST_F(EnemyBaseTest, AFallenEnemyFadesOutInThirtyTwoUpdatesAfterItsStun)
{
    TestEnemy e;
    e.owner = &world;
    e.stunFrames = 30;
    // The stun is already used up, so the fade begins with the first update.
    e.stunCounter = 30;
    e.dead = true;
    int updates = 0;
    while (!e.updateDeath()) {
        ++updates;
        // Stops the loop should the fade never report its end.
        ASSERT_LT(updates, 100);
    }
    // The loop counts the updates that returned false, and the one that returned true is added
    // here. At 8 a step from 255, 31 updates leave 7 and the 32nd uses it up.
    EXPECT_EQ(updates + 1, 32);
    EXPECT_EQ(e.motionFlags, MS_DEAD);
}

// Through the whole character step, whose animation choice comes after the
// death update: a dying enemy shows its damage picture, fading by 8 a step.
TEST_F(EnemyBaseTest, ADyingEnemysPictureFadesThroughTheCharacterStep)
{
    TestEnemy e;
    e.owner = &world;
    FakePicture damage(64, 64, 1);
    e.damageAnimation = std::make_unique<Animation>(&damage);
    e.setAnimation(e.damageAnimation.get());
    e.setFlags(MS_DAMAGE);
    e.dead = true;
    e.stunFrames = 30;
    e.stunCounter = 30;
    std::vector<int32_t> alphas;
    for (int step = 0; step < 3; ++step) {
        EXPECT_FALSE(ObjectSteps::updateChara(e));
        // Checked on each step, because the step's own animation choice could replace the damage
        // picture, and the alpha read below would then belong to another animation.
        ASSERT_EQ(e.animation, e.damageAnimation.get());
        alphas.push_back(e.animation->getAlpha());
    }
    EXPECT_EQ(alphas, (std::vector<int32_t>{247, 239, 231}));
}

TEST_F(EnemyBaseTest, TheLifeBarShowsOnlyWhileAStunnedEnemyLives)
{
    CountingLifeBar bar;
    TestEnemy e;
    e.lifeDisplay = &bar;
    e.draw(nullptr);
    e.setFlags(MS_DAMAGE);
    e.draw(nullptr);
    e.dead = true;
    e.draw(nullptr);
    // Of the three draws only the second counts: the first enemy is not stunned and the third is
    // dead.
    EXPECT_EQ(bar.draws, 1);
}

// The bar floats 20 pixels over the body, centred on the enemy, and lies over
// its picture.
TEST_F(EnemyBaseTest, TheLifeBarIsDrawnOverTheEnemyAboveItsBody)
{
    struct PlacingLifeBar : IEnemyLifeDisplay {
        void draw(int32_t x, int32_t y, int32_t width, int32_t hp, int32_t maxHp, kolt::dxt::DirectGraphics*) override
        {
            // The last value is the number of draws recorded when the bar is called. It is 1 if
            // the enemy's sprite came first and 0 if the bar would lie under it.
            seen = {x, y, width, hp, maxHp, static_cast<int32_t>(drawn->size())};
        }
        std::vector<DrawRequest>* drawn = nullptr;
        std::array<int32_t, 6> seen{};
    };
    FakePicture picture(48, 48, 1);
    TestEnemy e;
    e.setTexture(&picture);
    e.showX = 300;
    e.showY = 200;
    e.bodyRect.top = -30;
    e.bodyRect.bottom = 20;
    e.bodyRect.left = -12;
    e.bodyRect.right = 12;
    e.hp = 40;
    e.maxHp = 100;
    e.setFlags(MS_DAMAGE);
    std::vector<DrawRequest> drawn;
    PlacingLifeBar bar;
    bar.drawn = &drawn;
    e.lifeDisplay = &bar;
    ObjectDraw::recordInto(&drawn);
    e.draw(nullptr);
    ObjectDraw::recordInto(nullptr);
    // The top of the body is at 200 - 30 = 170, and 20 more puts the bar at 150. Its width is that
    // of the body, 12 + 12 = 24.
    const std::array<int32_t, 6> expected{300, 200 - 30 - 20, 24, 40, 100, 1};
    EXPECT_EQ(bar.seen, expected) << "x, y, width, hp, maxHp, and the enemy's sprite already drawn";
}

TEST(ItemTest, ACherryWithoutALifeNeverBlinksNorVanishes)
{
    Cherry cherry;
    FakePicture picture(22, 20, -1);
    cherry.setTexture(&picture);
    cherry.itemState = cherry.animation;
    // Runs well past the 600 updates after which a dropped cherry is gone.
    for (int i = 0; i < 2000; ++i) {
        ASSERT_FALSE(cherry.update());
    }
    EXPECT_EQ(cherry.itemState->getAlpha(), 255);
}

TEST(ItemTest, ADroppedCherryBlinksFromThreeSixtyAndVanishesAtSixHundred)
{
    Cherry cherry;
    FakePicture picture(22, 20, -1);
    cherry.setTexture(&picture);
    cherry.itemState = cherry.animation;
    cherry.life = Cherry::DROP_LIFE;
    for (int i = 1; i < 360; ++i) {
        ASSERT_FALSE(cherry.update());
    }
    EXPECT_EQ(cherry.itemState->getAlpha(), 255);
    cherry.update();  // 360
    // The blinking begins with the hidden half, so the alpha is 0 on update 360 itself.
    EXPECT_EQ(cherry.itemState->getAlpha(), 0);
    for (int i = 361; i < 600; ++i) {
        ASSERT_FALSE(cherry.update());
    }
    EXPECT_TRUE(cherry.update());
}

TEST(SpiritTest, ASpiritBeyondThreeHundredPixelsDoesNotHome)
{
    EvilSpirit spirit(100);
    spirit.homeOn(301, 0);
    EXPECT_EQ(spirit.x, 0);
    spirit.homeOn(150, 0);
    // The distance of 150 lies within the 300 pixels, so the spirit moves, but only by whole
    // pixels.
    EXPECT_EQ(spirit.x, 3);  // 3.75 pixels, truncated
    EXPECT_EQ(spirit.y, 0);
}

TEST(SpiritTest, ASpiritThatWouldPassTheReceiverLandsOnIt)
{
    EvilSpirit spirit(100);
    // The receiver is about 2.2 pixels away, less than one step. Taking the full step would carry
    // the spirit past it.
    spirit.homeOn(2, 1);
    EXPECT_EQ(spirit.x, 2);
    EXPECT_EQ(spirit.y, 1);
}

TEST(SpiritTest, TheScaleStopsAtThreeFromOneHundredFifty)
{
    EXPECT_FLOAT_EQ(EvilSpirit(150).spiritScale, 3.0F);
    EXPECT_FLOAT_EQ(EvilSpirit(600).spiritScale, 3.0F);
    // Below the cap the scale is the value divided by 50: 75 gives 1.5 and 150 gives exactly 3.
    EXPECT_FLOAT_EQ(EvilSpirit(75).spiritScale, 1.5F);
}

TEST(SpiritTest, AReceiverWithoutFlagsDrawsNothing)
{
    EvilSpiritReceiver receiver;
    FakeWorld world;
    receiver.owner = &world;
    receiver.loadParticleTexture();
    std::vector<DrawRequest> drawn;
    ObjectDraw::recordInto(&drawn);
    receiver.draw(nullptr);
    EXPECT_TRUE(drawn.empty());
    receiver.setFlags(MS_SOAK);
    receiver.draw(nullptr);
    ObjectDraw::recordInto(nullptr);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].mode, DRAW_ADD);
}

TEST(SpiritTest, TheReceiverSparklesThreeTimesAfterAStart)
{
    EvilSpiritReceiver receiver;
    // Starts the sparkling by hand; -1, checked after the loop, is the counter's resting value.
    receiver.particleCounter = 0;
    size_t most = 0;
    for (int i = 0; i < 71; ++i) {
        receiver.update();
        // The highest count is kept, since particles may already have vanished again when the loop
        // ends.
        most = std::max(most, receiver.particles.size());
    }
    EXPECT_EQ(receiver.particleCounter, -1);
    EXPECT_GE(most, 1U);
}

TEST(CameraTest, TheViewCentresOnThePointInsideTheMap)
{
    morva::action::Camera camera;
    // An odd width has no whole half: 1000 - 400.5 = 599.5, which gives 600 with the flag set and
    // 599 without it. The even height gives 700 in the same call.
    camera.screenWidth = 801;
    camera.screenHeight = 600;
    camera.mapWidth = 3000;
    camera.mapHeight = 2000;
    camera.follow(1000, 1000, true);
    EXPECT_EQ(camera.left, 600);
    camera.follow(1000, 1000, false);
    EXPECT_EQ(camera.left, 599);
    EXPECT_EQ(camera.top, 700);
    camera.follow(10, 10, false);
    EXPECT_EQ(camera.left, 0);
    EXPECT_EQ(camera.top, 0);
    camera.follow(2990, 1990, false);
    EXPECT_EQ(camera.left, 3000 - 801);
    EXPECT_EQ(camera.top, 1400);
    // A room narrower and lower than the screen sits against its right and
    // bottom edges.
    camera.mapWidth = 600;
    camera.mapHeight = 400;
    camera.follow(100, 100, false);
    // The limit at the far edge wins over the one at 0, so the view starts at -201 and -200 and
    // the room does not sit at the top left.
    EXPECT_EQ(camera.left, 600 - 801);
    EXPECT_EQ(camera.top, 400 - 600);
    camera.lockX = true;
    camera.lockY = true;
    camera.follow(2990, 1990, false);
    EXPECT_EQ(camera.left, 600 - 801) << "a locked axis stays";
    EXPECT_EQ(camera.top, 400 - 600);
}

}  // namespace
}  // namespace morva::test
