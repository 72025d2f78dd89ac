/*
 * Checks which sequences of visits SceneVisits::growth() reports, and the exact text of its lines.
 * One table varies the counts at entry, the other the heap at entry and the textures at the peak;
 * each row plays its visits with one frame apiece, so visit numbers and frame numbers agree within
 * a single way into the scene. The rows stand on both sides of the limits in the tables of
 * SceneVisits.cpp, so a changed slack or number of allowed rises can change what they expect. A
 * last test covers the shut-down view of the counts.
 */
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

// Entry and peak are the same here, yet a texture row gives one line only: the peak may rise twice
// before it is reported, the entry not at all.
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

// In the row that goes 2, 2, 3, 2, 3 the sounds rise once above the high of 2; the last 3 only
// equals the new high.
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

namespace morva::test {
namespace {

struct StayCase {
    const char* what;
    std::vector<std::pair<int, int>> visits;  // heap KiB on entry, textures at the peak
    std::vector<std::string> growth;
};

class SceneStays : public ::testing::TestWithParam<StayCase> {};

// The textures are set after begin(), so they show in the peak alone and the entry check sees
// none.
TEST_P(SceneStays, GrowOnlyWhenTheHeapOrThePeaksKeepRising)
{
    SceneVisits visits;
    int64_t frame = 0;
    for (const auto& [heap, peakTextures] : GetParam().visits) {
        LiveCounts now;
        now.heapKiB = heap;
        visits.begin(7, 2, 1, ++frame, now);
        LiveCounts busiest = now;
        busiest.textures = peakTextures;
        visits.frame(busiest);
    }
    EXPECT_EQ(visits.growth(), GetParam().growth) << GetParam().what;
}

// The rising heap yields an entry line but no peak line. With the peak's slack of 2048, 9000 stays
// under 7000 + 2048, 11000 is the first rise, and 13000 stays under 11000 + 2048.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneStays,
    ::testing::Values(
        StayCase{"the heap's churn within its slack", {{5000, 1}, {5900, 1}, {5100, 1}, {6000, 1}, {5800, 1}}, {}},
        StayCase{"a heap that keeps rising",
                 {{5000, 1}, {7000, 1}, {9000, 1}, {11000, 1}, {13000, 1}},
                 {"scene 7 from 2, visit 5 at frame 5: heap KiB 13000 > 11000"}},
        StayCase{"peaks that vary", {{5000, 4}, {5000, 9}, {5000, 6}, {5000, 10}, {5000, 8}}, {}},
        StayCase{"a peak higher at every stay",
                 {{5000, 4}, {5000, 5}, {5000, 6}, {5000, 7}, {5000, 8}},
                 {"scene 7 from 2, visit 5 at frame 5: peak textures 8 > 7"}}),
    RowName{});

TEST(LiveCountsObjects, LeaveTheHeapOut)
{
    LiveCounts counts;
    counts.textures = 2;
    counts.heapKiB = 900;
    EXPECT_EQ(counts.objects().heapKiB, 0);
    EXPECT_EQ(counts.objects().textures, 2);
}

}  // namespace
}  // namespace morva::test
