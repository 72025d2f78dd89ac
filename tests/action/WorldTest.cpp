/*
 * Drives an ObjectManager through whole updates and single steps, and checks its lists, counters
 * and ownership afterwards. Most tests start from a WorldRig, place enemies, attacks, items or
 * spirits by hand, call one world method and read the result from the objects or the trace.
 * Enemies pass from the waiting enemyList to activeEnemyList, and tests of attacks and combos need
 * them in the active one. Bosses are owned by the world's boss or multiBoss and are only listed
 * beside the ordinary enemies, so several tests follow when each of the two lets go.
 */
#include "action/obj/Cherry.h"
#include "action/obj/EvilSpirit.h"
#include "action/obj/ObjectIds.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "records/config/SettingData.h"
#include "tests/action/WorldDoubles.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// Input whose button word is set by the test.
class FakeInput : public kolt::dxt::event::InputInterface {
public:
    int buttons = 0;
    void setRepeat(int, int, int, int, int) override {}
    bool setup(platform::InputDevices*, platform::Window*) override { return true; }
    int poll() override { return buttons; }
    kolt::dxt::event::ButtonState getState(int) override { return kolt::dxt::event::BUTTON_NONE; }
    void update() override {}
};

// The second argument becomes value 1 or 0, which marks whether the item is kept. The box is 11 to
// each side, so an item placed on the player's point overlaps the player.
class TestItem : public Item {
public:
    TestItem(int32_t itemCode, bool kept)
    {
        code = itemCode;
        value = kept ? 1 : 0;
        setHitRect(0, 0, -11, 11, -11, 11);
    }
    const char16_t* getImage() override { return u"image/test/item.kte"; }
};

class FakePartner : public TestChara, public IWorldPartner {
public:
    explicit FakePartner(Trace& trace) : TestChara(KIND_PARTNER), trace_(trace)
    {
        think = [this](TestChara&) { trace_.push_back("partner-step"); };
    }
    CharaObject& chara() override { return *this; }
    const CharaObject& chara() const override { return *this; }
    bool isAbsent() const override { return absent; }
    void setProgress(morva::action::data::PlayerData* p) override { progress = p; }
    // Absent at first, so a test must clear this before the world will step the partner.
    bool absent = true;
    morva::action::data::PlayerData* progress = nullptr;

private:
    Trace& trace_;
};

class WorldTest : public HeadlessTest {
protected:
    WorldRig rig;
    FakePlayer& player() { return *rig.player; }
};

TEST_F(WorldTest, UpdateRunsItsStepsInOrder)
{
    rig.activeEnemy(150, 100);
    FakeInput input;
    // Cleared so that only the steps of the one update below are compared, without whatever the
    // setup wrote.
    rig.trace.clear();
    rig.world.update(&input);
    const Trace expected = {"talk", "input", "player-step", "breath-query", "breath",
                            "enemy-think", "enemy-step", "move-event"};
    EXPECT_EQ(rig.trace, expected);
}

// A class asks the world to keep memory ready for its screen-sized effects;
// the world hands on the most the foes asked for (one at a time) together
// with the most the heroine's side asked for (a boss's beams and the
// partner's help may be held at once), however often each asks, and gives
// the memory up when it goes.
TEST(WorldScreenEffectsTest, TheWorldKeepsTheMostEachSideAskedForTogetherUntilItGoes)
{
    // Declared outside the inner block because the world calls the keeper once more, with 0, while
    // it is being destroyed.
    std::vector<int32_t> kept;
    {
        morva::action::obj::ObjectManager world;
        world.screenEffectsKeeper = [&kept](int32_t screens) { kept.push_back(screens); };
        const TestChara boss, foe;
        Trace trace;
        const FakePlayer partner(trace);
        // The boss and the foe count as one side, the partner as the other. The calls give 3, then
        // max(3, 1) = 3, then 3 + 2 = 5, again 5 for the repeated request, and 4 + 2 = 6. The
        // keeper is told after each call, even when the sum has not changed.
        world.keepScreenEffectsReady(boss, 3);
        world.keepScreenEffectsReady(foe, 1);
        world.keepScreenEffectsReady(partner, 2);
        world.keepScreenEffectsReady(partner, 2);
        world.keepScreenEffectsReady(boss, 4);
        EXPECT_EQ(world.screenEffectsKept(), 6);
    }
    EXPECT_EQ(kept, (std::vector<int32_t>{3, 3, 5, 5, 6, 0}));
    kept.clear();
    {
        // A world that was never asked for effects stays silent when it goes, so not even the
        // closing 0 is sent.
        morva::action::obj::ObjectManager world;
        world.screenEffectsKeeper = [&kept](int32_t screens) { kept.push_back(screens); };
    }
    EXPECT_TRUE(kept.empty());
}

TEST_F(WorldTest, ANullInputSkipsOnlyTheInputStep)
{
    rig.trace.clear();
    rig.world.update(nullptr);
    EXPECT_EQ(std::count(rig.trace.begin(), rig.trace.end(), "input"), 0);
    EXPECT_EQ(std::count(rig.trace.begin(), rig.trace.end(), "player-step"), 1);
}

struct WakeCase {
    const char* name;
    int32_t x;
    int32_t y;
    bool wakes;
};

class ActivationTest : public HeadlessTest, public ::testing::WithParamInterface<WakeCase> {};

// With the player at (100, 100) in a 640 x 480 room the 800 x 600 view sits
// at (-160, -120); the enemy's body is 20 x 40 with its left edge 10 and its
// top 20 short of its point.
TEST_P(ActivationTest, EnemiesWakeWithinTheMargins)
{
    WorldRig rig;
    rig.world.spawnEnemy(1, GetParam().x, GetParam().y);
    // One update is enough to move an enemy that is near enough from one list to the other, so it
    // must be found in exactly one of them.
    rig.world.update(nullptr);
    EXPECT_EQ(rig.world.activeEnemyList.size(), GetParam().wakes ? 1U : 0U);
    EXPECT_EQ(rig.world.enemyList.size(), GetParam().wakes ? 0U : 1U);
}

// Each pair lies one pixel apart across a limit. On the left, x = -250 puts the body's edge at
// -260, exactly 100 outside the view's -160. On the right, x = 770 puts its left edge at 760,
// which is 640 + 100 plus the body's own width of 20. At the top, y = -200 puts the body's top at
// -220, 100 above -120.
INSTANTIATE_TEST_SUITE_P(Margins, ActivationTest,
                         ::testing::Values(WakeCase{"left_edge", -160 - 100 + 10, 100, true},
                                           WakeCase{"left_beyond", -160 - 101 + 10, 100, false},
                                           WakeCase{"right_edge", -160 + 800 + 100 + 20 + 10, 100, true},
                                           WakeCase{"right_beyond", -160 + 800 + 100 + 21 + 10, 100, false},
                                           WakeCase{"top_edge", 100, -120 - 100 + 20, true},
                                           WakeCase{"top_beyond", 100, -120 - 101 + 20, false}),
                         RowName());

TEST_F(WorldTest, AWaitingEnemyNeitherThinksNorMoves)
{
    // Far beyond the right-hand limit of 770, so the update has to leave this enemy in the waiting
    // list.
    rig.world.spawnEnemy(1, 5000, 100);
    rig.trace.clear();
    rig.world.update(nullptr);
    EXPECT_EQ(std::count(rig.trace.begin(), rig.trace.end(), "enemy-think"), 0);
    EXPECT_EQ(rig.world.enemyList.front().enemy->x, 5000);
}

TEST_F(WorldTest, APersistentAttackHitsEveryEnemyItOverlaps)
{
    TestEnemy* a = rig.activeEnemy(300, 100);
    TestEnemy* b = rig.activeEnemy(305, 100);
    // The attack spans x 294 to 310 and the enemies 290 to 310 and 295 to 315, so it overlaps both
    // at once.
    rig.world.addAttack(std::make_unique<StillAttack>(KIND_PLAYER_ATTACK, 302, 100, true));
    rig.world.checkAttacks();
    EXPECT_EQ(a->hp, 90);
    EXPECT_EQ(b->hp, 90);
    EXPECT_EQ(rig.world.playerAttackList.size(), 1U);
}

TEST_F(WorldTest, ASingleUseAttackIsSpentOnTheFirstEnemy)
{
    TestEnemy* a = rig.activeEnemy(300, 100);
    TestEnemy* b = rig.activeEnemy(305, 100);
    // The same overlap as with a persistent attack, but the first enemy in the list uses it up and
    // the second keeps its full 100.
    rig.world.addAttack(std::make_unique<StillAttack>(KIND_PLAYER_ATTACK, 302, 100, false));
    rig.world.checkAttacks();
    EXPECT_EQ(a->hp, 90);
    EXPECT_EQ(b->hp, 100);
    EXPECT_TRUE(rig.world.playerAttackList.empty());
}

TEST_F(WorldTest, SpendingTheFirstPlayerAttackEndsTheirTurnForTheFrame)
{
    TestEnemy* a = rig.activeEnemy(300, 100);
    TestEnemy* b = rig.activeEnemy(500, 100);
    rig.world.addAttack(std::make_unique<StillAttack>(KIND_PLAYER_ATTACK, 300, 100, false));
    // This attack sits right on the second enemy, yet it does not strike: once the first attack is
    // spent, the remaining player attacks are left for a later check. It therefore stays in the
    // list with its hit still to give.
    rig.world.addAttack(std::make_unique<StillAttack>(KIND_PLAYER_ATTACK, 500, 100, false));
    rig.world.checkAttacks();
    EXPECT_EQ(a->hp, 90);
    EXPECT_EQ(b->hp, 100);
    EXPECT_EQ(rig.world.playerAttackList.size(), 1U);
}

TEST_F(WorldTest, OnlyOneSingleUseEnemyProjectileLandsPerFrame)
{
    rig.world.addAttack(std::make_unique<StillAttack>(KIND_ENEMY_ATTACK, 100, 100, false));
    // Both projectiles overlap the player. The first takes 10 and is removed; the second stays
    // listed and takes nothing in this check.
    rig.world.addAttack(std::make_unique<StillAttack>(KIND_ENEMY_ATTACK, 102, 100, false));
    rig.world.checkAttacks();
    EXPECT_EQ(player().hp, 90);
    EXPECT_EQ(rig.world.enemyAttackList.size(), 1U);
}

TEST_F(WorldTest, AKillingBlowOnTheBossEmptiesBothAttackListsAndSlowsTheWorld)
{
    auto boss = std::make_unique<TestBoss>(&rig.trace);
    // The owner is set before the boss is placed, as in the other boss tests; placeBoss then
    // enters it in the waiting list.
    boss->owner = &rig.world;
    rig.world.boss = std::move(boss);
    rig.world.placeBoss(300, 100);
    TestBoss& b = static_cast<TestBoss&>(*rig.world.boss);
    b.hp = 10;
    // Moved by hand so that checkAttacks can reach the boss without an update, which could also
    // move things or run other steps.
    rig.world.activeEnemyList.push_back(std::move(rig.world.enemyList.back()));
    rig.world.enemyList.clear();
    rig.world.addAttack(std::make_unique<StillAttack>(KIND_PLAYER_ATTACK, 300, 100, true));
    rig.world.addAttack(std::make_unique<StillAttack>(KIND_PLAYER_ATTACK, 301, 100, true));
    // Far from the player, so it hits nobody; it is there to show that the enemy's list is emptied
    // as well.
    rig.world.addAttack(std::make_unique<StillAttack>(KIND_ENEMY_ATTACK, 600, 400, true));
    // Watches the second attack. It must be destroyed although it overlaps the boss and is
    // persistent, because the first blow already takes the last 10 points.
    const ObjectHandle<AttackObject> second(rig.world.playerAttackList[1].get());

    rig.world.checkAttacks();

    EXPECT_EQ(b.hp, 0);
    // A killing blow drops no damage spirit.
    EXPECT_EQ(b.damageSpirits, 0);
    EXPECT_TRUE(rig.world.playerAttackList.empty());
    EXPECT_TRUE(rig.world.enemyAttackList.empty());
    EXPECT_FALSE(second);
    // 0 means that slow motion has just begun; -1, as after a restart, means that it is off.
    EXPECT_EQ(rig.world.slowCounter, 0);
    EXPECT_EQ(rig.world.slowDivisor, Boss::SLOW_DIVISOR);
    EXPECT_EQ(b.motionFlags, MS_DAMAGE);
    EXPECT_EQ(b.mode, enemy::MODE_IDLE);
}

TEST_F(WorldTest, SlowMotionStepsOnEverySeventhFrameUntilARestart)
{
    rig.world.startSlowMotion(7);
    std::vector<int> stepped;
    for (int frame = 1; frame <= 21; ++frame) {
        rig.trace.clear();
        rig.world.update(nullptr);
        // A frame that the world skips writes nothing, so an empty trace tells a held frame from a
        // stepped one. With a divisor of 7, frames 1 to 6 are held and frame 7 runs.
        if (!rig.trace.empty()) {
            stepped.push_back(frame);
        }
    }
    EXPECT_EQ(stepped, (std::vector<int>{7, 14, 21}));

    // A restart must end slow motion, so the very next update runs in full.
    rig.world.clearForRestart();
    rig.trace.clear();
    rig.world.update(nullptr);
    EXPECT_FALSE(rig.trace.empty());
    EXPECT_EQ(rig.world.slowCounter, -1);
}

struct PickUpCase {
    const char* name;
    int32_t code;
    // A pointer to member lets one test body check a different flag for each row.
    bool morva::action::data::PlayerData::*flag;
};

class PickUpTest : public HeadlessTest, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(PickUpTest, ASpecialItemSetsItsFlag)
{
    WorldRig rig;
    auto item = std::make_unique<TestItem>(GetParam().code, false);
    item->x = 100;
    item->y = 100;
    // The world takes over the item, so the handle is how the test sees that it was destroyed and
    // not merely unlisted.
    const ObjectHandle<Item> handle(item.get());
    rig.world.addSpecialItem(std::move(item));
    rig.world.pickUpItems();
    EXPECT_TRUE(rig.progress.*GetParam().flag);
    EXPECT_TRUE(rig.world.specialItemList.empty());
    EXPECT_FALSE(handle);
    // The player's figures must be refreshed once for the new flag. The count starts at 0 with the
    // player, so this also shows that building the rig adds none.
    EXPECT_EQ(rig.player->parameterRefreshes, 1);
}

using PD = morva::action::data::PlayerData;
// Each code must set its own flag, so the pairs are spelled out. The codes run from 0x56006 to
// 0x56016 without 0x5600E.
INSTANTIATE_TEST_SUITE_P(
    Codes, PickUpTest,
    ::testing::Values(PickUpCase{"renge", 0x56006, &PD::RuziSkillN}, PickUpCase{"kyokuge", 0x56007, &PD::RuziSkillF},
                      PickUpCase{"huuge", 0x56008, &PD::RuziSkillU}, PickUpCase{"souge", 0x56009, &PD::RuziSkillD},
                      PickUpCase{"tenge", 0x5600A, &PD::RuziSkillJN}, PickUpCase{"gekka", 0x5600B, &PD::RuziSkillJU},
                      PickUpCase{"ange", 0x5600C, &PD::RuziSkillJF}, PickUpCase{"dange", 0x5600D, &PD::RuziSkillJD},
                      PickUpCase{"wind", 0x5600F, &PD::WindAmulet}, PickUpCase{"water", 0x56010, &PD::WaterAmulet},
                      PickUpCase{"earth", 0x56011, &PD::EarthAmulet}, PickUpCase{"fire", 0x56012, &PD::FireAmulet},
                      PickUpCase{"angel", 0x56013, &PD::AngelAmulet}, PickUpCase{"kakera1", 0x56014, &PD::Kakera1},
                      PickUpCase{"kakera2", 0x56015, &PD::Kakera2}, PickUpCase{"kakera3", 0x56016, &PD::Kakera3}),
    RowName());

TEST_F(WorldTest, AnUnknownItemCodeIsListedAndAKeptItemStaysTheStagesOwn)
{
    // Lives on the stack, so the world must not delete it. When it is picked up, it leaves the
    // list and is marked dead, and its owner can still read it.
    TestItem kept(0x56099, true);
    kept.x = 100;
    kept.y = 100;
    rig.world.addKeptSpecialItem(&kept);
    rig.world.pickUpItems();
    EXPECT_EQ(rig.progress.otherItemCodes, (std::vector<int32_t>{0x56099}));
    EXPECT_EQ(kept.motionFlags, MS_DEAD);
    EXPECT_TRUE(rig.world.specialItemList.empty());
}

TEST_F(WorldTest, ACherryAtFullHealthIsStillUsedUp)
{
    auto cherry = std::make_unique<Cherry>();
    cherry->x = 100;
    cherry->y = 100;
    // The player has nothing to regain here, so the test shows that use does not depend on any
    // health being given.
    rig.world.addHealItem(std::move(cherry));
    rig.world.pickUpItems();
    EXPECT_EQ(player().hp, player().maxHp);
    EXPECT_TRUE(rig.world.healItemList.empty());
}

TEST_F(WorldTest, ABigSpiritGivesTheSquareOfItsFifties)
{
    auto spirit = std::make_unique<EvilSpirit>(1000);
    // The reference stays good after the move, since the world takes over the same object; the
    // loop uses it to move the spirit.
    EvilSpirit& s = *spirit;
    rig.world.addSpirit(std::move(spirit));
    rig.world.receiver->setFlags(MS_SOAK);
    std::vector<int32_t> gauges;
    for (int i = 0; i < 8; ++i) {
        // Put back on the receiver before each turn, because a spirit gives nothing unless its
        // point matches the receiver's exactly.
        s.x = rig.world.receiver->x;
        s.y = rig.world.receiver->y;
        rig.world.absorbSpirits();
        gauges.push_back(rig.world.receiver->gauge);
    }
    // Each turn takes (value / 50) squared, in whole numbers, from the spirit and adds it to the
    // gauge. 1000 gives 20 x 20 = 400 and leaves 600, which gives 12 x 12 = 144 and leaves 456,
    // which gives 9 x 9 = 81. The steps shrink with the value: 49, 36, 25, 25 and 16 follow.
    EXPECT_EQ(gauges, (std::vector<int32_t>{400, 544, 625, 674, 710, 735, 760, 776}));
    EXPECT_EQ(rig.world.receiver->particleCounter, 0);
}

TEST_F(WorldTest, AFastReceiverTakesFiftyAndTheGaugeStopsAtItsTop)
{
    rig.world.receiver->fast = true;
    rig.world.receiver->gauge = 980;
    rig.world.receiver->setFlags(MS_SOAK);
    auto spirit = std::make_unique<EvilSpirit>(20);
    spirit->x = rig.world.receiver->x;
    spirit->y = rig.world.receiver->y;
    EvilSpirit& s = *spirit;
    rig.world.addSpirit(std::move(spirit));
    rig.world.absorbSpirits();
    EXPECT_EQ(rig.world.receiver->gauge, 1000);
    // The fast receiver takes a flat 50 even from a spirit of 20, so the value falls to 20 - 50 =
    // -30. The gauge would reach 980 + 50 = 1030 and is held at 1000.
    EXPECT_EQ(s.value, -30);
    // The spirit is still listed after the absorbing step; its own update is what reports it
    // finished.
    EXPECT_TRUE(s.update());
}

TEST_F(WorldTest, ASpiritOnePixelOffGivesNothing)
{
    rig.world.receiver->setFlags(MS_SOAK);
    auto spirit = std::make_unique<EvilSpirit>(100);
    // A single pixel is enough, so there is no tolerance around the receiver's point.
    spirit->x = rig.world.receiver->x + 1;
    spirit->y = rig.world.receiver->y;
    rig.world.addSpirit(std::move(spirit));
    rig.world.absorbSpirits();
    EXPECT_EQ(rig.world.receiver->gauge, 0);
}

TEST_F(WorldTest, TheComboGrowsWhileAnEnemyIsStunnedAndDropsWhenNoneIs)
{
    TestEnemy* a = rig.activeEnemy(300, 100);
    TestEnemy* b = rig.activeEnemy(400, 100);
    // One stunned enemy keeps the combo going for all: the counter of b is added although b is not
    // stunned, which makes 2 + 1 = 3.
    a->setFlags(MS_DAMAGE);
    a->hitCounter = 2;
    b->hitCounter = 1;
    EXPECT_EQ(rig.world.countCombo(), 3);
    // The counter drops from 2 to 1, but the combo rises to 4. It is therefore carried on from the
    // last count and is not the plain sum, which would be 2.
    a->hitCounter = 1;
    EXPECT_EQ(rig.world.countCombo(), 4);
    a->clearFlags(MS_DAMAGE);
    // Even a high counter is worth nothing once no enemy is stunned. The best combo of 4 is kept
    // in the progress.
    a->hitCounter = 5;
    EXPECT_EQ(rig.world.countCombo(), 0);
    EXPECT_EQ(rig.progress.MaxCombo, 4);
    rig.world.releaseEnemys();
    EXPECT_EQ(rig.world.countCombo(), 0);
}

TEST_F(WorldTest, TheBossGroupGoesOnlyAfterBothMembersLeftTheLists)
{
    auto group = std::make_unique<TestGroup>();
    group->bossList.push_back(std::make_unique<TestBoss>(&rig.trace, "melfy"));
    group->bossList.push_back(std::make_unique<TestBoss>(&rig.trace, "milfy"));
    for (auto& member : group->bossList) {
        // Set on each member before placing, because members belong to the group and not to the
        // enemy lists.
        member->owner = &rig.world;
    }
    rig.world.multiBoss = std::move(group);
    rig.world.multiBossMode = true;
    rig.world.placeBoss(200, 100);
    ASSERT_EQ(rig.world.enemyList.size(), 2U);
    // These references are good only while the group exists, so they are not used after the loop
    // that waits for it to go.
    Boss& first = *rig.world.multiBoss->bossList[0];
    Boss& second = *rig.world.multiBoss->bossList[1];
    EXPECT_EQ(first.x, 200);
    // The second member is placed 50 to the right of the first.
    EXPECT_EQ(second.x, 250);
    for (Boss* member : {&first, &second}) {
        member->hp = 0;
        member->dead = true;
    }
    first.stunCounter = first.stunFrames + 40;  // gone at its next update
    second.stunCounter = second.stunFrames;     // fades for a while yet

    rig.world.update(nullptr);
    ASSERT_NE(rig.world.multiBoss, nullptr);
    EXPECT_EQ(rig.world.activeEnemyList.size(), 1U);
    // With one member gone and the other still fading, the world reports 0: there is a boss, but
    // it has no life left. After the group is deleted it reports -1, for no boss.
    EXPECT_EQ(rig.world.getBossHp(), 0);

    // Sixty frames is a ceiling, so that a group that never goes fails the checks below and does
    // not hang the test.
    for (int frame = 0; frame < 60 && rig.world.multiBoss != nullptr; ++frame) {
        rig.world.update(nullptr);
    }
    EXPECT_EQ(rig.world.multiBoss, nullptr);
    EXPECT_TRUE(rig.world.areEnemyListsEmpty());
    EXPECT_EQ(rig.world.getBossHp(), -1);
}

// A member that takes a link to its sister as it resets, as a pair of
// sisters fighting together does.
class SisterBoss : public TestBoss {
public:
    using TestBoss::TestBoss;
    void reset() override
    {
        // The base reset runs first, and the link is then taken afresh each time, so a restart
        // replaces a handle that went empty when the sister left.
        TestBoss::reset();
        sister = ObjectHandle<Boss>(other);
    }
    Boss* other = nullptr;
    ObjectHandle<Boss> sister;
};

// One sister beaten and gone from the lists, then the player dies: the
// restart places the group again, the beaten sister lives again, and every
// handle to her taken from then on reads her.
TEST_F(WorldTest, ABossGroupMemberRevivedByARestartHasALiveHandle)
{
    auto group = std::make_unique<TestGroup>();
    auto melfy = std::make_unique<SisterBoss>(&rig.trace, "melfy");
    auto milfy = std::make_unique<SisterBoss>(&rig.trace, "milfy");
    // Linked before they are placed, so that the reset finds its sister. Moving the unique
    // pointers into the group does not move the bosses, so these addresses and the references
    // below stay valid.
    melfy->other = milfy.get();
    milfy->other = melfy.get();
    SisterBoss& first = *melfy;
    SisterBoss& second = *milfy;
    group->bossList.push_back(std::move(melfy));
    group->bossList.push_back(std::move(milfy));
    for (auto& member : group->bossList) {
        member->owner = &rig.world;
    }
    rig.world.multiBoss = std::move(group);
    rig.world.multiBossMode = true;
    rig.world.placeBoss(200, 100);
    const ObjectHandle<Boss> beforeHerDeath(&first);
    first.hp = 0;
    first.dead = true;
    // Puts her past the end of her fading, so that she leaves the lists within the five updates
    // below while her sister lives on.
    first.stunCounter = first.stunFrames + 40;
    for (int frame = 0; frame < 5; ++frame) {
        rig.world.update(nullptr);
    }
    ASSERT_EQ(beforeHerDeath.get(), nullptr) << "she has left the lists";
    ASSERT_EQ(second.sister.get(), nullptr);
    ASSERT_NE(rig.world.multiBoss, nullptr) << "her sister lives on";

    // Both calls are needed, in this order: the first clears what the last try left behind, and
    // the second places the whole group again, including the beaten member.
    rig.world.clearForRestart();
    rig.world.placeBoss(200, 100);
    EXPECT_EQ(ObjectHandle<Boss>(&first).get(), &first);
    EXPECT_EQ(second.sister.get(), &first) << "the link her sister took in its reset";
    EXPECT_EQ(first.sister.get(), &second);
    // Her object is the same, but leaving the lists ended the handles taken before. Coming back
    // must not revive them, or old holders would act on her again.
    EXPECT_EQ(beforeHerDeath.get(), nullptr) << "a handle from before her death stays empty";
    EXPECT_EQ(rig.world.enemyList.size(), 2U);
}

TEST_F(WorldTest, AFinishedBossIsDeletedOnce)
{
    rig.world.boss = std::make_unique<TestBoss>();
    rig.world.boss->owner = &rig.world;
    rig.world.placeBoss(200, 100);
    rig.world.boss->hp = 0;
    rig.world.boss->dead = true;
    // Past the fading time, so a single update removes the boss. It is both owned by the world and
    // entered in its lists, and the two must let go without deleting it twice.
    rig.world.boss->stunCounter = 100;
    rig.world.update(nullptr);
    EXPECT_EQ(rig.world.boss, nullptr);
    EXPECT_TRUE(rig.world.areEnemyListsEmpty());
}

struct FallCase {
    const char* name;
    bool group;       // the second of two sisters, the first beaten and gone
    bool struckDown;  // no life left from a blow as she falls
};

class BossFallTest : public HeadlessTest, public ::testing::WithParamInterface<FallCase> {
protected:
    WorldRig rig;
};

// A boss falls out of her room (below the map, where the world finishes
// any character). Struck down, she was beaten and goes. Alive, she has not
// been: deleted, the world would hold no boss, which the stage reads as
// beaten; she comes back whole to where she was placed, and a sister
// beaten before her stays beaten.
TEST_P(BossFallTest, OnlyABossStruckDownLeavesTheWorld)
{
    const FallCase& c = GetParam();
    TestBoss* sister = nullptr;
    TestBoss* falling = nullptr;
    if (c.group) {
        auto group = std::make_unique<TestGroup>();
        group->bossList.push_back(std::make_unique<TestBoss>(&rig.trace, "melfy"));
        group->bossList.push_back(std::make_unique<TestBoss>(&rig.trace, "milfy"));
        for (auto& member : group->bossList) {
            member->owner = &rig.world;
        }
        sister = static_cast<TestBoss*>(group->bossList[0].get());
        falling = static_cast<TestBoss*>(group->bossList[1].get());
        rig.world.multiBoss = std::move(group);
        rig.world.multiBossMode = true;
    } else {
        rig.world.boss = std::make_unique<TestBoss>();
        rig.world.boss->owner = &rig.world;
        falling = static_cast<TestBoss*>(rig.world.boss.get());
    }
    rig.world.placeBoss(200, 100);
    // In the group case the falling boss is the second member, which is placed 50 to the right of
    // the first.
    const int32_t home = c.group ? 250 : 200;
    if (sister != nullptr) {
        sister->hp = 0;
        sister->dead = true;
        sister->stunCounter = sister->stunFrames + 40;
    }
    // Five frames let the beaten sister leave and bring the remaining boss into the active list,
    // which the next check relies on.
    for (int frame = 0; frame < 5; ++frame) {
        rig.world.update(nullptr);
    }
    ASSERT_EQ(rig.world.activeEnemyList.size(), 1U);
    // Neither case sets the dead flag, so remaining life alone decides: 0 counts as beaten, 30
    // does not.
    falling->hp = c.struckDown ? 0 : 30;
    // The room ends at 480, so 600 is well below it.
    falling->y = 600;
    rig.world.update(nullptr);

    const bool bossLeft = c.group ? rig.world.multiBoss == nullptr : rig.world.boss == nullptr;
    EXPECT_EQ(bossLeft, c.struckDown);
    if (c.struckDown) {
        EXPECT_TRUE(rig.world.areEnemyListsEmpty());
        // The boss has been deleted by now, so the pointer held here must not be read any further.
        return;
    }
    ASSERT_EQ(rig.world.enemyList.size() + rig.world.activeEnemyList.size(), 1U) << "she alone is listed again";
    // Once placed again she may be waiting or already awake, so the slot is taken from whichever
    // list holds her.
    const auto& slot = rig.world.enemyList.empty() ? rig.world.activeEnemyList.front() : rig.world.enemyList.front();
    EXPECT_EQ(slot.enemy, falling);
    EXPECT_EQ(falling->x, home);
    EXPECT_EQ(falling->y, 100);
    EXPECT_EQ(falling->hp, falling->maxHp);
    if (sister != nullptr) {
        EXPECT_EQ(sister->hp, 0) << "the sister beaten before her stays beaten";
    }
}

INSTANTIATE_TEST_SUITE_P(Falls, BossFallTest,
                         ::testing::Values(FallCase{"AloneAlive", false, false}, FallCase{"AloneStruckDown", false, true},
                                           FallCase{"SisterAlive", true, false},
                                           FallCase{"SisterStruckDown", true, true}),
                         RowName());

TEST_F(WorldTest, AScriptedWalkOfNoStepsIsIgnored)
{
    // No steps means that there is nothing to walk, so the state must stay in play; otherwise the
    // player would be held in a walk with no end.
    rig.world.queueEvents(0, 1, 1);
    EXPECT_EQ(rig.world.state, STATE_PLAY);
    rig.world.queueEvents(2, 1, 1);
    EXPECT_EQ(rig.world.state, STATE_SCRIPTED_WALK);
    // A walk of two steps takes two updates. The second one returns the state to play and tells
    // both the stage and the scene link, once each, that the event is over.
    rig.world.update(nullptr);
    EXPECT_EQ(rig.world.state, STATE_SCRIPTED_WALK);
    rig.world.update(nullptr);
    EXPECT_EQ(rig.world.state, STATE_PLAY);
    EXPECT_EQ(rig.stage.eventEnds, 1);
    EXPECT_EQ(rig.link.eventEnds, 1);
}

TEST_F(WorldTest, UnknownGridEnemiesAreSkippedAndToldOnce)
{
    expectBox(u"ObjectManager::getEnemy");
    EXPECT_EQ(rig.world.spawnGridEnemy(15, 10, 10), nullptr);
    // The same unknown number at another place: null again, but no second box, so a map full of
    // such cells does not stop the player repeatedly.
    EXPECT_EQ(rig.world.spawnGridEnemy(15, 20, 10), nullptr);
    EXPECT_EQ(headless().boxRecorder().records().size(), 1U);
    EXPECT_TRUE(rig.world.enemyList.empty());
    // 0 stands for no enemy and gives null, while an unregistered number makes getEnemy throw. The
    // grid spawn above turns that same 15 into null and a box.
    EXPECT_EQ(rig.world.getEnemy(0), nullptr);
    EXPECT_THROW(rig.world.getEnemy(15), kolt::excp::IllegalArgumentException);
    EXPECT_THROW(rig.world.getEnemy(56), kolt::excp::IllegalArgumentException);
}

TEST_F(WorldTest, AnUnknownBossNumberShowsItsBoxAndBuildsNothing)
{
    expectBox(u"ObjectManager::registBoss");
    expectBox(u"bjectManager::registBoss");
    rig.world.registBoss(99);
    rig.world.placeBoss(10, 10);
    // The captions are compared letter for letter and in order. They differ by their first letter,
    // so both strings must stay exactly as they are.
    const auto boxes = headless().boxRecorder().records();
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0].request.caption, u"ObjectManager::registBoss");
    EXPECT_EQ(boxes[1].request.caption, u"bjectManager::registBoss");
    EXPECT_TRUE(rig.world.areEnemyListsEmpty());
}

TEST_F(WorldTest, PreloadingBuildsEveryRegisteredClassAndLoadingEmptiesTheList)
{
    rig.factories.addPreload([](int32_t level) { return std::make_unique<TestEnemy>(nullptr, "a", level); });
    rig.factories.addPreload([](int32_t level) { return std::make_unique<TestEnemy>(nullptr, "b", level); });
    // The preloaded enemies serve only to name their pictures: loading empties the list, but the
    // textures stay with the world and can be found by path.
    rig.world.preloadAllEnemies();
    EXPECT_EQ(rig.world.preloadList.size(), 2U);
    rig.world.loadResources();
    EXPECT_TRUE(rig.world.preloadList.empty());
    EXPECT_NE(rig.world.findTexture(kolt::KString(u"image/test/enemy.kte")), nullptr);
    EXPECT_NE(rig.world.findTexture(kolt::KString(u"image\\action\\item\\cherry.kte")), nullptr);
    EXPECT_NE(rig.world.findTexture(kolt::KString(EvilSpirit::IMAGE)), nullptr);
    EXPECT_NE(rig.world.receiver->particleTexture, nullptr);
}

TEST_F(WorldTest, ATextureRegisteredTwiceKeepsTheFirst)
{
    IPicture* first = rig.world.registerTexture(kolt::KString(u"a"), std::make_unique<FakePicture>(1, 1, 1));
    // The name is already taken, so the second picture is not used. Callers must go on with the
    // returned pointer and not with the picture they passed in.
    IPicture* again = rig.world.registerTexture(kolt::KString(u"a"), std::make_unique<FakePicture>(2, 2, 1));
    EXPECT_EQ(first, again);
    EXPECT_EQ(rig.world.findTexture(kolt::KString(u"b")), nullptr);
}

TEST_F(WorldTest, DownWithJumpDropsThroughAFootholdAndDownAloneStays)
{
    morva::config::SettingData settings;
    rig.world.settings = &settings;
    rig.stage.foothold = true;
    // Replaces the rig's room with one of the same size, so the camera still fits. The foothold is
    // row 13, whose top lies at 13 x 32 = 416.
    rig.stage.room = roomFromArt({
        "....................", "....................", "....................", "....................",
        "....................", "....................", "....................", "....................",
        "....................", "....................", "....................", "....................",
        "....................", "--------------------", "####################",
    });
    FakeInput input;
    player().y = 416 - 20;  // feet on the foothold row
    // One frame without input lets the player settle on the foothold before its height is noted.
    rig.world.update(nullptr);
    ASSERT_TRUE(player().has(MS_STAND));
    const int32_t y = player().y;
    input.buttons = 2;  // down
    rig.world.update(&input);
    EXPECT_TRUE(player().has(MS_STAND));
    EXPECT_EQ(player().y, y);
    // The jump button comes from the settings, so the test holds for whichever bit is assigned to
    // it.
    input.buttons = 2 | settings.getButton(morva::config::SettingData::ACTION_JUMP);
    rig.world.update(&input);
    EXPECT_TRUE(player().has(MS_JUMP));
    EXPECT_GT(player().y, y);
}

TEST_F(WorldTest, ShiftingMovesTheActiveButNotTheWaitingEnemies)
{
    TestEnemy* active = rig.activeEnemy(300, 100);
    auto* waiting = rig.world.spawnEnemy(1, 5000, 100);
    // Active objects and the player move together, 300 - 20 = 280 and 100 - 20 = 80, while a
    // waiting enemy keeps the place it was given.
    rig.world.shiftAll(-20, 5);
    EXPECT_EQ(active->x, 280);
    EXPECT_EQ(active->y, 105);
    EXPECT_EQ(waiting->x, 5000);
    EXPECT_EQ(player().x, 80);
}

TEST_F(WorldTest, ARestartKeepsTheBossAndDropsTheOrdinaryEnemies)
{
    rig.world.boss = std::make_unique<TestBoss>();
    rig.world.boss->owner = &rig.world;
    rig.world.placeBoss(200, 100);
    // The handle goes empty when the restart destroys the enemy, which a raw pointer could not
    // show.
    const ObjectHandle<TestEnemy> ordinary(rig.activeEnemy(300, 100));
    rig.world.clearForRestart();
    EXPECT_FALSE(ordinary);
    ASSERT_EQ(rig.world.enemyList.size(), 1U);
    EXPECT_EQ(rig.world.enemyList[0].enemy, rig.world.boss.get());
}

TEST_F(WorldTest, ThePartnerIsBuiltByItsCodeAndSteppedOnlyWhenPresent)
{
    FakePartner* made = nullptr;
    rig.factories.registerPartner(PARTNER_KAREN, [&] {
        auto partner = std::make_unique<FakePartner>(rig.trace);
        made = partner.get();
        return partner;
    });
    // Builds the partner and hands it to the player, who owns it from then on. The world also
    // gives it the progress and itself as owner, which a partner needs before its first step.
    rig.world.getPartner(PARTNER_KAREN);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(player().getPartner(), made);
    EXPECT_EQ(made->progress, &rig.progress);
    EXPECT_EQ(made->owner, &rig.world);
    rig.trace.clear();
    rig.world.update(nullptr);
    EXPECT_EQ(std::count(rig.trace.begin(), rig.trace.end(), "partner-step"), 0);
    made->absent = false;
    rig.world.update(nullptr);
    EXPECT_EQ(std::count(rig.trace.begin(), rig.trace.end(), "partner-step"), 1);

    // Asking for no partner removes the present one, so the pointer kept from the factory must not
    // be used after this. A code without a factory throws.
    rig.world.getPartner(PARTNER_NONE);
    EXPECT_EQ(player().getPartner(), nullptr);
    EXPECT_THROW(rig.world.getPartner(0x90009), kolt::excp::IllegalArgumentException);
}

}  // namespace
}  // namespace morva::test
