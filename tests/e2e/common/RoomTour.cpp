#include "tests/e2e/common/RoomTour.h"

#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"

#include <deque>

namespace morva::test {

RoomTour::RoomTour(const action::stage::StageData& stage, std::set<int> lastRooms) : lastRooms_(std::move(lastRooms))
{
    for (const auto& map : stage.getMaps()) {
        const int room = map->getMapId();
        rooms_.insert(room);
        std::set<int>& exits = exits_[room];
        for (int r = 0; r < map->getRows(); ++r) {
            for (int c = 0; c < map->getColumns(); ++c) {
                if (map->event(c, r) > 0 && map->event(c, r) != room) {
                    exits.insert(map->event(c, r));
                }
            }
        }
    }
}

void RoomTour::enter(int room)
{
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
    if (!ending_) {
        if (const std::optional<int> step = firstStep(room, open, unentered, false)) {
            return step;
        }
        ending_ = true;
    }
    return firstStep(
        room, open, [&](int target) { return isLast(target); }, true);
}

std::optional<int> RoomTour::firstStep(int room, const std::function<bool(int target)>& open,
                                       const std::function<bool(int target)>& wanted, bool throughLast) const
{
    // Breadth first over the rooms: the first step of the first way found.
    std::map<int, int> firstStep;
    std::deque<int> queue;
    for (int target : exitsOf(room)) {
        if (blocked_.count({room, target}) != 0 || firstStep.count(target) != 0 || !open(target)) {
            continue;
        }
        if (wanted(target)) {
            return target;
        }
        firstStep[target] = target;
        queue.push_back(target);
    }
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        if (isLast(at) && !throughLast) {
            continue;
        }
        for (int target : exitsOf(at)) {
            if (target == room || firstStep.count(target) != 0 || blocked_.count({at, target}) != 0) {
                continue;
            }
            firstStep[target] = firstStep[at];
            if (wanted(target)) {
                return firstStep[target];
            }
            queue.push_back(target);
        }
    }
    return std::nullopt;
}

}  // namespace morva::test
