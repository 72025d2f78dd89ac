#pragma once
#include "action/obj/SpecialItem.h"
#include "action/stage/IStageData.h"
#include "action/stage/StageRules.h"
#include "action/stage/data/BoardData.h"
#include "action/stage/data/TalkData.h"
#include "action/stage/shift/Shifter.h"
#include "classlib/util/KString.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform::gfx {
class Device;
}
namespace kolt::io {
class FileInfo;
}
namespace morva::action::data {
class PlayerData;
}
namespace morva::action::obj {
class ObjectManager;
}

namespace morva::action::stage {

class StageMap;

// One stage while its action scene runs: its rooms, the room in play, the
// restart point, boards and talks, the undo log of grid changes and the
// running change of room. Each stage's subclass fills the hooks.
class StageData : public IStageData {
public:
    // One logged grid change; previousValue is -1 when the cell did not exist.
    struct GridChange {
        int32_t kind;
        int32_t mapId;
        int32_t column;
        int32_t row;
        int32_t previousValue;
    };

    // A special item waiting in a room of the stage, owned through this
    // entry; it is put on the map whenever its room is entered until it is
    // taken (MS_DEAD).
    struct QueuedItem {
        int32_t mapId;
        int32_t column;
        int32_t row;
        std::unique_ptr<obj::SpecialItem> item;
    };

    StageData(int32_t screenWidth, int32_t screenHeight);
    ~StageData() override;
    StageData(const StageData&) = delete;
    StageData& operator=(const StageData&) = delete;

    void loadStage(platform::gfx::Device* graphics, const kolt::io::FileInfo& boardFile,
                   const kolt::io::FileInfo& stageListFile);
    void readBoardData(platform::gfx::Device* graphics, const kolt::io::FileInfo& boardFile);
    void readTalkData(platform::gfx::Device* graphics, const kolt::io::FileInfo& talkFile);

    int32_t getCurrentMapId() const;
    StageMap* findMap(int32_t id) const;
    void enterCurrentMap();
    void spawnGridEnemies();
    void enterMap();
    void undoGridChanges();
    void setCellLogged(int32_t kind, int32_t mapId, int32_t column, int32_t row, int32_t value);

    int32_t classifyEdgeX(int32_t mapWidth) const;
    int32_t classifyEdgeY(int32_t mapHeight) const;
    int32_t classifyEdgeX(int32_t mapWidth, int32_t x, bool lowerHalf) const;
    int32_t classifyEdgeY(int32_t y, int32_t mapHeight) const;
    // One frame of a change of room; true when it has just finished. A
    // hook that raises does not stop the change: it completes (the shifter
    // gone once it has finished), then the hook's exception is raised.
    bool update();
    // A change of room given up before it has finished, as a restart does:
    // the shifter goes without the change's hooks, and the room it led to
    // shows its background again.
    void abandonShift();

    // --- IStageData ----------------------------------------------------------
    StageMap* currentMap() const override { return currentMap_; }
    int32_t getMapWidth() const override { return mapWidth; }
    int32_t getMapHeight() const override { return mapHeight; }
    int32_t getRestartX() const override { return restartX; }
    int32_t getRestartY() const override { return restartY; }
    bool isFootholdCell(int32_t x, int32_t y) const override;
    bool isWater(int32_t x, int32_t y) const override;
    float gravityFactorAt(int32_t x, int32_t y) const override;
    data::TalkData* findTalkAt(int32_t x, int32_t y) override;
    data::BoardData* findBoardAt(int32_t x, int32_t y) override;
    bool checkHitMoveEvent(int32_t x, int32_t y, bool door) override;
    bool isDoorChange() const override { return doorChange_; }
    void onEventEnd() override {}

    // --- the stages' hooks ---------------------------------------------------
    virtual void setRestartPoint(int32_t /*fromMapId*/, int32_t /*toMapId*/) {}
    virtual void onMapChanged(int32_t /*fromMapId*/, int32_t /*toMapId*/) {}
    virtual std::unique_ptr<shift::Shifter> createMapShifter(StageMap* /*fromMap*/, StageMap* /*toMap*/,
                                                             const shift::ScreenSize& /*screen*/,
                                                             int32_t /*position*/)
    {
        return nullptr;
    }
    virtual void onMapEntered(int32_t /*mapId*/) {}
    virtual void placeSpecialItems(platform::gfx::Device* /*graphics*/) {}
    virtual void onFrame() {}
    virtual int32_t convertMapID(int32_t /*fromMapId*/, int32_t toMapId) { return toMapId; }
    virtual int32_t getStageNumber() const { return 0; }
    virtual const char16_t* getTalkFile() const { return nullptr; }
    virtual void onBoardRead(int32_t /*boardId*/) {}
    virtual void placeQueuedItems();
    virtual void afterEnterMap() {}

    shift::Shifter* getShifter() const { return shifter.get(); }
    const std::vector<GridChange>& getGridLog() const { return gridLog; }
    const std::vector<std::unique_ptr<StageMap>>& getMaps() const { return maps; }
    const data::BoardList& getBoards() const { return boards; }
    const data::TalkList& getTalks() const { return talks; }
    const std::vector<QueuedItem>& getQueuedItems() const { return queuedItems; }

    int32_t screenWidth;
    int32_t screenHeight;
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    int32_t restartX = 32;
    int32_t restartY = 526;
    int32_t restartMapId = 1;
    shift::ShiftLink* sceneLink = nullptr;
    obj::ObjectManager* objectManager = nullptr;

protected:
    data::BoardList boards;
    data::TalkList talks;
    std::vector<GridChange> gridLog;
    StageMap* currentMap_ = nullptr;
    std::unique_ptr<shift::Shifter> shifter;
    shift::ScreenSize screenSize;
    std::vector<std::unique_ptr<StageMap>> maps;
    std::vector<QueuedItem> queuedItems;

    // --- steps the stage scripts share -----------------------------------
    void restartAt(int32_t mapId, int32_t x, int32_t y);
    // The restart point of the first matching rule; no match leaves it.
    void restartByRules(std::span<const RestartRule> rules, int32_t fromMapId, int32_t toMapId);
    // The shifter of the first matching rule, or null for the default rule.
    std::unique_ptr<shift::Shifter> shifterByRules(std::span<const ShiftRule> rules, StageMap* fromMap,
                                                   StageMap* toMap, int32_t position) const;
    // The player walks under script for count frames.
    void walk(int32_t count, int32_t value);
    void placeBossAt(int32_t x, int32_t y);
    // Shuts a room's column from firstRow to lastRow: a wall drawn over
    // (back-back 1) and solid (asiba 2), both logged.
    void closeColumn(int32_t mapId, int32_t column, int32_t firstRow, int32_t lastRow);
    // The player stands and the world stops, so the scene's clear test
    // finds him standing in the goal; a player with no life left is left
    // to his death and its restart.
    void standAndHalt();
    // The progress record, null without a world.
    action::data::PlayerData* progress() const;
    void playDiscoverySound();
    // Prepares a stage's special item (kept, its picture taken) and queues
    // it; one already owned is queued as taken and never shown.
    void queueSpecialItem(std::vector<QueuedItem>& list, std::unique_ptr<obj::SpecialItem> item, int32_t mapId,
                          int32_t column, int32_t row);
    // Puts the items of the list not yet taken whose room is the current one
    // on the map.
    void placeItemList(const std::vector<QueuedItem>& list);

private:
    void takeRoomSize();
    // The player's position and facing, or the defaults without a player.
    int32_t playerX() const;
    int32_t playerY() const;
    bool playerFacing() const;
    int32_t viewLeft(int32_t x, bool lowerHalf, int32_t width) const;
    int32_t viewTop(int32_t y, int32_t height) const;
    void reportExit(const char16_t* text);
    void resetPartner();
    void endShift(int32_t newId);
    bool isPlayed(const data::TalkData& talk) const;
    int32_t oldMapId_ = -1;
    bool doorChange_ = false;
};

}  // namespace morva::action::stage
