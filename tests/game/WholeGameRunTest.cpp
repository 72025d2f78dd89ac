#include "action/scene/ActionScene.h"
#include "action/scene/stages/NavigateScene.h"
#include "player/characters/Ruzi.h"
#include "adventure/AdventureScene.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/excp/Exception.h"
#include "classlib/security/DataFileKey.h"
#include "shell/GameMain.h"
#include "shell/ending/EndingScene.h"
#include "game/WholeGame.h"
#include "shell/scene/SceneLabel.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/DataSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using platform::WindowEvent;

namespace {

// The program's game main over the whole generated data set, driven by a
// player who taps the attack key on every other frame from the title menu
// on: the logo, the title menu's start, the prologue read through to the
// stage-select map.
class WholeGameRun : public morva::test::ScratchFolder {
protected:
    // A stop for a run that goes astray: some 2,500 frames.
    static constexpr int kMaxFrames = 2500;

    WholeGameRun()
    {
        kolt::security::registerDataFileKeys();
        morva::datagen::DataSetOptions options;
        options.systemFont = false;
        morva::datagen::generateDataSet(".", options);
    }

    // Each drain of the window pump starts a frame: it notes the label of
    // the scene the frame runs, scripts the keys, and asks `atFrame` (with
    // the label and how many frames that scene has run) whether to end.
    void drive(std::function<bool(int label, int framesThere)> atFrame)
    {
        headless().windowBackend().setPollHook([this, atFrame](std::vector<WindowEvent>& events) {
            const int label = control->getNowLabel();
            if (trace.empty() || trace.back() != label) {
                trace.push_back(label);
                framesThere = 0;
            }
            ++framesThere;
            const bool end = atFrame(label, framesThere);
            platform::headless::InputFrame keys;
            if (label != morva::LABEL_LOGO && tapping && (++drains % 2) == 0) {
                keys.keys.press(platform::Key::Z);
            }
            if (holdingJump) {
                keys.keys.press(platform::Key::X);
            }
            headless().input().script(keys);
            if (end || ++frames > kMaxFrames) {
                events.push_back({WindowEvent::Type::Terminate});
            }
        });
    }

    // `first`, when given, is the label whose scene the list starts with
    // (moved to the front before the game starts; the others keep their
    // order).
    void run(int first = -1)
    {
        try {
            morva::gameMain([this, first](const morva::SceneServices& services) {
                control = &services.sceneControl;
                morva::SceneList scenes = game.buildScenes(services);
                const auto front = std::find_if(scenes.begin(), scenes.end(),
                                                [first](const morva::SceneEntry& entry) { return entry.label == first; });
                if (front != scenes.end()) {
                    std::rotate(scenes.begin(), front, front + 1);
                }
                return scenes;
            });
        } catch (const kolt::excp::Exception& e) {
            FAIL() << e.getMessage().toUtf8();
        }
    }

    std::vector<std::string> boxes()
    {
        std::vector<std::string> out;
        for (const auto& record : headless().boxRecorder().records()) {
            out.push_back(kolt::KString(record.request.caption).toUtf8() + ": " +
                          kolt::KString(record.request.text).toUtf8());
        }
        return out;
    }

    morva::game::WholeGame game;
    // The running game's, to read: the test acts only through the keys.
    const kolt::dxt::SceneControl* control = nullptr;
    std::vector<int> trace;
    bool tapping = true;
    bool holdingJump = false;
    int framesThere = 0;
    int drains = 0;
    int frames = 0;
};

TEST_F(WholeGameRun, FromTheLogoThroughTheTitleAndThePrologueToTheStageSelect)
{
    bool prologueReadThrough = false;
    drive([&](int label, int framesThere) {
        if (label == morva::LABEL_PROLOGUE) {
            const auto* prologue = dynamic_cast<const kado::adv::AdventureScene*>(control->getNowScene());
            prologueReadThrough = prologue != nullptr && prologue->isEnded();
        }
        // The map fades in, then waits for the player.
        if (label == morva::LABEL_STAGE_SELECT) {
            tapping = false;
            return framesThere == 60;
        }
        return false;
    });
    run();
    EXPECT_EQ(trace, (std::vector<int>{morva::LABEL_LOGO, morva::LABEL_MENU, morva::LABEL_PROLOGUE,
                                       morva::LABEL_STAGE_SELECT}));
    EXPECT_TRUE(prologueReadThrough);
    EXPECT_LT(frames, kMaxFrames);
    EXPECT_TRUE(boxes().empty()) << ::testing::PrintToString(boxes());
}

// A new game's map stands on the training stage's node: the attack key
// starts it, and its create builds the stage's world over the program's
// makers, the heroine drawing her breath bar on the game's device.
TEST_F(WholeGameRun, TheMapsFirstNodeStartsTheTrainingStage)
{
    bool built = false;
    bool overTheProgramsMakers = false;
    bool heroineOnTheDevice = false;
    bool playing = false;
    int framesPlayed = 0;
    drive([&](int label, int framesThere) {
        // The map waits for its fade-in before it takes the key.
        tapping = label != morva::LABEL_STAGE_SELECT || framesThere > 60;
        if (label != morva::LABEL_TRAINING) {
            return false;
        }
        const auto* stage = dynamic_cast<const morva::action::NavigateScene*>(control->getNowScene());
        const morva::action::obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
        built = world != nullptr && stage->getStageData() != nullptr;
        if (built) {
            overTheProgramsMakers = world->factories == &game.registries().world();
            const auto* ruzi = dynamic_cast<const morva::action::obj::Ruzi*>(world->player.get());
            heroineOnTheDevice = ruzi != nullptr && ruzi->device == control->getDevice() && ruzi->device != nullptr;
        }
        if (framesThere == 120) {
            framesPlayed = framesThere;
            playing = stage != nullptr && stage->stateFlags == morva::action::ActionScene::ACTION_PLAY;
        }
        return framesThere == 120;
    });
    run();
    EXPECT_EQ(trace, (std::vector<int>{morva::LABEL_LOGO, morva::LABEL_MENU, morva::LABEL_PROLOGUE,
                                       morva::LABEL_STAGE_SELECT, morva::LABEL_TRAINING}));
    EXPECT_TRUE(built);
    EXPECT_TRUE(overTheProgramsMakers);
    EXPECT_TRUE(heroineOnTheDevice);
    EXPECT_EQ(framesPlayed, 120);
    EXPECT_TRUE(playing) << "faded in and in play";
    EXPECT_TRUE(boxes().empty()) << ::testing::PrintToString(boxes());
}

struct EndingRoad {
    const char* name;
    int story;
    int pictures;
    int epilogue;
};

void PrintTo(const EndingRoad& road, std::ostream* out)
{
    *out << road.name;
}

class EndingRoads : public WholeGameRun, public ::testing::WithParamInterface<EndingRoad> {};

// The game starts at the ending's story, where the last boss stage leads;
// the story, the pictures (the jump key held: five times as fast) and the
// epilogue follow by their labels, and the epilogue leads back to the logo.
TEST_P(EndingRoads, TheStoryThePicturesAndTheEpilogueLeadBackToTheLogo)
{
    const EndingRoad& road = GetParam();
    int picturesShown = 0;
    drive([&](int label, int framesThere) {
        holdingJump = label == road.pictures;
        if (label == road.pictures) {
            const auto* ending = dynamic_cast<const morva::ending::EndingScene*>(control->getNowScene());
            picturesShown = ending != nullptr ? ending->getPictureCount() : -1;
        }
        return label == morva::LABEL_LOGO && framesThere == 5;
    });
    run(road.story);
    EXPECT_EQ(trace, (std::vector<int>{road.story, road.pictures, road.epilogue, morva::LABEL_LOGO}));
    EXPECT_EQ(picturesShown, 3);
    EXPECT_LT(frames, kMaxFrames);
    EXPECT_TRUE(boxes().empty()) << ::testing::PrintToString(boxes());
}

INSTANTIATE_TEST_SUITE_P(
    Game, EndingRoads,
    ::testing::Values(EndingRoad{"Normal", morva::LABEL_NORMAL_ENDING_STORY, morva::LABEL_NORMAL_ENDING,
                                 morva::LABEL_NORMAL_EPILOGUE},
                      EndingRoad{"True", morva::LABEL_TRUE_ENDING_STORY, morva::LABEL_TRUE_ENDING,
                                 morva::LABEL_TRUE_EPILOGUE}),
    [](const ::testing::TestParamInfo<EndingRoad>& info) { return info.param.name; });

}  // namespace
