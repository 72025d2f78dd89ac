/*
 * Keeps the process-wide platform pointer in an atomic that PlatformInstall swaps in and later
 * puts back, so nested installs must end in reverse order for the right pointer to be restored.
 */
#include "platform/core/Platform.h"

#include "platform/core/HeapSettings.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
std::atomic<Platform*> installed{nullptr};
}

Platform& current()
{
    Platform* p = installed.load(std::memory_order_acquire);
    if (p == nullptr) {
        std::fputs("platform: no platform installed\n", stderr);
        std::abort();
    }
    return *p;
}

bool hasCurrent()
{
    return installed.load(std::memory_order_acquire) != nullptr;
}

// The exchange hands back the old pointer, possibly null, for the destructor.
PlatformInstall::PlatformInstall(Platform& platform)
    : previous_(installed.exchange(&platform, std::memory_order_acq_rel))
{
    // Either back end's program runs with the heap kept this way.
    HeapSettings::apply();
}

PlatformInstall::~PlatformInstall()
{
    installed.store(previous_, std::memory_order_release);
}

}  // namespace platform
