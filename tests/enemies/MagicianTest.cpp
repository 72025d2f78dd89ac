/*
 * Checks the hit points, spells and drops of the five magicians, and the hit points of four
 * bosses, by running the real enemy classes inside a FakeWorld. Study sets a loaded caster on a
 * floor and moves it on one update at a time, and the tests then read what has appeared in the
 * world's enemyAttacks. Random outcomes are fixed by pushing a draw into the headless random
 * source before the call that uses it up. Tests about a spell's shape skip the chant and call
 * magic() themselves, so they see just the attacks that this one call created.
 */
#include "action/obj/MotionState.h"
#include "action/obj/ObjectSteps.h"
#include "classlib/excp/FileNotFoundException.h"
#include "enemies/attacks/FlareBurst.h"
#include "enemies/attacks/HellFire.h"
#include "enemies/attacks/IceSpike.h"
#include "enemies/attacks/Lightning.h"
#include "enemies/attacks/Tornado.h"
#include "enemies/bosses/Irene.h"
#include "enemies/bosses/Renis.h"
#include "enemies/bosses/ShadowIrene.h"
#include "enemies/bosses/ShadowRenis.h"
#include "enemies/ordinary/MagicianDark.h"
#include "enemies/ordinary/MagicianFire.h"
#include "enemies/ordinary/MagicianIce.h"
#include "enemies/ordinary/MagicianLight.h"
#include "enemies/ordinary/MagicianWind.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using Maker = std::function<std::unique_ptr<enemy::Enemy>(int32_t)>;

// Wraps a class in a function value, so a table row can name its enemy type while the test body
// works through the Enemy base. Each call builds a fresh object, which keeps the setup of one
// level from reaching the next.
template <typename T>
Maker make()
{
    return [](int32_t level) { return std::make_unique<T>(level); };
}

// The 32-bit draw whose percentage (0..99) is n.
uint32_t percentDraw(int32_t n) { return static_cast<uint32_t>(((uint64_t{static_cast<uint32_t>(n)} << 32) + 99) / 100); }

// The hp entries stand in the order of the levels array in the test: one hit, easy, normal, hard,
// nightmare. They are matched by index alone, so index 2 of the fire row pairs LEVEL_NORMAL with
// 200, and reordering one side means reordering the other.
struct LevelHp {
    const char* name;
    Maker maker;
    std::array<int32_t, 5> hp;
};

class BossAndMagicianLevelTest : public HeadlessTest, public ::testing::WithParamInterface<LevelHp> {};

TEST_P(BossAndMagicianLevelTest, EachLevelSetsItsHp)
{
    const int32_t levels[] = {LEVEL_ONE_HIT, LEVEL_EASY, LEVEL_NORMAL, LEVEL_HARD, LEVEL_NIGHTMARE};
    for (size_t i = 0; i < 5; ++i) {
        auto made = GetParam().maker(levels[i]);
        made->setupByLevel();
        EXPECT_EQ(made->hp, GetParam().hp[i]) << GetParam().name << " level " << levels[i];
        EXPECT_EQ(made->maxHp, GetParam().hp[i]);
        EXPECT_EQ(made->defence, 0);
    }
    // A level outside the five sets nothing.
    auto odd = GetParam().maker(0);
    // Level 0 matches none of the levels, so hp keeps the value it had before the call.
    odd->setupByLevel();
    EXPECT_EQ(odd->hp, 0);
}

constexpr std::array<int32_t, 5> MAGICIAN_HP{1, 100, 200, 300, 450};

INSTANTIATE_TEST_SUITE_P(
    Classes, BossAndMagicianLevelTest,
    ::testing::Values(LevelHp{"wind", make<enemy::MagicianWind>(), MAGICIAN_HP},
                      LevelHp{"ice", make<enemy::MagicianIce>(), MAGICIAN_HP},
                      LevelHp{"fire", make<enemy::MagicianFire>(), MAGICIAN_HP},
                      LevelHp{"light", make<enemy::MagicianLight>(), MAGICIAN_HP},
                      LevelHp{"dark", make<enemy::MagicianDark>(), MAGICIAN_HP},
                      LevelHp{"renis", make<Renis>(), {300, 500, 1300, 2000, 3500}},
                      LevelHp{"shadowRenis", make<ShadowRenis>(), {300, 500, 1300, 2000, 3500}},
                      LevelHp{"irene", make<Irene>(), {500, 800, 1700, 2500, 4000}},
                      LevelHp{"shadowIrene", make<ShadowIrene>(), {500, 800, 1700, 2500, 4000}}),
    RowName());

// Each class is read at one level here, and the tests below see the same values at LEVEL_NORMAL
// through the attacks themselves. The fire burst, for example, has speed 17.5 and step interval 5
// on hard against 15 and 8 on normal.
TEST(MagicianSpellTableTest, TheSpellValuesFollowTheLevel)
{
    enemy::MagicianDark dark(LEVEL_NIGHTMARE);
    dark.setupByLevel();
    EXPECT_FLOAT_EQ(dark.spell.fireSpeed, 8.0F);
    EXPECT_EQ(dark.spell.firePower, 15);
    enemy::MagicianFire fire(LEVEL_HARD);
    fire.setupByLevel();
    EXPECT_FLOAT_EQ(fire.spell.burstSpeed, 17.5F);
    EXPECT_EQ(fire.spell.burstStepInterval, 5);
    EXPECT_EQ(fire.spell.burstLife, 240);
    enemy::MagicianLight light(LEVEL_EASY);
    light.setupByLevel();
    EXPECT_EQ(light.spell.boltDuration, 50);
    EXPECT_EQ(light.spell.boltHitInterval, 4);
    enemy::MagicianWind wind(LEVEL_ONE_HIT);
    wind.setupByLevel();
    EXPECT_EQ(wind.spell.tornadoSpeed, 2);
    EXPECT_EQ(wind.spell.tornadoPower, 10);
    enemy::MagicianIce ice(LEVEL_NIGHTMARE);
    ice.setupByLevel();
    EXPECT_EQ(ice.spell.spikePower, 3);
    EXPECT_EQ(ice.period, 4);
}

// A loaded magician at (300, 289) on a floor in a world of its own, started, with
// the heroine 100 px to its right.
template <typename Caster>
struct Study {
    // The room is 20 tiles wide with its floor in the eleventh row, and ten rows of 32 px put the
    // floor's top at y 320, so the caster's y is 320 - 31 = 289. The owner has to be set before
    // loadAll(), which loads through the world.
    Study() : caster(std::make_unique<Caster>(LEVEL_NORMAL))
    {
        // Standing on a floor at y 320 (its feet 31 below it).
        world.map = roomFromArt({"....................", "....................", "....................",
                                 "....................", "....................", "....................",
                                 "....................", "....................", "....................",
                                 "....................", "####################"});
        caster->owner = &world;
        caster->x = 300;
        caster->y = 289;
        caster->loadAll();
        caster->reset();
        caster->setFlags(MS_STAND);
    }

    // One update: the caster decides first, then the shared character step carries the decision
    // out. The heroine's position is fixed at x 400, so a test that needs her elsewhere has to
    // make the two calls itself.
    void step()
    {
        caster->think(400, 289);
        ObjectSteps::updateChara(*caster);
    }

    // Steps until the test holds; the steps it took, or -1.
    int32_t stepsUntil(const std::function<bool()>& test, int32_t limit = 400)
    {
        // The test is asked after each step and not before the first, so a condition that already
        // holds still costs one step and gives 1. Callers compare with 0 to tell success from the
        // -1 of a timeout.
        for (int32_t n = 1; n <= limit; ++n) {
            step();
            if (test()) {
                return n;
            }
        }
        return -1;
    }

    // Declared before the caster so that it is destroyed after it; the caster's owner pointer then
    // stays valid for the caster's whole life.
    FakeWorld world;
    std::unique_ptr<Caster> caster;
};

struct Cast {
    const char* name;
    std::function<void(HeadlessTest&, int32_t& chant, int32_t& linger, size_t& attacks)> run;
    int32_t linger;
    size_t attacks;
};

// Results go out through references because ASSERT_GT can only be used in a function returning
// void. If the cast does not start, the function returns early and the three values stay at the
// caller's zeros, so the caller's checks fail too.
template <typename Caster>
void castOnce(HeadlessTest& test, int32_t& chant, int32_t& linger, size_t& attacks)
{
    (void)test;
    Study<Caster> study;
    Caster& m = *study.caster;
    // Stops on the very update in which MS_MAGIC appears, which is why the chant count below adds
    // 1: an expected 70 means 69 further steps until the first attack exists.
    ASSERT_GT(study.stepsUntil([&] { return m.has(MS_MAGIC); }), 0) << "the cast starts";
    EXPECT_TRUE(m.facingRight) << "turned to the heroine";
    EXPECT_TRUE(m.has(MS_SUPER_ARMOR));
    // The update that starts the chant counts as its first.
    chant = 1 + study.stepsUntil([&] { return !study.world.enemyAttacks.empty(); });
    attacks = study.world.enemyAttacks.size();
    // Counted from the update after the one that released the spell, until MS_MAGIC is cleared.
    // For MagicianDark this gives 25, the same number magic() returns.
    linger = study.stepsUntil([&] { return !m.has(MS_MAGIC); });
    // The hold after the cast ends the attack, and the wait begins again.
    study.step();
    study.step();
    EXPECT_FALSE(m.has(MS_ATTACK));
    EXPECT_EQ(m.mode, enemy::MODE_WAIT);
}

class MagicianCastTest : public HeadlessTest, public ::testing::WithParamInterface<Cast> {};

TEST_P(MagicianCastTest, ChantsSeventyUpdatesCastsAndLingers)
{
    int32_t chant = 0;
    int32_t linger = 0;
    size_t attacks = 0;
    // MagicianDark draws below 50: the column of four.
    headless().random().push(percentDraw(10));
    GetParam().run(*this, chant, linger, attacks);
    EXPECT_EQ(chant, 70);
    EXPECT_EQ(linger, GetParam().linger);
    EXPECT_EQ(attacks, GetParam().attacks);
}

// The third value of a row is the expected linger and the fourth the number of attacks present
// right after the spell is released. The chant is not in the table, since it is 70 for each class.
INSTANTIATE_TEST_SUITE_P(Classes, MagicianCastTest,
                         ::testing::Values(Cast{"dark", castOnce<enemy::MagicianDark>, 25, 4},
                                           Cast{"ice", castOnce<enemy::MagicianIce>, 120, 15},
                                           Cast{"fire", castOnce<enemy::MagicianFire>, 30, 1},
                                           Cast{"light", castOnce<enemy::MagicianLight>, 30, 1},
                                           Cast{"wind", castOnce<enemy::MagicianWind>, 30, 2}),
                         RowName());

TEST_F(HeadlessTest, MagicianDarkThrowsFourInAColumnBelowFiftyAndThreeFastOnesInALineFromFifty)
{
    // 49 and 50 lie on either side of the threshold, so a limit that slips by one in either
    // direction breaks one of the two rounds. Each round has its own Study, and with it an empty
    // attack list.
    for (const auto& [draw, count] : {std::pair{49, 4}, std::pair{50, 3}}) {
        Study<enemy::MagicianDark> study;
        enemy::MagicianDark& m = *study.caster;
        // Facing left is set by hand because no step runs to turn the caster; it explains x 300 -
        // 10 = 290, the angle of 180 and the negative speeds.
        m.facingRight = false;
        headless().random().push(percentDraw(draw));
        EXPECT_EQ(m.magic(), 25);
        ASSERT_EQ(study.world.enemyAttacks.size(), static_cast<size_t>(count)) << draw;
        for (size_t i = 0; i < study.world.enemyAttacks.size(); ++i) {
            auto* ball = dynamic_cast<HellFire*>(study.world.enemyAttacks[i].get());
            ASSERT_NE(ball, nullptr);
            EXPECT_EQ(ball->x, 290);
            EXPECT_EQ(ball->startX, 290);
            EXPECT_EQ(ball->angleDeg, 180);
            EXPECT_EQ(ball->power, 8);
            EXPECT_EQ(ball->sparkDrawMode, kolt::dxt::DRAW_SUBTRACT);
            if (count == 4) {
                // The column is spaced by 32 px around the caster's height: 225, 257, 289 and 321.
                EXPECT_EQ(ball->y, 289 - 64 + 32 * static_cast<int32_t>(i));
                EXPECT_FLOAT_EQ(ball->velocityX, -6.0F);
                EXPECT_EQ(ball->delayFrames, 0);
            } else {
                EXPECT_EQ(ball->y, 289);
                EXPECT_FLOAT_EQ(ball->velocityX, -9.0F);
                // The three share one height and are told apart by their delays of 0, 10 and 20,
                // so they leave one behind the other.
                EXPECT_EQ(ball->delayFrames, 10 * static_cast<int32_t>(i));
            }
        }
    }
}

TEST_F(HeadlessTest, AHitDuringTheChantTakesHpWithoutAFlinchOrAnEndToTheCast)
{
    Study<enemy::MagicianWind> study;
    enemy::MagicianWind& m = *study.caster;
    ASSERT_GT(study.stepsUntil([&] { return m.has(MS_MAGIC); }), 0);
    // Goes one update into the chant, so the hit lands in the middle of it and not on the update
    // that began it.
    study.step();
    m.damage(50, 350, 5, -5, 10);
    // LEVEL_NORMAL gives 200 hit points, and 200 - 50 leaves 150. The super armour that comes with
    // the cast stops the flinch but not the loss.
    EXPECT_EQ(m.hp, 150);
    EXPECT_FALSE(m.has(MS_DAMAGE)) << "no flinch";
    EXPECT_TRUE(m.has(MS_MAGIC));
    EXPECT_EQ(m.mode, enemy::MODE_WAIT) << "sent back to waiting";
    EXPECT_GT(study.stepsUntil([&] { return !study.world.enemyAttacks.empty(); }), 0) << "the spell still comes";
    EXPECT_EQ(study.world.enemyAttacks.size(), 2U);
}

TEST_F(HeadlessTest, AMagicianNeverCastsAtAHeroineOutOfReach)
{
    Study<enemy::MagicianLight> study;
    for (int32_t n = 0; n < 400; ++n) {
        // The heroine stands 301 px away, against the 100 px at which step() keeps her. The 400
        // updates equal the default limit of stepsUntil, within which the other tests do see a
        // cast begin.
        study.caster->think(300 + 301, 289);
        ObjectSteps::updateChara(*study.caster);
    }
    EXPECT_FALSE(study.caster->has(MS_MAGIC));
    EXPECT_TRUE(study.world.enemyAttacks.empty());
}

TEST_F(HeadlessTest, TheSpellsStandWhereTheTablesSay)
{
    {
        Study<enemy::MagicianIce> study;
        // The spikes run toward the side the caster faces, so the direction is fixed before the
        // positions are compared.
        study.caster->facingRight = true;
        study.caster->magic();
        auto* first = dynamic_cast<attack::melmil::IceSpike*>(study.world.enemyAttacks.front().get());
        auto* last = dynamic_cast<attack::melmil::IceSpike*>(study.world.enemyAttacks.back().get());
        ASSERT_NE(first, nullptr);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(first->x, 330);
        // Fifteen spikes leave 14 gaps, and 330 + 14 * 30 = 750 fits a spacing of 30 px. Only the
        // two ends are checked.
        EXPECT_EQ(last->x, 750);
        EXPECT_EQ(last->y, 289 + 65);
        EXPECT_EQ(last->delay, 98);
        EXPECT_EQ(last->power, 2);
        EXPECT_TRUE(last->noHit);
        EXPECT_EQ(last->motionFlags, MS_INVINCIBLE);
    }
    {
        Study<enemy::MagicianFire> study;
        study.caster->magic();
        auto* burst = dynamic_cast<attack::blood::FlareBurst*>(study.world.enemyAttacks.front().get());
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->power, enemy::MagicianFire::BURST_POWER);
        EXPECT_FLOAT_EQ(burst->speed, 15.0F);
        EXPECT_EQ(burst->stepInterval, 8);
    }
    {
        Study<enemy::MagicianLight> study;
        study.caster->magic();
        auto* bolt = dynamic_cast<attack::irene::Lightning*>(study.world.enemyAttacks.front().get());
        ASSERT_NE(bolt, nullptr);
        EXPECT_EQ(bolt->y, 289 + 8);
        EXPECT_EQ(bolt->lifeFrames, 60);
        EXPECT_EQ(bolt->hitRects.front().right, 150);
    }
    {
        Study<enemy::MagicianWind> study;
        study.caster->magic();
        ASSERT_EQ(study.world.enemyAttacks.size(), 2U);
        auto* left = dynamic_cast<attack::renis::Tornado*>(study.world.enemyAttacks[0].get());
        auto* right = dynamic_cast<attack::renis::Tornado*>(study.world.enemyAttacks[1].get());
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        // The pair starts 50 px to either side of the caster at x 300, and the left one carries
        // the negative speed.
        EXPECT_EQ(left->x, 250);
        EXPECT_EQ(left->moveSpeed, -5);
        EXPECT_EQ(right->x, 350);
        EXPECT_EQ(right->y, 289 - 20);
        EXPECT_EQ(right->stunFrames, 20);
    }
}

TEST_F(HeadlessTest, AMagicianDropsACherryHalfTheTimeAndASpiritOfThirty)
{
    for (const auto& [draw, cherry] : {std::pair{49, true}, std::pair{50, false}}) {
        // A new world for each draw lets the counts of items and spirits start from zero. The
        // cherry picture is registered by hand because loadAll() is not called here.
        FakeWorld world;
        world.registerTexture(kolt::KString(u"image\\action\\item\\cherry.kte"), std::make_unique<FakePicture>(22, 20, -1));
        enemy::MagicianDark m(LEVEL_NORMAL);
        m.owner = &world;
        headless().random().push(percentDraw(draw));
        m.die();
        EXPECT_EQ(world.healItems.size(), cherry ? 1U : 0U) << draw;
        ASSERT_EQ(world.spirits.size(), 1U);
        EXPECT_EQ(world.spirits[0]->value, 30);
    }
}

// The first magician is gone before the second is made, and the second calls loadAnimations()
// without loadAll(). Whatever it finds must therefore come from what the shared world kept.
TEST_F(HeadlessTest, AMagicianSpawnedAfterThePreloadFindsItsPicturesAndCircle)
{
    FakeWorld world;
    {
        enemy::MagicianDark preload(LEVEL_NORMAL);
        preload.owner = &world;
        preload.loadAll();
    }
    enemy::MagicianDark spawned(LEVEL_NORMAL);
    spawned.owner = &world;
    spawned.loadAnimations();
    EXPECT_NE(spawned.hitSpark(), nullptr);
    EXPECT_NE(spawned.effects[1], nullptr);
    EXPECT_NE(spawned.magicCircle, nullptr);
    EXPECT_NE(spawned.attackAnimation, nullptr);

    // A second world holds nothing from the preload, so the picture marked as missing really has
    // to be looked up and loadAll() throws.
    FakeWorld bare;
    bare.missing.insert(kolt::KString(u"image\\action\\berferm\\hell_fire.kte"));
    enemy::MagicianDark failing(LEVEL_NORMAL);
    failing.owner = &bare;
    EXPECT_THROW(failing.loadAll(), kolt::excp::FileNotFoundException);
}

}  // namespace
}  // namespace morva::test
