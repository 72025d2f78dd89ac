#include "action/obj/Boss.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "enemies/bosses/Berferm.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/LinkReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

class BerfermArena : public morva::test::LinkReplay {};

// Berferm's arena as the chain's player fought it, watched over the replay
// of chapter 5's keys: he stands in the fight, rises out of reach now and
// then, is beaten by play, and the story goes on.
TEST_F(BerfermArena, BerfermFightsIsBeatenAndTheStoryGoesOn)
{
    bool stood = false;
    bool rose = false;
    bool beaten = false;
    bool after = false;
    const std::optional<std::string> moved = replay("6_stage5", [&](const Moment& moment) {
        after = after || moment.label == morva::LABEL_BERFERM_AFTER;
        const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
        if (moment.label != morva::LABEL_STAGE5_BOSS || stage == nullptr || stage->getObjectManager() == nullptr) {
            return;
        }
        const auto* berferm = dynamic_cast<const obj::Berferm*>(stage->getObjectManager()->boss.get());
        if (berferm == nullptr) {
            return;
        }
        stood = stood || berferm->hp > 0;
        rose = rose || berferm->noHit;
        beaten = beaten || (stood && berferm->hp <= 0);
    }, [&] { return after; });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    EXPECT_TRUE(stood) << "Berferm stood in the fight";
    EXPECT_TRUE(rose) << "and hovered out of reach";
    EXPECT_TRUE(beaten);
    EXPECT_TRUE(after) << "the story after the fight";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
