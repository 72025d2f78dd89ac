#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/LinkReplay.h"
#include "tests/e2e/common/MusicWatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct LinkName {
    std::string operator()(const ::testing::TestParamInfo<morva::test::ChainLink>& info) const
    {
        return std::string(info.param.run) + "_" + info.param.name;
    }
};

class Replay : public morva::test::LinkReplay, public ::testing::WithParamInterface<morva::test::ChainLink> {};

// The keys a link of the chain pressed, pressed again frame by frame through
// the game main with no player deciding anything, from the save the link
// before left: the game shows the same states at every traced frame. A
// change to an enemy, a boss, a room or the story shows as the first frame
// whose state moved. Every scene of the way plays its own music meanwhile:
// the title, the load and the save, the map, each stage's and boss's, the
// stories' and the endings'.
TEST_P(Replay, TheRecordedKeysPlayTheRecordedGame)
{
    const morva::test::ChainLink& link = GetParam();
    morva::test::MusicWatch music([this](uint32_t buffer) { return stopsOf(buffer); });
    const std::optional<std::string> moved =
        replay(link, [&](const morva::test::Moment& moment) { music(moment, playing(), progress); });
    EXPECT_EQ(music.faults(), std::vector<std::string>{});
    EXPECT_FALSE(moved.has_value()) << "the replay parted from " << link.run << '/' << link.name << ".trace at "
                                    << moved.value_or("");
    if (!moved) {
        EXPECT_EQ(statesPassed(), statesRecorded()) << "the replay ended before its recording's last state";
    }
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Chain, Replay, ::testing::ValuesIn(morva::test::chainLinks()), LinkName());

}  // namespace
