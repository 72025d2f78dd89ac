#include "action/cmp/hud/IHudGauge.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/AsibaCode.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "enemies/bosses/HartonSister.h"
#include "enemies/bosses/Melfy.h"
#include "enemies/bosses/Milfy.h"
#include "enemies/bosses/ShadowMelfy.h"
#include "enemies/bosses/ShadowMilfy.h"
#include "shell/menu/MenuScene.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/GamePlayer.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/LinkReplay.h"
#include "tests/e2e/common/Recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::test::Hold;
using morva::test::Moment;
using MapGoal = morva::test::FrontEndPlayer::MapGoal;
namespace fs = std::filesystem;
namespace obj = morva::action::obj;
namespace stages = morva::action::stages;

namespace {

constexpr int kBossRoom = 13;

bool listed(const obj::ObjectManager& world, const void* enemy)
{
    auto same = [enemy](const obj::ObjectManager::EnemySlot& slot) { return slot.enemy == enemy; };
    return std::any_of(world.enemyList.begin(), world.enemyList.end(), same) ||
           std::any_of(world.activeEnemyList.begin(), world.activeEnemyList.end(), same);
}

bool picturesLoaded(const obj::Melfy& melfy, const obj::Milfy& milfy)
{
    return melfy.slashSpark != nullptr && melfy.waterSpark != nullptr && melfy.crossWaterSpark != nullptr &&
           melfy.smallCrossWaterSpark != nullptr && melfy.scytheAnimation != nullptr &&
           melfy.throwAnimation != nullptr && melfy.iceSpikeAnimation != nullptr && melfy.snowAnimation != nullptr &&
           melfy.freeze1Animation != nullptr && melfy.freeze3Animation != nullptr &&
           milfy.icicleAnimation != nullptr && milfy.iceSpikeAnimation != nullptr &&
           milfy.scytheAnimation != nullptr && milfy.throwAnimation != nullptr && melfy.magicCircle != nullptr &&
           milfy.auraAnimation != nullptr && melfy.deadAnimation != nullptr && milfy.magicAnimation != nullptr;
}

class TwinSisters : public morva::test::GameRun {};

class TwinSistersInPlay : public morva::test::LinkReplay {};

// Chapter 2 as the chain's player played it, watched over the replay of its
// keys: in the boss room the talk shuts it, both sisters fight under one
// gauge of their summed HP and are beaten by play, the group goes once both
// have left the lists, and the story goes on to the sisters' scene.
TEST_F(TwinSistersInPlay, BothSistersAreBeatenUnderOneGaugeAndTheStoryGoesOn)
{
    const obj::HartonSister* group = nullptr;
    const obj::Melfy* melfy = nullptr;
    const obj::Milfy* milfy = nullptr;
    int gaugeMaximum = -1;
    int summedHp = -1;
    bool oneGauge = true;
    bool leftTheListsFirst = false;
    bool groupGone = false;
    bool talked = false;
    bool loaded = false;
    bool filled = false;
    std::vector<int> fill;  // the gauge's value while it fills the first time
    int afterLabel = -1;
    bool inStage = false;

    const std::optional<std::string> moved = replay("3_stage2", [&](const Moment& moment) {
        if (moment.label != morva::LABEL_STAGE2) {
            if (inStage && afterLabel < 0) {
                afterLabel = moment.label;
            }
            return;
        }
        inStage = true;
        const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
        const obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
        if (world == nullptr || world->getPlayerChara() == nullptr || !stages::isInRoom(*stage, kBossRoom)) {
            return;
        }
        talked = talked || (stage->stateFlags & ActionScene::ACTION_TALK) != 0;
        const auto* sisters = dynamic_cast<const obj::HartonSister*>(world->multiBoss.get());
        if (sisters == nullptr) {
            if (group != nullptr && !groupGone) {
                // Only the addresses are compared: the members went with the group.
                leftTheListsFirst = !listed(*world, melfy) && !listed(*world, milfy);
                groupGone = true;
            }
            return;
        }
        if (sisters != group) {
            // A restart after the heroine fell places the sisters again.
            group = sisters;
            melfy = group->melfy;
            milfy = group->milfy;
            loaded = loaded || picturesLoaded(*melfy, *milfy);
        }
        const auto* frame = stage->getBossGaugeFrame();
        if (!filled && frame->isVisible() && summedHp < 0) {
            summedHp = world->getBossHp();
        }
        if (!filled && frame->isVisible() && frame->isFilling()) {
            fill.push_back(stage->getBossGauge()->getValue());
        }
        if (!filled && frame->isVisible() && !frame->isFilling()) {
            gaugeMaximum = stage->getBossGauge()->getMaximum();
            filled = true;
        }
        if (listed(*world, melfy) || listed(*world, milfy)) {
            oneGauge = oneGauge && world->getBossHp() == melfy->hp + milfy->hp;
        }
    }, [&] { return afterLabel >= 0; });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    ASSERT_NE(group, nullptr) << "the player reached the boss room";
    EXPECT_TRUE(talked) << "the boss room's talk";
    EXPECT_TRUE(loaded) << "every picture record of both sisters";
    EXPECT_EQ(gaugeMaximum, 2000) << "one gauge over both sisters' HP";
    EXPECT_EQ(summedHp, 2000) << "both sisters' HP as the gauge shows";
    // The gauge fills by a 50th of the total a frame.
    std::vector<int> steps;
    for (size_t i = 1; i < fill.size(); ++i) {
        if (fill[i] != fill[i - 1]) {
            steps.push_back(fill[i] - fill[i - 1]);
        }
    }
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), 40);
    EXPECT_LE(*std::max_element(steps.begin(), steps.end()), 40);
    EXPECT_TRUE(oneGauge);
    EXPECT_TRUE(groupGone);
    EXPECT_TRUE(leftTheListsFirst);
    EXPECT_EQ(afterLabel, morva::LABEL_MELFY_MILFY);
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

// Chapter 6 as the chain's player played it, watched over the replay of
// its keys: as she comes into room 5 the stage spawns both shadow twins,
// each linked to the other, drawn with the pictures their classes preloaded.
TEST_F(TwinSistersInPlay, StageSixsFifthRoomHoldsBothShadowTwinsLinked)
{
    constexpr int kShadowRoom = 5;
    bool checked = false;
    bool linked = false;
    std::pair<int, int> spawned;
    const obj::ShadowMelfy* melfy = nullptr;
    const obj::ShadowMilfy* milfy = nullptr;
    bool pictures = false;

    const std::optional<std::string> moved = replay("7_stage6", [&](const Moment& moment) {
        const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
        if (moment.label != morva::LABEL_STAGE6 || checked || stage == nullptr) {
            return;
        }
        const obj::ObjectManager* world = stage->getObjectManager();
        if (world == nullptr || world->getPlayerChara() == nullptr || stage->stateFlags != ActionScene::ACTION_PLAY ||
            !stages::isInRoom(*stage, kShadowRoom) || stage->getStageData()->getShifter() != nullptr) {
            return;
        }
        for (const auto* list : {&world->enemyList, &world->activeEnemyList}) {
            for (const auto& slot : *list) {
                melfy = melfy != nullptr ? melfy : dynamic_cast<const obj::ShadowMelfy*>(slot.enemy);
                milfy = milfy != nullptr ? milfy : dynamic_cast<const obj::ShadowMilfy*>(slot.enemy);
            }
        }
        checked = true;
        if (melfy != nullptr && milfy != nullptr) {
            linked = melfy->sister.get() == milfy && milfy->sister.get() == melfy;
            spawned = {melfy->x, milfy->x};
            pictures = melfy->standAnimation->getPicture() != nullptr &&
                       milfy->standAnimation->getPicture() != nullptr && melfy->throwAnimation != nullptr &&
                       milfy->iceSpikeAnimation != nullptr && melfy->magicCircle != nullptr &&
                       milfy->magicCircle != nullptr;
        }
    }, [&] { return checked; });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    EXPECT_TRUE(checked) << "the player reached room 5";
    ASSERT_NE(melfy, nullptr);
    ASSERT_NE(milfy, nullptr);
    EXPECT_TRUE(linked) << "each twin linked to the other";
    EXPECT_EQ(spawned, (std::pair{350, 400})) << "where they were spawned";
    EXPECT_TRUE(pictures) << "the preloaded pictures";
}

}  // namespace

namespace {

// How deep a body may reach into a wall it leans on or the ground it
// stands on, in pixels.
constexpr int kTouch = 2;

// The deepest a character's body reaches into the room's solid cells.
int depthInWalls(const morva::action::stage::StageMap& room, const obj::CharaObject& chara)
{
    const obj::HitRect body = chara.getBodyRect();
    const int left = body.worldLeft(0);
    const int right = body.worldRight(0);
    const int top = body.worldTop(0);
    const int bottom = body.worldBottom(0);
    const int tile = room.getTileWidth();
    int deepest = 0;
    for (int row = std::max(0, top / tile); row * tile < bottom; ++row) {
        for (int column = std::max(0, left / tile); column * tile < right; ++column) {
            if (room.cell(column, row) != morva::action::stage::ASIBA_SOLID) {
                continue;
            }
            const int across = std::min(right, (column + 1) * tile) - std::max(left, column * tile);
            const int down = std::min(bottom, (row + 1) * tile) - std::max(top, row * tile);
            deepest = std::max(deepest, std::min(across, down));
        }
    }
    return deepest;
}

// Chapter 6 as the chain's player played it, watched over the replay of
// its keys: in room 5 the shadow twins go their round of the room, walking,
// leaping and landing, while she fights them; neither ever stands inside a
// wall of the room. Her blows knock a twin back as far as the wall at the
// round's left end, and a twin's leap from there passes under the foot of
// the door's wall; the test below watches their round with the heroine
// standing still.
TEST_F(TwinSistersInPlay, TheShadowTwinsRoundOfRoomFiveStaysInTheOpen)
{
    constexpr int kShadowRoom = 5;
    constexpr int kWatchedFrames = 600;
    int watched = 0;
    bool wentOn = false;
    int deepest = 0;
    std::string where;
    int leftmost = 100000, rightmost = -1, highest = 100000, lowest = -1;

    const std::optional<std::string> moved = replay("7_stage6", [&](const Moment& moment) {
        const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
        if (moment.label != morva::LABEL_STAGE6 || stage == nullptr) {
            wentOn = watched > 0;
            return;
        }
        const obj::ObjectManager* world = stage->getObjectManager();
        if (world == nullptr || world->getPlayerChara() == nullptr || stage->stateFlags != ActionScene::ACTION_PLAY ||
            stage->getStageData()->getShifter() != nullptr) {
            return;
        }
        if (!stages::isInRoom(*stage, kShadowRoom)) {
            wentOn = watched > 0;
            return;
        }
        ++watched;
        for (const auto* list : {&world->enemyList, &world->activeEnemyList}) {
            for (const auto& slot : *list) {
                const obj::enemy::Enemy& twin = *slot.enemy;
                if (twin.hp <= 0) {
                    continue;
                }
                const obj::HitRect body = twin.getBodyRect();
                leftmost = std::min(leftmost, body.worldLeft(0));
                rightmost = std::max(rightmost, body.worldRight(0));
                highest = std::min(highest, body.worldTop(0));
                lowest = std::max(lowest, body.worldBottom(0));
                if (const int depth = depthInWalls(*stage->getStageData()->currentMap(), twin); depth > deepest) {
                    deepest = depth;
                    where = std::to_string(twin.x) + "," + std::to_string(twin.y) + " on frame " +
                            std::to_string(moment.frame);
                }
            }
        }
    }, [&] { return wentOn; });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    EXPECT_GT(watched, kWatchedFrames) << "the fight of room 5";
    EXPECT_LE(deepest, kTouch) << "a twin stood " << deepest << " pixels inside a wall at " << where
                               << "; their round spans x " << leftmost << ".." << rightmost << ", y " << highest
                               << ".." << lowest;
}

// Chapter 6 from the normal run's save before it, played by the chain's
// test player up to room 5: there she stands where she came in while the
// shadow twins go their round of the room, walking left, leaping right and
// landing, over and over; neither ever stands inside a wall of the room.
TEST_F(TwinSisters, TheShadowTwinsRoundOfRoomFiveStaysInTheOpen)
{
    fs::copy_file(morva::test::chainPath("normal/6_stage5") + ".sav", root() / "data" / "morva1.sav",
                  fs::copy_options::overwrite_existing);
    constexpr int kShadowRoom = 5;
    constexpr int kWatchedFrames = 1200;
    morva::test::GamePlayer player;
    player.plans = morva::test::stagePlans();
    player.front.readStory = true;
    player.front.menuItems = {morva::menu::MenuScene::ITEM_LOAD};
    player.front.mapGoals = {MapGoal::EnterNode, MapGoal::Stay};
    player.front.nodes = {6};
    bool arrived = false;
    int watched = 0;
    int deepest = 0;
    std::string where;
    int leftmost = 100000, rightmost = -1, highest = 100000, lowest = -1;

    play(
        [&](const Moment& moment) -> Hold {
            Hold end;
            end.quit = true;
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            if (watched >= kWatchedFrames || (arrived && moment.label != morva::LABEL_STAGE6)) {
                return end;
            }
            const obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            arrived = arrived || (moment.label == morva::LABEL_STAGE6 && world != nullptr &&
                                  world->getPlayerChara() != nullptr && stages::isInRoom(*stage, kShadowRoom) &&
                                  stage->getStageData()->getShifter() == nullptr);
            if (!arrived) {
                return player(moment);
            }
            if (stage->stateFlags != ActionScene::ACTION_PLAY || !stages::isInRoom(*stage, kShadowRoom)) {
                return watched > 0 ? end : Hold{};
            }
            ++watched;
            for (const auto* list : {&world->enemyList, &world->activeEnemyList}) {
                for (const auto& slot : *list) {
                    const obj::enemy::Enemy& twin = *slot.enemy;
                    if (twin.hp <= 0) {
                        continue;
                    }
                    const obj::HitRect body = twin.getBodyRect();
                    leftmost = std::min(leftmost, body.worldLeft(0));
                    rightmost = std::max(rightmost, body.worldRight(0));
                    highest = std::min(highest, body.worldTop(0));
                    lowest = std::max(lowest, body.worldBottom(0));
                    if (const int depth = depthInWalls(*stage->getStageData()->currentMap(), twin); depth > deepest) {
                        deepest = depth;
                        where = std::to_string(twin.x) + "," + std::to_string(twin.y) + " on frame " +
                                std::to_string(watched);
                    }
                }
            }
            return Hold{};
        },
        20000);

    EXPECT_GT(watched, kWatchedFrames / 2) << "the heroine stood in room 5";
    EXPECT_LE(deepest, kTouch) << "a twin stood " << deepest << " pixels inside a wall at " << where
                               << "; their round spans x " << leftmost << ".." << rightmost << ", y " << highest
                               << ".." << lowest;
}

}  // namespace
