/*
 * Holds the rooms of a stage and carries the player between them. checkHitMoveEvent finds the way
 * out, works out the landing point and starts a shifter; update steps that shifter each frame,
 * makes the new room current when the step reports done, and closes the change through
 * onMapChanged. A restart takes another path: enterMap undoes the logged cell changes and rebuilds
 * the room stored by restartAt. Both paths meet in enterCurrentMap, which clears the old objects
 * and puts in the room's enemies and items. currentMap_, shifter and gridLog are the state they
 * share, and loadStage must have run first.
 */
#include "action/stage/StageData.h"

#include "action/obj/CharaObject.h"
#include "action/obj/IWorldPartner.h"
#include "action/obj/IWorldPlayer.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/Camera.h"
#include "action/stage/StageMap.h"
#include "action/stage/data/DataLines.h"
#include "action/stage/shift/MapShifter.h"
#include "action/stage/shift/ShifterChoice.h"
#include "classlib/excp/Exception.h"
#include "classlib/excp/IOException.h"
#include "classlib/io/FileInfo.h"
#include "classlib/io/FileReader.h"
#include "classlib/sound/ISound.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "records/data/PlayerData.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace morva::action::stage {

namespace {

const char16_t* const EXIT_CAPTION = u"StageData::checkHitMoveEvent";
const char16_t* const NO_ROOM_MESSAGE = u"StageData::load()###部屋がありません。：";
const char16_t* const MISSING_TARGET_MESSAGE = u"指定されたマップIDのマップが見つかりませんでした。：";
const char16_t* const UNCLASSIFIED_EXIT_TEXT = u"ここはどこ？わたしは(ry";

// The grid a log entry names, or null for a kind that names none.
TileGrid* gridOfKind(const StageMap& map, int32_t kind)
{
    // The cast is made only for the kinds listed here. Both callers skip a null result, so a log
    // entry of another kind has no effect.
    switch (kind) {
    case LAYER_ASIBA:
    case LAYER_ENEMY:
    case LAYER_BACK_BACK:
    case LAYER_BACK_FRONT:
    case LAYER_FRONT_BACK:
    case LAYER_FRONT_FRONT:
        return map.getGrid(static_cast<GridLayerKind>(kind));
    default:
        return nullptr;
    }
}

int32_t clampView(int32_t start, int32_t mapSize, int32_t screen)
{
    // The far bound is applied last and so wins. With a map of 1280 and a screen of 640, a start
    // of 900 becomes 640 and one of -50 becomes 0; a map smaller than the screen gives a negative
    // start.
    start = std::max(start, 0);
    return std::min(start, mapSize - screen);
}

// Gives the middle pixel of a cell: index 3 with tiles of 32 is 3 * 32 + 16 = 112.
int32_t centre(int32_t index, int32_t tile) { return index * tile + tile / 2; }

// Runs the steps of a change of room, keeping the first library exception
// one raises, so the change completes before the failure is raised.
class HookFailure {
public:
    template <typename Hook>
    void run(Hook&& hook)
    {
        try {
            hook();
        } catch (const kolt::excp::Exception&) {
            // Later failures are dropped in favour of the first. Exceptions of other types are not
            // caught here and leave run() at once.
            if (first_ == nullptr) {
                first_ = std::current_exception();
            }
        }
    }
    void raise()
    {
        if (first_ != nullptr) {
            // The exchange empties the holder before the rethrow, so a second raise() does
            // nothing.
            std::rethrow_exception(std::exchange(first_, nullptr));
        }
    }

private:
    std::exception_ptr first_;
};

}  // namespace

StageData::StageData(int32_t screenWidth, int32_t screenHeight)
    : screenWidth(screenWidth), screenHeight(screenHeight), screenSize{screenWidth, screenHeight}
{
}

StageData::~StageData() = default;

void StageData::loadStage(platform::gfx::Device* graphics, const kolt::io::FileInfo& boardFile,
                          const kolt::io::FileInfo& stageListFile)
{
    {
        auto reader = data::openDataLines(stageListFile);
        while (!reader->eof()) {
            auto line = reader->readLine();
            if (!line) {
                break;
            }
            if (line->empty()) {
                continue;
            }
            // Each line of the list is the path of one room file. Blank lines and paths that do
            // not exist are passed over, so the list may name more rooms than get loaded.
            kolt::io::FileInfo mapFile(*line);
            if (!mapFile.exists()) {
                continue;
            }
            auto map = std::make_unique<StageMap>(screenWidth, screenHeight);
            map->load(graphics, mapFile.getPath());
            maps.push_back(std::move(map));
        }
        reader->close();
    }
    // Without a room, or without the room every restart returns to, the
    // stage cannot be played at all.
    if (maps.empty() || findMap(1) == nullptr) {
        throw kolt::excp::IOException(kolt::KString(NO_ROOM_MESSAGE) + stageListFile.getName());
    }
    // The first room loaded becomes current, whatever its id. It must be set before takeRoomSize,
    // which reads it without a null check.
    currentMap_ = maps.front().get();
    if (objectManager != nullptr) {
        objectManager->preloadAllEnemies();
    }
    takeRoomSize();
    readBoardData(graphics, boardFile);
    // A stage that returns null here has no talks, and no talk file is opened.
    if (const char16_t* talkFile = getTalkFile()) {
        readTalkData(graphics, kolt::io::FileInfo(talkFile));
    }
    placeSpecialItems(graphics);
}

void StageData::readBoardData(platform::gfx::Device* graphics, const kolt::io::FileInfo& boardFile)
{
    for (auto& board : data::readBoardFile(graphics, boardFile)) {
        boards.push_back(std::move(board));
    }
}

void StageData::readTalkData(platform::gfx::Device* graphics, const kolt::io::FileInfo& talkFile)
{
    for (auto& talk : data::readTalkFile(graphics, talkFile)) {
        talks.push_back(std::move(talk));
    }
}

int32_t StageData::getCurrentMapId() const { return currentMap_ != nullptr ? currentMap_->getMapId() : -1; }

StageMap* StageData::findMap(int32_t id) const
{
    // The first room with the id wins; null means there is none, which the callers turn into an
    // exception.
    for (const auto& map : maps) {
        if (map->getMapId() == id) {
            return map.get();
        }
    }
    return nullptr;
}

void StageData::takeRoomSize()
{
    mapWidth = currentMap_->getMapWidth();
    mapHeight = currentMap_->getMapHeight();
    // The camera keeps its own copy of the room size, so this has to run whenever currentMap_
    // changes or the camera would go on using the old room's bounds.
    if (objectManager != nullptr && objectManager->camera != nullptr) {
        objectManager->camera->mapWidth = mapWidth;
        objectManager->camera->mapHeight = mapHeight;
    }
}

void StageData::enterCurrentMap()
{
    // update() can make a null map current, when the shifter has no new room; nothing is rebuilt
    // then.
    if (currentMap_ == nullptr) {
        return;
    }
    takeRoomSize();
    resetPartner();
    if (objectManager != nullptr) {
        objectManager->clearForRestart();
        objectManager->unlistBossOutsideItsRoom();
    }
    // Spawning and placing come after clearForRestart, so that the new room's enemies and items
    // are not among what it clears.
    spawnGridEnemies();
    placeQueuedItems();
}

void StageData::resetPartner()
{
    if (objectManager == nullptr || objectManager->player == nullptr) {
        return;
    }
    obj::IWorldPartner* partner = objectManager->player->getPartner();
    if (partner == nullptr || partner->isAbsent()) {
        return;
    }
    obj::CharaObject& helper = partner->chara();
    // The partner comes along into the new room, so speed and drift left over from the old one are
    // zeroed before reset(). An absent partner is left untouched above.
    helper.vx = 0.0F;
    helper.vy = 0.0F;
    helper.driftX = 0.0F;
    helper.vyAccum = 0.0F;
    helper.tickCounter = 0;
    helper.scale = 1.0F;
    helper.reset();
}

void StageData::placeQueuedItems() { placeItemList(queuedItems); }

void StageData::placeItemList(const std::vector<QueuedItem>& list)
{
    if (currentMap_ == nullptr || objectManager == nullptr) {
        return;
    }
    const int32_t tw = currentMap_->getTileWidth();
    const int32_t th = currentMap_->getTileHeight();
    for (const QueuedItem& entry : list) {
        obj::SpecialItem& item = *entry.item;
        // Items flagged dead, among them those the player already owned when they were queued,
        // stay out, as do items of other rooms.
        if (item.has(obj::MS_DEAD) || entry.mapId != currentMap_->getMapId()) {
            continue;
        }
        item.owner = objectManager;
        item.x = centre(entry.column, tw);
        item.y = centre(entry.row, th);
        item.setupImage();
        // The manager is handed a plain pointer while the list keeps ownership, so an entry must
        // not be removed while its item is in the world.
        objectManager->addKeptSpecialItem(&item);
    }
}

void StageData::queueSpecialItem(std::vector<QueuedItem>& list, std::unique_ptr<obj::SpecialItem> item,
                                 int32_t mapId, int32_t column, int32_t row)
{
    if (objectManager != nullptr) {
        item->owner = objectManager;
        item->loadTexture();
        item->setupImage();
    }
    if (const action::data::PlayerData* record = progress(); record != nullptr && item->isOwnedIn(*record)) {
        // An item already in the player's record is still queued, but the dead flag makes
        // placeItemList skip it each time the room is entered.
        item->motionFlags = obj::MS_DEAD;
    }
    list.push_back(QueuedItem{mapId, column, row, std::move(item)});
}

void StageData::restartAt(int32_t mapId, int32_t x, int32_t y)
{
    restartMapId = mapId;
    restartX = x;
    restartY = y;
}

void StageData::restartByRules(std::span<const RestartRule> rules, int32_t fromMapId, int32_t toMapId)
{
    // Without a matching rule the earlier restart point stays in force. ANY_ROOM in the rule's
    // room field stands for the room being entered.
    if (const RestartRule* rule = findRule(rules, fromMapId, toMapId)) {
        restartAt(rule->room == ANY_ROOM ? toMapId : rule->room, rule->x, rule->y);
    }
}

std::unique_ptr<shift::Shifter> StageData::shifterByRules(std::span<const ShiftRule> rules, StageMap* fromMap,
                                                          StageMap* toMap, int32_t position) const
{
    const ShiftRule* rule = findRule(rules, fromMap->getMapId(), toMap->getMapId());
    // Null is a normal answer: checkHitMoveEvent then builds the default shifter from the edge
    // that was crossed.
    if (rule == nullptr) {
        return nullptr;
    }
    switch (rule->kind) {
    case ShiftKind::BlackSweep: return shift::createSweepShifter(shift::SWEEP_BLACK, false, fromMap, toMap);
    case ShiftKind::BlackVerticalSweep: return shift::createSweepShifter(shift::SWEEP_BLACK, true, fromMap, toMap);
    case ShiftKind::WhiteVerticalSweep: return shift::createSweepShifter(shift::SWEEP_WHITE, true, fromMap, toMap);
    case ShiftKind::WhiteSweep: return shift::createSweepShifter(shift::SWEEP_WHITE, false, fromMap, toMap);
    case ShiftKind::LongRightScroll:
    case ShiftKind::LongLeftScroll: {
        // The long scrolls run sideways, so position is a height in the new room, and the view's
        // top edge is worked out from it. The manager's camera decides when there is a manager;
        // otherwise the view is centred on position.
        const int32_t top = objectManager != nullptr ? objectManager->cameraTopFor(position, toMap->getMapHeight())
                                                     : viewTop(position, toMap->getMapHeight());
        return shift::createLongScroll(rule->kind == ShiftKind::LongRightScroll, screenSize, fromMap, toMap, top);
    }
    }
    return nullptr;
}

void StageData::walk(int32_t count, int32_t value)
{
    if (objectManager != nullptr) {
        objectManager->queueEvents(count, 1, value);
    }
}

void StageData::placeBossAt(int32_t x, int32_t y)
{
    if (objectManager != nullptr) {
        objectManager->placeBoss(x, y);
    }
}

void StageData::closeColumn(int32_t mapId, int32_t column, int32_t firstRow, int32_t lastRow)
{
    // Both rows are included, and a first row past the last changes nothing. Using the logged
    // setter is what lets the next restart open the column again.
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        setCellLogged(LAYER_BACK_BACK, mapId, column, row, 1);
        setCellLogged(LAYER_ASIBA, mapId, column, row, 2);
    }
}

void StageData::standAndHalt()
{
    if (objectManager == nullptr) {
        return;
    }
    obj::CharaObject* chara = objectManager->getPlayerChara();
    if (chara != nullptr && chara->hp <= 0) {
        // Dying, or fallen out of the room, he is left to the world: standing
        // would lift him out of his death, and a stopped world would never
        // report it, so the restart would never come.
        return;
    }
    if (chara != nullptr) {
        chara->stand();
    }
    // The world is halted even when there is no player character to stand up.
    objectManager->halted = true;
}

action::data::PlayerData* StageData::progress() const
{
    return objectManager != nullptr ? objectManager->playerData : nullptr;
}

void StageData::playDiscoverySound()
{
    if (objectManager != nullptr && objectManager->discoverSound != nullptr) {
        objectManager->discoverSound->play(false);
    }
}

void StageData::spawnGridEnemies()
{
    if (currentMap_ == nullptr || objectManager == nullptr) {
        return;
    }
    const TileGrid* grid = currentMap_->getEnemy();
    if (grid == nullptr) {
        return;
    }
    const int32_t tw = currentMap_->getTileWidth();
    const int32_t th = currentMap_->getTileHeight();
    for (int32_t c = 0; c < currentMap_->getColumns(); ++c) {
        for (int32_t r = 0; r < currentMap_->getRows(); ++r) {
            // Cells outside the enemy grid read as -1, so a grid smaller than the room is allowed.
            // 0 and -1 both mean no enemy; other values are passed on as the kind to spawn.
            const int32_t value = grid->contains(c, r) ? grid->get(c, r) : -1;
            if (value != 0 && value != -1) {
                objectManager->spawnGridEnemy(value, centre(c, tw), centre(r, th));
            }
        }
    }
}

void StageData::enterMap()
{
    currentMap_ = findMap(restartMapId);
    if (currentMap_ == nullptr) {
        throw kolt::excp::IOException(kolt::KString(NO_ROOM_MESSAGE).append(static_cast<int>(restartMapId)));
    }
    // This comes before enterCurrentMap because the log can hold changes to the enemy grid, and
    // spawnGridEnemies must read the restored values.
    undoGridChanges();
    for (auto& talk : talks) {
        // Talks shown before the restart may play again, except those with the delete flag, which
        // keep their shown state.
        if (!talk->getDeleteFlag()) {
            talk->setShown(false);
        }
    }
    enterCurrentMap();
    // The hook runs last, so cells it changes land on the restored grids and are logged for the
    // next restart.
    afterEnterMap();
}

void StageData::undoGridChanges()
{
    // Newest first, so a cell changed twice ends with its value before the
    // first change.
    for (auto entry = gridLog.rbegin(); entry != gridLog.rend(); ++entry) {
        // A cell changed from 1 to 0 and then to 5 has logged 1 and 0; the replay writes 0 first
        // and 1 last. Entries stay in the log, and a later replay still ends on the oldest value.
        for (const auto& map : maps) {
            if (map->getMapId() != entry->mapId) {
                continue;
            }
            TileGrid* grid = gridOfKind(*map, entry->kind);
            if (grid != nullptr && grid->contains(entry->column, entry->row)) {
                grid->set(entry->column, entry->row, entry->previousValue);
            }
        }
    }
}

void StageData::setCellLogged(int32_t kind, int32_t mapId, int32_t column, int32_t row, int32_t value)
{
    for (const auto& map : maps) {
        if (map->getMapId() != mapId) {
            continue;
        }
        TileGrid* grid = gridOfKind(*map, kind);
        // Only a change that can be made is logged, so a bad entry never
        // stands in the way of a later restart.
        if (grid == nullptr || !grid->contains(column, row)) {
            continue;
        }
        // The old value has to be read before the write below, as it is the only record of what
        // the cell held.
        gridLog.push_back(GridChange{kind, mapId, column, row, grid->get(column, row)});
        grid->set(column, row, value);
    }
}

bool StageData::isFootholdCell(int32_t x, int32_t y) const
{
    if (currentMap_ == nullptr) {
        return false;
    }
    const int32_t tw = currentMap_->getTileWidth();
    const int32_t th = currentMap_->getTileHeight();
    // Only the lowest pixel row of a tile can rest on a foothold. With tiles of 32, y = 63 looks
    // up row 64 / 32 = 2, while y = 62 fails at once.
    if (tw <= 0 || th <= 0 || (y + 1) % th != 0) {
        return false;
    }
    return currentMap_->cell(x / tw, (y + 1) / th) == 1;
}

bool StageData::isWater(int32_t x, int32_t y) const
{
    if (currentMap_ == nullptr || currentMap_->getAsiba() == nullptr) {
        return false;
    }
    const int32_t tw = currentMap_->getTileWidth();
    const int32_t th = currentMap_->getTileHeight();
    if (tw <= 0 || th <= 0) {
        return false;
    }
    // Unlike the foothold test, this looks at the cell that contains the point, not the one below
    // it.
    return currentMap_->cell(x / tw, y / th) == 15;
}

float StageData::gravityFactorAt(int32_t x, int32_t y) const { return isWater(x, y) ? 1.5f : 2.0f; }

data::TalkData* StageData::findTalkAt(int32_t x, int32_t y)
{
    if (currentMap_ == nullptr) {
        return nullptr;
    }
    const int32_t column = x / currentMap_->getTileWidth();
    const int32_t row = y / currentMap_->getTileHeight();
    // Finding a talk does not mark it as shown. Until the caller does so, the same cell gives the
    // same talk on each call.
    for (auto& talk : talks) {
        if (!talk->isShown() && talk->getAreaId() == currentMap_->getMapId() && talk->getPosi() == column &&
            talk->getPosj() == row && !isPlayed(*talk)) {
            return talk.get();
        }
    }
    return nullptr;
}

// Cells of one room holding the same talk (a column of them, so that no
// jump passes over it) are one talk: once it has played in one of them, it
// does not play again in the next one she passes.
bool StageData::isPlayed(const data::TalkData& talk) const
{
    return std::any_of(talks.begin(), talks.end(), [&talk](const auto& other) {
        return other->isShown() && other->getId() == talk.getId() && other->getAreaId() == talk.getAreaId();
    });
}

data::BoardData* StageData::findBoardAt(int32_t x, int32_t y)
{
    if (currentMap_ == nullptr) {
        return nullptr;
    }
    const int32_t column = x / currentMap_->getTileWidth();
    const int32_t row = y / currentMap_->getTileHeight();
    for (auto& board : boards) {
        if (board->getAreaId() == currentMap_->getMapId() && board->getPosi() == column && board->getPosj() == row) {
            // The lookup has a side effect: the stage's hook is told of the board on every hit, so
            // this is not a plain query.
            onBoardRead(board->getId());
            return board.get();
        }
    }
    return nullptr;
}

int32_t StageData::playerX() const
{
    const obj::CharaObject* chara = objectManager != nullptr ? objectManager->getPlayerChara() : nullptr;
    // Without a player character the stored restart point stands in, so the view calculations
    // still have a position to work from.
    return chara != nullptr ? chara->x : restartX;
}

int32_t StageData::playerY() const
{
    const obj::CharaObject* chara = objectManager != nullptr ? objectManager->getPlayerChara() : nullptr;
    return chara != nullptr ? chara->y : restartY;
}

bool StageData::playerFacing() const
{
    const obj::CharaObject* chara = objectManager != nullptr ? objectManager->getPlayerChara() : nullptr;
    return chara != nullptr && chara->facingRight;
}

int32_t StageData::viewLeft(int32_t x, bool lowerHalf, int32_t width) const
{
    // The two halves differ only for an odd screen width: at 641 they are 320 and 321, so the view
    // moves by one pixel with the facing.
    const int32_t half = lowerHalf ? screenWidth / 2 : screenWidth - screenWidth / 2;
    return clampView(x - half, width, screenWidth);
}

int32_t StageData::viewTop(int32_t y, int32_t height) const
{
    // With a screen height of 480 and a room of 960, y = 300 gives 60, while y = 100 is held at 0.
    return clampView(y - screenHeight / 2, height, screenHeight);
}

// The -1 asks for the player's own position and facing. Mind the argument order of the longer
// overloads: the X one takes the size first, the Y one the position first.
int32_t StageData::classifyEdgeX(int32_t mapWidth) const { return classifyEdgeX(mapWidth, -1, false); }

int32_t StageData::classifyEdgeY(int32_t mapHeight) const { return classifyEdgeY(-1, mapHeight); }

int32_t StageData::classifyEdgeX(int32_t width, int32_t x, bool lowerHalf) const
{
    if (x < 0) {
        x = playerX();
        lowerHalf = playerFacing();
    }
    const int32_t left = viewLeft(x, lowerHalf, width);
    // This describes where the view rests, not where the player stands. In a room 1280 wide with a
    // screen of 640, left 0 gives EXIT_LEFT, 640 EXIT_RIGHT, and anything between EXIT_DOOR. A
    // room exactly as wide as the screen counts as left, since that test comes first.
    if (left == 0) {
        return shift::EXIT_LEFT;
    }
    return left == width - screenWidth ? shift::EXIT_RIGHT : shift::EXIT_DOOR;
}

int32_t StageData::classifyEdgeY(int32_t y, int32_t height) const
{
    if (y < 0) {
        y = playerY();
    }
    const int32_t top = viewTop(y, height);
    if (top == 0) {
        return shift::EXIT_TOP;
    }
    return top == height - screenHeight ? shift::EXIT_BOTTOM : shift::EXIT_DOOR;
}

void StageData::reportExit(const char16_t* text)
{
    kolt::util::RepeatedBoxGuard::getInstance()->showError(kolt::KString(EXIT_CAPTION), kolt::KString(text));
}

bool StageData::checkHitMoveEvent(int32_t x, int32_t y, bool door)
{
    // One change of room at a time: the world runs once more before a
    // covered change has finished, and a way out taken then would drop
    // that change unfinished (its stage never closing it).
    if (currentMap_ == nullptr || shifter != nullptr) {
        return false;
    }
    StageMap& from = *currentMap_;
    int32_t exitColumn = 0;
    int32_t exitRow = 0;
    const int32_t targetId = from.moveEventAt(x, y, door, exitColumn, exitRow);
    // Ids below 1 mean that this spot has no way out.
    if (targetId < 1) {
        return false;
    }
    const int32_t tw = from.getTileWidth();
    const int32_t th = from.getTileHeight();
    const int32_t c = x / tw;
    const int32_t r = y / th;
    StageMap* target = findMap(targetId);
    if (target == nullptr) {
        throw kolt::excp::Exception(kolt::KString(MISSING_TARGET_MESSAGE).append(static_cast<int>(targetId)));
    }
    const int32_t fromId = from.getMapId();
    const int32_t convertedId = convertMapID(fromId, targetId);

    int32_t exitEdge = 0;
    int32_t entryEdge = 0;
    int32_t along = 0;
    int32_t offset = 0;
    int32_t oldClass = 0;
    // Right and bottom are recognised one cell past the grid: with 20 columns of 32, x = 640 gives
    // column 20. The order settles corners, right before bottom before left before top, and a door
    // counts as a door only when none of these edges applies.
    if (c == from.getColumns()) {
        exitEdge = shift::EXIT_RIGHT;
        entryEdge = shift::EXIT_LEFT;
    } else if (r == from.getRows()) {
        exitEdge = shift::EXIT_BOTTOM;
        entryEdge = shift::EXIT_TOP;
    } else if (c == 0) {
        exitEdge = shift::EXIT_LEFT;
        entryEdge = shift::EXIT_RIGHT;
    } else if (r == 0) {
        exitEdge = shift::EXIT_TOP;
        entryEdge = shift::EXIT_BOTTOM;
    } else if (door) {
        exitEdge = shift::EXIT_DOOR;
    } else {
        // Nowhere to go from here: the player stays, and the map's fault is
        // told once rather than every frame he stands on it.
        reportExit(UNCLASSIFIED_EXIT_TEXT);
        return false;
    }

    int32_t position = 0;
    int32_t entryX = 0;
    int32_t entryY = 0;
    int32_t newClass = 1;
    oldClass = 1;
    if (exitEdge == shift::EXIT_DOOR) {
        int32_t column = 0;
        int32_t row = 0;
        // A door has no position along an edge, so the player lands in the middle of the new
        // room's cell that refers to the old one, and position stays 0.
        target->findEventCell(fromId, column, row);
        entryX = centre(column, target->getTileWidth());
        entryY = centre(row, target->getTileHeight());
    } else {
        const bool sideways = exitEdge == shift::EXIT_LEFT || exitEdge == shift::EXIT_RIGHT;
        if (sideways) {
            // The view's class before the change uses the player's place in the old room. It is
            // compared below with the class at the landing point.
            oldClass = classifyEdgeY(mapHeight);
            along = exitRow;
            offset = y % th;
        } else {
            oldClass = classifyEdgeX(mapWidth);
            along = exitColumn;
            offset = x % tw;
        }
        // The two rooms' openings may lie at different heights or columns, so the place within the
        // opening is carried over, not the raw index.
        int32_t g = from.findEdgeEvent(exitEdge, targetId);
        if (g < 0) {
            g = along;
        }
        // The way back is looked up under the converted id if convertMapID changed the target,
        // otherwise under the id of the room being left.
        const int32_t searchValue = convertedId != targetId ? convertedId : fromId;
        int32_t f = target->findEdgeEvent(entryEdge, searchValue);
        if (f < 0) {
            // No run leads back: enter at the same index as the exit.
            f = g;
        }
        const int32_t tile = sideways ? target->getTileHeight() : target->getTileWidth();
        // If the exit opening starts at row 4, the player leaves at row 6 and the entry opening
        // starts at row 2, he lands in row 2 + 6 - 4 = 4. With tiles of 32 and an offset of 10
        // that is 4 * 32 + 10 = 138.
        position = (f + along - g) * tile + offset;
        switch (exitEdge) {
        case shift::EXIT_RIGHT:
            // The landing point lies just inside the opposite edge, 1 from the left or top and 1
            // short of the full size on the right or bottom.
            entryX = 1;
            entryY = position;
            newClass = classifyEdgeY(position, target->getMapHeight());
            break;
        case shift::EXIT_LEFT:
            entryX = target->getMapWidth() - 1;
            entryY = position;
            newClass = classifyEdgeY(position, target->getMapHeight());
            break;
        case shift::EXIT_BOTTOM:
            entryX = position;
            entryY = 1;
            newClass = classifyEdgeX(target->getMapWidth(), position, playerFacing());
            break;
        default:
            entryX = position;
            entryY = target->getMapHeight() - 1;
            newClass = classifyEdgeX(target->getMapWidth(), position, playerFacing());
            break;
        }
    }

    // The stage's own rules are asked first; the default shifter is built only when they give
    // none.
    shifter = createMapShifter(&from, target, screenSize, position);
    if (shifter == nullptr) {
        const bool sideways = exitEdge == shift::EXIT_LEFT || exitEdge == shift::EXIT_RIGHT;
        const int32_t viewAlong = sideways ? viewTop(position, target->getMapHeight())
                                           : viewLeft(position, playerFacing(), target->getMapWidth());
        // The second argument is true for a door, or when the view rests differently before and
        // after the change, for instance against the top in one room and midway in the other.
        shifter = shift::createDefaultShifter(exitEdge, exitEdge == shift::EXIT_DOOR || newClass != oldClass,
                                              screenSize, &from, target, viewAlong);
    }
    // The flag stays off while the change runs. update() turns it on again at the switch, and
    // abandonShift() does so if the change is dropped.
    target->setBackgroundFlag(false);
    if (shifter != nullptr) {
        shifter->setEntry(entryX, entryY);
        shifter->begin(sceneLink);
    }
    oldMapId_ = fromId;
    doorChange_ = exitEdge == shift::EXIT_DOOR;
    // The restart point can move as soon as the change begins, before the new room is current.
    setRestartPoint(fromId, targetId);
    return true;
}

bool StageData::update()
{
    // The hook also runs while a change is under way, so a stage that must not act then has to
    // check the shifter itself.
    onFrame();
    if (shifter == nullptr) {
        return false;
    }
    const bool done = shifter->step();
    const bool scrolling = shifter->isScrolling();
    StageMap* newMap = shifter->getNewMap();
    const int32_t newId = newMap != nullptr ? newMap->getMapId() : -1;
    // A covered change ends in a later call than its switch: one step reports done and switches
    // rooms, and once isFinished() holds the shifter is closed here. True is returned only when a
    // change has ended.
    if (!scrolling && !done && shifter->isFinished()) {
        endShift(newId);
        return true;
    }
    if (scrolling && objectManager != nullptr) {
        // The cast relies on every shifter that reports isScrolling() being a MapShifter.
        const auto* scroll = static_cast<const shift::MapShifter*>(shifter.get());
        // Objects move against the scroll so that they keep their place in the picture. This comes
        // before the done test, so the last step's movement counts too.
        objectManager->shiftAll(-scroll->getDx(), -scroll->getDy());
    }
    if (!done) {
        return false;
    }
    // The switch completes whatever a hook raises, and the first failure is
    // raised once it has: a switch left half done would run its hooks
    // again on every frame.
    HookFailure failure;
    currentMap_ = newMap;
    failure.run([this] { enterCurrentMap(); });
    failure.run([this, newId] { onMapEntered(newId); });
    if (newMap != nullptr) {
        newMap->setBackgroundFlag(true);
    }
    if (objectManager != nullptr) {
        if (obj::CharaObject* chara = objectManager->getPlayerChara()) {
            // The player is moved only after the room has been rebuilt and onMapEntered has run,
            // so a position set by those steps is overwritten.
            chara->x = shifter->entryX;
            chara->y = shifter->entryY;
        }
    }
    if (!scrolling) {
        if (objectManager != nullptr) {
            objectManager->update(nullptr);
        }
        failure.raise();
        return false;
    }
    // A scroll has nothing left to uncover, so it switches and ends in the same call.
    failure.run([this, newId] { endShift(newId); });
    failure.raise();
    return true;
}

void StageData::abandonShift()
{
    if (shifter == nullptr) {
        return;
    }
    if (StageMap* target = shifter->getNewMap()) {
        // currentMap_ and the restart point are left as they are; only the flag turned off at the
        // start is restored, since enterMap does not set it.
        target->setBackgroundFlag(true);
    }
    shifter.reset();
}

// The shifter is gone once the change has finished, even when the hook
// raises; the hook still sees it.
void StageData::endShift(int32_t newId)
{
    try {
        // oldMapId_ was stored when the change began, because currentMap_ already points at the
        // new room by now.
        onMapChanged(oldMapId_, newId);
    } catch (...) {
        shifter.reset();
        throw;
    }
    shifter.reset();
}

}  // namespace morva::action::stage
