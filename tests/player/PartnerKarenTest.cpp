/*
 * Tests what Karen releases for her four helps, how cleared stages change it, how long she takes
 * and which pictures and sounds she loads. KarenRig makes her through the registered factories and
 * notes the picture reads. Many tests call perform, which runs one help directly, without key or
 * waiting time, and returns the attacks found in the world's list; describe turns an attack into a
 * Release that can be compared with a constant. The timing test presses the help key instead and
 * counts updates per state, and the circle and strike tests let released attacks run against an
 * enemy.
 */
#include "action/obj/ObjectIds.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "classlib/sound/SoundManager.h"
#include "enemies/attacks/AnimationAttack.h"
#include "enemies/attacks/Raikouha.h"
#include "enemies/attacks/ShugoHoujin.h"
#include "enemies/attacks/WindWall.h"
#include "player/PlayerRegistry.h"
#include "player/partners/PartnerArmnada.h"
#include "player/partners/PartnerKaren.h"
#include "player/partners/PartnerRuzi.h"
#include "tests/player/PlayerRig.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundData.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using namespace morva::action::obj::help;
using morva::config::SettingData;

// What one released attack object is: its class, its blow, its delay and
// where its hit box lies from the partner (for her facing left; mirrored
// when she faces right).
struct Release {
    std::string what;
    int32_t attribute;
    int32_t power;
    // Updates before the attack takes effect, as delayOf finds them; -1 stands for a class delayOf
    // doesn't know.
    int32_t delay;
    int32_t dx;
    int32_t dy;
    // Both halves come from the right and bottom edges of the hit box, so they describe the whole
    // box only when it is symmetric about its offset.
    int32_t halfWidth;
    int32_t halfHeight;
    int32_t knockbackX;
    int32_t knockbackY;
    int32_t stun;
    bool persists;

    bool operator==(const Release&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Release. Without it a failed comparison would print raw bytes.
void PrintTo(const Release& r, std::ostream* os)
{
    *os << r.what << " attr " << r.attribute << " power " << r.power << " delay " << r.delay << " at (" << r.dx
        << ", " << r.dy << ") half " << r.halfWidth << "x" << r.halfHeight << " knockback (" << r.knockbackX << ", "
        << r.knockbackY << ") stun " << r.stun << (r.persists ? " persists" : "");
}

// Flattens a box so that two can be compared and printed as lists; expected values must follow
// this order: offset x, offset y, left, right, top, bottom.
std::vector<int32_t> corners(const HitRect& r)
{
    return {r.offsetX, r.offsetY, r.left, r.right, r.top, r.bottom};
}

// Only the position changes sign. The knockback keeps its stored value for both facings, so a
// release at dx -50 with knockback -1 is expected at dx 50, still with knockback -1.
Release mirrored(Release r)
{
    r.dx = -r.dx;
    return r;
}

// The classes keep their delay under different names, so the cast picks the field. A thunder wave
// has no branch of its own: it is read as an AnimationAttack, through appearDelay.
int32_t delayOf(AttackObject& attack)
{
    if (auto* slash = dynamic_cast<Slash*>(&attack)) {
        return slash->delay;
    }
    if (auto* shot = dynamic_cast<attack::AnimationAttack*>(&attack)) {
        return shot->appearDelay;
    }
    if (auto* wall = dynamic_cast<WindWall*>(&attack)) {
        return wall->riseDelay;
    }
    if (auto* circle = dynamic_cast<ShugoHoujin*>(&attack)) {
        return circle->growDelay;
    }
    return -1;
}

std::string classOf(AttackObject& attack)
{
    if (dynamic_cast<Slash*>(&attack) != nullptr) {
        return "slash";
    }
    // Has to stand before the AnimationAttack test: a Raikouha is also an AnimationAttack and
    // would otherwise be called a shot.
    if (dynamic_cast<attack::Raikouha*>(&attack) != nullptr) {
        return "thunder";
    }
    if (dynamic_cast<attack::AnimationAttack*>(&attack) != nullptr) {
        return "shot";
    }
    if (dynamic_cast<WindWall*>(&attack) != nullptr) {
        return "wind";
    }
    if (dynamic_cast<ShugoHoujin*>(&attack) != nullptr) {
        return "circle";
    }
    return "?";
}

// Measures the first hit box after facedRect has turned it the way the attack faces. The position
// is the attack's place plus the box offset, less the partner's place, so it doesn't depend on
// where she was put. An attack without a hit box makes at(0) throw.
Release describe(AttackObject& attack, const CharaObject& from)
{
    const HitRect box = attack.facedRect(attack.hitRects.at(0));
    return {classOf(attack),
            attack.attribute,
            attack.power,
            delayOf(attack),
            attack.x + box.offsetX - from.x,
            attack.y + box.offsetY - from.y,
            box.right,
            box.bottom,
            attack.knockbackX,
            attack.knockbackY,
            attack.stunFrames,
            attack.persistent};
}

// The heroine's room with Karen as the partner, her pictures read through a
// reader that notes every read.
struct KarenRig {
    struct Read {
        std::string path;
        int32_t cellWidth;
        int32_t cellHeight;
        int32_t frames;
        bool operator==(const Read&) const = default;
    };

    // The picture reader stored in this world captures the KarenRig's address, so a KarenRig must
    // not be copied or moved once built.
    PlayerRig rig{false};
    std::vector<Read> reads;
    // Borrowed from the heroine, not owned here.
    PartnerKaren* karen = nullptr;

    // The order matters: the factories must be registered before getPartner can make her, and the
    // reader must be in place before loadAll, or its reads would not be noted.
    KarenRig()
    {
        registerPartners(rig.factories);
        rig.world.pictureReader = [this](const kolt::KString& path, int32_t w, int32_t h, int32_t frames) {
            reads.push_back({path.toUtf8(), w, h, frames});
            // A read that gives no cell size still needs a picture, so a width or height of 0
            // becomes 64; the noted Read keeps the 0 that was asked for.
            return std::unique_ptr<IPicture>(std::make_unique<FakePicture>(w > 0 ? w : 64, h > 0 ? h : 64, frames));
        };
        rig.world.getPartner(PARTNER_KAREN);
        karen = dynamic_cast<PartnerKaren*>(rig.heroine->getPartner());
        karen->loadAll();
        karen->loadSounds();
        rig.world.resetPlayer();
        rig.settle();
    }

    // Writes all four flags, so a bit left out sets its stage back to uncleared. For example 13 =
    // 8 + 4 + 1 clears stages 1, 3 and 4 and resets stage 2.
    void clearStages(int stages)
    {
        rig.progress.Stage1 = (stages & 1) != 0;
        rig.progress.Stage2 = (stages & 2) != 0;
        rig.progress.Stage3 = (stages & 4) != 0;
        rig.progress.Stage4 = (stages & 8) != 0;
    }

    // Karen placed on her own, facing as asked, performing one help; the
    // attacks it handed to the player-attack list.
    std::vector<AttackObject*> perform(int32_t direction, bool facingRight, int32_t atX = 400, int32_t atY = 300)
    {
        // Leaves just this help's attacks in the list, but also drops those of the previous call:
        // pointers returned earlier must not be used after calling perform again.
        rig.world.playerAttackList.clear();
        karen->x = atX;
        karen->y = atY;
        karen->facingRight = facingRight;
        switch (direction) {
        case HELP_NEUTRAL: karen->helpNeutral(); break;
        case HELP_FORWARD: karen->helpForward(); break;
        case HELP_UP: karen->helpUp(); break;
        case HELP_DOWN: karen->helpDown(); break;
        // A direction outside the four releases nothing, so the result is empty.
        default: break;
        }
        // Plain pointers in list order; the list keeps ownership. Tests pick attacks by index, so
        // the order in which a help releases them is part of what is tested.
        std::vector<AttackObject*> made;
        for (auto& attack : rig.world.playerAttackList) {
            made.push_back(attack.get());
        }
        return made;
    }
};

// Stage bits of the progress record: 1 Stage1, 2 Stage2, 4 Stage3, 8 Stage4.
constexpr int NONE = 0;
// 1 + 2 + 4 + 8; the cases below take single stages out with & ~bit.
constexpr int ALL = 15;

// The values follow the field order of Release: attribute, power, delay, dx, dy, half width, half
// height, knockback x and y, stun, persists. She faces left here, so a positive dx such as 25 lies
// behind her and a negative one such as -9 in front.
const Release NEUTRAL_BEHIND{"slash", 2, 0, 3, 25, 5, 10, 20, 5, -10, 3, true};
const Release NEUTRAL_FRONT{"slash", 2, 0, 18, -9, -3, 36, 24, 7, -2, 5, true};
// Burns at (-34, 10), the same spot from which ringOfFire sends its shots.
const Release FIRE_WHEEL{"shot", 16, 2, 27, -34, 10, 25, 25, 0, 0, 0, true};
const Release THUNDER_FRONT{"thunder", 128, 2, 10, -50, 15, 20, 20, -1, -2, 5, true};
// The front wave with dx turned from -50 to 50 and nothing else changed. Both have delay 10, so
// they come up together.
const Release THUNDER_BEHIND{"thunder", 128, 2, 10, 50, 15, 20, 20, -1, -2, 5, true};
// Released ahead of UP_LOW and UP_HIGH although its delay of 28 is no shorter than theirs: the
// lists follow release order, not delay.
const Release WIND_WALL{"wind", 64, 2, 28, -20, 0, 70, 20, 0, -20, 3, true};
const Release UP_LOW{"slash", 64, 0, 8, 4, 36, 31, 12, 10, -2, 3, true};
const Release UP_HIGH{"slash", 64, 0, 28, -9, 3, 23, 45, 3, -15, 15, true};
const Release DOWN_BLOW{"slash", 2, 0, 0, -8, -15, 14, 31, -2, -5, 10, true};
// The one constant here that does not persist; persisting turns it into the form expected once
// stage 2 is cleared.
const Release GUARD_CIRCLE{"circle", 4096, 0, 16, 0, 50, 31, 25, 0, -20, 3, false};

Release persisting(Release r)
{
    r.persists = true;
    return r;
}

// The usual three releases followed by 20 shots, 23 in all. Shot i has delay 30 + 5 * i, so the
// first waits 30 updates and the last 30 + 5 * 19 = 125.
std::vector<Release> ringOfFire()
{
    std::vector<Release> all{NEUTRAL_BEHIND, NEUTRAL_FRONT, FIRE_WHEEL};
    for (int i = 0; i < 20; ++i) {
        all.push_back({"shot", 16, 1, 30 + 5 * i, -34, 10, 15, 15, -1, -1, 5, false});
    }
    return all;
}

struct GateCase {
    const char* name;
    int32_t direction;
    int stages;
    std::vector<Release> releases;  // for her facing left
};

// HeadlessTest is already a test fixture, so the parameter comes in through WithParamInterface
// rather than TestWithParam, which would add a second test base.
class KarenGateTest : public HeadlessTest, public ::testing::WithParamInterface<GateCase> {};

// Each extra reads one stage: the ring of fire stage 4, the second thunder
// wave stage 3, the wind wall stage 1 and the lasting guardian circle
// stage 2; the other stages change nothing.
TEST_P(KarenGateTest, TheClearedStagesChooseWhatSheReleases)
{
    const GateCase& c = GetParam();
    KarenRig k;
    k.clearStages(c.stages);
    // The attacks are described inside the inner loop, before the next facing calls perform again
    // and empties the list.
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        std::vector<Release> got;
        for (AttackObject* attack : k.perform(c.direction, right)) {
            got.push_back(describe(*attack, *k.karen));
            EXPECT_EQ(attack->kind, KIND_PLAYER_ATTACK);
            EXPECT_EQ(attack->owner, &k.rig.world);
        }
        std::vector<Release> expected = c.releases;
        if (right) {
            for (Release& r : expected) {
                r = mirrored(r);
            }
        }
        // Comparing whole vectors checks number and order too, so an extra, missing or swapped
        // release fails as well as a wrong value.
        EXPECT_EQ(got, expected);
    }
}

// Three cases per help: no stage, all stages but the one that matters, and that one alone. The
// second shows that no other stage unlocks the extra, the third that its own stage is enough. For
// example ALL & ~8 is 7, stages 1 to 3, and still gives the plain neutral help.
INSTANTIATE_TEST_SUITE_P(
    Helps, KarenGateTest,
    ::testing::Values(
        GateCase{"neutral_none", HELP_NEUTRAL, NONE, {NEUTRAL_BEHIND, NEUTRAL_FRONT, FIRE_WHEEL}},
        GateCase{"neutral_all_but_4", HELP_NEUTRAL, ALL & ~8, {NEUTRAL_BEHIND, NEUTRAL_FRONT, FIRE_WHEEL}},
        GateCase{"neutral_4", HELP_NEUTRAL, 8, ringOfFire()},
        GateCase{"forward_none", HELP_FORWARD, NONE, {THUNDER_FRONT}},
        GateCase{"forward_all_but_3", HELP_FORWARD, ALL & ~4, {THUNDER_FRONT}},
        GateCase{"forward_3", HELP_FORWARD, 4, {THUNDER_FRONT, THUNDER_BEHIND}},
        GateCase{"up_none", HELP_UP, NONE, {UP_LOW, UP_HIGH}},
        GateCase{"up_all_but_1", HELP_UP, ALL & ~1, {UP_LOW, UP_HIGH}},
        GateCase{"up_1", HELP_UP, 1, {WIND_WALL, UP_LOW, UP_HIGH}},
        GateCase{"down_none", HELP_DOWN, NONE, {DOWN_BLOW, GUARD_CIRCLE}},
        GateCase{"down_all_but_2", HELP_DOWN, ALL & ~2, {DOWN_BLOW, GUARD_CIRCLE}},
        GateCase{"down_2", HELP_DOWN, 2, {DOWN_BLOW, persisting(GUARD_CIRCLE)}}),
    RowName());

class PartnerKarenTest : public HeadlessTest {
protected:
    // GoogleTest builds a new fixture for each test, so stages, positions and attacks set in one
    // test don't reach the next.
    KarenRig k;
    PartnerKaren& karen() { return *k.karen; }
    IPicture* picture(const Animation* record) { return record != nullptr ? record->getPicture() : nullptr; }
};

TEST_F(PartnerKarenTest, WithoutAProgressRecordNothingCountsAsCleared)
{
    k.clearStages(ALL);
    // The stages stay cleared in the rig's record; just her link to it is cut. The counts 3, 1, 2
    // and 2 are those of the cases with no stage.
    karen().progress = nullptr;
    EXPECT_EQ(k.perform(HELP_NEUTRAL, false).size(), 3U);
    EXPECT_EQ(k.perform(HELP_FORWARD, false).size(), 1U);
    EXPECT_EQ(k.perform(HELP_UP, false).size(), 2U);
    const auto down = k.perform(HELP_DOWN, false);
    ASSERT_EQ(down.size(), 2U);
    EXPECT_FALSE(down[1]->persistent);
}

TEST_F(PartnerKarenTest, TheStagesAreReadWhenTheHelpIsPerformed)
{
    // Same partner, two calls: the second wave appears without reloading or remaking her, so the
    // result can't come from a value stored at load time.
    EXPECT_EQ(k.perform(HELP_FORWARD, false).size(), 1U);
    k.clearStages(4);
    EXPECT_EQ(k.perform(HELP_FORWARD, false).size(), 2U);
}

// The fire shots leave every 5 updates turning 45 degrees; facing left the
// pattern is turned half round, not mirrored.
TEST_F(PartnerKarenTest, TheFireShotsTurnFortyFiveDegreesEachAndHalfRoundFacingLeft)
{
    k.clearStages(8);
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        const auto made = k.perform(HELP_NEUTRAL, right);
        ASSERT_EQ(made.size(), 23U);
        for (int i = 0; i < 20; ++i) {
            // Indexes 0 to 2 are the two slashes and the fire wheel, so shot i sits at 3 + i.
            auto* shot = dynamic_cast<attack::AnimationAttack*>(made[3 + i]);
            ASSERT_NE(shot, nullptr);
            // The remainder keeps the angle below 360. Shot 3 is at 135 facing right and at 315
            // facing left; shot 19 gives 855, which is 135 again after two full turns.
            const int32_t angle = (45 * i + (right ? 0 : 180)) % 360;
            EXPECT_EQ(shot->angle, angle) << i;
            const double radians = angle * std::numbers::pi / 180.0;
            // The speed is 3 at whatever angle, split by cosine and sine. At 90 degrees the cosine
            // is not exactly zero in floating point, hence the tolerance.
            EXPECT_NEAR(shot->velocityX, 3.0 * std::cos(radians), 1e-5) << i;
            EXPECT_NEAR(shot->velocityY, 3.0 * std::sin(radians), 1e-5) << i;
            EXPECT_EQ(shot->baseX, shot->x);
            EXPECT_EQ(shot->baseY, shot->y);
            EXPECT_EQ(shot->period, 3);
            EXPECT_EQ(shot->hitInterval, 10);
            EXPECT_EQ(shot->currentPicture(), picture(karen().fireAnimation.get()));
            EXPECT_EQ(shot->sparkTexture, picture(karen().shockFireSpark.get()));
            EXPECT_EQ(shot->sound, karen().helpHitSound);
        }
        // The last shot of the ring: 30 + 5 * 19.
        EXPECT_EQ(dynamic_cast<attack::AnimationAttack*>(made.back())->appearDelay, 125);
    }
}

TEST_F(PartnerKarenTest, TheFireWheelBurnsInPlaceDimmedAndDoubled)
{
    const auto made = k.perform(HELP_NEUTRAL, true);
    // The wheel is released third, after both slashes, whether or not the ring of fire follows.
    auto* wheel = dynamic_cast<attack::AnimationAttack*>(made.at(2));
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->period, 1);
    EXPECT_EQ(wheel->hitInterval, 10);
    EXPECT_EQ(wheel->velocityX, 0.0F);
    EXPECT_EQ(wheel->velocityY, 0.0F);
    EXPECT_EQ(wheel->baseX, wheel->x);
    EXPECT_EQ(wheel->scale, 2.0F);
    EXPECT_EQ(wheel->drawMode, DRAW_ADD);
    EXPECT_TRUE(wheel->facingRight);
    EXPECT_EQ(wheel->currentPicture(), picture(karen().fireWheelAnimation.get()));
    EXPECT_EQ(wheel->animation->getAlpha(), 150);
    EXPECT_EQ(wheel->sparkTexture, picture(karen().shockFireSpark.get()));
    // The wheel carries a second box, which must have the same corners as its first.
    EXPECT_EQ(corners(wheel->secondRect), corners(wheel->hitRects.front()));
}

TEST_F(PartnerKarenTest, TheMagicObjectsCarryHerPicturesAndSparks)
{
    k.clearStages(ALL);
    // The pointers of one perform call are checked completely before the next call, which empties
    // the attack list. The indexes hold for all stages cleared: the front wave is first, the wind
    // wall is first, and the circle comes second after the blow.
    auto* wave = dynamic_cast<attack::Raikouha*>(k.perform(HELP_FORWARD, false).at(0));
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->period, 4);
    EXPECT_EQ(wave->hitInterval, 10);
    EXPECT_EQ(wave->growth, 1.0F);
    EXPECT_EQ(wave->drawMode, DRAW_ADD);
    EXPECT_EQ(wave->baseX, wave->x);
    EXPECT_EQ(wave->baseY, wave->y);
    EXPECT_EQ(wave->currentPicture(), picture(karen().raikouhaAnimation.get()));
    EXPECT_EQ(wave->sparkTexture, picture(karen().shockEarthSpark.get()));

    auto* wall = dynamic_cast<WindWall*>(k.perform(HELP_UP, true).at(0));
    ASSERT_NE(wall, nullptr);
    EXPECT_TRUE(wall->facingRight);
    EXPECT_TRUE(wall->has(MS_INVINCIBLE));
    EXPECT_EQ(wall->currentPicture(), picture(karen().windAnimation.get()));
    EXPECT_EQ(wall->sparkTexture, picture(karen().shockWindSpark.get()));

    auto* circle = dynamic_cast<ShugoHoujin*>(k.perform(HELP_DOWN, true).at(1));
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->facingRight);
    EXPECT_EQ(circle->lifeFrames, 80);
    // She stands at y 300 here, so the base is 350, matching the dy of 50 in GUARD_CIRCLE.
    EXPECT_EQ(circle->baseY, karen().y + 50);
    EXPECT_EQ(circle->lift, 50);
    EXPECT_EQ(circle->scale, 1.0F);
    EXPECT_EQ(circle->currentPicture(), picture(karen().guardCircleAnimation.get()));
    EXPECT_EQ(circle->sparkTexture, picture(karen().shockLightSpark.get()));

    // Her strikes all sound alike and spark additively.
    for (AttackObject* slash : k.perform(HELP_DOWN, true)) {
        // The downward help releases one slash and the circle; the circle has a spark picture of
        // its own and is passed over.
        if (dynamic_cast<Slash*>(slash) != nullptr) {
            EXPECT_EQ(slash->sound, karen().helpHitSound);
            EXPECT_EQ(slash->sparkDrawMode, DRAW_ADD);
            EXPECT_EQ(slash->sparkTexture, picture(karen().shockSpark.get()));
        }
    }
}

// One hit sound for every help attack: each object each help releases, with
// every extra unlocked, sounds it when it strikes.
class KarenSoundTest : public ScratchFolder {};

TEST_F(KarenSoundTest, EveryObjectOfEveryHelpSoundsHerHitSound)
{
    // The effect has to exist before loadSounds looks for it, so it is written first.
    writeEffect(kolt::KString(PartnerKaren::HELP_HIT_SOUND).toUtf8());
    kolt::sound::SoundManager sounds;
    sounds.createAudio(nullptr);
    KarenRig k;
    k.rig.world.soundManager = &sounds;
    // The KarenRig constructor has already run loadSounds, but before this manager was set in the
    // world. Running it again fetches the sound from the manager under test.
    k.karen->loadSounds();
    k.clearStages(ALL);
    ASSERT_NE(k.karen->helpHitSound, nullptr);
    EXPECT_EQ(k.karen->helpHitSound, sounds.getSE(PartnerKaren::HELP_HIT_SOUND));
    // Counts with all stages cleared: 3 + 20 for neutral, 1 + 1 for forward, 2 + 1 for up. Down
    // stays at 2, because stage 2 changes how the circle lasts and adds no object.
    const std::pair<int32_t, size_t> helps[] = {
        {HELP_NEUTRAL, 23U}, {HELP_FORWARD, 2U}, {HELP_UP, 3U}, {HELP_DOWN, 2U}};
    for (const auto& [direction, count] : helps) {
        for (bool right : {false, true}) {
            const auto made = k.perform(direction, right);
            ASSERT_EQ(made.size(), count) << direction;
            for (AttackObject* attack : made) {
                EXPECT_EQ(attack->sound, k.karen->helpHitSound) << direction << " " << classOf(*attack);
            }
        }
    }
}

TEST_F(PartnerKarenTest, SheWaitsHerOwnTimesAndHasThePartnersBody)
{
    EXPECT_EQ(karen().kind, KIND_PARTNER);
    // KarenTimingTest sees one update more in HELP_WAIT than these values: 21, 16, 6 and 31.
    EXPECT_EQ(karen().neutralWaitFrames, 20);
    EXPECT_EQ(karen().forwardWaitFrames, 15);
    EXPECT_EQ(karen().upWaitFrames, 5);
    EXPECT_EQ(karen().downWaitFrames, 30);
    // With offset 16 and edges at -33 and 33 the hit box reaches from y - 17 to y + 49. The foot
    // box is a flat line at y + 48, just inside it, and the body box sits one higher than the hit
    // box.
    EXPECT_EQ(corners(karen().hitRects.front()), (std::vector<int32_t>{0, 16, -10, 10, -33, 33}));
    EXPECT_EQ(corners(karen().footRect), (std::vector<int32_t>{0, 48, -15, 15, 0, 0}));
    EXPECT_EQ(corners(karen().bodyRect), (std::vector<int32_t>{0, 15, -10, 10, -33, 33}));
    EXPECT_EQ(karen().gravityFactor, 2.0F);
}

// The shared pictures are read once and registered; the guardian circle and
// the four magic sheets are hers and stay out of the map.
TEST_F(PartnerKarenTest, HerPicturesAreReadWithTheirSheetsAndSharedOrKept)
{
    using Read = KarenRig::Read;
    // Paths are compared as written, slash style included, and in the order of reading. The
    // standing sheet is listed once although five poses show it. Entries with 0, 0, -1 are read
    // without giving cell size or frame count.
    const std::vector<Read> expected = {
        {"image\\action\\karen\\karen_helpN.kte", 128, 128, 32},
        {"image\\action\\karen\\karen_helpF.kte", 128, 128, 16},
        {"image\\action\\karen\\karen_helpU.kte", 128, 128, 10},
        {"image\\action\\karen\\karen_helpD.kte", 128, 128, 16},
        {"image\\action\\karen\\karen_stand.kte", 128, 128, 2},
        {"image\\action\\common\\effect_shock.kte", 0, 0, -1},
        {"image\\action\\common\\effect_shock_fire.kte", 0, 0, -1},
        {"image\\action\\common\\effect_shock_wind.kte", 0, 0, -1},
        {"image\\action\\common\\effect_shock_earth.kte", 0, 0, -1},
        {"image\\action\\common\\effect_shock_light.kte", 0, 0, -1},
        {"image/action/karen/effect_karenD.kte", 0, 0, -1},
        {"image\\action\\karen\\fire.kte", 32, 32, 8},
        {"image\\action\\karen\\fire_wheel.ksf", 32, 32, 100},
        {"image\\action\\karen\\wind.ksf", 128, 128, 3},
        {"image\\action\\karen\\raikouha.ksf", 64, 64, 32},
    };
    EXPECT_EQ(k.reads, expected);
    // Looking each one up by name must find nothing, which shows that they were not registered
    // with the shared pictures.
    for (const char16_t* kept : {PartnerKaren::GUARD_CIRCLE_IMAGE, PartnerKaren::FIRE_IMAGE,
                                 PartnerKaren::FIRE_WHEEL_IMAGE, PartnerKaren::WIND_IMAGE,
                                 PartnerKaren::RAIKOUHA_IMAGE}) {
        EXPECT_EQ(k.rig.world.findTexture(kolt::KString(kept)), nullptr);
    }
    EXPECT_EQ(picture(karen().shockSpark.get()), k.rig.world.findTexture(kolt::KString(PartnerKaren::SHOCK_IMAGE)));
    EXPECT_EQ(picture(karen().shockLightSpark.get()),
              k.rig.world.findTexture(kolt::KString(PartnerKaren::SHOCK_LIGHT_IMAGE)));
    EXPECT_NE(picture(karen().guardCircleAnimation.get()), nullptr);
    EXPECT_EQ(karen().raikouhaAnimation->getFrameCount(), 32);
    // Every base pose shows the one standing sheet.
    IPicture* stand = k.rig.world.findTexture(kolt::KString(PartnerKaren::STAND_IMAGE));
    // Must hold before the loop: picture returns null for a missing record, so a null sheet would
    // match poses that were never loaded.
    ASSERT_NE(stand, nullptr);
    for (auto pose : {CharaObject::POSE_STAND, CharaObject::POSE_WALK, CharaObject::POSE_JUMP_UP,
                      CharaObject::POSE_JUMP_DOWN, CharaObject::POSE_DAMAGE}) {
        EXPECT_EQ(picture(karen().pose(pose)), stand);
    }
    EXPECT_EQ(karen().pose(CharaObject::POSE_DEAD), nullptr);
}

TEST_F(PartnerKarenTest, LoadingAgainReadsNothingNew)
{
    // The constructor has already loaded everything, so this is the second loadAll. The unchanged
    // count shows that no file was read, the unchanged pointer that the record was not replaced.
    const size_t before = k.reads.size();
    Animation* wheel = karen().fireWheelAnimation.get();
    karen().loadAll();
    EXPECT_EQ(k.reads.size(), before);
    EXPECT_EQ(karen().fireWheelAnimation.get(), wheel);
}

struct TimingCase {
    const char* name;
    // Direction keys held along with the help key: 0 none, 8 forward, 1 up, 2 down.
    int directions;
    int32_t waitRun;    // updates in HELP_WAIT
    int32_t period;     // ticks per frame of her help picture
    int32_t attackRun;  // updates in HELP_ATTACK: the picture once, then 20
};

class KarenTimingTest : public HeadlessTest, public ::testing::WithParamInterface<TimingCase> {};

// Called by the help key: each direction waits its time, shows its help
// picture at its own period from the first frame, holds it 20 updates and
// fades.
TEST_P(KarenTimingTest, EachHelpRunsOnItsTimetable)
{
    const TimingCase& c = GetParam();
    KarenRig k;
    PartnerKaren& karen = *k.karen;
    // This one update takes the key press and already leaves her in HELP_APPEAR; the later ones
    // run without keys.
    k.rig.frame(k.rig.key(SettingData::ACTION_HELP) | c.directions);
    ASSERT_EQ(karen.state, HELP_APPEAR);
    std::vector<std::pair<int32_t, int>> runs;
    // The longest timetable, forward, takes 16 + 16 + 180 + 51 = 263 updates, so 600 leaves room
    // and still ends the loop if she never goes away.
    for (int i = 0; i < 600 && !karen.isAbsent(); ++i) {
        // Collects the states as runs: a new entry starts when the state differs from the last
        // one, and the count grows by one per update. A state that is skipped, repeated or out of
        // order therefore shows up in the comparison.
        if (runs.empty() || runs.back().first != karen.state) {
            runs.emplace_back(karen.state, 0);
            // Reached once per run, at the first sight of HELP_ATTACK, before another update can
            // move the picture past frame 0.
            if (karen.state == HELP_ATTACK) {
                EXPECT_EQ(karen.period, c.period);
                EXPECT_EQ(karen.animation->getFrame(), 0);
            }
        }
        runs.back().second += 1;
        k.rig.frame(0);
    }
    // The call's own update is the first of the 17 of appearing.
    const std::vector<std::pair<int32_t, int>> expected = {
        {HELP_APPEAR, 16}, {HELP_WAIT, c.waitRun}, {HELP_ATTACK, c.attackRun}, {HELP_FADE, 51}};
    EXPECT_EQ(runs, expected);
}

// The attack run is frames times ticks plus the 20 held updates: 32 * 3 + 20 = 116, 16 * 10 + 20 =
// 180, 10 * 4 + 20 = 60 and 16 * 4 + 20 = 84. The frame counts are those with which her four help
// sheets are read.
INSTANTIATE_TEST_SUITE_P(Directions, KarenTimingTest,
                         ::testing::Values(TimingCase{"neutral", 0, 21, 3, 32 * 3 + 20},
                                           TimingCase{"forward", 8, 16, 10, 16 * 10 + 20},
                                           TimingCase{"up", 1, 6, 4, 10 * 4 + 20},
                                           TimingCase{"down", 2, 31, 4, 16 * 4 + 20}),
                         RowName());

TEST_F(PartnerKarenTest, EachHelpShowsItsOwnPicture)
{
    const std::vector<std::pair<int32_t, Animation*>> helps = {
        {HELP_NEUTRAL, karen().helpNeutralAnimation.get()},
        {HELP_FORWARD, karen().helpForwardAnimation.get()},
        {HELP_UP, karen().helpUpAnimation.get()},
        {HELP_DOWN, karen().helpDownAnimation.get()},
    };
    for (const auto& [direction, shown] : helps) {
        // The help itself selects the picture, so calling it without going through the waiting
        // states is enough to see the change.
        k.perform(direction, false);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(karen().animation, shown) << direction;
    }
}

TEST(PartnerRegistryTest, EachOfTheThreeCodesMakesItsPartner)
{
    WorldFactories factories;
    registerPartners(factories);
    // The table starts empty, so a count of three together with the lookups below rules out
    // further codes.
    ASSERT_EQ(factories.partners.size(), 3U);
    ASSERT_EQ(factories.partners.count(PARTNER_KAREN), 1U);
    const auto made = factories.partners.at(PARTNER_KAREN)();
    EXPECT_NE(dynamic_cast<PartnerKaren*>(made.get()), nullptr);
    ASSERT_EQ(factories.partners.count(PARTNER_RUZI), 1U);
    const auto ruzi = factories.partners.at(PARTNER_RUZI)();
    EXPECT_NE(dynamic_cast<PartnerRuzi*>(ruzi.get()), nullptr);
    ASSERT_EQ(factories.partners.count(PARTNER_ARMNADA), 1U);
    const auto armnada = factories.partners.at(PARTNER_ARMNADA)();
    EXPECT_NE(dynamic_cast<PartnerArmnada*>(armnada.get()), nullptr);
}

TEST_F(PartnerKarenTest, AStageNamingAnUnregisteredPartnerIsRefused)
{
    WorldFactories factories;
    registerPartners(factories);
    // The new table holds nothing but partners, so the heroine's factory is carried over from the
    // rig.
    factories.player = k.rig.factories.player;
    k.rig.world.factories = &factories;
    try {
        // A code past the three partners' that no class has.
        k.rig.world.getPartner(PARTNER_ARMNADA + 1);
        // Reached when getPartner returns normally; it records the failure and leaves the test.
        FAIL() << "no exception";
    } catch (const kolt::excp::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(u"不正なプレイヤIDが指定されました。"));
    }
    // After the refusal the same world and table still make a registered partner, so the failed
    // call leaves nothing behind that blocks the next.
    k.rig.world.getPartner(PARTNER_KAREN);
    EXPECT_NE(dynamic_cast<PartnerKaren*>(k.rig.heroine->getPartner()), nullptr);
}

struct CircleCase {
    const char* name;
    int stages;
    // Whether the circle is expected to live on after its first hit.
    bool lasts;
};

class KarenCircleTest : public HeadlessTest, public ::testing::WithParamInterface<CircleCase> {};

// The guardian circle hits from its 16th update on; before stage 2 is
// cleared its first hit on a character uses it up, after it the circle lives
// its 80 updates. Its power is 0: it takes no hit points.
TEST_P(KarenCircleTest, TheCircleOutlastsItsFirstHitOnlyAfterStageTwo)
{
    const CircleCase& c = GetParam();
    KarenRig k;
    k.clearStages(c.stages);
    TestEnemy* enemy = k.rig.activeEnemy(500, PlayerRig::FLOOR_Y - 60);
    // Ten updates without keys come before the hit points are noted, so the value is compared from
    // the moment the help starts.
    k.rig.frames(10, 0);
    const int32_t hp = enemy->hp;
    k.perform(HELP_DOWN, true);
    // Moved onto the enemy after the release: only the circle reaches it.
    auto& made = k.rig.world.playerAttackList;
    ASSERT_EQ(made.size(), 2U);
    // The world removes the circle during an update, so a plain pointer could not be tested
    // afterwards. The handle turns false once the object is gone, which ends the loop below.
    ObjectHandle<AttackObject> circle(made[1].get());
    circle->x = enemy->x;
    circle->y = enemy->y;
    // The circle keeps its base height apart from y, so both have to move to the enemy.
    dynamic_cast<ShugoHoujin*>(circle.get())->baseY = enemy->y;
    int lived = 0;
    // The limit of 200 is well past the 80 updates of a lasting circle and stops the loop should
    // it never go.
    while (circle && lived < 200) {
        k.rig.frame(0);
        ++lived;
    }
    EXPECT_EQ(enemy->hp, hp);
    if (c.lasts) {
        EXPECT_EQ(lived, 80);
    } else {
        // The circle starts to hit after its delay of 16, so being used up by the first hit means
        // a life of 16 to 19 updates.
        EXPECT_LT(lived, 20);
        EXPECT_GE(lived, 16);
    }
}

TEST(KarenStrikeTest, HerStrikesTakeNoHitPointsButFlinchAndCount)
{
    KarenRig k;
    TestEnemy* enemy = k.rig.activeEnemy(500, PlayerRig::FLOOR_Y - 60);
    k.rig.frames(10, 0);
    const int32_t hp = enemy->hp;
    // With no defence, unchanged hit points can't be put down to the enemy's own protection.
    enemy->defence = 0;
    // She is placed on the enemy itself, so the front strike, centred at (-9, -3) from her and 36
    // by 24 to each side, covers its position.
    k.perform(HELP_NEUTRAL, false, enemy->x, enemy->y);
    // Her front strike alone, so the hit is hers and no fire's.
    auto& made = k.rig.world.playerAttackList;
    // Cut from the back first: removing index 0 earlier would shift the others. Of the two slashes
    // and the fire, the slash at index 1 is left.
    made.erase(made.begin() + 2, made.end());
    made.erase(made.begin());
    bool flinched = false;
    int32_t most = 0;
    // The front strike has delay 18, so 25 updates include its blow.
    for (int i = 0; i < 25; ++i) {
        k.rig.frame(0);
        // The damage state may have passed by the last update, so it is remembered once seen; the
        // highest combo is kept in the same way.
        flinched = flinched || enemy->has(MS_DAMAGE);
        // As the action scene counts it after each update.
        most = std::max(most, k.rig.world.countCombo());
    }
    EXPECT_EQ(enemy->hp, hp);
    EXPECT_TRUE(flinched);
    // One strike counts as one hit, even though it persists after touching the enemy.
    EXPECT_EQ(most, 1);
}

// 13 is 8 + 4 + 1, the stages other than 2, and must behave like no stage at all; bit 2 alone
// makes the circle last.
INSTANTIATE_TEST_SUITE_P(Stages, KarenCircleTest,
                         ::testing::Values(CircleCase{"none", 0, false}, CircleCase{"all_but_2", 13, false},
                                           CircleCase{"stage_2", 2, true}),
                         RowName());

}  // namespace
}  // namespace morva::test
