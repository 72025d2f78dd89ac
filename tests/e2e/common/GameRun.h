#pragma once
#include "platform/gfx/PixelBuffer.h"
#include "platform/input/Input.h"
#include "tests/support/ScratchFolder.h"
#include "tools/replay/HeadlessGame.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace morva::action::data {
class PlayerData;
}

namespace morva::test {

using replay::Hold;
using replay::Moment;

// The real game main on a copy of the generated data set, driven frame by
// frame: before each frame a player function sees the scene that is
// running and answers what the frame holds. The trace is the labels of the
// scenes in the order they were entered.
class GameRun : public ScratchFolder {
protected:
    using Player = std::function<Hold(const Moment&)>;

    // Copies the generated set into the scratch folder.
    GameRun();

    // One start of the game, until it ends or `frameLimit` frames have
    // passed (then it is terminated and the test fails). Each start runs on
    // a headless platform of its own, as a new process would. `pads` are
    // attached before the start, so that the game reads the first pad
    // instead of the keyboard.
    void play(const Player& player, int frameLimit, int pads = 0);

    // Where the next start begins (a label; the logo when unset): its scene
    // is moved to the front of the list, the others keep their order.
    int firstLabel = -1;
    // On, every frame is rasterised, so that it can be kept and compared;
    // off (a run plays alike either way) nothing is drawn, which makes a
    // long run several times faster. A test that keeps frames sets it.
    bool drawFrames = false;
    // On, the start runs through the program's entry point, which shows a
    // fatal error in its box and ends with its exit status (kept below)
    // where the test would otherwise fail on the error.
    bool throughEntry = false;
    int exitStatus = 0;
    // Runs on the progress before the scenes are made: what a test sets up
    // before the first frame (the running game is only read).
    std::function<void(action::data::PlayerData&)> prepareProgress;
    // Runs on the program's scene list before the game starts, to put a
    // test's own scene in a row.
    std::function<void(std::vector<SceneEntry>&, const SceneServices&, game::WholeGame&)> editScenes;

    // The platform of the start that runs (or ran last), to read: nothing
    // can be set up on it before its start, and the running game is not
    // written to.
    const platform::headless::HeadlessPlatform& run() const { return game_.platform(); }
    // The game the starts run on, to read.
    const replay::HeadlessGame& game() const { return game_; }
    // The message boxes that start showed, each as "caption: text".
    std::vector<std::string> boxes();
    // What the start plays now, as its mixer tells it.
    std::vector<platform::audio::AudioEngine::Playing> playing();
    // How often the game of that start has stopped one sound buffer.
    size_t stopsOf(uint32_t buffer);
    // Starts the headless device's record of draws afresh, or stops it, while
    // the game runs: the platform's record, which the game never reads
    // (run().graphicsBackend().spriteDraws() reads it).
    void recordDraws(bool on);
    // The frame the last scene presented; call from inside the player.
    const platform::gfx::PixelBuffer& shown() const;
    // Keeps the frame presented last under a name.
    void keep(const std::string& name);
    const platform::gfx::PixelBuffer& kept(const std::string& name) const;
    bool hasKept(const std::string& name) const { return kept_.count(name) != 0; }

    // Compares a kept frame with tests/e2e/golden/<name>.png and its hash; on
    // a difference the render is written to the temporary folder and named.
    // With MORVA_SAVE_GOLDEN set to a folder, every render is written there.
    void expectGolden(const std::string& name, uint64_t hash);
    // The same for a frame kept under another name than its golden's.
    void expectGolden(const std::string& name, const std::string& golden, uint64_t hash);
    // The README's screenshot docs/<file>.png is the kept frame. With
    // MORVA_SAVE_SCREENSHOTS set to a folder the frame is written there.
    void expectScreenshot(const std::string& name, const std::string& file);

    // The running game's scene control and progress (only while it runs),
    // to read.
    const kolt::dxt::SceneControl* control = nullptr;
    const action::data::PlayerData* progress = nullptr;
    std::vector<int> trace;

private:
    replay::HeadlessGame game_;
    std::map<std::string, platform::gfx::PixelBuffer> kept_;
};

// Presses a key on every other frame, so that each press is a push.
class Tapper {
public:
    Hold tap(std::initializer_list<platform::Key> keys);
    Hold tapPad(int button);
    Hold tapPadAxis(int x, int y);
    Hold none();

private:
    bool pressed_ = false;
};

// The path of a golden frame in the source tree.
std::string goldenPath(const std::string& name);
// The path of one of the README's screenshots.
std::string screenshotPath(const std::string& file);

}  // namespace morva::test
