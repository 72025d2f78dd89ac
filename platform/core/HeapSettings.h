#pragma once
#include <cstddef>

namespace platform {

// How the C heap keeps memory the program frees. A stage's load frees and
// makes again tens of megabytes of pictures and their work buffers; the
// allocator's defaults hand large blocks and a heap's free top back to the
// system at once (and, once tuned at all, stop raising their thresholds by
// themselves), so every later load took its pages again, one fault each.
// Blocks up to kMmapThreshold come from the heap, and up to kTrimThreshold
// of free memory stays at a heap's top for the next allocation: bounded,
// so the process's peak stays what the pictures need.
struct HeapSettings {
    static constexpr size_t kMmapThreshold = 32u << 20;
    static constexpr size_t kTrimThreshold = 32u << 20;

    // Sets both once for the process (later calls do nothing); false where
    // the allocator refused them or the build's own allocator (a sanitizer's)
    // has no such settings.
    static bool apply();
};

}  // namespace platform
