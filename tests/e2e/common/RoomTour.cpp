#include "tests/e2e/common/RoomTour.h"

#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"

#include <deque>

namespace morva::test {

RoomTour::RoomTour(const action::stage::StageData& stage, std::set<int> lastRooms) : lastRooms_(std::move(lastRooms))
{
    for (const auto& map : stage.getMaps()) {
        rooms_.insert(map->getMapId());
    }
    // Values that name no room of the stage mark where a change of room
    // comes in (the stage script searches them), not a way out.
    for (const auto& map : stage.getMaps()) {
        const int room = map->getMapId();
        std::set<int>& exits = exits_[room];
        for (int r = 0; r < map->getRows(); ++r) {
            for (int c = 0; c < map->getColumns(); ++c) {
                const int target = map->event(c, r);
                if (target > 0 && target != room && rooms_.count(target) != 0) {
                    exits.insert(target);
                }
            }
        }
    }
}

void RoomTour::enter(int room)
{
    if (room_ >= 0 && room_ != room) {
        ++passages_[{room_, room}];
    }
    room_ = room;
    entered_.insert(room);
}

std::set<int> RoomTour::missing() const
{
    std::set<int> left;
    for (int room : rooms_) {
        if (entered_.count(room) == 0) {
            left.insert(room);
        }
    }
    return left;
}

bool RoomTour::readyForTheEnd() const
{
    for (int room : missing()) {
        if (!isLast(room)) {
            return false;
        }
    }
    return true;
}

const std::set<int>& RoomTour::exitsOf(int room) const
{
    static const std::set<int> none;
    const auto found = exits_.find(room);
    return found != exits_.end() ? found->second : none;
}

std::optional<int> RoomTour::next(int room, const std::function<bool(int target)>& open)
{
    // No way leads through a last room: a boss there is taken along into
    // the next room as the room changes, and a goal ends the stage. A room
    // that can be reached only through one is left out of the round.
    const auto unentered = [&](int target) { return entered_.count(target) == 0 && !isLast(target); };
    const auto last = [&](int target) { return isLast(target); };
    // Worn ways are taken only where no other leads on.
    for (const bool avoidWorn : {true, false}) {
        avoidWorn_ = avoidWorn;
        if (!ending_) {
            if (const std::optional<int> step = firstStep(room, open, unentered, false)) {
                return step;
            }
            if (avoidWorn) {
                continue;
            }
            ending_ = true;
        }
        if (const std::optional<int> step = firstStep(room, open, last, true)) {
            return step;
        }
    }
    return std::nullopt;
}

std::optional<int> RoomTour::firstStep(int room, const std::function<bool(int target)>& open,
                                       const std::function<bool(int target)>& wanted, bool throughLast) const
{
    // Breadth first over the rooms: the first step of a shortest way to each
    // room reached.
    std::map<int, int> firstStep;
    std::map<int, int> distance;
    std::deque<int> queue;
    const auto worn = [this](int from, int to) {
        const auto taken = passages_.find({from, to});
        return avoidWorn_ && taken != passages_.end() && taken->second >= kWornPassages;
    };
    for (int target : exitsOf(room)) {
        if (blocked_.count({room, target}) != 0 || firstStep.count(target) != 0 || worn(room, target) ||
            !open(target)) {
            continue;
        }
        firstStep[target] = target;
        distance[target] = 1;
        queue.push_back(target);
    }
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        if (isLast(at) && !throughLast) {
            continue;
        }
        for (int target : exitsOf(at)) {
            if (target == room || firstStep.count(target) != 0 || blocked_.count({at, target}) != 0 ||
                worn(at, target)) {
                continue;
            }
            firstStep[target] = firstStep[at];
            distance[target] = distance[at] + 1;
            queue.push_back(target);
        }
    }
    // Of the rooms wanted, the one farthest from the end first: the rooms
    // next to it are often ways in that shut behind her. Then the nearest.
    const std::map<int, int> fromTheEnd = distancesToTheEnd();
    std::optional<int> best;
    for (const auto& [target, steps] : distance) {
        if (!wanted(target)) {
            continue;
        }
        const auto endOf = [&](int r) {
            const auto found = fromTheEnd.find(r);
            return found != fromTheEnd.end() ? found->second : 0;
        };
        if (!best || endOf(target) > endOf(*best) || (endOf(target) == endOf(*best) && steps < distance[*best])) {
            best = target;
        }
    }
    return best ? std::optional<int>(firstStep[*best]) : std::nullopt;
}

std::map<int, int> RoomTour::distancesToTheEnd() const
{
    std::map<int, int> distance;
    std::deque<int> queue;
    for (int room : lastRooms_) {
        distance[room] = 0;
        queue.push_back(room);
    }
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        for (const auto& [from, exits] : exits_) {
            if (exits.count(at) != 0 && distance.count(from) == 0) {
                distance[from] = distance[at] + 1;
                queue.push_back(from);
            }
        }
    }
    return distance;
}

}  // namespace morva::test
