#pragma once
#include "tests/e2e/common/StagePlayer.h"
#include "tools/replay/RecordedLink.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace morva::test {

// A link (its run, its name and the link whose save it loads) and what its
// play goes through: it plays on from the save the link before it left
// (none: a new game from the title menu) and ends by saving in the first
// slot, except the last, which ends back at the logo.
struct ChainLink : replay::RecordedLink {
    std::vector<int> nodes;           // the map's nodes entered in turn
    std::vector<int> through;         // labels the run passes, in this order
    std::vector<std::string> beaten;  // the bosses and shadows beaten, in order
    bool endsAtTheLogo = false;
    int frameLimit = 60000;
};

void PrintTo(const ChainLink& link, std::ostream* out);

// The links of both endings' runs, in the order they are played.
const std::vector<ChainLink>& chainLinks();
// The link of a run named so (a test's mistake throws).
const ChainLink& chainLink(const std::string& run, const std::string& name);
// The save file a link loads: its own run's link before, or another run's
// where the two runs have played the same game so far.
std::string previousSave(const ChainLink& link);

// Where each stage ends, as its scene has it: the goal room or the boss's.
std::map<int, StagePlan> stagePlans();

// Rooms no fair play can enter and boards none can read, as the generated
// data set lays them out: each is a fault of the data, named for the
// generator to mend; the chain fails once the data mends one, so that its
// entry goes.
struct DataFault {
    int label;
    int room;
    int board;  // 0: the room itself is never entered
    const char* why;
};
const std::vector<DataFault>& dataFaults();
bool isFaultyRoom(int label, int room);
bool isFaultyBoard(int label, int room, int board);

}  // namespace morva::test
