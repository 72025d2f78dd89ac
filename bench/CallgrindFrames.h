#pragma once
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define MORVA_BENCH_CALLGRIND 1
#endif

#include <cstdio>
#include <cstdlib>

// Under callgrind (started with --collect-atstart=no),
// MORVA_BENCH_COLLECT=first,last has the frames numbered so collected alone,
// whatever the benchmark does between them left out.
class CallgrindFrames {
public:
    CallgrindFrames()
    {
        if (const char* frames = std::getenv("MORVA_BENCH_COLLECT"); frames != nullptr) {
            std::sscanf(frames, "%d,%d", &from_, &to_);
        }
    }

    bool wanted(int frame) const { return frame >= from_ && frame <= to_; }
    // Past the last frame collected.
    bool past(int frame) const { return to_ >= 0 && frame > to_; }

    void collect(bool on)
    {
        if (on == on_) {
            return;
        }
        on_ = on;
#if MORVA_BENCH_CALLGRIND
        CALLGRIND_TOGGLE_COLLECT;
#endif
    }

private:
    int from_ = -1, to_ = -2;
    bool on_ = false;
};
