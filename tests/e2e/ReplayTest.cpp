#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/Recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using morva::test::Hold;
using morva::test::Moment;
using morva::test::Recording;

namespace {

struct LinkName {
    std::string operator()(const ::testing::TestParamInfo<morva::test::ChainLink>& info) const
    {
        return std::string(info.param.run) + "_" + info.param.name;
    }
};

class Replay : public morva::test::GameRun, public ::testing::WithParamInterface<morva::test::ChainLink> {};

// The keys a link of the chain pressed, pressed again frame by frame through
// the game main with no player deciding anything, from the save the link
// before left: the game shows the same states at every traced frame. A
// change to an enemy, a boss, a room or the story shows as the first frame
// whose state moved.
TEST_P(Replay, TheRecordedKeysPlayTheRecordedGame)
{
    const morva::test::ChainLink& link = GetParam();
    const std::string base = morva::test::chainPath(std::string(link.run) + "/" + link.name);
    const std::optional<Recording> recorded = Recording::load(base + ".keys", base + ".trace");
    ASSERT_TRUE(recorded.has_value()) << base << ".keys is missing: record the chain (scripts/rerecord)";
    if (link.previous != nullptr) {
        const std::string save = morva::test::chainPath(std::string(link.run) + "/" + link.previous) + ".sav";
        ASSERT_TRUE(fs::exists(save)) << save;
        fs::copy_file(save, root() / "data" / "morva1.sav", fs::copy_options::overwrite_existing);
    }
    const std::vector<morva::test::TraceLine>& expected = recorded->trace();
    size_t next = 0;
    std::optional<std::string> moved;
    play(
        [&](const Moment& moment) {
            if (moment.frame % Recording::kStatePeriod == 0 && !moved) {
                const morva::test::TraceLine shown = Recording::stateOf(moment, run());
                if (next >= expected.size() || !(shown == expected[next])) {
                    moved = Recording::firstDifference(
                        {expected.begin() + static_cast<std::ptrdiff_t>(next), expected.end()}, {shown});
                    Hold end;
                    end.quit = true;
                    return end;
                }
                ++next;
            }
            return recorded->holdAt(moment.frame);
        },
        recorded->frames() + 1);
    EXPECT_FALSE(moved.has_value()) << "the replay parted from " << base << ".trace at " << moved.value_or("");
    if (!moved) {
        EXPECT_EQ(next, expected.size()) << "the replay ended before its recording's last state";
    }
}

INSTANTIATE_TEST_SUITE_P(Chain, Replay, ::testing::ValuesIn(morva::test::chainLinks()), LinkName());

}  // namespace
