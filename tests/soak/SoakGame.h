#pragma once
#include "shell/GameMain.h"
#include "tests/soak/RandomPlayer.h"
#include "tests/soak/SceneVisits.h"
#include "tests/soak/SoakGuide.h"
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

// What the player did, counted frame by frame: the figures a run prints
// (in all and by action stage), so that a run that played little shows.
struct SoakDeeds {
    int64_t frames = 0;    // frames played in action stages
    int roomsChanged = 0;
    int deaths = 0;        // the heroine's life fell to nothing
    int restarts = 0;      // she stood again in the stage she died in
    int bossFights = 0;    // a boss's gauge was shown
    int bossesBeaten = 0;  // a boss's life fell to nothing in its fight
    int hitsTaken = 0;     // frames in which the player's hit points fell
    int hitsDealt = 0;     // frames in which the enemies' hit points fell
    int saves = 0;         // save files written
    int loads = 0;         // saves taken as the progress
};

// The whole game on the headless platform over a generated data set, played
// by a RandomPlayer (guided by a SoakGuide of the same seed) for a number of
// frames and started again whenever it ends. It records every scene visit
// with the device and sound objects alive, and everything that went wrong: boxes (the game shows one only on a fault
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

    using Deeds = SoakDeeds;
    const Deeds& deeds() const { return deeds_; }
    // The deeds in each action stage, by its label (no saves or loads).
    const std::map<int, Deeds>& stageDeeds() const { return stageDeeds_; }
    // The frames whose keys the guide chose.
    int64_t guidedFrames() const { return player_ ? player_->guidedFrames() : 0; }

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
    void countStageDeeds(Deeds& stage);
    // The keys of the next frame, the guide's or the random player's own.
    platform::headless::InputFrame nextKeys();
    void writeProgressOf(int stage, std::mt19937& random, action::data::PlayerData& progress);
    void checkShutDown();
    // The boxes shown so far, while the scene of the label was visited.
    void takeBoxes(int label);
    void trimRecords();
    LiveCounts liveCounts();

    std::optional<RandomPlayer> player_;
    std::optional<SoakGuide> guide_;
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
    // Frames since the scene of the visit was entered (0 on its first).
    int sceneFrames_ = 0;
    Deeds deeds_;
    std::map<int, Deeds> stageDeeds_;
    // What countDeeds saw last frame.
    int deedsVisit_ = -1;
    int lastMapId_ = -1;
    int lastPlayerHp_ = -1;
    bool dead_ = false;
    bool bossGauge_ = false;
    int lastBossHp_ = -1;
    int64_t lastEnemyHp_ = -1;
    int lastLoadMode_ = 0;
    std::vector<std::string> lastSaves_;
};

}  // namespace morva::test
