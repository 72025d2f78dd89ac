/*
 * Checks the fixed values of the flower, the turret and the two needle strips, along with the
 * pictures they load and what their deaths leave behind. Values that hang on the level are
 * compared after onReset, while those of the body and the turret's type are read straight after
 * construction. Tests that load or drop something first set owner to a FakeWorld and then look at
 * what has arrived in its lists. HeadlessTest supplies the scripted message boxes and random
 * draws, which have to be queued before the call that uses them. No update step runs here, so
 * every result comes from a direct call.
 */
#include "action/obj/EvilSpirit.h"
#include "enemies/ordinary/DummyFlower.h"
#include "enemies/ordinary/StationaryDefinitions.h"
#include "enemies/ordinary/TrapGenerator.h"
#include "enemies/ordinary/TrapNeedle.h"
#include "enemies/ordinary/TrapNeedleR.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::action::obj::enemy::DummyFlower;
using morva::action::obj::enemy::TrapGenerator;

// Turns a rectangle into a tuple of its six numbers, so that one EXPECT_EQ compares them all
// through the tuple's own operator==.
std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t> fields(const HitRect& r)
{
    return {r.offsetX, r.offsetY, r.left, r.right, r.top, r.bottom};
}

// One level and what onReset must make of it. An hp of 0 also marks the level that has no values,
// for which the test expects the defence to stay as it was.
struct FlowerLevelCase {
    int32_t level;
    int32_t hp;
    int32_t holdFrames;
    int32_t bladeInterval;
};

class FlowerLevelTest : public HeadlessTest, public ::testing::WithParamInterface<FlowerLevelCase> {};

TEST_P(FlowerLevelTest, EachLevelSetsHitPointsHoldAndTheBladesBeat)
{
    DummyFlower flower(GetParam().level);
    // Set before the reset so that clearing can be told from leaving alone: the five known levels
    // must turn the 4 into 0, while 0x20005 must leave it standing.
    flower.defence = 4;
    flower.onReset();
    EXPECT_EQ(flower.hp, GetParam().hp);
    EXPECT_EQ(flower.maxHp, GetParam().hp);
    EXPECT_EQ(flower.defence, GetParam().hp == 0 ? 4 : 0);
    EXPECT_EQ(flower.holdFrames, GetParam().holdFrames);
    EXPECT_EQ(flower.bulletHitInterval, GetParam().bladeInterval);
    EXPECT_EQ(flower.mode, enemy::MODE_IDLE);
}

// Hit points rise with every level, but the hold stops shortening at hard: 120, 120, 60, 30, 30.
// The last row expects zeros, so an unknown level must not borrow the values of a neighbouring
// one.
INSTANTIATE_TEST_SUITE_P(Levels, FlowerLevelTest,
                         ::testing::Values(FlowerLevelCase{LEVEL_ONE_HIT, 1, 120, -1},
                                           FlowerLevelCase{LEVEL_EASY, 100, 120, -1},
                                           FlowerLevelCase{LEVEL_NORMAL, 200, 60, 5},
                                           FlowerLevelCase{LEVEL_HARD, 300, 30, 2},
                                           FlowerLevelCase{LEVEL_NIGHTMARE, 450, 30, 0},
                                           FlowerLevelCase{0x20005, 0, 0, 0}),
                         RowName());

struct TurretLevelCase {
    int32_t level;
    int32_t hp;
    int32_t fadeDivisor;
    int32_t hitInterval;
    int32_t spin;
    int32_t fireInterval;
};

class TurretLevelTest : public HeadlessTest, public ::testing::WithParamInterface<TurretLevelCase> {};

TEST_P(TurretLevelTest, EachLevelSetsTheShotsFadeBeatSpinAndInterval)
{
    // The type stays at 2 because only the level matters to the values compared here; what the
    // type decides is covered by TurretTypeTest.
    TrapGenerator turret(GetParam().level, 2);
    turret.onReset();
    EXPECT_EQ(turret.hp, GetParam().hp);
    EXPECT_EQ(turret.shotFadeDivisor, GetParam().fadeDivisor);
    EXPECT_EQ(turret.shotHitInterval, GetParam().hitInterval);
    EXPECT_EQ(turret.shotSpin, GetParam().spin);
    EXPECT_EQ(turret.fireInterval, GetParam().fireInterval);
    EXPECT_EQ(turret.mode, enemy::MODE_WAIT);
    EXPECT_EQ(turret.motionFlags, MS_STAND);
}

// From row to row the hit points and the spin go up while the fade divisor, the hit interval and
// the fire interval go down. Level 0 is none of the five and must give zeros.
INSTANTIATE_TEST_SUITE_P(Levels, TurretLevelTest,
                         ::testing::Values(TurretLevelCase{LEVEL_ONE_HIT, 1, 60, 30, 15, 180},
                                           TurretLevelCase{LEVEL_EASY, 100, 50, 20, 20, 150},
                                           TurretLevelCase{LEVEL_NORMAL, 200, 40, 10, 25, 120},
                                           TurretLevelCase{LEVEL_HARD, 300, 30, 5, 30, 100},
                                           TurretLevelCase{LEVEL_NIGHTMARE, 450, 25, 3, 35, 80},
                                           TurretLevelCase{0, 0, 0, 0, 0, 0}),
                         RowName());

using StripMaker = std::function<std::unique_ptr<enemy::Enemy>()>;

class StripLevelTest : public HeadlessTest, public ::testing::WithParamInterface<int32_t> {};

// Always built at the normal level; a set-up of any level gives its 200.
TEST_P(StripLevelTest, EveryLevelGivesTwoHundred)
{
    // Each lambda has a type of its own, so both are wrapped in StripMaker to give the braced list
    // a single element type.
    for (const StripMaker& make : {StripMaker([] { return std::make_unique<enemy::TrapNeedle>(); }),
                                   StripMaker([] { return std::make_unique<enemy::TrapNeedleR>(); })}) {
        auto strip = make();
        EXPECT_EQ(strip->level, LEVEL_NORMAL);
        // The strips are built without a level argument, so the level is overwritten between
        // construction and onReset, in time for the reset to see it.
        strip->level = GetParam();
        strip->onReset();
        EXPECT_EQ(strip->hp, 200);
        EXPECT_EQ(strip->maxHp, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, StripLevelTest,
                         ::testing::Values(LEVEL_ONE_HIT, LEVEL_EASY, LEVEL_NORMAL, LEVEL_HARD, LEVEL_NIGHTMARE),
                         RowName());

TEST_F(HeadlessTest, TheFlowersBodyRangesAndPaces)
{
    DummyFlower flower(LEVEL_NORMAL);
    EXPECT_EQ(flower.gravity, 8);
    EXPECT_EQ(flower.walkSpeed, 1);
    EXPECT_EQ(flower.jumpPower, 2);
    EXPECT_EQ(flower.jumpHoldFrames, 5);
    EXPECT_EQ(flower.invincibleFrames, 30);
    EXPECT_EQ(flower.searchRangeX, 250);
    EXPECT_EQ(flower.searchRangeY, 250);
    EXPECT_EQ(flower.noticeRangeX, 350);
    EXPECT_EQ(flower.noticeRangeY, 350);
    EXPECT_EQ(flower.wakePeriod, 3);
    EXPECT_EQ(flower.waitPeriod, 30);
    EXPECT_EQ(flower.waitFrames, 0);
    EXPECT_EQ(fields(flower.footRect), fields(HitRect{0, 26, -18, 18, 0, 0}));
    EXPECT_EQ(fields(flower.bodyRect), fields(HitRect{2, 5, -15, 15, -22, 22}));
    // An ASSERT because the next line indexes the list: with no rectangle in it the test has to
    // stop here. The flower's one hit rectangle must match its body rectangle in all six numbers.
    ASSERT_EQ(flower.hitRects.size(), 1U);
    EXPECT_EQ(fields(flower.hitRects[0]), fields(flower.bodyRect));
}

TEST_F(HeadlessTest, TheTrapsHangOnASmallSquare)
{
    // Neither trap is reset, so these are the constructors' values. The two hang by different
    // means: the turret has a gravity of 15 that is suspended, the strip a gravity of 0. The
    // turret also starts with noHit set and the strip without it.
    TrapGenerator turret(LEVEL_NORMAL, 1);
    EXPECT_EQ(turret.gravity, 15);
    EXPECT_TRUE(turret.gravitySuspended);
    EXPECT_TRUE(turret.noHit);
    EXPECT_EQ(turret.searchRangeX, 250);
    EXPECT_EQ(turret.waitFrames, 0);
    EXPECT_EQ(fields(turret.footRect), fields(HitRect{0, 20, -1, 1, 0, 0}));
    EXPECT_EQ(fields(turret.bodyRect), fields(HitRect{0, 0, -1, 1, -1, 1}));
    enemy::TrapNeedle strip;
    EXPECT_EQ(strip.gravity, 0);
    EXPECT_FALSE(strip.noHit);
    EXPECT_EQ(strip.waitFrames, 0);
    EXPECT_EQ(fields(strip.footRect), fields(HitRect{0, 0, -1, 1, 0, 0}));
    ASSERT_EQ(strip.hitRects.size(), 1U);
    EXPECT_EQ(fields(strip.hitRects[0]), fields(HitRect{0, 0, -1, 1, -1, 1}));
}

// What the turret's type alone decides. y grows downwards, so a negative vy sends the shot up.
struct TypeCase {
    int32_t type;
    bool facingRight;
    bool bounces;
    int32_t vx;
    int32_t vy;
};

class TurretTypeTest : public HeadlessTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(TurretTypeTest, TheTypeGivesTheShotsDirectionAndBounce)
{
    const TrapGenerator turret(LEVEL_NORMAL, GetParam().type);
    EXPECT_EQ(turret.facingRight, GetParam().facingRight);
    EXPECT_EQ(turret.shotsBounce, GetParam().bounces);
    EXPECT_EQ(turret.shotVx, GetParam().vx);
    EXPECT_EQ(turret.shotVy, GetParam().vy);
}

// Types 1 and 3 mirror each other, as do 4 and 5: vx changes its sign, and facingRight is true
// just where vx is positive. Types 2 and 6 shoot straight up and straight down, without sideways
// speed and without a bounce.
INSTANTIATE_TEST_SUITE_P(Types, TurretTypeTest,
                         ::testing::Values(TypeCase{1, false, true, -5, -10}, TypeCase{2, false, false, 0, -5},
                                           TypeCase{3, true, true, 5, -10}, TypeCase{4, false, true, -5, 0},
                                           TypeCase{5, true, true, 5, 0}, TypeCase{6, false, false, 0, 5}),
                         RowName());

TEST_F(HeadlessTest, ATypeOutsideOneToSixIsToldAndLeavesStillShots)
{
    // The constructor reports a bad type in a message box, so an answer is scripted for each of
    // the two turrets before they are built. The records follow the order of construction, 7 and
    // then 0, and each text ends with the rejected value.
    auto& boxes = headless().boxRecorder();
    boxes.script(platform::ThreadKind::Main, u"TrapGenerator::initialize()", platform::kBoxOk);
    boxes.script(platform::ThreadKind::Main, u"TrapGenerator::initialize()", platform::kBoxOk);
    const TrapGenerator seven(LEVEL_NORMAL, 7);
    const TrapGenerator zero(LEVEL_NORMAL, 0);
    const auto records = boxes.records();
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].request.text, u"不正な値が指定されました。：7");
    EXPECT_EQ(records[1].request.text, u"不正な値が指定されました。：0");
    for (const TrapGenerator* turret : {&seven, &zero}) {
        EXPECT_FALSE(turret->facingRight);
        EXPECT_FALSE(turret->shotsBounce);
        EXPECT_EQ(turret->shotVx, 0);
        EXPECT_EQ(turret->shotVy, 0);
    }
}

// The 32-bit draw whose percentage is n.
uint32_t drawFor(int32_t n) { return static_cast<uint32_t>(((uint64_t{static_cast<uint32_t>(n)} << 32) + 99) / 100); }

// One enemy and one draw for its death. The draw is a percentage that drawFor still has to
// convert, cherry says whether a heal item must appear, and spirit is the value the dropped spirit
// must carry.
struct DropCase {
    const char* name;
    std::function<std::unique_ptr<enemy::Enemy>()> make;
    int32_t draw;
    bool cherry;
    int32_t spirit;
};

class StationaryDropTest : public HeadlessTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(StationaryDropTest, ADeathDropsACherryBelowTheThresholdAndItsSpirit)
{
    FakeWorld world;
    world.registerTexture(kolt::KString(u"image\\action\\item\\cherry.kte"), std::make_unique<FakePicture>(22, 20, -1));
    world.registerTexture(kolt::KString(EvilSpirit::IMAGE), std::make_unique<FakePicture>(32, 32, 16));
    // Queued before die(), whose drop depends on it. drawFor rounds up, so 49 becomes the smallest
    // 32-bit number that, times 100 and divided by 2^32, reaches 49. Rounding down would land just
    // under it and count as 48.
    headless().random().push(drawFor(GetParam().draw));
    auto e = GetParam().make();
    e->owner = &world;
    e->x = 300;
    e->y = 200;
    e->die();
    ASSERT_EQ(world.healItems.size(), GetParam().cherry ? 1U : 0U);
    if (GetParam().cherry) {
        // The cherry appears 10 above the enemy's y of 200.
        EXPECT_EQ(world.healItems[0]->y, 190);
    }
    ASSERT_EQ(world.spirits.size(), 1U);
    EXPECT_EQ(world.spirits[0]->value, GetParam().spirit);
    EXPECT_EQ(world.spirits[0]->x, 300);
}

std::unique_ptr<enemy::Enemy> flower() { return std::make_unique<DummyFlower>(LEVEL_NORMAL); }
std::unique_ptr<enemy::Enemy> strip() { return std::make_unique<enemy::TrapNeedle>(); }
std::unique_ptr<enemy::Enemy> stripR() { return std::make_unique<enemy::TrapNeedleR>(); }

// The rows sit on both sides of each threshold: the flower drops its cherry at 49 and not at 50,
// the strip at 29 and not at 30. The spirit comes either way, worth 50 from the flower and 100
// from a strip.
INSTANTIATE_TEST_SUITE_P(Draws, StationaryDropTest,
                         ::testing::Values(DropCase{"flower49", flower, 49, true, 50},
                                           DropCase{"flower50", flower, 50, false, 50},
                                           DropCase{"strip29", strip, 29, true, 100},
                                           DropCase{"strip30", strip, 30, false, 100},
                                           DropCase{"stripR29", stripR, 29, true, 100}),
                         RowName());

TEST_F(HeadlessTest, TheFlowersFailingDrawRaisesAndDropsNothing)
{
    FakeWorld world;
    headless().random().pushFailure();
    DummyFlower f(LEVEL_NORMAL);
    f.owner = &world;
    try {
        f.dropItem();
        // Reached only when dropItem returns normally. An exception of another type passes the
        // handler below and is reported by GoogleTest as a failure.
        ADD_FAILURE() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(u"乱数生成に失敗しました。"));
    }
    EXPECT_TRUE(world.healItems.empty());
}

// Every picture of each class is read and registered: as sheets where the
// table cuts them, as single pictures elsewhere.
TEST_F(HeadlessTest, EachClassLoadsAllItsPictures)
{
    // Declared before the flower that points at it, so it is destroyed after the flower. The owner
    // has to be set before loadAll, which registers the pictures in that world.
    FakeWorld world;
    DummyFlower f(LEVEL_NORMAL);
    f.owner = &world;
    f.loadAll();
    struct Expect {
        const char16_t* path;
        int32_t frames;
    };
    // A frame count of -1 belongs to a picture that is not cut, so the damage picture with its 1
    // is a sheet of a single frame and not a single picture.
    for (const Expect& e : {Expect{enemy::DUMMY_FLOWER_IMAGE, -1},
                            Expect{u"image\\action\\enemy\\dummy_flower_wait_30.kte", 2},
                            Expect{u"image\\action\\enemy\\dummyFlower_move_2.kte", 14},
                            Expect{u"image\\action\\enemy\\dummy_flower_attack_1.kte", 12},
                            Expect{u"image\\action\\enemy\\dummy_flower_damage.kte", 1},
                            Expect{enemy::FLOWER_CUTTER_IMAGE, -1}, Expect{enemy::CROSS_WIND_SPARK_IMAGE, -1}}) {
        IPicture* picture = world.findTexture(kolt::KString(e.path));
        ASSERT_NE(picture, nullptr) << kolt::KString(e.path).toUtf8();
        EXPECT_EQ(picture->getFrameCount(), e.frames) << kolt::KString(e.path).toUtf8();
    }
    EXPECT_EQ(f.dormantAnimation->getPicture(), world.findTexture(kolt::KString(enemy::DUMMY_FLOWER_IMAGE)));
    EXPECT_NE(f.bladeAnimation->getPicture(), nullptr);
    EXPECT_NE(f.sparkAnimation->getPicture(), nullptr);
    // The loop shows that the seven pictures are there; this count shows that nothing else was
    // registered beside them.
    EXPECT_EQ(world.textures.size(), 7U);

    FakeWorld trapWorld;
    TrapGenerator turret(LEVEL_NORMAL, 2);
    enemy::TrapNeedle needle;
    enemy::TrapNeedleR needleR;
    // The three traps load into one world, so the count of 6 further down covers them together.
    // Standing and attacking must share the very same picture object in each of them.
    for (enemy::Enemy* e : std::initializer_list<enemy::Enemy*>{&turret, &needle, &needleR}) {
        e->owner = &trapWorld;
        e->loadAll();
        EXPECT_NE(e->standAnimation, nullptr);
        EXPECT_EQ(e->standAnimation->getPicture(), e->attackAnimation->getPicture());
    }
    for (const char16_t* path : {enemy::TRAP_GENERATOR_IMAGE, enemy::TRAP_SHOT_IMAGE, enemy::SLASH_SPARK_IMAGE,
                                 enemy::TRAP_NEEDLE_IMAGE, enemy::TRAP_NEEDLE_R_IMAGE, enemy::SLASH_CROSS_SPARK_IMAGE}) {
        IPicture* picture = trapWorld.findTexture(kolt::KString(path));
        ASSERT_NE(picture, nullptr) << kolt::KString(path).toUtf8();
        EXPECT_EQ(picture->getFrameCount(), -1) << kolt::KString(path).toUtf8();
    }
    EXPECT_EQ(trapWorld.textures.size(), 6U);
    EXPECT_EQ(turret.shotAnimation->getPicture(), trapWorld.findTexture(kolt::KString(enemy::TRAP_SHOT_IMAGE)));
    EXPECT_NE(needle.needleSpark->getPicture(), nullptr);
}

}  // namespace
}  // namespace morva::test
