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

struct Count {
    const char* name;
    Field field;
    // New highs over the earlier visits that are let pass: none for what a
    // scene makes and frees itself; a caller hands on what it played, so for
    // the sounds only a rise that keeps coming is growth.
    int risesAllowed;
};

constexpr std::array<Count, 6> kCounts{{
    {"textures", &LiveCounts::textures, 0},
    {"surfaces", &LiveCounts::surfaces, 0},
    {"vertex buffers", &LiveCounts::vertexBuffers, 0},
    {"sound buffers", &LiveCounts::soundBuffers, 2},
    {"cached sounds", &LiveCounts::cachedSounds, 2},
    {"MIDI segments", &LiveCounts::midiSegments, 2},
}};

}  // namespace

LiveCounts LiveCounts::atLeast(const LiveCounts& other) const
{
    LiveCounts out = *this;
    for (const auto& [name, field, rises] : kCounts) {
        out.*field = std::max(out.*field, other.*field);
    }
    return out;
}

std::string LiveCounts::above(const LiveCounts& limit) const
{
    std::ostringstream out;
    for (const auto& [name, field, rises] : kCounts) {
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
        << " cache " << cachedSounds << " midi " << midiSegments;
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
        if (visits.size() < 3) {
            continue;
        }
        LiveCounts high = visits[0]->entry.atLeast(visits[1]->entry);
        std::array<int, kCounts.size()> rises{};
        for (size_t n = 2; n < visits.size(); ++n) {
            const LiveCounts& entry = visits[n]->entry;
            std::ostringstream grown;
            for (size_t c = 0; c < kCounts.size(); ++c) {
                const Field field = kCounts[c].field;
                if (entry.*field <= high.*field) {
                    continue;
                }
                if (++rises[c] > kCounts[c].risesAllowed) {
                    grown << (grown.tellp() > 0 ? ", " : "") << kCounts[c].name << " " << entry.*field << " > "
                          << high.*field;
                }
                high.*field = entry.*field;
            }
            if (grown.tellp() > 0) {
                std::ostringstream line;
                line << "scene " << way.first << " from " << way.second << ", visit " << n + 1 << " at frame "
                     << visits[n]->firstFrame << ": " << grown.str();
                lines.push_back(line.str());
            }
        }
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
