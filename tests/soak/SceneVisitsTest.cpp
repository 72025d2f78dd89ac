#include "tests/soak/SceneVisits.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morva::test {
namespace {

struct Entry {
    int previous;
    int textures;
    int cachedSounds;
};

struct GrowthCase {
    const char* what;
    std::vector<Entry> visits;  // of scene 5, one frame each
    std::vector<std::string> growth;
};

class SceneVisitsGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(SceneVisitsGrowth, IsWhatKeepsRisingFromOneVisitToTheNext)
{
    SceneVisits visits;
    int64_t frame = 0;
    for (const Entry& entry : GetParam().visits) {
        LiveCounts now;
        now.textures = entry.textures;
        now.cachedSounds = entry.cachedSounds;
        visits.begin(5, entry.previous, 1, ++frame, now);
        visits.frame(now);
    }
    EXPECT_EQ(visits.growth(), GetParam().growth) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneVisitsGrowth,
    ::testing::Values(
        GrowthCase{"a texture more at the third visit", {{1, 10, 0}, {1, 10, 0}, {1, 11, 0}},
                   {"scene 5 from 1, visit 3 at frame 3: textures 11 > 10"}},
        GrowthCase{"the second visit may keep more than the first", {{1, 10, 0}, {1, 11, 0}, {1, 11, 0}}, {}},
        GrowthCase{"a sound the caller sometimes hands on", {{1, 0, 2}, {1, 0, 2}, {1, 0, 3}, {1, 0, 2}, {1, 0, 3}}, {}},
        GrowthCase{"a sound more at every visit",
                   {{1, 0, 2}, {1, 0, 3}, {1, 0, 4}, {1, 0, 5}, {1, 0, 6}},
                   {"scene 5 from 1, visit 5 at frame 5: cached sounds 6 > 5"}},
        GrowthCase{"visits from different scenes are not compared",
                   {{1, 10, 0}, {2, 20, 0}, {1, 10, 0}, {2, 20, 0}, {1, 10, 0}, {2, 20, 0}}, {}}),
    RowName{});

}  // namespace
}  // namespace morva::test
