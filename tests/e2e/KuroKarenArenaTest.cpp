/*
 * Starts the game directly at a boss stage with a copied save as its progress, lets the test
 * player choose the keys, and observes the fight from the same callback. Each moment first updates
 * the flags from the world and is then passed to the player, whose answer goes back to the run
 * unchanged. The run is told to quit when the following story scene appears. Flags, deaths per
 * stage visit and the trace of labels are checked afterwards.
 */
#include "action/obj/AttackObject.h"
#include "action/obj/Boss.h"
#include "action/obj/IWorldPartner.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "enemies/attacks/Raikouha.h"
#include "enemies/bosses/KuroKaren.h"
#include "player/characters/Ruzi.h"
#include "player/partners/PartnerArmnada.h"
#include "shell/data/PlayerData.h"
#include "shell/data/SaveFiles.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/GamePlayer.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/Recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::test::Hold;
using morva::test::Moment;
using MapGoal = morva::test::FrontEndPlayer::MapGoal;
namespace fs = std::filesystem;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 12000;
// As many deaths as the chain allows a stage.
constexpr int kDeathsPerStage = 5;

// Karen's dark copy in the dark arena of chapter 7, taken up with the
// progress the true run's last save holds and fought by the chain's test
// player through the keys alone. The heroine's plain slashes go through her
// (the boss's own tests hold that), so the player beats her with the
// partner's bolts, standing a stride off her and calling Armnada whenever
// she is free.
class KuroKarenArena : public morva::test::GameRun {
protected:
    // Sets the run up before play is called. The progress callback is only stored here and reads
    // save slot 0 when it is invoked, so the save has to be in the run's data folder by then.
    KuroKarenArena()
    {
        firstLabel = morva::LABEL_STAGE7_BOSS;
        prepareProgress = [](morva::action::data::PlayerData& progress) {
            progress.load(morva::action::data::saveFilePath(0));
        };
        // Without overwrite_existing, copy_file would throw if a save of that name were already
        // there.
        fs::copy_file(morva::test::chainPath("true/6_stage6") + ".sav", root() / "data" / "morva1.sav",
                      fs::copy_options::overwrite_existing);
    }
};

TEST_F(KuroKarenArena, KuroKarenFightsIsBeatenByThePartnerAndTheStoryGoesOn)
{
    morva::test::GamePlayer player;
    player.plans = morva::test::stagePlans();
    player.front.readStory = true;
    player.front.mapGoals = {MapGoal::Stay};
    // These flags are latches: once true they stay true, so a state that lasts a single frame is
    // enough.
    bool stood = false;
    bool reachedTheTop = false;
    bool castThunder = false;
    bool struckWithSound = false;
    bool beaten = false;
    bool armnadaCame = false;
    play(
        [&](const Moment& moment) -> Hold {
            // Checked before anything else, so the player is not asked for keys in the story
            // scene.
            if (moment.label == morva::LABEL_GRACHIA_BEFORE) {
                return Hold{.keys = {}, .pad = {}, .quit = true};
            }
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            const obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (world != nullptr && world->getPlayerChara() != nullptr) {
                if (auto* ruzi = dynamic_cast<obj::Ruzi*>(world->getPlayerChara())) {
                    const obj::IWorldPartner* partner = ruzi->getPartner();
                    // With no partner the cast gives null and the && stops before isAbsent is
                    // called through a null pointer.
                    armnadaCame = armnadaCame || (dynamic_cast<const obj::help::PartnerArmnada*>(partner) != nullptr &&
                                                  !partner->isAbsent());
                }
                if (const auto* karen = dynamic_cast<const obj::KuroKaren*>(world->boss.get())) {
                    stood = stood || karen->hp > 0;
                    // Needs an earlier sight of her with hp above 0, so a boss object that starts
                    // at 0 is not taken for a beaten one.
                    beaten = beaten || (stood && karen->hp <= 0);
                    reachedTheTop = reachedTheTop || karen->state == obj::KuroKaren::STATE_TOP;
                }
                for (const auto& attack : world->enemyAttackList) {
                    if (dynamic_cast<const obj::attack::Raikouha*>(attack.get()) != nullptr) {
                        castThunder = true;
                        // One thunder attack carrying a sound suffices; others without one do not
                        // reset the flag.
                        struckWithSound = struckWithSound || attack->sound != nullptr;
                    }
                }
            }
            // Reached whether or not a stage is running, so the player also handles the scenes
            // that have no world.
            return player(moment);
        },
        kFrameLimit);
    // Comes before the visits are read below.
    player.finish();

    EXPECT_TRUE(stood) << "KuroKaren stood in the fight";
    EXPECT_TRUE(reachedTheTop) << "and rose to the top";
    EXPECT_TRUE(castThunder) << "casting her thunder line on the way";
    EXPECT_TRUE(struckWithSound) << "whose waves strike with her hit sound";
    EXPECT_TRUE(armnadaCame) << "the stage's partner came when called";
    EXPECT_TRUE(beaten);
    for (const morva::test::StageVisit& visit : player.visits) {
        std::cout << "stage " << visit.label << ": " << visit.deaths << " deaths\n";
        // Judged for each visit by itself and not summed: 5 deaths pass, 6 fail.
        EXPECT_LE(visit.deaths, kDeathsPerStage) << "stage " << visit.label;
    }
    // The quit above happens only at this label, so finding it in the trace tells a finished fight
    // from a run that ended otherwise.
    EXPECT_NE(std::find(trace.begin(), trace.end(), morva::LABEL_GRACHIA_BEFORE), trace.end());
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
