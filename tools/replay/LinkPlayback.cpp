/*
 * Plays a recorded link back and checks it against its trace as it runs. The constructor loads the
 * recording and notes an absent file; the save has to be placed before the start that uses the
 * player made here. That player compares a state every kStatePeriod frames, then calls the
 * watcher, then answers the recorded keys or a quit. It keeps `this` and the game by reference, so
 * both must outlive the start.
 */
#include "tools/replay/LinkPlayback.h"

namespace fs = std::filesystem;

namespace morva::replay {

LinkPlayback::LinkPlayback(const std::string& chainFolder, const RecordedLink& link)
    : save_(previousSave(chainFolder, link))
{
    const std::string base = linkFiles(chainFolder, link);
    recording_ = Recording::load(base + ".keys", base + ".trace");
    if (!recording_) {
        missing_ = base + ".keys";
    } else if (!save_.empty() && !fs::exists(save_)) {
        missing_ = save_;
    }
}

void LinkPlayback::placeSave(const fs::path& root) const
{
    if (!save_.empty()) {
        fs::copy_file(save_, root / "data" / "morva1.sav", fs::copy_options::overwrite_existing);
    }
}

HeadlessGame::Player LinkPlayback::player(const HeadlessGame& game, Watch watch, SeenEnough seenEnough)
{
    passed_ = 0;
    endedEarly_ = false;
    moved_.reset();
    return [this, &game, watch = std::move(watch), seenEnough = std::move(seenEnough)](const Moment& moment) {
        Hold end;
        end.quit = true;
        if (!recording_) {
            return end;
        }
        const std::vector<TraceLine>& expected = recording_->trace();
        if (moment.frame % Recording::kStatePeriod == 0 && !moved_) {
            const TraceLine shown = Recording::stateOf(moment, game.platform());
            // passed_ is also the index of the next expected line: frame 120 is checked against
            // expected[2].
            if (passed_ >= expected.size() || !(shown == expected[passed_])) {
                moved_ = Recording::firstDifference(
                    {expected.begin() + static_cast<std::ptrdiff_t>(passed_), expected.end()}, {shown});
                return end;
            }
            ++passed_;
        }
        if (watch) {
            watch(moment);
        }
        if (seenEnough && !endedEarly_ && seenEnough()) {
            endedEarly_ = true;
        }
        return endedEarly_ ? end : recording_->holdAt(moment.frame);
    };
}

}  // namespace morva::replay
