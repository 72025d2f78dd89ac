// What the heroine and her partner rely on of the object world beneath
// them, pinned through the real world: the hit passes, the boss's damage
// and spirits, the enemies' cool-down and death fade, the keys' repeat.
#include "action/obj/enemy/ApproachMode.h"
#include "tests/player/PlayerRig.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
namespace ev = kolt::dxt::event;

// Every test gets its own rig. Enemies and strikes are placed relative to the heroine, so the
// tests don't depend on where the rig puts her.
class CoreContractTest : public HeadlessTest {
protected:
    PlayerRig rig;
    TestHeroine& me() { return *rig.heroine; }

    // Builds a strike as it is stored for facing left: centred 30 to the left and reaching 20 to
    // either side, so it covers 10 to 50 in front of her. Facing right mirrors the offset. The
    // knock-back is zero.
    AttackSpawn strike(int32_t power, int32_t delay)
    {
        AttackSpawn spawn;
        spawn.kind = KIND_PLAYER_ATTACK;
        spawn.attribute = 1;
        spawn.offsetX = -30;
        spawn.halfWidth = 20;
        spawn.halfHeight = 30;
        spawn.power = power;
        spawn.delay = delay;
        spawn.knockbackX = 0;
        spawn.knockbackY = 0;
        return spawn;
    }
};

// A strike waits its delay unseen, is active for one update, in which it hits
// every enemy it overlaps once, and is gone the update after.
TEST_F(CoreContractTest, AStrikeHitsEveryEnemyItOverlapsInItsOneActiveUpdate)
{
    me().facingRight = true;
    // With the strike covering 10 to 50 on her right, the enemies at 25 and 35 are both inside it,
    // and the one at -30 is out of reach.
    TestEnemy* a = rig.activeEnemy(me().x + 25, me().y + 30);
    TestEnemy* b = rig.activeEnemy(me().x + 35, me().y + 30);
    TestEnemy* behind = rig.activeEnemy(me().x - 30, me().y + 30);
    me().createAttack(strike(5, 2));
    ASSERT_EQ(rig.world.playerAttackList.size(), 1U);
    EXPECT_TRUE(rig.world.playerAttackList[0]->has(MS_INVINCIBLE));
    // A delay of 2 uses up two whole updates, so the hit lands on the third.
    rig.frames(2, 0);
    EXPECT_EQ(a->hp, 100);
    rig.frame(0);
    EXPECT_EQ(a->hp, 95);
    EXPECT_EQ(b->hp, 95);
    EXPECT_EQ(behind->hp, 100) << "facing right the strike lies on the right";
    rig.frames(3, 0);
    EXPECT_EQ(a->hp, 95);
    EXPECT_TRUE(rig.world.playerAttackList.empty());
}

TEST_F(CoreContractTest, RectanglesFacingRightMirrorOnlyTheirOffset)
{
    // The left and right edges are uneven on purpose: had facing() swapped them as well as
    // negating the offset, the result would be -12 and 11 instead of -11 and 12.
    const HitRect r{-7, 3, -11, 12, -5, 6};
    const HitRect right = r.facing(true);
    EXPECT_EQ(right.offsetX, 7);
    EXPECT_EQ(right.left, -11);
    EXPECT_EQ(right.right, 12);
    EXPECT_EQ(me().getBodyRect().offsetX, me().x);
}

TEST_F(CoreContractTest, TheBossDropsASpiritForEveryHundredItsHealthPasses)
{
    auto boss = std::make_unique<TestBoss>();
    boss->owner = &rig.world;
    // The starting health has to be set before placeBoss: the boss then has 1000, which the 250
    // blow brings to 750.
    boss->hpAtSetup = 1000;
    rig.world.boss = std::move(boss);
    rig.world.placeBoss(me().x + 60, me().y);
    auto& b = static_cast<TestBoss&>(*rig.world.boss);
    b.damage(250, me().x, 0, 0, 0);
    EXPECT_EQ(b.hp, 750);
    EXPECT_EQ(b.damageSpirits, 3);  // 1000, 900 and 800
    // A blow leaves the boss in its damage motion, so it is stood up again to take the second one
    // from a normal state.
    b.motionFlags = MS_STAND;
    b.damage(50, me().x, 0, 0, 0);
    // Going from 750 to exactly 700 counts as passing 700, so reaching a hundred is enough and the
    // total rises from 3 to 4.
    EXPECT_EQ(b.damageSpirits, 4);  // 700
}

TEST_F(CoreContractTest, AKillingBlowOnTheBossEndsTheHitPassAndEmptiesTheAttacks)
{
    auto boss = std::make_unique<TestBoss>();
    boss->owner = &rig.world;
    boss->hpAtSetup = 5;
    rig.world.boss = std::move(boss);
    rig.world.placeBoss(me().x - 30, me().y);
    auto& b = static_cast<TestBoss&>(*rig.world.boss);
    // The boss is put on the active list by hand, before the other enemy is created, so that it
    // takes part in this update's hit pass. pop_back removes the slot the move emptied.
    rig.world.activeEnemyList.push_back(std::move(rig.world.enemyList.back()));
    rig.world.enemyList.pop_back();
    TestEnemy* other = rig.activeEnemy(me().x - 30, me().y);
    me().facingRight = false;
    // Both strikes are centred on the spot shared by the boss and the other enemy. The first takes
    // the boss from 5 to 0, and the other enemy keeping its 100 shows that neither strike went on
    // to it.
    me().createAttack(strike(10, 0));
    me().createAttack(strike(10, 0));
    rig.frame(0);
    EXPECT_EQ(b.hp, 0);
    EXPECT_EQ(b.motionFlags, MS_DAMAGE);
    EXPECT_EQ(b.mode, enemy::MODE_IDLE);
    EXPECT_TRUE(rig.world.playerAttackList.empty());
    EXPECT_EQ(other->hp, 100);
    EXPECT_EQ(rig.world.slowDivisor, Boss::SLOW_DIVISOR);
}

TEST_F(CoreContractTest, TheCoolDownLastsThirtyThinks)
{
    TestEnemy* e = rig.activeEnemy(me().x + 200, me().y);
    e->mode = enemy::MODE_COOL_DOWN;
    e->coolDownCounter = 0;
    e->motionFlags = MS_STAND;
    // Thirty calls only use up the cool-down; the call after them changes the mode to waiting and
    // puts the counter back to 0, ready for the next one.
    for (int i = 0; i < 30; ++i) {
        e->think(me().x, me().y);
    }
    EXPECT_EQ(e->mode, enemy::MODE_COOL_DOWN);
    e->think(me().x, me().y);
    EXPECT_EQ(e->mode, enemy::MODE_WAIT);
    EXPECT_EQ(e->coolDownCounter, 0);
}

struct FadeCase {
    const char* name;
    bool boss;
    int32_t step;
};

class DeathFadeTest : public HeadlessTest, public ::testing::WithParamInterface<FadeCase> {};

// After the stun frames the dead fade out, 8 alpha an update (a boss 7),
// and are finished once fully faded.
TEST_P(DeathFadeTest, TheDeadFadeOutAfterTheirStun)
{
    PlayerRig rig;
    std::unique_ptr<enemy::Enemy> made;
    if (GetParam().boss) {
        made = std::make_unique<TestBoss>();
    } else {
        made = std::make_unique<TestEnemy>();
    }
    enemy::Enemy& e = *made;
    // No world places this enemy, so its owner, its pictures and a current animation are supplied
    // here. The fade is read from that animation's alpha.
    e.owner = &rig.world;
    e.loadAll();
    e.setAnimation(e.standAnimation.get());
    ASSERT_NE(e.animation, nullptr);
    e.stunFrames = 30;
    e.stunCounter = 0;
    int updates = 0;
    bool gone = false;
    while (!gone && updates < 200) {
        gone = e.updateDeath();
        updates += 1;
        // Update 31 is the first after the 30 stun frames, so exactly one step is gone: alpha 247
        // for an enemy, 248 for a boss.
        if (updates == 31) {
            EXPECT_EQ(e.animation->getAlpha(), 255 - GetParam().step);
        }
    }
    // The division rounds up because the last step may be a partial one: 255 / 8 takes 32 updates,
    // 62 in all, and 255 / 7 takes 37, 67 in all.
    EXPECT_EQ(updates, 30 + (255 + GetParam().step - 1) / GetParam().step);
    EXPECT_EQ(e.motionFlags, MS_DEAD);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeathFadeTest,
                         ::testing::Values(FadeCase{"enemy", false, 8}, FadeCase{"boss", true, 7}), RowName());

// The two keys follow different rules. Attack reports a push on the first update and nothing while
// it stays held; jump reports a push on every update it is held.
TEST_F(CoreContractTest, TheKeysRepeatAsTheHeroineReadsThem)
{
    const int attack = rig.key(morva::config::SettingData::ACTION_ATTACK);
    const int jump = rig.key(morva::config::SettingData::ACTION_JUMP);
    ScriptedPad pad(rig.settings);
    const auto step = [&pad](int word) {
        pad.word = word;
        pad.update();
    };
    step(attack | jump);
    EXPECT_EQ(pad.getState(attack), ev::BUTTON_PUSHED);
    EXPECT_EQ(pad.getState(jump), ev::BUTTON_PUSHED);
    step(attack | jump);
    EXPECT_EQ(pad.getState(attack), ev::BUTTON_NONE);
    EXPECT_EQ(pad.getState(jump), ev::BUTTON_PUSHED);
    step(0);
    EXPECT_EQ(pad.getState(attack), ev::BUTTON_RELEASED);
    // Reading the attack key's release uses it up, so a second read within the same update already
    // gets nothing. A caller that needs the answer twice must keep it.
    EXPECT_EQ(pad.getState(attack), ev::BUTTON_NONE) << "a release is told once";
    EXPECT_EQ(pad.getState(jump), ev::BUTTON_RELEASED);
    step(0);
    EXPECT_EQ(pad.getState(jump), ev::BUTTON_RELEASED) << "every frame without it";
    // A press of one update tells no release.
    step(ev::BUTTON_LEFT);
    step(0);
    EXPECT_EQ(pad.getState(ev::BUTTON_LEFT), ev::BUTTON_NONE);
}

TEST_F(CoreContractTest, TheReceiverIsCarriedAtTheHeroine)
{
    me().facingRight = false;
    // The receiver moves during a world update, so a frame has to run after each turn before its
    // place is compared. Its x offset of 29 changes sides with her facing.
    rig.frame(0);
    EXPECT_EQ(rig.world.receiver->x, me().x - 29);
    EXPECT_EQ(rig.world.receiver->y, me().y + 18);
    me().facingRight = true;
    rig.frame(0);
    EXPECT_EQ(rig.world.receiver->x, me().x + 29);
}

}  // namespace
}  // namespace morva::test
