#pragma once
#include "tools/datagen/StageLayouts.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace morva::datagen {

// Builds one stage: rooms first, then the links between them, then what the
// stage's scripts need in them, then scenery and enemies in what is left.
class StageBuilder {
public:
    StageBuilder(StagePlan& plan, bool leftward = false) : plan_(plan), leftward_(leftward) {}

    RoomPlan& add(int32_t id, int32_t columns = 25, int32_t rows = 19, int32_t floorRow = -1);
    void addRange(int32_t first, int32_t last);
    RoomPlan& room(int32_t id);

    // `a` is left of `b` (right of it in a stage that runs leftwards); both
    // edges hold the other's id in the same rows, or `valueInB` in b's. A
    // raised way into `b` has a ramp down from its ledge unless `rampInB` is
    // false.
    void link(int32_t a, int32_t b, int32_t first = -1, int32_t last = -1, int32_t valueInB = 0, bool rampInB = true);
    // The way into a ghost's room, `b`, high on its left edge: a ledge the
    // heroine drops from, with footholds stepping up to it instead of a
    // ramp. The ghost flies low through that corner and its fragment hangs
    // where it dies: no solid ground lies there, and the steps keep what
    // hangs over the ledge's foot within her reach.
    void dropInto(int32_t a, int32_t b, int32_t first, int32_t last);
    // `upper` drops into `lower` through columns first..first+2 of its
    // floor, into those of the lower room's ceiling (or lowerFirst..+2 there).
    // Column 11 keeps the ladder under the opening right of the head-up
    // frame.
    void linkDown(int32_t upper, int32_t lower, int32_t first = 11, int32_t lowerFirst = -1);
    // A door in room `a` at `columnA` leading to one in room `b` at `columnB`.
    void doorLink(int32_t a, int32_t columnA, int32_t b, int32_t columnB);
    // Links every room to the next id that no link joins yet.
    void chain(int32_t first, int32_t last);
    // Exits the caller made itself.
    void linked(int32_t a, int32_t b) { linked_.insert({a, b}); }
    void noEnemies(std::initializer_list<int32_t> ids) { quiet_.insert(ids.begin(), ids.end()); }
    // Room `id` holds one enemy of `enemyId` alone, in its middle, once that
    // class exists; until then it is populated like the others.
    void keeper(int32_t id, int32_t enemyId);
    // Rooms whose floor the stage places characters on: no scenery.
    void flat(std::initializer_list<int32_t> ids) { flat_.insert(ids.begin(), ids.end()); }
    // Rooms where the stage's boss is fought.
    void bossRooms(std::initializer_list<int32_t> ids) { plan_.bossRooms.insert(plan_.bossRooms.end(), ids); }
    // A flower or a turret the stage places itself, on the floor near
    // `column` of room `id`; the room's own enemies go elsewhere.
    void stationary(int32_t id, int32_t column, int32_t enemyId) { stationary_.push_back({id, column, enemyId}); }
    // One enemy the stage places itself on the floor from `column` of room
    // `id` on, where its body fits.
    void foe(int32_t id, int32_t column, int32_t enemyId) { foes_.push_back({id, column, enemyId}); }
    // Two needle strips high in room `id`: one hanging under a piece of
    // ceiling, one upright on a shelf, where nothing lets the heroine climb
    // near their strikes.
    void strips(int32_t id) { strips_.insert(id); }

    // Scenery in every room, then enemies in every room but the quiet ones.
    void finish();

    // A standing cell for a board or a talk, near `column` of room `id`.
    std::pair<int32_t, int32_t> spot(int32_t id, int32_t column);
    void board(int32_t id, int32_t room, int32_t column, std::vector<std::vector<std::u16string>> pages);
    // A board on the highest ground of its column, a ledge as well as the
    // floor: read in the cell of her middle, two rows over the ground.
    void boardOnTop(int32_t id, int32_t room, int32_t column, std::vector<std::vector<std::u16string>> pages);
    void talk(TalkSpec talk, int32_t column);

private:
    // The heroine starts beside the room's edge in most stages: her body
    // reaches into the edge's column there, and a wall in it would hold her
    // head down, so she could not jump. The room's edge holds her in
    // without one.
    void clearStart();
    // A boss room's talk starts its fight as it ends. A death there undoes
    // the room's shutting, so the talk plays again after the restart:
    // played only once, the room would stay open and the fight never start.
    void replayBossTalks();
    bool isBossRoom(int32_t id) const;
    // A boss room's talk starts her fight, so the heroine may not pass it in
    // a jump: it stands in every cell of its column she can pass through,
    // from the floor up to the top of a jump from there.
    void raiseBossTalks();
    void addSpiritWells();
    // A free run of `width` floor cells, searched outwards from the middle.
    int32_t freeRun(const RoomPlan& room, int32_t width, int32_t from);
    void decorate(RoomPlan& room, int32_t n);
    // Enemies taken in turn from the stage's list, so neighbouring rooms
    // hold different ones.
    void populate(RoomPlan& room, int32_t n);
    void placeKeeper(RoomPlan& room, int32_t enemyId);
    // Whether water she breathes lies within `reach` columns of `column`: a
    // heroine who stops there to fight a flower would drown before it falls.
    // A puddle under the standing row leaves her middle dry.
    static bool nearWater(const RoomPlan& room, int32_t column, int32_t reach);
    // Near the column asked for, else the first such floor of the room: free
    // floor with no water around.
    void placeStationary(RoomPlan& room);
    void placeFoes(RoomPlan& room);
    // Nothing to stand on, no exit and no enemy in the upper rows, walls
    // aside: there the strips' strikes cannot be reached.
    static bool upperRowsClear(const RoomPlan& room);
    void placeStrips(RoomPlan& room);
    // Free floor no board or talk takes, where the enemy's body fits.
    bool canStand(const RoomPlan& room, int32_t column, int32_t enemyId) const;
    // The first free floor cell from `from` rightwards, else the nearest
    // one left of it.
    bool placeNear(RoomPlan& room, int32_t from, int32_t enemyId);

    StagePlan& plan_;
    bool leftward_;
    std::set<std::pair<int32_t, int32_t>> linked_;
    std::set<std::pair<int32_t, int32_t>> taken_;
    std::set<int32_t> quiet_;
    std::set<int32_t> flat_;
    std::map<int32_t, int32_t> keepers_;
    struct Stationary {
        int32_t id;
        int32_t column;
        int32_t enemyId;
    };
    std::vector<Stationary> stationary_;
    std::vector<Stationary> foes_;
    std::set<int32_t> strips_;
};

}  // namespace morva::datagen
