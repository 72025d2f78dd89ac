/*
 * Checks the spells of the boss's true form: how often each is chosen, what each places around the
 * player, and how its attacks wait for the magic jewels that fly out to them. A test sets the
 * facing, enters the casting state, names the spell and calls updateSpell; the attacks land in the
 * fake world's list, which stepAttacks then runs. Many attacks start held and harmless, and a
 * jewel's arrival lets its linked attack go. Random choices come from scripted draws, pushed
 * before the call that uses them. The last tests cover the error box and the exceptions.
 */
#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectSteps.h"
#include "action/obj/Slash.h"
#include "classlib/excp/Exception.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "enemies/attacks/FriesCutter.h"
#include "enemies/attacks/HellFlame.h"
#include "enemies/attacks/MagicJewel.h"
#include "enemies/attacks/NahertBlitz.h"
#include "enemies/attacks/RennenAlbtraum.h"
#include "enemies/attacks/WindCutter.h"
#include "enemies/bosses/ArfildTrue.h"
#include "platform/headless/ScriptedRandom.h"
#include "tests/action/FakeWorld.h"
#include "tests/bosses/BossDrawsForTests.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using attack::arfild::FriesCutter;
using attack::arfild::MagicJewel;
using attack::arfild::NahertBlitz;
using attack::arfild::RennenAlbtraum;
using attack::arfild::WindCutter;
using attack::blood::HellFlame;
using Point = ArfildTrue::Point;

// The boss never moves in these tests, so the expected coordinates follow from this place and the
// target's.
constexpr int32_t BOSS_X = 400;
constexpr int32_t BOSS_Y = 480;
// His hand, facing right, is (453, 450); facing left (347, 450).
constexpr int32_t RIGHT_TARGET_X = 600;
// Both targets are 200 from the boss, so an attack placed around the player at x when facing right
// is expected at 800 - x when facing left.
constexpr int32_t LEFT_TARGET_X = 200;
constexpr int32_t TARGET_Y = 400;

// Holds the boss, loaded, placed and reset in a fake room, with helpers to cast a spell and to run
// the attacks it leaves. Derived fixtures pass another level.
class ArfildTrueSpellsTest : public HeadlessTest {
protected:
    explicit ArfildTrueSpellsTest(int32_t level = LEVEL_NORMAL) : boss(level)
    {
        world.mapWidth = 1024;
        world.mapHeight = 608;
        boss.owner = &world;
        boss.loadAll();
        boss.x = BOSS_X;
        boss.y = BOSS_Y;
        boss.onReset();
    }

    // Multiplies before dividing, since 45 / 100 in whole numbers would be 0. At 45 percent the
    // tests expect the low-hit-point form of each spell.
    void makeLowHp() { boss.hp = boss.maxHp * 45 / 100; }

    // Casts the spell from the casting state as the cycle does, facing the
    // target, for its first update only.
    void castFirst(int32_t spell, int32_t targetX, int32_t targetY = TARGET_Y)
    {
        // A target at exactly his own x counts as being to the right.
        boss.facingRight = boss.x <= targetX;
        boss.cycle.enter(ArfildTrue::STATE_CASTING);
        boss.spellKind = spell;
        boss.updateSpell(targetX, targetY);
    }

    // Gives borrowed pointers in list order. stepAttacks may remove an attack, so hold an
    // ObjectHandle where one may end before it is read again.
    template <typename T>
    std::vector<T*> attacksOf() { return world.enemyAttacksOf<T>(); }

    // One update of the enemy attack list as the object manager runs it:
    // a finished attack, or one that left the room, is taken out.
    void stepAttacks()
    {
        auto& list = world.enemyAttacks;
        // The index moves on only when the attack is kept: after an erase the next one has slid
        // into the same place. The size is read anew each time, so an attack appended during the
        // pass is run in it too.
        for (size_t i = 0; i < list.size();) {
            if (ObjectSteps::updateAttackObject(*list[i])) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }

    // Cuts the curve's float coordinates toward zero, so expected points are whole numbers.
    static Point endOf(const MagicJewel& jewel)
    {
        return {static_cast<int32_t>(jewel.endX), static_cast<int32_t>(jewel.endY)};
    }
    static Point controlOf(const MagicJewel& jewel)
    {
        return {static_cast<int32_t>(jewel.controlX), static_cast<int32_t>(jewel.controlY)};
    }
    static Point at(const ActionObject& object) { return {object.x, object.y}; }

    // Must stay ahead of the boss, who keeps a pointer to it as his owner.
    FakeWorld world;
    ArfildTrue boss;
};

// The same setup at the hard level, where the lightning bars move at 2 and hit at an interval of
// 1.
class ArfildTrueHardSpellsTest : public ArfildTrueSpellsTest {
protected:
    ArfildTrueHardSpellsTest() : ArfildTrueSpellsTest(LEVEL_HARD) {}
};

// --- the choice of spell ----------------------------------------------------------------------

// How many of the 100^4 equally likely runs of four draws give each spell.
// Every value of a draw is tried; the values that ask for another draw are
// followed, all of them (exhaustive) or the first only, standing for the
// rest (a draw that let the choice go on leaves nothing behind).
class SpellOdds {
public:
    // The generator must be the one the chooser draws from, and it is kept by reference, so it has
    // to outlive this object.
    SpellOdds(platform::headless::ScriptedRandom& random, std::function<int32_t()> choose)
        : random_(random), choose_(std::move(choose))
    {
    }

    // The results of all spells add up to 100^4. The generator is emptied at the end, so that no
    // scripted draw or failure is left for later calls.
    std::map<int32_t, uint64_t> count(bool exhaustive)
    {
        counts_.clear();
        explore({}, 1, exhaustive);
        random_.clear();
        return counts_;
    }

private:
    static constexpr uint64_t SEQUENCES = 100ULL * 100 * 100 * 100;

    // Tries each value of the next draw after a given prefix of earlier ones. A value that settles
    // the choice adds its share to that spell; a value that asks for more is followed one draw
    // deeper. The multiplicity says how many equal prefixes this one stands for.
    void explore(std::vector<int32_t> prefix, uint64_t multiplicity, bool exhaustive)
    {
        // A choice settled at draw n stands for 100^(4 - n) runs: a million after one draw, one
        // after four. A fifth draw would get a share of zero, so the chooser may take four at
        // most.
        uint64_t runsPerLeaf = SEQUENCES;
        for (size_t d = 0; d <= prefix.size(); ++d) {
            runsPerLeaf /= 100;
        }
        std::vector<int32_t> going;
        for (int32_t value = 1; value <= 100; ++value) {
            auto& random = random_;
            // Drops what the last try left unused, above all the pushed failure, which would
            // otherwise be drawn first.
            random.clear();
            for (const int32_t taken : prefix) {
                random.push(rollDraw(taken));
            }
            random.push(rollDraw(value));
            // Marks the end of the script: a chooser that wants another draw meets the failure and
            // throws, and that is how an unfinished choice is recognised.
            random.pushFailure();
            try {
                // The chooser runs before the map is touched, so a throw leaves no empty entry
                // behind.
                counts_[choose_()] += runsPerLeaf * multiplicity;
            } catch (const kolt::excp::Exception&) {
                going.push_back(value);
            }
        }
        // Every value settled the choice, so there is nothing deeper to follow.
        if (going.empty()) {
            return;
        }
        // A place for the next draw's value, filled in below before each descent.
        prefix.push_back(0);
        if (exhaustive) {
            for (const int32_t value : going) {
                prefix.back() = value;
                explore(prefix, multiplicity, true);
            }
        } else {
            // One value stands for all that went on. With 95 going on after the first draw, five
            // settling values at the second add 5 * 10,000 * 95 = 4,750,000.
            prefix.back() = going.front();
            explore(prefix, multiplicity * going.size(), false);
        }
    }

    platform::headless::ScriptedRandom& random_;
    std::function<int32_t()> choose_;
    std::map<int32_t, uint64_t> counts_;
};

// The shares come from successive draws: 25 percent settle on spell 1; 35 percent of the remaining
// 75 give 26.25 for spell 2; 20 percent of the remaining 48.75 give 9.75 for spell 3; and the
// other 39 go to spell 4.
TEST_F(ArfildTrueSpellsTest, AboveTheLowHpLineTheSpellsComeTwentyFiveTwentySixQuarterNineThreeQuartersAndThirtyNine)
{
    SpellOdds odds(headless().random(), [this] { return boss.chooseSpell(); });
    // In millionths of a percent: 100^4 runs.
    EXPECT_EQ(odds.count(true), (std::map<int32_t, uint64_t>{
                                    {1, 25'000'000}, {2, 26'250'000}, {3, 9'750'000}, {4, 39'000'000}}));
}

TEST_F(ArfildTrueSpellsTest, AtLowHpTheNightmareComesOnlyThereAndWithTheLightningMakesUpMostChoices)
{
    makeLowHp();
    SpellOdds odds(headless().random(), [this] { return boss.chooseSpell(); });
    // Following every value here would mean 95 * 95 * 80 = 722,000 prefixes at the fourth draw
    // alone, with a hundred tries each. The short way makes 400 tries in all.
    const auto counts = odds.count(false);
    EXPECT_EQ(counts, (std::map<int32_t, uint64_t>{
                          {1, 5'000'000}, {2, 4'750'000}, {3, 18'050'000}, {4, 14'440'000}, {5, 57'760'000}}));
    // 0.95 × 0.95 × 0.80 of every run.
    EXPECT_EQ(counts.at(4) + counts.at(5), 72'200'000U);
}

TEST_F(ArfildTrueSpellsTest, TheRisingSpellIsNeverTheNightmare)
{
    // Low hit points are the case that matters, since chooseSpell does give the nightmare there.
    makeLowHp();
    SpellOdds odds(headless().random(), [this] { return boss.chooseRisingSpell(); });
    // Each of three draws settles a quarter of what is left: 25, then 18.75, then 14.0625 percent;
    // the remaining 42.1875 go to spell 4.
    EXPECT_EQ(odds.count(true), (std::map<int32_t, uint64_t>{
                                    {1, 25'000'000}, {2, 18'750'000}, {3, 14'062'500}, {4, 42'187'500}}));
}

// --- what each spell places ----------------------------------------------------------------------

struct CountCase {
    const char* name;
    int32_t spell;
    bool lowHp;
    size_t attacks;
    size_t jewels;
};

class ArfildTrueSpellCountTest : public ArfildTrueSpellsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ArfildTrueSpellCountTest, EachSpellPlacesItsAttacksWithTheirJewelsAndNoSound)
{
    const CountCase& c = GetParam();
    if (c.lowHp) {
        makeLowHp();
    }
    boss.facingRight = true;
    boss.cycle.enter(ArfildTrue::STATE_CASTING);
    boss.spellKind = c.spell;
    // updateSpell itself leaves the casting state when the spell is done. The attacks are not run
    // meanwhile, so none disappears and the list holds the full total.
    while (boss.bossState() == ArfildTrue::STATE_CASTING) {
        boss.updateSpell(RIGHT_TARGET_X, TARGET_Y);
    }
    const size_t jewels = attacksOf<MagicJewel>().size();
    EXPECT_EQ(jewels, c.jewels);
    EXPECT_EQ(world.enemyAttacks.size() - jewels, c.attacks);
    for (const auto& attack : world.enemyAttacks) {
        EXPECT_EQ(attack->sound, nullptr) << "none of his attacks plays a sound";
        EXPECT_EQ(attack->kind, KIND_ENEMY_ATTACK);
    }
}

// Flames come in fans of thirty with a jewel for each fan, so 90 and 150 are three and five fans.
// Frost, lightning and nightmare pair each attack with one jewel, while the wind has a single
// jewel however many cutters it throws.
INSTANTIATE_TEST_SUITE_P(Counts, ArfildTrueSpellCountTest,
                         ::testing::Values(CountCase{"Wind", 1, false, 4, 1}, CountCase{"LowWind", 1, true, 8, 1},
                                           CountCase{"Flames", 2, false, 90, 3},
                                           CountCase{"LowFlames", 2, true, 150, 5},
                                           CountCase{"Frost", 3, false, 3, 3}, CountCase{"LowFrost", 3, true, 6, 6},
                                           CountCase{"Lightning", 4, false, 3, 3},
                                           CountCase{"LowLightning", 4, true, 4, 4},
                                           CountCase{"Nightmare", 5, true, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArfildTrueSpellsTest, FlameFansSpreadFromTheirApexesWhileTheirJewelsShowTheWay)
{
    makeLowHp();
    castFirst(2, RIGHT_TARGET_X);
    const auto jewels = attacksOf<MagicJewel>();
    ASSERT_EQ(jewels.size(), 5U);
    // The outer fans' jewels end 50 below their apexes.
    const std::array<Point, 5> ends{{{750, 250}, {600, 300}, {450, 250}, {900, 300}, {300, 300}}};
    // A control point is the hand plus a multiple of the way from the hand to the end, cut toward
    // zero. For the first fan 0.7 of 297 is 207, giving 660, and -1.5 of -200 is 300, giving 750,
    // so that jewel swings low before it climbs.
    const std::array<Point, 5> controls{{{660, 750}, {424, 225}, {451, 150}, {765, 675}, {346, 225}}};
    for (size_t i = 0; i < jewels.size(); ++i) {
        EXPECT_EQ(endOf(*jewels[i]), ends[i]) << "fan " << i + 1;
        EXPECT_EQ(controlOf(*jewels[i]), controls[i]) << "fan " << i + 1;
        // A fan's jewel carries nothing: its flames go by their own delays, so losing the jewel
        // would not hold them back.
        EXPECT_EQ(jewels[i]->linkedAttack.get(), nullptr);
        EXPECT_FLOAT_EQ(jewels[i]->startX, 430.0F);
        EXPECT_FLOAT_EQ(jewels[i]->startY, 470.0F);
        // A sixtieth of the curve per update brings the jewel in after sixty updates, the delay of
        // the first row of flames.
        EXPECT_FLOAT_EQ(jewels[i]->step, 1.0F / 60.0F);
    }
    const auto flames = attacksOf<HellFlame>();
    ASSERT_EQ(flames.size(), 150U);
    const std::array<int32_t, 5> apexX{750, 600, 450, 900, 300};
    const std::array<int32_t, 5> apexY{250, 300, 250, 250, 250};
    for (size_t fan = 0; fan < 5; ++fan) {
        for (int32_t k = 0; k < 10; ++k) {
            // Each fan has thirty flames in rows of three: left, right, centre. Fan 1 with k = 2
            // starts at index 36, with flames at 540, 660 and 600 on y 360. In row 0 all three
            // share the apex.
            const size_t first = fan * 30 + static_cast<size_t>(k) * 3;
            const int32_t spread = 30 * k;
            const int32_t rowY = apexY[fan] + spread;
            EXPECT_EQ(at(*flames[first]), (Point{apexX[fan] - spread, rowY})) << fan << " " << k;
            EXPECT_EQ(at(*flames[first + 1]), (Point{apexX[fan] + spread, rowY})) << fan << " " << k;
            EXPECT_EQ(at(*flames[first + 2]), (Point{apexX[fan], rowY})) << fan << " " << k;
            for (size_t j = first; j < first + 3; ++j) {
                EXPECT_EQ(flames[j]->delayFrames, 60 + 10 * k);
            }
        }
    }
    EXPECT_EQ(flames.front()->power, 10);
    EXPECT_TRUE(flames.front()->facingRight);
    EXPECT_FALSE(flames.front()->heldByJewel) << "a flame waits out its own delay";
}

TEST_F(ArfildTrueSpellsTest, FacingLeftTheFansAreMirroredAroundThePlayer)
{
    // Full hit points this time, so three fans. The first one, 150 beyond the player, is now at
    // 200 - 150 = 50.
    castFirst(2, LEFT_TARGET_X);
    const auto jewels = attacksOf<MagicJewel>();
    ASSERT_EQ(jewels.size(), 3U);
    EXPECT_EQ(endOf(*jewels[0]), (Point{50, 250}));
    EXPECT_EQ(endOf(*jewels[1]), (Point{200, 300}));
    EXPECT_EQ(endOf(*jewels[2]), (Point{350, 250}));
    EXPECT_FLOAT_EQ(jewels[0]->startX, 370.0F);
    EXPECT_FALSE(attacksOf<HellFlame>().front()->facingRight);
}

// The two scripted draws and the rows they must lead to, in casting order, with the x of each
// jewel's control point.
struct FrostCase {
    const char* name;
    int32_t targetX;
    bool lowHp;
    int32_t firstRow;
    int32_t orderRoll;
    std::vector<int32_t> rowsY;
    std::vector<int32_t> controlsX;
};

class ArfildTrueFrostTest : public ArfildTrueSpellsTest, public ::testing::WithParamInterface<FrostCase> {};

// Checks place, facing, link and timing of each blade. The first draw picks the row that comes
// first. A roll up to 50 then takes the other two from top to bottom, a higher one from bottom to
// top: middle first with 51 gives 400, 440, 360.
TEST_P(ArfildTrueFrostTest, FrostBladesWaitOnTheirRowsForTheirJewels)
{
    const FrostCase& c = GetParam();
    if (c.lowHp) {
        makeLowHp();
    }
    // The starting row is drawn before the order, so the pushes must keep this sequence.
    headless().random().push(randomIntDraw(0, 2, c.firstRow));
    headless().random().push(rollDraw(c.orderRoll));
    castFirst(3, c.targetX);
    const bool right = c.targetX > BOSS_X;
    // Blades line up 63 in front of him, 10 beyond the hand the jewels are measured from.
    const int32_t launchX = right ? BOSS_X + 63 : BOSS_X - 63;
    const auto blades = attacksOf<FriesCutter>();
    const auto jewels = attacksOf<MagicJewel>();
    ASSERT_EQ(blades.size(), c.rowsY.size());
    ASSERT_EQ(jewels.size(), c.rowsY.size());
    // Each jewel takes 15 updates longer than the one before, so blades cast together are let go
    // one after another.
    const std::array<int32_t, 6> frames{30, 45, 60, 75, 90, 105};
    for (size_t i = 0; i < blades.size(); ++i) {
        EXPECT_EQ(at(*blades[i]), (Point{launchX, c.rowsY[i]})) << i;
        EXPECT_EQ(blades[i]->startX, launchX);
        EXPECT_EQ(blades[i]->startY, c.rowsY[i]);
        EXPECT_EQ(blades[i]->angle, right ? 0 : 180);
        EXPECT_TRUE(blades[i]->heldByJewel);
        EXPECT_EQ(blades[i]->power, 2);
        EXPECT_EQ(jewels[i]->linkedAttack.get(), blades[i]) << "each blade has its own jewel";
        EXPECT_EQ(endOf(*jewels[i]), at(*blades[i]));
        // The pulls alternate 15 right, 15 left, 15 right of the hand whichever way he faces: 468,
        // 438, 468 from 453, but 362, 332, 362 from 347. They are not mirrored as the blades are.
        EXPECT_EQ(controlOf(*jewels[i]).x, c.controlsX[i]) << i;
        EXPECT_FLOAT_EQ(jewels[i]->step, 1.0F / static_cast<float>(frames[i]));
    }
    // 0.7 of the rise from the hand, toward zero: -50 gives -34, -90 gives -62.
    const std::map<int32_t, int32_t> controlY{{360, 388}, {400, 416}, {440, 444}};
    for (size_t i = 0; i < jewels.size(); ++i) {
        EXPECT_EQ(controlOf(*jewels[i]).y, controlY.at(c.rowsY[i])) << i;
    }
    // The blade is appended before its jewel.
    EXPECT_EQ(world.enemyAttacks[0].get(), blades[0]);
}

// The rows lie at the player's height and 40 above and below it. In LowHpTwice the same two draws
// serve all six blades, so the second three repeat the order of the first.
INSTANTIATE_TEST_SUITE_P(
    Frost, ArfildTrueFrostTest,
    ::testing::Values(FrostCase{"MiddleUp", RIGHT_TARGET_X, false, 1, 50, {400, 360, 440}, {468, 438, 468}},
                      FrostCase{"MiddleDown", RIGHT_TARGET_X, false, 1, 51, {400, 440, 360}, {468, 438, 468}},
                      FrostCase{"TopUp", RIGHT_TARGET_X, false, 0, 1, {360, 400, 440}, {468, 438, 468}},
                      FrostCase{"TopDown", RIGHT_TARGET_X, false, 0, 100, {360, 440, 400}, {468, 438, 468}},
                      FrostCase{"RareBottomFirst", RIGHT_TARGET_X, false, 2, 50, {440, 360, 400}, {468, 438, 468}},
                      FrostCase{"RareBottomDown", LEFT_TARGET_X, false, 2, 51, {440, 400, 360}, {362, 332, 362}},
                      FrostCase{"LowHpTwice",
                                RIGHT_TARGET_X,
                                true,
                                1,
                                50,
                                {400, 360, 440, 400, 360, 440},
                                {468, 438, 468, 468, 438, 468}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArfildTrueSpellsTest, OnlyTheLargestDrawPutsTheLowestRowFirst)
{
    // One below the largest draw is still the middle row.
    headless().random().push(0xFFFFFFFEU);
    headless().random().push(rollDraw(50));
    castFirst(3, RIGHT_TARGET_X);
    // The middle row is the player's own height; the lowest would be at 440.
    EXPECT_EQ(attacksOf<FriesCutter>().front()->y, TARGET_Y);
}

// Expected place, direction and speed of the four bars, in casting order. The fourth comes only at
// low hit points.
struct BarCase {
    const char* name;
    int32_t targetX;
    std::array<Point, 4> places;
    std::array<bool, 4> vertical;
    std::array<int32_t, 4> speeds;
};

class ArfildTrueLightningTest : public ArfildTrueHardSpellsTest, public ::testing::WithParamInterface<BarCase> {};

// A vertical bar travels along x and a horizontal one along y. Facing right, the bars start 120 to
// either side and 100 above and below the point (600, 350), which is 50 over the player's
// position, and the sign of each speed leads toward that point.
TEST_P(ArfildTrueLightningTest, TheBarsCloseOnThePlayerFromBothSidesAboveAndBelow)
{
    const BarCase& c = GetParam();
    makeLowHp();
    castFirst(4, c.targetX);
    const auto bars = attacksOf<NahertBlitz>();
    const auto jewels = attacksOf<MagicJewel>();
    ASSERT_EQ(bars.size(), 4U);
    ASSERT_EQ(jewels.size(), 4U);
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(at(*bars[i]), c.places[i]) << "bar " << i + 1;
        EXPECT_EQ(bars[i]->vertical, c.vertical[i]) << "bar " << i + 1;
        EXPECT_EQ(bars[i]->speed, c.speeds[i]) << "bar " << i + 1;
        EXPECT_EQ(bars[i]->moveFrames, 150);
        EXPECT_EQ(bars[i]->hitInterval, 1);
        EXPECT_EQ(bars[i]->power, 3);
        EXPECT_EQ(bars[i]->motionFlags, MS_INVINCIBLE) << "started: charging";
        EXPECT_TRUE(bars[i]->noHit);
        EXPECT_TRUE(bars[i]->heldByJewel);
        // The box is long across the direction of travel: a vertical bar reaches 5 sideways and 50
        // down, a horizontal one the reverse.
        const HitRect& rect = bars[i]->hitRects.front();
        EXPECT_EQ(rect.right, c.vertical[i] ? 5 : 50);
        EXPECT_EQ(rect.bottom, c.vertical[i] ? 50 : 5);
        EXPECT_EQ(jewels[i]->linkedAttack.get(), bars[i]);
        EXPECT_EQ(endOf(*jewels[i]), c.places[i]);
        // All the bars' jewels fly for thirty updates, so bars cast together are also let go
        // together.
        EXPECT_FLOAT_EQ(jewels[i]->step, 1.0F / 30.0F);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ArfildTrueLightningTest,
    ::testing::Values(BarCase{"FacingRight",
                              RIGHT_TARGET_X,
                              {{{720, 350}, {600, 250}, {480, 350}, {600, 450}}},
                              {true, false, true, false},
                              {-2, 2, 2, -2}},
                      BarCase{"FacingLeft",
                              LEFT_TARGET_X,
                              {{{80, 350}, {200, 250}, {320, 350}, {200, 450}}},
                              {true, false, true, false},
                              {2, 2, -2, -2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArfildTrueHardSpellsTest, TheLightningJewelsCurveByTheirOwnPulls)
{
    makeLowHp();
    castFirst(4, RIGHT_TARGET_X);
    const auto jewels = attacksOf<MagicJewel>();
    ASSERT_EQ(jewels.size(), 4U);
    // From the hand (453, 450): 1.5 of 267 is 400, 0.7 of -100 is -69.
    EXPECT_EQ(controlOf(*jewels[0]), (Point{853, 381}));
    // Here the vertical pull is -1.5: the end is 200 above the hand, so the control point falls
    // 300 below it, at 750, and the jewel dips before it rises.
    EXPECT_EQ(controlOf(*jewels[1]), (Point{555, 750}));
    EXPECT_EQ(controlOf(*jewels[2]), (Point{471, 300}));
    EXPECT_EQ(controlOf(*jewels[3]), (Point{555, 450}));
}

// The places of the seven orbs in casting order, for one position of the player.
struct NightmareCase {
    const char* name;
    int32_t targetX;
    std::array<Point, 7> places;
};

class ArfildTrueNightmareTest : public ArfildTrueSpellsTest, public ::testing::WithParamInterface<NightmareCase> {};

// Casts the whole nightmare, noting on which updates an orb appears. The offsets from the player
// are fixed, the first being 100 ahead and 100 up, and their x turns round with the facing.
TEST_P(ArfildTrueNightmareTest, AnOrbEveryTwentyUpdatesAroundThePlayer)
{
    const NightmareCase& c = GetParam();
    makeLowHp();
    boss.facingRight = c.targetX > BOSS_X;
    boss.cycle.enter(ArfildTrue::STATE_CASTING);
    boss.spellKind = 5;
    std::vector<int32_t> castOn;
    // Seven orbs at twenty updates each make 140, after which he must be idle again. The attacks
    // are not run, so every orb still stands where it was placed.
    for (int32_t update = 1; update <= 140; ++update) {
        const size_t before = attacksOf<RennenAlbtraum>().size();
        boss.updateSpell(c.targetX, TARGET_Y);
        if (attacksOf<RennenAlbtraum>().size() != before) {
            castOn.push_back(update);
        }
    }
    EXPECT_EQ(castOn, (std::vector<int32_t>{1, 21, 41, 61, 81, 101, 121}));
    EXPECT_EQ(boss.bossState(), ArfildTrue::STATE_IDLE);
    const auto orbs = attacksOf<RennenAlbtraum>();
    const auto jewels = attacksOf<MagicJewel>();
    ASSERT_EQ(orbs.size(), 7U);
    ASSERT_EQ(jewels.size(), 7U);
    for (size_t i = 0; i < orbs.size(); ++i) {
        EXPECT_EQ(at(*orbs[i]), c.places[i]) << "orb " << i + 1;
        EXPECT_EQ((Point{orbs[i]->startX, orbs[i]->startY}), c.places[i]);
        EXPECT_FLOAT_EQ(orbs[i]->speed, 10.0F);
        EXPECT_EQ(orbs[i]->power, 12);
        EXPECT_TRUE(orbs[i]->heldByJewel);
        EXPECT_EQ(jewels[i]->linkedAttack.get(), orbs[i]);
        // A flight of twenty updates equals the gap between casts, so a jewel lands about when the
        // next orb appears.
        EXPECT_FLOAT_EQ(jewels[i]->step, 1.0F / 20.0F);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orbs, ArfildTrueNightmareTest,
    ::testing::Values(
        NightmareCase{"PlayerRight",
                      RIGHT_TARGET_X,
                      {{{700, 300}, {480, 450}, {720, 400}, {510, 310}, {670, 420}, {490, 400}, {710, 370}}}},
        NightmareCase{"PlayerLeft",
                      LEFT_TARGET_X,
                      {{{100, 300}, {320, 450}, {80, 400}, {290, 310}, {130, 420}, {310, 400}, {90, 370}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArfildTrueSpellsTest, TheNightmareJewelsPullTruncatedTowardZero)
{
    makeLowHp();
    // The first update casts one orb, the one at (700, 300).
    castFirst(5, RIGHT_TARGET_X);
    const auto jewels = attacksOf<MagicJewel>();
    ASSERT_EQ(jewels.size(), 1U);
    // 0.8 of 247 is 197.6, 1.3 of -150 is -194.99…: both cut toward zero.
    EXPECT_EQ(controlOf(*jewels[0]), (Point{650, 256}));
}

// --- held attacks ----------------------------------------------------------------------

struct HeldCase {
    const char* name;
    int32_t spell;
    int32_t updates;  // cast updates plus the longest flight
};

class ArfildTrueHeldTest : public ArfildTrueSpellsTest, public ::testing::WithParamInterface<HeldCase> {};

// Follows each carried attack from its cast to its release. While the jewel flies, the attack must
// be flagged as held, hit nothing and resist cancelling; when the jewel is done, it must be free
// and lie exactly at the curve's end.
TEST_P(ArfildTrueHeldTest, AHeldAttackNeitherHitsNorIsCancelledUntilItsJewelArrives)
{
    const HeldCase& c = GetParam();
    makeLowHp();
    boss.facingRight = true;
    boss.cycle.enter(ArfildTrue::STATE_CASTING);
    boss.spellKind = c.spell;
    // Handles rather than pointers, because either object may be removed while the test still
    // looks at it; the handle then gives null. The end point is copied at once, as the jewel will
    // be gone by the time it is compared.
    struct Carry {
        ObjectHandle<AttackObject> attack;
        ObjectHandle<AttackObject> jewel;
        Point end;
        bool arrived = false;
    };
    std::vector<Carry> carries;
    // A player attack that cancels any other, and something to hit.
    AttackObject canceller(KIND_PLAYER_ATTACK);
    canceller.attribute = ATTRIBUTE_4096;
    canceller.setHitRect(0, 0, -100, 100, -100, 100);
    AttackObject target(KIND_PLAYER_ATTACK);
    target.setHitRect(0, 0, -100, 100, -100, 100);
    for (int32_t update = 1; update <= c.updates; ++update) {
        if (boss.bossState() == ArfildTrue::STATE_CASTING) {
            boss.updateSpell(RIGHT_TARGET_X, TARGET_Y);
        }
        // Runs before the attacks are stepped, so each jewel is recorded before its first move.
        // Jewels already known are skipped, since this loop sees them on every update.
        for (auto* jewel : attacksOf<MagicJewel>()) {
            AttackObject* carried = jewel->linkedAttack.get();
            const bool known = std::any_of(carries.begin(), carries.end(),
                                           [jewel](const Carry& k) { return k.jewel.get() == jewel; });
            if (carried != nullptr && !known) {
                carries.push_back({carried, jewel, endOf(*jewel)});
            }
        }
        stepAttacks();
        for (Carry& carry : carries) {
            AttackObject* held = carry.attack.get();
            // An attack may vanish only after its release, as an orb does by flying out; vanishing
            // while still held is an error.
            if (held == nullptr) {
                EXPECT_TRUE(carry.arrived) << "only a released orb flies out of the room";
                continue;
            }
            const AttackObject* jewel = carry.jewel.get();
            if (jewel != nullptr && jewel->motionFlags == MS_MOVE) {
                // Both test objects are laid over the held attack, so their boxes would meet, and
                // a refusal can only come from its being held.
                canceller.x = target.x = held->x;
                canceller.y = target.y = held->y;
                ASSERT_TRUE(held->heldByJewel) << "update " << update;
                EXPECT_FALSE(held->checkHit(target)) << "update " << update;
                EXPECT_FALSE(canceller.canCancel(*held)) << "update " << update;
            } else if (!carry.arrived) {
                // Entered once for each attack, on the first update where its jewel no longer
                // moves.
                carry.arrived = true;
                EXPECT_FALSE(held->heldByJewel);
                // The place matches exactly only if the attack does not move in the update that
                // frees it. A frost blade comes before its jewel in the list, so it has already
                // had its turn, still held, when the jewel arrives.
                EXPECT_EQ(at(*held), carry.end) << "let go where its jewel ends";
            }
        }
    }
    // Without this the test would pass if no linked jewel had ever been seen.
    EXPECT_FALSE(carries.empty());
    for (const Carry& carry : carries) {
        EXPECT_TRUE(carry.arrived);
    }
}

INSTANTIATE_TEST_SUITE_P(Held, ArfildTrueHeldTest,
                         ::testing::Values(HeldCase{"Frost", 3, 110}, HeldCase{"Lightning", 4, 35},
                                           HeldCase{"Nightmare", 5, 145}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the held case: once free, the same kind of blade yields to the same
// canceller.
TEST_F(ArfildTrueSpellsTest, AReleasedBladeCanBeCancelled)
{
    // The middle row first, then the rest from the top. Scripting both draws makes the front blade
    // the one at the player's height.
    headless().random().push(randomIntDraw(0, 2, 1));
    headless().random().push(rollDraw(50));
    castFirst(3, RIGHT_TARGET_X);
    FriesCutter* blade = attacksOf<FriesCutter>().front();
    // The front blade's jewel moves a thirtieth of its curve per update, so thirty updates release
    // it.
    for (int32_t update = 1; update <= 30; ++update) {
        stepAttacks();
    }
    ASSERT_FALSE(blade->heldByJewel);
    // Its hit interval is 3: it takes part on every third update of flight.
    for (int32_t update = 1; update <= 4; ++update) {
        stepAttacks();
    }
    AttackObject canceller(KIND_PLAYER_ATTACK);
    canceller.attribute = ATTRIBUTE_4096;
    canceller.setHitRect(0, 0, -100, 100, -100, 100);
    canceller.x = blade->x;
    canceller.y = blade->y;
    // The blade is in flight and the canceller lies right over it, so neither state nor distance
    // stands in the way of the cancel.
    EXPECT_EQ(blade->motionFlags, MS_MOVE);
    EXPECT_TRUE(canceller.canCancel(*blade));
}

// A jewel whose curve leaves the room goes as any attack does; what it
// carried stays held, unseen and harmless, until the lists are cleared.
TEST_F(ArfildTrueHardSpellsTest, AJewelThatLeavesTheRoomLeavesItsBarHeld)
{
    // With the player high up the upper bar's jewel first swings below the
    // room (its control point is at y 1125).
    castFirst(4, RIGHT_TARGET_X, 150);
    const auto bars = attacksOf<NahertBlitz>();
    ASSERT_EQ(bars.size(), 3U);
    // Handles, since the jewel is expected to disappear during the updates below, and the bar when
    // the list is cleared.
    ObjectHandle<AttackObject> upper(bars[1]);
    ObjectHandle<AttackObject> upperJewel(attacksOf<MagicJewel>()[1]);
    for (int32_t update = 1; update <= 30; ++update) {
        stepAttacks();
    }
    EXPECT_EQ(upperJewel.get(), nullptr);
    // Read now, while the other two bars still exist; after the long run below these pointers must
    // not be used.
    EXPECT_FALSE(bars[0]->heldByJewel);
    EXPECT_FALSE(bars[2]->heldByJewel);
    // Well past the 150 updates a released bar moves, so a bar still in the list afterwards is one
    // that was never let go.
    for (int32_t update = 1; update <= 250; ++update) {
        stepAttacks();
    }
    ASSERT_NE(upper.get(), nullptr);
    EXPECT_TRUE(upper->heldByJewel);
    EXPECT_TRUE(upper->noHit);
    EXPECT_EQ(upper->motionFlags, MS_INVINCIBLE);
    // There is no device to draw on, and a held bar reports that it drew nothing.
    EXPECT_FALSE(upper->draw(nullptr));
    EXPECT_EQ(world.enemyAttacks.size(), 1U) << "the released bars swept and vanished";
    world.clearAttacks();
    // Clearing the lists is what finally removes a bar whose jewel was lost.
    EXPECT_EQ(upper.get(), nullptr);
}

// A level outside the five leaves every per-level value 0: the intervals
// then beat on every update instead of dividing by zero.
TEST_F(ArfildTrueSpellsTest, AnUnknownLevelsSpellsStillRun)
{
    // A second boss in the same world; the fixture's own casts nothing here, so all attacks in the
    // list are from this one.
    ArfildTrue unknown(0x20009);
    unknown.owner = &world;
    unknown.loadAll();
    unknown.x = BOSS_X;
    unknown.y = BOSS_Y;
    unknown.onReset();
    for (int32_t spell = 1; spell <= 5; ++spell) {
        unknown.facingRight = true;
        unknown.cycle.enter(ArfildTrue::STATE_CASTING);
        unknown.spellKind = spell;
        while (unknown.bossState() == ArfildTrue::STATE_CASTING) {
            unknown.updateSpell(RIGHT_TARGET_X, TARGET_Y);
            // Attacks are run between casting updates, so their interval counting is exercised
            // with zero values as well.
            stepAttacks();
        }
    }
    // Longer than the slowest frost flight of 105 updates, so every blade still in the room has
    // been let go.
    for (int32_t update = 1; update <= 120; ++update) {
        stepAttacks();
    }
    const auto blades = attacksOf<FriesCutter>();
    ASSERT_FALSE(blades.empty());
    EXPECT_FALSE(blades.front()->heldByJewel);
    stepAttacks();
    // Checked on two updates in a row, because with a longer interval the flag would be set again
    // between beats.
    EXPECT_FALSE(blades.front()->noHit) << "an interval of 0 beats on every update";
    stepAttacks();
    EXPECT_FALSE(blades.front()->noHit);
}

// --- the guards ----------------------------------------------------------------------

TEST_F(ArfildTrueSpellsTest, AnImpossibleCutShowsItsBoxOnceAVisitAndGoesOn)
{
    // Announces the box the test expects, with its title and its exact text.
    expectBox(u"エラー", u"ArfildTrue::attackZan()内でありえないステータスを通っています。");
    // The flags say standing while the pattern says combo, a pair the cut does not provide for.
    boss.motionFlags = MS_SUPER_ARMOR | MS_STAND;
    boss.attackPattern = ArfildTrue::PATTERN_COMBO;
    for (int32_t update = 1; update <= 3; ++update) {
        // The mark is set by hand before each call, and the call must use it up, box or no box.
        boss.hitReady = true;
        boss.attackZan(RIGHT_TARGET_X);
        EXPECT_FALSE(boss.hitReady);
    }
    EXPECT_EQ(headless().boxRecorder().records().size(), 1U) << "told once a visit";
    // Three calls, three strikes: the box is limited to one, the attack is not.
    EXPECT_EQ(attacksOf<Slash>().size(), 3U) << "the strike is made all the same";
}

TEST_F(ArfildTrueSpellsTest, AnAttackWithoutAPatternIsRejectedInItsOwnWords)
{
    // No attack belongs to this pattern number, so attack must refuse it.
    boss.attackPattern = 4;
    try {
        boss.attack(RIGHT_TARGET_X, TARGET_Y);
        // Reached only when nothing was thrown. An exception of another type would pass the
        // handler below and fail the test as well.
        FAIL() << "no exception";
    } catch (const kolt::excp::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(u"ArfildTrue::attack内で、不正なステータスを感知しました。"));
    }
}

TEST_F(ArfildTrueSpellsTest, AFailedDrawIsReported)
{
    // The very first draw fails, so the choice of spell cannot even begin.
    headless().random().pushFailure();
    try {
        boss.startSpell(RIGHT_TARGET_X);
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        // The failure travels up through startSpell with its message unchanged. SpellOdds relies
        // on the same behaviour to notice that a choice wants another draw.
        EXPECT_EQ(e.getMessage(), kolt::KString(u"乱数生成に失敗しました。"));
    }
}

}  // namespace
}  // namespace morva::test
