/*
 * Checks the machinery shared by fights built on Boss and on ShadowEnemy, using one test fighter
 * that only counts its hooks. Arena gives such a fighter 1000 HP, a world and one attack of each
 * side, and rulesOf runs the same measurements over either base so the results can be compared row
 * by row. The other tests feed single hits to the shadow, or set flags and HP by hand and call
 * onBossAnimationEnd and keepSuperArmour directly.
 */
#include "action/obj/EvilSpirit.h"
#include "action/obj/MotionState.h"
#include "action/obj/Slash.h"
#include "enemies/common/BossFight.h"
#include "enemies/common/BossSteps.h"
#include "tests/action/WorldDoubles.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// A fight over either base that only counts its hooks.
template <typename Base>
class CountingFight : public Scripted<BossFight<Base>> {
public:
    // No spell or attack comes from the fight itself: startFight and fightFrame only count, so
    // what a test sees in the world comes from the base or from the test's own setup.
    CountingFight() : Scripted<BossFight<Base>>(morva::LEVEL_NORMAL, nullptr, "fight") {}
    void startFight() override { starts += 1; }
    bool fightFrame() override
    {
        frames += 1;
        return true;
    }
    int32_t starts = 0;
    int32_t frames = 0;
};

using StoryBoss = CountingFight<Boss>;
using Shadow = CountingFight<ShadowEnemy>;

// A standing fighter of 1000 HP in a world of its own, with a player attack
// and an enemy attack out.
template <typename Fighter>
struct Arena {
    // HP and flags are written after onReset so that they replace what it sets. One attack on each
    // side is enough to show whether a killing blow clears both lists or leaves them alone.
    Arena()
    {
        fighter.owner = &world;
        fighter.x = 300;
        fighter.y = 200;
        fighter.onReset();
        fighter.maxHp = fighter.hp = 1000;
        fighter.setFlags(MS_STAND);
        world.playerAttacks.push_back(std::make_unique<Slash>(KIND_PLAYER_ATTACK, 0));
        world.enemyAttacks.push_back(std::make_unique<Slash>(KIND_ENEMY_ATTACK, 0));
    }

    // Updates until the fighter reports itself finished; how many it took.
    int32_t updatesUntilGone()
    {
        // The limit turns a fighter that never finishes into -1, which matches no expected count,
        // instead of an endless loop.
        for (int32_t update = 1; update <= 200; ++update) {
            if (fighter.update()) {
                return update;
            }
        }
        return -1;
    }

    FakeWorld world;
    Fighter fighter;
};

// What the two bases decide differently, side by side.
struct RuleRow {
    const char* name;
    bool lowAt475;
    bool lowAt500;
    int32_t spiritsFrom1000To750;
    int32_t slowDivisor;
    bool attacksCleared;
    int32_t killingPeriod;
    int32_t updatesToFadeOut;
};

// Each measurement builds an arena of its own, so a hit or a changed HP can't carry over into the
// next one.
template <typename Fighter>
RuleRow rulesOf(const char* name)
{
    RuleRow row{name, false, false, 0, 0, false, 0, 0};
    {
        Arena<Fighter> arena;
        // 475 of 1000 lies between the two lines, above 0.45 and below 0.5, so the bases must
        // disagree. 500 is exactly one half and shows that the shadow's line includes its own
        // value.
        arena.fighter.hp = 475;
        row.lowAt475 = arena.fighter.lowHp();
        arena.fighter.hp = 500;
        row.lowAt500 = arena.fighter.lowHp();
    }
    {
        Arena<Fighter> arena;
        // From 1000 to 750 the boss passes 1000, 900 and 800, which makes three spirits; the
        // shadow passes 1000 and 800, which makes two.
        arena.fighter.damage(250, 0, 0, 0, 0);
        row.spiritsFrom1000To750 = static_cast<int32_t>(arena.world.spirits.size());
    }
    {
        Arena<Fighter> arena;
        arena.fighter.hp = 40;
        arena.fighter.damage(40, 0, 0, 0, 0);
        // Read straight after the blow, before updatesUntilGone runs the death and the fade, so
        // these values are the work of the killing blow alone.
        row.slowDivisor = arena.world.slowDivisor;
        row.attacksCleared = arena.world.playerAttacks.empty() && arena.world.enemyAttacks.empty();
        row.killingPeriod = arena.fighter.period;
        // The flinch is over at the first update on the ground: the death,
        // then the fade.
        row.updatesToFadeOut = arena.updatesUntilGone();
        EXPECT_TRUE(arena.world.healItems.empty()) << name;
        EXPECT_TRUE(arena.world.spirits.empty()) << name << ": no spirit for the killing blow or the death";
    }
    return row;
}

TEST_F(HeadlessTest, AStoryBossAndItsShadowKeepTheirBasesRules)
{
    const RuleRow boss = rulesOf<StoryBoss>("boss");
    const RuleRow shadow = rulesOf<Shadow>("shadow");
    // Low at 0.45 against 0.5; a spirit every 100 against every 200 (the
    // value before the hit counting too); the world slowed and the attacks
    // cleared by the boss's killing blow only; fades of 7 and 8 alpha an
    // update (the first update on the ground runs the death, whose counter
    // then stands one past the stun frames).
    const RuleRow bossRules{"boss", false, false, 3, Boss::SLOW_DIVISOR, true, 15, 1 + 36};
    const RuleRow shadowRules{"shadow", true, true, 2, 0, false, 1, 1 + 31};
    for (const auto& [got, want] : {std::pair{boss, bossRules}, std::pair{shadow, shadowRules}}) {
        EXPECT_EQ(got.lowAt475, want.lowAt475) << want.name;
        EXPECT_EQ(got.lowAt500, want.lowAt500) << want.name;
        EXPECT_EQ(got.spiritsFrom1000To750, want.spiritsFrom1000To750) << want.name;
        EXPECT_EQ(got.slowDivisor, want.slowDivisor) << want.name;
        EXPECT_EQ(got.attacksCleared, want.attacksCleared) << want.name;
        EXPECT_EQ(got.killingPeriod, want.killingPeriod) << want.name;
        EXPECT_EQ(got.updatesToFadeOut, want.updatesToFadeOut) << want.name;
    }
}

TEST_F(HeadlessTest, BothBasesHandTheirStartAndFrameHooksToTheFight)
{
    StoryBoss boss;
    Shadow shadow;
    // Both are called through their common base class, so the hooks are reached by virtual calls.
    // Two preUpdate calls tell a hook that runs once per fight from one that runs on every update.
    for (enemy::ApproachEnemy* e : {static_cast<enemy::ApproachEnemy*>(&boss), static_cast<enemy::ApproachEnemy*>(&shadow)}) {
        e->onReset();
        EXPECT_EQ(e->mode, enemy::MODE_WAIT);
        EXPECT_TRUE(e->has(MS_STAND)) << "stood up before the fight starts";
        e->preUpdate();
        e->preUpdate();
    }
    EXPECT_EQ(boss.starts, 1);
    EXPECT_EQ(shadow.starts, 1);
    EXPECT_EQ(boss.frames, 2);
    EXPECT_EQ(shadow.frames, 2);
}

struct ShadowHit {
    const char* name;
    int32_t hp;
    int32_t power;
    int32_t defence;
    bool casting;
    int32_t hpAfter;
    int32_t spirits;
};

class ShadowHitTest : public HeadlessTest, public ::testing::WithParamInterface<ShadowHit> {};

// Both ends of the fall count: 850 to 800 releases a spirit for the value reached, 800 to 790 one
// for the value left. 450 to 150 passes 400 and 200 and releases two.
TEST_P(ShadowHitTest, AWoundedShadowReleasesASpiritForEveryMultipleOfTwoHundredItPasses)
{
    Arena<Shadow> arena;
    Shadow& shadow = arena.fighter;
    shadow.hp = GetParam().hp;
    // Defence is taken off the power: 14 against 9 costs 5 HP, so 805 lands on 800. While casting
    // only 4 of the 9 count, so the same blow costs 10 and passes 800 on its way to 795.
    shadow.defence = GetParam().defence;
    if (GetParam().casting) {
        shadow.setFlags(MS_MAGIC);
    }
    shadow.damage(GetParam().power, 0, 3, 0, 5);
    EXPECT_EQ(shadow.hp, GetParam().hpAfter);
    ASSERT_EQ(static_cast<int32_t>(arena.world.spirits.size()), GetParam().spirits);
    for (const auto& spirit : arena.world.spirits) {
        EXPECT_EQ(spirit->value, ShadowEnemy::SPIRIT_VALUE);
        EXPECT_EQ(spirit->x, 300);
        EXPECT_EQ(spirit->y, 200);
    }
    EXPECT_EQ(arena.world.slowDivisor, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, ShadowHitTest,
    ::testing::Values(ShadowHit{"from1000By1", 1000, 1, 0, false, 999, 1}, ShadowHit{"from999By1", 999, 1, 0, false, 998, 0},
                      ShadowHit{"from850To800", 850, 50, 0, false, 800, 1},
                      ShadowHit{"from800To790", 800, 10, 0, false, 790, 1},
                      ShadowHit{"from450To150", 450, 300, 0, false, 150, 2},
                      ShadowHit{"defenceNineTakesNine", 805, 14, 9, false, 800, 1},
                      ShadowHit{"defenceNineCastingTakesFour", 805, 14, 9, true, 795, 1}),
    RowName());

TEST_F(HeadlessTest, AShadowsKillingBlowThrowsItTwiceAsFarAndEndsItsFlinchOnTheGround)
{
    Arena<Shadow> arena;
    Shadow& shadow = arena.fighter;
    shadow.hp = 30;
    // The attacker stands at 500, to the right of the shadow at 300, so the sideways throw is
    // turned to the left. Doubling makes 4, -6 and 7 into -8, -12 and 14.
    shadow.damage(30, 500, 4, -6, 7);
    EXPECT_EQ(shadow.hp, 0);
    EXPECT_EQ(shadow.knockbackX, -8) << "thrown away from an attacker on its right";
    EXPECT_EQ(shadow.knockbackY, -12);
    EXPECT_EQ(shadow.knockbackTimer, 14);
    // The counter already stands at its full length, so the flinch does not have to be waited out
    // once the shadow is on the ground.
    EXPECT_EQ(shadow.stunCounter, shadow.stunFrames);
    EXPECT_TRUE(shadow.has(MS_DAMAGE));
    EXPECT_EQ(shadow.mode, enemy::MODE_WAIT) << "the mode stays as the hit left it";
    EXPECT_EQ(arena.world.playerAttacks.size(), 1U);
    EXPECT_EQ(arena.world.enemyAttacks.size(), 1U);

    // A default stun (-1) doubled stays the default.
    Arena<Shadow> other;
    other.fighter.hp = 10;
    other.fighter.damage(10, 0, 1, 0, -1);
    EXPECT_EQ(other.fighter.knockbackTimer, other.fighter.stunFrames);
}

// attackTimer is 0 after an attack has ended and stays at -1 in every other row. held means that
// the animation was stopped on its last frame.
struct AnimationEnd {
    const char* name;
    int32_t flags;
    int32_t hp;
    int32_t flagsAfter;
    int32_t attackTimer;
    bool held;
};

class BossAnimationEndTest : public HeadlessTest, public ::testing::WithParamInterface<AnimationEnd> {};

TEST_P(BossAnimationEndTest, TheEndOfAnAnimationHoldsAnAttackOrLetsTheDeadDisappear)
{
    Shadow chara;
    FakeWorld world;
    chara.owner = &world;
    chara.hp = GetParam().hp;
    chara.motionFlags = GetParam().flags;
    FakePicture sheet(64, 64, 4);
    Animation picture(&sheet);
    chara.setAnimation(&picture);
    // Switched on first, because holding is recognised by its being switched off again.
    chara.animating = true;
    onBossAnimationEnd(chara);
    EXPECT_EQ(chara.motionFlags, GetParam().flagsAfter);
    EXPECT_EQ(chara.attackTimer, GetParam().attackTimer);
    EXPECT_EQ(!chara.animating, GetParam().held);
    if (GetParam().held) {
        // Four frames are counted from 0, so the last one is 3.
        EXPECT_EQ(picture.getFrame(), 3);
    }
}

// A finished attack resets the timer in any case but is held only with the stand or jump flag
// beside it. The dead disappear only at 0 HP, and then the stand flag goes as well.
INSTANTIATE_TEST_SUITE_P(
    Flags, BossAnimationEndTest,
    ::testing::Values(AnimationEnd{"attackStanding", MS_ATTACK | MS_STAND, 10, MS_ATTACK | MS_STAND, 0, true},
                      AnimationEnd{"attackInTheAir", MS_ATTACK | MS_JUMP, 10, MS_ATTACK | MS_JUMP, 0, true},
                      AnimationEnd{"attackNeither", MS_ATTACK, 10, MS_ATTACK, 0, false},
                      AnimationEnd{"deadWithoutHp", MS_DEAD | MS_STAND, 0, MS_DISAPPEAR, -1, false},
                      AnimationEnd{"deadWithHpLeft", MS_DEAD | MS_STAND, 5, MS_DEAD | MS_STAND, -1, false},
                      AnimationEnd{"dashAttackEndsStanding", MS_DASH_ATTACK | MS_STAND, 10, MS_STAND, -1, false},
                      AnimationEnd{"skillHolds", MS_SKILL | MS_STAND, 10, MS_SKILL | MS_STAND, -1, true},
                      AnimationEnd{"standing", MS_STAND, 10, MS_STAND, -1, false}),
    RowName());

struct Armour {
    const char* name;
    int32_t flags;
    int32_t hp;
    bool armoured;
};

class SuperArmourTest : public HeadlessTest, public ::testing::WithParamInterface<Armour> {};

TEST_P(SuperArmourTest, SuperArmourIsRenewedWhileHpIsLeftOrTheFlagsAreExactlyDead)
{
    Shadow chara;
    chara.hp = GetParam().hp;
    chara.motionFlags = GetParam().flags;
    // The result is true in every row, armoured or not, so it does not tell whether the armour was
    // set.
    EXPECT_TRUE(keepSuperArmour(chara));
    EXPECT_EQ(chara.has(MS_SUPER_ARMOR), GetParam().armoured);
    EXPECT_EQ(chara.motionFlags & ~MS_SUPER_ARMOR, GetParam().flags);
}

// Without HP the flags must equal MS_DEAD and nothing else: one more flag, such as MS_STAND, and
// the armour is not renewed. With HP left even a flinching fighter gets it.
INSTANTIATE_TEST_SUITE_P(Flags, SuperArmourTest,
                         ::testing::Values(Armour{"hpLeft", MS_STAND | MS_DAMAGE, 1, true},
                                           Armour{"deadAlone", MS_DEAD, 0, true},
                                           Armour{"deadAndStanding", MS_DEAD | MS_STAND, 0, false},
                                           Armour{"noHpStanding", MS_STAND, 0, false}),
                         RowName());

// Once armoured a hit takes HP but no longer makes the boss flinch.
TEST_F(HeadlessTest, ArmourRenewedEveryUpdateKeepsAHitBossFromFlinching)
{
    Arena<StoryBoss> arena;
    // No update runs between this call and the hit, so a single renewal covers it.
    keepSuperArmour(arena.fighter);
    arena.fighter.damage(100, 0, 5, -5, 10);
    EXPECT_EQ(arena.fighter.hp, 900);
    EXPECT_FALSE(arena.fighter.has(MS_DAMAGE));
}

}  // namespace
}  // namespace morva::test
