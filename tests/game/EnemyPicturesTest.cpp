#include "action/obj/ObjectManager.h"
#include "action/obj/WorldFactories.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "action/stage/TileGrid.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/excp/Exception.h"
#include "classlib/security/DataFileKey.h"
#include "classlib/sound/SoundManager.h"
#include "enemies/ordinary/Slime1.h"
#include "enemies/ordinary/Slime2.h"
#include "enemies/ordinary/SlimeRed.h"
#include "enemies/ordinary/SlimeYellow.h"
#include "game/GameRegistries.h"
#include "game/WholeGame.h"
#include "shell/config/DifficultyLevel.h"
#include "shell/config/SettingData.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneTable.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/DataSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

namespace obj = morva::action::obj;
namespace enemy = morva::action::obj::enemy;

// The enemy classes built so far, in the order a stage preloads them; a new
// class takes its place in the game's order.
const std::vector<std::string>& preloadOrder()
{
    static const std::vector<std::string> order{typeid(enemy::Slime1).name(), typeid(enemy::Slime2).name(),
                                                typeid(enemy::SlimeYellow).name(), typeid(enemy::SlimeRed).name()};
    return order;
}

std::string classOf(const obj::WorldFactories::EnemyMaker& maker)
{
    const std::unique_ptr<enemy::Enemy> made = maker(morva::LEVEL_NORMAL);
    return typeid(*made).name();
}

class ProgramEnemies : public morva::test::ScratchFolder {
protected:
    morva::game::GameRegistries registries;
};

// A class registered without its preload spawns without pictures: the
// world finds none in its texture map.
TEST_F(ProgramEnemies, EveryRegisteredClassPreloadsOnceInTheGamesOrder)
{
    const obj::WorldFactories& world = registries.world();
    std::vector<std::string> preloaded;
    for (const auto& maker : world.preloads) {
        preloaded.push_back(classOf(maker));
    }
    EXPECT_EQ(preloaded, preloadOrder());
    for (const auto& [id, maker] : world.enemies) {
        EXPECT_EQ(std::count(preloaded.begin(), preloaded.end(), classOf(maker)), 1) << "enemy number " << id;
    }
}

// Every action stage of the scene table entered as the game enters it,
// over the whole generated data set and the program's registries.
class ProgramStages : public morva::test::ScratchFolder {
protected:
    ProgramStages()
    {
        kolt::security::registerDataFileKeys();
        morva::datagen::DataSetOptions options;
        options.systemFont = false;
        morva::datagen::generateDataSet(".", options);
        device = morva::test::makeDevice(headless().graphicsBackend());
        sounds.createAudio(nullptr);
        control.setDevice(device.get());
        control.setSoundManager(&sounds);
        for (morva::SceneEntry& entry : game.buildScenes({control, settings, progress})) {
            control.add(entry.scene.release(), entry.label);
        }
    }

    // Outlives the scenes, which keep pointers to its makers and records.
    morva::game::WholeGame game;
    morva::config::SettingData settings;
    morva::action::data::PlayerData progress;
    std::unique_ptr<platform::gfx::Device> device;
    kolt::sound::SoundManager sounds;
    kolt::dxt::SceneControl control;
};

// What a spawned enemy is missing of the pictures it is drawn with.
std::string missingPictures(const enemy::Enemy& made)
{
    std::string missing;
    auto check = [&missing](const std::unique_ptr<obj::Animation>& animation, const char* pose) {
        if (animation == nullptr || animation->getPicture() == nullptr) {
            missing += std::string(missing.empty() ? "" : ", ") + pose;
        }
    };
    check(made.standAnimation, "stand");
    check(made.walkAnimation, "walk");
    check(made.attackAnimation, "attack");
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

TEST_F(ProgramStages, EveryGridEnemyOfEveryStageHasItsStandWalkAndAttackPictures)
{
    int stagesSeen = 0;
    std::set<int32_t> idsSeen;
    for (const morva::SceneRow& row : morva::SceneTable::rows()) {
        if (row.kind != morva::SceneKind::ActionStage) {
            continue;
        }
        SCOPED_TRACE("label " + std::to_string(row.label) + " " + row.className);
        try {
            control.callScene(row.label);
        } catch (const kolt::excp::Exception&) {
            // A stage whose partner has no class yet cannot be created; its
            // refusal is the stage scenes' run's to check.
            continue;
        }
        auto* stage = dynamic_cast<morva::action::ActionScene*>(control.getNowScene());
        ASSERT_NE(stage, nullptr);
        obj::ObjectManager& world = *stage->getObjectManager();
        ++stagesSeen;
        for (const auto& slot : world.enemyList) {
            EXPECT_EQ(missingPictures(*slot.enemy), "") << "an enemy of the start room";
        }
        for (int32_t id : gridEnemies(*stage->getStageData())) {
            idsSeen.insert(id);
            ASSERT_EQ(world.factories->enemies.count(id), 1u) << "enemy number " << id << " has no class";
            const enemy::Enemy* made = world.spawnEnemy(id, 100, 100);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(missingPictures(*made), "") << "enemy number " << id;
        }
    }
    EXPECT_GE(stagesSeen, 14);
    EXPECT_EQ(idsSeen.size(), game.registries().world().enemies.size()) << "the rooms place every class";
}

}  // namespace
