#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace morva::test {

// The device and sound objects alive at one moment.
struct LiveCounts {
    int textures = 0;
    int surfaces = 0;
    int vertexBuffers = 0;
    int soundBuffers = 0;  // the mixer's buffers, duplicates included
    int cachedSounds = 0;  // the sound manager's effects and music
    int midiSegments = 0;
    int heapKiB = 0;  // the heap in use, in KiB

    bool operator==(const LiveCounts&) const = default;
    // The counts of what a shut-down must have freed (the heap left out).
    LiveCounts objects() const;
    // Each count the larger of the two.
    LiveCounts atLeast(const LiveCounts& other) const;
    // The names and values of the counts above `limit`'s; empty when none is.
    std::string above(const LiveCounts& limit) const;
    std::string describe() const;
};

// One stay in a scene, from the frame after its create to its last frame.
struct SceneVisit {
    int label = 0;
    int previousLabel = 0;  // the scene left to come here; -1 at a start
    int run = 0;            // which start of the game
    int64_t firstFrame = 0;
    int frames = 0;
    LiveCounts entry;  // right after the create
    LiveCounts peak;   // the most at once during the stay
};

// Every visit of a soak in order, and what grew from one visit of a scene to
// the next.
class SceneVisits {
public:
    void begin(int label, int previousLabel, int run, int64_t frame, const LiveCounts& now);
    // One more frame of the current visit.
    void frame(const LiveCounts& now);

    const std::vector<SceneVisit>& visits() const { return visits_; }
    // The scenes entered at least once.
    std::vector<int> labels() const;

    // What a scene holds on entry may hang on the scene it came from (a
    // caller can hand its music on), so visits are compared with earlier
    // visits of the same scene from the same scene. From the third of those
    // on, a visit must start with no more device objects than any before it
    // did; the sound counts may rise twice (what a caller hands on depends
    // on what it played), not a third time, and so may the heap, by more
    // than its slack. The peaks of a stay are compared as well: the device
    // objects and the heap at their highest may rise twice (a stay of random
    // keys meets more or fewer enemies), not a third time. One line per visit
    // that grew.
    std::vector<std::string> growth() const;

    // One line per scene: visits, frames, the entry and peak counts.
    std::string summary() const;

private:
    std::vector<SceneVisit> visits_;
};

}  // namespace morva::test
