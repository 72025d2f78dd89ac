#include "action/obj/AttackObject.h"
#include "action/obj/Boss.h"
#include "action/obj/IWorldPartner.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "enemies/attacks/Raikouha.h"
#include "enemies/bosses/Grachia.h"
#include "enemies/bosses/KuroKaren.h"
#include "player/characters/Ruzi.h"
#include "player/partners/PartnerArmnada.h"
#include "player/partners/PartnerRuzi.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/LinkReplay.h"
#include "tools/runner/StandingBoss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

constexpr int kRooms = 17;
// The room the drop from room 8 leads into.
constexpr int kLowerHalf = 9;
// KuroKaren is placed here as the heroine enters her room; she may have
// moved a step before the frame after the room change.
constexpr int kKarenX = 128;
constexpr int kKarenY = 526;
constexpr int kPlacedNear = 24;

const ActionScene* stageOf(const Moment& moment, int label)
{
    const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
    return moment.label == label && stage != nullptr && stage->getObjectManager() != nullptr &&
                   stage->getObjectManager()->getPlayerChara() != nullptr
               ? stage
               : nullptr;
}

const obj::IWorldPartner* partnerOf(const obj::ObjectManager& world)
{
    const auto* ruzi = dynamic_cast<const obj::Ruzi*>(world.getPlayerChara());
    return ruzi != nullptr ? ruzi->getPartner() : nullptr;
}

// The label the trace enters right after `label` (-1: none).
int labelAfter(const std::vector<int>& trace, int label)
{
    const auto at = std::find(trace.begin(), trace.end(), label);
    return at != trace.end() && at + 1 != trace.end() ? *(at + 1) : -1;
}

// Chapter 7 as the true run's player played it, watched over the replay of
// its link: the road through every room, KuroKaren and Grachia.
class ChapterSevenInPlay : public morva::test::LinkReplay {
protected:
    const morva::test::ChainLink& link() const { return morva::test::chainLink("true", "7_stage7"); }
};

// Entered from the map, every room from the first on the right to room 17
// (down the drop into room 9 on the way), where KuroKaren stands at her
// place as the heroine comes in and the stage's walk clears it into the
// story before her fight.
TEST_F(ChapterSevenInPlay, TheRoadGoesThroughEveryRoomToKuroKarensStory)
{
    std::vector<int> entered;
    std::optional<std::pair<int, int>> karenPlaced;
    bool done = false;
    const std::optional<std::string> moved = replay(
        link(),
        [&](const Moment& moment) {
            done = done || moment.label == morva::LABEL_KUROKAREN_BEFORE;
            const ActionScene* stage = stageOf(moment, morva::LABEL_STAGE7);
            if (stage == nullptr) {
                return;
            }
            const int room = morva::action::stages::currentRoom(*stage);
            if (entered.empty() || entered.back() != room) {
                entered.push_back(room);
            }
            const obj::Boss* boss = morva::runner::standingBoss(*stage);
            if (room == kRooms && boss != nullptr && !karenPlaced) {
                karenPlaced = std::make_pair(boss->x, boss->y);
            }
        },
        [&] { return done; });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    std::set<int> everyRoom;
    for (int room = 1; room <= kRooms; ++room) {
        everyRoom.insert(room);
    }
    EXPECT_EQ(std::set<int>(entered.begin(), entered.end()), everyRoom);
    const auto nine = std::find(entered.begin(), entered.end(), kLowerHalf);
    EXPECT_TRUE(nine != entered.begin() && nine != entered.end() && *(nine - 1) == kLowerHalf - 1)
        << "room " << kLowerHalf << " is first reached by the drop from room " << kLowerHalf - 1;
    ASSERT_TRUE(karenPlaced.has_value()) << "KuroKaren stood in room " << kRooms;
    EXPECT_NEAR(karenPlaced->first, kKarenX, kPlacedNear);
    EXPECT_NEAR(karenPlaced->second, kKarenY, kPlacedNear);
    EXPECT_EQ(labelAfter(trace, morva::LABEL_STAGE7), morva::LABEL_KUROKAREN_BEFORE)
        << "the stage clears into the story before the fight";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

// Karen's dark copy in the dark arena: she stands with her whole life,
// rises to the top casting her thunder line, whose waves strike with her
// hit sound; her life falls only while Armnada, the stage's partner, is
// out (the heroine's plain slashes pass through her, which the boss's own
// tests hold), and the partner beats her; the story before Grachia follows.
TEST_F(ChapterSevenInPlay, KuroKarenFightsAndIsBeatenByThePartnerAlone)
{
    bool stood = false;
    bool reachedTheTop = false;
    bool castThunder = false;
    bool struckWithSound = false;
    bool hurtWithNoPartner = false;
    bool armnadaCame = false;
    bool beaten = false;
    std::optional<int> lastHp;
    bool done = false;
    const std::optional<std::string> moved = replay(
        link(),
        [&](const Moment& moment) {
            done = done || moment.label == morva::LABEL_GRACHIA_BEFORE;
            const ActionScene* stage = stageOf(moment, morva::LABEL_STAGE7_BOSS);
            if (stage == nullptr) {
                return;
            }
            const obj::ObjectManager& world = *stage->getObjectManager();
            const obj::IWorldPartner* partner = partnerOf(world);
            const bool partnerOut = partner != nullptr && !partner->isAbsent();
            armnadaCame = armnadaCame ||
                          (partnerOut && dynamic_cast<const obj::help::PartnerArmnada*>(partner) != nullptr);
            const auto* karen = dynamic_cast<const obj::KuroKaren*>(world.boss.get());
            if (karen == nullptr) {
                return;
            }
            if (stood && karen->hp <= 0) {
                beaten = true;
            }
            if (morva::runner::standingBoss(*stage) == nullptr) {
                return;
            }
            stood = stood || karen->hp == karen->maxHp;
            reachedTheTop = reachedTheTop || karen->state == obj::KuroKaren::STATE_TOP;
            for (const auto& attack : world.enemyAttackList) {
                if (dynamic_cast<const obj::attack::Raikouha*>(attack.get()) != nullptr) {
                    castThunder = true;
                    struckWithSound = struckWithSound || attack->sound != nullptr;
                }
            }
            // The partner's magic may outlast her stay by a frame or two:
            // a fall of her life counts against the slashes only when
            // neither the partner nor anything but slashes is out.
            const bool onlySlashes =
                std::all_of(world.playerAttackList.begin(), world.playerAttackList.end(),
                            [](const auto& attack) { return attack->attribute == 1; });
            if (lastHp && karen->hp < *lastHp && !partnerOut && onlySlashes) {
                hurtWithNoPartner = true;
            }
            lastHp = karen->hp;
        },
        [&] { return done; });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    EXPECT_TRUE(stood) << "KuroKaren stood in the fight with her whole life";
    EXPECT_TRUE(reachedTheTop) << "and rose to the top";
    EXPECT_TRUE(castThunder) << "casting her thunder line on the way";
    EXPECT_TRUE(struckWithSound) << "whose waves strike with her hit sound";
    EXPECT_FALSE(hurtWithNoPartner) << "she was hurt with the partner away";
    EXPECT_TRUE(armnadaCame) << "the stage's partner came when called";
    EXPECT_TRUE(beaten);
    EXPECT_EQ(labelAfter(trace, morva::LABEL_STAGE7_BOSS), morva::LABEL_GRACHIA_BEFORE);
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

// The last fight: Grachia stands with her whole life, with Ruzi's double as
// the stage's partner, who comes when called, leaps and hovers, is beaten by play, and the true
// ending's story follows.
TEST_F(ChapterSevenInPlay, GrachiaFightsLeapsAndIsBeatenIntoTheTrueEnding)
{
    bool stood = false;
    bool partnered = false;
    bool called = false;
    bool leapt = false;
    bool beaten = false;
    bool done = false;
    const std::optional<std::string> moved = replay(
        link(),
        [&](const Moment& moment) {
            done = done || moment.label == morva::LABEL_TRUE_ENDING_STORY;
            const ActionScene* stage = stageOf(moment, morva::LABEL_STAGE7_LAST);
            if (stage == nullptr) {
                return;
            }
            const obj::ObjectManager& world = *stage->getObjectManager();
            const obj::IWorldPartner* partner = partnerOf(world);
            partnered = partnered || dynamic_cast<const obj::help::PartnerRuzi*>(partner) != nullptr;
            called = called || (partner != nullptr && !partner->isAbsent());
            const auto* grachia = dynamic_cast<const obj::Grachia*>(world.boss.get());
            if (grachia == nullptr) {
                return;
            }
            beaten = beaten || (stood && grachia->hp <= 0);
            if (morva::runner::standingBoss(*stage) != nullptr) {
                stood = stood || grachia->hp == grachia->maxHp;
                leapt = leapt || grachia->hovering;
            }
        },
        [&] { return done; });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    EXPECT_TRUE(stood) << "Grachia stood in the fight with her whole life";
    EXPECT_TRUE(partnered) << "with the stage's partner";
    EXPECT_TRUE(called) << "who came when called";
    EXPECT_TRUE(leapt) << "she leapt and hovered";
    EXPECT_TRUE(beaten);
    EXPECT_EQ(labelAfter(trace, morva::LABEL_STAGE7_LAST), morva::LABEL_TRUE_ENDING_STORY);
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
