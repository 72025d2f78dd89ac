/*
 * Keeps a record of each stay in a scene, with the live object counts at entry and the highest
 * counts seen since, and turns that record into growth lines and a summary. begin() opens a visit
 * and frame() then raises the peak of the newest one, so a visit has to be begun before its frames
 * count. growth() groups the visits by scene and previous scene, and checkGrowth() goes through
 * each group in order against two tables of limits, one for the entries and one for the peaks.
 * Both tables reach the counts through member pointers, as do the comparisons of LiveCounts.
 */
#include "tests/soak/SceneVisits.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace morva::test {

namespace {

using Field = int LiveCounts::*;

// One row of a limit table: which count to look at, what to call it in a growth line, and how far
// it may climb before that is reported.
struct Count {
    const char* name;
    Field field;
    // New highs over the earlier visits that are let pass: none for what a
    // scene makes and frees itself; a caller hands on what it played, so for
    // the sounds only a rise that keeps coming is growth.
    int risesAllowed;
    // A rise of this much or less is no rise (the heap's own churn).
    int slack = 0;
};

// atLeast() and above() loop over this table too, so a count added to LiveCounts needs a row here
// or both of them pass over it.
constexpr std::array<Count, 7> kCounts{{
    {"textures", &LiveCounts::textures, 0},
    {"surfaces", &LiveCounts::surfaces, 0},
    {"vertex buffers", &LiveCounts::vertexBuffers, 0},
    {"sound buffers", &LiveCounts::soundBuffers, 2},
    {"cached sounds", &LiveCounts::cachedSounds, 2},
    {"MIDI segments", &LiveCounts::midiSegments, 2},
    {"heap KiB", &LiveCounts::heapKiB, 2, 1024},
}};

// What the peaks of a stay are held to.
constexpr std::array<Count, 4> kPeakCounts{{
    {"peak textures", &LiveCounts::textures, 2},
    {"peak surfaces", &LiveCounts::surfaces, 2},
    {"peak vertex buffers", &LiveCounts::vertexBuffers, 2},
    {"peak heap KiB", &LiveCounts::heapKiB, 2, 2048},
}};

// Walks the visits of one way into a scene and adds a line for each visit at which some count has
// risen more often than its row allows. It needs at least two visits, since the first two are read
// unchecked.
template <size_t N>
void checkGrowth(const std::array<Count, N>& counts, LiveCounts SceneVisit::*figure, std::pair<int, int> way,
                 const std::vector<const SceneVisit*>& visits, std::vector<std::string>& lines)
{
    // The first two visits together set the starting high, so what a scene keeps after its first
    // stay is not taken for growth. With 10 and then 11 textures, a third visit with 11 passes.
    LiveCounts high = (visits[0]->*figure).atLeast(visits[1]->*figure);
    std::array<int, N> rises{};
    for (size_t n = 2; n < visits.size(); ++n) {
        const LiveCounts& seen = visits[n]->*figure;
        std::ostringstream grown;
        for (size_t c = 0; c < N; ++c) {
            const Field field = counts[c].field;
            // A rise within the slack leaves the high where it was, so small steps add up: from a
            // high of 5000 KiB with a slack of 1024, 5900 passes and a later 6100 is a rise.
            if (seen.*field <= high.*field + counts[c].slack) {
                continue;
            }
            // With two rises allowed, entries of 2, 3, 4, 5, 6 start from a high of 3, let 4 and 5
            // pass and report 6 > 5.
            if (++rises[c] > counts[c].risesAllowed) {
                grown << (grown.tellp() > 0 ? ", " : "") << counts[c].name << " " << seen.*field << " > "
                      << high.*field;
            }
            // The high moves up even for a rise that was let pass, so the next one is measured
            // from the new level.
            high.*field = seen.*field;
        }
        if (grown.tellp() > 0) {
            std::ostringstream line;
            line << "scene " << way.first << " from " << way.second << ", visit " << n + 1 << " at frame "
                 << visits[n]->firstFrame << ": " << grown.str();
            lines.push_back(line.str());
        }
    }
}

}  // namespace

LiveCounts LiveCounts::objects() const
{
    LiveCounts out = *this;
    out.heapKiB = 0;
    return out;
}

LiveCounts LiveCounts::atLeast(const LiveCounts& other) const
{
    LiveCounts out = *this;
    for (const auto& [name, field, rises, slack] : kCounts) {
        out.*field = std::max(out.*field, other.*field);
    }
    return out;
}

std::string LiveCounts::above(const LiveCounts& limit) const
{
    std::ostringstream out;
    for (const auto& [name, field, rises, slack] : kCounts) {
        if (this->*field > limit.*field) {
            out << (out.tellp() > 0 ? ", " : "") << name << " " << this->*field << " > " << limit.*field;
        }
    }
    return out.str();
}

std::string LiveCounts::describe() const
{
    std::ostringstream out;
    out << "tex " << textures << " surf " << surfaces << " vb " << vertexBuffers << " snd " << soundBuffers
        << " cache " << cachedSounds << " midi " << midiSegments << " heap " << heapKiB << " KiB";
    return out.str();
}

void SceneVisits::begin(int label, int previousLabel, int run, int64_t frame, const LiveCounts& now)
{
    SceneVisit visit;
    visit.label = label;
    visit.previousLabel = previousLabel;
    visit.run = run;
    visit.firstFrame = frame;
    visit.entry = now;
    visit.peak = now;
    visits_.push_back(visit);
}

// Frames that come before the first begin() belong to no visit and are dropped.
void SceneVisits::frame(const LiveCounts& now)
{
    if (visits_.empty()) {
        return;
    }
    SceneVisit& visit = visits_.back();
    ++visit.frames;
    visit.peak = visit.peak.atLeast(now);
}

std::vector<int> SceneVisits::labels() const
{
    std::set<int> seen;
    for (const SceneVisit& visit : visits_) {
        seen.insert(visit.label);
    }
    return {seen.begin(), seen.end()};
}

std::vector<std::string> SceneVisits::growth() const
{
    std::map<std::pair<int, int>, std::vector<const SceneVisit*>> byWay;
    for (const SceneVisit& visit : visits_) {
        byWay[{visit.label, visit.previousLabel}].push_back(&visit);
    }
    std::vector<std::string> lines;
    for (const auto& [way, visits] : byWay) {
        // Two visits only give the starting high, so there is nothing to compare before the third.
        if (visits.size() < 3) {
            continue;
        }
        checkGrowth(kCounts, &SceneVisit::entry, way, visits, lines);
        checkGrowth(kPeakCounts, &SceneVisit::peak, way, visits, lines);
    }
    return lines;
}

std::string SceneVisits::summary() const
{
    struct Totals {
        int visits = 0;
        int64_t frames = 0;
        LiveCounts entry;
        LiveCounts peak;
    };
    std::map<int, Totals> byLabel;
    for (const SceneVisit& visit : visits_) {
        Totals& totals = byLabel[visit.label];
        ++totals.visits;
        totals.frames += visit.frames;
        totals.entry = totals.entry.atLeast(visit.entry);
        totals.peak = totals.peak.atLeast(visit.peak);
    }
    std::ostringstream out;
    for (const auto& [label, totals] : byLabel) {
        out << "scene " << label << ": " << totals.visits << " visits, " << totals.frames << " frames; entry at most ["
            << totals.entry.describe() << "], peak [" << totals.peak.describe() << "]\n";
    }
    return out.str();
}

}  // namespace morva::test
