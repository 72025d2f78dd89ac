#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gfx {

// What a sprite draw wrote, as runs of one sampled texel: enough to make
// the same draw again, under any colour, with fills alone. `whole` is false
// once some row was drawn another way (or the runs grew too many), and the
// runs then do not make the draw.
struct SpriteFills {
    struct Run {
        int y = 0, x = 0, count = 0;
        uint32_t texel = 0;
    };
    static constexpr size_t kMaxRuns = 1024;

    std::vector<Run> runs;
    bool whole = true;

    void clear()
    {
        runs.clear();
        whole = true;
    }
    void add(int y, int x, int count, uint32_t texel)
    {
        if (runs.size() == kMaxRuns) {
            whole = false;
        } else if (whole) {
            runs.push_back({y, x, count, texel});
        }
    }
};

}  // namespace platform::gfx
