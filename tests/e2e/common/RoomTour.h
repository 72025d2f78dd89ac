#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace morva::action::stage {
class StageData;
}

namespace morva::test {

// A round of every room of a stage, planned from the exit grids of its rooms
// as a player who has the map in mind plans it: from the room she stands in
// she heads for the nearest room she has not yet entered (the last rooms,
// where the stage ends, only once every other one has been entered), through
// exits she can reach. An exit found out of reach from where she came in is
// not tried again from that room.
class RoomTour {
public:
    RoomTour() = default;
    RoomTour(const action::stage::StageData& stage, std::set<int> lastRooms);

    void enter(int room);
    // A way taken again and again that brings her back where she was (a
    // hole she falls through on the way over it) is taken last.
    static constexpr int kWornPassages = 3;
    // The room to leave `room` for next: the first step of a shortest way to
    // the nearest room still to enter (or to a last room once none is left);
    // `open` answers whether an exit of `room` to a room can be reached from
    // where she stands. Nullopt when no way leads on.
    std::optional<int> next(int room, const std::function<bool(int target)>& open);
    void blockExit(int room, int target) { blocked_.insert({room, target}); }
    void unblockAll() { blocked_.clear(); }

    // The stage's rooms, by their numbers.
    const std::set<int>& rooms() const { return rooms_; }
    const std::set<int>& entered() const { return entered_; }
    std::set<int> missing() const;
    bool allEntered() const { return missing().empty(); }
    bool isLast(int room) const { return lastRooms_.count(room) != 0; }
    // Whether every room but the last ones has been entered.
    bool readyForTheEnd() const;
    // Whether the round is over: no room but the last ones is left that a
    // way leads to.
    bool ending() const { return ending_ || readyForTheEnd(); }
    const std::set<int>& exitsOf(int room) const;

private:
    std::optional<int> firstStep(int room, const std::function<bool(int target)>& open,
                                 const std::function<bool(int target)>& wanted, bool throughLast) const;
    // How many rooms each room lies from the nearest last room.
    std::map<int, int> distancesToTheEnd() const;

    std::set<int> rooms_;
    std::map<int, std::set<int>> exits_;
    std::set<int> lastRooms_;
    std::set<int> entered_;
    std::set<std::pair<int, int>> blocked_;
    std::map<std::pair<int, int>, int> passages_;
    int room_ = -1;
    bool avoidWorn_ = true;
    bool ending_ = false;
};

}  // namespace morva::test
