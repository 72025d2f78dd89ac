#include "action/obj/ObjectManager.h"
#include "action/obj/WorldFactories.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "action/stage/TileGrid.h"
#include "records/config/DifficultyLevel.h"
#include "records/config/SettingData.h"
#include "shell/scene/SceneTable.h"
#include "tests/e2e/common/GameRun.h"
#include "tools/runner/StageRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace morva {
// Names a stage row by its class in the test's messages.
void PrintTo(const SceneRow& row, std::ostream* out) { *out << row.className; }
}  // namespace morva

using morva::SceneRow;
using morva::action::ActionScene;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

constexpr int kStageFrames = 600;

struct Box {
    std::u16string caption;
    std::u16string text;
    bool operator<(const Box& other) const
    {
        return caption != other.caption ? caption < other.caption : text < other.text;
    }
};

// The boxes a stage may show, each at most once a visit. Every class is
// built, so no stage may show one; a row names its stage so that a stage
// missing from the scene table is told.
const Box kBossWithoutClass{u"ObjectManager::registBoss", u"存在しないボスIDが指定されましたにゃん。"};
const Box kBossNotPlaced{u"bjectManager::registBoss",
                         u"ボスがActionScene::create時に指定されていなかったため、作成されていません。"};

const std::map<std::string, std::vector<Box>>& allowedBoxes()
{
    static const std::map<std::string, std::vector<Box>> allowed{
        {"morva::action::NavigateScene", {}},
        {"morva::action::ActionSceneStageS1", {}},
        {"morva::action::ActionSceneStageEX2", {}},
        {"morva::action::ActionSceneStageEX3", {}},
        {"morva::action::ActionSceneStageEX4", {}},
        {"morva::action::ActionSceneStage1", {}},
        {"morva::action::ActionSceneStage2", {}},
        {"morva::action::ActionSceneStage3", {}},
        {"morva::action::ActionSceneStage4", {}},
        {"morva::action::ActionSceneStage5", {}},
        {"morva::action::ActionSceneStage5Boss", {}},
        {"morva::action::ActionSceneStage6", {}},
        {"morva::action::ActionSceneStage6Boss", {}},
        {"morva::action::ActionSceneStage6LastBoss", {}},
        {"morva::action::ActionSceneStage7", {}},
        {"morva::action::ActionSceneStage7Boss", {}},
        {"morva::action::ActionSceneStage7Last", {}},
    };
    return allowed;
}

std::vector<SceneRow> stageRows()
{
    std::vector<SceneRow> rows;
    for (const SceneRow& row : morva::SceneTable::rows()) {
        if (row.kind == morva::SceneKind::ActionStage) {
            rows.push_back(row);
        }
    }
    return rows;
}

std::string shortName(const std::string& className) { return className.substr(className.rfind(':') + 1); }

// What an enemy made as the stage makes it lacks of the pictures it draws
// with: the world has them only when its class was preloaded. The enemy is
// the test's own, made outside the world; the world's pictures are looked
// up, not asked for.
std::string missingPictures(const obj::ObjectManager& world, int32_t id)
{
    const int32_t level = world.settings != nullptr ? world.settings->getLevel() : morva::LEVEL_NORMAL;
    const std::unique_ptr<obj::enemy::Enemy> made = world.factories->enemies.at(id)(level);
    if (made == nullptr) {
        return "no enemy";
    }
    std::string missing;
    auto check = [&missing, &world](const char16_t* path, const char* pose) {
        if (path == nullptr || world.findTexture(kolt::KString(path)) == nullptr) {
            missing += std::string(missing.empty() ? "" : ", ") + pose;
        }
    };
    check(made->getStandImage(), "stand");
    check(made->getWalkImage(), "walk");
    check(made->getAttackImage(), "attack");
    return missing;
}

// The enemy numbers of every room's enemy grid.
std::set<int32_t> gridEnemies(const morva::action::stage::StageData& stage)
{
    std::set<int32_t> ids;
    for (const auto& map : stage.getMaps()) {
        const morva::action::stage::TileGrid* grid = map->getEnemy();
        for (int32_t c = 0; grid != nullptr && c < map->getColumns(); ++c) {
            for (int32_t r = 0; r < map->getRows(); ++r) {
                if (grid->contains(c, r) && grid->get(c, r) != 0 && grid->get(c, r) != -1) {
                    ids.insert(grid->get(c, r));
                }
            }
        }
    }
    return ids;
}

// A stage of the scene table as the first scene of the program's own list,
// on the generated data set with the program's registries: played for 600
// frames (or until it is left) by a runner who dashes right and fights.
class StageScenes : public morva::test::GameRun, public ::testing::WithParamInterface<SceneRow> {
protected:
    StageScenes() { firstLabel = GetParam().label; }

    // Every enemy its rooms place has its stand, walk and attack pictures
    // once the stage is created.
    void checkEnemyPictures(const ActionScene& stage)
    {
        const obj::ObjectManager& world = *stage.getObjectManager();
        EXPECT_TRUE(world.plainPictureReader) << "an enemy's sheets are read without a see-through colour";
        for (int32_t id : gridEnemies(*stage.getStageData())) {
            ASSERT_EQ(world.factories->enemies.count(id), 1u) << "enemy number " << id << " has no class";
            EXPECT_EQ(missingPictures(world, id), "") << "enemy number " << id;
        }
        for (const auto& slot : world.enemyList) {
            EXPECT_NE(slot.enemy->standAnimation->getPicture(), nullptr) << "an enemy of the start room";
        }
    }
};

TEST_P(StageScenes, PlaysShowingOnlyTheBoxesOfWhatIsStillToCome)
{
    const SceneRow& row = GetParam();
    const auto allowedRow = allowedBoxes().find(row.className);
    ASSERT_NE(allowedRow, allowedBoxes().end()) << "the allowed boxes do not list " << row.className;
    const std::vector<Box>& allowed = allowedRow->second;
    morva::runner::StageRunner runner(false, true);
    int stageFrames = 0;
    play(
        [&](const Moment& moment) {
            Hold hold;
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            if (moment.label != row.label || stage == nullptr || ++stageFrames > kStageFrames) {
                hold.quit = true;
                return hold;
            }
            if (moment.sceneFrames == 0) {
                checkEnemyPictures(*stage);
            }
            return stage->stateFlags == ActionScene::ACTION_PLAY ? runner(*stage) : hold;
        },
        kStageFrames + 100);

    std::map<Box, int> shown;
    for (const auto& record : run().boxRecorder().records()) {
        shown[Box{record.request.caption, record.request.text}] += 1;
    }
    for (const auto& [box, times] : shown) {
        const bool listed = std::find_if(allowed.begin(), allowed.end(), [&box](const Box& entry) {
                                return entry.caption == box.caption && entry.text == box.text;
                            }) != allowed.end();
        EXPECT_TRUE(listed) << kolt::KString(box.caption).toUtf8() << ": " << kolt::KString(box.text).toUtf8();
        EXPECT_EQ(times, 1) << kolt::KString(box.text).toUtf8() << " shown more than once in one visit";
    }
    EXPECT_GT(stageFrames, 60) << "the stage was played";
}

INSTANTIATE_TEST_SUITE_P(Table, StageScenes, ::testing::ValuesIn(stageRows()),
                         [](const ::testing::TestParamInfo<SceneRow>& info) {
                             return shortName(info.param.className);
                         });

}  // namespace
