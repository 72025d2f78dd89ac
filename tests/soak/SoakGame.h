#pragma once
#include "shell/GameMain.h"
#include "tests/soak/RandomPlayer.h"
#include "tests/soak/SceneVisits.h"
#include "tests/support/ScratchFolder.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kolt::dxt {
class SceneControl;
}
namespace morva::action::data {
class PlayerData;
}

namespace morva::test {

// The whole game on the headless platform over a generated data set, played
// by a RandomPlayer for a number of frames and started again whenever it
// ends. It records every scene visit with the device and sound objects alive,
// and everything that went wrong: boxes (the game shows one only on a fault
// or a refused file), objects still alive after a shut-down, a start that
// never reached a frame.
class SoakGame : public ScratchFolder {
protected:
    SoakGame();

    // Writes the data set into the working folder; false (with the reason
    // given to gtest) when the generator fails.
    bool generateData();
    // Save slots further on, so that a load can open the later stages and
    // Karen: the first with every node open, the second half way with Karen.
    void writeSaves();
    // A box that is no fault (yet): counted, not reported; with labels, only
    // while one of those scenes is being visited.
    void tolerateBox(const std::u16string& caption, const std::u16string& text, std::set<int> labels = {});
    // Plays until `frames` frames have passed in all.
    void play(uint32_t seed, int64_t frames, const SceneBuilder& buildScenes);
    // Plays `frames` frames in starts that go round the scene table in an
    // order the seed shuffles, three times over: each start begins in its
    // scene (the game's own links lead on from there) with the progress,
    // and the three save slots, of a stage the seed picks, and ends after
    // its share of the frames unless the game ends first.
    void playEveryScene(uint32_t seed, int64_t frames, const SceneBuilder& buildScenes);
    // The fewest frames with which an every-scene soak starts in every scene
    // of the table, whatever its seed.
    static int64_t framesOfOneRound();

    // What the player did, counted frame by frame.
    struct Deeds {
        int roomsChanged = 0;
        int hitsTaken = 0;  // frames in which the player's hit points fell
        int hitsDealt = 0;  // frames in which the enemies' hit points fell
        int saves = 0;      // save files written
    };
    const Deeds& deeds() const { return deeds_; }

    int64_t frames() const { return frames_; }
    int runs() const { return runs_; }
    const SceneVisits& visits() const { return visits_; }
    const std::vector<std::string>& faults() const { return faults_; }
    int toleratedBoxes() const { return toleratedBoxes_; }
    // Frames, runs, the faults and the per-scene summary, for the log.
    std::string report() const;

private:
    void onPump(std::vector<platform::WindowEvent>& events);
    void runOnce(const SceneBuilder& buildScenes);
    void countDeeds();
    void writeProgressOf(int stage, std::mt19937& random, action::data::PlayerData& progress);
    void checkShutDown();
    // The boxes shown so far, while the scene of the label was visited.
    void takeBoxes(int label);
    void trimRecords();
    LiveCounts liveCounts();

    std::optional<RandomPlayer> player_;
    SceneVisits visits_;
    std::vector<std::string> faults_;
    std::map<std::pair<std::u16string, std::u16string>, std::set<int>> tolerated_;
    int toleratedBoxes_ = 0;
    const kolt::dxt::SceneControl* control_ = nullptr;
    int64_t frames_ = 0;
    int64_t budget_ = 0;
    int runs_ = 0;
    int seenVisits_ = 0;
    int lastLabel_ = -1;
    bool stopping_ = false;
    // The frame at which the current start is ended, or -1 for none.
    int64_t runEnd_ = -1;
    // The player takes the stages' routes (the every-scene soak).
    bool routes_ = false;
    Deeds deeds_;
    // What countDeeds saw last frame.
    int deedsVisit_ = -1;
    int lastMapId_ = -1;
    int lastPlayerHp_ = -1;
    int64_t lastEnemyHp_ = -1;
    std::vector<std::string> lastSaves_;
};

}  // namespace morva::test
