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

constexpr std::array<std::pair<const char*, Field>, 6> kFields{{
    {"textures", &LiveCounts::textures},
    {"surfaces", &LiveCounts::surfaces},
    {"vertex buffers", &LiveCounts::vertexBuffers},
    {"sound buffers", &LiveCounts::soundBuffers},
    {"cached sounds", &LiveCounts::cachedSounds},
    {"MIDI segments", &LiveCounts::midiSegments},
}};

}  // namespace

LiveCounts LiveCounts::atLeast(const LiveCounts& other) const
{
    LiveCounts out = *this;
    for (const auto& [name, field] : kFields) {
        out.*field = std::max(out.*field, other.*field);
    }
    return out;
}

std::string LiveCounts::above(const LiveCounts& limit) const
{
    std::ostringstream out;
    for (const auto& [name, field] : kFields) {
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
        for (size_t n = 2; n < visits.size(); ++n) {
            const std::string grown = visits[n]->entry.above(visits[1]->entry);
            if (!grown.empty()) {
                std::ostringstream line;
                line << "scene " << way.first << " from " << way.second << ", visit " << n + 1 << " at frame "
                     << visits[n]->firstFrame << ": " << grown;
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
