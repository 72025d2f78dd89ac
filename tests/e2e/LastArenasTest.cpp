#include "action/obj/Boss.h"
#include "action/obj/IWorldPartner.h"
#include "action/obj/ObjectIds.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "enemies/bosses/Grachia.h"
#include "game/GameRegistries.h"
#include "player/characters/Ruzi.h"
#include "player/partners/PartnerArmnada.h"
#include "player/partners/PartnerRuzi.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/ArenaFight.h"
#include "tests/e2e/common/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

using morva::action::ActionScene;
using morva::test::Control;
using morva::test::Hold;
using morva::test::Moment;
using morva::test::standingBoss;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 12000;
// What a fight is shortened to: the boss's last hits, as in play.
constexpr int32_t kLowHp = 1;
// The boss fights this long before its HP is lowered.
constexpr int kFightFrames = 400;
// She calls her partner once, this long into the fight.
constexpr int kCallFrame = 30;

struct Arena {
    const char* name;
    int firstLabel;
    int storyLabel;
    int32_t bossId;
    std::function<bool(const obj::IWorldPartner&)> partnerIsTheStages;
};

// The two fights of chapter 7's end on the generated set, in the program's
// world: the heroine starts at the right, the boss stands at the left and
// leaps about the room, so she goes after it wherever it is (a player of the
// test's own, not the runner, who keeps to the right), calls her partner
// once and slashes until the boss falls and the story goes on.
class LastArenas : public morva::test::ArenaFight, public ::testing::WithParamInterface<Arena> {
protected:
    LastArenas()
    {
        firstLabel = GetParam().firstLabel;
        prepareProgress = [](morva::action::data::PlayerData& progress) {
            progress.Stage1 = progress.Stage2 = progress.Stage3 = progress.Stage4 = progress.Stage5 = true;
            progress.Stage6 = progress.Stage7 = true;
            progress.RuziSkillN = progress.RuziSkillJN = true;
        };
    }
};

TEST_P(LastArenas, TheBossFightsIsBeatenWithThePartnersHelpAndTheStoryGoesOn)
{
    const Arena& arena = GetParam();
    {
        const morva::game::GameRegistries registries;
        ASSERT_EQ(registries.world().bosses.count(arena.bossId), 1u) << "boss number " << arena.bossId << " has no class";
    }
    bool stood = false;
    bool partnered = false;
    bool called = false;
    bool lowered = false;
    bool beaten = false;
    bool leapt = false;
    int bossFrames = 0;
    play(
        [&](const Moment& moment) -> Hold {
            if (moment.label == arena.storyLabel) {
                return Hold{.keys = {}, .pad = {}, .quit = true};
            }
            auto* stage = dynamic_cast<ActionScene*>(moment.scene);
            obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            auto* ruzi = world != nullptr ? dynamic_cast<obj::Ruzi*>(world->getPlayerChara()) : nullptr;
            if (ruzi == nullptr) {
                return Hold{};
            }
            if (world->boss != nullptr && stood && world->boss->hp <= 0) {
                beaten = true;
            }
            if (const obj::IWorldPartner* partner = ruzi->getPartner()) {
                partnered = partnered || arena.partnerIsTheStages(*partner);
                called = called || !partner->isAbsent();
            }
            obj::Boss* boss = standingBoss(*stage);
            if (boss == nullptr || stage->stateFlags != ActionScene::ACTION_PLAY) {
                return Hold{};
            }
            stood = true;
            if (const auto* grachia = dynamic_cast<const obj::Grachia*>(boss)) {
                leapt = leapt || grachia->hovering;
            }
            ++bossFrames;
            if (bossFrames == kCallFrame) {
                return morva::test::holdOf({Control::Help}, false);
            }
            if (bossFrames >= kFightFrames && boss->hp > kLowHp) {
                boss->hp = kLowHp;
                lowered = true;
            }
            return fight(*stage, *boss);
        },
        kFrameLimit);

    EXPECT_TRUE(stood) << "the boss stood in the fight";
    EXPECT_TRUE(partnered) << "with the stage's partner";
    EXPECT_TRUE(called) << "who came when called";
    if (arena.bossId == obj::BOSS_GRACHIA) {
        EXPECT_TRUE(leapt) << "Grachia leapt and hovered";
    }
    EXPECT_TRUE(lowered);
    EXPECT_TRUE(beaten);
    EXPECT_NE(std::find(trace.begin(), trace.end(), arena.storyLabel), trace.end());
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

// The fight of Stage7Boss, whose boss the slashes go through, is played by
// KuroKarenArenaTest, the partner beating her.
INSTANTIATE_TEST_SUITE_P(
    ChapterSeven, LastArenas,
    ::testing::Values(Arena{"Stage7Last", morva::LABEL_STAGE7_LAST, morva::LABEL_TRUE_ENDING_STORY, obj::BOSS_GRACHIA,
                            [](const obj::IWorldPartner& partner) {
                                return dynamic_cast<const obj::help::PartnerRuzi*>(&partner) != nullptr;
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
