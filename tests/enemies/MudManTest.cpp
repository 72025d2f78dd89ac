/*
 * Exercises the mud man family: hit points by level, the choice between punching, walking and
 * burrowing, the whole burrow cycle, and what each kind leaves behind. Most tests take a ready
 * enemy from placed() and call think() with the player's position, then read its mode, burrowState
 * and the attacks gathered in the world. The physics step is not run, so the movement seen here
 * comes from think() alone. A test either queues the one draw it expects or queues a failure,
 * which turns an unexpected draw into an exception.
 */
#include "action/obj/Cherry.h"
#include "action/obj/EvilSpirit.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectIds.h"
#include "action/obj/Slash.h"
#include "classlib/excp/Exception.h"
#include "enemies/ordinary/MudMan.h"
#include "enemies/ordinary/MudManBlue.h"
#include "enemies/ordinary/MudManDefinitions.h"
#include "enemies/ordinary/MudManTypeS.h"
#include "enemies/ordinary/MudManTypeS2.h"
#include "records/data/PlayerData.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using enemy::MODE_APPROACH;
using enemy::MODE_ATTACK;
using enemy::MODE_COOL_DOWN;
using enemy::MudMan;
using MudMaker = std::function<std::unique_ptr<MudMan>(int32_t)>;

// The lambda names its return type so that it yields a MudMan pointer whatever T is; the tests
// then reach MudMan members such as burrowState and onReset() for each kind.
template <typename T>
MudMaker make()
{
    return [](int32_t level) -> std::unique_ptr<MudMan> { return std::make_unique<T>(level); };
}

// The 32-bit draw whose percentage is n.
uint32_t drawFor(int32_t n) { return static_cast<uint32_t>(((uint64_t{static_cast<uint32_t>(n)} << 32) + 99) / 100); }

// Unlike a table with all levels in one row, each row here holds a single pair of class and level,
// so a failure points at one combination.
struct MudLevelCase {
    const char* name;
    MudMaker maker;
    int32_t level;
    int32_t hp;
};

class MudManLevelTest : public HeadlessTest, public ::testing::WithParamInterface<MudLevelCase> {};

TEST_P(MudManLevelTest, EachLevelSetsItsHitPoints)
{
    auto mud = GetParam().maker(GetParam().level);
    mud->onReset();
    EXPECT_EQ(mud->hp, GetParam().hp);
    EXPECT_EQ(mud->maxHp, GetParam().hp);
}

// MudMan, MudManBlue and MudManTypeS rows together spell out one rising scale from 500 to 1500.
// MudManTypeS2 stands apart with 1500 at the lowest, middle and highest level alike.
INSTANTIATE_TEST_SUITE_P(MudMen, MudManLevelTest,
                         ::testing::Values(MudLevelCase{"oneHit", make<enemy::MudMan>(), LEVEL_ONE_HIT, 500},
                                           MudLevelCase{"easy", make<enemy::MudManBlue>(), LEVEL_EASY, 700},
                                           MudLevelCase{"normal", make<enemy::MudManTypeS>(), LEVEL_NORMAL, 1000},
                                           MudLevelCase{"hard", make<enemy::MudMan>(), LEVEL_HARD, 1300},
                                           MudLevelCase{"nightmare", make<enemy::MudMan>(), LEVEL_NIGHTMARE, 1500},
                                           MudLevelCase{"s2OneHit", make<enemy::MudManTypeS2>(), LEVEL_ONE_HIT, 1500},
                                           MudLevelCase{"s2Normal", make<enemy::MudManTypeS2>(), LEVEL_NORMAL, 1500},
                                           MudLevelCase{"s2Nightmare", make<enemy::MudManTypeS2>(), LEVEL_NIGHTMARE, 1500}),
                         RowName());

class MudManTest : public HeadlessTest {
protected:
    // Builds an enemy that is ready to decide, at y 400 and on LEVEL_NORMAL. The owner comes first
    // because loading goes through it, and the flags and mode come after onReset() so that they
    // hold whatever the reset leaves behind. The world belongs to the fixture and outlives the
    // returned enemy, which points back to it.
    template <typename T>
    std::unique_ptr<T> placed(int32_t x = 300)
    {
        auto mud = std::make_unique<T>(LEVEL_NORMAL);
        mud->owner = &world;
        mud->loadAll();
        mud->loadAnimations();
        mud->x = x;
        mud->y = 400;
        mud->onReset();
        mud->setFlags(MS_STAND);
        mud->mode = MODE_APPROACH;
        return mud;
    }
    FakeWorld world;
};

// Reads a mud man that has only been constructed, with no owner, loading or reset, so these values
// must come from the constructor.
TEST_F(MudManTest, TheBodyHasThreeHitRectanglesAndTheBurrowRange)
{
    enemy::MudMan mud(LEVEL_NORMAL);
    ASSERT_EQ(mud.hitRects.size(), 3u);
    EXPECT_EQ(mud.hitRects[1].offsetX, 22);
    EXPECT_EQ(mud.hitRects[2].left, -53);
    EXPECT_EQ(mud.bodyRect.top, -61);
    EXPECT_EQ(mud.footRect.offsetY, 64);
    EXPECT_EQ(mud.gravity, 15);
    EXPECT_EQ(mud.attackRangeX, 576);
    EXPECT_EQ(mud.searchRangeY, 50);
    EXPECT_EQ(mud.burrowState, MudMan::BURROW_DECIDING);
}

// Whole pictures without a see-through colour; only the punch spark keys.
TEST_F(MudManTest, ItsPicturesAreWholeAndPlain)
{
    class Plain : public FakeWorld {
    public:
        // Notes which paths are asked for as plain pictures, then passes the request on to the
        // ordinary fake loader, so loading succeeds as usual. A picture read the other way leaves
        // no entry, and that is how the punch spark is told apart.
        std::unique_ptr<IPicture> readPlainPicture(const kolt::KString& path, int32_t w, int32_t h, int32_t n) override
        {
            plain.push_back(path.toUtf8());
            return FakeWorld::readPicture(path, w, h, n);
        }
        std::vector<std::string> plain;
    } plainWorld;
    enemy::MudManTypeS mud(LEVEL_NORMAL);
    mud.owner = &plainWorld;
    mud.loadAll();
    EXPECT_NE(std::find(plainWorld.plain.begin(), plainWorld.plain.end(), "image\\action\\enemy\\doro.kte"),
              plainWorld.plain.end());
    EXPECT_EQ(std::find(plainWorld.plain.begin(), plainWorld.plain.end(), "image\\action\\enemy\\punch.kte"),
              plainWorld.plain.end());
    EXPECT_EQ(plainWorld.findTexture(kolt::KString(u"image\\action\\enemy\\doro_atk.kte"))->getFrameCount(), -1);
}

// dx and dy are the player's offset from the mud man at (300, 400). mode and state are what a
// single think() must leave behind.
struct DecideCase {
    const char* name;
    int32_t dx;
    int32_t dy;
    int32_t draw;  // -1: nothing may be drawn
    int32_t mode;
    int32_t state;
};

class MudManDecideTest : public MudManTest, public ::testing::WithParamInterface<DecideCase> {};

TEST_P(MudManDecideTest, ADecidingMudManPunchesWalksOrBurrows)
{
    auto mud = placed<enemy::MudMan>();
    if (GetParam().draw >= 0) {
        headless().random().push(drawFor(GetParam().draw));
    } else {
        headless().random().pushFailure();  // a draw would raise
    }
    mud->think(300 + GetParam().dx, 400 + GetParam().dy);
    EXPECT_EQ(mud->mode, GetParam().mode);
    EXPECT_EQ(mud->burrowState, GetParam().state);
    if (GetParam().state == MudMan::BURROW_SINKING) {
        EXPECT_TRUE(mud->frozen);
        EXPECT_TRUE(mud->gravitySuspended);
        EXPECT_EQ(mud->motionFlags, MS_STAND);
        // savedY keeps the height of the ground it sank from; the end of the rise brings it back
        // there and sets the field to 0.
        EXPECT_EQ(mud->savedY, 400);
        // The other enemy stands on the very same spot, so a miss cannot be put down to distance.
        enemy::MudMan other(LEVEL_NORMAL);
        other.x = mud->x;
        other.y = mud->y;
        EXPECT_FALSE(mud->checkHit(other)) << "it cannot be hit under ground";
    }
}

// The rows sit on the borders of the decision. At the same height 100 px means a punch and 101 a
// burrow, both without a draw. With dx 90 and dy -60 the player is near enough sideways but beyond
// the vertical range of 50, and only then is a draw made: 49 walks, 50 burrows. 577 is one past
// the attack range of 576, so it stays undecided.
INSTANTIATE_TEST_SUITE_P(
    Distances, MudManDecideTest,
    ::testing::Values(DecideCase{"punchAtAHundred", 100, 0, -1, MODE_ATTACK, MudMan::BURROW_DECIDING},
                      DecideCase{"burrowAtAHundredAndOne", 101, 0, -1, MODE_APPROACH, MudMan::BURROW_SINKING},
                      DecideCase{"burrowAtOneTwenty", -120, 200, -1, MODE_APPROACH, MudMan::BURROW_SINKING},
                      DecideCase{"walkOnFortyNine", 90, -60, 49, MODE_APPROACH, MudMan::BURROW_WALKING},
                      DecideCase{"burrowOnFifty", 90, -60, 50, MODE_APPROACH, MudMan::BURROW_SINKING},
                      DecideCase{"outOfRange", 577, 0, -1, MODE_APPROACH, MudMan::BURROW_DECIDING}),
    RowName());

TEST_F(MudManTest, AFailingDrawRaisesTheRandomSourcesMessage)
{
    auto mud = placed<enemy::MudMan>();
    headless().random().pushFailure();
    try {
        // This is the offset (90, -60) from the table above, the one position there that asks for
        // a draw.
        mud->think(390, 340);
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(u"乱数生成に失敗しました。"));
    }
}

// A MudMan travelling toward a player at x 100 stops at 197..199 and waits
// out its 180 updates; then it rises with an uppercut in every update.
TEST_F(MudManTest, TheBurrowStopsAtTheLeftBoundRisesAndCoolsDown)
{
    auto mud = placed<enemy::MudMan>(400);
    mud->think(100, 400);
    ASSERT_EQ(mud->burrowState, MudMan::BURROW_SINKING);
    int32_t sinking = 0;
    // The second condition in each of these loops only keeps a stuck state from hanging the test;
    // the count checked afterwards would then be wrong and fail.
    while (mud->burrowState == MudMan::BURROW_SINKING && sinking < 1000) {
        mud->think(100, 400);
        ++sinking;
    }
    // The count fits one pixel per update: 400 + 233 = 633, the first height past 632.
    EXPECT_EQ(sinking, 233) << "from y 400 to past 632";
    int32_t travelling = 0;
    while (mud->burrowState == MudMan::BURROW_TRAVELLING && travelling < 1000) {
        mud->think(100, 400);
        ++travelling;
    }
    // The trip from x 400 happens inside these 181 updates, so the 180 updates of waiting run from
    // the start of the travel and not from the arrival.
    EXPECT_EQ(travelling, 181);
    EXPECT_GE(mud->x, 197);
    EXPECT_LE(mud->x, 199);
    EXPECT_FALSE(mud->facingRight);
    // Emptying the list lets the check below compare its size directly with the number of rising
    // updates.
    world.enemyAttacks.clear();
    int32_t rising = 0;
    while (mud->mode == MODE_APPROACH && rising < 1000) {
        mud->think(100, 400);
        ++rising;
    }
    EXPECT_EQ(mud->mode, MODE_COOL_DOWN);
    EXPECT_EQ(mud->y, 400);
    EXPECT_EQ(mud->savedY, 0);
    EXPECT_FALSE(mud->frozen);
    EXPECT_EQ(mud->burrowState, MudMan::BURROW_WALKING);
    // One uppercut for each update, counting the last one, in which the mode changes to cooling
    // down.
    EXPECT_EQ(world.enemyAttacks.size(), static_cast<size_t>(rising));
    const AttackObject& uppercut = *world.enemyAttacks.front();
    EXPECT_EQ(uppercut.attribute, 2);
    EXPECT_EQ(uppercut.knockbackY, -10);
    EXPECT_EQ(uppercut.stunFrames, 2);
    EXPECT_EQ(uppercut.hitRects[0].bottom, 64);
}

TEST_F(MudManTest, TheGreatMudManTravelsWithoutBoundsAndStrikesWithItsOwnBlows)
{
    auto mud = placed<enemy::MudManTypeS2>(400);
    mud->facingRight = true;
    // Setting the mode by hand skips the decision, and the blow appears in the first update of the
    // attack.
    mud->mode = MODE_ATTACK;
    mud->think(500, 400);
    ASSERT_EQ(world.enemyAttacks.size(), 1u);
    EXPECT_EQ(world.enemyAttacks[0]->hitRects[0].offsetX, 87) << "87 pixels to its right";
    EXPECT_EQ(world.enemyAttacks[0]->attribute, 1);
    EXPECT_EQ(world.enemyAttacks[0]->knockbackY, -1);
    // State and position are again set directly. At x 150 it is already left of the 197 to 199
    // where the ordinary MudMan stopped, and it still moves on by 3 px to 147.
    mud->burrowState = MudMan::BURROW_TRAVELLING;
    mud->x = 150;
    mud->mode = MODE_APPROACH;
    mud->think(0, 400);
    EXPECT_EQ(mud->x, 147);
    mud->burrowState = MudMan::BURROW_RISING;
    mud->savedY = 300;
    mud->think(0, 400);
    // The earlier punch is still in the list, so the newest attack is taken from the back.
    const HitRect up = world.enemyAttacks.back()->hitRects[0];
    EXPECT_EQ(up.offsetX, 6);
    EXPECT_EQ(up.left, -55);
    EXPECT_EQ(up.top, -76);
    EXPECT_EQ(up.bottom, 61);
    EXPECT_EQ(world.enemyAttacks.back()->knockbackX, 11);
}

TEST_F(MudManTest, APunchTakesSevenUpdates)
{
    auto mud = placed<enemy::MudMan>();
    mud->mode = MODE_ATTACK;
    int32_t updates = 0;
    while (mud->mode == MODE_ATTACK && updates < 20) {
        // The player is 50 px to the left, which is why the blow sits at -87 where the test above
        // had 87. Seven updates produce a single attack, not one each as the uppercut does.
        mud->think(250, 400);
        ++updates;
    }
    EXPECT_EQ(updates, 7);
    EXPECT_EQ(mud->mode, MODE_COOL_DOWN);
    ASSERT_EQ(world.enemyAttacks.size(), 1u);
    EXPECT_EQ(world.enemyAttacks[0]->hitRects[0].offsetX, -87);
    EXPECT_EQ(world.enemyAttacks[0]->power, 10);
    EXPECT_TRUE(mud->has(MS_ATTACK));
}

// A hit taken below a third of the hit points sends it back to deciding;
// the smaller kinds are thrown off the ground by every hit.
TEST_F(MudManTest, AHitBelowAThirdSendsItBackToDeciding)
{
    auto mud = placed<enemy::MudMan>();
    mud->burrowState = MudMan::BURROW_WALKING;
    // The limit is compared with the hit points before the blow. This hit takes 1000 down to 100,
    // yet the state stays at walking; the next one starts from 100, below a third of 1000, and
    // resets it.
    mud->damage(900, 250, 5, 3, 5);
    EXPECT_EQ(mud->hp, 100);
    EXPECT_EQ(mud->burrowState, MudMan::BURROW_WALKING);
    // The blow itself carried 3, so the -1 was put in its place together with the jump flag.
    EXPECT_EQ(mud->knockbackY, -1);
    EXPECT_TRUE(mud->has(MS_JUMP));
    // Clears what the first hit may have left set, so that the second one is taken as a fresh hit.
    mud->clearFlags(MS_DAMAGE | MS_INVINCIBLE);
    mud->damage(10, 250, 5, 3, 5);
    EXPECT_EQ(mud->burrowState, MudMan::BURROW_DECIDING);
    auto great = placed<enemy::MudManTypeS2>();
    great->damage(10, 250, 5, 3, 5);
    // The great kind keeps the 3 it was struck with and so is not thrown up.
    EXPECT_EQ(great->knockbackY, 3);
}

// spirits is the sum of the values and not the number of spirits, so a row does not depend on how
// the total is split.
struct MudDropCase {
    const char* name;
    MudMaker maker;
    int32_t draw;  // -1: none drawn
    size_t cherries;
    int32_t spirits;
};

class MudManDropTest : public MudManTest, public ::testing::WithParamInterface<MudDropCase> {};

TEST_P(MudManDropTest, EachKindLeavesItsOwnDrops)
{
    // Both pictures a drop may need are registered by hand, because the enemy here is made without
    // loadAll().
    world.registerTexture(kolt::KString(u"image\\action\\item\\cherry.kte"), std::make_unique<FakePicture>(22, 20, -1));
    world.registerTexture(kolt::KString(EvilSpirit::IMAGE), std::make_unique<FakePicture>(32, 32, 16));
    if (GetParam().draw >= 0) {
        headless().random().push(drawFor(GetParam().draw));
    } else {
        headless().random().pushFailure();
    }
    auto mud = GetParam().maker(LEVEL_NORMAL);
    mud->owner = &world;
    mud->x = 300;
    mud->y = 400;
    mud->die();
    EXPECT_EQ(world.healItems.size(), GetParam().cherries);
    int32_t total = 0;
    for (const auto& spirit : world.spirits) {
        total += spirit->value;
    }
    EXPECT_EQ(total, GetParam().spirits);
}

// 74 and 75 mark the edge of the plain kind's cherry, which comes for the 75 draws from 0 to 74.
// The rows with -1 also prove that no draw is made, since one would throw. The 210 is 30 + 40 + 40
// + 50 + 50.
INSTANTIATE_TEST_SUITE_P(Kinds, MudManDropTest,
                         ::testing::Values(MudDropCase{"mudSeventyFour", make<enemy::MudMan>(), 74, 1, 0},
                                           MudDropCase{"mudSeventyFive", make<enemy::MudMan>(), 75, 0, 0},
                                           MudDropCase{"blueAlways", make<enemy::MudManBlue>(), -1, 1, 0},
                                           MudDropCase{"greatAlways", make<enemy::MudManTypeS2>(), -1, 1, 210}),
                         RowName());

// Calls dropSpirit() without die(), so nothing else is dropped. The three arrays are read by the
// same index: the second spirit has value 40 and lies 10 px left of and 10 px below the enemy.
TEST_F(MudManTest, TheGreatMudMansFiveSpiritsComeInOrder)
{
    world.registerTexture(kolt::KString(EvilSpirit::IMAGE), std::make_unique<FakePicture>(32, 32, 16));
    enemy::MudManTypeS2 mud(LEVEL_NORMAL);
    mud.owner = &world;
    mud.x = 300;
    mud.y = 400;
    mud.dropSpirit();
    ASSERT_EQ(world.spirits.size(), 5u);
    const int32_t values[] = {30, 40, 40, 50, 50};
    const int32_t xs[] = {300, 290, 310, 295, 280};
    const int32_t ys[] = {400, 410, 420, 415, 425};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(world.spirits[i]->value, values[i]) << i;
        EXPECT_EQ(world.spirits[i]->x, xs[i]) << i;
        EXPECT_EQ(world.spirits[i]->y, ys[i]) << i;
    }
}

// The scroll lies where the mud man died, once: a game that already holds
// it gets nothing the second time.
TEST_F(MudManTest, TheKeeperLeavesTheScrollOnlyWhileItIsNotOwned)
{
    world.registerTexture(kolt::KString(u"image\\action\\item\\makimono_tenge.kte"),
                          std::make_unique<FakePicture>(32, 32, -1));
    // Ownership of the scroll is read from the player's progress through the world's pointer, so
    // the progress has to be in place before the enemy dies.
    action::data::PlayerData progress;
    world.progress = &progress;
    enemy::MudManTypeS first(LEVEL_NORMAL);
    first.owner = &world;
    first.x = 300;
    first.y = 400;
    first.die();
    ASSERT_EQ(world.specialItems.size(), 1u);
    EXPECT_EQ(world.specialItems[0]->x, 300);
    EXPECT_EQ(world.specialItems[0]->y, 400);
    EXPECT_EQ(world.specialItems[0]->code, ITEM_TENGE_NO_SHO);
    // This kind leaves the scroll alone, with neither a cherry nor spirits beside it.
    EXPECT_TRUE(world.healItems.empty());
    EXPECT_TRUE(world.spirits.empty());
    // Stands for having picked the scroll up; the item itself is not collected in the test.
    progress.RuziSkillJN = true;
    enemy::MudManTypeS second(LEVEL_NORMAL);
    second.owner = &world;
    second.die();
    // The list still holds the first scroll, so a size of 1 means the second death added nothing.
    EXPECT_EQ(world.specialItems.size(), 1u);
}

}  // namespace
}  // namespace morva::test
