/*
 * Replays the recorded keys of chapter 6 once per table row and looks at a single frame: the first
 * one where play runs in the row's room. The per-frame callback copies what it finds into the
 * test's locals, and the stop condition then ends the replay. The expectations run only
 * afterwards, on those copies.
 */
#include "action/obj/Boss.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "enemies/bosses/ShadowIrene.h"
#include "enemies/bosses/ShadowRenis.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/LinkReplay.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

using morva::action::ActionScene;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

struct ShadowRoom {
    const char* name;
    int room;
    // Points at a typeid result, which lives as long as the program, so the rows can hold it
    // safely.
    const std::type_info* shadow;
};

class ShadowRooms : public morva::test::LinkReplay, public ::testing::WithParamInterface<ShadowRoom> {};

// Chapter 6 as the chain's player played it, watched over the replay of its
// keys: as she comes into the room the stage spawns its shadow, drawn with
// the pictures its class preloaded.
TEST_P(ShadowRooms, TheStageSpawnsTheRoomsShadowWithItsPictures)
{
    const int shadowRoom = GetParam().room;
    bool checked = false;
    // Outside the callback this is only compared with null; position and pictures are copied while
    // the stage is still there to read.
    const obj::enemy::Enemy* shadow = nullptr;
    int spawnedX = 0;
    bool pictures = false;

    const std::optional<std::string> moved = replay("7_stage6", [&](const Moment& moment) {
        const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
        if (moment.label != morva::LABEL_STAGE6 || checked || stage == nullptr) {
            return;
        }
        const obj::ObjectManager* world = stage->getObjectManager();
        // A frame in the middle of a room change is passed over, and a later one is tried.
        if (world == nullptr || world->getPlayerChara() == nullptr || stage->stateFlags != ActionScene::ACTION_PLAY ||
            !morva::action::stages::isInRoom(*stage, shadowRoom) || stage->getStageData()->getShifter() != nullptr) {
            return;
        }
        for (const auto* list : {&world->enemyList, &world->activeEnemyList}) {
            for (const auto& slot : *list) {
                // Matches the exact class, so an object of a derived class would not count. The
                // null test must come first, since typeid on a dereferenced null pointer throws.
                if (slot.enemy != nullptr && typeid(*slot.enemy) == *GetParam().shadow) {
                    shadow = slot.enemy;
                }
            }
        }
        // Set even when no shadow was found, so a missing one fails below instead of being sought
        // in later frames.
        checked = true;
        if (shadow != nullptr) {
            spawnedX = shadow->x;
            pictures = shadow->standAnimation != nullptr && shadow->standAnimation->getPicture() != nullptr &&
                       shadow->attackAnimation != nullptr && shadow->magicCircle != nullptr;
        }
    }, [&] { return checked; });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    EXPECT_TRUE(checked) << "the player reached room " << shadowRoom;
    ASSERT_NE(shadow, nullptr);
    // Passes from 636 to 836.
    EXPECT_NEAR(spawnedX, 736, 100) << "near where it was spawned";
    EXPECT_TRUE(pictures) << "the preloaded pictures";
}

INSTANTIATE_TEST_SUITE_P(Rooms, ShadowRooms,
                         ::testing::Values(ShadowRoom{"renis", 3, &typeid(obj::ShadowRenis)},
                                           ShadowRoom{"irene", 7, &typeid(obj::ShadowIrene)}),
                         morva::test::RowName());

}  // namespace
