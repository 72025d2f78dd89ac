#pragma once
#include <string>
#include <vector>

namespace morva::replay {

// A link of the whole-game chain as its files: tests/e2e/chain/<run>/<name>
// .keys, .trace and, unless it is its run's last, .sav, the save the next
// link loads. A link plays on from the save the link before it left (none:
// a new game from the title menu).
struct RecordedLink {
    const char* run;       // the ending the run goes for
    const char* name;      // its files are <chain folder>/<run>/<name>.*
    const char* previous;  // the link whose save it loads ("run/name" for another run's); null for a new game
};

// The links of both endings' runs, in the order they are played.
const std::vector<RecordedLink>& recordedLinks();
// The link of a run named so (an unknown name throws std::invalid_argument).
const RecordedLink& recordedLink(const std::string& run, const std::string& name);

// The link's files without their extension, below the chain's folder.
std::string linkFiles(const std::string& chainFolder, const RecordedLink& link);
// The save file the link loads ("" for a new game): its own run's link
// before, or another run's where the two runs have played the same game so far.
std::string previousSave(const std::string& chainFolder, const RecordedLink& link);

}  // namespace morva::replay
