/*
 * Tests the fight of Irene and ShadowIrene: the cycle of vanishing and reappearing, the choice of
 * spell, and the attacks each spell leaves in the world. Tower puts a loaded fighter into a fake
 * world; a test then sets hp, phase, mode or nextAction by hand to jump straight to the moment it
 * wants, calls one step such as think(), chooseAction(), magic() or attack(), and reads the
 * fighter's fields and the world's lists. Random choices are fixed by pushing raw 32-bit draws
 * into the fixture's random source, which has to happen before the call that uses them.
 */
#include "action/obj/MotionState.h"
#include "classlib/excp/Exception.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "enemies/attacks/Flare.h"
#include "enemies/attacks/Lightning.h"
#include "enemies/attacks/Thunder.h"
#include "enemies/bosses/Irene.h"
#include "enemies/bosses/ShadowIrene.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// A loaded sorceress in a room of 32-pixel tiles, started.
template <typename Fighter>
struct Tower {
    explicit Tower(int32_t level = LEVEL_NORMAL) : fighter(std::make_unique<Fighter>(level))
    {
        // Twenty columns by eleven rows, so the room is 640 pixels wide and its floor begins at y
        // = 320.
        world.map = roomFromArt({"....................", "....................", "....................",
                                 "....................", "....................", "....................",
                                 "....................", "....................", "....................",
                                 "....................", "####################"});
        // The world is set before loadAll(), because loading reaches into it, for instance to have
        // memory for screen effects kept ready. The start at (300, 200) is the base for the
        // positions expected below.
        fighter->owner = &world;
        fighter->x = 300;
        fighter->y = 200;
        fighter->loadAll();
        fighter->reset();
    }

    // Thinks until the phase or mode changes; the number of thinks.
    int32_t thinksUntilChange(int32_t limit = 200)
    {
        // Both values are remembered because some steps change only one of them: vanishing to
        // hidden shows in the phase, the start of the flares in the mode.
        const int32_t phase = fighter->phase;
        const int32_t mode = fighter->mode;
        for (int32_t n = 1; n <= limit; ++n) {
            // The target stays at (600, 300), so nothing but the passing thinks can bring the
            // change about.
            fighter->think(600, 300);
            if (fighter->phase != phase || fighter->mode != mode) {
                return n;
            }
        }
        // No change within the limit. No expected count is negative, so a stuck fighter fails the
        // comparison instead of hanging the test.
        return -1;
    }

    template <typename T>
    std::vector<T*> attacks() { return world.enemyAttacksOf<T>(); }

    // Declared before the fighter so that it is destroyed after her: when she is deleted she still
    // takes her effects out of this world's list.
    FakeWorld world;
    std::unique_ptr<Fighter> fighter;
};

// The 32-bit draw whose percentage (0..99) is n.
uint32_t percentDraw(int32_t n) { return static_cast<uint32_t>(((uint64_t{static_cast<uint32_t>(n)} << 32) + 99) / 100); }
// The 32-bit draw that randomInt(0, 11) turns into the index.
uint32_t indexDraw(int32_t index)
{
    // Rounded up for the same reason as the percentages: index 3 is 3 / 11 of the range,
    // 1171354716.8, and gives 1171354717. Index 11 can come only from the very top of the range.
    return index == 11 ? 0xFFFFFFFFU : static_cast<uint32_t>(std::ceil(index / 11.0 * 4294967295.0));
}

// Follows one whole cycle from the first wait to the attack, counting the thinks each part takes.
// Only the last stand depends on hp; the first wait takes 31 thinks at any of the hp values tried.
// She must be out of reach from the start of the vanishing until she has fully appeared. The
// expected spell is the flare fan because a single teleport is too few for anything else.
template <typename Fighter>
void runCycle(HeadlessTest& test, int32_t hp, int32_t expectedStand)
{
    (void)test;
    Tower<Fighter> tower;
    Fighter& irene = *tower.fighter;
    irene.hp = hp;
    EXPECT_EQ(irene.phase, Fighter::STANDING);
    EXPECT_EQ(irene.mode, enemy::MODE_WAIT);
    EXPECT_EQ(tower.thinksUntilChange(), 31) << "waits";
    EXPECT_EQ(irene.phase, Fighter::VANISHING);
    EXPECT_TRUE(irene.noHit);
    EXPECT_EQ(tower.thinksUntilChange(), 10) << "vanishes";
    EXPECT_EQ(irene.phase, Fighter::HIDDEN);
    EXPECT_TRUE(irene.noHit);
    EXPECT_EQ(tower.thinksUntilChange(), 61) << "hides";
    EXPECT_EQ(irene.phase, Fighter::APPEARING);
    EXPECT_TRUE(irene.noHit);
    EXPECT_EQ(tower.thinksUntilChange(), 10) << "appears";
    EXPECT_EQ(irene.phase, Fighter::STANDING);
    EXPECT_FALSE(irene.noHit);
    EXPECT_EQ(irene.teleportCount, 1);
    EXPECT_EQ(tower.thinksUntilChange(), expectedStand) << "stands";
    EXPECT_EQ(irene.mode, enemy::MODE_ATTACK);
    EXPECT_EQ(irene.nextAction, Fighter::FLARE_FAN);
}

TEST_F(HeadlessTest, IreneWaitsVanishesHidesAppearsAndStandsBeforeHerFlares)
{
    // The mark is 45 percent of 1700, which is 765 and counts as low itself, so 765 and 766 are
    // the two sides of it.
    runCycle<Irene>(*this, 1700, 31);
    // Low (at most 45 percent): a shorter stand.
    runCycle<Irene>(*this, 765, 16);
    runCycle<Irene>(*this, 766, 31);
}

TEST_F(HeadlessTest, ShadowIreneIsLowAtOneHalf)
{
    // Her shadow turns low earlier, at half of 1700: 850 gives the short stand and 851 still the
    // long one.
    runCycle<ShadowIrene>(*this, 850, 16);
    runCycle<ShadowIrene>(*this, 851, 31);
}

// One row of the spell table: the state she chooses in, the draw she gets and the spell that must
// follow.
struct SpellChoice {
    const char* name;
    int32_t hp;  // of 1700
    int32_t teleports;
    // The limits apply to v, so a draw of 69 is v = 70 and still brings the row, while 70 is v =
    // 71 and brings the barrage.
    int32_t percent;  // the draw; v is one more
    int32_t action;
};

class IreneSpellTest : public HeadlessTest, public ::testing::WithParamInterface<SpellChoice> {};

// Checks both outcomes of chooseAction(). The flare fan begins at once as an attack and leaves the
// teleport count alone, so the count goes on growing towards 4. A spell starts a chant instead,
// sets the count back to 0 and puts her in the AFTER_HIT phase.
TEST_P(IreneSpellTest, TheSpellIsTheLightningAboveTheLowMarkAndBelowItARowOrABarrage)
{
    Tower<Irene> tower;
    Irene& irene = *tower.fighter;
    irene.hp = GetParam().hp;
    irene.teleportCount = GetParam().teleports;
    headless().random().push(percentDraw(GetParam().percent));
    irene.chooseAction();
    EXPECT_EQ(irene.nextAction, GetParam().action);
    if (GetParam().action == Irene::FLARE_FAN) {
        EXPECT_EQ(irene.mode, enemy::MODE_ATTACK);
        EXPECT_EQ(irene.teleportCount, GetParam().teleports);
    } else {
        EXPECT_TRUE(irene.has(MS_MAGIC));
        EXPECT_EQ(irene.teleportCount, 0);
        EXPECT_EQ(irene.phase, Irene::AFTER_HIT);
        const int32_t chant = GetParam().action == Irene::LIGHTNING    ? 80
                              : GetParam().action == Irene::THUNDER_ROW ? 100
                                                                        : 100;
        EXPECT_EQ(irene.chantFrames, chant);
    }
}

// 45 percent of 1700 is 765, 20 percent 340.
INSTANTIATE_TEST_SUITE_P(
    Choices, IreneSpellTest,
    ::testing::Values(SpellChoice{"thirdAppearanceFlares", 1700, 3, 0, Irene::FLARE_FAN},
                      SpellChoice{"fourthAppearanceLightning", 1700, 4, 0, Irene::LIGHTNING},
                      SpellChoice{"justAboveTheMarkLightning", 766, 4, 0, Irene::LIGHTNING},
                      SpellChoice{"lowThirdAppearanceFlares", 765, 3, 0, Irene::FLARE_FAN},
                      SpellChoice{"lowRowAtSeventy", 765, 4, 69, Irene::THUNDER_ROW},
                      SpellChoice{"lowBarrageAtSeventyOne", 765, 4, 70, Irene::BARRAGE},
                      SpellChoice{"veryLowRowAtThirty", 340, 4, 29, Irene::THUNDER_ROW},
                      SpellChoice{"veryLowBarrageAtThirtyOne", 340, 4, 30, Irene::BARRAGE},
                      SpellChoice{"justAboveTwentyPercentRow", 341, 4, 69, Irene::THUNDER_ROW}),
    RowName());

// Low on hp and with four teleports she has to draw between row and barrage, so the failure is
// certain to be met inside chooseAction(). It must come out as an exception and not turn into some
// default spell.
TEST_F(HeadlessTest, IreneFailingDrawRaisesOutOfTheUpdate)
{
    Tower<Irene> tower;
    tower.fighter->hp = 700;
    tower.fighter->teleportCount = 4;
    headless().random().pushFailure();
    try {
        tower.fighter->chooseAction();
        ADD_FAILURE() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        // Looks for the text inside the message, so words around it do not matter.
        EXPECT_GE(e.getMessage().indexOf(u"乱数生成に失敗しました。"), 0);
    }
}

struct Point {
    const char* name;
    int32_t index;
    int32_t x;
    int32_t y;
    bool facingRight;
};

class IrenePointTest : public HeadlessTest, public ::testing::WithParamInterface<Point> {};

// Ends her hiding in a single think: the counter already stands at its limit, so this think draws
// a point, moves her there and starts the appearing. The target at (0, 0) lies to the left of each
// point, yet she faces right, which shows that her facing follows her position in the room and not
// the heroine.
TEST_P(IrenePointTest, SheShowsHerselfAtTheDrawnPointFacingTheRoomsMiddle)
{
    Tower<Irene> tower;
    Irene& irene = *tower.fighter;
    irene.phase = Irene::HIDDEN;
    irene.phaseCounter = Irene::HIDDEN_FRAMES;
    irene.mode = enemy::MODE_APPROACH;
    headless().random().push(indexDraw(GetParam().index));
    irene.think(0, 0);
    EXPECT_EQ(irene.phase, Irene::APPEARING);
    EXPECT_EQ(irene.x, GetParam().x);
    EXPECT_EQ(irene.y, GetParam().y);
    EXPECT_EQ(irene.facingRight, GetParam().facingRight);
}

// Tiles of 32: x = 32 column + 16, y = 32 row + 14. The largest draw gives
// 11, past the eleven points: it takes the last.
INSTANTIATE_TEST_SUITE_P(Draws, IrenePointTest,
                         ::testing::Values(Point{"first", 0, 80, 142, true}, Point{"fourth", 3, 336, 110, true},
                                           Point{"eighth", 7, 336, 174, true}, Point{"last", 10, 304, 270, true},
                                           Point{"topDrawTakesTheLast", 11, 304, 270, true}),
                         RowName());

// Tries both sides of the border at which she turns. It is a fixed 416 and does not follow the
// width of this test room, whose own middle is 320.
TEST_F(HeadlessTest, IreneFacesLeftFromX416)
{
    for (const auto& [x, right] : {std::pair{415, true}, std::pair{416, false}}) {
        Tower<Irene> tower;
        Irene& irene = *tower.fighter;
        // None of the points tried above lies as far right as the border, so the first one is
        // replaced; the draw of 0 below then picks it.
        irene.teleportPoints[0] = {x, 100};
        irene.phase = Irene::HIDDEN;
        irene.phaseCounter = Irene::HIDDEN_FRAMES;
        irene.mode = enemy::MODE_APPROACH;
        headless().random().push(0);
        irene.think(0, 0);
        EXPECT_EQ(irene.x, x);
        EXPECT_EQ(irene.facingRight, right) << x;
    }
}

TEST_F(HeadlessTest, IreneThunderRowStandsEightyApartAheadOfHerWithItsBoltAt124)
{
    Tower<Irene> tower(LEVEL_NIGHTMARE);
    Irene& irene = *tower.fighter;
    irene.facingRight = true;
    irene.nextAction = Irene::THUNDER_ROW;
    // The returned value is 15 for each column, the same step that separates the delays of the
    // thunders.
    EXPECT_EQ(irene.magic(), 15 * 5);
    const auto thunders = tower.attacks<attack::melmil::Thunder>();
    const auto bolts = tower.attacks<attack::irene::Lightning>();
    ASSERT_EQ(thunders.size(), 5U);
    ASSERT_EQ(bolts.size(), 5U);
    for (int32_t i = 0; i < 5; ++i) {
        const auto n = static_cast<size_t>(i);
        // For i = 4 this is 300 + 100 + 320 = 720, beyond the right end of the room: the row is
        // not cut to the map.
        EXPECT_EQ(thunders[n]->x, 300 + 100 + 80 * i);
        EXPECT_EQ(thunders[n]->y, 380);
        EXPECT_EQ(thunders[n]->delay, 15 * i);
        EXPECT_EQ(thunders[n]->power, 40);
        EXPECT_EQ(thunders[n]->framePeriod, 2);
        // Each thunder has its own bolt in the same column. The comparison by index relies on both
        // lists being in the order of creation.
        EXPECT_EQ(bolts[n]->x, thunders[n]->x);
        EXPECT_EQ(bolts[n]->y, 124);
        EXPECT_EQ(bolts[n]->lifeFrames, 16);
        EXPECT_EQ(bolts[n]->hitRects.size(), 2U);
    }

    // One-hit: one column 100 px ahead, striking at once.
    Tower<Irene> oneHit(LEVEL_ONE_HIT);
    oneHit.fighter->facingRight = false;
    oneHit.fighter->nextAction = Irene::THUNDER_ROW;
    oneHit.fighter->magic();
    const auto single = oneHit.attacks<attack::melmil::Thunder>();
    ASSERT_EQ(single.size(), 1U);
    // She faces left here, so ahead means 300 - 100.
    EXPECT_EQ(single[0]->x, 200);
    EXPECT_EQ(single[0]->delay, 0);
}

TEST_F(HeadlessTest, IreneLightningStandsBeforeHerAndLastsItsFrames)
{
    Tower<Irene> tower;
    Irene& irene = *tower.fighter;
    irene.facingRight = false;
    irene.nextAction = Irene::LIGHTNING;
    EXPECT_EQ(irene.magic(), 60);
    const auto bolts = tower.attacks<attack::irene::Lightning>();
    ASSERT_EQ(bolts.size(), 1U);
    // She stands at (300, 200) facing left: the bolt is 32 pixels in front of her and 8 below.
    EXPECT_EQ(bolts[0]->x, 268);
    EXPECT_EQ(bolts[0]->y, 208);
    EXPECT_EQ(bolts[0]->power, 3);
    EXPECT_EQ(bolts[0]->hitPeriod, 4);
    EXPECT_FLOAT_EQ(bolts[0]->boltScale, 2.0F);
}

// Runs the fan once at full hp and once at 700, below the low mark. Low on hp she fires the same
// five flares from the same place, but blue, weaker (3 instead of 7) and persistent. With no
// teleports made, chooseAction() gives the fan in both rounds.
TEST_F(HeadlessTest, IreneFlareFanFiresOnTheThirdFrameOnceAndTurnsBlueWhenLow)
{
    for (const bool low : {false, true}) {
        Tower<Irene> tower;
        Irene& irene = *tower.fighter;
        irene.hp = low ? 700 : 1700;
        irene.facingRight = true;
        irene.chooseAction();
        ASSERT_EQ(irene.mode, enemy::MODE_ATTACK);
        irene.attack(0, 0);
        EXPECT_TRUE(tower.world.enemyAttacks.empty()) << "not on frame 0";
        // The frame is set directly instead of letting the animation run up to it.
        irene.attackAnimation->setFrame(3);
        irene.attack(0, 0);
        // The animation often stays on one frame for several updates, so a second call on frame 3
        // must not fire again. Without that guard ten flares would be counted below.
        irene.attack(0, 0);
        const auto flares = tower.attacks<attack::irene::Flare>();
        ASSERT_EQ(flares.size(), 5U) << low;
        EXPECT_EQ(flares[1]->launchVx, 2);
        EXPECT_EQ(flares[1]->launchVy, -13);
        for (auto* flare : flares) {
            // 22 pixels in front of her and 22 above, from her place at (300, 200).
            EXPECT_EQ(flare->x, 322);
            EXPECT_EQ(flare->y, 178);
            EXPECT_EQ(flare->power, low ? 3 : 7);
            EXPECT_EQ(flare->persistent, low);
            EXPECT_EQ(flare->flareRecord->getPicture(),
                      (low ? irene.blueFlareAnimation : irene.flareAnimation)->getPicture());
        }
        EXPECT_EQ(tower.world.effects.size(), 1U) << "the core";
        // The fan's end waits again.
        irene.onAnimationEnd();
        EXPECT_EQ(irene.mode, enemy::MODE_WAIT);
        EXPECT_EQ(irene.nextAction, Irene::NONE);
    }
}

// The fan's core is an effect in the world's list that shows her own
// animation; beaten while it shows, she is deleted, and the core goes with
// her instead of showing what she no longer keeps.
TEST_F(HeadlessTest, IreneTakesHerFlaresCoreWithHerWhenSheGoes)
{
    Tower<Irene> tower;
    Irene& irene = *tower.fighter;
    irene.chooseAction();
    irene.attackAnimation->setFrame(3);
    irene.attack(0, 0);
    ASSERT_EQ(tower.world.effects.size(), 1U) << "the core";

    // This is the reset of the smart pointer, which deletes her, and not her own reset() that the
    // constructor of Tower calls. The reference above must not be used after it; the world lives
    // on and can still be looked at.
    tower.fighter.reset();

    EXPECT_TRUE(tower.world.effects.empty());
}

// Follows the barrage through its whole order of calls: the chant starts, magic() returns 0,
// stopMagic() moves her into the attack with its own pose and super armour, and attack() brings
// the eight thunders on frame 3. The thunders fall on both sides of her: the first is 64 pixels to
// her right, the second 128 to her left.
TEST_F(HeadlessTest, IreneBarrageFollowsItsSpellWithSuperArmourAndThunderAroundHer)
{
    Tower<Irene> tower;
    Irene& irene = *tower.fighter;
    irene.facingRight = true;
    irene.startMagic(0, 0, 1, 100);
    irene.nextAction = Irene::BARRAGE;
    EXPECT_EQ(irene.magic(), 0);
    irene.stopMagic();
    EXPECT_EQ(irene.mode, enemy::MODE_ATTACK);
    EXPECT_EQ(irene.phase, Irene::BARRAGE_POSE);
    EXPECT_TRUE(irene.has(MS_SUPER_ARMOR));
    irene.attackAnimation->setFrame(3);
    irene.attack(0, 0);
    const auto thunders = tower.attacks<attack::melmil::Thunder>();
    ASSERT_EQ(thunders.size(), 8U);
    EXPECT_EQ(thunders[0]->x, 364);
    EXPECT_EQ(thunders[1]->x, 172);
    // The eighth thunder, with index 7, waits 70.
    EXPECT_EQ(thunders[7]->delay, 70);
    EXPECT_EQ(thunders[7]->framePeriod, 1);
    irene.onAnimationEnd();
    EXPECT_EQ(irene.mode, enemy::MODE_WAIT);
    EXPECT_TRUE(irene.has(MS_SUPER_ARMOR)) << "until the next spell ends";
}

TEST_F(HeadlessTest, AnImpossibleSpellShowsItsBoxOncePerVisitAndGoesOnAsTheBarrage)
{
    auto& boxes = headless().boxRecorder();
    // Neither fighter gets a world or pictures, as this route through magic() uses neither.
    Irene irene(LEVEL_NORMAL);
    ShadowIrene shadow(LEVEL_NORMAL);
    const std::u16string captions[] = {u"Irene::magic()", u"ShadowIrene::magic()"};
    for (const auto& caption : captions) {
        // Two answers are scripted for each caption, one more than ShadowIrene needs, so a box
        // shown too often by her would be found in the records.
        for (int32_t n = 0; n < 2; ++n) {
            boxes.script(platform::ThreadKind::Main, caption, platform::kBoxOk);
        }
    }
    for (int32_t n = 0; n < 3; ++n) {
        // magic() replaces NONE with BARRAGE, so it has to be put back each round; otherwise the
        // later rounds would not come through this route at all.
        irene.nextAction = Irene::NONE;
        shadow.nextAction = ShadowIrene::NONE;
        EXPECT_EQ(irene.magic(), 0);
        EXPECT_EQ(shadow.magic(), 0);
        EXPECT_EQ(irene.nextAction, Irene::BARRAGE);
        EXPECT_EQ(shadow.nextAction, ShadowIrene::BARRAGE);
    }
    // From here the guard lets each box show once more. Only Irene is called again, which makes
    // the third record hers.
    kolt::util::RepeatedBoxGuard::newVisit();
    irene.nextAction = Irene::NONE;
    irene.magic();
    const auto records = boxes.records();
    ASSERT_EQ(records.size(), 3U) << "once each a visit";
    EXPECT_EQ(records[0].request.caption, captions[0]);
    EXPECT_EQ(records[1].request.caption, captions[1]);
    EXPECT_EQ(records[2].request.caption, captions[0]);
    EXPECT_EQ(records[0].request.text, u"通らないはずのルートを通っています。");
}

TEST_F(HeadlessTest, AHitPutsHerBackToWaitingAndSheCannotBeHitWhileHidden)
{
    Tower<Irene> tower;
    Irene& irene = *tower.fighter;
    irene.startVanish();
    EXPECT_TRUE(irene.noHit);
    // startVanish() has closed her to hits. Phase and flag are set back by hand, so that the blow
    // finds her standing, open and in the middle of an attack.
    irene.phase = Irene::STANDING;
    irene.noHit = false;
    irene.mode = enemy::MODE_ATTACK;
    irene.damage(200, 0, 1, 0, 5);
    EXPECT_EQ(irene.mode, enemy::MODE_WAIT);
    EXPECT_EQ(irene.phase, Irene::AFTER_HIT);
    EXPECT_EQ(irene.hp, 1500);
    EXPECT_EQ(tower.world.spirits.size(), 3U) << "1700, 1600 and 1500";
}

// Her thunder is a bolt magnified four times whose eight pictures are each
// a new kept entry, all held at once: her load, and her shadow's, have the
// world make the memory they are kept in ready.
TEST_F(HeadlessTest, IreneAndHerShadowKeepMemoryReadyForTheirThunder)
{
    EXPECT_EQ(Tower<Irene>().world.screenEffectsKept, Irene::THUNDER_SCREENS);
    EXPECT_EQ(Tower<ShadowIrene>().world.screenEffectsKept, ShadowIrene::THUNDER_SCREENS);
    // Without this the comparisons above would also pass if nothing were kept and the constants
    // were 0.
    EXPECT_GT(Irene::THUNDER_SCREENS, 0);
}

TEST_F(HeadlessTest, ShadowIreneTakesHerPicturesFromTheTextureMapAndLeavesNoHitAtStart)
{
    FakeWorld world;
    {
        // Loads the pictures into the world and is destroyed at the end of the block. What the
        // next fighter finds must therefore be held by the world and not by this object.
        ShadowIrene preload(LEVEL_NORMAL);
        preload.owner = &world;
        preload.loadAll();
    }
    ShadowIrene spawned(LEVEL_NIGHTMARE);
    spawned.owner = &world;
    // Only the animations are built here, without loadAll(), so the pictures have to come from
    // those already loaded.
    spawned.loadAnimations();
    // Set before reset() to see whether reset() clears it. For her shadow it stays, while Irene's
    // own reset() below does clear it.
    spawned.noHit = true;
    spawned.reset();
    EXPECT_TRUE(spawned.noHit);
    EXPECT_NE(spawned.thunderRecord, nullptr);
    EXPECT_NE(spawned.flareAnimation, nullptr);
    EXPECT_NE(spawned.magicCircle, nullptr);
    EXPECT_EQ(spawned.parameters.rowHitInterval, 1);
    EXPECT_EQ(spawned.parameters.barrageHitInterval, 1);
    EXPECT_EQ(spawned.parameters.rowPower, 10);
    // Two entries hold the same point, so an even draw lands there twice as often as on a point
    // listed once.
    EXPECT_EQ(spawned.teleportPoints[7], spawned.teleportPoints[8]) << "(6, 6) twice";

    Tower<Irene> tower;
    tower.fighter->noHit = true;
    tower.fighter->reset();
    EXPECT_FALSE(tower.fighter->noHit);
}

}  // namespace
}  // namespace morva::test
