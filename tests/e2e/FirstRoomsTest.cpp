#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "enemies/ordinary/MudMan.h"
#include "shell/menu/MenuScene.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/FrontEndPlayer.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/Recording.h"
#include "tests/support/Text.h"
#include "tools/runner/Controls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

using morva::action::ActionScene;
using morva::runner::Control;
using morva::test::Hold;
using morva::test::Moment;
namespace fs = std::filesystem;
namespace obj = morva::action::obj;
namespace stages = morva::action::stages;

namespace {

constexpr int kFrameLimit = 20000;
// The rooms a newcomer meets first; she has passed them once she comes into
// any other (room 4's floor drops into room 7, its right edge leads to 5).
constexpr int kLastFirstRoom = 4;
// How far in front of her body a plain slash reaches, and how far above or
// below her a foe may stand and still be in front of her.
constexpr int kSlashReach = 50;
constexpr int kLevelWith = 64;

// A careful player on the keys alone, as a newcomer plays a first stage: she
// walks right; when a foe comes within `watch` pixels ahead she stops and
// lets it come, for `patience` frames at most, then walks on to it; she
// slashes at whatever stands in front of her within reach. She never jumps,
// turns or dashes. What she sees is read from the world: a foe is what
// stands above the ground with life in it.
class CarefulPlayer {
public:
    CarefulPlayer(int watch, int patience) : watch_(watch), patience_(patience) {}

    Hold operator()(const ActionScene& stage, int frame)
    {
        const obj::ObjectManager& world = *stage.getObjectManager();
        const obj::CharaObject& me = *world.getPlayerChara();
        if (stage.stateFlags != ActionScene::ACTION_PLAY || stage.getStageData()->getShifter() != nullptr ||
            world.state != obj::STATE_PLAY || me.has(obj::MS_DEAD)) {
            return {};
        }
        std::optional<int> nearest;
        for (const auto& slot : world.activeEnemyList) {
            if (const std::optional<int> gap = gapTo(me, *slot.enemy); gap && (!nearest || *gap < *nearest)) {
                nearest = gap;
            }
        }
        if (nearest && *nearest < kSlashReach) {
            waited_ = 0;
            // A press is a push: the key up between two.
            if (frame - lastSlash_ >= 2) {
                lastSlash_ = frame;
                return morva::runner::holdOf({Control::Attack}, false);
            }
            return {};
        }
        if (nearest && *nearest < watch_ && waited_ < patience_) {
            ++waited_;
            return {};
        }
        if (!nearest || *nearest >= watch_) {
            waited_ = 0;
        }
        return morva::runner::holdOf({Control::Right}, false);
    }

private:
    // How far a foe's body lies in front of hers (below 0 when they meet);
    // none for one behind her, out of her level, beaten or under the ground.
    static std::optional<int> gapTo(const obj::CharaObject& me, const obj::enemy::Enemy& foe)
    {
        if (foe.hp <= 0 || foe.dead) {
            return std::nullopt;
        }
        if (const auto* mud = dynamic_cast<const obj::enemy::MudMan*>(&foe);
            mud != nullptr && mud->burrowState >= obj::enemy::MudMan::BURROW_SINKING) {
            return std::nullopt;
        }
        const obj::HitRect mine = me.getBodyRect();
        const obj::HitRect body = foe.getBodyRect();
        if (body.worldRight(0) <= mine.worldLeft(0) || body.worldBottom(0) < mine.worldTop(0) - kLevelWith ||
            body.worldTop(0) > mine.worldBottom(0) + kLevelWith) {
            return std::nullopt;
        }
        return body.worldLeft(0) - mine.worldRight(0);
    }

    int watch_;
    int patience_;
    int waited_ = 0;
    int lastSlash_ = -2;
};

struct CarefulCase {
    const char* name;
    int watch;
    int patience;
};

class StageOneFirstRooms : public morva::test::GameRun, public ::testing::WithParamInterface<CarefulCase> {};

// Chapter 1 on Normal from the chain's save after the training, played by a
// careful player who only walks and slashes: she passes its first rooms
// without a death. A foe that rises under her or strikes from afar just past
// a way in, or a pool she stands in to fight, would knock her back over the
// seam again and again or drown her there.
TEST_P(StageOneFirstRooms, ACarefulPlayerWhoWalksAndSlashesPassesThem)
{
    fs::copy_file(morva::test::chainPath("normal/1_new_game") + ".sav", root() / "data" / "morva1.sav",
                  fs::copy_options::overwrite_existing);
    morva::test::FrontEndPlayer front;
    front.menuItems = {morva::menu::MenuScene::ITEM_LOAD};
    front.mapGoals = {morva::test::FrontEndPlayer::MapGoal::EnterNode};
    front.nodes = {1};
    CarefulPlayer careful(GetParam().watch, GetParam().patience);
    int passedInto = -1;
    std::string death;
    int lastHp = 0;
    front.other = [&](const Moment& moment) -> Hold {
        Hold end;
        end.quit = true;
        const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
        if (moment.label != morva::LABEL_STAGE1 || stage == nullptr || stage->getObjectManager() == nullptr ||
            stage->getObjectManager()->getPlayerChara() == nullptr) {
            return {};
        }
        const obj::CharaObject& me = *stage->getObjectManager()->getPlayerChara();
        const int room = stages::currentRoom(*stage);
        if (me.has(obj::MS_DEAD)) {
            death = "room " + std::to_string(room) + " at x " + std::to_string(me.x) + " after " +
                    std::to_string(lastHp) + " HP";
            return end;
        }
        lastHp = me.hp > 0 ? me.hp : lastHp;
        if (room > kLastFirstRoom) {
            passedInto = room;
            return end;
        }
        return careful(*stage, moment.frame);
    };
    play([&](const Moment& moment) { return front(moment); }, kFrameLimit);

    EXPECT_EQ(death, "") << "she died";
    EXPECT_TRUE(passedInto == 5 || passedInto == 7) << "she came into room " << passedInto;
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Players, StageOneFirstRooms,
                         ::testing::Values(CarefulCase{"stopsCloseWaitsAWhile", 100, 120},
                                           CarefulCase{"stopsCloseWaitsLong", 100, 600},
                                           CarefulCase{"stopsEarlyWaitsAWhile", 200, 120},
                                           CarefulCase{"stopsEarlyWaitsLong", 200, 600}),
                         morva::test::RowName());

}  // namespace
