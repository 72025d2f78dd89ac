/*
 * Checks when a stage scene counts as cleared, which label it then leads to and what it leaves in
 * the player's progress. Each table row is one run: progress is set, the scene is entered, the
 * player is placed, enemies and boss are arranged, and isCleared is asked. The order matters,
 * because progress set before entering makes the scene a replay, while the same flag set during
 * play can be the clear itself. Cleared replays lead to label 9.
 */
#include "tests/stagescenes/StageSceneFixture.h"

using morva::action::data::PlayerData;
using morva::test::StageSceneFixture;

namespace {

using Progress = std::function<void(PlayerData&)>;

// Fills the before or during column of a row that changes no progress. The test calls both without
// a check, and calling an empty std::function would throw.
void none(PlayerData&) {}

// One clear test of a scene: the progress before the scene is entered and
// while it is played, where the player is, whether the boss is beaten and an
// enemy is left; the answer, the label and one progress byte afterwards.
struct ClearCase {
    const char* name;
    const char* scene;
    // Runs ahead of play(), so the scene sees it on entry: with kakera1 here StageEX2 is a replay
    // and leads to 9.
    Progress before;
    // Runs after play(), like a pickup: with kakera1 here the same room of StageEX2 leads to 34.
    Progress during;
    int32_t room;
    int32_t x;
    // Matters at the goals of Stage5 and Stage6: a player at x 740 in Stage5's room 23 does not
    // clear it while moving, although 715 is enough when standing.
    bool standing;
    bool beaten;
    // Holds back the clear in StageS1; the training goal, the Stage1 replay and the Stage6 goal
    // are cleared with an enemy still there.
    bool enemyLeft;
    bool cleared;
    // Read only when cleared is true. Rows that are not cleared carry a 0 here, and the test
    // expects -1 for them.
    int32_t label;
    // A pointer to member, so one test body can check a different progress flag for each row.
    bool PlayerData::*flag;
    bool flagAfter;
};

// GoogleTest uses this to print the parameter; without it a failure would show the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const ClearCase& c) { return out << c.name; }

class StageSceneClearTest : public StageSceneFixture, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(StageSceneClearTest, ClearRuleAndNextLabel)
{
    const ClearCase& c = GetParam();
    morva::action::ActionScene& scene = open(c.scene);
    c.before(progress);
    play();
    c.during(progress);
    moveTo(c.room, c.x);
    ASSERT_EQ(stage().getCurrentMapId(), c.room) << "the generated stage has the room";
    setStanding(c.standing);
    // Removes whatever the room has spawned first, so that enemyLeft alone decides whether an
    // enemy is there.
    clearEnemies();
    if (c.enemyLeft) {
        addEnemy();
    }
    if (c.beaten) {
        // The boss scenes place their boss on the first test.
        scene.isCleared();
        beatBoss();
    }
    EXPECT_EQ(scene.isCleared(), c.cleared);
    // -1 means that no label has been chosen.
    EXPECT_EQ(scene.nextLabel, c.cleared ? c.label : -1);
    // Checked for uncleared rows too: a refused clear must not open the next chapter, and a replay
    // keeps the flag it came with.
    EXPECT_EQ(progress.*c.flag, c.flagAfter);
}

// A chapter is a replay once the flag set by its own clear is there, which is the next chapter's:
// stage2 makes Stage1 a replay.
void stage2(PlayerData& p) { p.Stage2 = true; }
void stage5(PlayerData& p) { p.Stage5 = true; }
void stage6(PlayerData& p) { p.Stage6 = true; }
void stage7(PlayerData& p) { p.Stage7 = true; }
// One short of the three fragments: beating Stage6LastBoss then leads to 41 and leaves Stage7
// unset, where three fragments lead to 45 and set it.
void twoFragments(PlayerData& p) { p.Kakera1 = p.Kakera2 = true; }
void threeFragments(PlayerData& p) { p.Kakera1 = p.Kakera2 = p.Kakera3 = true; }
void kakera1(PlayerData& p) { p.Kakera1 = true; }
void kakera2(PlayerData& p) { p.Kakera2 = true; }
void kakera3(PlayerData& p) { p.Kakera3 = true; }
// Progress that StageS1 needs before it can be cleared; without it an empty room 13 is not enough.
void tenge(PlayerData& p) { p.RuziSkillJN = true; }

// These names stand for the three bool columns standing, beaten and enemyLeft, in that order, so
// that a row can be read without counting.
constexpr bool STAND = true;
constexpr bool MOVE = false;
constexpr bool BEATEN = true;
constexpr bool ALIVE = false;
constexpr bool ENEMY = true;
constexpr bool EMPTY = false;

// Neighbouring x values fix the edges of the goals for a standing player: Stage5 clears at 715 and
// not at 714, Stage6 at 50 and not at 49, Stage7 at 760 and not at 761. Reaching the goal of
// Stage5 or Stage6 leaves the next chapter's flag unset, because a boss scene still follows.
// Beating the boss in Stage5Boss sets Stage6, but after Stage6Boss the Stage7 flag still waits for
// Stage6LastBoss.
INSTANTIATE_TEST_SUITE_P(
    Scenes, StageSceneClearTest,
    ::testing::Values(
        ClearCase{"TrainingGoal", "NavigateScene", none, none, 7, 400, MOVE, ALIVE, ENEMY, true, 9, &PlayerData::Stage1, true},
        ClearCase{"TrainingElsewhere", "NavigateScene", none, none, 6, 400, STAND, ALIVE, EMPTY, false, 0, &PlayerData::Stage1, false},
        ClearCase{"Stage1Beaten", "Stage1", none, none, 13, 400, MOVE, BEATEN, EMPTY, true, 24, &PlayerData::Stage2, true},
        ClearCase{"Stage1BossRoomFirstTime", "Stage1", none, none, 13, 400, STAND, ALIVE, EMPTY, false, 0, &PlayerData::Stage2, false},
        ClearCase{"Stage1ReplayBossRoom", "Stage1", stage2, none, 13, 400, MOVE, ALIVE, ENEMY, true, 9, &PlayerData::Stage2, true},
        ClearCase{"Stage1ReplayOtherRoom", "Stage1", stage2, none, 12, 400, STAND, ALIVE, EMPTY, false, 0, &PlayerData::Stage2, true},
        ClearCase{"Stage2Beaten", "Stage2", none, none, 5, 400, MOVE, BEATEN, EMPTY, true, 25, &PlayerData::Stage3, true},
        ClearCase{"Stage3Beaten", "Stage3", none, none, 5, 400, MOVE, BEATEN, EMPTY, true, 26, &PlayerData::Stage4, true},
        ClearCase{"Stage4Beaten", "Stage4", none, none, 5, 400, MOVE, BEATEN, EMPTY, true, 27, &PlayerData::Stage5, true},
        ClearCase{"Stage4ReplayBossRoom", "Stage4", stage5, none, 17, 400, MOVE, ALIVE, EMPTY, true, 9, &PlayerData::Stage5, true},
        ClearCase{"Stage4ReplayRoom13", "Stage4", stage5, none, 13, 400, MOVE, ALIVE, EMPTY, false, 0, &PlayerData::Stage5, true},
        ClearCase{"Stage5Goal", "Stage5", none, none, 23, 715, STAND, ALIVE, EMPTY, true, 28, &PlayerData::Stage6, false},
        ClearCase{"Stage5ShortOfTheGoal", "Stage5", none, none, 23, 714, STAND, ALIVE, EMPTY, false, 0, &PlayerData::Stage6, false},
        ClearCase{"Stage5WalkingThrough", "Stage5", none, none, 23, 740, MOVE, ALIVE, EMPTY, false, 0, &PlayerData::Stage6, false},
        ClearCase{"Stage5Replay", "Stage5", stage6, none, 23, 100, MOVE, ALIVE, EMPTY, true, 9, &PlayerData::Stage6, true},
        ClearCase{"Stage5BossAlive", "Stage5Boss", none, none, 1, 400, STAND, ALIVE, EMPTY, false, 0, &PlayerData::Stage6, false},
        ClearCase{"Stage5BossBeaten", "Stage5Boss", none, none, 1, 400, MOVE, BEATEN, EMPTY, true, 29, &PlayerData::Stage6, true},
        ClearCase{"Stage6Goal", "Stage6", none, none, 15, 50, STAND, ALIVE, ENEMY, true, 30, &PlayerData::Stage7, false},
        ClearCase{"Stage6ShortOfTheGoal", "Stage6", none, none, 15, 49, STAND, ALIVE, EMPTY, false, 0, &PlayerData::Stage7, false},
        ClearCase{"Stage6Walking", "Stage6", none, none, 15, 300, MOVE, ALIVE, EMPTY, false, 0, &PlayerData::Stage7, false},
        ClearCase{"Stage6Replay", "Stage6", stage7, none, 15, 300, STAND, ALIVE, EMPTY, true, 9, &PlayerData::Stage7, true},
        ClearCase{"Stage6BossBeaten", "Stage6Boss", none, none, 1, 400, MOVE, BEATEN, EMPTY, true, 31, &PlayerData::Stage7, false},
        ClearCase{"Stage6LastTwoFragments", "Stage6LastBoss", twoFragments, none, 1, 400, MOVE, BEATEN, EMPTY, true, 41, &PlayerData::Stage7, false},
        ClearCase{"Stage6LastThreeFragments", "Stage6LastBoss", threeFragments, none, 1, 400, MOVE, BEATEN, EMPTY, true, 45, &PlayerData::Stage7, true},
        ClearCase{"Stage6LastAlive", "Stage6LastBoss", threeFragments, none, 1, 400, MOVE, ALIVE, EMPTY, false, 0, &PlayerData::Stage7, false},
        ClearCase{"Stage7Goal", "Stage7", none, none, 17, 760, STAND, ALIVE, EMPTY, true, 46, &PlayerData::Stage7, false},
        ClearCase{"Stage7RightOfTheGoal", "Stage7", none, none, 17, 761, STAND, ALIVE, EMPTY, false, 0, &PlayerData::Stage7, false},
        ClearCase{"Stage7BossBeaten", "Stage7Boss", none, none, 1, 400, MOVE, BEATEN, EMPTY, true, 48, &PlayerData::Stage7, false},
        ClearCase{"Stage7LastBeaten", "Stage7Last", none, none, 1, 400, MOVE, BEATEN, EMPTY, true, 50, &PlayerData::Stage7, false},
        ClearCase{"EX2FragmentPickedUp", "StageEX2", none, kakera1, 14, 400, MOVE, ALIVE, EMPTY, true, 34, &PlayerData::Kakera1, true},
        ClearCase{"EX2FragmentElsewhere", "StageEX2", none, kakera1, 13, 400, MOVE, ALIVE, EMPTY, false, 0, &PlayerData::Kakera1, true},
        ClearCase{"EX2WithoutFragment", "StageEX2", none, none, 14, 400, MOVE, BEATEN, EMPTY, false, 0, &PlayerData::Kakera1, false},
        ClearCase{"EX2Replay", "StageEX2", kakera1, none, 14, 400, MOVE, ALIVE, EMPTY, true, 9, &PlayerData::Kakera1, true},
        ClearCase{"EX3FragmentPickedUp", "StageEX3", none, kakera2, 16, 400, MOVE, ALIVE, EMPTY, true, 36, &PlayerData::Kakera2, true},
        ClearCase{"EX3Replay", "StageEX3", kakera2, none, 16, 400, MOVE, ALIVE, EMPTY, true, 9, &PlayerData::Kakera2, true},
        ClearCase{"EX4Beaten", "StageEX4", none, none, 5, 400, MOVE, BEATEN, EMPTY, true, 38, &PlayerData::Kakera3, true},
        ClearCase{"EX4ReplayBossRoom", "StageEX4", kakera3, none, 14, 400, MOVE, ALIVE, EMPTY, true, 9, &PlayerData::Kakera3, true},
        ClearCase{"EX4FirstTimeBossRoom", "StageEX4", none, none, 14, 400, MOVE, ALIVE, EMPTY, false, 0, &PlayerData::Kakera3, false},
        ClearCase{"S1Cleared", "StageS1", tenge, none, 13, 400, MOVE, ALIVE, EMPTY, true, 9, &PlayerData::RuziSkillJN, true},
        ClearCase{"S1EnemyLeft", "StageS1", tenge, none, 13, 400, MOVE, ALIVE, ENEMY, false, 0, &PlayerData::RuziSkillJN, true},
        ClearCase{"S1WithoutScroll", "StageS1", none, none, 13, 400, MOVE, ALIVE, EMPTY, false, 0, &PlayerData::RuziSkillJN, false},
        ClearCase{"S1OtherRoom", "StageS1", tenge, none, 12, 400, MOVE, ALIVE, EMPTY, false, 0, &PlayerData::RuziSkillJN, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
