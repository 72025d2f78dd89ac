/*
 * Checks that crtRand gives a fixed sequence after seed 1, and that a new thread starts at that
 * seed whatever its parent has drawn.
 */
#include "platform/core/CrtRandom.h"
#include "platform/system/SystemPlatform.h"
#include "platform/core/Thread.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CrtRandom, RepeatsTheRunTimeSequenceFromSeedOne)
{
    platform::crtSrand(1);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(platform::crtRand());
    }
    EXPECT_EQ(first, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST(CrtRandom, EachThreadStartsAtSeedOne)
{
    platform::system::SystemPlatform system;
    platform::PlatformInstall install(system);
    // Moves this thread off seed 1, so a worker that shared its state would not draw 41.
    platform::crtSrand(99);
    platform::crtRand();
    int onWorker = -1;
    platform::Thread worker;
    worker.start([&] { onWorker = platform::crtRand(); });
    worker.join();
    EXPECT_EQ(onWorker, 41);
}

}  // namespace
