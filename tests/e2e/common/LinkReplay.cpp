#include "tests/e2e/common/LinkReplay.h"

#include "tests/e2e/common/Recording.h"
#include "tools/replay/LinkPlayback.h"

#include <gtest/gtest.h>

namespace morva::test {

std::optional<std::string> LinkReplay::replay(const char* name, const Watch& watch, const SeenEnough& seenEnough)
{
    return replay(chainLink("normal", name), watch, seenEnough);
}

std::optional<std::string> LinkReplay::replay(const ChainLink& link, const Watch& watch, const SeenEnough& seenEnough)
{
    morva::replay::LinkPlayback playback(chainFolder(), link);
    if (playback.missing()) {
        ADD_FAILURE() << *playback.missing() << " is missing: record the chain (scripts/rerecord)";
        return "no recording";
    }
    playback.placeSave(root());
    play(playback.player(game(), watch, seenEnough), playback.frameLimit());
    passed_ = playback.statesPassed();
    recorded_ = playback.statesRecorded();
    endedEarly_ = playback.endedEarly();
    return playback.moved();
}

}  // namespace morva::test
