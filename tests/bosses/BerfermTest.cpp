/*
 * Drives the bosses Berferm and ShadowBerferm through their fight cycle in a headless world and
 * checks what each step leaves behind. The cycle runs from idle through rise, hover and drop to a
 * choice, then a strike or a cast, and ends in idle or in another choice. Most tests skip the
 * earlier steps: they set the state by hand, push the random draws in the order the boss will use
 * them, make one call and read the boss and the attacks its world received. The random queue and
 * the message box recorder come from HeadlessTest, so a draw added, dropped or reordered in the
 * boss shifts the later results. The shadow's tests at the end cover where it differs.
 */
#include "action/obj/AnimationEffect.h"
#include "action/obj/ObjectSteps.h"
#include "action/obj/Slash.h"
#include "enemies/attacks/HellFire.h"
#include "enemies/attacks/MiniBlackHoll.h"
#include "enemies/attacks/ZanWave.h"
#include "enemies/bosses/Berferm.h"
#include "enemies/bosses/ShadowBerferm.h"
#include "tests/action/WorldDoubles.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/bosses/BossDrawsForTests.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using attack::berferm::MiniBlackHoll;
using attack::berferm::ZanWave;

// A room 28 tiles wide (896 pixels, the arena's width) with its floor at
// y 576, where Berferm stands at y 527.
std::unique_ptr<action::stage::StageMap> arenaRoom()
{
    // Eighteen empty rows of 32-pixel tiles put the floor's top at 18 * 32 = 576, and the floor
    // row makes the room 19 * 32 = 608 high. The map sizes set in BerfermArena are written out
    // separately and must be changed together with this picture.
    return roomFromArt({
        "............................", "............................", "............................",
        "............................", "............................", "............................",
        "............................", "............................", "............................",
        "............................", "............................", "............................",
        "............................", "............................", "............................",
        "............................", "............................", "............................",
        "############################",
    });
}

// A fighter on its landing spot in the arena, loaded and reset. Both bosses fit the parameter
// because they share the state, the loading and the reset calls used here.
template <typename Fighter>
struct BerfermArena {
    // The owner is set before loadAll because loading already calls on the world, to keep memory
    // ready for the black hole. The position is set before onReset, so the reset sees the boss
    // where the fight starts.
    explicit BerfermArena(int32_t startX = 448) : berferm(LEVEL_NORMAL)
    {
        world.map = arenaRoom();
        world.mapWidth = 896;
        world.mapHeight = 608;
        berferm.owner = &world;
        berferm.gravityFactor = 2.0F;
        berferm.loadAll();
        berferm.x = startX;
        berferm.y = 527;
        berferm.onReset();
    }

    // One game update in its two halves: the boss decides first, then the step moves it. Tests
    // that must see a decision before any movement call think or approach alone.
    void frame(int32_t targetX, int32_t targetY)
    {
        berferm.think(targetX, targetY);
        ObjectSteps::updateChara(berferm);
    }

    // The pointers are borrowed from the world, which keeps the attacks, so they are good only
    // while the arena lives.
    template <typename T>
    std::vector<T*> attacksOf() { return world.enemyAttacksOf<T>(); }

    // Declared before the fighter so that it is destroyed after it: the fighter's owner pointer
    // refers to this world until the end.
    FakeWorld world;
    Fighter berferm;
};


// Follows one whole pass from idle to the choice through real frames, where the table tests below
// enter the cycle at a single state.
TEST_F(HeadlessTest, BerfermIdlesThirtyOneUpdatesRisesHoversUnhittableThenComesDownToChoose)
{
    BerfermArena<Berferm> arena;
    Berferm& b = arena.berferm;
    for (int32_t update = 1; update <= 30; ++update) {
        arena.frame(200, 527);
        ASSERT_EQ(b.state, Berferm::STATE_IDLE) << "update " << update;
    }
    arena.frame(200, 527);
    EXPECT_EQ(b.state, Berferm::STATE_RISE) << "the rise starts on the 31st idle update";
    EXPECT_EQ(b.mode, enemy::MODE_APPROACH);

    // The length of the rise is not checked, only that it ends. The guard turns a boss that never
    // reaches the hover into a failed check instead of an endless loop.
    int32_t guard = 0;
    while (b.state == Berferm::STATE_RISE && ++guard < 100) {
        arena.frame(200, 527);
    }
    ASSERT_EQ(b.state, Berferm::STATE_HOVER);
    // The height is taken from the boss, not written as a number, since it depends on how the rise
    // ends. The drop below is measured from it.
    const int32_t hoverY = b.y;
    EXPECT_LT(hoverY, 527);
    // These are 119 full frames of hovering; the single think after the loop is the 120th and ends
    // the hover.
    for (int32_t update = 1; update < 120; ++update) {
        arena.frame(200, 527);
        ASSERT_EQ(b.state, Berferm::STATE_HOVER) << update;
        ASSERT_TRUE(b.noHit) << "not hittable while hovering";
        ASSERT_EQ(b.y, hoverY) << "hovering, it neither rises nor falls";
    }
    // Pushed only now, right before the think that uses it. A roll of 50 is the highest that still
    // picks the far side.
    headless().random().push(rollDraw(50));  // the far side of the heroine at 200
    // Only think, without the movement step, so that the landing column and the 50-pixel lift can
    // be checked exactly before gravity changes y.
    b.think(200, 527);
    EXPECT_EQ(b.state, Berferm::STATE_DROP);
    EXPECT_FALSE(b.noHit);
    EXPECT_EQ(b.x, 796);
    EXPECT_EQ(b.y, hoverY - 50);
    EXPECT_FALSE(b.facingRight);
    // Completes the frame whose first half was the think above.
    ObjectSteps::updateChara(b);
    guard = 0;
    while (b.state == Berferm::STATE_DROP && ++guard < 200) {
        arena.frame(200, 527);
    }
    EXPECT_EQ(b.state, Berferm::STATE_CHOOSE) << "it lands to choose";
    EXPECT_EQ(b.y, 527);
}

// One end of the hover: where the heroine is and faces, the roll, and where the boss must come
// down. Rolls up to 50 pick the side far from her, higher ones the spot behind her.
struct TeleportCase {
    // Names the test's row through RowName. Googletest needs these names to be unique within a
    // suite and made of letters, digits and underscores.
    const char* name;
    int32_t roll;
    int32_t heroineX;
    bool heroineFacesRight;
    int32_t landingX;
    // In each row of the table this points from the landing column towards the heroine.
    bool facingRight;
};

class BerfermTeleportTest : public HeadlessTest, public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(BerfermTeleportTest, TheEndOfTheHoverLandsItFarFromOrBehindTheHeroine)
{
    WorldRig rig;
    Berferm b(LEVEL_NORMAL);
    b.owner = &rig.world;
    b.x = 448;
    b.y = 300;
    // approach receives only her coordinates, so the way she faces has to come from the player in
    // the world. Both places are given the same x.
    rig.player->x = GetParam().heroineX;
    rig.player->facingRight = GetParam().heroineFacesRight;
    b.state = Berferm::STATE_HOVER;
    // One update short of the limit, so the single approach below ends the hover.
    b.stateCounter = Berferm::HOVER_UPDATES - 1;
    headless().random().push(rollDraw(GetParam().roll));
    b.approach(GetParam().heroineX, 400);
    EXPECT_EQ(b.state, Berferm::STATE_DROP);
    EXPECT_EQ(b.x, GetParam().landingX);
    // The drop starts 50 pixels above the hover: 300 - 50.
    EXPECT_EQ(b.y, 250);
    EXPECT_EQ(b.facingRight, GetParam().facingRight);
}

// Far side: a heroine at 448 or less sends the boss to 796, one at 449 or more to 100. Behind her
// means 64 pixels at her back: 300 - 64 = 236 when she faces right, 300 + 64 = 364 when she faces
// left. The result is held within 100 to 796, so 60 - 64 = -4 becomes 100 and 780 + 64 = 844
// becomes 796. In the clamped row at 60 the boss ends up in front of her and turns left to face
// her.
INSTANTIATE_TEST_SUITE_P(
    Draws, BerfermTeleportTest,
    ::testing::Values(TeleportCase{"farFromTheCentre", 50, 448, true, 796, false},
                      TeleportCase{"farFromRightOfCentre", 1, 449, true, 100, true},
                      TeleportCase{"behindFacingRightClamped", 51, 60, true, 100, false},
                      TeleportCase{"behindFacingRight", 100, 300, true, 236, true},
                      TeleportCase{"behindFacingLeft", 51, 300, false, 364, false},
                      TeleportCase{"behindFacingLeftClamped", 51, 780, false, 796, false}),
    RowName());

// One decision after landing: the inputs, then the state and the strike or spell it must lead to.
struct ChoiceCase {
    const char* name;
    // Added to the boss's x of 300. It may be negative, since only the size of the gap counts.
    int32_t distance;
    int32_t roll;
    // True when this choice comes straight after a black hole; stopMagic sets it.
    bool followUp;
    int32_t hp;         // of 3000
    int32_t spellRoll;  // 0: no roll for the spell
    int32_t state;
    int32_t attackKind;
    // Read, like chant, only in rows that end in casting; strike rows leave both at 0.
    int32_t magicKind;
    int32_t chant;
};

class BerfermChoiceTest : public HeadlessTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(BerfermChoiceTest, TheChoiceAfterLandingFollowsTheDistanceTheRollAndAFollowUp)
{
    BerfermArena<Berferm> arena(300);
    Berferm& b = arena.berferm;
    b.hp = GetParam().hp;
    b.state = Berferm::STATE_CHOOSE;
    b.followUp = GetParam().followUp;
    // The choice roll goes in before the spell roll because the boss uses them in that order.
    // Swapped, the lowVolley row would take 21 as its spell roll and get a black hole.
    headless().random().push(rollDraw(GetParam().roll));
    if (GetParam().spellRoll > 0) {
        headless().random().push(rollDraw(GetParam().spellRoll));
    }
    const int32_t before = headless().random().draws();
    b.approach(300 + GetParam().distance, 527);
    EXPECT_EQ(b.state, GetParam().state);
    EXPECT_EQ(b.attackKind, GetParam().attackKind);
    // The mark lasts for one choice, whatever that choice was.
    EXPECT_FALSE(b.followUp);
    // Counts the numbers really used. The second one is drawn only when a low boss casts; a draw
    // too many or too few would upset whatever random choice comes next.
    EXPECT_EQ(headless().random().draws() - before, GetParam().spellRoll > 0 ? 2 : 1);
    if (GetParam().state == Berferm::STATE_CASTING) {
        EXPECT_EQ(b.magicKind, GetParam().magicKind);
        EXPECT_EQ(b.chantFrames, GetParam().chant);
        EXPECT_TRUE(b.has(MS_MAGIC));
    }
}

constexpr int32_t S = Berferm::STATE_STRIKE;
constexpr int32_t C = Berferm::STATE_CASTING;
constexpr int32_t WAVE = Berferm::STRIKE_WAVE_SLASH;
constexpr int32_t SWEEP = Berferm::STRIKE_SWEEP;
constexpr int32_t NONE = Berferm::STRIKE_NONE;
constexpr int32_t VOLLEY = Berferm::SPELL_VOLLEY;
constexpr int32_t HOLE = Berferm::SPELL_BLACK_HOLE;

// Below 100 pixels a roll up to 70 gives the wave slash and a higher one the sweep. From 100 to
// 299 a roll up to 70 gives the sweep, and from 300 on only a roll up to 20 does; the rest are
// spells. After a hole the wave slash is replaced by a spell while the sweep stays. A low boss
// draws a second roll, where up to 70 is the black hole, but right after a hole even a 1 gives the
// volley, so two holes do not follow each other. That roll is still drawn.
INSTANTIATE_TEST_SUITE_P(
    Table, BerfermChoiceTest,
    ::testing::Values(ChoiceCase{"near99Wave", 99, 70, false, 3000, 0, S, WAVE, 0, 0},
                      ChoiceCase{"near99Sweep", 99, 71, false, 3000, 0, S, SWEEP, 0, 0},
                      ChoiceCase{"middle100Sweep", 100, 70, false, 3000, 0, S, SWEEP, 0, 0},
                      ChoiceCase{"middle100Spell", -100, 71, false, 3000, 0, C, NONE, VOLLEY, 60},
                      ChoiceCase{"middle299Spell", 299, 71, false, 3000, 0, C, NONE, VOLLEY, 60},
                      ChoiceCase{"far300Sweep", 300, 20, false, 3000, 0, S, SWEEP, 0, 0},
                      ChoiceCase{"far300Spell", 300, 21, false, 3000, 0, C, NONE, VOLLEY, 60},
                      ChoiceCase{"waveAfterAHoleCasts", 0, 1, true, 3000, 0, C, NONE, VOLLEY, 60},
                      ChoiceCase{"sweepAfterAHoleStays", 99, 71, true, 3000, 0, S, SWEEP, 0, 0},
                      ChoiceCase{"lowAfterAHoleVolley", 0, 1, true, 1350, 1, C, NONE, VOLLEY, 30},
                      ChoiceCase{"lowHole", 300, 21, false, 1350, 70, C, NONE, HOLE, 150},
                      ChoiceCase{"lowVolley", 300, 21, false, 1350, 71, C, NONE, VOLLEY, 30}),
    RowName());

// The height roll of a sweep and the two things that hang on it: the band's y and the sideways
// knockback of the strike that comes with it.
struct BandCase {
    const char* name;
    int32_t roll;
    int32_t bandY;
    int32_t knockbackX;
};

class BerfermSweepTest : public HeadlessTest, public ::testing::WithParamInterface<BandCase> {};

// A sweep makes two attacks at once: a strike by the boss and a delayed band across the arena. The
// test takes them by their place in the list, strike first, so the order of creation matters.
TEST_P(BerfermSweepTest, TheSweepBandHitsOnlyInItsHundredAndNinthUpdateAcrossTheArena)
{
    BerfermArena<Berferm> arena(200);
    Berferm& b = arena.berferm;
    b.state = Berferm::STATE_STRIKE;
    b.attackKind = Berferm::STRIKE_SWEEP;
    headless().random().push(rollDraw(GetParam().roll));
    b.approach(600, 527);
    EXPECT_TRUE(b.facingRight);
    // The strike has been let off; clearing this keeps later updates in the same state from making
    // the attacks again.
    EXPECT_FALSE(b.armed);
    EXPECT_EQ(b.motionFlags, MS_STAND);
    const auto slashes = arena.attacksOf<Slash>();
    ASSERT_EQ(slashes.size(), 2U) << "the strike and the band";
    EXPECT_EQ(slashes[0]->knockbackX, GetParam().knockbackX);
    Slash& band = *slashes[1];
    EXPECT_EQ(band.x, 448);
    EXPECT_EQ(band.y, GetParam().bandY);
    EXPECT_EQ(band.power, 30);
    EXPECT_TRUE(band.persistent);
    ASSERT_EQ(band.hitRects.size(), 1U);
    const HitRect r = band.hitRects[0];
    // The offset and the edge are added to the band's position to get arena coordinates: 448 - 398
    // = 50 and 448 + 398 = 846. The band is centred on the arena, not on the boss at 200.
    EXPECT_EQ(band.x + r.offsetX + r.left, 50);
    EXPECT_EQ(band.x + r.offsetX + r.right, 846);
    EXPECT_EQ(band.y + r.offsetY + r.top, GetParam().bandY - 10);
    EXPECT_EQ(band.y + r.offsetY + r.bottom, GetParam().bandY + 30);
    // The trace runs well past the hit, so a second hit up to update 200 would show up in the list
    // as well.
    EXPECT_EQ(hittingUpdates(traceAttack(band, 200)), std::vector<int32_t>{109});

    ASSERT_EQ(arena.world.effects.size(), 2U) << "the chase effect and the band's picture";
    auto* picture = dynamic_cast<AnimationEffect*>(arena.world.effects[1].get());
    ASSERT_NE(picture, nullptr);
    // The picture starts after 100 updates and the band hits at the 109th, so the two delays have
    // to be kept in step when either is changed.
    EXPECT_EQ(picture->delay, 100);
    EXPECT_EQ(picture->x, 448);
    EXPECT_EQ(picture->y, GetParam().bandY);
    EXPECT_FLOAT_EQ(picture->scale, 6.0F);
    EXPECT_FLOAT_EQ(picture->scaleY, 1.0F);
}

// Rolls up to 50 choose the upper band at y 400, higher ones the floor band at y 520, whose box
// from 510 to 550 takes in the standing height 527.
INSTANTIATE_TEST_SUITE_P(Heights, BerfermSweepTest,
                         ::testing::Values(BandCase{"upper", 50, 400, 3}, BandCase{"floor", 51, 520, 15}),
                         RowName());

// A percent draw at the end of a wave slash and whether a sweep must follow it.
struct ChainCase {
    const char* name;
    int32_t hp;  // of 3000
    int32_t percent;
    bool chained;
};

class BerfermChainTest : public HeadlessTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(BerfermChainTest, AWaveSlashIsFollowedByASweepByAChanceOfThirtyOrSeventyWhenLow)
{
    BerfermArena<Berferm> arena(200);
    Berferm& b = arena.berferm;
    b.hp = GetParam().hp;
    b.state = Berferm::STATE_STRIKE;
    b.attackKind = Berferm::STRIKE_WAVE_SLASH;
    b.approach(250, 527);
    ASSERT_EQ(arena.attacksOf<ZanWave>().size(), 1U);
    // The slash must have used up its arming first; otherwise the check for true after the chain
    // would prove nothing.
    ASSERT_FALSE(b.armed);
    headless().random().push(percentDraw(GetParam().percent));
    b.onAnimationEnd();
    if (GetParam().chained) {
        EXPECT_EQ(b.state, Berferm::STATE_STRIKE);
        EXPECT_EQ(b.attackKind, Berferm::STRIKE_SWEEP);
        // The chained sweep needs arming anew, because an unarmed strike would make no attack.
        EXPECT_TRUE(b.armed);
    } else {
        EXPECT_EQ(b.state, Berferm::STATE_IDLE);
        EXPECT_EQ(b.attackKind, Berferm::STRIKE_NONE);
    }
}

// The draw chains when it is below the chance, so 29 passes for 30 and 30 itself does not. At 1350
// of 3000 the chance is 70; one point of hp more and it is back to 30, as the last row shows with
// a draw that would have chained at 1350.
INSTANTIATE_TEST_SUITE_P(Chances, BerfermChainTest,
                         ::testing::Values(ChainCase{"fullChains", 3000, 29, true},
                                           ChainCase{"fullStops", 3000, 30, false},
                                           ChainCase{"lowChains", 1350, 69, true},
                                           ChainCase{"lowStops", 1350, 70, false},
                                           ChainCase{"justAboveLowStops", 1351, 30, false}),
                         RowName());

// A strike asked for in the air is put off, not lost: the boss stays armed and the same call makes
// the wave once it stands.
TEST_F(HeadlessTest, AWaveSlashWaitsUntilBerfermStands)
{
    BerfermArena<Berferm> arena(200);
    Berferm& b = arena.berferm;
    b.state = Berferm::STATE_STRIKE;
    b.attackKind = Berferm::STRIKE_WAVE_SLASH;
    b.motionFlags = MS_JUMP;
    b.approach(250, 527);
    EXPECT_TRUE(arena.world.enemyAttacks.empty());
    EXPECT_TRUE(b.armed);
    b.motionFlags = MS_STAND;
    b.approach(250, 527);
    const auto waves = arena.attacksOf<ZanWave>();
    ASSERT_EQ(waves.size(), 1U);
    EXPECT_EQ(waves[0]->x, 200);
    // The wave starts 70 pixels above the boss's own y: 527 - 70.
    EXPECT_EQ(waves[0]->y, 457);
    EXPECT_EQ(waves[0]->delayFrames, 24);
    EXPECT_EQ(waves[0]->hitInterval, 3);
    EXPECT_EQ(waves[0]->power, 3);
    EXPECT_TRUE(waves[0]->facingRight);
}

// What one fire ball of a volley must have: its delay in updates, its angle when the boss faces
// right, and its height relative to the boss.
struct VolleyBall {
    int32_t delay;
    int32_t angle;
    int32_t offsetY;
};

struct VolleyCase {
    const char* name;
    int32_t hp;  // of 3000
    int32_t draw;
    std::vector<int32_t> scatter;  // randomInt(70, 110) per ball
    std::vector<VolleyBall> balls;
    float speed;
};

class BerfermVolleyTest : public HeadlessTest, public ::testing::WithParamInterface<VolleyCase> {};

// The first draw picks the pattern, and only the scatter pattern draws again, once for each ball.
// The extra draws are pushed after the pattern draw in ball order.
TEST_P(BerfermVolleyTest, TheVolleyFollowsTheDrawAndTheHp)
{
    BerfermArena<Berferm> arena(300);
    Berferm& b = arena.berferm;
    b.hp = GetParam().hp;
    b.facingRight = true;
    b.magicKind = Berferm::SPELL_VOLLEY;
    headless().random().push(randomIntDraw(1, 100, GetParam().draw));
    for (const int32_t q : GetParam().scatter) {
        headless().random().push(randomIntDraw(70, 110, q));
    }
    EXPECT_EQ(b.magic(), 60);
    const auto fires = arena.attacksOf<HellFire>();
    ASSERT_EQ(fires.size(), GetParam().balls.size());
    for (size_t i = 0; i < fires.size(); ++i) {
        EXPECT_EQ(fires[i]->delayFrames, GetParam().balls[i].delay) << i;
        EXPECT_EQ(fires[i]->angleDeg, GetParam().balls[i].angle) << i;
        EXPECT_EQ(fires[i]->startY, 527 + GetParam().balls[i].offsetY) << i;
        // The balls start 10 pixels in front of the boss at 300; facing left they start at 290.
        EXPECT_EQ(fires[i]->startX, 310) << i;
        EXPECT_EQ(fires[i]->power, 10) << i;
    }
    const float speed = GetParam().speed;
    // Comparing squares avoids a root and holds for any angle. Only the first ball's speed is
    // checked.
    EXPECT_FLOAT_EQ(fires[0]->velocityX * fires[0]->velocityX + fires[0]->velocityY * fires[0]->velocityY,
                    speed * speed);
}

const std::vector<VolleyBall> kRapid{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
// The wall is four balls at once, 32 pixels apart, three at or above the boss's y and one below.
const std::vector<VolleyBall> kWall{{0, 0, -64}, {0, 0, -32}, {0, 0, 0}, {0, 0, 32}};
const std::vector<VolleyBall> kSpread{{0, -15, 0}, {30, 10, 0}, {60, -3, 0}};
// Each angle is its draw less 90: 70 gives -20, 90 gives 0, 110 gives 20, 95 gives 5 and 80 gives
// -10. These rows must stay paired with kScatterDraws.
const std::vector<VolleyBall> kScatter{{0, -20, 0}, {20, 0, 0}, {40, 20, 0}, {60, 5, 0}, {80, -10, 0}};
const std::vector<int32_t> kScatterDraws{70, 90, 110, 95, 80};

// At full hp the limits are 30 for rapid and 60 for wall, and the rest is spread. When low they
// are halved to 15 and 30, spread ends at 45, and the rest goes to scatter, a pattern not reached
// at full hp. The rows sit on both sides of these limits.
INSTANTIATE_TEST_SUITE_P(
    Draws, BerfermVolleyTest,
    ::testing::Values(VolleyCase{"rapid30", 3000, 30, {}, kRapid, 7.5F},
                      VolleyCase{"wall31", 3000, 31, {}, kWall, 5.0F},
                      VolleyCase{"wall60", 3000, 60, {}, kWall, 5.0F},
                      VolleyCase{"spread61", 3000, 61, {}, kSpread, 5.0F},
                      VolleyCase{"spread100", 3000, 100, {}, kSpread, 5.0F},
                      VolleyCase{"lowRapid15", 1350, 15, {}, kRapid, 7.5F},
                      VolleyCase{"lowWall16", 1350, 16, {}, kWall, 5.0F},
                      VolleyCase{"lowWall30", 1350, 30, {}, kWall, 5.0F},
                      VolleyCase{"lowSpread45", 1350, 45, {}, kSpread, 5.0F},
                      VolleyCase{"lowScatter46", 1350, 46, kScatterDraws, kScatter, 5.0F},
                      VolleyCase{"lowScatter100", 1350, 100, kScatterDraws, kScatter, 5.0F}),
    RowName());

// Facing left, each angle becomes 180 less the right-hand one: -15 gives 195, 10 gives 170 and -3
// gives 183.
TEST_F(HeadlessTest, BerfermsVolleysFaceLeftTheMirrorWay)
{
    BerfermArena<Berferm> arena(300);
    Berferm& b = arena.berferm;
    b.facingRight = false;
    b.magicKind = Berferm::SPELL_VOLLEY;
    headless().random().push(randomIntDraw(1, 100, 61));
    b.magic();
    const auto fires = arena.attacksOf<HellFire>();
    ASSERT_EQ(fires.size(), 3U);
    EXPECT_EQ(fires[0]->angleDeg, 195);
    EXPECT_EQ(fires[1]->angleDeg, 170);
    EXPECT_EQ(fires[2]->angleDeg, 183);
    EXPECT_EQ(fires[0]->startX, 290);
}

// Uses the rig because the hole needs a player to pull. The boss stands at 100, 300, away from the
// hole's place, to show that its own position has no part in it.
TEST_F(HeadlessTest, TheBlackHoleStandsAtTheArenasCentreAndDragsTheHeroine)
{
    WorldRig rig;
    Berferm b(LEVEL_HARD);
    b.owner = &rig.world;
    b.loadAll();
    b.x = 100;
    b.y = 300;
    b.onReset();
    b.magicKind = Berferm::SPELL_BLACK_HOLE;
    EXPECT_EQ(b.magic(), 15);
    ASSERT_EQ(rig.world.enemyAttackList.size(), 1U);
    auto* hole = dynamic_cast<MiniBlackHoll*>(rig.world.enemyAttackList[0].get());
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->x, 448);
    EXPECT_EQ(hole->y, 450);
    EXPECT_EQ(hole->power, 5);
    EXPECT_EQ(hole->hitInterval, 6);
    EXPECT_EQ(hole->pullTarget.get(), rig.world.getPlayerChara());
    EXPECT_FLOAT_EQ(hole->scale, 10.0F);
    EXPECT_EQ(hole->activeFrames, 2 * 128 - 30);
}

// How a finished spell leads on: after a black hole a roll may send the boss straight back to
// choosing, after a volley it goes idle without a roll.
struct StopCase {
    const char* name;
    int32_t magicKind;
    int32_t roll;  // 0: none drawn
    int32_t state;
    // Set together with the return to choosing, where it keeps the next choice from being another
    // hole.
    bool followUp;
};

class BerfermStopMagicTest : public HeadlessTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(BerfermStopMagicTest, AfterABlackHoleItMayChooseAgainAtOnce)
{
    BerfermArena<Berferm> arena(300);
    Berferm& b = arena.berferm;
    b.magicKind = GetParam().magicKind;
    if (GetParam().roll > 0) {
        headless().random().push(rollDraw(GetParam().roll));
    }
    const int32_t before = headless().random().draws();
    b.stopMagic();
    EXPECT_EQ(b.state, GetParam().state);
    EXPECT_EQ(b.followUp, GetParam().followUp);
    EXPECT_EQ(headless().random().draws() - before, GetParam().roll > 0 ? 1 : 0);
}

// The hole rows test both sides of the limit, 70 and 71. The states are plain numbers here: 5 for
// choosing again and 1 for idle.
INSTANTIATE_TEST_SUITE_P(Kinds, BerfermStopMagicTest,
                         ::testing::Values(StopCase{"holeThenChoose", Berferm::SPELL_BLACK_HOLE, 70, 5, true},
                                           StopCase{"holeThenIdle", Berferm::SPELL_BLACK_HOLE, 71, 1, false},
                                           StopCase{"volleyThenIdle", Berferm::SPELL_VOLLEY, 0, 1, false}),
                         RowName());

// Its black hole, magnified ten times, makes a new kept entry of each of
// its pictures: its load, and its shadow's, have the world make the memory
// they are kept in ready.
TEST_F(HeadlessTest, BerfermAndItsShadowKeepMemoryReadyForTheBlackHole)
{
    EXPECT_EQ(BerfermArena<Berferm>().world.screenEffectsKept, Berferm::HOLE_SCREENS);
    EXPECT_EQ(BerfermArena<ShadowBerferm>().world.screenEffectsKept, ShadowBerferm::HOLE_SCREENS);
    // Keeps the equality above from being met by a constant of zero, which would ask for no memory
    // at all.
    EXPECT_GT(Berferm::HOLE_SCREENS, 0);
}

// The limit itself counts as low: 3000 * 0.45 = 1350 and 2500 / 2 = 1250, and one point more does
// not. onReset comes first, as the limits are shares of the full hp.
TEST_F(HeadlessTest, BerfermIsLowAtFortyFivePercentAndItsShadowAtOneHalf)
{
    Berferm b(LEVEL_NORMAL);
    b.onReset();
    ShadowBerferm s(LEVEL_HARD);
    s.onReset();
    ASSERT_EQ(b.maxHp, 3000);
    ASSERT_EQ(s.maxHp, 2500);
    b.hp = 1350;
    EXPECT_TRUE(b.lowHp());
    b.hp = 1351;
    EXPECT_FALSE(b.lowHp());
    s.hp = 1250;
    EXPECT_TRUE(s.lowHp());
    s.hp = 1251;
    EXPECT_FALSE(s.lowHp());
}

TEST_F(HeadlessTest, BerfermNeverFlinchesAndDiesAtTheKillingBlow)
{
    BerfermArena<Berferm> arena(300);
    Berferm& b = arena.berferm;
    arena.frame(200, 527);
    b.damage(100, 0, 5, -5, 10);
    EXPECT_EQ(b.hp, 2900);
    EXPECT_FALSE(b.has(MS_DAMAGE));
    EXPECT_EQ(arena.world.spirits.size(), 2U) << "3000 and 2900 both count";
    // Set by hand so that the next blow of 10 brings hp to exactly 0, which already counts as
    // dead.
    b.hp = 10;
    b.damage(10, 0, 5, -5, 10);
    EXPECT_TRUE(b.isDead());
    EXPECT_TRUE(b.has(MS_DEAD));
    EXPECT_EQ(b.state, Berferm::STATE_CASTING);
    EXPECT_EQ(arena.world.slowDivisor, Boss::SLOW_DIVISOR);
}

// Feeds values that no normal choice yields. Each bad route reports once for a boss however often
// it is taken, so five calls leave three boxes.
TEST_F(HeadlessTest, BerfermsImpossibleRoutesShowTheirBoxesOnceAVisit)
{
    BerfermArena<Berferm> arena(300);
    Berferm& b = arena.berferm;
    b.state = Berferm::STATE_STRIKE;
    b.attackKind = Berferm::STRIKE_NONE;
    // In the strike state approach hands over to attack, which is why the box's caption names
    // attack.
    b.approach(400, 527);
    b.approach(400, 527);
    b.magicKind = 7;
    EXPECT_EQ(b.magic(), 15);
    // An unknown spell is turned into the black hole and cast, so 7 has to be set again before the
    // second call.
    EXPECT_EQ(b.magicKind, Berferm::SPELL_BLACK_HOLE);
    b.magicKind = 7;
    b.magic();
    // A separate boss with its own message, which the box already shown for Berferm does not hold
    // back.
    ShadowBerferm s(LEVEL_NORMAL);
    s.owner = &arena.world;
    s.attackKind = 0;
    s.attack(0, 0);
    const auto boxes = headless().boxRecorder().records();
    ASSERT_EQ(boxes.size(), 3U);
    EXPECT_EQ(boxes[0].request.caption, u"Berferm::attack(int targetX, int targetY)");
    EXPECT_EQ(boxes[0].request.text, u"不正な攻撃ステータスが来ました。：1");
    EXPECT_EQ(boxes[1].request.caption, u"Berferm::magic()");
    EXPECT_EQ(boxes[1].request.text, u"通らないはずのルートを通っています。");
    EXPECT_EQ(boxes[2].request.caption, u"ShadowBerferm::attack(int targetX, int targetY)");
    EXPECT_EQ(boxes[2].request.text, u"不正な攻撃ステータスが来ました。：0");
    headless().boxRecorder().clear();
}

// --- the shadow's differences ---------------------------------------------------

TEST_F(HeadlessTest, ShadowBerfermIdlesSixtyOneUpdatesBeforeEachRise)
{
    BerfermArena<ShadowBerferm> arena;
    ShadowBerferm& s = arena.berferm;
    for (int32_t update = 1; update <= 60; ++update) {
        arena.frame(200, 527);
        ASSERT_EQ(s.state, ShadowBerferm::STATE_IDLE) << update;
    }
    arena.frame(200, 527);
    EXPECT_EQ(s.state, ShadowBerferm::STATE_RISE);
    // After a strike it is back to idle, and the count starts again.
    s.onRecover();
    for (int32_t update = 1; update <= 60; ++update) {
        arena.frame(200, 527);
    }
    EXPECT_EQ(s.state, ShadowBerferm::STATE_IDLE);
    arena.frame(200, 527);
    EXPECT_EQ(s.state, ShadowBerferm::STATE_RISE);
}

TEST_F(HeadlessTest, ShadowBerfermsBlackHoleHasPowerOneAtEveryLevel)
{
    for (const int32_t level : {LEVEL_ONE_HIT, LEVEL_EASY, LEVEL_NORMAL, LEVEL_HARD, LEVEL_NIGHTMARE}) {
        // A new world for each level, so that the first attack in its list is this level's hole.
        FakeWorld world;
        ShadowBerferm s(level);
        s.owner = &world;
        s.loadAll();
        s.onReset();
        s.magicKind = ShadowBerferm::SPELL_BLACK_HOLE;
        s.magic();
        ASSERT_EQ(world.enemyAttacks.size(), 1U);
        auto* hole = dynamic_cast<MiniBlackHoll*>(world.enemyAttacks[0].get());
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(hole->power, 1) << level;
        EXPECT_EQ(hole->x, 448);
        EXPECT_EQ(hole->y, 450);
        // The interval is checked at this one level only; the test says nothing about the others.
        if (level == LEVEL_NORMAL) {
            EXPECT_EQ(hole->hitInterval, 6);
        }
    }
}

// The killing blow is the same as Berferm's, and the state ends in casting too, but the world is
// not slowed and no spirits appear.
TEST_F(HeadlessTest, ShadowBerfermDiesWithoutSlowingTheWorldAndKeepsTheAttacks)
{
    BerfermArena<ShadowBerferm> arena;
    ShadowBerferm& s = arena.berferm;
    arena.frame(200, 527);
    s.hp = 10;
    s.damage(10, 0, 5, -5, 10);
    EXPECT_TRUE(s.isDead());
    EXPECT_EQ(s.state, ShadowBerferm::STATE_CASTING);
    EXPECT_EQ(arena.world.slowDivisor, 0);
    EXPECT_TRUE(arena.world.spirits.empty());
}

}  // namespace
}  // namespace morva::test
