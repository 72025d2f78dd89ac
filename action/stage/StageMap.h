#pragma once
#include "action/stage/BodyRect.h"
#include "action/stage/GridLayerKind.h"
#include "action/stage/TileGrid.h"
#include "classlib/io/FileReader.h"
#include "classlib/util/KString.h"

#include <array>
#include <cstdint>
#include <memory>

namespace platform::gfx {
class Device;
}

namespace kolt::dxt {
class DirectGraphics;
namespace material {
class Texture;
}
}  // namespace kolt::dxt

namespace morva::action::stage {

class MapFileParser;

// One room of a stage: its sizes, id and camera, the seven grids read from
// its map file (collision, enemy placement, exits and four tile layers), and
// the collision queries every character, attack and room change asks of it.
// The queries change nothing; cells outside a grid read as -1.
class StageMap {
public:
    // The grids in the order the room keeps them.
    enum GridSlot : int32_t {
        GRID_ASIBA,
        GRID_ENEMY,
        GRID_MOVE_EVENT,
        GRID_BACK_BACK,
        GRID_BACK_FRONT,
        GRID_FRONT_BACK,
        GRID_FRONT_FRONT,
        GRID_COUNT
    };

    StageMap(int32_t viewWidth, int32_t viewHeight);
    ~StageMap();
    StageMap(const StageMap&) = delete;
    StageMap& operator=(const StageMap&) = delete;

    // Reads the map file into this room (called once, right after
    // construction): string records when the name ends in ".dat", text in
    // the Japanese code page otherwise, with the background and every
    // layer's tile picture read on the drawing device. FileNotFoundException
    // when the file does not exist; the rest as the load of the lines below.
    void load(platform::gfx::Device* device, const kolt::KString& path);
    // Reads the map file's lines into this room; `path` names the file in
    // the messages. IOException for a size that cannot be a room or a room
    // without its collision or exit layer, NoSuchElementException for a
    // short header; a short ID, background or layer line, or a layer of no
    // known grid, is shown in two boxes and skipped. A picture that cannot
    // be read ends the load with the texture's exception, as the reader's
    // own exceptions do.
    void load(platform::gfx::Device* device, kolt::io::FileReader& lines, const kolt::KString& path);
    // The grids alone, no pictures read (so nothing is drawn): rooms for the
    // collision queries where there is no drawing device.
    void load(const kolt::KString& path) { load(nullptr, path); }
    void load(kolt::io::FileReader& lines, const kolt::KString& path) { load(nullptr, lines, path); }

    // --- sizes, id, camera ---------------------------------------------
    int32_t getMapId() const { return mapId_; }
    int32_t getViewWidth() const { return viewWidth_; }
    int32_t getViewHeight() const { return viewHeight_; }
    int32_t getColumns() const { return columns_; }
    int32_t getRows() const { return rows_; }
    int32_t getTileWidth() const { return tileWidth_; }
    int32_t getTileHeight() const { return tileHeight_; }
    int32_t getMapWidth() const { return mapWidth_; }
    int32_t getMapHeight() const { return mapHeight_; }
    int32_t getHeaderValue6() const { return headerValue6_; }
    int32_t getCameraX() const { return cameraX_; }
    int32_t getCameraY() const { return cameraY_; }
    // Keeps the view inside the map (a map smaller than the view gets a
    // negative camera: the upper bound is applied first).
    void setCamera(int32_t x, int32_t y);
    void setCameraUnclamped(int32_t x, int32_t y);

    bool getBackgroundFlag() const { return backgroundFlag_; }
    void setBackgroundFlag(bool shown) { backgroundFlag_ = shown; }
    // Whether the map file names a background picture.
    bool hasBackground() const { return !backgroundPath_.empty(); }
    // The background picture the map file names; empty for "(null)" or none.
    const kolt::KString& getBackgroundPath() const { return backgroundPath_; }
    // The background as read; null without one or without a drawing device.
    kolt::dxt::material::Texture* getBackground() const { return background_.get(); }
    // Whether the back drawing starts with the background: a room being
    // entered during a change of room shows only the one being left.
    bool drawsBackground() const { return backgroundFlag_ && background_ != nullptr; }

    // --- drawing (inside the caller's sprite pass) -------------------------
    // The background, unscrolled at the top-left corner, then the two layers
    // behind the objects (back-back, then back-front).
    void drawBack(kolt::dxt::DirectGraphics* graphics);
    // The two layers over the objects (front-back, then front-front).
    void drawFront(kolt::dxt::DirectGraphics* graphics);

    // --- grids ---------------------------------------------------------
    TileGrid* getGrid(GridSlot slot) const { return grids_[slot].get(); }
    // The grid a change log entry or stage script names; null for any other code.
    TileGrid* getGrid(GridLayerKind kind) const;
    TileGrid* getAsiba() const { return getGrid(GRID_ASIBA); }
    TileGrid* getEnemy() const { return getGrid(GRID_ENEMY); }
    TileGrid* getMoveEvent() const { return getGrid(GRID_MOVE_EVENT); }
    // All seven in slot order (absent ones null), then the two drawn behind
    // the objects and the two drawn over them, each in drawing order.
    const std::array<TileGrid*, GRID_COUNT>& getAllGrids() const { return allGrids_; }
    const std::array<TileGrid*, 2>& getBackGrids() const { return backGrids_; }
    const std::array<TileGrid*, 2>& getFrontGrids() const { return frontGrids_; }

    // --- collision -------------------------------------------------------
    // Collision code of a cell, -1 outside (or without the grid).
    int32_t cell(int32_t column, int32_t row) const;
    // Exit value of a cell, -1 outside (or without the grid).
    int32_t event(int32_t column, int32_t row) const;

    // Depth of a floor slope's surface below its tile's top at offset a.
    int32_t floorHeight(int32_t code, int32_t a) const;
    // Depth of a ceiling slope's underside, or -1 for a cell that is none.
    int32_t ceilingHeight(int32_t code, int32_t a) const;
    bool isWall(int32_t x, int32_t y) const;
    bool solidOverlaps(int32_t column, int32_t row, int32_t left, int32_t top, int32_t width,
                       int32_t height) const;
    // The x a body moved horizontally by dx to newX may keep.
    int32_t clipHorizontal(const BodyRect& body, int32_t newX, int32_t y, int32_t dx) const;
    // The y a body moved vertically by vy to newY may keep (only rising is stopped).
    int32_t clipCeiling(int32_t x, int32_t newY, int32_t vy, const BodyRect& body) const;
    int32_t firstGroundRow(int32_t x, int32_t y0, int32_t y1) const;
    int32_t lastFootholdRow(int32_t x, int32_t y0, int32_t y1) const;
    int32_t surfaceInRange(int32_t y0, int32_t y1, int32_t a, int32_t row, int32_t code, bool strict) const;
    // The ground a foot line moving from y0 to y1 meets, or -1 (falling).
    int32_t findGround(int32_t x, int32_t previousX, int32_t y0, int32_t y1, bool airborne) const;
    bool isEmptyOrWater(int32_t column, int32_t row) const;
    // The ground a body still stands on with one side over a ledge, or -1.
    int32_t findLedgeGround(int32_t x, int32_t left, int32_t right, int32_t y0, int32_t y1) const;
    // Flags 4 / 8 search left / right, 1 / 2 up / down for the face of the
    // wall a point is inside; a coordinate or -1.
    int32_t findWallFace(int32_t x, int32_t y, int32_t flags, int32_t offset) const;

    // --- exits -----------------------------------------------------------
    bool hasMoveEvent(int32_t x, int32_t y) const;
    int32_t moveEventAt(int32_t x, int32_t y, bool door, int32_t& outColumn, int32_t& outRow) const;
    // Edges: 2 left, 3 right, 4 top, 5 bottom.
    int32_t findEdgeEvent(int32_t edge, int32_t value) const;
    void findEventCell(int32_t value, int32_t& outColumn, int32_t& outRow) const;

private:
    friend class MapFileParser;

    void fillGridLists();
    // The tile size as the queries divide by it: a room that was never
    // loaded has no tiles, and its queries see only cells outside the grid.
    int32_t tileW() const { return tileWidth_ > 0 ? tileWidth_ : 1; }
    int32_t tileH() const { return tileHeight_ > 0 ? tileHeight_ : 1; }

    bool backgroundFlag_ = true;
    int32_t mapId_ = 0;
    int32_t viewWidth_;
    int32_t viewHeight_;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    int32_t tileWidth_ = 0;
    int32_t tileHeight_ = 0;
    int32_t mapWidth_ = 0;
    int32_t mapHeight_ = 0;
    int32_t headerValue6_ = 0;
    int32_t cameraX_ = 0;
    int32_t cameraY_ = 0;
    std::array<std::unique_ptr<TileGrid>, GRID_COUNT> grids_;
    kolt::KString backgroundPath_;
    std::unique_ptr<kolt::dxt::material::Texture> background_;
    std::array<TileGrid*, GRID_COUNT> allGrids_{};
    std::array<TileGrid*, 2> frontGrids_{};
    std::array<TileGrid*, 2> backGrids_{};
};

}  // namespace morva::action::stage
