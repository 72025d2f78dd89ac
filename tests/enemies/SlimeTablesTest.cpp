/*
 * Pins down fixed facts about the slimes and the enemy registry: hit points for each level, body
 * values, drops, pictures, and the class each number builds. The parameterised tests are tables
 * whose rows hold a maker; each run builds a fresh enemy and compares it with its row. Registry
 * tests fill a factories table through registerEnemies() and look makers up by number. Tests that
 * drop or load something set owner to a fake world first, because the results are read back from
 * that world.
 */
#include "action/obj/Cherry.h"
#include "action/obj/EvilSpirit.h"
#include "action/obj/ObjectIds.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "enemies/EnemyRegistry.h"
#include "enemies/bosses/ShadowMelfy.h"
#include "enemies/bosses/ShadowMilfy.h"
#include "enemies/ordinary/DummyFlower.h"
#include "enemies/ordinary/KillerBee.h"
#include "enemies/ordinary/KillerBeePurple.h"
#include "enemies/ordinary/KillerBeeRed.h"
#include "enemies/ordinary/RedSnake.h"
#include "enemies/ordinary/Centipede.h"
#include "enemies/ordinary/CentipedeBlue.h"
#include "enemies/ordinary/Wolf.h"
#include "enemies/ordinary/WolfDark.h"
#include "enemies/ordinary/MudManTypeS.h"
#include "enemies/ordinary/MudManTypeS2.h"
#include "enemies/ordinary/MudMan.h"
#include "enemies/ordinary/MudManBlue.h"
#include "enemies/ordinary/Slime1.h"
#include "enemies/ordinary/Slime2.h"
#include "enemies/ordinary/SlimeDefinitions.h"
#include "enemies/ordinary/SlimeRed.h"
#include "enemies/ordinary/SlimeYellow.h"
#include "enemies/ordinary/Snake.h"
#include "enemies/ordinary/TrapGenerator.h"
#include "enemies/ordinary/TrapNeedle.h"
#include "enemies/ordinary/TrapNeedleR.h"
#include "tests/action/WorldDoubles.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <typeinfo>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::action::obj::enemy::Enemy;
using Maker = std::function<std::unique_ptr<Enemy>(int32_t)>;

// T must derive from Enemy and be constructible from a level alone. The lambda captures nothing,
// so a row can keep it and get a new object from each call.
template <typename T>
Maker make()
{
    return [](int32_t level) -> std::unique_ptr<Enemy> { return std::make_unique<T>(level); };
}

// An hp of 0 has a second meaning: the level is none of the five known ones, so the reset is
// expected to leave defence untouched.
struct LevelCase {
    const char* name;
    Maker maker;
    int32_t level;
    int32_t hp;
};

class SlimeLevelTest : public HeadlessTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SlimeLevelTest, EachLevelSetsItsHitPointsAndNoDefence)
{
    auto slime = GetParam().maker(GetParam().level);
    // A non-zero value is planted first, so that a reset writing 0 can be told from one that
    // writes nothing.
    slime->defence = 9;
    slime->onReset();
    EXPECT_EQ(slime->hp, GetParam().hp);
    EXPECT_EQ(slime->maxHp, GetParam().hp);
    // Defence is cleared only for a known level. The row with level 0x20005 has hp 0, so the
    // planted 9 must survive; an easy Slime1 with hp 20 must end at 0.
    EXPECT_EQ(slime->defence, GetParam().hp == 0 ? 9 : 0);
    EXPECT_EQ(slime->mode, enemy::MODE_WAIT);
}

// Slime1, SlimeRed and SlimeYellow share the values 1, 20, 35, 70 and 210, while Slime2 has 1, 10,
// 30, 100 and 200. The last two rows pass levels outside the five, one of them 0, and expect no
// hit points.
INSTANTIATE_TEST_SUITE_P(
    Slimes, SlimeLevelTest,
    ::testing::Values(
        LevelCase{"slime1OneHit", make<enemy::Slime1>(), LEVEL_ONE_HIT, 1},
        LevelCase{"slime1Easy", make<enemy::Slime1>(), LEVEL_EASY, 20},
        LevelCase{"slime1Normal", make<enemy::Slime1>(), LEVEL_NORMAL, 35},
        LevelCase{"slime1Hard", make<enemy::Slime1>(), LEVEL_HARD, 70},
        LevelCase{"slime1Nightmare", make<enemy::Slime1>(), LEVEL_NIGHTMARE, 210},
        LevelCase{"slime2OneHit", make<enemy::Slime2>(), LEVEL_ONE_HIT, 1},
        LevelCase{"slime2Easy", make<enemy::Slime2>(), LEVEL_EASY, 10},
        LevelCase{"slime2Normal", make<enemy::Slime2>(), LEVEL_NORMAL, 30},
        LevelCase{"slime2Hard", make<enemy::Slime2>(), LEVEL_HARD, 100},
        LevelCase{"slime2Nightmare", make<enemy::Slime2>(), LEVEL_NIGHTMARE, 200},
        LevelCase{"redOneHit", make<enemy::SlimeRed>(), LEVEL_ONE_HIT, 1},
        LevelCase{"redEasy", make<enemy::SlimeRed>(), LEVEL_EASY, 20},
        LevelCase{"redNormal", make<enemy::SlimeRed>(), LEVEL_NORMAL, 35},
        LevelCase{"redHard", make<enemy::SlimeRed>(), LEVEL_HARD, 70},
        LevelCase{"redNightmare", make<enemy::SlimeRed>(), LEVEL_NIGHTMARE, 210},
        LevelCase{"yellowOneHit", make<enemy::SlimeYellow>(), LEVEL_ONE_HIT, 1},
        LevelCase{"yellowEasy", make<enemy::SlimeYellow>(), LEVEL_EASY, 20},
        LevelCase{"yellowNormal", make<enemy::SlimeYellow>(), LEVEL_NORMAL, 35},
        LevelCase{"yellowHard", make<enemy::SlimeYellow>(), LEVEL_HARD, 70},
        LevelCase{"yellowNightmare", make<enemy::SlimeYellow>(), LEVEL_NIGHTMARE, 210},
        LevelCase{"slime1OutsideTheFive", make<enemy::Slime1>(), 0x20005, 0},
        LevelCase{"yellowOutsideTheFive", make<enemy::SlimeYellow>(), 0, 0}),
    RowName());

struct BodyCase {
    const char* name;
    Maker maker;
    int32_t walkSpeed;
    int32_t jumpPower;
};

class SlimeBodyTest : public HeadlessTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(SlimeBodyTest, TheConstructorStoresTheSharedBodyAndItsOwnSpeeds)
{
    // Neither onReset() nor loadAll() runs before the checks, so each value has to come from the
    // constructor.
    auto slime = GetParam().maker(LEVEL_NORMAL);
    EXPECT_EQ(slime->walkSpeed, GetParam().walkSpeed);
    EXPECT_EQ(slime->jumpPower, GetParam().jumpPower);
    EXPECT_EQ(slime->gravity, 4);
    EXPECT_EQ(slime->jumpHoldFrames, 4);
    EXPECT_EQ(slime->invincibleFrames, 30);
    // The same 70 by 50 range decides when an approaching slime attacks: the timeline tests put
    // the player at 270, 150 for a slime at 200, 200 and expect the attack there.
    EXPECT_EQ(slime->searchRangeX, 70);
    EXPECT_EQ(slime->searchRangeY, 50);
    ASSERT_EQ(slime->hitRects.size(), 1U);
    const HitRect hit = slime->hitRects[0];
    EXPECT_EQ(hit.offsetX, 2);
    EXPECT_EQ(hit.offsetY, 3);
    EXPECT_EQ(hit.left, -13);
    EXPECT_EQ(hit.bottom, 10);
    EXPECT_EQ(slime->bodyRect.top, -10);
    EXPECT_EQ(slime->footRect.offsetY, 15);
    EXPECT_EQ(slime->footRect.bottom, 0);
    EXPECT_EQ(slime->kind, KIND_ENEMY);
    // Slimes start facing left. The timeline tests rely on it: Slime1's strike and SlimeYellow's
    // first bullet go left although the player stands on the right.
    EXPECT_FALSE(slime->facingRight);
}

INSTANTIATE_TEST_SUITE_P(Slimes, SlimeBodyTest,
                         ::testing::Values(BodyCase{"slime1", make<enemy::Slime1>(), 1, 2},
                                           BodyCase{"slime2", make<enemy::Slime2>(), 1, 2},
                                           BodyCase{"red", make<enemy::SlimeRed>(), 2, 3},
                                           BodyCase{"yellow", make<enemy::SlimeYellow>(), 1, 2}),
                         RowName());

struct IdCase {
    const char* name;
    int32_t id;
    // A type_info can't be copied, so the row holds a pointer. The object that typeid refers to
    // lives until the program ends, which keeps the pointer valid.
    const std::type_info* type;
};

class EnemyFactoryTest : public HeadlessTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(EnemyFactoryTest, EveryRegisteredNumberBuildsItsClassAtTheGivenLevel)
{
    WorldFactories factories;
    enemy::registerEnemies(factories);
    const auto maker = factories.enemies.find(GetParam().id);
    ASSERT_NE(maker, factories.enemies.end());
    // The hard level is passed so that a maker that ignored its argument and used the normal level
    // would fail the level check below.
    auto made = maker->second(LEVEL_HARD);
    ASSERT_NE(made, nullptr);
    // typeid on the object gives its own class, not Enemy, and the match is exact. That matters
    // for Snake and RedSnake, where one derives from the other.
    EXPECT_EQ(typeid(*made), *GetParam().type);
    EXPECT_EQ(made->level, LEVEL_HARD);
}

// Six trap numbers share TrapGenerator, so this table can't tell them apart;
// EachTurretNumberMakesItsType does that by shot speed. The two needle strips are absent because
// they ignore the level and would fail the LEVEL_HARD check.
INSTANTIATE_TEST_SUITE_P(Ids, EnemyFactoryTest,
                         ::testing::Values(IdCase{"slime1", SLIME1, &typeid(enemy::Slime1)},
                                           IdCase{"slime2", SLIME2, &typeid(enemy::Slime2)},
                                           IdCase{"yellow", SLIME_YELLOW, &typeid(enemy::SlimeYellow)},
                                           IdCase{"red", SLIME_RED, &typeid(enemy::SlimeRed)},
                                           IdCase{"bee", KILLER_BEE, &typeid(enemy::KillerBee)},
                                           IdCase{"beePurple", KILLER_BEE_PURPLE, &typeid(enemy::KillerBeePurple)},
                                           IdCase{"beeRed", KILLER_BEE_RED, &typeid(enemy::KillerBeeRed)},
                                           IdCase{"snake", SNAKE, &typeid(enemy::Snake)},
                                           IdCase{"snakeRed", SNAKE_RED, &typeid(enemy::RedSnake)},
                                           IdCase{"centipede", CENTIPEDE, &typeid(enemy::Centipede)},
                                           IdCase{"centipedeBlue", CENTIPEDE_BLUE, &typeid(enemy::CentipedeBlue)},
                                           IdCase{"wolf", WOLF, &typeid(enemy::Wolf)},
                                           IdCase{"wolfDark", WOLF_DARK, &typeid(enemy::WolfDark)},
                                           IdCase{"mudManTypeS", MAGICIAN_MUD_MAN, &typeid(enemy::MudManTypeS)},
                                           IdCase{"mudManTypeS2", MAGICIAN_MUD_MAN2, &typeid(enemy::MudManTypeS2)},
                                           IdCase{"mudMan", MAGICIAN_MUD_MAN_small, &typeid(enemy::MudMan)},
                                           IdCase{"mudManBlue", MAGICIAN_MUD_MAN_small_BLUE, &typeid(enemy::MudManBlue)},
                                           IdCase{"flower", DUMMY_FLOWER, &typeid(enemy::DummyFlower)},
                                           IdCase{"trapLU", EID_TRAP_LU, &typeid(enemy::TrapGenerator)},
                                           IdCase{"trapU", EID_TRAP_U, &typeid(enemy::TrapGenerator)},
                                           IdCase{"trapRU", EID_TRAP_RU, &typeid(enemy::TrapGenerator)},
                                           IdCase{"trapL", EID_TRAP_L, &typeid(enemy::TrapGenerator)},
                                           IdCase{"trapR", EID_TRAP_, &typeid(enemy::TrapGenerator)},
                                           IdCase{"trapD", EID_TRAP_D, &typeid(enemy::TrapGenerator)},
                                           IdCase{"shadow_melfy", EID_SHADOW_MELFY, &typeid(ShadowMelfy)},
                                           IdCase{"shadow_milfy", EID_SHADOW_MILFY, &typeid(ShadowMilfy)}),
                         RowName());

// Numbers no enemy class will ever have: gaps in the number table, past its
// end, and below it.
constexpr int32_t kNumbersWithoutAClass[] = {15, 56, -1};

TEST(EnemyRegistryTest, NoNumberWithoutAClassIsRegistered)
{
    WorldFactories factories;
    enemy::registerEnemies(factories);
    for (const int32_t id : kNumbersWithoutAClass) {
        EXPECT_EQ(factories.enemies.count(id), 0U) << id;
    }
    // 0 is checked apart from the array because the world treats it differently: getEnemy(0)
    // returns null, while the array's numbers make it throw.
    EXPECT_EQ(factories.enemies.count(0), 0U) << "0 is an empty cell";
}

// A strip takes no level: it is made at the normal one whatever the stage's.
TEST(EnemyRegistryTest, TheStripsAreMadeAtTheNormalLevel)
{
    WorldFactories factories;
    enemy::registerEnemies(factories);
    for (const int32_t id : {EID_TRAP_NEEDLE, EID_TRAP_NEEDLE_REVERSE}) {
        auto made = factories.enemies.at(id)(LEVEL_HARD);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->level, LEVEL_NORMAL) << id;
        // Comparing two truth values checks both directions. For EID_TRAP_NEEDLE this line wants
        // true and the next false; for the reverse strip the answers swap.
        EXPECT_EQ(typeid(*made) == typeid(enemy::TrapNeedle), id == EID_TRAP_NEEDLE);
        EXPECT_EQ(typeid(*made) == typeid(enemy::TrapNeedleR), id == EID_TRAP_NEEDLE_REVERSE);
    }
}

// Each turret number makes the type it stands for: its shots' direction.
TEST_F(HeadlessTest, EachTurretNumberMakesItsType)
{
    WorldFactories factories;
    enemy::registerEnemies(factories);
    // Horizontal and vertical shot speed in the order of the turret numbers, which must be
    // consecutive. EID_TRAP_LU + 2 reads index 2, so 5 and -10. A number added to the range needs
    // an entry here too, since the index isn't range checked.
    const std::vector<std::pair<int32_t, int32_t>> speeds{{-5, -10}, {0, -5}, {5, -10}, {-5, 0}, {5, 0}, {0, 5}};
    for (int32_t id = EID_TRAP_LU; id <= EID_TRAP_D; ++id) {
        auto made = factories.enemies.at(id)(LEVEL_NORMAL);
        const auto& turret = dynamic_cast<const enemy::TrapGenerator&>(*made);
        EXPECT_EQ(std::make_pair(turret.shotVx, turret.shotVy), speeds[static_cast<size_t>(id - EID_TRAP_LU)]) << id;
    }
}

TEST(EnemyRegistryTest, EveryRegisteredMakerBuilds)
{
    WorldFactories factories;
    enemy::registerEnemies(factories);
    // The loop runs over what is registered rather than over a list of numbers, so a newly added
    // enemy is covered with no change here.
    for (const auto& [id, maker] : factories.enemies) {
        EXPECT_NE(maker(LEVEL_NORMAL), nullptr) << id;
    }
}

TEST_F(HeadlessTest, TheWorldRaisesForANumberWithoutAClass)
{
    WorldRig rig;
    rig.factories.enemies.clear();
    enemy::registerEnemies(rig.factories);
    EXPECT_NE(rig.world.getEnemy(SLIME1), nullptr);
    // Three outcomes are kept apart: a known number gives an object, 0 gives null without an
    // error, and a number with no class throws.
    EXPECT_EQ(rig.world.getEnemy(0), nullptr);
    for (const int32_t id : kNumbersWithoutAClass) {
        EXPECT_THROW(rig.world.getEnemy(id), kolt::excp::IllegalArgumentException) << id;
    }
}

// The 32-bit draw whose percentage is n.
uint32_t drawFor(int32_t n) { return static_cast<uint32_t>(((uint64_t{static_cast<uint32_t>(n)} << 32) + 99) / 100); }

struct DropCase {
    const char* name;
    Maker maker;
    int32_t draw;
    bool cherry;
    int32_t spirit;
};

class SlimeDropTest : public HeadlessTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(SlimeDropTest, ADeathDropsACherryBelowTheThresholdAndItsSpirit)
{
    FakeWorld world;
    // loadAll() is not called in this test, so the pictures for both drops are put into the world
    // by hand before die().
    world.registerTexture(kolt::KString(u"image\\action\\item\\cherry.kte"), std::make_unique<FakePicture>(22, 20, -1));
    world.registerTexture(kolt::KString(EvilSpirit::IMAGE), std::make_unique<FakePicture>(32, 32, 16));
    // drawFor() rounds n * 2^32 / 100 up to the smallest draw that counts as n per cent. For 10
    // that is 429496730, which times 100 is just over 10 * 2^32; one less would count as 9. It
    // must be queued before die().
    headless().random().push(drawFor(GetParam().draw));
    auto slime = GetParam().maker(LEVEL_NORMAL);
    slime->owner = &world;
    slime->x = 300;
    slime->y = 200;
    slime->die();
    ASSERT_EQ(world.healItems.size(), GetParam().cherry ? 1U : 0U);
    if (GetParam().cherry) {
        EXPECT_EQ(world.healItems[0]->x, 300);
        EXPECT_EQ(world.healItems[0]->y, 190);
        EXPECT_EQ(world.healItems[0]->life, Cherry::DROP_LIFE);
    }
    ASSERT_EQ(world.spirits.size(), 1U);
    EXPECT_EQ(world.spirits[0]->value, GetParam().spirit);
    EXPECT_EQ(world.spirits[0]->x, 300);
    EXPECT_EQ(world.spirits[0]->y, 200);
}

// Draws of 9 and 10 lie on either side of the threshold for Slime1, Slime2 and SlimeYellow, which
// fixes it at 10. SlimeRed is tried at the two ends, 0 and 99. The spirit's value is the same with
// or without a cherry.
INSTANTIATE_TEST_SUITE_P(Draws, SlimeDropTest,
                         ::testing::Values(DropCase{"slime1Nine", make<enemy::Slime1>(), 9, true, 20},
                                           DropCase{"slime1Ten", make<enemy::Slime1>(), 10, false, 20},
                                           DropCase{"slime2Nine", make<enemy::Slime2>(), 9, true, 1000},
                                           DropCase{"slime2Ten", make<enemy::Slime2>(), 10, false, 1000},
                                           DropCase{"redZero", make<enemy::SlimeRed>(), 0, true, 20},
                                           DropCase{"redNinetyNine", make<enemy::SlimeRed>(), 99, false, 20},
                                           DropCase{"yellowNine", make<enemy::SlimeYellow>(), 9, true, 30},
                                           DropCase{"yellowTen", make<enemy::SlimeYellow>(), 10, false, 30}),
                         RowName());

TEST_F(HeadlessTest, AFailingDrawPlacesNoCherry)
{
    FakeWorld world;
    headless().random().pushFailure();
    enemy::Slime1 slime(LEVEL_NORMAL);
    slime.owner = &world;
    // dropItem() is called directly, without die(), to show that the exception leaves it and that
    // no cherry was added before the draw failed.
    EXPECT_THROW(slime.dropItem(), kolt::excp::Exception);
    EXPECT_TRUE(world.healItems.empty());
}

// A world that notes which reader each picture went through.
class ReaderWorld : public FakeWorld {
public:
    // Notes the path, then lets the base class's readPicture() supply the picture, so the set is
    // what tells the two readers apart.
    std::unique_ptr<IPicture> readPlainPicture(const kolt::KString& path, int32_t cellWidth, int32_t cellHeight,
                                               int32_t frameCount) override
    {
        plain.insert(path.toUtf8());
        return FakeWorld::readPicture(path, cellWidth, cellHeight, frameCount);
    }
    std::set<std::string> plain;
};

class SlimeSheetTest : public HeadlessTest, public ::testing::WithParamInterface<BodyCase> {};

// A slime's sheets show every pixel; its single effect pictures take their
// top-left pixel as see-through.
TEST_P(SlimeSheetTest, SheetsAreReadPlainAndEffectsSeeThrough)
{
    ReaderWorld world;
    auto slime = GetParam().maker(LEVEL_NORMAL);
    slime->owner = &world;
    slime->loadAll();
    // What is left after taking the plain paths away from all the reads must have gone through the
    // other reader.
    std::set<std::string> seeThrough;
    for (const auto& path : world.reads) {
        if (world.plain.count(path.toUtf8()) == 0) {
            seeThrough.insert(path.toUtf8());
        }
    }
    for (const char16_t* sheet : {slime->getStandImage(), slime->getDamageImage(), slime->getAttackImage()}) {
        EXPECT_EQ(world.plain.count(kolt::KString(sheet).toUtf8()), 1u) << kolt::KString(sheet).toUtf8();
    }
    EXPECT_EQ(world.plain.count(kolt::KString(enemy::SHOCK_IMAGE).toUtf8()), 0u);
    // Working from the leftover paths also catches a wrongly read sheet that none of the three
    // getters above names.
    for (const auto& path : seeThrough) {
        EXPECT_TRUE(path.find("effect_shock") != std::string::npos || path.find("slime_bullet") != std::string::npos)
            << path << " is a sheet read see-through";
    }
}

INSTANTIATE_TEST_SUITE_P(Slimes, SlimeSheetTest,
                         ::testing::Values(BodyCase{"slime1", make<enemy::Slime1>(), 1, 2},
                                           BodyCase{"slime2", make<enemy::Slime2>(), 1, 2},
                                           BodyCase{"red", make<enemy::SlimeRed>(), 2, 3},
                                           BodyCase{"yellow", make<enemy::SlimeYellow>(), 1, 2}),
                         RowName());

TEST_F(HeadlessTest, TwoSlimesShareTheTexturesTheFirstRegistered)
{
    FakeWorld world;
    enemy::SlimeYellow first(LEVEL_NORMAL);
    enemy::SlimeYellow second(LEVEL_NORMAL);
    first.owner = &world;
    second.owner = &world;
    first.loadAll();
    // By now the first slime has registered the textures; the second is expected to find them
    // there rather than to bring its own.
    second.loadAll();
    IPicture* body = world.findTexture(kolt::KString(u"image\\action\\enemy\\slime_yellow.kte"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getCellWidth(), 64);
    EXPECT_EQ(body->getFrameCount(), 4);
    EXPECT_EQ(world.findTexture(kolt::KString(u"image\\action\\enemy\\slime_yellow_damage.kte"))->getFrameCount(), 1);
    EXPECT_EQ(world.findTexture(kolt::KString(u"image\\action\\enemy\\slime_yellow_attack.kte"))->getFrameCount(), 2);
    EXPECT_NE(world.findTexture(kolt::KString(enemy::SHOCK_IMAGE)), nullptr);
    EXPECT_NE(world.findTexture(kolt::KString(enemy::SLIME_BULLET_IMAGE)), nullptr);
    // Equal pointers show one shared picture. The shock animations compared last must be separate
    // objects, so that playing one can't advance the other.
    EXPECT_EQ(first.standAnimation->getPicture(), second.standAnimation->getPicture());
    EXPECT_EQ(first.walkAnimation->getPicture(), body);
    ASSERT_NE(second.bulletAnimation, nullptr);
    EXPECT_EQ(second.bulletAnimation->getPicture(), world.findTexture(kolt::KString(enemy::SLIME_BULLET_IMAGE)));
    EXPECT_NE(second.shockAnimation.get(), first.shockAnimation.get());
}

}  // namespace
}  // namespace morva::test
