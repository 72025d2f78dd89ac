#pragma once
#include <cstdint>

namespace morva::action::stage::data {
class BoardData;
class TalkData;
}  // namespace morva::action::stage::data

namespace morva::action::stage {

class StageMap;

// What the object manager asks of the stage it plays every frame: the room
// in play and its size, the restart point, the cells under the player, the
// talks and boards placed on them, and the room exits. The stage data
// implements it.
class IStageData {
public:
    virtual ~IStageData() = default;

    // The room in play; null before one is entered.
    virtual StageMap* currentMap() const = 0;
    virtual int32_t getMapWidth() const = 0;
    virtual int32_t getMapHeight() const = 0;
    virtual int32_t getRestartX() const = 0;
    virtual int32_t getRestartY() const = 0;

    // A foothold cell right below the point.
    virtual bool isFootholdCell(int32_t x, int32_t y) const = 0;
    virtual bool isWater(int32_t x, int32_t y) const = 0;
    // 1.5 in water, else 2.0.
    virtual float gravityFactorAt(int32_t x, int32_t y) const = 0;
    // A talk of this room at the point not yet shown, or null.
    virtual data::TalkData* findTalkAt(int32_t x, int32_t y) = 0;
    // A board of this room at the point, or null.
    virtual data::BoardData* findBoardAt(int32_t x, int32_t y) = 0;
    // Starts a change of room when the point is on an exit (doors only with
    // the flag); true when one started.
    virtual bool checkHitMoveEvent(int32_t x, int32_t y, bool door) = 0;
    // The change of room last started went through a door (not an edge).
    virtual bool isDoorChange() const = 0;
    // The scripted walk has run out.
    virtual void onEventEnd() = 0;
};

}  // namespace morva::action::stage
