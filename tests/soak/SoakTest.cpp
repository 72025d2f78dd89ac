#include "classlib/dxt/Scene.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/scene/LogoScene.h"
#include "classlib/util/KMessageBox.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"
#include "game/WholeGame.h"
#include "shell/scene/SceneLabel.h"
#include "shell/scene/SceneTable.h"
#include "tests/soak/SoakGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <set>

namespace morva::test {
namespace {

// The logo fades in, holds and fades out at its step whatever the keys
// (no button skips it), then the title menu follows; a few frames more for
// the scene changes.
constexpr int64_t kFramesToTheMenu =
    (2 * kolt::dxt::scene::LogoScene::FADE_LENGTH + kolt::dxt::scene::LogoScene::HOLD_LENGTH) /
        kolt::dxt::scene::LogoScene::STEP +
    10;

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

class Soak : public SoakGame {
protected:
    // Plays, prints the report and checks what every soak must hold.
    // MORVA_SOAK_SEED and MORVA_SOAK_FRAMES, when set, take the place of
    // the test's own numbers (to look into what another seed finds).
    void soak(uint32_t seed, int64_t frames, bool everyScene = false)
    {
        if (const char* text = std::getenv("MORVA_SOAK_SEED")) {
            seed = static_cast<uint32_t>(std::stoul(text));
        }
        if (const char* text = std::getenv("MORVA_SOAK_FRAMES")) {
            frames = std::stoll(text);
        }
        std::cout << "seed " << seed << ", " << frames << " frames\n";
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(generateData());
        writeSaves();
        const auto generated = std::chrono::steady_clock::now();
        // The program's own scene list.
        game::WholeGame game;
        if (everyScene) {
            playEveryScene(seed, frames, game.builder());
        } else {
            play(seed, frames, game.builder());
        }
        const auto played = std::chrono::steady_clock::now();
        std::cout << "data set in " << seconds(generated - start) << " s, played in " << seconds(played - generated)
                  << " s\n"
                  << report();
        EXPECT_EQ(this->frames(), frames);
        EXPECT_EQ(faults(), std::vector<std::string>{});
        EXPECT_EQ(visits().growth(), std::vector<std::string>{});
    }

    // An every-scene soak starts in every scene whatever its seed, given
    // the frames for it.
    bool playedAFullRound() const { return frames() >= framesOfOneRound(); }

    bool visited(int label) const
    {
        const std::vector<int> labels = visits().labels();
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    }

    // Every scene of the table was entered.
    void expectEverySceneVisited()
    {
        for (const SceneRow& row : SceneTable::rows()) {
            EXPECT_TRUE(visited(row.label)) << "scene " << row.label << " " << row.className;
        }
    }

    // Says why a run's visits are left unchecked.
    static void skipVisits(const char* why) { std::cout << "visits not checked: " << why << "\n"; }
};

// Two scenes taking turns, the first keeping one texture more at every entry.
class Hoarding : public kolt::dxt::Scene {
public:
    using Scene::Scene;
    void init() override { frames_ = 0; }
    void setKeys(kolt::dxt::event::InputInterface*) override {}
    bool create(platform::Window*, platform::gfx::Device* device) override
    {
        kept_.push_back(device->createTexture(8, 8));
        return true;
    }
    void update(kolt::dxt::event::InputInterface*) override
    {
        if (++frames_ == 5) {
            setNextScene(kolt::dxt::SCENE_REQUEST_NEXT);
        }
    }
    void draw(kolt::dxt::DirectGraphics*) override {}
    void release() override {}

private:
    int frames_ = 0;
    std::vector<std::unique_ptr<platform::gfx::Texture>> kept_;
};

class Tidy : public Hoarding {
public:
    using Hoarding::Hoarding;
    bool create(platform::Window*, platform::gfx::Device*) override { return true; }
};

TEST_F(Soak, ASceneThatKeepsMoreAtEachVisitIsCaught)
{
    play(1, 300, [](const SceneServices& services) {
        SceneList scenes;
        scenes.push_back({std::make_unique<Hoarding>(&services.sceneControl), 0});
        scenes.push_back({std::make_unique<Tidy>(&services.sceneControl), 1});
        return scenes;
    });
    EXPECT_EQ(faults(), std::vector<std::string>{});
    const std::vector<std::string> growth = visits().growth();
    ASSERT_FALSE(growth.empty()) << report();
    EXPECT_EQ(growth[0], "scene 0 from 1, visit 3 at frame 31: textures 4 > 3") << report();
}

// A scene that shows one box each time it is made.
class Boxing : public Tidy {
public:
    using Tidy::Tidy;
    bool create(platform::Window*, platform::gfx::Device*) override
    {
        kolt::util::KMessageBox::getInstance()->showError(kolt::KString(u"caption"), kolt::KString(u"text"));
        return true;
    }
};

TEST_F(Soak, ABoxToleratedInSomeScenesIsAFaultInTheOthers)
{
    tolerateBox(u"caption", u"text", {1});
    play(1, 40, [](const SceneServices& services) {
        SceneList scenes;
        scenes.push_back({std::make_unique<Boxing>(&services.sceneControl), 0});
        scenes.push_back({std::make_unique<Boxing>(&services.sceneControl), 1});
        return scenes;
    });
    ASSERT_FALSE(faults().empty()) << report();
    for (const std::string& fault : faults()) {
        EXPECT_NE(fault.find("in scene 0: caption / text"), std::string::npos) << fault;
    }
    EXPECT_GT(toleratedBoxes(), 0) << report();
}

// Where the player goes after the title menu is the seed's: the figures
// the run prints say how far it came (seed 14's starts a new game, skips
// the prologue and goes through the training's rooms). The logo leads to
// the title menu whatever the keys.
TEST_F(Soak, FiveThousandFramesOfRandomKeysLeaveNothingBehind)
{
    soak(14, 5000);
    if (frames() < kFramesToTheMenu) {
        skipVisits("fewer frames than the logo takes to the title menu");
        return;
    }
    EXPECT_TRUE(visited(LABEL_LOGO));
    EXPECT_TRUE(visited(LABEL_MENU));
}

// Each scene of the table is started once, from the progress of a stage, for
// a few seconds of random keys: every scene creates, runs and is released
// without a box or anything left behind.
TEST_F(Soak, EverySceneStartsPlaysAndLeavesNothingBehind)
{
    soak(37, 120 * static_cast<int64_t>(SceneTable::rows().size()), true);
    if (!playedAFullRound()) {
        skipVisits("fewer frames than a start in every scene takes");
        return;
    }
    expectEverySceneVisited();
}

// By hand: ctest -C soak -L soak. The starts go round every scene three
// times, one in a stage three times as long as one elsewhere: the player
// goes through the stages' rooms, dies and starts again, fights their
// bosses, and saves and loads on the map. What it came to is printed, not
// held: another seed goes elsewhere, which is no fault.
TEST_F(Soak, ThreeHundredThousandFrames)
{
    soak(14, 300000, true);
    if (!playedAFullRound()) {
        skipVisits("fewer frames than a start in every scene takes");
        return;
    }
    expectEverySceneVisited();
}

}  // namespace
}  // namespace morva::test
