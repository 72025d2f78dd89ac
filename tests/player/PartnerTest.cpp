/*
 * Checks the behaviour partners have in common, using the rig's TestPartner, whose helps list logs
 * what was called on it. A press of the help key starts a chain of appearing, waiting, helping and
 * fading that ends with the partner absent, and the tests step the rig one update at a time to see
 * where in that chain it stands. Since the call's own update already counts as the first of
 * appearing, the numbers of updates below are those after the call. The rest covers when a call is
 * refused, where the partner is placed, how it is drawn and what a reset leaves behind.
 */
#include "action/obj/ObjectDraw.h"
#include "tests/player/PlayerRig.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using namespace morva::action::obj::help;
using morva::config::SettingData;
namespace ev = kolt::dxt::event;

class PartnerTest : public HeadlessTest {
protected:
    PlayerRig rig;
    TestHeroine& me() { return *rig.heroine; }
    TestPartner& partner() { return *rig.partner; }
    int helpKey() const { return rig.key(SettingData::ACTION_HELP); }

    // The states the partner goes through from the call on, each with the
    // number of updates it lasted, until it is absent again.
    std::vector<std::pair<int32_t, int>> runOfStates(int callWord)
    {
        std::vector<std::pair<int32_t, int>> runs;
        rig.frame(callWord);
        // The limit only stops a partner that never leaves; the full timetable takes 16 + 36 + 40
        // + 51 = 143 rounds.
        for (int i = 0; i < 400 && !partner().isAbsent(); ++i) {
            if (runs.empty() || runs.back().first != partner().state) {
                runs.emplace_back(partner().state, 0);
            }
            runs.back().second += 1;
            rig.frame(0);
        }
        return runs;
    }
};

TEST_F(PartnerTest, TheHelpKeySummonsThePartnerAtTheBodyFacingAsTheHeroine)
{
    ASSERT_TRUE(partner().isAbsent());
    EXPECT_EQ(partner().helps, (std::vector<std::string>{"sounds"}));
    rig.frame(helpKey());
    EXPECT_EQ(partner().state, HELP_APPEAR);
    EXPECT_TRUE(partner().facingRight);
    EXPECT_EQ(partner().helpDirection, HELP_NEUTRAL);
    // Alpha grows by 15 an update, so the 17 updates of appearing bring it to 255.
    EXPECT_EQ(partner().partnerAlpha, 15);
    // The call takes the frame: the partner stood at the body's x before
    // its first drift of 2 px.
    EXPECT_EQ(partner().x, me().getBodyRect().offsetX + 2);
}

TEST_F(PartnerTest, ItAppearsWaitsHelpsAndFadesOutOnItsTimetable)
{
    const auto runs = runOfStates(helpKey());
    // 17 updates of appearing (the call's update included), 36 of waiting,
    // the 4-frame help picture at 5 ticks a frame and 20 updates more, 51 of
    // fading.
    const std::vector<std::pair<int32_t, int>> expected = {
        {HELP_APPEAR, 16}, {HELP_WAIT, 36}, {HELP_ATTACK, 20 + 20}, {HELP_FADE, 51}};
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(partner().helps.back(), "neutral");
    EXPECT_EQ(partner().partnerAlpha, 0);
    EXPECT_EQ(partner().helpDirection, HELP_NONE);
}

TEST_F(PartnerTest, ItDriftsTwoPixelsAnUpdateWhileAppearing)
{
    rig.frame(helpKey());
    // Takes back the drift of the call's own update to get the starting place.
    const int32_t x0 = partner().x - 2;
    rig.frames(16, 0);
    EXPECT_EQ(partner().state, HELP_WAIT);
    // 17 updates of 2 px, the call's included; the five updates of waiting below must add nothing.
    EXPECT_EQ(partner().x - x0, 34);
    rig.frames(5, 0);
    EXPECT_EQ(partner().x - x0, 34);
}

struct DirectionCase {
    const char* name;
    // Direction bits: 1 is up, 2 down, 4 left and 8 right, so 5 is left with up and 3 is up with
    // down.
    int directions;
    const char* help;
    int32_t waitRun;
};

class HelpDirectionTest : public HeadlessTest, public ::testing::WithParamInterface<DirectionCase> {};

// Either side means forward (the partner faces as the heroine does); up
// goes before down; each direction waits its own time.
TEST_P(HelpDirectionTest, TheHeldDirectionChoosesTheHelp)
{
    PlayerRig rig;
    const DirectionCase& c = GetParam();
    rig.frame(rig.key(SettingData::ACTION_HELP) | c.directions);
    TestPartner& p = *rig.partner;
    ASSERT_EQ(p.state, HELP_APPEAR);
    rig.frames(16, 0);
    ASSERT_EQ(p.state, HELP_WAIT);
    // The wait has already been seen once, after the 16 updates above, so it holds for waitRun - 1
    // more and the next update starts the help.
    rig.frames(c.waitRun - 1, 0);
    EXPECT_EQ(p.state, HELP_WAIT);
    rig.frame(0);
    EXPECT_EQ(p.state, HELP_ATTACK);
    EXPECT_EQ(p.helps.back(), c.help);
    EXPECT_TRUE(p.facingRight);
}

INSTANTIATE_TEST_SUITE_P(Directions, HelpDirectionTest,
                         ::testing::Values(DirectionCase{"none", 0, "neutral", 36},
                                           DirectionCase{"left_and_up", 5, "forward", 11},
                                           DirectionCase{"right", 8, "forward", 11},
                                           DirectionCase{"up_and_down", 3, "up", 21},
                                           DirectionCase{"down", 2, "down", 31}),
                         RowName());

TEST_F(PartnerTest, TheHelpPictureHoldsItsLastFrame)
{
    rig.frame(helpKey());
    // 16 updates bring the wait and 36 more the help; the last 20 play its 4 frames at 5 ticks
    // each, which leaves it on frame 3.
    rig.frames(16 + 36 + 20, 0);
    ASSERT_EQ(partner().state, HELP_ATTACK);
    EXPECT_EQ(partner().animation, partner().helpNeutralAnimation.get());
    EXPECT_EQ(partner().animation->getFrame(), 3);
    EXPECT_FALSE(partner().animating);
    EXPECT_EQ(partner().helpEndCounter, 0);  // it has just ended
}

TEST_F(PartnerTest, NoCallInTheAirOrWhileThePartnerIsAbout)
{
    rig.frames(3, rig.key(SettingData::ACTION_JUMP));
    rig.frame(helpKey() | rig.key(SettingData::ACTION_JUMP));
    EXPECT_TRUE(partner().isAbsent());
    rig.settle();
    rig.frame(helpKey());
    ASSERT_EQ(partner().state, HELP_APPEAR);
    // 16 updates end the appearing and 4 go into the wait, where the partner no longer drifts. A
    // second call that was accepted would show as a changed state or x.
    rig.frames(20, 0);
    const int32_t x = partner().x;
    rig.frame(helpKey());
    EXPECT_EQ(partner().state, HELP_WAIT);
    EXPECT_EQ(partner().x, x);
}

TEST_F(PartnerTest, AtAWallThePartnerComesFiveBehindTheBody)
{
    rig.stage.room = roomFromArt({
        "....................", "....................", "....................", "....................",
        "....................", "....................", "....................", "....................",
        "....................", "....................", "....................", "...............#....",
        "...............#....", "...............#....", "####################",
    });
    // The body's right edge on the wall's left side.
    me().x = 15 * 32 - 14;
    // Holding right against the wall is what sets wallColumn, so it is checked before the call
    // relies on it.
    rig.frames(2, ev::BUTTON_RIGHT);
    ASSERT_GE(me().wallColumn, 0);
    rig.frame(0);
    rig.frame(helpKey());
    // 5 px behind the body's x, then the 2 px of drift from the call's own update.
    EXPECT_EQ(partner().x, me().getBodyRect().offsetX - 5 + 2);
}

TEST_F(PartnerTest, ItIsDrawnBeforeTheHeroineWithItsAlphaOnlyWhileAbout)
{
    std::vector<DrawRequest> log;
    ObjectDraw::recordInto(&log);
    me().draw(nullptr);
    EXPECT_EQ(log.size(), 1U);
    rig.frame(helpKey());
    rig.frames(2, 0);
    log.clear();
    me().draw(nullptr);
    // Recording stops before the ASSERT below, which can leave the test early while ObjectDraw
    // would still point at the local log.
    ObjectDraw::recordInto(nullptr);
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log[0].animation, partner().animation);
    // Three updates of 15, the call's included.
    EXPECT_EQ(log[0].alpha, 45);
    EXPECT_FALSE(partner().checkHit(me()));
}

TEST_F(PartnerTest, AResetSendsItAwayButKeepsItsAlpha)
{
    rig.frame(helpKey());
    rig.frames(30, 0);
    partner().reset();
    EXPECT_TRUE(partner().isAbsent());
    EXPECT_EQ(partner().partnerAlpha, 255);
    rig.frame(helpKey());
    // The alpha was left at 255, so the appearing is over within the call's own update. After a
    // full fade it is 0, and the next call has to build it up again.
    EXPECT_EQ(partner().state, HELP_WAIT);
}

TEST_F(PartnerTest, WithoutAPartnerTheHelpKeyDoesNothing)
{
    PlayerRig alone(false);
    EXPECT_EQ(alone.heroine->getPartner(), nullptr);
    // A call that is accepted takes the heroine's frame; with no partner the direction held with
    // the key must still move her.
    alone.frame(alone.key(SettingData::ACTION_HELP) | ev::BUTTON_RIGHT);
    EXPECT_TRUE(alone.heroine->has(MS_MOVE));
}

}  // namespace
}  // namespace morva::test
