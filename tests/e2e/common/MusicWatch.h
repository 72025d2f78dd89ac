#pragma once
#include "platform/audio/AudioEngine.h"
#include "tests/e2e/common/GameRun.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace morva::action::data {
class PlayerData;
}

namespace morva::test {

// Listens to a run frame by frame and holds each scene to the music it
// should play at that moment: the logo plays none; the title menu its music
// once its opening has scrolled (at once when it comes back from the load
// or the config); the map its own, or chapter 6's once node 6 is open; the
// save, load and config scenes the music of the scene that called them,
// which that scene goes on playing, never started again, when they go back
// to it (a completed load drops every sound instead); a story scene only
// the music its script names; an ending its song; a stage nothing while it
// fades in, then its music, its boss's once the fight has started (the boss
// gauge shows), a rush room's in chapter 6, and at any time the discovery
// jingle over them. Effects are not music and are not listened to.
class MusicWatch {
public:
    using Playing = platform::audio::AudioEngine::Playing;

    // One visit of a scene: its label and the music heard in it, each file
    // once, in the order first heard.
    struct Visit {
        int label = 0;
        int frames = 0;
        std::vector<std::string> heard;
    };

    // `stopsOf` counts how often the game has stopped a buffer so far.
    explicit MusicWatch(std::function<size_t(uint32_t)> stopsOf);

    void operator()(const Moment& moment, const std::vector<Playing>& now,
                    const action::data::PlayerData* progress);

    // What differed from the music expected, one line a visit and rule.
    const std::vector<std::string>& faults() const { return faults_; }
    const std::vector<Visit>& visits() const { return visits_; }

    // A sound's file as the tests name it: "sound/select_stage.ogg", in
    // lower case with "/" between its parts.
    static std::string fileName(const std::string& source);

private:
    // The music streamed or sequenced now, with the buffers that play it.
    struct Heard {
        std::set<std::string> files;
        std::set<std::pair<std::string, uint32_t>> streams;
    };
    // The music a moment allows and the music it needs.
    struct Expected {
        std::set<std::string> allowed;
        std::set<std::string> needed;
    };
    // The caller of a save, load or config scene, and the music it left
    // playing with the stops of its buffers then.
    struct Kept {
        int caller = 0;
        Heard music;
        std::vector<size_t> stops;
    };

    void beginVisit(const Moment& moment, const Heard& heard);
    std::optional<Expected> expected(const Moment& moment, const action::data::PlayerData* progress) const;
    void checkReturn(const Moment& moment, const Heard& heard);
    std::vector<size_t> stopsNow(const Heard& heard) const;
    void fault(const Moment& moment, const std::string& rule, const std::string& what);

    std::function<size_t(uint32_t)> stopsOf_;
    std::vector<std::string> faults_;
    std::set<std::string> faultsOfVisit_;
    std::vector<Visit> visits_;
    Heard last_;
    std::optional<Kept> kept_;
    std::optional<Kept> returning_;
};

}  // namespace morva::test
