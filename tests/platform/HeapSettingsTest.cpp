#include "platform/core/HeapSettings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>

namespace {

long faultsSoFar()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Faults taken to make and fill a block of `bytes`, freed again.
long faultsOfFilledBlock(size_t bytes)
{
    const long before = faultsSoFar();
    char* block = static_cast<char*>(std::malloc(bytes));
    EXPECT_NE(block, nullptr);
    std::memset(block, 0x5A, bytes);
    asm volatile("" : : "r"(block) : "memory");  // the fill is not optimised away
    std::free(block);
    return faultsSoFar() - before;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

TEST(HeapSettingsTest, AFreedLargeBlockIsMadeAgainWithoutFaults)
{
    const bool applied = platform::HeapSettings::apply();
    EXPECT_EQ(platform::HeapSettings::apply(), applied);  // once for the process
    if (kOwnAllocator) {
        // The sanitizer's allocator has no such settings to take.
        EXPECT_FALSE(applied);
        return;
    }
    ASSERT_TRUE(applied);
    // A picture-sized block, well over the allocator's own thresholds and
    // under ours: its pages stay with the heap once freed.
    constexpr size_t kBlock = 8u << 20;
    static_assert(kBlock < platform::HeapSettings::kMmapThreshold);
    static_assert(kBlock < platform::HeapSettings::kTrimThreshold);
    faultsOfFilledBlock(kBlock);
    const long again = faultsOfFilledBlock(kBlock);
    EXPECT_LT(again, static_cast<long>(kBlock / 4096 / 16)) << "the block's pages were given back";
}

}  // namespace
