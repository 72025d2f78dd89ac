#pragma once
#include "tests/e2e/common/FrontEndPlayer.h"
#include "tests/e2e/common/StagePlayer.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace morva::test {

// What one visit of a stage came to.
struct StageVisit {
    int label = 0;
    std::set<int> rooms;    // the stage's rooms
    std::set<int> entered;  // the rooms she entered
    int deaths = 0;
    std::vector<std::string> beaten;
    std::vector<std::string> beatenUngauged;  // bosses beaten in a fight the stage never started
    std::vector<std::string> log;
};

// The whole game as a player plays it, through the keys alone: the front
// end as FrontEndPlayer plays it (the story read page by page), and each
// action stage by a StagePlayer of its own visit. It keeps, over every
// visit, the rooms entered and the deaths, and the sign boards read.
class GamePlayer {
public:
    GamePlayer();

    Hold operator()(const Moment& moment);
    // Ends the visit of the stage under way (the game ended in it).
    void finish()
    {
        if (stage_ != nullptr) {
            closeVisit();
        }
    }

    FrontEndPlayer front;
    // Where each stage ends, by its label.
    std::map<int, StagePlan> plans;
    std::vector<StageVisit> visits;
    // The sign boards read, by stage label, room and board number (a boss
    // fight's stage showing the boards of the stage it ends counts as it).
    std::set<std::pair<int, int>>& boardsOf(int label) { return boardsRead_[label]; }
    // Every board of the stages visited, by stage label, room and board number.
    const std::map<int, std::set<std::pair<int, int>>>& allBoards() const { return allBoards_; }

private:
    Hold playStage(const Moment& moment);
    void closeVisit();

    std::map<int, std::set<std::pair<int, int>>> boardsRead_;
    std::map<int, std::set<std::pair<int, int>>> allBoards_;
    std::unique_ptr<StagePlayer> stage_;
    int stageLabel_ = -1;
};

}  // namespace morva::test
