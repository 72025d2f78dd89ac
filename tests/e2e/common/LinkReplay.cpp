#include "tests/e2e/common/LinkReplay.h"

#include "tests/e2e/common/Recording.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace morva::test {

std::optional<std::string> LinkReplay::replay(const char* name, const Watch& watch, const SeenEnough& seenEnough)
{
    return replay(chainLink("normal", name), watch, seenEnough);
}

std::optional<std::string> LinkReplay::replay(const ChainLink& link, const Watch& watch, const SeenEnough& seenEnough)
{
    const std::string base = chainPath(std::string(link.run) + "/" + link.name);
    const std::optional<Recording> recorded = Recording::load(base + ".keys", base + ".trace");
    if (!recorded) {
        ADD_FAILURE() << base << ".keys is missing: record the chain (scripts/rerecord)";
        return "no recording";
    }
    if (link.previous != nullptr) {
        const std::string save = previousSave(link);
        if (!fs::exists(save)) {
            ADD_FAILURE() << save << " is missing: record the chain (scripts/rerecord)";
            return "no save";
        }
        fs::copy_file(save, root() / "data" / "morva1.sav", fs::copy_options::overwrite_existing);
    }
    const std::vector<TraceLine>& expected = recorded->trace();
    recorded_ = expected.size();
    passed_ = 0;
    endedEarly_ = false;
    std::optional<std::string> moved;
    play(
        [&](const Moment& moment) {
            if (moment.frame % Recording::kStatePeriod == 0 && !moved) {
                const TraceLine shown = Recording::stateOf(moment, run());
                if (passed_ >= expected.size() || !(shown == expected[passed_])) {
                    moved = Recording::firstDifference(
                        {expected.begin() + static_cast<std::ptrdiff_t>(passed_), expected.end()}, {shown});
                    Hold end;
                    end.quit = true;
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
            if (endedEarly_) {
                Hold end;
                end.quit = true;
                return end;
            }
            return recorded->holdAt(moment.frame);
        },
        recorded->frames() + 1);
    return moved;
}

}  // namespace morva::test
