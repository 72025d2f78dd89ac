/*
 * Checks Ruzi's pictures, poses and drawn overlays against tables of expected values, without
 * playing her by keys. Each test starts from a fresh bench whose world answers lookups in the
 * shared picture map and keeps the list of paths read. The loading tests compare what is already
 * in place on the bench. The pose and overlay tests write her state fields directly, call one
 * chooser or draw, and read back the animation, the period or the recorded draw requests. Where a
 * test loops over cases on one Ruzi, state carries over from case to case, so each round first
 * resets what it depends on.
 */
#include "action/obj/ObjectDraw.h"
#include "classlib/excp/FileNotFoundException.h"
#include "tests/player/RuziBench.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using P = RuziPictures;

class RuziPicturesTest : public HeadlessTest {
protected:
    // The bench comes before the reference because members are initialised in declaration order
    // and ruzi refers to an object inside it.
    RuziBench bench;
    Ruzi& ruzi = bench.ruzi;

    // Looks a path up in the map of shared pictures. The tests compare the returned pointers, so
    // they tell one and the same picture object from a second reading of the same path.
    const IPicture* registered(const char16_t* path)
    {
        return bench.world.findTexture(kolt::KString(path));
    }
};

// The pictures her loaders put in the shared map, and how they are cut.
TEST_F(RuziPicturesTest, TheSharedPicturesAreCutIntoTheirFrames)
{
    // Each path goes with the number of frames its picture must be cut into. The cell is 128 by
    // 128 for all of them, so only the count varies: 16 for waiting, 1 for the damage pose.
    const std::pair<const char16_t*, int32_t> sheets[] = {
        {u"image\\action\\ruzi\\ruzi_wait.kte", 16},      {u"image\\action\\ruzi\\ruzi_walk.kte", 3},
        {u"image\\action\\ruzi\\ruzi_jump_up.kte", 2},    {u"image\\action\\ruzi\\ruzi_jump_down.kte", 2},
        {u"image\\action\\ruzi\\ruzi_damage.kte", 1},     {u"image\\action\\ruzi\\ruzi_dead.kte", 2},
        {u"image\\action\\ruzi\\ruzi_liberate.kte", 12},  {u"image\\action\\ruzi\\ruzi_dash.kte", 4},
        {u"image\\action\\ruzi\\ruzi_dash_atk.kte", 5},   {u"image\\action\\ruzi\\ruzi_soak.kte", 1},
        {u"image\\action\\ruzi\\ruzi_skill_N_effect.kte", 3},
    };
    for (const auto& [path, frames] : sheets) {
        const IPicture* picture = registered(path);
        // A fatal check, since the next lines dereference the picture. A missing one ends the test
        // here with its path in the message.
        ASSERT_NE(picture, nullptr) << kolt::KString(path).toUtf8();
        EXPECT_EQ(picture->getFrameCount(), frames) << kolt::KString(path).toUtf8();
        EXPECT_EQ(picture->getCellWidth(), 128);
        EXPECT_EQ(picture->getCellHeight(), 128);
    }
    // The paths are put together from a shared stem and the name of the skill, so "JN" asks for
    // skillname_JN.kte. Only their presence in the map is checked, not their cutting.
    for (const char16_t* name : {u"N", u"F", u"D", u"U", u"JN", u"JF", u"JD", u"JU"}) {
        const kolt::KString path = kolt::KString(u"image\\action\\ruzi\\skillname_") + kolt::KString(name) +
                                   kolt::KString(u".kte");
        EXPECT_NE(bench.world.findTexture(path), nullptr) << path.toUtf8();
    }
    ASSERT_NE(ruzi.skillNEffectAnimation, nullptr);
    // Compares pointers: the rush animation must use the very picture held in the shared map, not
    // another reading of it.
    EXPECT_EQ(ruzi.skillNEffectAnimation->getPicture(), registered(u"image\\action\\ruzi\\ruzi_skill_N_effect.kte"));
    EXPECT_EQ(ruzi.standAnimation->getFrameCount(), 16);
}

TEST_F(RuziPicturesTest, HerOwnRecordsHaveTheirFrameCounts)
{
    // The counts are compared exactly as getFrameCount returns them, so the two entries with -1
    // expect -1 itself and not a skipped check.
    const std::pair<P::Attack, int32_t> attacks[] = {
        {P::ATK_N1, 4},     {P::ATK_N2, 4},    {P::ATK_N3, 4},    {P::ATK_F, 5},        {P::ATK_U, 4},
        {P::ATK_D, 6},      {P::DASH_ATK, 5},  {P::JUMP_ATK1, 3}, {P::JUMP_ATK2, 3},    {P::ATK_JUMP_F, 3},
        {P::ATK_JUMP_U, 3}, {P::ATK_JUMP_D, -1}, {P::SKILL_1, 4}, {P::SKILL_F, 12},     {P::SKILL_D, 26},
        {P::SKILL_U, 16},   {P::SKILL_JN, 24}, {P::SKILL_JF, 16}, {P::SKILL_JD, 16},    {P::SKILL_JU, -1},
    };
    // The dash attack is the telling case for the last check in this loop. Its path is also in the
    // shared map with 5 frames, as the test above shows, so equal counts prove nothing and only
    // the pointers show that her record has a picture of its own.
    for (const auto& [which, frames] : attacks) {
        ASSERT_NE(ruzi.attackAnimation(which), nullptr) << which;
        EXPECT_EQ(ruzi.attackAnimation(which)->getFrameCount(), frames) << which;
        // Not shared: another object's reading of the same path is no concern of hers.
        EXPECT_NE(ruzi.attackAnimation(which)->getPicture(), registered(P::ATTACKS[which].path)) << which;
    }
    // Effect numbers run without gaps from 0 to EFFECT_COUNT - 1, which is what makes the cast
    // from the loop index valid.
    for (int32_t i = 0; i < P::EFFECT_COUNT; ++i) {
        ASSERT_NE(ruzi.effectAnimation(static_cast<P::Effect>(i)), nullptr) << i;
    }
    // The skill D effects are a consecutive run that starts at SKILL_D_EFFECT2, so index 0 of her
    // array answers to that number and index 1 to the one after it. Putting another effect inside
    // the run would break this mapping.
    for (int32_t i = 0; i < P::SKILL_D_EFFECT_COUNT; ++i) {
        EXPECT_EQ(ruzi.effectAnimation(static_cast<P::Effect>(P::SKILL_D_EFFECT2 + i)),
                  ruzi.skillDEffectAnimations[static_cast<size_t>(i)].get());
    }
    // The lookup by number and the named member must give the same object, so a change made
    // through one is seen through the other.
    EXPECT_EQ(ruzi.attackAnimation(P::SKILL_JU), ruzi.skillJUAnimation.get());
    EXPECT_EQ(ruzi.effectAnimation(P::SKILL_JD_EFFECT2), ruzi.skillJDEffect2Animation.get());
    EXPECT_EQ(ruzi.effectAnimation(P::PLASMA_EFFECT)->getFrameCount(), 16);
    EXPECT_EQ(ruzi.effectAnimation(P::PLASMA_EFFECT)->getCellWidth(), 64);
    // The two slash sparks are two records over two readings.
    EXPECT_NE(ruzi.effectAnimation(P::SPARK)->getPicture(), ruzi.effectAnimation(P::SPARK2)->getPicture());
}

// The order of her loading: the player's own pictures, the liberation
// pictures and pose, then the character's loaders in theirs, the effect
// pictures before the rush picture of skill N.
TEST_F(RuziPicturesTest, HerPicturesAreReadInTheLoadersOrder)
{
    // The list holds every read, repeats included. The plain slash effect stands twice in a row,
    // and the dash attack picture comes once among the attacks and once among the poses.
    const char* const expected[] = {
        // the attack and skill pictures
        "image\\action\\ruzi\\ruzi_atkN1.kte",
        "image\\action\\ruzi\\ruzi_atkN2.kte",
        "image\\action\\ruzi\\ruzi_atkN3.kte",
        "image\\action\\ruzi\\ruzi_atk_F.kte",
        "image\\action\\ruzi\\ruzi_atk_U.kte",
        "image\\action\\ruzi\\ruzi_atk_D.kte",
        "image\\action\\ruzi\\ruzi_dash_atk.kte",
        "image\\action\\ruzi\\ruzi_jump_atk1.kte",
        "image\\action\\ruzi\\ruzi_jump_atk2.kte",
        "image\\action\\ruzi\\ruzi_atk_jumpF.kte",
        "image\\action\\ruzi\\ruzi_atk_jumpU.kte",
        "image\\action\\ruzi\\ruzi_atk_jumpD.kte",
        "image\\action\\ruzi\\ruzi_skill1.kte",
        "image\\action\\ruzi\\ruzi_skill_F.kte",
        "image\\action\\ruzi\\ruzi_skill_D.kte",
        "image\\action\\ruzi\\ruzi_skill_U.kte",
        "image\\action\\ruzi\\ruzi_skill_JN.kte",
        "image\\action\\ruzi\\ruzi_skill_JF.kte",
        "image\\action\\ruzi\\ruzi_skill_JD.kte",
        "image\\action\\ruzi\\ruzi_skill_JU.kte",
        // the dash, dash-attack and soak poses (the shared dash-attack pose
        // is read apart from her own picture of the same path above)
        "image\\action\\ruzi\\ruzi_dash.kte",
        "image\\action\\ruzi\\ruzi_dash_atk.kte",
        "image\\action\\ruzi\\ruzi_soak.kte",
        // the skill names
        "image\\action\\ruzi\\skillname_N.kte",
        "image\\action\\ruzi\\skillname_F.kte",
        "image\\action\\ruzi\\skillname_D.kte",
        "image\\action\\ruzi\\skillname_U.kte",
        "image\\action\\ruzi\\skillname_JN.kte",
        "image\\action\\ruzi\\skillname_JF.kte",
        "image\\action\\ruzi\\skillname_JD.kte",
        "image\\action\\ruzi\\skillname_JU.kte",
        // liberation
        "image\\action\\common\\aura.kte",
        "image\\action\\common\\aura_central.kte",
        "image\\action\\common\\liberate_shougekiha.kte",
        "image\\action\\ruzi\\ruzi_liberate.kte",
        // the poses
        "image\\action\\ruzi\\ruzi_wait.kte",
        "image\\action\\ruzi\\ruzi_walk.kte",
        "image\\action\\ruzi\\ruzi_jump_up.kte",
        "image\\action\\ruzi\\ruzi_jump_down.kte",
        "image\\action\\ruzi\\ruzi_damage.kte",
        "image\\action\\ruzi\\ruzi_dead.kte",
        // the effect pictures
        "image\\action\\common\\effect_slash.kte",
        "image\\action\\common\\effect_slash.kte",
        "image\\action\\common\\effect_slash_fire.kte",
        "image\\action\\common\\effect_slash_cross_fire.kte",
        "image\\action\\common\\effect_slash_dark.kte",
        "image\\action\\ruzi\\ruzi_attack_down_effect.kte",
        "image\\action\\ruzi\\effect_ruziF1.kte",
        "image\\action\\ruzi\\effect_ruziF2.kte",
        "image\\action\\ruzi\\ruzi_skill_D_effect2.kte",
        "image\\action\\ruzi\\ruzi_skill_D_effect3.kte",
        "image\\action\\ruzi\\ruzi_skill_D_effect4.kte",
        "image\\action\\ruzi\\ruzi_skill_D_effect5.kte",
        "image\\action\\ruzi\\ruzi_skill_D_effect6.kte",
        "image\\action\\ruzi\\ruzi_skill_D_effect7.kte",
        "image\\action\\ruzi\\ruzi_skill_U_effect.kte",
        "image\\action\\ruzi\\ruzi_skill_JF_effect.kte",
        "image\\action\\common\\effect_plasma_dark.kte",
        "image\\action\\ruzi\\ruzi_skill_JD_effect1.kte",
        "image\\action\\ruzi\\ruzi_skill_JD_effect2.kte",
        // the extra picture: the rush of skill N
        "image\\action\\ruzi\\ruzi_skill_N_effect.kte",
    };
    // The paths are turned into UTF-8 strings so that a mismatch prints as readable text.
    std::vector<std::string> reads;
    for (const kolt::KString& path : bench.world.reads) {
        reads.push_back(path.toUtf8());
    }
    // Comparing whole vectors checks order, number and repeats at once: one extra read, or one
    // answered from a cache instead of being read, fails the test.
    EXPECT_EQ(reads, std::vector<std::string>(std::begin(expected), std::end(expected)));
}

TEST_F(RuziPicturesTest, AMissingPictureFailsTheLoad)
{
    // A world and a Ruzi of the test's own are used because the bench's Ruzi already has her
    // pictures. The path must be marked missing before loadAll runs.
    FakeWorld world;
    world.missing.insert(kolt::KString(u"image\\action\\ruzi\\ruzi_skill_JD.kte"));
    Ruzi other;
    other.owner = &world;
    // The exception has to come out of loadAll. Swallowing it would leave her with a skill pose
    // that has no picture.
    EXPECT_THROW(other.loadAll(), kolt::excp::FileNotFoundException);
}

TEST_F(RuziPicturesTest, HerBodyIsSetAtConstruction)
{
    // Stops the test if there is no rectangle, because the lines below index the first one.
    ASSERT_EQ(ruzi.hitRects.size(), 1U);
    EXPECT_EQ(ruzi.hitRects[0].offsetX, -1);
    EXPECT_EQ(ruzi.hitRects[0].offsetY, 14);
    EXPECT_EQ(ruzi.hitRects[0].left, -11);
    EXPECT_EQ(ruzi.hitRects[0].bottom, 34);
    EXPECT_EQ(ruzi.bodyRect.offsetY, 15);
    EXPECT_EQ(ruzi.bodyRect.right, 14);
    EXPECT_EQ(ruzi.footRect.offsetY, 50);
    EXPECT_EQ(ruzi.receiverOffsetX, -29);
    EXPECT_EQ(ruzi.receiverOffsetY, 18);
    EXPECT_EQ(ruzi.gravity, 5);
    // Only the product is held to 15 updates. Five frames of 3 and three frames of 5 would both
    // pass.
    EXPECT_EQ(ruzi.liberatePoseFrames * ruzi.liberatePosePeriod, 15);
    EXPECT_EQ(ruzi.dashAttackCounter, -1);
    // These three are still null although her pictures are loaded, so loading alone sets none of
    // them.
    EXPECT_EQ(ruzi.getMagicImage(), nullptr);
    EXPECT_EQ(ruzi.getAuraImage(), nullptr);
    EXPECT_EQ(ruzi.magicCircle, nullptr);
}

// The pose chooser's rules: which flags pick what, and at what period.
struct PoseCase {
    const char* name;
    int32_t flags;
    bool chosen;     // the class made the choice itself
    int32_t period;  // -1: untouched
};

TEST_F(RuziPicturesTest, ThePoseChooserFollowsTheFlags)
{
    // The flags are combined with MS_STAND in each row, so a row shows what its second flag adds.
    // Standing alone sets period 5, while standing with MS_INVINCIBLE leaves the period as it was.
    const PoseCase cases[] = {
        {"walking", MS_STAND | MS_MOVE, false, 10},
        {"standing still", MS_STAND, false, 5},
        {"standing blinking", MS_STAND | MS_INVINCIBLE, false, -1},
        {"dashing", MS_STAND | MS_DASH, true, -1},
        {"soaking", MS_STAND | MS_SOAK, true, -1},
        {"dash attack", MS_STAND | MS_DASH_ATTACK, true, -1},
        {"liberation pose", MS_STAND | MS_LIBERATION_START, true, 3},
        {"attacking", MS_STAND | MS_ATTACK, false, -1},
    };
    for (const PoseCase& c : cases) {
        // The starting value 7 differs from each period the chooser may set here (10, 5 and 3), so
        // an untouched period can be told from a written one.
        ruzi.period = 7;
        // The call gets a copy, so the constant table stays as it is whatever the chooser does
        // with its argument.
        int32_t flags = c.flags;
        EXPECT_EQ(ruzi.selectAnimation(flags), c.chosen) << c.name;
        // A negative period in the table means the 7 from above must still be there. For "dashing"
        // the expected value is 7, for "walking" it is 10.
        EXPECT_EQ(ruzi.period, c.period < 0 ? 7 : c.period) << c.name;
    }
    // The table only shows that she made a choice herself. These calls show which animation the
    // choice was.
    int32_t dash = MS_STAND | MS_DASH;
    ruzi.selectAnimation(dash);
    EXPECT_EQ(ruzi.animation, ruzi.dashAnimation.get());
    int32_t soak = MS_STAND | MS_SOAK;
    ruzi.selectAnimation(soak);
    EXPECT_EQ(ruzi.animation, ruzi.soakAnimation.get());
}

TEST_F(RuziPicturesTest, TheGroundAttackPoseFollowsTheMoveCounts)
{
    // Each row is a move id, its use count and the pose expected. For id 0 the count picks among
    // three poses, while id 4 gives the same forward pose at counts 1 and 3.
    const std::tuple<int32_t, int32_t, P::Attack> cases[] = {
        {0, 1, P::ATK_N1}, {0, 2, P::ATK_N2}, {0, 3, P::ATK_N3}, {4, 1, P::ATK_F},
        {4, 3, P::ATK_F},  {1, 1, P::ATK_U},  {2, 1, P::ATK_D},
    };
    for (const auto& [id, count, pose] : cases) {
        // All rows run on one Ruzi, so the count of the row before must go first or two moves
        // would compete for the pose.
        ruzi.clearMoveUse();
        // Going back to the standing pose makes each row prove its own change. Two rows in a row
        // expect ATK_F, and the second would otherwise pass on what the first left behind.
        ruzi.setAnimation(ruzi.standAnimation.get());
        ruzi.moveUse[id] = count;
        ruzi.selectGroundAttackAnimation();
        EXPECT_EQ(ruzi.animation, ruzi.attackAnimation(pose)) << id << " x" << count;
    }
    // With no move counted, the selector must leave the current pose alone.
    ruzi.clearMoveUse();
    ruzi.setAnimation(ruzi.standAnimation.get());
    ruzi.selectGroundAttackAnimation();
    EXPECT_EQ(ruzi.animation, ruzi.standAnimation.get());
}

TEST_F(RuziPicturesTest, TheAirPosesAreKeptButNotChosen)
{
    // In the air the pose is put in place by hand and the chooser must leave it there. If it
    // picked one of its own, the second jump attack would lose its picture on the next update.
    ruzi.motionFlags = MS_JUMP | MS_ATTACK;
    ruzi.setAnimation(ruzi.attackAnimation(P::JUMP_ATK2));
    ruzi.chooseAnimation();
    EXPECT_EQ(ruzi.animation, ruzi.attackAnimation(P::JUMP_ATK2));
    // Calls the air selector directly, starting from a pose that is no attack, to show that it
    // does not switch to one either.
    ruzi.setAnimation(ruzi.jumpUpAnimation.get());
    ruzi.selectAirAttackAnimation();
    EXPECT_EQ(ruzi.animation, ruzi.jumpUpAnimation.get());

    // The same rule holds for a skill in the air: its pose survives the chooser.
    ruzi.motionFlags = MS_JUMP | MS_SKILL;
    ruzi.setAnimation(ruzi.attackAnimation(P::SKILL_JN));
    ruzi.chooseAnimation();
    EXPECT_EQ(ruzi.animation, ruzi.attackAnimation(P::SKILL_JN));
}

TEST_F(RuziPicturesTest, TheSkillOverlaysAreDrawnOverHer)
{
    // The log is declared before the guard below, so the guard is destroyed first and recording
    // stops while the vector still exists.
    std::vector<DrawRequest> log;
    ruzi.setAnimation(ruzi.jumpUpAnimation.get());
    ObjectDraw::recordInto(&log);
    // Recording stops however the test leaves.
    const std::unique_ptr<void, void (*)(void*)> stop(&log, [](void*) { ObjectDraw::recordInto(nullptr); });
    // Draws her once at a given skill and counter and returns the animations in the order they
    // were requested. The full requests stay in log until the next call, which is why each block
    // below reads its request before asking for another draw.
    const auto overlays = [&](int32_t skill, int32_t counter) {
        log.clear();
        ruzi.motionFlags = MS_JUMP | MS_SKILL;
        ruzi.currentSkill = skill;
        ruzi.skillCounter = counter;
        ruzi.facingRight = true;
        EXPECT_TRUE(ruzi.draw(nullptr));
        std::vector<const Animation*> drawn;
        // Only the pointers are returned, since the callers first count how often an overlay was
        // drawn.
        for (const DrawRequest& r : log) {
            drawn.push_back(r.animation);
        }
        return drawn;
    };
    const Animation* f1 = ruzi.effectAnimation(P::FORWARD_EFFECT1);
    // The two calls sit on either side of the start: at counter 15 the overlay is absent, at 16 it
    // is drawn exactly once.
    const auto early = overlays(Player::SKILL_F, 15);
    EXPECT_EQ(std::count(early.begin(), early.end(), f1), 0);
    auto drawnF = overlays(Player::SKILL_F, 16);
    ASSERT_EQ(std::count(drawnF.begin(), drawnF.end(), f1), 1);
    // The count of one asserted just above guarantees that the search finds something to
    // dereference. The reference points into log and is good only until the next overlays call
    // clears it.
    const auto& req = *std::find_if(log.begin(), log.end(), [f1](const auto& r) { return r.animation == f1; });
    EXPECT_EQ(req.alpha, 50);
    EXPECT_EQ(req.mode, DRAW_ADD);
    // The overlay is mirrored while she faces right, the direction the lambda sets before each
    // draw.
    EXPECT_TRUE(req.flipX);

    const Animation* jf = ruzi.effectAnimation(P::SKILL_JF_EFFECT);
    auto drawnJF = overlays(Player::SKILL_JF, 14);
    ASSERT_EQ(std::count(drawnJF.begin(), drawnJF.end(), jf), 1);
    const auto& sub = *std::find_if(log.begin(), log.end(), [jf](const auto& r) { return r.animation == jf; });
    EXPECT_EQ(sub.mode, DRAW_SUBTRACT);
    // Positions are checked relative to where she is shown, so the test does not depend on her
    // place in the bench's world.
    EXPECT_EQ(sub.y, ruzi.showY + 5);

    const Animation* jd = ruzi.effectAnimation(P::SKILL_JD_EFFECT1);
    auto drawnJD = overlays(Player::SKILL_JD, 21);
    ASSERT_EQ(std::count(drawnJD.begin(), drawnJD.end(), jd), 1);
    const auto& add = *std::find_if(log.begin(), log.end(), [jd](const auto& r) { return r.animation == jd; });
    // The 64 to the right belongs to her facing right, which is the only direction drawn here.
    EXPECT_EQ(add.x, ruzi.showX + 64);
}

}  // namespace
}  // namespace morva::test
