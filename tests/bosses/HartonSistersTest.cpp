/*
 * Checks the fight against the two sisters, both the story pair and the shadow pair, from level
 * values and pictures to the turns they take, their spells and their deaths. Most tests build a
 * linked pair in a fake world, set phase, position or hp by hand, then step one sister with
 * approach or call attack, damage or a cast directly and read the fields and attacks that result.
 * The sisters work on each other through the link: the ready flag and hp of one decide whether the
 * other may move on, and a hit on one can start the other's counter. The group tests run a whole
 * world instead, to see how members leave its lists. Positions and flags carry over between calls,
 * so the order of the steps inside a test matters.
 */
#include "action/obj/EvilSpirit.h"
#include "action/obj/MotionState.h"
#include "action/obj/Slash.h"
#include "enemies/attacks/Blizzard.h"
#include "enemies/attacks/IceSpike.h"
#include "enemies/attacks/Icicle.h"
#include "enemies/attacks/RollScythe.h"
#include "enemies/bosses/HartonSister.h"
#include "enemies/bosses/Melfy.h"
#include "enemies/bosses/Milfy.h"
#include "enemies/bosses/ShadowMelfy.h"
#include "enemies/bosses/ShadowMilfy.h"
#include "records/config/DifficultyLevel.h"
#include "tests/action/WorldDoubles.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using attack::melmil::Blizzard;
using attack::melmil::IceSpike;
using attack::melmil::Icicle;
using attack::melmil::RollScythe;

// Both sisters of one pair loaded in a world of their own, reset (so each
// has started her round), standing, and linked as the group or the stage
// links them.
template <typename Elder, typename Younger>
struct Sisters {
    // Each sister needs her owner before loadAll, since her pictures are read through the world.
    // The links come last, so both resets run before the pair is joined, and with linked false the
    // two share a world without knowing each other.
    explicit Sisters(bool linked = true, int32_t level = LEVEL_NORMAL) : melfy(level), milfy(level)
    {
        // The casts give the list one element type, as Elder and Younger are different classes.
        for (enemy::Enemy* sister : {static_cast<enemy::Enemy*>(&melfy), static_cast<enemy::Enemy*>(&milfy)}) {
            sister->owner = &world;
            sister->loadAll();
            sister->onReset();
            sister->setFlags(MS_STAND);
        }
        // Set after the reset, 200 px apart at one height. Expected positions of spells below are
        // worked out from these numbers unless a test moves the caster.
        melfy.x = 200;
        milfy.x = 400;
        melfy.y = milfy.y = 300;
        if (linked) {
            link(melfy, milfy);
            link(milfy, melfy);
        }
    }

    // The two families keep the link differently: a story sister has a plain pointer, a shadow
    // goes through setPartnerEnemy and reads it back with sister.get(). Overloading on the base
    // class lets one constructor serve both pairs.
    static void link(BaseHarton& one, BaseHarton& other) { one.sister = &other; }
    static void link(ShadowBaseHarton& one, ShadowBaseHarton& other) { one.setPartnerEnemy(&other); }

    template <typename T>
    std::vector<T*> attacksOf() { return world.enemyAttacksOf<T>(); }

    // Declared before the sisters, so it is destroyed after them and their owner pointer stays
    // good until they are gone.
    FakeWorld world;
    Elder melfy;
    Younger milfy;
};

using StoryPair = Sisters<Melfy, Milfy>;
using ShadowPair = Sisters<ShadowMelfy, ShadowMilfy>;

// Steps a sister's round as her thinking does, n times.
template <typename Sister>
void think(Sister& sister, int32_t n, int32_t targetX = 100)
{
    // Nothing but approach runs here. The world is not updated, so a test that needs her at an
    // edge sets x itself, and one that needs her on the ground calls onLanded.
    for (int32_t i = 0; i < n; ++i) {
        sister.approach(targetX, 300);
    }
}

// A sister waiting her turn, both ready, at x.
template <typename Sister>
void waitingAt(Sister& sister, int32_t x)
{
    // With the counter at 0 the whole wait lies ahead: five updates leave her in PHASE_WAIT and
    // the sixth sends her on. A counter left from an earlier round would shorten it.
    sister.phase = Sister::PHASE_WAIT;
    sister.phaseCounter = 0;
    sister.ready = true;
    sister.x = x;
}

// --- levels -----------------------------------------------------------------

struct LevelRow {
    const char* sister;
    int32_t level;
    int32_t hp;
    int32_t iceSpikePower;
    int32_t secondPower;  // blizzard for Melfy, icicles for Milfy
    int32_t scytheSpin;
    int32_t scytheHitPeriod;
};

// Construction and reset are enough to fix a level's values, so no world is given and no picture
// is loaded. A value moved into loadAll would be missed here.
template <typename Sister>
LevelRow melfyRow(const char* name, int32_t level)
{
    Sister s(level);
    s.onReset();
    return {name, level, s.hp, s.iceSpikePower, s.blizzardPower, s.scytheSpin, s.scytheHitPeriod};
}

// Differs from melfyRow in one column: the second power is read from the icicles, as Milfy has no
// blizzard.
template <typename Sister>
LevelRow milfyRow(const char* name, int32_t level)
{
    Sister s(level);
    s.onReset();
    return {name, level, s.hp, s.iceSpikePower, s.iciclePower, s.scytheSpin, s.scytheHitPeriod};
}

TEST(HartonLevels, EachSisterTakesHerLevelsValues)
{
    // After the level come hp, ice spike power, second power, scythe spin and hit period. The two
    // Melfys share their numbers. The two Milfys differ in icicle power: 1, 7, 15, 23, 30 for the
    // story sister against 10, 12, 15, 20, 25 for the shadow, equal at the normal level.
    const std::vector<LevelRow> expected = {
        {"Melfy", LEVEL_ONE_HIT, 300, 1, 1, 10, 30},       {"Melfy", LEVEL_EASY, 500, 1, 2, 15, 20},
        {"Melfy", LEVEL_NORMAL, 1000, 1, 3, 15, 15},       {"Melfy", LEVEL_HARD, 2000, 2, 4, 15, 10},
        {"Melfy", LEVEL_NIGHTMARE, 3500, 3, 5, 15, 5},     {"Milfy", LEVEL_ONE_HIT, 300, 1, 1, 15, 10},
        {"Milfy", LEVEL_EASY, 500, 1, 7, 15, 5},           {"Milfy", LEVEL_NORMAL, 1000, 1, 15, 15, 4},
        {"Milfy", LEVEL_HARD, 2000, 1, 23, 15, 3},         {"Milfy", LEVEL_NIGHTMARE, 3500, 1, 30, 15, 2},
        {"ShadowMelfy", LEVEL_ONE_HIT, 300, 1, 1, 10, 30}, {"ShadowMelfy", LEVEL_EASY, 500, 1, 2, 15, 20},
        {"ShadowMelfy", LEVEL_NORMAL, 1000, 1, 3, 15, 15}, {"ShadowMelfy", LEVEL_HARD, 2000, 2, 4, 15, 10},
        {"ShadowMelfy", LEVEL_NIGHTMARE, 3500, 3, 5, 15, 5}, {"ShadowMilfy", LEVEL_ONE_HIT, 300, 1, 10, 15, 10},
        {"ShadowMilfy", LEVEL_EASY, 500, 1, 12, 15, 5},     {"ShadowMilfy", LEVEL_NORMAL, 1000, 1, 15, 15, 4},
        {"ShadowMilfy", LEVEL_HARD, 2000, 1, 20, 15, 3},    {"ShadowMilfy", LEVEL_NIGHTMARE, 3500, 1, 25, 15, 2},
    };
    for (const LevelRow& want : expected) {
        const std::string name = want.sister;
        // The name picks the class to build. The last branch takes whatever is left, so a new or
        // misspelt name in the table would be measured as ShadowMilfy.
        const LevelRow got = name == "Melfy"         ? melfyRow<Melfy>(want.sister, want.level)
                             : name == "Milfy"       ? milfyRow<Milfy>(want.sister, want.level)
                             : name == "ShadowMelfy" ? melfyRow<ShadowMelfy>(want.sister, want.level)
                                                     : milfyRow<ShadowMilfy>(want.sister, want.level);
        const std::string where = name + " at level " + std::to_string(want.level);
        EXPECT_EQ(got.hp, want.hp) << where;
        EXPECT_EQ(got.iceSpikePower, want.iceSpikePower) << where;
        EXPECT_EQ(got.secondPower, want.secondPower) << where;
        EXPECT_EQ(got.scytheSpin, want.scytheSpin) << where;
        EXPECT_EQ(got.scytheHitPeriod, want.scytheHitPeriod) << where;
    }
    // The weapon's flight is the same at every level; the shadows walk 5
    // times as fast as the story pair starts.
    Melfy melfy(LEVEL_HARD);
    Milfy milfy(LEVEL_HARD);
    ShadowMilfy shadow(LEVEL_HARD);
    for (CharaObject* c : {static_cast<CharaObject*>(&melfy), static_cast<CharaObject*>(&milfy),
                           static_cast<CharaObject*>(&shadow)}) {
        c->onReset();
    }
    // Hover, flight time and range, in that order. The 180 is the wait and the 70 the throwing
    // distance that MelfyThrowsWithinSeventyPixels relies on.
    EXPECT_EQ((std::vector<int32_t>{melfy.scytheHover, melfy.scytheFlightTime, melfy.scytheRange}),
              (std::vector<int32_t>{150, 180, 70}));
    EXPECT_EQ((std::vector<int32_t>{milfy.scytheHover, milfy.scytheFlightTime, milfy.scytheRange}),
              (std::vector<int32_t>{60, 180, 500}));
    EXPECT_EQ((std::vector<int32_t>{shadow.scytheHover, shadow.scytheFlightTime, shadow.scytheRange}),
              (std::vector<int32_t>{60, 180, 500}));
    EXPECT_EQ(melfy.walkSpeed, 2);
    EXPECT_EQ(shadow.walkSpeed, 10);
}

// Each sister's poses are her own pictures in her pair's folder, the
// weapon the story pair's; each is read cut as it always was.
template <typename Sister>
void expectPoses(const std::u16string& folder, const std::u16string& name, const std::u16string& weapon)
{
    // The getter is a member pointer, so a single table written against Sister serves all four
    // classes.
    struct Pose {
        const char16_t* ending;
        const char16_t* (Sister::*getter)();
        int32_t cellWidth;
        int32_t frames;
    };
    // Rising and falling share one picture, so the eight rows cover seven files.
    const std::vector<Pose> poses = {
        {u"_stand.kte", &Sister::getStandImage, 128, 13},
        {u"_move.kte", &Sister::getWalkImage, 128, 4},
        {u"_jump.kte", &Sister::getJumpUpImage, 128, 2},
        {u"_jump.kte", &Sister::getJumpDownImage, 128, 2},
        {u"_damage.kte", &Sister::getDamageImage, 64, -1},
        {u"_dead.kte", &Sister::getDeadImage, 128, 16},
        {u"_magic.kte", &Sister::getMagicImage, 128, 2},
        {u"_attack_roll.kte", &Sister::getRollImage, 128, 2},
    };
    FakeWorld world;
    Sister sister(LEVEL_NORMAL);
    sister.owner = &world;
    // Loading has to come first, because findTexture below looks for what the world has read.
    sister.loadAll();
    for (const Pose& pose : poses) {
        const kolt::KString path(folder + name + pose.ending);
        const char16_t* named = (sister.*pose.getter)();
        // A null name would be turned into a string on the next line, so the check has to stop
        // here. ASSERT returns from this helper alone; the calling test still goes on to the next
        // sister.
        ASSERT_NE(named, nullptr) << path.toUtf8();
        EXPECT_EQ(kolt::KString(named), path);
        const IPicture* read = world.findTexture(path);
        ASSERT_NE(read, nullptr) << path.toUtf8() << " was not read";
        EXPECT_EQ(read->getCellWidth(), pose.cellWidth) << path.toUtf8();
        EXPECT_EQ(read->getFrameCount(), pose.frames) << path.toUtf8();
    }
    EXPECT_EQ(kolt::KString(sister.getScytheImage()), kolt::KString(u"image\\action\\melmil\\" + weapon));
}

TEST(HartonPictures, EachSisterReadsHerPosesFromHerPairsFolder)
{
    expectPoses<Melfy>(u"image\\action\\melmil\\", u"melfy", u"melfy_dragon_break.kte");
    expectPoses<Milfy>(u"image\\action\\melmil\\", u"milfy", u"milfy_kerberos_claw.kte");
    expectPoses<ShadowMelfy>(u"image\\action\\shadow\\", u"melfy", u"melfy_dragon_break.kte");
    expectPoses<ShadowMilfy>(u"image\\action\\shadow\\", u"milfy", u"milfy_kerberos_claw.kte");
}

// A picture a sister needs and cannot read fails her loading, as every
// missing file of a stage's loading does.
TEST(HartonPictures, AMissingPictureFailsTheLoading)
{
    // The number selects the class in the switch below. ShadowMelfy also depends on a picture
    // named after milfy, so its absence has to fail her loading too.
    const std::vector<std::pair<const char16_t*, int>> cases = {
        {u"image\\action\\melmil\\melfy_stand.kte", 0},
        {u"image\\action\\melmil\\freeze2.kte", 0},
        {u"image\\action\\melmil\\milfy_kerberos_claw.kte", 1},
        {u"image\\action\\shadow\\milfy_attack_harai.kte", 2},
        {u"image\\action\\common\\magic_square_arm_water_in.kte", 3},
    };
    for (const auto& [path, which] : cases) {
        FakeWorld world;
        // A new world for each case keeps exactly one file missing at a time.
        world.missing.insert(kolt::KString(path));
        std::unique_ptr<enemy::Enemy> sister;
        switch (which) {
        case 0: sister = std::make_unique<Melfy>(LEVEL_NORMAL); break;
        case 1: sister = std::make_unique<Milfy>(LEVEL_NORMAL); break;
        case 2: sister = std::make_unique<ShadowMelfy>(LEVEL_NORMAL); break;
        default: sister = std::make_unique<ShadowMilfy>(LEVEL_NORMAL); break;
        }
        sister->owner = &world;
        EXPECT_THROW(sister->loadAll(), kolt::excp::FileNotFoundException) << kolt::KString(path).toUtf8();
    }
}

// --- the group ----------------------------------------------------------------

class HartonGroupTest : public HeadlessTest {};

TEST_F(HartonGroupTest, TheGroupIsMelfyThenMilfyPlacedFiftyApart)
{
    HartonSister group(LEVEL_NORMAL);
    ASSERT_EQ(group.bossList.size(), 2U);
    EXPECT_EQ(group.bossList[0].get(), group.melfy);
    EXPECT_EQ(group.bossList[1].get(), group.milfy);
    EXPECT_EQ(group.melfy->sister, group.milfy);
    EXPECT_EQ(group.milfy->sister, group.melfy);
    group.resetAll();
    // The height comes first: 526 becomes y and 550 is Melfy's x, with Milfy 50 further right at
    // 600. Swapping the arguments would compile without complaint.
    group.placeAll(526, 550);
    EXPECT_EQ(group.getTotalHp(), 2000);
    EXPECT_EQ(group.getTotalHp() / 50, 40) << "the gauge's step";
    EXPECT_EQ((std::pair{group.melfy->x, group.melfy->y}), (std::pair{550, 526}));
    EXPECT_EQ((std::pair{group.milfy->x, group.milfy->y}), (std::pair{600, 526}));
    // Melfy walks to the right edge first; Milfy waits her six updates.
    EXPECT_EQ(group.melfy->phase, Melfy::PHASE_WALK);
    EXPECT_EQ(group.milfy->phase, Milfy::PHASE_WAIT);
    EXPECT_EQ(group.melfy->mode, enemy::MODE_APPROACH);

    // A group with no members counts as all dead and has no hp, so code that asks isAllDead has to
    // expect true from an empty group.
    TestGroup empty;
    EXPECT_FALSE(empty.contains(group.melfy));
    EXPECT_TRUE(empty.isAllDead());
    EXPECT_EQ(empty.getTotalHp(), 0);
}

TEST_F(HartonGroupTest, AForeignBossIsToldInABoxAndChangesNothing)
{
    HartonSister group(LEVEL_NORMAL);
    TestBoss stranger;
    // Both members are reported first, to show that the box below comes from the stranger and not
    // from the call as such.
    group.notifyRemoveBoss(group.melfy);
    group.notifyRemoveBoss(group.milfy);
    EXPECT_TRUE(headless().boxRecorder().records().empty()) << "a member is no fault";

    group.notifyRemoveBoss(&stranger);
    const auto boxes = headless().boxRecorder().records();
    ASSERT_EQ(boxes.size(), 1U);
    // The message prints addresses as decimal numbers, so the expected text has to be built at run
    // time. The digits are plain ASCII, which is why they can be widened one by one.
    const auto decimal = [](const Boss* boss) {
        const std::string digits = std::to_string(reinterpret_cast<std::uintptr_t>(boss));
        return std::u16string(digits.begin(), digits.end());
    };
    EXPECT_EQ(boxes[0].request.caption, u"HartonSister::notifyRemoveBoss(Boss* boss)");
    EXPECT_EQ(boxes[0].request.text, u"関係のないアドレスが指定されました。：" + decimal(&stranger) + u"(melfy:" +
                                         decimal(group.melfy) + u"、milfy:" + decimal(group.milfy) + u")");
    // Asked again in the same visit, the box is not shown again.
    group.notifyRemoveBoss(&stranger);
    EXPECT_EQ(headless().boxRecorder().records().size(), 1U);
    headless().boxRecorder().clear();
    ASSERT_EQ(group.bossList.size(), 2U);
    EXPECT_EQ(group.melfy->sister, group.milfy);
}

// In the world: Melfy beaten and finished while Milfy fights on at 350 HP.
TEST_F(HartonGroupTest, ABeatenSisterLeavesTheListsButStaysInTheGroup)
{
    WorldRig rig;
    rig.world.multiBoss = std::make_unique<HartonSister>(LEVEL_NORMAL);
    rig.world.multiBossMode = true;
    // The cast holds because the world was given a HartonSister two lines above.
    auto& group = static_cast<HartonSister&>(*rig.world.multiBoss);
    for (auto& member : group.bossList) {
        member->owner = &rig.world;
        member->gravityFactor = 2.0F;
        member->loadAll();
    }
    rig.world.placeBoss(200, 100);
    EXPECT_EQ(rig.world.getBossHp(), 2000);
    Melfy* melfy = group.melfy;
    // Set after placeBoss, so that the full 2000 is seen first and the 350 is Milfy's alone
    // afterwards.
    group.milfy->hp = 350;
    melfy->hp = 0;
    // Melfy's end is written straight into her fields. No damage call is made, so no counter,
    // spirit or killing blow mixes into the test.
    melfy->dead = true;
    melfy->stunCounter = melfy->stunFrames + 40;  // faded out at her next update
    for (int frame = 0; frame < 3; ++frame) {
        rig.world.update(nullptr);
    }
    ASSERT_NE(rig.world.multiBoss, nullptr);
    EXPECT_FALSE(group.isAllDead());
    // Melfy still belongs to the group but adds 0, so the total is 0 + 350.
    EXPECT_EQ(rig.world.getBossHp(), 350);
    EXPECT_TRUE(group.contains(melfy));
    // Melfy has to be gone from both lists. The group goes on owning her, which is why the pointer
    // may still be passed to contains above.
    for (const auto* list : {&rig.world.enemyList, &rig.world.activeEnemyList}) {
        for (const auto& slot : *list) {
            EXPECT_NE(slot.enemy, melfy) << "she has left the lists";
        }
    }
}

// An ordinary enemy of the boss room leaving its list is told apart from
// the members without being taken for a boss.
TEST_F(HartonGroupTest, AnOrdinaryEnemyLeavingBesideTheGroupIsNoMember)
{
    WorldRig rig;
    rig.world.multiBoss = std::make_unique<HartonSister>(LEVEL_NORMAL);
    rig.world.multiBossMode = true;
    for (auto& member : rig.world.multiBoss->bossList) {
        member->owner = &rig.world;
        member->loadAll();
    }
    rig.world.placeBoss(200, 100);
    TestEnemy* slime = rig.activeEnemy(150, 100);
    slime->hp = 0;
    slime->dead = true;
    slime->stunCounter = slime->stunFrames + 40;
    for (int frame = 0; frame < 3; ++frame) {
        rig.world.update(nullptr);
    }
    // After the updates slime is used as an address to compare and is not read through.
    for (const auto& slot : rig.world.activeEnemyList) {
        EXPECT_NE(slot.enemy, slime);
    }
    ASSERT_NE(rig.world.multiBoss, nullptr);
    // The enemy's death takes nothing from the sisters: 1000 + 1000 still stands.
    EXPECT_EQ(rig.world.getBossHp(), 2000);
}

// --- the round of the room --------------------------------------------------

class HartonRoundTest : public HeadlessTest {};

// One starting place and what the wait must lead to. A row that walks lists the speed and power
// she had before, since nothing is worked out for her.
struct JumpRow {
    int32_t x;
    bool jumps;
    int32_t walkSpeed;
    int32_t jumpPower;
};

TEST_F(HartonRoundTest, TheStoryPairJumpsBackFromTheRightHalfAndWalksFromTheLeft)
{
    // The speed is a 60th and the height a 10th of the way to x 30.
    for (const JumpRow& row : {JumpRow{630, true, 10, 60}, JumpRow{331, true, 5, 30}, JumpRow{330, false, 2, 4}}) {
        // From 630 the way is 600, so the speed is 600 / 60 = 10 and the power 600 / 10 = 60. From
        // 331 it is 301, which whole-number division cuts to 5 and 30. At 330 she walks and keeps
        // 2 and 4, so the jump begins just past 330.
        StoryPair pair;
        waitingAt(pair.milfy, row.x);
        think(pair.milfy, 5);
        EXPECT_EQ(pair.milfy.phase, Milfy::PHASE_WAIT) << row.x << ": five updates of waiting";
        think(pair.milfy, 1);
        EXPECT_EQ(pair.milfy.phase, row.jumps ? Milfy::PHASE_JUMP : Milfy::PHASE_WALK) << row.x;
        EXPECT_EQ(pair.milfy.walkSpeed, row.walkSpeed) << row.x;
        EXPECT_EQ(pair.milfy.jumpPower, row.jumpPower) << row.x;
        EXPECT_EQ(pair.milfy.period, 7) << row.x;
        if (row.jumps) {
            EXPECT_EQ(pair.milfy.motionFlags, MS_JUMP) << row.x;
            EXPECT_EQ(pair.milfy.jumpHoldCount, 15) << row.x;
            EXPECT_EQ(pair.milfy.jumpMoveFrames, 10) << row.x;
        }
    }
}

TEST_F(HartonRoundTest, TheJumpPushesTenUpdatesAndTheNextWalkKeepsItsSpeed)
{
    StoryPair pair;
    Milfy& milfy = pair.milfy;
    waitingAt(milfy, 630);
    think(milfy, 6);
    int32_t pushes = 0;
    for (int32_t update = 0; update < 20; ++update) {
        // Cleared before each update, or the speed left by the last push would be counted again. A
        // push is twice the walking speed of 10, to the left.
        milfy.vx = 0.0F;
        think(milfy, 1);
        pushes += milfy.vx == -20.0F ? 1 : 0;
    }
    EXPECT_EQ(pushes, 10);
    // The count starts at 15, drops by one per update and does not stop at 0: 15 - 20 = -5.
    EXPECT_EQ(milfy.jumpHoldCount, -5);
    // No world moves her in this test, so the landing that ends the jump is reported by hand.
    milfy.onLanded();
    EXPECT_EQ(milfy.phase, Milfy::PHASE_FACE);
    // Round again from the left: she walks at the speed the jump left her.
    waitingAt(milfy, 100);
    think(milfy, 6);
    ASSERT_EQ(milfy.phase, Milfy::PHASE_WALK);
    think(milfy, 1);
    // The jump from 630 raised her walking speed to 10 and nothing sets it back to the 2 she
    // started with.
    EXPECT_EQ(milfy.vx, 10.0F);
    milfy.x = 650;
    think(milfy, 1);
    EXPECT_EQ(milfy.phase, Milfy::PHASE_FACE) << "the right edge";
    EXPECT_FALSE(milfy.facingRight);
    EXPECT_EQ(milfy.period, 6);
}

TEST_F(HartonRoundTest, FacingTheTargetLastsSixtyOneUpdates)
{
    StoryPair pair;
    Melfy& melfy = pair.melfy;
    melfy.phase = Melfy::PHASE_FACE;
    melfy.phaseCounter = 0;
    // Melfy stands at 200, so a target at 500 makes her turn right.
    think(melfy, 60, 500);
    EXPECT_EQ(melfy.phase, Melfy::PHASE_FACE);
    EXPECT_TRUE(melfy.facingRight) << "the target is to her right";
    EXPECT_TRUE(melfy.ready);
    think(melfy, 1, 500);
    EXPECT_EQ(melfy.phase, Melfy::PHASE_ATTACK);
    // Dropping ready is what holds the other sister in her wait, so it has to happen together with
    // the step into the attack.
    EXPECT_FALSE(melfy.ready);
}

TEST_F(HartonRoundTest, ASisterWaitsWhileTheOtherAttacks)
{
    StoryPair pair;
    waitingAt(pair.milfy, 630);
    pair.melfy.phase = Melfy::PHASE_ATTACK;
    pair.melfy.ready = false;
    // Far more than the six updates a free sister needs, so it is Melfy who holds her.
    think(pair.milfy, 20);
    EXPECT_EQ(pair.milfy.phase, Milfy::PHASE_WAIT);
    EXPECT_EQ(pair.milfy.phaseCounter, 0) << "she does not even count";
    // Down to 0 HP, Melfy is waited for no more.
    pair.melfy.hp = 0;
    think(pair.milfy, 6);
    EXPECT_EQ(pair.milfy.phase, Milfy::PHASE_JUMP);
}

TEST_F(HartonRoundTest, AfterASpellCloseToHerSisterMelfyTurnsAtOnce)
{
    StoryPair pair;
    Melfy& melfy = pair.melfy;
    // 20 px from Milfy, which counts as close, while 30 px further down does not. The exact limit
    // between the two is not fixed by this test.
    melfy.x = 420;
    pair.milfy.x = 400;
    melfy.stopMagic();
    EXPECT_TRUE(melfy.closeToSister);
    EXPECT_EQ(melfy.phase, Melfy::PHASE_WAIT);
    // Closeness replaces the walk or jump after the wait with PHASE_FACE. The flag is used up by
    // it, and she turns left as the target is at 100.
    think(melfy, 6);
    EXPECT_EQ(melfy.phase, Melfy::PHASE_FACE) << "not round the room";
    EXPECT_FALSE(melfy.closeToSister);
    EXPECT_FALSE(melfy.facingRight);
    // 30 px apart is not close.
    melfy.x = 430;
    melfy.endAttack();
    EXPECT_FALSE(melfy.closeToSister);
}

// --- damage -----------------------------------------------------------------

TEST_F(HartonRoundTest, AHitOnOneSisterMakesTheWaitingOtherCounter)
{
    StoryPair pair;
    waitingAt(pair.milfy, 400);
    pair.melfy.damage(10, 0, 5, 0, 5);
    // The counter claims the turn at once by dropping ready, without the rest of the wait.
    EXPECT_FALSE(pair.milfy.ready);
    EXPECT_EQ(pair.milfy.phase, Milfy::PHASE_ATTACK);
    EXPECT_EQ(pair.attacksOf<RollScythe>().size(), 1U) << "Milfy throws at once";

    // Melfy counters with ice spikes after a chant of 60.
    waitingAt(pair.melfy, 200);
    pair.milfy.damage(10, 0, 5, 0, 5);
    EXPECT_EQ(pair.melfy.phase, Melfy::PHASE_ATTACK);
    EXPECT_EQ(pair.melfy.attackStep, Melfy::STEP_CASTING);
    EXPECT_EQ(pair.melfy.spells, Melfy::SPELL_ICE_SPIKES);
    // Half the 120 she chants when she chooses the spell on her own turn.
    EXPECT_EQ(pair.melfy.chantFrames, 60);
    EXPECT_TRUE(pair.melfy.has(MS_MAGIC));

    // A casting sister does not answer.
    pair.melfy.ready = true;
    pair.melfy.phase = Melfy::PHASE_WAIT;
    pair.milfy.damage(10, 0, 5, 0, 5);
    EXPECT_TRUE(pair.melfy.ready);
}

struct BlowRow {
    const char* name;
    bool sisterDown;
    int32_t slowDivisor;
    bool attacksCleared;
    int32_t knockback;
    int32_t period;
};

TEST_F(HartonRoundTest, OnlyTheLastSistersLethalHitIsTheKillingBlow)
{
    for (const BlowRow& row : {BlowRow{"sister fighting", false, 0, false, 5, 5},
                               BlowRow{"sister down", true, Boss::SLOW_DIVISOR, true, 10, 15}}) {
        StoryPair pair;
        // Walking, not waiting, so Milfy does not counter and add her own effects to the row.
        pair.milfy.phase = Milfy::PHASE_WALK;
        if (row.sisterDown) {
            pair.milfy.hp = 0;
        }
        pair.melfy.hp = 40;
        pair.melfy.period = 5;
        // One player attack lies in the world, to show whether the blow clears them.
        pair.world.playerAttacks.push_back(std::make_unique<Slash>(KIND_PLAYER_ATTACK, 0));
        pair.melfy.damage(40, 0, 5, 0, 5);
        EXPECT_EQ(pair.melfy.hp, 0) << row.name;
        EXPECT_EQ(pair.world.slowDivisor, row.slowDivisor) << row.name;
        EXPECT_EQ(pair.world.playerAttacks.empty(), row.attacksCleared) << row.name;
        // The same hit gives 5 while Milfy fights and 10 once she is down: the killing blow
        // doubles the push.
        EXPECT_EQ(pair.melfy.knockbackX, row.knockback) << row.name;
        EXPECT_EQ(pair.melfy.period, row.period) << row.name;
        // 0 is a multiple of 100: the wounding hit that ends on it counts it.
        EXPECT_EQ(pair.world.spirits.size(), row.sisterDown ? 0U : 1U) << row.name;
    }
}

TEST_F(HartonRoundTest, AWoundReleasesASpiritForEveryHundredPassed)
{
    StoryPair pair;
    // The hp she starts from counts too when it is a multiple of 100, so a hit from 1000 to 750
    // gives three spirits and not two.
    pair.melfy.damage(250, 0, 0, 0, 0);
    EXPECT_EQ(pair.melfy.hp, 750);
    EXPECT_EQ(pair.world.spirits.size(), 3U) << "1000, 900 and 800";
}

// --- choices --------------------------------------------------------------

class HartonChoiceTest : public HeadlessTest {};

// Melfy chooses with the target at a distance.
template <typename Pair>
int32_t melfysChoice(Pair& pair, int32_t distance)
{
    auto& melfy = pair.melfy;
    melfy.phase = 5;
    melfy.attackStep = 1;
    // Sets back the flags and the step, so the helper can be called more than once on one pair
    // without magic or armor from the last choice.
    melfy.motionFlags = MS_STAND;
    // The distance is signed: a negative one puts the target to her left.
    melfy.attack(melfy.x + distance, 300);
    return melfy.attackStep == 2 ? -1 : melfy.spells;  // -1: thrown
}

TEST_F(HartonChoiceTest, APinchOfEitherSisterAt45PercentBringsTheBlizzard)
{
    struct Row {
        int32_t melfyHp;
        int32_t milfyHp;
        int32_t choice;
    };
    // 450 of 1000 is exactly 45 percent and still counts, 451 no longer does. The target is 300 px
    // away, well outside throwing range, so hp alone decides.
    for (const Row& row : {Row{1000, 450, Melfy::SPELL_BLIZZARD}, Row{450, 1000, Melfy::SPELL_BLIZZARD},
                           Row{1000, 451, Melfy::SPELL_ICE_SPIKES}, Row{451, 1000, Melfy::SPELL_ICE_SPIKES}}) {
        StoryPair pair;
        pair.melfy.hp = row.melfyHp;
        pair.milfy.hp = row.milfyHp;
        EXPECT_EQ(melfysChoice(pair, 300), row.choice) << row.melfyHp << "/" << row.milfyHp;
        EXPECT_TRUE(pair.melfy.has(MS_SUPER_ARMOR));
    }
}

TEST_F(HartonChoiceTest, MelfyThrowsWithinSeventyPixels)
{
    {
        StoryPair pair;
        EXPECT_EQ(melfysChoice(pair, 70), -1);
        EXPECT_EQ(pair.attacksOf<RollScythe>().size(), 1U);
        EXPECT_EQ(pair.melfy.animation, pair.melfy.throwAnimation.get());
        EXPECT_EQ(pair.melfy.period, 7);
        int32_t dummy = 0;
        EXPECT_TRUE(pair.melfy.selectAnimation(dummy)) << "the throwing pose stays up";
        // She waits for the weapon's 180 updates of flight.
        for (int32_t update = 1; update <= 180; ++update) {
            ASSERT_FALSE(pair.melfy.attack(0, 300)) << update;
        }
        EXPECT_TRUE(pair.melfy.attack(0, 300));
        EXPECT_FALSE(pair.melfy.has(MS_SUPER_ARMOR));
    }
    {
        StoryPair pair;
        // One pixel too far for the throw, and on the left, so the distance must be taken without
        // its sign.
        EXPECT_EQ(melfysChoice(pair, -71), Melfy::SPELL_ICE_SPIKES);
        EXPECT_FALSE(pair.melfy.facingRight);
        EXPECT_EQ(pair.melfy.chantFrames, 120);
        int32_t dummy = 0;
        EXPECT_FALSE(pair.melfy.selectAnimation(dummy)) << "the magic pose of the common choice";
    }
}

TEST_F(HartonChoiceTest, AloneInAPinchEachSisterAddsTheIceSpikes)
{
    StoryPair pair;
    // With Milfy down and Melfy at 100 both conditions hold: low hp brings the blizzard and being
    // alone adds the spikes.
    pair.milfy.hp = 0;
    pair.melfy.hp = 100;
    EXPECT_EQ(melfysChoice(pair, 300), Melfy::SPELL_BLIZZARD | Melfy::SPELL_ICE_SPIKES);
    // One call puts out all the pieces of both spells; their own delays spread them over time.
    EXPECT_EQ(pair.melfy.magic(), 180);
    EXPECT_EQ(pair.attacksOf<IceSpike>().size(), 20U);
    EXPECT_EQ(pair.attacksOf<Blizzard>().size(), 28U);

    StoryPair other;
    other.melfy.hp = 0;
    other.milfy.hp = 100;
    // Milfy is brought to the same choosing step by hand, as melfysChoice works on Melfy.
    other.milfy.motionFlags = MS_STAND;
    other.milfy.attackStep = 1;
    other.milfy.attack(0, 300);
    EXPECT_EQ(other.milfy.spells, Milfy::SPELL_ICICLES | Milfy::SPELL_ICE_SPIKES);
    EXPECT_EQ(other.milfy.magic(), 180);
    const auto spikes = other.attacksOf<IceSpike>();
    ASSERT_EQ(spikes.size(), 20U);
    EXPECT_EQ(spikes[0]->power, 1);
    // The pair shares one world and Melfy is loaded into it first, so her picture is there for
    // Milfy's spikes.
    EXPECT_NE(spikes[0]->currentPicture(), nullptr) << "drawn with the picture Melfy registered";
    EXPECT_EQ(other.attacksOf<Icicle>().size(), 11U);
}

TEST_F(HartonChoiceTest, IceSpikesRiseAheadThirtyPixelsApart)
{
    StoryPair pair;
    pair.melfy.x = 700;
    pair.melfy.facingRight = false;
    // The power is the argument, not her own iceSpikePower, which is 1 at this level. Hence the 3
    // expected on each spike.
    pair.melfy.castIceSpikes(3, pair.melfy.iceSpikeAnimation.get());
    const auto spikes = pair.attacksOf<IceSpike>();
    ASSERT_EQ(spikes.size(), 20U);
    for (int32_t i = 0; i < 20; ++i) {
        // Facing left from 700, the first rises at 700 - 30 = 670 and the last at 670 - 570 = 100,
        // starting 7 * 19 = 133 updates in.
        EXPECT_EQ(spikes[i]->x, 670 - 30 * i) << i;
        EXPECT_EQ(spikes[i]->y, 365) << i;
        EXPECT_EQ(spikes[i]->delay, 7 * i) << i;
        EXPECT_EQ(spikes[i]->power, 3) << i;
        EXPECT_EQ(spikes[i]->motionFlags, MS_INVINCIBLE) << i;
        EXPECT_TRUE(spikes[i]->noHit) << i;
        EXPECT_EQ((std::pair{spikes[i]->knockbackX, spikes[i]->knockbackY}), (std::pair{5, -10})) << i;
    }
}

TEST_F(HartonChoiceTest, IciclesFallAtTheirPlacesMirroredWhenFacingLeft)
{
    StoryPair pair;
    pair.milfy.facingRight = false;
    // An icicle takes over the caster's gravity factor, so a value is set here for the loop to
    // find again.
    pair.milfy.gravityFactor = 2.0F;
    pair.milfy.castIcicles();
    const auto icicles = pair.attacksOf<Icicle>();
    ASSERT_EQ(icicles.size(), 11U);
    // Measured from Milfy at 400: the first falls 240 px to her left and the last 176 px.
    EXPECT_EQ(icicles.front()->x, 160);
    EXPECT_EQ(icicles.back()->x, 224);
    for (int32_t k = 0; k < 11; ++k) {
        EXPECT_EQ(icicles[k]->delay, 15 * k) << k;
        EXPECT_EQ(icicles[k]->y, 150) << k;
        EXPECT_EQ(icicles[k]->power, 15) << k;
        EXPECT_TRUE(icicles[k]->gravitySuspended) << k;
        EXPECT_EQ(icicles[k]->gravityFactor, 2.0F) << k;
    }
}

TEST_F(HartonChoiceTest, TheBlizzardComesInTwoWavesOfFourteen)
{
    StoryPair pair;
    pair.melfy.facingRight = true;
    pair.melfy.castBlizzard();
    const auto pieces = pair.attacksOf<Blizzard>();
    ASSERT_EQ(pieces.size(), 28U);
    // In the order the pieces are made, which is not the order they start: 115 is followed by 110.
    // The second wave repeats the list 140 later, so its last piece starts at 275.
    const std::vector<int32_t> firstWave = {0, 15, 30, 45, 65, 75, 80, 90, 105, 110, 115, 110, 120, 135};
    for (size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(pieces[i]->delay, firstWave[i]) << i;
        EXPECT_EQ(pieces[i + 14]->delay, firstWave[i] + 140) << i;
        EXPECT_EQ(pieces[i]->knockbackX, 2) << i;
        EXPECT_EQ(pieces[i]->power, 3) << i;
    }
    // A large piece spins and passes through; a small one is used up.
    EXPECT_EQ(pieces[1]->spin, 10);
    EXPECT_TRUE(pieces[1]->persistent);
    EXPECT_EQ(pieces[0]->spin, Blizzard::NO_SPIN);
    EXPECT_FALSE(pieces[0]->persistent);
    EXPECT_EQ((std::pair{pieces[0]->x, pieces[0]->y}), (std::pair{100, 0}));
    EXPECT_EQ(pieces[1]->hitRects.front().right, 10);
    EXPECT_EQ(pieces[0]->hitRects.front().right, 5);
}

TEST_F(HartonChoiceTest, MilfysCounterThrowsTwoWeaponsOneUpdateApart)
{
    StoryPair pair;
    waitingAt(pair.milfy, 400);
    pair.melfy.damage(10, 0, 5, 0, 5);
    ASSERT_EQ(pair.attacksOf<RollScythe>().size(), 1U);
    // The counter throws without leaving the choosing step, so her next update chooses again and
    // throws the second weapon. Moving the step on here would lose it.
    EXPECT_EQ(pair.milfy.attackStep, Milfy::STEP_CHOOSE);
    think(pair.milfy, 1);
    EXPECT_EQ(pair.attacksOf<RollScythe>().size(), 2U);
    EXPECT_EQ(pair.milfy.attackStep, Milfy::STEP_SCYTHE_OUT);
}

// --- the shadow twins -----------------------------------------------------

class ShadowSistersTest : public HeadlessTest {};

TEST_F(ShadowSistersTest, TheShadowsJumpRightFromTheLeftSide)
{
    // The height is a 10th of the way to x 680; the walking speed stays 10.
    for (const JumpRow& row : {JumpRow{300, true, 10, 38}, JumpRow{410, true, 10, 27}, JumpRow{411, false, 10, 4}}) {
        // From 300 the power is (680 - 300) / 10 = 38 and from 410 it is 27. At 411 she walks, so
        // 410 is the last place she jumps from.
        ShadowPair pair;
        waitingAt(pair.milfy, row.x);
        // Gives the row that does not jump a known power to keep.
        pair.milfy.jumpPower = 4;
        think(pair.milfy, 6);
        EXPECT_EQ(pair.milfy.phase, row.jumps ? ShadowMilfy::PHASE_JUMP : ShadowMilfy::PHASE_WALK) << row.x;
        EXPECT_EQ(pair.milfy.walkSpeed, row.walkSpeed) << row.x;
        EXPECT_EQ(pair.milfy.jumpPower, row.jumpPower) << row.x;
    }
    // ShadowMelfy opens with that jump from where she is spawned.
    FakeWorld world;
    ShadowMelfy melfy(LEVEL_NORMAL);
    melfy.owner = &world;
    // Has to be set before the reset, which works out the jump from it: (680 - 350) / 10 = 33.
    melfy.x = 350;
    melfy.onReset();
    EXPECT_EQ(melfy.phase, ShadowMelfy::PHASE_JUMP);
    EXPECT_EQ(melfy.jumpPower, 33);
    ShadowMilfy milfy(LEVEL_NORMAL);
    milfy.onReset();
    EXPECT_EQ(milfy.phase, ShadowMilfy::PHASE_WALK);
}

TEST_F(ShadowSistersTest, TheJumpsPushStopsBeyondX680)
{
    ShadowPair pair;
    ShadowMilfy& milfy = pair.milfy;
    waitingAt(milfy, 300);
    think(milfy, 6);
    // Still pushed at exactly 680 and no more at 681. The push is twice her walking speed, 20,
    // this time to the right.
    for (const auto& [x, pushed] : {std::pair{600, true}, std::pair{680, true}, std::pair{681, false}}) {
        milfy.x = x;
        milfy.vx = 0.0F;
        think(milfy, 1);
        EXPECT_EQ(milfy.vx, pushed ? 20.0F : 0.0F) << x;
    }
    // The walk goes left to x 150 and turns right.
    waitingAt(milfy, 500);
    think(milfy, 6);
    ASSERT_EQ(milfy.phase, ShadowMilfy::PHASE_WALK);
    think(milfy, 1);
    EXPECT_EQ(milfy.vx, -10.0F);
    milfy.x = 150;
    think(milfy, 1);
    EXPECT_EQ(milfy.phase, ShadowMilfy::PHASE_FACE);
    EXPECT_TRUE(milfy.facingRight);
}

TEST_F(ShadowSistersTest, AShadowReleasesASpiritForEveryHundredPassed)
{
    ShadowPair pair;
    pair.melfy.damage(50, 0, 0, 0, 0);
    EXPECT_EQ(pair.melfy.hp, 950);
    EXPECT_EQ(pair.world.spirits.size(), 1U) << "1000";
    // 51 and not 50, to take her from 950 past 900 down to 899. The 1000 was already counted by
    // the first hit.
    pair.melfy.damage(51, 0, 0, 0, 0);
    EXPECT_EQ(pair.melfy.hp, 899);
    EXPECT_EQ(pair.world.spirits.size(), 2U) << "900";
}

TEST_F(ShadowSistersTest, ALethalHitWhileLinkedUnlinksTheSurvivorWhoseLethalHitIsDoubled)
{
    ShadowPair pair;
    pair.melfy.hp = 40;
    pair.melfy.damage(40, 0, 5, 0, 5);
    EXPECT_EQ(pair.melfy.hp, 0);
    EXPECT_EQ(pair.melfy.knockbackX, 5) << "nothing doubled";
    EXPECT_EQ(pair.melfy.knockbackTimer, 5);
    // The link is cut on one side: the survivor loses hers while the beaten one keeps hers. The
    // missing link is what makes the survivor's own lethal hit count as the last.
    EXPECT_EQ(pair.milfy.sister.get(), nullptr) << "she fights on alone";
    EXPECT_EQ(pair.melfy.sister.get(), &pair.milfy);
    // Unlike a story sister, a shadow releases no spirit for the 0 that a lethal hit ends on.
    EXPECT_TRUE(pair.world.spirits.empty());

    pair.milfy.hp = 40;
    // The same hit as Melfy's above, now with no link: push and timer go from 5 to 10, and the
    // world is not slowed as it is for the story pair.
    pair.milfy.damage(40, 0, 5, 0, 5);
    EXPECT_EQ(pair.milfy.hp, 0);
    EXPECT_EQ(pair.milfy.knockbackX, 10);
    EXPECT_EQ(pair.milfy.knockbackTimer, 10);
    EXPECT_EQ(pair.milfy.stunCounter, pair.milfy.stunFrames);
    EXPECT_EQ(pair.milfy.period, 15);
    EXPECT_EQ(pair.world.slowDivisor, 0) << "the world keeps its speed";
    EXPECT_TRUE(pair.world.spirits.empty());
}

TEST_F(ShadowSistersTest, AShadowSpawnedAloneNeverWaitsAndDiesAtHerFirstLethalHit)
{
    ShadowPair pair(false);
    // At 500 a shadow walks, so leaving the wait shows as PHASE_WALK.
    waitingAt(pair.milfy, 500);
    pair.melfy.ready = false;  // would hold a linked sister
    think(pair.milfy, 6);
    EXPECT_EQ(pair.milfy.phase, ShadowMilfy::PHASE_WALK);
    pair.milfy.hp = 10;
    pair.milfy.damage(10, 0, 5, 0, 5);
    EXPECT_EQ(pair.milfy.knockbackX, 10);
}

TEST_F(ShadowSistersTest, ShadowMilfyAtHalfHpMakesShadowMelfyCastTheBlizzard)
{
    ShadowPair pair;
    // Exactly half still counts as low, 501 does not. This is a higher limit than the 45 percent
    // of the story pair.
    pair.milfy.hp = 500;
    EXPECT_TRUE(pair.milfy.isLowHp());
    EXPECT_EQ(melfysChoice(pair, 300), ShadowMelfy::SPELL_BLIZZARD) << "no ice spikes while linked";
    pair.milfy.hp = 501;
    EXPECT_EQ(melfysChoice(pair, 300), ShadowMelfy::SPELL_ICE_SPIKES);
}

// A sister hit lethally in the air dies only once she lands, so her sister
// can be beaten and removed first: the link she still holds then reads
// none, and she never touches the deleted one.
TEST_F(ShadowSistersTest, ASisterRemovedWhileTheOtherHoldsHerLinkIsNoSister)
{
    FakeWorld world;
    ShadowMelfy melfy(LEVEL_NORMAL);
    // Held by pointer, unlike in the pair above, so that she can be deleted while Melfy lives on.
    auto milfy = std::make_unique<ShadowMilfy>(LEVEL_NORMAL);
    for (enemy::Enemy* sister : {static_cast<enemy::Enemy*>(&melfy), static_cast<enemy::Enemy*>(milfy.get())}) {
        sister->owner = &world;
        sister->loadAll();
        sister->onReset();
    }
    melfy.setPartnerEnemy(milfy.get());
    milfy->setPartnerEnemy(&melfy);
    // In the air, so the lethal hit leaves Melfy still holding her link, which the ASSERT makes
    // sure of before Milfy is removed.
    melfy.motionFlags = MS_JUMP;
    melfy.hp = 10;
    melfy.damage(10, 0, 5, 0, 5);
    ASSERT_EQ(melfy.sister.get(), milfy.get());
    milfy->retire();  // the world takes her out of its list
    milfy.reset();
    // The link goes to null by itself when Milfy is deleted; a plain pointer would still hold her
    // old address.
    EXPECT_EQ(melfy.sister.get(), nullptr);
    // Still a sister to answer a hit, or to wait for? None.
    waitingAt(melfy, 500);
    // Each of these calls asks for the sister: waiting looks at whether she is ready, and
    // endAttack at how close she is. Both have to treat the emptied link as no sister.
    think(melfy, 6);
    EXPECT_NE(melfy.phase, ShadowMelfy::PHASE_WAIT);
    melfy.endAttack();
    EXPECT_FALSE(melfy.closeToSister);
}

}  // namespace
}  // namespace morva::test
