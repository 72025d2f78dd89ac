/*
 * Compares what four boss fighters hold after a reset, and what they read and register at load,
 * with tables written out here. Each level case builds one fighter, resets it and checks its
 * fields against a row; the shadow variants go through the same templates as the plain fighters.
 * The registry tests fill a WorldFactories and check the exact class and level that its makers
 * give. The load tests set a FakeWorld as owner before loading, because the reads and the texture
 * map they look into belong to that world.
 */
#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "enemies/EnemyRegistry.h"
#include "enemies/bosses/Berferm.h"
#include "enemies/bosses/Blood.h"
#include "enemies/bosses/ShadowBerferm.h"
#include "enemies/bosses/ShadowBlood.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "tests/action/FakeWorld.h"
#include "tests/action/WorldDoubles.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// A level's row in the order of the columns written below, kept apart from
// the fighters' own row type so that a column given to the wrong field there
// shows here.
struct BloodRow {
    // Zero doubles as the mark of a level without a row, and the defence check below turns on it.
    int32_t hp;
    int32_t dashSpeed;
    float burstSpeed;
    int32_t burstStepInterval;
    int32_t burstLife;
    int32_t towerHitInterval;
    int32_t burstPower;
    int32_t towerPower;
    int32_t flamePower;
};

struct BloodLevelCase {
    const char* name;
    // Picks the class the test instantiates: ShadowBlood when true, Blood when false.
    bool shadow;
    int32_t level;
    BloodRow values;
};

// WithParamInterface is mixed in instead of deriving from TestWithParam, since HeadlessTest
// already brings the ::testing::Test base that TEST_P needs.
class BloodLevelTest : public HeadlessTest, public ::testing::WithParamInterface<BloodLevelCase> {};

// Works for both classes because each has a values member that binds to BloodLevel and the same
// hp, maxHp and defence fields.
template <typename Fighter>
void expectBloodLevel(const BloodLevelCase& row)
{
    Fighter blood(row.level);
    // A marker no row expects: a known level has to overwrite it with 0, and an unknown level has
    // to leave it alone.
    blood.defence = 9;
    blood.onReset();
    const BloodLevel& got = blood.values;
    const BloodRow& want = row.values;
    EXPECT_EQ(blood.hp, want.hp);
    EXPECT_EQ(blood.maxHp, want.hp);
    // bloodHard wants 2500 hp, so defence must have become 0; bloodOutsideTheFive wants 0 hp, so
    // the 9 must still be there.
    EXPECT_EQ(blood.defence, want.hp == 0 ? 9 : 0);
    EXPECT_EQ(got.dashSpeed, want.dashSpeed);
    EXPECT_FLOAT_EQ(got.burstSpeed, want.burstSpeed);
    EXPECT_EQ(got.burstStepInterval, want.burstStepInterval);
    EXPECT_EQ(got.burstLife, want.burstLife);
    EXPECT_EQ(got.towerHitInterval, want.towerHitInterval);
    EXPECT_EQ(got.burstPower, want.burstPower);
    EXPECT_EQ(got.towerPower, want.towerPower);
    EXPECT_EQ(got.flamePower, want.flamePower);
}

TEST_P(BloodLevelTest, EachLevelSetsItsRow)
{
    if (GetParam().shadow) {
        expectBloodLevel<ShadowBlood>(GetParam());
    } else {
        expectBloodLevel<Blood>(GetParam());
    }
}

// The braces fill BloodRow by position. bloodHard reads as hp 2500, dashSpeed 25, burstSpeed 16.5,
// burstStepInterval 5, burstLife 240, towerHitInterval 4, then burst, tower and flame powers 30,
// 15 and 20. The empty braces give a row of zeros, which is what a fighter built with a level
// outside the five must still hold after its reset.
INSTANTIATE_TEST_SUITE_P(
    Levels, BloodLevelTest,
    ::testing::Values(BloodLevelCase{"bloodOneHit", false, LEVEL_ONE_HIT, {500, 5, 10.0F, 15, 180, 5, 1, 1, 1}},
                      BloodLevelCase{"bloodEasy", false, LEVEL_EASY, {800, 10, 12.5F, 10, 200, 4, 7, 5, 7}},
                      BloodLevelCase{"bloodNormal", false, LEVEL_NORMAL, {1700, 15, 15.0F, 8, 210, 4, 20, 10, 15}},
                      BloodLevelCase{"bloodHard", false, LEVEL_HARD, {2500, 25, 16.5F, 5, 240, 4, 30, 15, 20}},
                      BloodLevelCase{"bloodNightmare", false, LEVEL_NIGHTMARE, {4000, 35, 18.0F, 3, 270, 4, 40, 20, 30}},
                      BloodLevelCase{"bloodOutsideTheFive", false, 0x20005, {}},
                      BloodLevelCase{"shadowOneHit", true, LEVEL_ONE_HIT, {500, 5, 10.0F, 15, 180, 5, 5, 5, 3}},
                      BloodLevelCase{"shadowEasy", true, LEVEL_EASY, {800, 10, 10.5F, 10, 200, 4, 10, 7, 5}},
                      BloodLevelCase{"shadowNormal", true, LEVEL_NORMAL, {1700, 15, 15.0F, 8, 210, 4, 15, 10, 5}},
                      BloodLevelCase{"shadowHard", true, LEVEL_HARD, {2500, 25, 17.5F, 5, 240, 3, 18, 10, 10}},
                      BloodLevelCase{"shadowNightmare", true, LEVEL_NIGHTMARE, {4000, 35, 21.0F, 3, 270, 2, 23, 10, 13}}),
    RowName());

// Order matters as much as in BloodRow: several neighbours share a type, so exchanging two of them
// still compiles and merely moves the numbers to other fields.
struct BerfermRow {
    int32_t hp;
    float fireSpeed;
    float waveSpeed;
    float waveDeceleration;
    int32_t waveDecayDelay;
    int32_t waveHitInterval;
    int32_t holeHitInterval;
    int32_t firePower;
    int32_t wavePower;
    int32_t holePower;
};

struct BerfermLevelCase {
    const char* name;
    bool shadow;
    int32_t level;
    BerfermRow values;
};

class BerfermLevelTest : public HeadlessTest, public ::testing::WithParamInterface<BerfermLevelCase> {};

template <typename Fighter>
void expectBerfermLevel(const BerfermLevelCase& row)
{
    Fighter berferm(row.level);
    berferm.defence = 9;
    berferm.onReset();
    const BerfermLevel& got = berferm.values;
    const BerfermRow& want = row.values;
    EXPECT_EQ(berferm.hp, want.hp);
    EXPECT_EQ(berferm.maxHp, want.hp);
    // berfermOutsideTheFive passes level 0 and expects 0 hp, so the 9 set before the reset must
    // survive.
    EXPECT_EQ(berferm.defence, want.hp == 0 ? 9 : 0);
    EXPECT_FLOAT_EQ(got.fireSpeed, want.fireSpeed);
    EXPECT_FLOAT_EQ(got.waveSpeed, want.waveSpeed);
    EXPECT_FLOAT_EQ(got.waveDeceleration, want.waveDeceleration);
    EXPECT_EQ(got.waveDecayDelay, want.waveDecayDelay);
    EXPECT_EQ(got.waveHitInterval, want.waveHitInterval);
    EXPECT_EQ(got.holeHitInterval, want.holeHitInterval);
    EXPECT_EQ(got.firePower, want.firePower);
    EXPECT_EQ(got.wavePower, want.wavePower);
    EXPECT_EQ(got.holePower, want.holePower);
}

TEST_P(BerfermLevelTest, EachLevelSetsItsRow)
{
    if (GetParam().shadow) {
        expectBerfermLevel<ShadowBerferm>(GetParam());
    } else {
        expectBerfermLevel<Berferm>(GetParam());
    }
}

// berfermNightmare reads as hp 5000, fireSpeed 7, waveSpeed 2, waveDeceleration 1, waveDecayDelay
// 6, waveHitInterval 3, holeHitInterval 6 and powers 20, 6 and 6. In the Berferm rows wavePower
// equals holePower; the shadow rows have them differ, as 3 and 1 in shadowNightmare.
INSTANTIATE_TEST_SUITE_P(
    Levels, BerfermLevelTest,
    ::testing::Values(
        BerfermLevelCase{"berfermOneHit", false, LEVEL_ONE_HIT, {1000, 3.0F, 1.0F, 1.0F, 20, 5, 10, 1, 1, 1}},
        BerfermLevelCase{"berfermEasy", false, LEVEL_EASY, {2000, 4.0F, 1.0F, 1.0F, 30, 3, 6, 5, 2, 2}},
        BerfermLevelCase{"berfermNormal", false, LEVEL_NORMAL, {3000, 5.0F, 1.0F, 1.0F, 15, 3, 6, 10, 3, 3}},
        BerfermLevelCase{"berfermHard", false, LEVEL_HARD, {4000, 6.0F, 1.0F, 1.0F, 50, 3, 6, 15, 5, 5}},
        BerfermLevelCase{"berfermNightmare", false, LEVEL_NIGHTMARE, {5000, 7.0F, 2.0F, 1.0F, 6, 3, 6, 20, 6, 6}},
        BerfermLevelCase{"berfermOutsideTheFive", false, 0, {}},
        BerfermLevelCase{"shadowOneHit", true, LEVEL_ONE_HIT, {500, 5.0F, 1.0F, 1.0F, 20, 5, 10, 2, 3, 1}},
        BerfermLevelCase{"shadowEasy", true, LEVEL_EASY, {800, 7.0F, 1.0F, 1.0F, 30, 4, 8, 3, 5, 1}},
        BerfermLevelCase{"shadowNormal", true, LEVEL_NORMAL, {1700, 10.0F, 1.0F, 1.0F, 15, 3, 6, 5, 3, 1}},
        BerfermLevelCase{"shadowHard", true, LEVEL_HARD, {2500, 12.0F, 1.0F, 1.0F, 50, 3, 5, 8, 3, 1}},
        BerfermLevelCase{"shadowNightmare", true, LEVEL_NIGHTMARE, {4000, 15.0F, 2.0F, 1.0F, 6, 2, 3, 10, 3, 1}}),
    RowName());

// Needs no headless fixture, because the fighters are constructed but not loaded.
TEST(BossRegistryTest, BloodAndBerfermAreTheBossesOfStagesFourAndFive)
{
    WorldFactories factories;
    enemy::registerBosses(factories);
    // The type_info objects live as long as the program, so pointers to them can sit in the list.
    for (const auto& [id, type] : {std::pair{BOSS_BLOOD, &typeid(Blood)}, std::pair{BOSS_BERFERM, &typeid(Berferm)}}) {
        const auto maker = factories.bosses.find(id);
        // ASSERT leaves the test here, so the end iterator is not dereferenced on the next step.
        ASSERT_NE(maker, factories.bosses.end()) << id;
        BossBuild built = maker->second(LEVEL_HARD);
        ASSERT_NE(built.boss, nullptr);
        // A boss that fights alone comes without a group.
        EXPECT_EQ(built.group, nullptr);
        // typeid on the dereferenced pointer gives the dynamic type, and the comparison is exact:
        // an object of a derived class would fail where a dynamic_cast would pass.
        EXPECT_EQ(typeid(*built.boss), *type);
        EXPECT_EQ(built.boss->level, LEVEL_HARD);
    }
}

TEST(EnemyRegistryTest, TheShadowsOfBloodAndBerfermAreEnemiesFiftyFourAndFiftyFive)
{
    WorldFactories factories;
    enemy::registerEnemies(factories);
    for (const auto& [id, type] :
         {std::pair{EID_SHADOW_BLOOD, &typeid(ShadowBlood)}, std::pair{EID_SHADOW_BERFERM, &typeid(ShadowBerferm)}}) {
        const auto maker = factories.enemies.find(id);
        ASSERT_NE(maker, factories.enemies.end()) << id;
        // Unlike a boss maker, which returns a BossBuild, an enemy maker returns the pointer to
        // the object itself.
        auto made = maker->second(LEVEL_EASY);
        EXPECT_EQ(typeid(*made), *type);
        EXPECT_EQ(made->level, LEVEL_EASY);
    }
}

// Every number the maps and scripts may name has its class now; the others
// are refused.
TEST_F(HeadlessTest, TheWorldBuildsEveryEnemyNumberAndRefusesTheRest)
{
    WorldRig rig;
    // Empties the rig's own enemy makers first, so that the numbers below are answered by what
    // registerEnemies puts in.
    rig.factories.enemies.clear();
    enemy::registerEnemies(rig.factories);
    // Zero is a case of its own: it gives a null pointer and does not throw, which is why the loop
    // starts at 1.
    EXPECT_EQ(rig.world.getEnemy(0), nullptr);
    for (int32_t id = 1; id <= 60; ++id) {
        // 1 to 32 without 15 makes 31 numbers, and 50 to 55 adds 6, so 37 must build. The other
        // 23, which are 15, 33 to 49 and 56 to 60, must be refused.
        const bool named = (id >= 1 && id <= 32 && id != 15) || (id >= 50 && id <= 55);
        if (named) {
            const auto made = rig.world.getEnemy(id);
            ASSERT_NE(made, nullptr) << id;
            EXPECT_EQ(made->kind, KIND_ENEMY) << id;
            continue;
        }
        try {
            rig.world.getEnemy(id);
            // Reached when getEnemy returns at all, even with null, so a refusal has to be the
            // exception. One of another type is not caught here and fails the test through
            // GoogleTest.
            ADD_FAILURE() << "number " << id << " built an enemy";
        } catch (const kolt::excp::IllegalArgumentException& e) {
            EXPECT_EQ(e.getMessage(), kolt::KString(u"不正な敵IDが指定されました。")) << id;
        }
    }
    // Fewer than the 37 numbers accepted above, so preloads are not counted by number.
    EXPECT_EQ(rig.factories.preloads.size(), 32U) << "one preload a class";
}

// What each class reads at its load, and whether the texture map gets it.
struct Loaded {
    const char16_t* path;
    // Width and frames are compared when the texture map holds the picture; a row that is rightly
    // unregistered has them unread.
    int32_t cellWidth;
    int32_t frames;
    bool registered;
};

// The rows need not be complete: a picture that is read but not listed passes unnoticed.
template <typename Fighter>
void expectLoads(const std::vector<Loaded>& rows)
{
    // Declared before the fighter so that it is destroyed after it, since the fighter keeps a raw
    // pointer to it.
    FakeWorld world;
    Fighter fighter(LEVEL_NORMAL);
    fighter.owner = &world;
    fighter.loadAll();
    for (const Loaded& row : rows) {
        const kolt::KString path(row.path);
        // Reading and registering are checked apart, because a picture can be read and kept by the
        // fighter without going into the texture map.
        EXPECT_NE(std::find(world.reads.begin(), world.reads.end(), path), world.reads.end())
            << kolt::KString(row.path).toUtf8() << " was not read";
        IPicture* registered = world.findTexture(path);
        EXPECT_EQ(registered != nullptr, row.registered) << kolt::KString(row.path).toUtf8();
        if (registered != nullptr) {
            EXPECT_EQ(registered->getCellWidth(), row.cellWidth) << kolt::KString(row.path).toUtf8();
            EXPECT_EQ(registered->getFrameCount(), row.frames) << kolt::KString(row.path).toUtf8();
        }
    }
}

TEST_F(HeadlessTest, BloodKeepsItsStrikeAndEffectPicturesAndItsShadowRegistersThem)
{
    // The four rows marked false are read but must not be found in the texture map. A frame count
    // of -1 is compared like any other value.
    expectLoads<Blood>({
        {u"image\\action\\blood\\blood_stand.kte", 128, 6, true},
        {u"image\\action\\blood\\blood_dash.kte", 128, 4, true},
        {u"image\\action\\blood\\blood_dead.kte", 128, 16, true},
        {u"image\\action\\blood\\blood_magic.kte", 128, 4, true},
        {u"image\\action\\blood\\blood_attack1.kte", 128, 4, true},
        {u"image\\action\\blood\\blood_attack2.kte", 128, 3, false},
        {u"image\\action\\blood\\blood_attack_bv.kte", 128, 4, false},
        {u"image\\action\\blood\\flameTower.kte", 128, 15, false},
        {u"image\\action\\blood\\blood.kte", 64, 30, false},
        {u"image\\action\\common\\effect_magic_aura_fire.kte", 64, 32, true},
        {u"image\\action\\common\\magic_square_arm_fire_in.kte", 64, -1, true},
    });
    // flameTower.kte has the same path as in the list above, but the shadow must register what
    // Blood keeps to itself.
    expectLoads<ShadowBlood>({
        {u"image\\action\\shadow\\blood_stand.kte", 128, 6, true},
        {u"image\\action\\shadow\\blood_attack2.kte", 128, 3, true},
        {u"image\\action\\shadow\\blood_attack_bv.kte", 128, 4, true},
        {u"image\\action\\blood\\flameTower.kte", 128, 15, true},
        {u"image\\action\\blood\\flame.kte", 64, 8, true},
        {u"image\\action\\common\\effect_slash_dark.kte", 64, 16, true},
    });
}

TEST_F(HeadlessTest, BerfermKeepsItsKillPoseAndItsShadowRegistersIt)
{
    expectLoads<Berferm>({
        {u"image\\action\\berferm\\berferm_stand.kte", 128, 6, true},
        {u"image\\action\\berferm\\berferm_move1.kte", 128, 2, true},
        {u"image\\action\\berferm\\berferm_magic.kte", 128, 6, true},
        {u"image\\action\\berferm\\berferm_attack.kte", 128, 8, true},
        {u"image\\action\\berferm\\berferm_kill.kte", 128, 16, false},
        {u"image\\action\\berferm\\blackHoll.ksf", 64, 128, true},
        {u"image\\action\\berferm\\hell_fire.kte", 64, 2, true},
        {u"image\\action\\common\\effect_slash_dark.kte", 64, -1, true},
    });
    // The kill pose comes from the shadow directory and kill.ksf from Berferm's own; both must be
    // in the texture map.
    expectLoads<ShadowBerferm>({
        {u"image\\action\\shadow\\berferm_kill.kte", 128, 16, true},
        {u"image\\action\\berferm\\kill.ksf", 128, 16, true},
    });
}

// A shadow placed after its class's preload reads nothing: it builds its
// circle and its effects over the pictures the preload registered.
template <typename Fighter>
void expectPlacedAfterPreload()
{
    // Shared by both fighters: what the first registers here is what the second has to find.
    FakeWorld world;
    Fighter preload(LEVEL_NORMAL);
    preload.owner = &world;
    preload.loadAll();
    // The count taken after the preload is the baseline; a single further read by the placed
    // fighter would raise it.
    const size_t reads = world.reads.size();
    Fighter placed(LEVEL_NORMAL);
    placed.owner = &world;
    // loadAnimations is called in place of loadAll, since it is the step that must manage with
    // registered pictures.
    placed.loadAnimations();
    placed.onReset();
    EXPECT_EQ(world.reads.size(), reads);
    ASSERT_NE(placed.magicCircle, nullptr);
    // Comes after the circle's ASSERT, so magic is not started on a fighter that failed to get
    // one.
    placed.startMagic(0, 0, 1, 30);
    EXPECT_TRUE(placed.has(MS_MAGIC));
}

TEST_F(HeadlessTest, AShadowPlacedAfterThePreloadHasItsCircleFromTheTextureMap)
{
    // A failed ASSERT in the helper returns from the helper alone, so the second class is still
    // tried.
    expectPlacedAfterPreload<ShadowBlood>();
    expectPlacedAfterPreload<ShadowBerferm>();
}

}  // namespace
}  // namespace morva::test
