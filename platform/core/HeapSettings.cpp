#include "platform/core/HeapSettings.h"

// A sanitizer brings its own allocator, which has none of these settings.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVA_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MORVA_OWN_ALLOCATOR 1
#endif

#if defined(__GLIBC__) && !defined(MORVA_OWN_ALLOCATOR)
#include <malloc.h>
#define MORVA_HEAP_SETTINGS 1
#endif

namespace platform {

bool HeapSettings::apply()
{
#ifdef MORVA_HEAP_SETTINGS
    static const bool applied = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMmapThreshold)) == 1 &&
                                mallopt(M_TRIM_THRESHOLD, static_cast<int>(kTrimThreshold)) == 1;
    return applied;
#else
    return false;
#endif
}

}  // namespace platform
