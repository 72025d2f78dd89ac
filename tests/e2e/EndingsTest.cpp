#include "records/data/PlayerData.h"
#include "shell/ending/EndingScene.h"
#include "shell/menu/MenuScene.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/FrontEndPlayer.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/ProgressText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using morva::test::FrontEndPlayer;
using morva::test::Hold;
using morva::test::Moment;

namespace {

constexpr int kFrameLimit = 6000;

// The progress the last boss of a route leaves behind: every chapter and
// extra stage open, the fragments the player found, stage 7 open when the
// true route was taken, the cursor last on the node of the stage before.
void afterTheLastBoss(morva::action::data::PlayerData& p, bool trueRoute)
{
    p.TraningStage = p.StageEx1 = p.StageEx2 = p.StageEx3 = true;
    p.StageEx4 = trueRoute;
    p.Stage1 = p.Stage2 = p.Stage3 = p.Stage4 = p.Stage5 = p.Stage6 = true;
    p.Stage7 = trueRoute;
    p.Kakera1 = p.Kakera2 = true;
    p.Kakera3 = trueRoute;
    p.RuziSkillN = p.RuziSkillF = p.RuziSkillU = p.RuziSkillD = true;
    p.RuziSkillJN = p.RuziSkillJU = p.RuziSkillJF = p.RuziSkillJD = true;
    p.FireAmulet = p.WaterAmulet = p.EarthAmulet = p.WindAmulet = p.AngelAmulet = true;
    p.NowStage = trueRoute ? 7 : 6;
    p.MaxCombo = 42;
}

struct Ending {
    const char* name;
    bool trueRoute;
    int story;
    int pictures;
    int epilogue;
};

void PrintTo(const Ending& ending, std::ostream* out)
{
    *out << ending.name;
}

class Endings : public morva::test::GameRun, public ::testing::WithParamInterface<Ending> {
protected:
    Endings()
    {
        firstLabel = GetParam().story;
        prepareProgress = [trueRoute = GetParam().trueRoute](morva::action::data::PlayerData& progress) {
            afterTheLastBoss(progress, trueRoute);
        };
    }

    std::vector<std::filesystem::path> saves() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(root() / "data")) {
            if (entry.path().extension() == ".sav") {
                found.push_back(entry.path().filename());
            }
        }
        return found;
    }
};

// The ending's road as the last boss stage leads into it: the story read
// (skipped page by page), the pictures (the jump key held, five times as
// fast; on the last one any key ends it), the epilogue, and the game is back
// at its logo and then the title menu. None of these scenes writes a save or
// changes the progress: what the last stage left (the fragments, the clear
// flags, stage 7 on the true route) is what the title menu finds.
TEST_P(Endings, TheStoryThePicturesAndTheEpilogueLeadBackToTheLogoAndKeepTheProgress)
{
    const Ending& ending = GetParam();
    morva::action::data::PlayerData expected;
    afterTheLastBoss(expected, ending.trueRoute);
    const std::string left = morva::test::progressText(expected);

    FrontEndPlayer player;
    int picturesShown = -1;
    std::map<int, std::string> progressOn;  // the progress on entering each scene
    player.other = [&](const Moment& moment) {
        Hold hold;
        if (moment.label == ending.pictures) {
            const auto* scene = dynamic_cast<const morva::ending::EndingScene*>(moment.scene);
            picturesShown = scene != nullptr ? scene->getPictureCount() : -1;
            hold.keys = {platform::Key::X};
        }
        return hold;
    };
    play(
        [&](const Moment& moment) {
            if (moment.sceneFrames == 0 && progress != nullptr) {
                progressOn.emplace(moment.label, morva::test::progressText(*progress));
            }
            Hold hold = player(moment);
            hold.quit = moment.label == morva::LABEL_MENU;
            return hold;
        },
        kFrameLimit);

    EXPECT_EQ(trace, (std::vector<int>{ending.story, ending.pictures, ending.epilogue, morva::LABEL_LOGO,
                                       morva::LABEL_MENU}));
    EXPECT_EQ(picturesShown, 3) << "every picture of the ending's folder";
    for (const int label : {ending.story, ending.pictures, ending.epilogue, int{morva::LABEL_LOGO},
                            int{morva::LABEL_MENU}}) {
        EXPECT_EQ(progressOn[label], left) << "on entering label " << label;
    }
    EXPECT_EQ(saves(), std::vector<std::filesystem::path>{}) << "no scene of the road saves";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Roads, Endings,
    ::testing::Values(Ending{"Normal", false, morva::LABEL_NORMAL_ENDING_STORY, morva::LABEL_NORMAL_ENDING,
                             morva::LABEL_NORMAL_EPILOGUE},
                      Ending{"True", true, morva::LABEL_TRUE_ENDING_STORY, morva::LABEL_TRUE_ENDING,
                             morva::LABEL_TRUE_EPILOGUE}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
