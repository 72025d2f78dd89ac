#include "action/cmp/SpeechBalloon.h"
#include "action/cmp/TalkDisplay.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "platform/headless/HeadlessGraphics.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/LinkReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using morva::action::ActionScene;
using morva::test::Moment;

namespace {

constexpr int kBossRoom = 13;

class RenisTalk : public morva::test::LinkReplay {};

// What one frame of the talk drew of the heroine.
struct HeroineDraws {
    int inTheRoom = 0;                          // her pictures of the stage
    std::vector<std::pair<int, int>> faces;     // where her side's faces stand
    std::vector<int> faceHeights;               // the faces' pictures' heights
};

HeroineDraws heroineDraws(const std::vector<platform::gfx::SpriteDraw>& draws)
{
    HeroineDraws seen;
    for (const platform::gfx::SpriteDraw& draw : draws) {
        if (draw.texture.starts_with("image\\action\\ruzi\\")) {
            ++seen.inTheRoom;
        } else if (draw.texture.starts_with("image\\talk\\ruzi")) {
            seen.faces.emplace_back(static_cast<int>(draw.transform.translateX),
                                    static_cast<int>(draw.transform.translateY));
            seen.faceHeights.push_back(draw.source.height());
        }
    }
    std::sort(seen.faces.begin(), seen.faces.end());
    return seen;
}

// Stage 1 as the chain's player played it, watched over the replay of its
// keys. While Renis's talk in room 13 shows its first message, the world
// stands still and draws the heroine once, where she stands in the room (no
// after-image of her dash, nothing left from the rooms before); the other
// two figures of her are the talk's two faces of her side: the front one at
// its rest, the back one up and left of it, half off the screen.
TEST_F(RenisTalk, TheHeroineStandsOnceBesideHerSidesTwoFaces)
{
    bool recording = false;
    std::optional<HeroineDraws> seen;
    int message = -1;
    const std::optional<std::string> moved = replay("2_stage1", [&](const Moment& moment) {
        const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
        if (moment.label != morva::LABEL_STAGE1 || stage == nullptr || seen ||
            (stage->stateFlags & ActionScene::ACTION_TALK) == 0 || !morva::action::stages::isInRoom(*stage, kBossRoom)) {
            return;
        }
        // The record holds the frame drawn after the state this moment shows.
        const morva::action::cmp::SpeechBalloon* balloon = stage->getTalkDisplay()->getEnemyBalloon();
        if (recording && balloon->isShown() && balloon->getText() != nullptr) {
            seen = heroineDraws(run().graphicsBackend().spriteDraws());
            message = stage->getTalkDisplay()->getIndex();
            recordDraws(false);
            return;
        }
        recordDraws(true);
        recording = true;
    }, [&] { return seen.has_value(); });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    ASSERT_TRUE(seen.has_value()) << "the talk of room " << kBossRoom << " showed Renis's message";
    EXPECT_EQ(message, 0) << "her first message";
    EXPECT_EQ(seen->inTheRoom, 1);
    EXPECT_EQ(seen->faces, (std::vector<std::pair<int, int>>{{-156, 0}, {-56, 100}}));
    for (int height : seen->faceHeights) {
        EXPECT_EQ(height, 400) << "a face is a portrait of the talk";
    }
}

}  // namespace
