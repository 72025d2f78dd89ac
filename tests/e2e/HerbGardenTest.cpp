#include "action/obj/ObjectHandle.h"
#include "action/obj/ObjectIds.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/SpecialItem.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "enemies/ordinary/MudManTypeS.h"
#include "player/characters/Ruzi.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Controls.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/StageRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using morva::action::ActionScene;
using morva::test::Control;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 8000;
constexpr int kStartFrames = 150;
constexpr int kGoalRoom = 13;
constexpr int kSlashReach = 70;
// The keeper's hit points when the heroine closes in: a few slashes.
constexpr int kKeeperHp = 30;
constexpr int kNearFoe = 200;

obj::enemy::MudManTypeS* keeperOf(const obj::ObjectManager& world)
{
    for (const auto* list : {&world.activeEnemyList, &world.enemyList}) {
        for (const auto& slot : *list) {
            if (auto* keeper = dynamic_cast<obj::enemy::MudManTypeS*>(slot.enemy)) {
                return keeper;
            }
        }
    }
    return nullptr;
}

const obj::Item* scrollIn(const obj::ObjectManager& world)
{
    for (const obj::Item* item : world.specialItemList) {
        if (item->code == obj::ITEM_TENGE_NO_SHO) {
            return item;
        }
    }
    return nullptr;
}

// The foes on the way to the last room go down to one hit point as the
// heroine comes near: her first slash still kills them as in play.
void shortenFightsNear(obj::ObjectManager& world, const obj::CharaObject& me)
{
    for (const auto& slot : world.activeEnemyList) {
        if (slot.enemy->hp > 1 && std::abs(slot.enemy->x - me.x) < kNearFoe) {
            slot.enemy->hp = 1;
        }
    }
}

// The herb garden on the generated set with the program's registries: the
// heroine runs and fights her way to the last room, beats the mud man that
// keeps it, takes the scroll it leaves, and the garden clears.
class HerbGarden : public morva::test::GameRun {
protected:
    HerbGarden() { firstLabel = morva::LABEL_STAGE_S1; }
    Hold holding(std::vector<Control> controls) const { return morva::test::holdOf(controls, false); }
};

TEST_F(HerbGarden, TheKeeperLeavesTheScrollTheHeroineTakesItAndTheGardenClears)
{
    enum class Phase { Run, Fight, Take, Cleared };
    Phase phase = Phase::Run;
    morva::test::StageRunner runner(false, true);
    obj::ObjectHandle<obj::enemy::Enemy> keeper;
    bool keeperDied = false;
    bool scrollDropped = false;
    bool slashing = false;
    int lastScrollX = 0;
    bool taken = false;

    play(
        [&](const Moment& moment) -> Hold {
            if (moment.label != morva::LABEL_STAGE_S1) {
                if (phase != Phase::Run && moment.label == morva::LABEL_STAGE_SELECT) {
                    phase = Phase::Cleared;
                    Hold end;
                    end.quit = true;
                    return end;
                }
                return Hold{};
            }
            auto* stage = dynamic_cast<ActionScene*>(moment.scene);
            obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            auto* ruzi = world != nullptr ? dynamic_cast<obj::Ruzi*>(world->getPlayerChara()) : nullptr;
            if (ruzi == nullptr || moment.sceneFrames < kStartFrames || stage->getStageData() == nullptr) {
                return Hold{};
            }
            const auto* room = stage->getStageData()->currentMap();
            if (phase == Phase::Run) {
                if (room == nullptr || room->getMapId() != kGoalRoom) {
                    shortenFightsNear(*world, *ruzi);
                    return runner(*stage);
                }
                phase = Phase::Fight;
            }
            if (phase == Phase::Fight) {
                if (keeper.get() == nullptr && !keeperDied) {
                    keeper = keeperOf(*world);
                    if (keeper.get() == nullptr) {
                        return Hold{};
                    }
                }
                obj::enemy::Enemy* foe = keeper.get();
                if (foe == nullptr || foe->dead) {
                    keeperDied = true;
                    if (const obj::Item* scroll = scrollIn(*world)) {
                        scrollDropped = true;
                        lastScrollX = scroll->x;
                    }
                    phase = Phase::Take;
                    return Hold{};
                }
                // A long fight shortened: the last slashes still kill it.
                if (foe->hp > kKeeperHp) {
                    foe->hp = kKeeperHp;
                }
                const int dx = foe->x - ruzi->x;
                if (std::abs(dx) > kSlashReach || (dx > 0) != ruzi->facingRight) {
                    return holding({dx > 0 ? Control::Right : Control::Left});
                }
                slashing = !slashing;
                return slashing ? holding({Control::Attack}) : Hold{};
            }
            // Take: walk onto the scroll until it is picked up.
            taken = taken || (progress != nullptr && progress->RuziSkillJN);
            if (const obj::Item* scroll = scrollIn(*world)) {
                scrollDropped = true;
                lastScrollX = scroll->x;
                const int dx = scroll->x - ruzi->x;
                return std::abs(dx) < 4 ? Hold{} : holding({dx > 0 ? Control::Right : Control::Left});
            }
            return Hold{};
        },
        kFrameLimit);

    EXPECT_TRUE(keeperDied) << "the keeper of room 13 was beaten";
    EXPECT_TRUE(scrollDropped) << "it left the tenge scroll";
    EXPECT_GT(lastScrollX, 0);
    EXPECT_TRUE(taken) << "the heroine holds the scroll";
    EXPECT_EQ(phase, Phase::Cleared) << "the garden cleared into the stage select";
    EXPECT_TRUE(run().boxRecorder().records().empty());
}

}  // namespace
