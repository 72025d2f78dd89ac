/*
 * Drives a TestChara through hits, stun, landing, attacks, spells and hovering in a small room,
 * and checks its flags, counters and position after each step. The fixture loads a character and
 * puts it on the floor; a test then sets the fields it cares about and calls either one method or
 * frame(), which runs a full update. Attacks and effects that a character makes go into the lists
 * of FakeWorld, where the tests look for them. Many checks depend on exact update counts, so the
 * order of steps within an update matters here.
 */
#include "action/obj/AuraEffect.h"
#include "action/obj/ObjectDraw.h"
#include "action/obj/ObjectSteps.h"
#include "action/obj/Slash.h"
#include "action/obj/magic/MagicalCircle.h"
#include "tests/action/FakeWorld.h"
#include "tests/action/TestChara.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

using namespace morva::action::obj;
using morva::test::FakePicture;
using morva::test::FakeWorld;
using morva::test::roomFromArt;
using morva::test::TestChara;

namespace {

// Distance from a character's y down to its feet: with the floor at 160, a standing character has
// y 140.
constexpr int32_t FEET = 20;

// One circle behind the interface, as a caster class would wrap its circles.
class OneCircle : public magic::IMagicalCircle {
public:
    explicit OneCircle(IObjectWorld* world) : circle(0.25F, 0.5F) { circle.owner = world; }
    bool isActive() override { return circle.isActive(); }
    // Only counts the call and loads no picture, so a test that wants the circle drawn must set a
    // texture itself.
    void loadImage() override { loads += 1; }
    void setPosition(int32_t x, int32_t y) override
    {
        circle.showX = x;
        circle.showY = y;
    }
    void stop() override { circle.stop(); }
    void start(int32_t x, int32_t y, int32_t speed) override { circle.start(x, y, speed); }
    void end(int32_t linger) override { circle.end(linger); }
    bool update() override { return circle.update(); }
    void draw(kolt::dxt::DirectGraphics* dxg) override { circle.draw(dxg); }
    void drawNormal(kolt::dxt::DirectGraphics* dxg) override { circle.draw(dxg); }

    magic::MagicalCircle circle;
    int32_t loads = 0;
};

class Caster : public TestChara {
public:
    // Must be set before place() runs loadAll, so that the aura picture is there when a spell
    // starts.
    Caster() { aura = true; }
    const char16_t* getMagicImage() override { return u"image/test/magic.kte"; }
    void loadMagicTexture() override { loadTexture(getMagicImage(), 64, 64, 2); }
    std::unique_ptr<magic::IMagicalCircle> createMagicalCircle() override
    {
        return std::make_unique<OneCircle>(owner);
    }
    // The returned value becomes lingerTime, the number of updates the caster stays in the casting
    // state after the spell has fired.
    int32_t magic() override
    {
        spells += 1;
        return linger;
    }
    int32_t linger = 5;
    int32_t spells = 0;
};

class CharaCombatTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Cells are 32 pixels wide. The floor's top is at 160, and the wall in column 4 covers x
        // 128 to 159, so the character at 200 stands to its right with room to be pushed.
        world.map = roomFromArt({"..........", "..........", "..........", "....#.....", "....#.....", "##########"});
        place(chara, 200);
    }
    void place(TestChara& c, int32_t x)
    {
        // The owner comes first because loading registers pictures with the world, and a Caster
        // hands the owner on to its circle.
        c.owner = &world;
        c.loadAll();
        c.x = x;
        c.y = 160 - FEET;
        c.gravityFactor = 2.0F;
        ObjectSteps::updateChara(c);
    }
    bool frame(TestChara& c) { return ObjectSteps::updateChara(c); }

    FakeWorld world;
    TestChara chara;
};

struct DamageCase {
    const char* name;
    int32_t flags;
    int32_t defence;
    int32_t power;
    int32_t hpAfter;
    int32_t hitsAfter;
    bool flinches;
};

class DamageTest : public CharaCombatTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTest, TakesPowerLessDefence)
{
    const DamageCase& c = GetParam();
    chara.motionFlags = MS_STAND | c.flags;
    chara.defence = c.defence;
    Animation* before = chara.animation;
    // The arguments used here are the power, the attacker's x, the push, and last the stun length,
    // where -1 asks for the character's own stunFrames.
    chara.damage(c.power, 0, 5, 10, -1);
    EXPECT_EQ(chara.hp, c.hpAfter) << c.name;
    EXPECT_EQ(chara.hitCounter, c.hitsAfter);
    EXPECT_EQ(chara.has(MS_DAMAGE), c.flinches);
    EXPECT_EQ(chara.animation == chara.damageAnimation.get(), c.flinches);
    if (!c.flinches) {
        EXPECT_EQ(chara.animation, before);
        EXPECT_EQ(chara.knockbackTimer, -1);
    }
}

// Health starts at 100. A plain hit takes 10 - 4 = 6; while casting, the defence counts as 2, so
// the hit takes 8. Defence 20 against power 10 takes -10, which leaves 110: the result is not
// capped at the starting health, though it does stop at 0 for power 150.
const DamageCase DAMAGE_CASES[] = {
    {"plain", 0, 4, 10, 94, 1, true},
    {"casting halves the defence", MS_MAGIC, 4, 10, 92, 1, true},
    {"invincible changes nothing", MS_INVINCIBLE, 0, 10, 100, 0, false},
    {"dead changes nothing", MS_DEAD, 0, 10, 100, 0, false},
    {"super armour keeps its state", MS_SUPER_ARMOR, 0, 10, 90, 1, false},
    {"super armour brought to nothing flinches", MS_SUPER_ARMOR, 0, 150, 0, 1, true},
    {"defence above power heals", 0, 20, 10, 110, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Hits, DamageTest, testing::ValuesIn(DAMAGE_CASES), morva::test::RowName{});

TEST_F(CharaCombatTest, AHitStopsSoakingAndLosesSuperArmourAtZero)
{
    chara.motionFlags = MS_STAND | MS_SUPER_ARMOR | MS_LIBERATION | MS_MOVE;
    // Power 500 empties the health, which is what breaks the super armour; the armour row with
    // power 10 keeps it.
    chara.damage(500, 0, 5, 10, -1);
    EXPECT_EQ(world.soakInterruptions, 1);
    EXPECT_FALSE(chara.has(MS_SUPER_ARMOR));
    EXPECT_FALSE(chara.has(MS_MOVE));
    EXPECT_TRUE(chara.has(MS_LIBERATION));
    EXPECT_TRUE(chara.has(MS_STAND | MS_DAMAGE));
}

TEST_F(CharaCombatTest, KnockBackPushesAwayFromTheAttackerForTheStun)
{
    chara.damage(1, 300, 4, 10, 6);
    EXPECT_EQ(chara.knockbackX, -4);
    EXPECT_EQ(chara.knockbackTimer, 6);
    const int32_t start = chara.x;
    for (int i = 0; i < 6; ++i) {
        frame(chara);
    }
    // Six updates give five pushes of 4 pixels, and the last one also clears the timer and the
    // speed.
    EXPECT_EQ(chara.x, start - 20) << "the first update moves before the push is set";
    EXPECT_EQ(chara.knockbackTimer, -1);
    EXPECT_EQ(chara.vx, 0.0F);
    chara.damage(1, 0, 4, 10, -1);
    EXPECT_EQ(chara.knockbackX, 4) << "an attacker on the left pushes right";
    EXPECT_EQ(chara.knockbackTimer, chara.stunFrames);
}

TEST_F(CharaCombatTest, KnockBackIntoAWallStopsAtItsFace)
{
    TestChara near;
    place(near, 175);
    // The body reaches 10 pixels to the left of x. The first update only sets the push; the second
    // would move x from 175 to 167 and the body to 157, inside the wall, so x stops at 170.
    near.damage(1, 300, 8, 10, 3);
    frame(near);
    frame(near);
    EXPECT_EQ(near.x - 10, 160) << "the body's left edge on the wall's face";
    EXPECT_EQ(near.wallColumn, 4);
    // applyKnockback is called directly to see the shortened push before any movement. From 161
    // the point at x - 2 is 159, the last pixel of the wall, while an x of 159 is already inside
    // it.
    near.x = 161;
    near.knockbackX = -8;
    near.applyKnockback();
    EXPECT_EQ(near.knockbackX, -1) << "one pixel short of the wall point at x - 2";
    near.x = 159;
    near.knockbackX = -8;
    near.applyKnockback();
    EXPECT_EQ(near.knockbackX, 1) << "a wall at the first point gives one pixel away from it";
}

TEST_F(CharaCombatTest, StunCountsFromTheLandingAndThenRecovers)
{
    chara.invulnerableAfterStun = true;
    // A push of 0 and a stun of 1 leave the landing as the thing that starts the count. The bounds
    // allow two extra updates around stunFrames, and 200 stops the loop if the state does not end.
    chara.damage(1, 0, 0, 2, 1);
    EXPECT_EQ(chara.stunCounter, -1);
    int32_t frames = 0;
    while (chara.has(MS_DAMAGE) && frames < 200) {
        frame(chara);
        frames += 1;
    }
    EXPECT_LE(frames, chara.stunFrames + 2);
    EXPECT_GE(frames, chara.stunFrames);
    EXPECT_TRUE(chara.has(MS_INVINCIBLE));
    // The counter starts at 0 when the stun ends, so exactly invincibleFrames more updates must
    // clear the flag.
    EXPECT_EQ(chara.invincibleCounter, 0);
    for (int i = 0; i < chara.invincibleFrames; ++i) {
        frame(chara);
    }
    EXPECT_FALSE(chara.has(MS_INVINCIBLE));
}

TEST_F(CharaCombatTest, AStunInTheAirWaitsForTheGround)
{
    chara.y -= 60;
    chara.motionFlags = MS_JUMP;
    chara.damage(1, 0, 0, 0, 1);
    // The counter is started by hand, so that being airborne is the only reason left for it to
    // stand still.
    chara.stunCounter = 0;
    frame(chara);
    frame(chara);
    EXPECT_EQ(chara.stunCounter, 0) << "airborne: not counting";
    while (!chara.has(MS_STAND)) {
        frame(chara);
    }
    frame(chara);
    EXPECT_GT(chara.stunCounter, 0);
}

TEST_F(CharaCombatTest, AnEnemyWhoseStunEndsWithoutHealthDies)
{
    // The hit takes exactly the 100 health. It does not kill at once: the death is counted when
    // the stun runs out, and only once.
    chara.damage(100, 0, 0, 2, 1);
    EXPECT_EQ(chara.hp, 0);
    for (int i = 0; i < 60 && chara.deaths == 0; ++i) {
        frame(chara);
    }
    EXPECT_EQ(chara.deaths, 1);
}

struct LandCase {
    const char* name;
    int32_t kind;
    int32_t flags;
    int32_t bounce;
    int32_t hp;
    int32_t flagsAfter;
    int32_t deaths;
};

class LandTest : public CharaCombatTest, public testing::WithParamInterface<LandCase> {};

TEST_P(LandTest, LandingSettlesTheState)
{
    const LandCase& c = GetParam();
    TestChara who(c.kind);
    place(who, 300);
    // Overwrites the flags that place() left, so land() sees just the state of the row.
    who.motionFlags = c.flags;
    who.bounceState = c.bounce;
    who.hp = c.hp;
    who.vy = 5.0F;
    who.land();
    EXPECT_EQ(who.motionFlags, c.flagsAfter) << c.name;
    EXPECT_EQ(who.deaths, c.deaths);
}

// Landing usually swaps MS_JUMP for MS_STAND. MS_PINCH survives a plain landing but is dropped
// when walking, and a dash attack is left untouched. Bounce state 2 leads to MS_DOWN, and state 1
// turns that into MS_DAMAGE. Without health a player dies on landing, while an enemy just stands,
// since its death belongs to the end of the stun.
const LandCase LAND_CASES[] = {
    {"jump", KIND_ENEMY, MS_JUMP, 0, 10, MS_STAND, 0},
    {"walking", KIND_ENEMY, MS_JUMP | MS_MOVE | MS_PINCH, 0, 10, MS_MOVE | MS_STAND, 0},
    {"walking invincible", KIND_ENEMY, MS_JUMP | MS_MOVE | MS_INVINCIBLE, 0, 10, MS_MOVE | MS_STAND | MS_INVINCIBLE, 0},
    {"dashing", KIND_ENEMY, MS_JUMP | MS_DASH | MS_LIBERATION, 0, 10, MS_DASH | MS_STAND | MS_LIBERATION, 0},
    {"air attack", KIND_ENEMY, MS_JUMP | MS_ATTACK, 0, 10, MS_STAND, 0},
    {"flinching", KIND_ENEMY, MS_JUMP | MS_DAMAGE, 0, 10, MS_STAND | MS_DAMAGE, 0},
    {"dead", KIND_ENEMY, MS_JUMP | MS_DEAD, 0, 0, MS_STAND | MS_DEAD, 0},
    {"keeps pinch and heal", KIND_ENEMY, MS_JUMP | MS_PINCH | MS_HEAL, 0, 10, MS_STAND | MS_PINCH | MS_HEAL, 0},
    {"dash attack keeps its state", KIND_ENEMY, MS_JUMP | MS_DASH_ATTACK, 0, 10, MS_JUMP | MS_DASH_ATTACK, 0},
    {"bounce pending", KIND_ENEMY, MS_JUMP | MS_DAMAGE, 2, 10, MS_DOWN, 0},
    {"bouncing", KIND_ENEMY, MS_DOWN, 1, 10, MS_DAMAGE, 0},
    {"player without health", KIND_PLAYER, MS_JUMP, 0, 0, MS_JUMP | MS_DEAD, 1},
    {"enemy without health", KIND_ENEMY, MS_JUMP, 0, 0, MS_STAND, 0},
};

INSTANTIATE_TEST_SUITE_P(Rules, LandTest, testing::ValuesIn(LAND_CASES), morva::test::RowName{});

TEST_F(CharaCombatTest, ABouncePendingLandingThrowsBackUp)
{
    chara.bounceState = 2;
    chara.land();
    // y grows downwards, so the new speed throws upwards as long as gravity is below 25. State 1
    // marks the bounce as under way for the next landing.
    EXPECT_EQ(chara.vy, static_cast<float>(2 * chara.gravity - 50));
    EXPECT_EQ(chara.bounceState, 1);
}

TEST_F(CharaCombatTest, AttackTimerEndsTheAttack)
{
    chara.motionFlags = MS_STAND | MS_ATTACK;
    chara.attackTimer = 0;
    chara.attackLength = 3;
    // Counted so that the -1 at the end shows the use being cleared; without it findUsedMove would
    // return -1 anyway.
    chara.countMoveUse(1);
    // The timer runs from 0 to the length of 3 with the attack still on, and the fourth update
    // ends it.
    for (int i = 0; i < 3; ++i) {
        frame(chara);
        ASSERT_TRUE(chara.has(MS_ATTACK));
    }
    EXPECT_EQ(chara.groundAttackPoses, 3);
    frame(chara);
    EXPECT_FALSE(chara.has(MS_ATTACK));
    EXPECT_EQ(chara.attackTimer, -1);
    EXPECT_EQ(chara.findUsedMove(), -1);
}

TEST_F(CharaCombatTest, MoveTablesCountAndFindTheUsedMove)
{
    chara.moveLimit[4] = 9;
    chara.initMoveTables();
    EXPECT_EQ(chara.moveLimit[4], 9) << "existing keys are kept";
    EXPECT_EQ(chara.moveLimit[CharaObject::AIR_MOVE | 0], 2);
    EXPECT_EQ(chara.findUsedMove(), -1);
    // One use is counted with the air bit and one without. On the ground the answer is 4; in the
    // air it is 4 with the air bit added, not the AIR_MOVE | 2 that was counted.
    chara.countMoveUse(CharaObject::AIR_MOVE | 2);
    chara.countMoveUse(4);
    EXPECT_EQ(chara.findUsedMove(), 4);
    chara.motionFlags = MS_JUMP;
    EXPECT_EQ(chara.findUsedMove(), CharaObject::AIR_MOVE | 4);
    chara.clearMoveUse();
    EXPECT_EQ(chara.findUsedMove(), -1);
}

TEST_F(CharaCombatTest, CreateAttackPlacesAnInactiveSlashForTheFacing)
{
    FakePicture spark(16, 16, 4);
    FakePicture pose(64, 64, 6);
    Animation sparkState(&spark);
    Animation attackPose(&pose);
    // Starts the pose in its middle, so that frame 0 after createAttack proves it was rewound.
    attackPose.setFrame(3);
    chara.facingRight = true;
    AttackSpawn spawn;
    spawn.kind = KIND_PLAYER_ATTACK;
    spawn.attribute = ATTRIBUTE_32;
    spawn.offsetX = 30;
    spawn.offsetY = -5;
    spawn.halfWidth = 10;
    spawn.halfHeight = 20;
    spawn.power = 12;
    spawn.period = 2;
    spawn.delay = 1;
    spawn.attackAnimation = &attackPose;
    spawn.sparkAnimation = &sparkState;
    // The kind chooses the list that receives the slash. For a character with facingRight set, the
    // offset of 30 is mirrored to -30 and the slash gets the opposite flag; the half sizes become
    // edges on both sides, so left is -10 and bottom is 20.
    ObjectHandle<Slash> handle = chara.createAttack(spawn);
    ASSERT_EQ(world.playerAttacks.size(), 1U);
    EXPECT_TRUE(world.enemyAttacks.empty());
    Slash* slash = handle.get();
    ASSERT_EQ(slash, world.playerAttacks.front().get());
    EXPECT_FALSE(slash->facingRight);
    EXPECT_TRUE(slash->has(MS_INVINCIBLE));
    EXPECT_TRUE(slash->persistent);
    EXPECT_EQ(slash->x, chara.x);
    ASSERT_EQ(slash->hitRects.size(), 1U);
    const HitRect r = slash->hitRects.front();
    EXPECT_EQ(r.offsetX, -30);
    EXPECT_EQ(r.offsetY, -5);
    EXPECT_EQ(r.left, -10);
    EXPECT_EQ(r.bottom, 20);
    EXPECT_EQ(slash->sparkTexture, &spark);
    EXPECT_EQ(slash->power, 12);
    EXPECT_EQ(chara.animation, &attackPose);
    EXPECT_EQ(attackPose.getFrame(), 0);
    EXPECT_EQ(chara.period, 2);

    // The list owns the slash, so the raw pointer taken above dangles from here on. The handle
    // notices the deletion and returns null.
    world.playerAttacks.clear();
    EXPECT_EQ(handle.get(), nullptr) << "the list deleted it";
}

TEST_F(CharaCombatTest, AlphaChaseEffectsGoToTheEffectList)
{
    FakePicture picture(32, 32, 1);
    chara.facingRight = true;
    chara.createAlphaChaseEffect(&picture, 150, 10, 0, DRAW_ADD);
    ASSERT_EQ(world.effects.size(), 1U);
    EXPECT_TRUE(world.effects.front()->facingRight);
    EXPECT_FALSE(world.effects.front()->tick());
    EXPECT_EQ(world.effects.front()->x, chara.x + 10);
}

TEST_F(CharaCombatTest, LoadAllReadsAndRegistersEachPictureOnce)
{
    EXPECT_NE(chara.standAnimation, nullptr);
    EXPECT_EQ(chara.standAnimation->getPicture(), world.findTexture(u"image/test/stand.kte"));
    TestChara second;
    place(second, 100);
    EXPECT_EQ(second.standAnimation->getPicture(), chara.standAnimation->getPicture());
    EXPECT_EQ(chara.magicAnimation, nullptr) << "no magic picture";

    TestChara broken;
    broken.owner = &world;
    // Marked as missing only after the other two characters have loaded, so only this loadAll
    // meets the failure.
    world.missing.insert(u"image/test/walk.kte");
    EXPECT_THROW(broken.loadAll(), kolt::excp::FileNotFoundException);
}

TEST_F(CharaCombatTest, CastingHoldsStillThenFiresAndLingers)
{
    Caster caster;
    place(caster, 300);
    ASSERT_NE(caster.magicCircle, nullptr);
    // The cast holds because Caster creates a OneCircle and nothing else.
    auto& circle = static_cast<OneCircle&>(*caster.magicCircle);
    EXPECT_EQ(circle.loads, 1);
    IPicture* auraPicture = world.findTexture(u"image/test/aura.kte");
    ASSERT_NE(auraPicture, nullptr);
    EXPECT_EQ(auraPicture->getCellWidth(), 64);
    EXPECT_EQ(auraPicture->getCellHeight(), 128);
    EXPECT_EQ(auraPicture->getFrameCount(), 32);

    caster.startMagic(0, 10, 2, 10);
    EXPECT_TRUE(caster.has(MS_MAGIC | MS_SUPER_ARMOR));
    ASSERT_EQ(world.effects.size(), 1U);
    auto& aura = dynamic_cast<AuraEffect&>(*world.effects.front());
    EXPECT_EQ(aura.holdFrames, 10);
    EXPECT_EQ(aura.currentPicture(), auraPicture);

    const int32_t x = caster.x;
    // A speed is set on purpose: x must stay the same for the ten updates up to the spell. The
    // spell then returns 5, and five more updates end the casting and remove the aura, while the
    // circle may need some more to wind down.
    caster.vx = 5.0F;
    for (int i = 0; i < 10; ++i) {
        frame(caster);
    }
    EXPECT_EQ(caster.x, x) << "a caster does not move";
    EXPECT_EQ(caster.spells, 1);
    EXPECT_EQ(caster.lingerTime, 5);
    EXPECT_EQ(caster.animation, caster.magicAnimation.get());
    for (int i = 0; i < 5; ++i) {
        frame(caster);
    }
    EXPECT_FALSE(caster.has(MS_MAGIC));
    EXPECT_TRUE(world.effects.empty()) << "the aura is taken away";
    for (int i = 0; i < 10 && circle.isActive(); ++i) {
        frame(caster);
    }
    EXPECT_FALSE(circle.isActive());
}

TEST_F(CharaCombatTest, ACasterDrawsItsCircleOverItselfWhileItTurns)
{
    Caster caster;
    place(caster, 300);
    auto& circle = static_cast<OneCircle&>(*caster.magicCircle).circle;
    FakePicture picture(128, 128, 1);
    circle.setTexture(&picture);
    std::vector<DrawRequest> drawn;
    ObjectDraw::recordInto(&drawn);
    // Drawn before the spell starts, when the circle is inactive, so this gives one request. The
    // later draw gives two, the caster and then its circle, and drawAdditive one more, which makes
    // four. Two updates at speed 5 turn the circle to 10.
    caster.draw(nullptr);
    caster.startMagic(0, 0, 5, 30);
    caster.showX = 40;
    frame(caster);
    frame(caster);
    caster.draw(nullptr);
    circle.drawAdditive(nullptr);
    ObjectDraw::recordInto(nullptr);
    ASSERT_EQ(drawn.size(), 4U);
    EXPECT_EQ(drawn[2].animation, circle.animation);
    EXPECT_EQ(drawn[2].angle, 10);
    EXPECT_FLOAT_EQ(drawn[2].scaleX, 0.5F);
    EXPECT_EQ(drawn[2].x, 40) << "the circle follows the caster on screen";
    EXPECT_TRUE(drawn[2].atOnce);
    EXPECT_EQ(drawn[3].mode, DRAW_ADD);
    EXPECT_FALSE(drawn[3].atOnce);
}

TEST_F(CharaCombatTest, ASpellWithoutLingerStillEndsTheCasting)
{
    Caster caster;
    place(caster, 300);
    // A negative linger must not leave the caster stuck: both the circle and the casting state
    // have to end within the 40 updates.
    caster.linger = -3;
    caster.startMagic(0, 0, 1, 2);
    for (int i = 0; i < 40 && caster.magicCircle->isActive(); ++i) {
        frame(caster);
    }
    EXPECT_FALSE(caster.magicCircle->isActive());
    EXPECT_FALSE(caster.has(MS_MAGIC));
}

TEST_F(CharaCombatTest, AKillingBlowWhileCastingStopsTheMagic)
{
    Caster caster;
    place(caster, 300);
    caster.startMagic(0, 0, 1, 50);
    // Casting gives super armour, but a blow that empties the health breaks it, so the caster
    // flinches and the spell is dropped.
    caster.damage(1000, 0, 5, 10, -1);
    EXPECT_FALSE(caster.has(MS_MAGIC));
    EXPECT_EQ(caster.hp, 0);
    EXPECT_TRUE(caster.has(MS_DAMAGE));
}

TEST_F(CharaCombatTest, HoverDriftsAndEndsWithTheKeptFall)
{
    chara.y -= 80;
    chara.motionFlags = MS_JUMP | MS_MOVE;
    chara.facingRight = true;
    chara.vy = 3.5F;
    chara.startHover(false);
    EXPECT_TRUE(chara.gravitySuspended);
    EXPECT_EQ(chara.driftDirX, 1);
    EXPECT_EQ(chara.driftDirY, 1);
    // The fall speed is kept as a whole number: 3.5 becomes 3, and endHover gives back 3.0, so the
    // fraction is lost.
    EXPECT_EQ(chara.keptVy, 3);
    const int32_t x = chara.x;
    for (int i = 0; i < 62; ++i) {
        frame(chara);
    }
    EXPECT_GT(chara.x, x);
    chara.endHover();
    EXPECT_FALSE(chara.gravitySuspended);
    EXPECT_EQ(chara.vy, 3.0F);
    EXPECT_EQ(chara.driftDirX, 0);

    // A held hover stores HOVER_HELD in place of a direction, and 40 updates must move the
    // character on neither axis.
    chara.startHover(true);
    EXPECT_EQ(chara.driftDirX, CharaObject::HOVER_HELD);
    const int32_t heldX = chara.x;
    const int32_t heldY = chara.y;
    for (int i = 0; i < 40; ++i) {
        frame(chara);
    }
    EXPECT_EQ(chara.x, heldX);
    EXPECT_EQ(chara.y, heldY);
}

}  // namespace
