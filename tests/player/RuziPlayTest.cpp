/*
 * Plays Ruzi frame by frame under held and pressed keys, then checks which slash sound each of her
 * strikes carries. The play tests drive the rig with key masks and read her flags, position, move
 * counts and the world's list of player attacks. The sound tests go past the keys: they set her
 * state by hand and call one move script, or run one update of a move already going. For those,
 * the sound files, the audio and the world's sound manager must be ready before her sounds are
 * loaded.
 */
#include "classlib/sound/SoundManager.h"
#include "tests/player/RuziRig.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::config::SettingData;
namespace ev = kolt::dxt::event;
using P = RuziPictures;

// Ruzi under the keys, over the real world.
class RuziPlayTest : public HeadlessTest {
protected:
    RuziRig rig;
    Ruzi& me() { return *rig.ruzi; }
    // Keys are looked up by action in the rig's settings, so the tests do not fix a button of
    // their own.
    int32_t attackKey() const { return rig.key(SettingData::ACTION_ATTACK); }
    int32_t skillKey() const { return rig.key(SettingData::ACTION_SKILL); }

    // Frames with nothing held until her pose has stopped on its last frame.
    int32_t untilStopped()
    {
        // Counts the frames waited. The limit of 100 keeps a pose that never stops from hanging
        // the test, and the count then comes back as 100.
        int32_t n = 0;
        while (me().animating && n < 100) {
            rig.frame(0);
            n += 1;
        }
        return n;
    }
};

TEST_F(RuziPlayTest, SheStandsOnTheFloor)
{
    EXPECT_TRUE(me().has(MS_STAND));
    // Her y lies 50 above her soles: the rig stands her at 398, which puts the floor at 448.
    EXPECT_EQ(me().y + 50, PlayerRig::FLOOR_Y);
    EXPECT_EQ(me().walkSpeed, 3);
}

TEST_F(RuziPlayTest, TheNeutralComboWaitsForEachPoseToStop)
{
    // The combo must follow the same rule at both tempos. Each round builds its own rig, so no
    // move count or liberation carries over.
    for (const bool liberated : {false, true}) {
        RuziRig r;
        Ruzi& ruzi = *r.ruzi;
        if (liberated) {
            // Twelve frames of 3 updates take 36, so the 40 run below go past the end of the pose
            // before the combo starts.
            ruzi.startLiberation();
            // The 12-frame pose at 3 updates a frame.
            r.frames(40, 0);
            ASSERT_TRUE(ruzi.has(MS_LIBERATION));
        }
        r.press(attackKey());
        ASSERT_EQ(ruzi.moveUse[0], 1);
        EXPECT_EQ(ruzi.animation, ruzi.attackAnimation(P::ATK_N1));
        // A second press while N1 still swings makes nothing.
        r.press(attackKey());
        EXPECT_EQ(ruzi.moveUse[0], 1);
        while (ruzi.animating) {
            r.frame(0);
        }
        // The pose has stopped, so the same key now moves the combo on from the first strike to
        // the second.
        r.press(attackKey());
        ASSERT_EQ(ruzi.moveUse[0], 2);
        EXPECT_EQ(ruzi.animation, ruzi.attackAnimation(P::ATK_N2));
        r.press(attackKey());
        EXPECT_EQ(ruzi.moveUse[0], 2);
        // Once N2 has stopped the recovery runs (23 updates, 11 liberated);
        // a press within it follows with N3.
        while (ruzi.animating) {
            r.frame(0);
        }
        // Both waits stop three updates short of the end of the recovery: 20 of 23, or 8 of 11
        // when liberated. The press therefore still falls inside the window.
        r.frames(liberated ? 8 : 20, 0);
        // Makes sure the recovery is still running. Had it ended, the next press would start again
        // at the first strike instead of giving the third.
        ASSERT_TRUE(ruzi.has(MS_ATTACK));
        r.press(attackKey());
        EXPECT_EQ(ruzi.moveUse[0], 3);
        EXPECT_EQ(ruzi.animation, ruzi.attackAnimation(P::ATK_N3));
    }
}

TEST_F(RuziPlayTest, TheRecoveryEndsTheComboAfterTwentyThreeUpdates)
{
    rig.press(attackKey());
    untilStopped();
    // Counting starts only once the pose has stopped, so the swing itself is not part of the
    // recovery.
    int32_t recovery = 0;
    while (me().has(MS_ATTACK) && recovery < 100) {
        rig.frame(0);
        recovery += 1;
    }
    // 23 updates of recovery, ended by the 24th.
    EXPECT_EQ(recovery, 24);
    // The end of the recovery clears the count, which is why the next press gives 1 again and not
    // 2.
    EXPECT_EQ(me().moveUse[0], 0);
    rig.press(attackKey());
    EXPECT_EQ(me().moveUse[0], 1);
}

TEST_F(RuziPlayTest, HoldingADirectionDuringTheNeutralComboStartsNothing)
{
    rig.press(attackKey());
    untilStopped();
    // The press comes when a follow-up would be allowed, but with a direction held. It must
    // neither continue the neutral combo (count stays 1) nor start the forward move (id 4 stays
    // 0).
    rig.press(attackKey(), ev::BUTTON_RIGHT);
    EXPECT_EQ(me().moveUse[0], 1);
    EXPECT_EQ(me().moveUse[4], 0);
}

TEST_F(RuziPlayTest, AnAttackWhileDashingIsTheDashAttack)
{
    // Right, a frame of nothing, then right again is the double tap that starts a dash.
    rig.frames(2, ev::BUTTON_RIGHT);
    rig.frame(0);
    rig.frame(ev::BUTTON_RIGHT);
    ASSERT_TRUE(me().has(MS_DASH));
    // Taken before the attack frame, so the first push of 20 is part of the distance measured.
    const int32_t x0 = me().x;
    rig.frame(ev::BUTTON_RIGHT | attackKey());
    EXPECT_TRUE(me().has(MS_DASH_ATTACK));
    EXPECT_EQ(me().animation, me().attackAnimation(P::DASH_ATK));
    // The push of 20, then on every second update the glide of the count
    // before it (20, 18, 18, 16, 14 ...), over the 20 updates of the 5-frame
    // pose.
    rig.frames(19, 0);
    // One push of 20 and ten glides adding up to 140 make 160 in all. The attack frame and these
    // 19 together are the 20 updates of the pose, at 4 updates for each of its 5 frames.
    EXPECT_EQ(me().x - x0, 20 + 20 + 18 + 18 + 16 + 14 + 14 + 12 + 10 + 10 + 8);
    EXPECT_FALSE(me().has(MS_DASH_ATTACK));
    EXPECT_TRUE(me().has(MS_STAND));
}

TEST_F(RuziPlayTest, TheDiveStrikesAllTheWayDownAndStopsOnLanding)
{
    const int32_t jump = rig.key(SettingData::ACTION_JUMP);
    // The jump key is held for 5 frames and then let go for 8, which leaves her still in the air
    // for the dive.
    rig.frames(5, jump);
    rig.frames(8, 0);
    ASSERT_TRUE(me().has(MS_JUMP));
    rig.frame(ev::BUTTON_DOWN | attackKey());
    // Air moves are counted under their own ids: the direction number with AIR_MOVE added as a
    // bit, here 2 for down.
    ASSERT_EQ(me().moveUse[CharaObject::AIR_MOVE | 2], 1);
    EXPECT_EQ(me().animation, me().attackAnimation(P::ATK_JUMP_D));
    // The limit of 60 ends the loop if she never lands, and the check for MS_STAND after it then
    // fails.
    int32_t airborne = 0;
    while (me().has(MS_JUMP) && airborne < 60) {
        // Checked before every frame of the fall, so a single gap between strikes is enough to
        // fail.
        EXPECT_FALSE(rig.world.playerAttackList.empty());
        rig.frame(ev::BUTTON_DOWN);
        airborne += 1;
    }
    ASSERT_TRUE(me().has(MS_STAND));
    // Landing clears the count, so the dive can be used again on the next jump.
    EXPECT_EQ(me().moveUse[CharaObject::AIR_MOVE | 2], 0);
    // Gives the strikes released last time to run out. If the dive went on after landing, the list
    // would not be empty.
    rig.frames(10, 0);
    EXPECT_TRUE(rig.world.playerAttackList.empty());
}

TEST_F(RuziPlayTest, ASkillShowsItsBannerAndAShortOneShowsNone)
{
    rig.progress.RuziSkillN = true;
    // One point short of the 20 that skill N costs. The refused press must leave no banner either.
    me().skillPoints = 19;
    rig.press(skillKey());
    EXPECT_FALSE(me().has(MS_SKILL));
    EXPECT_EQ(rig.link.skillName, nullptr);
    me().skillPoints = 20;
    rig.press(skillKey());
    EXPECT_TRUE(me().has(MS_SKILL));
    ASSERT_NE(rig.link.skillName, nullptr);
    // The banner is the loaded name picture itself, compared by pointer.
    EXPECT_EQ(rig.link.skillName, me().skillNameAnimations[Player::NAME_N]->getPicture());
    EXPECT_EQ(me().skillPoints, 0);
}

TEST_F(RuziPlayTest, TheWindAmuletSpeedsHerWalkAndDashAtOnce)
{
    rig.progress.WindAmulet = true;
    // Setting the progress flag alone changes nothing on her. The new speeds come in with this
    // call.
    me().applyParameters();
    // These frames get the walk going before x0 is taken, and they also serve as the first tap of
    // the dash below.
    rig.frames(2, ev::BUTTON_RIGHT);
    const int32_t x0 = me().x;
    rig.frames(5, ev::BUTTON_RIGHT);
    // Five frames at walking speed 4 instead of 3.
    EXPECT_EQ(me().x - x0, 20);
    rig.frame(0);
    rig.frame(ev::BUTTON_RIGHT);
    ASSERT_TRUE(me().has(MS_DASH));
    const int32_t x1 = me().x;
    rig.frames(5, ev::BUTTON_RIGHT);
    // Five frames at 8, so the dash moves her twice as fast as the walk.
    EXPECT_EQ(me().x - x1, 40);
}

}  // namespace
}  // namespace morva::test

namespace morva::test {
namespace {

using namespace morva::action::obj;

// Ruzi in a world whose sound cache is the test's, her slash sounds loaded
// from files of the test's own.
class RuziSoundTest : public ScratchFolder {
protected:
    // By now the rig has already built Ruzi. The files are written first, then the audio is
    // created and handed to her world, and only then are her sounds loaded, since loading goes
    // through the world's manager.
    RuziSoundTest()
    {
        for (const char16_t* path : RuziPictures::ZAN_SOUNDS) {
            writeEffect(kolt::KString(path).toUtf8());
        }
        sounds.createAudio(nullptr);
        rig.world.soundManager = &sounds;
        ruzi.loadSounds();
    }

    // Declared before the rig so that it is destroyed after it: the rig's world keeps a pointer to
    // this manager.
    kolt::sound::SoundManager sounds;
    RuziRig rig;
    Ruzi& ruzi = *rig.ruzi;
};

// The slash sounds come from the world's sound cache, one per move's table.
TEST_F(RuziSoundTest, EachMoveSoundsItsSlash)
{
    for (size_t i = 0; i < ruzi.zanSounds.size(); ++i) {
        ASSERT_NE(ruzi.zanSounds[i], nullptr) << i;
        // Asking the cache for the same path must give the same pointer, so she holds the cached
        // sound and not a copy.
        EXPECT_EQ(ruzi.zanSounds[i], sounds.getSE(RuziPictures::ZAN_SOUNDS[i])) << i;
    }
    // Runs one script from a clean state and returns the sound of the first attack it releases. If
    // nothing was released the result is null, which cannot match, as the loop above requires
    // every slash sound to be there.
    const auto soundOf = [&](bool (Ruzi::*script)(), int32_t flags) {
        rig.world.playerAttackList.clear();
        ruzi.clearMoveUse();
        ruzi.motionFlags = flags;
        (ruzi.*script)();
        return rig.world.playerAttackList.empty() ? nullptr : rig.world.playerAttackList.front()->sound;
    };
    // The indices here start at 0, while the table further down numbers the same sounds from 1.
    EXPECT_EQ(soundOf(&Ruzi::attackGroundNeutral, MS_STAND), ruzi.zanSounds[0]);
    EXPECT_EQ(soundOf(&Ruzi::attackDash, MS_STAND), ruzi.zanSounds[2]);
    EXPECT_EQ(soundOf(&Ruzi::attackAirNeutral, MS_JUMP), ruzi.zanSounds[1]);
    EXPECT_EQ(soundOf(&Ruzi::attackGroundDown, MS_STAND), ruzi.zanSounds[0]);
    EXPECT_EQ(soundOf(&Ruzi::skillJF, MS_JUMP), ruzi.zanSounds[3]);
}

// Every strike's sound, by the tables of her moves: the objects a script or
// one update of a running move releases, in order, as zan numbers (0: none).
struct SoundCase {
    const char* name;
    int32_t flags;
    // Moves counted as used before the script runs, by id. With id 0 at 1 the neutral script gives
    // the second strike, at 2 the third.
    std::map<int32_t, int32_t> uses;
    bool (Ruzi::*script)();  // null: one update of the running move below
    int32_t skill;           // currentSkill for the update
    // The value before the update, so the row "dash attack at ten" stores 9.
    int32_t counter;         // skillCounter (or dashAttackCounter) before it
    std::vector<int32_t> zans;
};

// Short for the bit that marks air moves, so AIR | 2 is the dive and AIR | 0 the neutral air
// attack.
constexpr int32_t AIR = CharaObject::AIR_MOVE;

// The lists give the number of attacks as well as their sounds. Skill N releases two, sounding 3
// and then 4, and {5, 0, 0} is one attack with a sound followed by two silent ones.
const SoundCase SOUND_CASES[] = {
    {"N1", MS_STAND, {}, &Ruzi::attackGroundNeutral, 0, 0, {1}},
    {"N2", MS_STAND, {{0, 1}}, &Ruzi::attackGroundNeutral, 0, 0, {2}},
    {"N3", MS_STAND, {{0, 2}}, &Ruzi::attackGroundNeutral, 0, 0, {3}},
    {"F1", MS_STAND, {}, &Ruzi::attackGroundForward, 0, 0, {1}},
    {"F3", MS_STAND, {{4, 2}}, &Ruzi::attackGroundForward, 0, 0, {1}},
    {"up", MS_STAND, {}, &Ruzi::attackGroundUp, 0, 0, {1}},
    {"down", MS_STAND, {}, &Ruzi::attackGroundDown, 0, 0, {1}},
    {"dash", MS_STAND, {}, &Ruzi::attackDash, 0, 0, {3}},
    {"J1", MS_JUMP, {}, &Ruzi::attackAirNeutral, 0, 0, {2}},
    {"J2", MS_JUMP, {{AIR | 0, 1}}, &Ruzi::attackAirNeutral, 0, 0, {3}},
    {"air forward", MS_JUMP, {}, &Ruzi::attackAirForward, 0, 0, {2}},
    {"air up", MS_JUMP, {}, &Ruzi::attackAirUp, 0, 0, {2}},
    {"dive", MS_JUMP, {}, &Ruzi::attackAirDown, 0, 0, {2}},
    {"skill N and its rush", MS_STAND, {}, &Ruzi::skillN, 0, 0, {3, 4}},
    {"skill F", MS_STAND, {}, &Ruzi::skillF, 0, 0, {3}},
    {"skill JN", MS_JUMP, {}, &Ruzi::skillJN, 0, 0, {1}},
    {"skill JF", MS_JUMP, {}, &Ruzi::skillJF, 0, 0, {4, 3}},
    {"dive going on", MS_JUMP, {{AIR | 2, 1}}, nullptr, 0, 0, {2}},
    {"dash attack at ten", MS_STAND | MS_DASH_ATTACK, {}, nullptr, 0, 9, {3}},
    {"skill F burst", MS_STAND | MS_SKILL, {}, nullptr, Player::SKILL_F, 16, {2}},
    {"skill U low", MS_STAND | MS_SKILL, {}, nullptr, Player::SKILL_U, 12, {5}},
    {"skill U high", MS_STAND | MS_SKILL, {}, nullptr, Player::SKILL_U, 39, {5}},
    {"skill D first burst", MS_STAND | MS_SKILL, {}, nullptr, Player::SKILL_D, 15, {5, 0, 0}},
    {"skill D fifth burst", MS_STAND | MS_SKILL, {}, nullptr, Player::SKILL_D, 63, {5, 0}},
    {"skill JN at 15", MS_JUMP | MS_SKILL, {}, nullptr, Player::SKILL_JN, 15, {2}},
    {"skill JN at 27", MS_JUMP | MS_SKILL, {}, nullptr, Player::SKILL_JN, 27, {3}},
    {"skill JN at 45", MS_JUMP | MS_SKILL, {}, nullptr, Player::SKILL_JN, 45, {1}},
    {"skill JN at 48", MS_JUMP | MS_SKILL, {}, nullptr, Player::SKILL_JN, 48, {1}},
    {"skill JF follow-up", MS_JUMP | MS_SKILL, {}, nullptr, Player::SKILL_JF, 15, {3}},
    {"skill JU spin", MS_JUMP | MS_SKILL, {}, nullptr, Player::SKILL_JU, 0, {5}},
    {"skill JD below", MS_JUMP | MS_SKILL, {}, nullptr, Player::SKILL_JD, 21, {3}},
};

TEST_F(RuziSoundTest, EveryStrikeSoundsTheSlashOfItsTable)
{
    for (const SoundCase& c : SOUND_CASES) {
        // Adds the row's name to a failure message, which would otherwise show only the numbers.
        SCOPED_TRACE(c.name);
        rig.world.playerAttackList.clear();
        ruzi.clearMoveUse();
        for (const auto& [id, count] : c.uses) {
            ruzi.moveUse[id] = count;
        }
        // A combo strike waits for the pose before it to stop, so a pose left running by the
        // previous row would make the second and third strikes refuse.
        ruzi.animating = false;
        // The skill scripts among the rows have a cost, so the points are filled up for every row.
        ruzi.skillPoints = ruzi.maxSkillPoints;
        ruzi.motionFlags = c.flags;
        ruzi.angle = 0;
        if (c.script != nullptr) {
            ASSERT_TRUE((ruzi.*c.script)());
        } else {
            ruzi.currentSkill = c.skill;
            ruzi.skillCounter = c.counter;
            // Both counters get the same number. The row's motion flags decide whether the dash
            // attack or the skill is the move that is running.
            ruzi.dashAttackCounter = c.counter;
            ruzi.runSkillScript();
        }
        // Turns each attack's sound back into its number: the entry at index 2 becomes 3, and no
        // sound becomes 0. A sound outside her table comes out as one more than the table's size,
        // so it cannot pass for a known one.
        std::vector<int32_t> zans;
        for (const auto& attack : rig.world.playerAttackList) {
            const auto at = std::find(ruzi.zanSounds.begin(), ruzi.zanSounds.end(), attack->sound);
            zans.push_back(attack->sound == nullptr ? 0 : static_cast<int32_t>(at - ruzi.zanSounds.begin()) + 1);
        }
        EXPECT_EQ(zans, c.zans);
    }
}

}  // namespace
}  // namespace morva::test
