/*
 * Feeds a recorded link of keys to the game and samples the live object world at each moment the
 * replay reports, without steering it. The callback follows the scene label to tell entering the
 * garden from clearing it, then notes the room in which a trap was seen working. The expectations
 * run after the replay has returned, on the flags and room sets it gathered.
 */
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "enemies/attacks/Trap1.h"
#include "enemies/ordinary/DummyFlower.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/LinkReplay.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

class GardenTraps : public morva::test::LinkReplay {};

// The herb garden's traps as the true run's player met them, watched over
// the replay of its keys: the flower of the second room wakes as she comes,
// the turret of the fifth fires while she passes, and the garden clears.
TEST_F(GardenTraps, APlayerPassesAWakingFlowerAndAFiringTurretAndTheGardenClears)
{
    // Sets rather than counters, since a woken flower or a shot can be seen over many moments in
    // one room; count(room) is then 0 or 1.
    std::set<int32_t> roomsWithAWokenFlower;
    std::set<int32_t> roomsWithAShot;
    bool inGarden = false;
    bool cleared = false;
    const std::optional<std::string> moved =
        replay(morva::test::chainLink("true", "1_garden"), [&](const Moment& moment) {
            if (moment.label == morva::LABEL_STAGE_S1) {
                // The stage select counts as a clear only once the garden has been seen, so a
                // visit to it beforehand leaves the flag down. This must come before the early
                // return below, which drops moments with another label.
                inGarden = true;
            } else if (inGarden && moment.label == morva::LABEL_STAGE_SELECT) {
                cleared = true;
            }
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            const obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (moment.label != morva::LABEL_STAGE_S1 || world == nullptr) {
                return;
            }
            // A world that is not null implies a stage that is not null, so the dereference holds
            // here.
            const int32_t room = morva::action::stages::currentRoom(*stage);
            for (const auto& slot : world->activeEnemyList) {
                // The cast yields null for other enemies and for an empty slot alike.
                const auto* flower = dynamic_cast<const obj::enemy::DummyFlower*>(slot.enemy);
                if (flower != nullptr && flower->noticed) {
                    roomsWithAWokenFlower.insert(room);
                }
            }
            for (const auto& attack : world->enemyAttackList) {
                if (dynamic_cast<const obj::attack::trap::Trap1*>(attack.get()) != nullptr) {
                    roomsWithAShot.insert(room);
                }
            }
        }, [&] { return cleared; });
    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    // Only rooms 2 and 5 are asked about; traps seen working in other rooms do not fail the test.
    EXPECT_EQ(roomsWithAWokenFlower.count(2), 1u);
    EXPECT_EQ(roomsWithAShot.count(5), 1u);
    EXPECT_TRUE(cleared) << "the garden was not cleared";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
