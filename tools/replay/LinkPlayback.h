#pragma once
#include "tools/replay/HeadlessGame.h"
#include "tools/replay/RecordedLink.h"
#include "tools/replay/Recording.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace morva::replay {

// A recorded link played again: the save the link before it left in the
// first slot, and the keys it pressed, frame by frame, with no player
// deciding anything; every traced state is checked on the way, and the
// first that moved ends the start.
class LinkPlayback {
public:
    using Watch = std::function<void(const Moment&)>;
    // Asked after each watched frame: true once the watcher has seen what it
    // watches, which ends the start there.
    using SeenEnough = std::function<bool()>;

    // Reads the link's keys and trace below the chain's folder.
    LinkPlayback(const std::string& chainFolder, const RecordedLink& link);

    // The file that is missing (the recording or the save it starts from),
    // nullopt when everything is there.
    const std::optional<std::string>& missing() const { return missing_; }
    // Puts the save the link starts from into the game's first slot below
    // the working folder `root`.
    void placeSave(const std::filesystem::path& root) const;

    // The player of a start on `game` that presses the recorded keys.
    HeadlessGame::Player player(const HeadlessGame& game, Watch watch = {}, SeenEnough seenEnough = {});
    // The frame limit of that start: one frame past the recording.
    int frameLimit() const { return recording_ ? recording_->frames() + 1 : 1; }

    // The first state that moved (nullopt: none).
    const std::optional<std::string>& moved() const { return moved_; }
    size_t statesPassed() const { return passed_; }
    size_t statesRecorded() const { return recording_ ? recording_->trace().size() : 0; }
    bool endedEarly() const { return endedEarly_; }

private:
    std::optional<Recording> recording_;
    std::string save_;
    std::optional<std::string> missing_;
    std::optional<std::string> moved_;
    size_t passed_ = 0;
    bool endedEarly_ = false;
};

}  // namespace morva::replay
