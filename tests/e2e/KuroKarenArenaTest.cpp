#include "action/obj/AttackObject.h"
#include "action/obj/Boss.h"
#include "action/obj/HitRect.h"
#include "action/obj/IWorldPartner.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "enemies/attacks/Raikouha.h"
#include "enemies/bosses/KuroKaren.h"
#include "player/characters/Ruzi.h"
#include "player/partners/PartnerArmnada.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/ArenaFight.h"
#include "tests/e2e/common/Controls.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/StageRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::test::Control;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 12000;
// What a fight is shortened to: her last hits, as in play.
constexpr int32_t kLowHp = 1;
// She goes through her whole cycle once before her HP is lowered.
constexpr int kFightFrames = 420;
// Where the heroine slashes at her from.
constexpr int kSlashDistance = 30;
// The partner's black hole opens this far in front of the heroine.
constexpr int kCallDistance = 90;
constexpr int kCallSlack = 30;
// Near enough to the floor for the black hole to reach her.
constexpr int32_t kLowEnough = obj::KuroKaren::FLOOR_Y - 40;

// Karen's dark copy in the dark arena of chapter 7, in the program's world.
// The heroine's slashes go through her, so she is beaten by the partner:
// the heroine keeps near her, slashing while she stands low, and once her
// HP has been lowered calls Armnada in front of her.
class KuroKarenArena : public morva::test::GameRun {
protected:
    KuroKarenArena()
    {
        firstLabel = morva::LABEL_STAGE7_BOSS;
        prepareProgress = [](morva::action::data::PlayerData& progress) {
            progress.Stage1 = progress.Stage2 = progress.Stage3 = true;
            progress.Stage4 = progress.Stage5 = progress.Stage6 = true;
        };
    }

    static obj::KuroKaren* standingKaren(const ActionScene& stage)
    {
        return dynamic_cast<obj::KuroKaren*>(morva::test::standingBoss(stage));
    }

    // Keeps about `distance` from her, facing her, and there taps `act`.
    Hold keepNear(const obj::CharaObject& me, const obj::KuroKaren& karen, int distance,
                  const std::vector<Control>& act)
    {
        const int dx = karen.x - me.x;
        const Control toward = dx > 0 ? Control::Right : Control::Left;
        const Control away = dx > 0 ? Control::Left : Control::Right;
        tap_ = !tap_;
        if (std::abs(dx) > distance + kCallSlack) {
            return morva::test::holdOf({toward}, false);
        }
        if (std::abs(dx) < distance - kCallSlack && me.x > 60 && me.x < 740) {
            return morva::test::holdOf({away}, false);
        }
        if (me.facingRight != (dx > 0)) {
            return morva::test::holdOf({toward}, false);
        }
        return morva::test::holdOf(tap_ ? act : std::vector<Control>{}, false);
    }

    // Whether a live slash lies over her body, as the hit pass would find it.
    static bool touches(const obj::AttackObject& slash, const obj::KuroKaren& karen)
    {
        if (slash.noHit || slash.attribute != 1) {
            return false;
        }
        for (const obj::HitRect& own : slash.hitRects) {
            const obj::HitRect a = slash.facedRect(own);
            for (const obj::HitRect& theirs : karen.hitRects) {
                const obj::HitRect b = karen.facedRect(theirs);
                if (a.worldLeft(slash.x) < b.worldRight(karen.x) && b.worldLeft(karen.x) < a.worldRight(slash.x) &&
                    a.worldTop(slash.y) < b.worldBottom(karen.y) && b.worldTop(karen.y) < a.worldBottom(slash.y)) {
                    return true;
                }
            }
        }
        return false;
    }

    bool tap_ = false;
};

TEST_F(KuroKarenArena, KuroKarenFightsIsBeatenByThePartnerAndTheStoryGoesOn)
{
    morva::test::StageRunner runner(false, true, true);
    bool stood = false;
    bool reachedTheTop = false;
    bool castThunder = false;
    bool struckWithSound = false;
    bool slashedAt = false;
    bool untouched = true;
    bool lowered = false;
    bool beaten = false;
    bool armnadaCame = false;
    int fightFrames = 0;
    play(
        [&](const Moment& moment) -> Hold {
            if (moment.label == morva::LABEL_GRACHIA_BEFORE) {
                return Hold{.keys = {}, .pad = {}, .quit = true};
            }
            auto* stage = dynamic_cast<ActionScene*>(moment.scene);
            obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            obj::CharaObject* me = world != nullptr ? world->getPlayerChara() : nullptr;
            if (me == nullptr) {
                return Hold{};
            }
            if (world->boss != nullptr && stood && world->boss->hp <= 0) {
                beaten = true;
            }
            auto* ruzi = dynamic_cast<obj::Ruzi*>(me);
            if (const obj::IWorldPartner* partner = ruzi != nullptr ? ruzi->getPartner() : nullptr) {
                armnadaCame = armnadaCame || (dynamic_cast<const obj::help::PartnerArmnada*>(partner) != nullptr &&
                                              !partner->isAbsent());
            }
            obj::KuroKaren* karen = standingKaren(*stage);
            if (karen == nullptr || stage->stateFlags != ActionScene::ACTION_PLAY) {
                return runner(*stage);
            }
            stood = true;
            // The fight is about her: the heroine is kept from dying and restarting it.
            me->hp = me->maxHp;
            reachedTheTop = reachedTheTop || karen->state == obj::KuroKaren::STATE_TOP;
            for (const auto& attack : world->enemyAttackList) {
                if (dynamic_cast<const obj::attack::Raikouha*>(attack.get()) != nullptr) {
                    castThunder = true;
                    struckWithSound = struckWithSound || attack->sound != nullptr;
                }
            }
            if (!lowered) {
                untouched = untouched && karen->hp == karen->maxHp;
                slashedAt = slashedAt || std::any_of(world->playerAttackList.begin(), world->playerAttackList.end(),
                                                     [&](const auto& attack) { return touches(*attack, *karen); });
                if (++fightFrames >= kFightFrames && reachedTheTop) {
                    karen->hp = kLowHp;
                    lowered = true;
                }
                return keepNear(*me, *karen, kSlashDistance, {Control::Attack});
            }
            // The partner is called once she is low enough for the black hole to reach.
            return keepNear(*me, *karen, kCallDistance,
                            karen->y >= kLowEnough ? std::vector<Control>{Control::Help} : std::vector<Control>{});
        },
        kFrameLimit);

    EXPECT_TRUE(stood) << "KuroKaren stood in the fight";
    EXPECT_TRUE(reachedTheTop) << "and rose to the top";
    EXPECT_TRUE(castThunder) << "casting her thunder line on the way";
    EXPECT_TRUE(struckWithSound) << "whose waves strike with her hit sound";
    EXPECT_TRUE(slashedAt) << "the heroine slashed where she was";
    EXPECT_TRUE(untouched) << "and the slashes went through her";
    EXPECT_TRUE(lowered);
    EXPECT_TRUE(armnadaCame) << "the stage's partner came when called";
    EXPECT_TRUE(beaten);
    EXPECT_NE(std::find(trace.begin(), trace.end(), morva::LABEL_GRACHIA_BEFORE), trace.end());
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
