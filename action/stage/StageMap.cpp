/*
 * Loads one room's tile grids, draws them, and answers collision and exit questions from them.
 * Collision reads the asiba grid through cell and exits read the move event grid through event;
 * both give -1 when the grid is missing. Drawing and the camera use pointer lists that
 * fillGridLists copies from the owning slots, so it must run after the grids are in place.
 * Positions are pixels, divided by the tile size to find a cell, and the ground and wall searches
 * report a miss as -1.
 */
#include "action/stage/StageMap.h"

#include "action/stage/AsibaCode.h"
#include "action/stage/MapFileParser.h"
#include "action/stage/data/DataLines.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/io/FileInfo.h"
#include "classlib/io/FileReader.h"

#include <algorithm>

namespace morva::action::stage {

StageMap::StageMap(int32_t viewWidth, int32_t viewHeight) : viewWidth_(viewWidth), viewHeight_(viewHeight) {}

StageMap::~StageMap() = default;

void StageMap::load(platform::gfx::Device* device, const kolt::KString& path)
{
    // A room that is not there, or cannot be read, is reported as such in
    // either form; the messages name the file as the reader does.
    const kolt::io::FileInfo file(path);
    std::unique_ptr<kolt::io::FileReader> reader = data::openDataLines(file);
    load(device, *reader, file.getPath());
    reader->close();
}

// The parser receives this map to fill. The reader belongs to the caller and is not closed here;
// the form that takes only a path closes its own afterwards.
void StageMap::load(platform::gfx::Device* device, kolt::io::FileReader& lines, const kolt::KString& path)
{
    MapFileParser(*this, device, path).parse(lines);
}

// The background goes first, at a fixed (0, 0) whatever the camera, and the grids are painted over
// it in list order.
void StageMap::drawBack(kolt::dxt::DirectGraphics* graphics)
{
    if (drawsBackground()) {
        graphics->setCenterMode(false);
        graphics->drawTextureToSprite(background_.get(), 0, 0);
    }
    for (TileGrid* grid : backGrids_) {
        if (grid != nullptr) {
            grid->draw(graphics);
        }
    }
}

void StageMap::drawFront(kolt::dxt::DirectGraphics* graphics)
{
    for (TileGrid* grid : frontGrids_) {
        if (grid != nullptr) {
            grid->draw(graphics);
        }
    }
}

// The lists hold plain pointers while grids_ keeps the ownership, so replacing a grid calls for
// filling them again before the next draw or camera move. Their order is the paint order: in both
// pairs the back layer comes before the front one.
void StageMap::fillGridLists()
{
    for (int slot = 0; slot < GRID_COUNT; ++slot) {
        allGrids_[slot] = grids_[slot].get();
    }
    frontGrids_ = {grids_[GRID_FRONT_BACK].get(), grids_[GRID_FRONT_FRONT].get()};
    backGrids_ = {grids_[GRID_BACK_BACK].get(), grids_[GRID_BACK_FRONT].get()};
}

// Translates a layer kind to a grid slot case by case, so the two numberings need not agree. A
// value outside the listed kinds gives null.
TileGrid* StageMap::getGrid(GridLayerKind kind) const
{
    switch (kind) {
    case LAYER_ASIBA:
        return getGrid(GRID_ASIBA);
    case LAYER_ENEMY:
        return getGrid(GRID_ENEMY);
    case LAYER_BACK_BACK:
        return getGrid(GRID_BACK_BACK);
    case LAYER_BACK_FRONT:
        return getGrid(GRID_BACK_FRONT);
    case LAYER_FRONT_BACK:
        return getGrid(GRID_FRONT_BACK);
    case LAYER_FRONT_FRONT:
        return getGrid(GRID_FRONT_FRONT);
    }
    return nullptr;
}

// Keeps the view inside a room larger than itself: with a room 2000 wide and a view of 800, x 1500
// becomes 1200 and x -5 becomes 0.
void StageMap::setCamera(int32_t x, int32_t y)
{
    const int32_t maxX = mapWidth_ - viewWidth_;
    const int32_t maxY = mapHeight_ - viewHeight_;
    cameraX_ = x > maxX ? maxX : (x < 0 ? 0 : x);
    cameraY_ = y > maxY ? maxY : (y < 0 ? 0 : y);
    setCameraUnclamped(cameraX_, cameraY_);
}

void StageMap::setCameraUnclamped(int32_t x, int32_t y)
{
    cameraX_ = x;
    cameraY_ = y;
    // Drawing passes the grids no camera, so each must be told here, or the layers would be drawn
    // for different positions.
    for (TileGrid* grid : allGrids_) {
        if (grid != nullptr) {
            grid->setCamera(x, y);
        }
    }
}

// ---------------------------------------------------------------------------
// Collision. Coordinates divide by the tile size truncating toward zero, so
// -1 lies in column 0, and x mod W keeps the sign of x.

int32_t StageMap::cell(int32_t column, int32_t row) const
{
    const TileGrid* grid = grids_[GRID_ASIBA].get();
    return grid != nullptr ? grid->get(column, row) : -1;
}

int32_t StageMap::event(int32_t column, int32_t row) const
{
    const TileGrid* grid = grids_[GRID_MOVE_EVENT].get();
    return grid != nullptr ? grid->get(column, row) : -1;
}

namespace {

// H * a / W with the product formed first; 64 bits so large tiles cannot overflow.
int32_t scaled(int32_t h, int32_t a, int32_t w)
{
    // For a from 0 to w - 1 the quotient a / w alone would be 0, which would flatten every slope.
    return static_cast<int32_t>(static_cast<int64_t>(h) * a / w);
}

}  // namespace

// Gives how far below the tile's top edge the floor lies, a pixels from its left side. With tiles
// of 32, the full upward slope gives 16 at a = 16 and 1 at a = 31. A code that is no floor slope
// gives 0, the top edge itself.
int32_t StageMap::floorHeight(int32_t code, int32_t a) const
{
    const int32_t w = tileW();
    const int32_t h = tileH();
    const int32_t t = scaled(h, a, w);
    int32_t height = 0;
    switch (code) {
    case ASIBA_SLOPE_UP:
        height = h - t;
        break;
    case ASIBA_SLOPE_DOWN:
        height = t;
        break;
    case ASIBA_SLOPE_UP_LOWER:
        // Two half slopes join across neighbouring tiles: with tiles of 32 the lower one ends at
        // 32 - 15 = 17, and the upper one starts at (32 - 0) >> 1 = 16.
        height = h - t / 2;
        break;
    case ASIBA_SLOPE_UP_UPPER:
        height = (h - t) >> 1;
        break;
    case ASIBA_SLOPE_DOWN_UPPER:
        height = t >> 1;
        break;
    case ASIBA_SLOPE_DOWN_LOWER:
        height = (t + h) >> 1;
        break;
    default:
        height = 0;
        break;
    }
    // The surface never lies on the next tile's top row.
    return height == h ? h - 1 : height;
}

// The counterpart of floorHeight for undersides: the distance from the tile's top edge down to the
// ceiling surface, or -1 when the code is no ceiling slope.
int32_t StageMap::ceilingHeight(int32_t code, int32_t a) const
{
    const int32_t w = tileW();
    const int32_t h = tileH();
    const int32_t t = scaled(h, a, w);
    int32_t height = -1;
    switch (code) {
    case ASIBA_CEILING_DOWN:
        height = t;
        break;
    case ASIBA_CEILING_UP:
        height = h - t;
        break;
    case ASIBA_CEILING_DOWN_UPPER:
        height = t >> 1;
        break;
    case ASIBA_CEILING_DOWN_LOWER:
        height = (h + t) >> 1;
        break;
    case ASIBA_CEILING_UP_LOWER:
        height = h - t / 2;
        break;
    case ASIBA_CEILING_UP_UPPER:
        height = (h - t) >> 1;
        break;
    default:
        return -1;
    }
    // A height of 0 would satisfy clipCeiling's test t % h >= underside at every offset from 0 up,
    // so the tile would never stop a head there. With 1 its top pixel row still does.
    return height == 0 ? 1 : height;
}

bool StageMap::isWall(int32_t x, int32_t y) const
{
    const int32_t w = tileW();
    const int32_t h = tileH();
    if (cell(x / w, y / h) == ASIBA_SOLID) {
        return true;
    }
    // The side edges of the room are walls except in rows that have an exit there.
    if (x < 0) {
        // For tiles wider than one pixel 1 / w is 0, so this reads the first column. Both 0 and -1
        // count as no exit.
        return event(1 / w, y / h) < 1;
    }
    if (x > mapWidth_) {
        return !(event((mapWidth_ - 1) / w, y / h) > 0);
    }
    return false;
}

bool StageMap::solidOverlaps(int32_t column, int32_t row, int32_t left, int32_t top, int32_t width,
                             int32_t height) const
{
    if (cell(column, row) != ASIBA_SOLID) {
        return false;
    }
    const int64_t w = tileW();
    const int64_t h = tileH();
    const int64_t l = left;
    const int64_t t = top;
    // The comparisons are strict, so touching is not overlapping: with tiles of 32, column 3
    // starts at 96, and a body from 64 to 96 passes while one from 65 to 97 is caught.
    return l < (column + 1) * w && l + width > column * w && t < (row + 1) * h && t + height > row * h;
}

// Expects body to stand at newX already, since each correction adds to newX the distance that
// brings the body's edge back to the boundary. The room's edges are settled first, then solid
// tiles on the side of the movement; with dx 0 no tile is tested.
int32_t StageMap::clipHorizontal(const BodyRect& body, int32_t newX, int32_t y, int32_t dx) const
{
    const int32_t w = tileW();
    const int32_t h = tileH();
    const int32_t l = body.leftEdge();
    const int32_t r = body.rightEdge();
    const int32_t t = body.topEdge();
    const int32_t width = body.width();
    const int32_t height = body.height();
    const int32_t leftColumn = l / w;
    const int32_t topRow = t / h;
    const int32_t exitValue = event(newX / w, y / h);
    const int32_t referenceRow = (body.y + (dx > 0 ? body.bottom : 0)) / h;

    // Past the left edge of the room: only an exit lets the body through.
    if (l % w < 0) {
        // Column -1 never shows in l / w for a small overshoot, because -5 / 32 is 0; the sign of
        // the remainder does. At l = -5 the body is moved 5 to the right.
        return exitValue > 0 ? newX : newX - l;
    }
    // Past the right edge: the same, but with the right edge on the last pixel.
    if (r / w >= columns_) {
        // In a room of 20 columns of 32, a right edge at 645 gives newX + 640 - 645 - 1, which
        // puts that edge on pixel 639.
        const int32_t clamped = static_cast<int32_t>(newX + static_cast<int64_t>(columns_) * w - r - 1);
        if (exitValue == 0) {
            return clamped;
        }
        // When newX's own cell gives -1, the column to its left decides: 0 there stops the body,
        // another value lets it through.
        if (exitValue == -1) {
            return event(newX / w - 1, y / h) == 0 ? clamped : newX;
        }
        return newX;
    }

    int32_t clippedX = newX;
    if (dx > 0) {
        // The width is rounded up to whole tiles: a body 40 wide on tiles of 32 looks two columns
        // past its left one, the furthest its right edge can reach into.
        const int32_t aheadColumn = leftColumn + (width >= 0 ? (width + w - 1) / w : width / w);
        // One row more than the height fills is visited, as the body may straddle a boundary;
        // solidOverlaps drops the rows it does not touch.
        const int32_t lastRow = topRow + height / h + 1;
        for (int32_t row = topRow; row <= lastRow; ++row) {
            if (solidOverlaps(aheadColumn, row, l, t, width, height)) {
                // The first hit is enough, because the correction depends on the column alone.
                // With column 3 of 32 solid and the right edge at 102, the body goes back 6.
                clippedX = static_cast<int32_t>(newX + static_cast<int64_t>(aheadColumn) * w - r);
                break;
            }
        }
    } else if (dx < 0) {
        int32_t lastRow = referenceRow;
        // A body that fills one row exactly has its lower edge on the next row's boundary: top 64
        // and height 32 end at 96, which already counts as row 3. That row is left out, or the
        // floor would act as a wall.
        if (t % h == 0 && height == h) {
            lastRow -= 1;
        }
        for (int32_t row = topRow; row <= lastRow; ++row) {
            if (cell(leftColumn, row) == ASIBA_SOLID && l % w > 0) {
                clippedX = static_cast<int32_t>(newX + static_cast<int64_t>(leftColumn + 1) * w - l);
                break;
            }
        }
    }

    // A body on a slope that meets a wall at the slope's end is carried by the
    // slope rules instead of being stopped here.
    const int32_t column = clippedX / w;
    const int32_t ahead = dx > 0 ? column + 1 : column - 1;
    if (cell(ahead, referenceRow) == ASIBA_SOLID && isSlope(cell(column, referenceRow))) {
        return newX;
    }
    return clippedX;
}

// Acts on rising bodies alone. Solid tiles across the whole width are tried first, then the sloped
// ceiling at the single column of x.
int32_t StageMap::clipCeiling(int32_t x, int32_t newY, int32_t vy, const BodyRect& body) const
{
    if (vy >= 0) {
        return newY;
    }
    const int32_t w = tileW();
    const int32_t h = tileH();
    const int32_t l = body.leftEdge();
    const int32_t t = body.topEdge();
    const int32_t width = body.width();
    const int32_t height = body.height();
    const int32_t leftColumn = l / w;
    const int32_t topRow = t / h;

    int32_t covered = width / w + 1;
    // Counts the columns beyond the left one. For a width of 40 on tiles of 32, starting 10 into a
    // tile ends at 50, short of 64, so one is enough; starting at 30 ends at 70 and needs two.
    if (static_cast<int64_t>(l % w) + width < static_cast<int64_t>(w) * (width / w + 1)) {
        covered -= 1;
    }
    for (int32_t column = leftColumn; column <= leftColumn + covered; ++column) {
        if (solidOverlaps(column, topRow, l, t, width, height)) {
            // Moves the top edge to the tile's lower edge: with topRow 2, tiles of 32 and t at 90,
            // newY grows by 6.
            const auto clipped = static_cast<int32_t>(newY + static_cast<int64_t>(topRow + 1) * h - t);
            if (clipped != newY) {
                return clipped;
            }
            break;
        }
    }

    const int32_t underside = ceilingHeight(cell(x / w, topRow), x % w);
    // A head at or below the sloped surface is still free and keeps its new position.
    if (underside < 0 || t % h >= underside) {
        return newY;
    }
    const int64_t surface = static_cast<int64_t>(topRow) * h + underside;
    if (surface < 0) {
        return newY;
    }
    // body.top is the offset from y to the top edge, so a surface at 80 with a top of -48 puts y
    // at 128.
    return static_cast<int32_t>(surface - body.top);
}

// Walks down from y0's row to y1's and stops at the first tile that is neither empty nor water. A
// column outside the room, or a walk that finds nothing, gives -1.
int32_t StageMap::firstGroundRow(int32_t x, int32_t y0, int32_t y1) const
{
    const int32_t w = tileW();
    const int32_t h = tileH();
    const int32_t column = x / w;
    if (column < 0 || column >= columns_) {
        return -1;
    }
    // Rows outside the grid are skipped, so the walk covers only the grid's rows.
    const int32_t first = std::max(y0 / h, 0);
    const int32_t last = std::min(y1 / h, rows_ - 1);
    for (int32_t row = first; row <= last; ++row) {
        const int32_t value = cell(column, row);
        if (isSlope(value)) {
            return row;
        }
        if (value == ASIBA_EMPTY || value == ASIBA_WATER) {
            continue;
        }
        // A slope met during the walk has already been returned, so the look upward matters for
        // the first row: feet starting in the tile under a slope are given the slope.
        return isSlope(cell(column, row - 1)) ? row - 1 : row;
    }
    return -1;
}

// Searches upward from y1's row, so the lowest foothold or solid tile wins. Slopes are passed
// over, unlike in firstGroundRow.
int32_t StageMap::lastFootholdRow(int32_t x, int32_t y0, int32_t y1) const
{
    const int32_t w = tileW();
    const int32_t h = tileH();
    const int32_t column = x / w;
    const int32_t first = std::max(y0 / h, 0);
    const int32_t last = std::min(y1 / h, rows_ - 1);
    for (int32_t row = last; row >= first; --row) {
        const int32_t value = cell(column, row);
        if (value == ASIBA_FOOTHOLD || value == ASIBA_SOLID) {
            return row;
        }
    }
    return -1;
}

int32_t StageMap::surfaceInRange(int32_t y0, int32_t y1, int32_t a, int32_t row, int32_t code, bool strict) const
{
    const int32_t h = tileH();
    const int32_t surface = floorHeight(code, a);
    if (!strict || surface == 0) {
        return surface;
    }
    // An airborne body lands only on a surface its feet passed during this step.
    const int32_t startRow = y0 / h;
    const int32_t endRow = y1 / h;
    // lo and hi are where the step begins and ends, measured within this row and held to its
    // limits when outside it. With rows of 32, y0 90 and y1 104, row 3 has lo 0 and hi 8: a
    // surface at 5 is landed on, one at 12 is not yet reached.
    const int32_t lo = row > startRow ? 0 : (row < startRow ? h - 1 : y0 % h);
    const int32_t hi = row > endRow ? 0 : (row < endRow ? h - 1 : y1 % h);
    return (surface > hi && surface != lo) ? -1 : surface;
}

// Gives the ground's y for a step of the feet from y0 to y1, or -1. A row is chosen first, then
// corrected for slopes above and below, then turned into a pixel height; the foothold rule comes
// last because it adjusts that finished height.
int32_t StageMap::findGround(int32_t x, int32_t previousX, int32_t y0, int32_t y1, bool airborne) const
{
    const int32_t w = tileW();
    const int32_t h = tileH();
    const int32_t column = x / w;
    const int32_t a = x % w;
    const int32_t startRow = y0 / h;
    const int32_t endRow = y1 / h;

    int32_t row = firstGroundRow(x, y0, y1);
    // The feet just left the top of a slope tile: stay on that slope.
    if (isFloorSlope(cell(column, startRow - 1))) {
        // Overrides the row firstGroundRow found, even when that was a hit.
        row = startRow - 1;
    }
    const int32_t previous = cell(previousX / w, startRow);
    int32_t value = row >= 0 ? cell(column, row) : -1;
    const int32_t below = cell(column, endRow + 1);
    // A walker going down a slope follows it into the row below.
    if (!airborne && isSlope(previous) && value < 0 && isSlope(below)) {
        row = endRow + 1;
        value = below;
    }

    int32_t ground = -1;
    if (row >= 0) {
        const int32_t surface = surfaceInRange(y0, y1, a, row, value, airborne);
        if (!(airborne && surface < 0)) {
            ground = static_cast<int32_t>(static_cast<int64_t>(row) * h + surface);
        }
    }

    // Feet already below a foothold's top fall through it.
    if (cell(column, startRow) == ASIBA_FOOTHOLD && y0 % h > 0) {
        const int32_t end = cell(column, endRow);
        if (end == ASIBA_SOLID || (startRow < endRow && end == ASIBA_FOOTHOLD)) {
            // The ground found so far is the top of the foothold the feet are inside, so the next
            // row's top is used instead. With rows of 32, y0 70 and y1 98, 64 becomes 96. If the
            // step ends on nothing firm, there is no ground.
            ground += h;
        } else {
            ground = -1;
        }
    }
    return ground;
}

bool StageMap::isEmptyOrWater(int32_t column, int32_t row) const
{
    const int32_t value = cell(column, row);
    return value == ASIBA_EMPTY || value == ASIBA_WATER;
}

// Finds support under the body's side when x itself has none; left and right are offsets from x.
// The half of the tile that x lies in picks the side: with tiles of 32, x 120 is 24 into column 3,
// so a right of 10 probes 130 in column 4. The exact middle picks neither.
int32_t StageMap::findLedgeGround(int32_t x, int32_t left, int32_t right, int32_t y0, int32_t y1) const
{
    const int32_t w = tileW();
    const int32_t h = tileH();
    const int32_t column = x / w;
    const int32_t a = x % w;
    const int32_t startRow = y0 / h;
    const int32_t endRow = y1 / h;
    if (isSlope(cell(column, startRow)) && isSlope(cell(column, endRow))) {
        return -1;
    }

    const int32_t half = w / 2;
    int32_t probe = 0;
    int32_t neighbour = 0;
    if (a > half) {
        probe = x + right;
        neighbour = column + 1;
    } else if (a < half) {
        probe = x + left;
        neighbour = column - 1;
    } else {
        return -1;
    }

    // The reference column has its own ground; the ledge must be firm.
    if (cell(column, lastFootholdRow(x, y0, y1)) >= ASIBA_SOLID) {
        return -1;
    }
    const int32_t ledge = cell(neighbour, lastFootholdRow(probe, y0, y1));
    if (ledge != ASIBA_FOOTHOLD && ledge != ASIBA_SOLID) {
        return -1;
    }
    // A side that merely reaches the boundary, such as 128 with tiles of 32, does not rest on the
    // ledge; negative positions are refused too.
    if (probe % w <= 0) {
        return -1;
    }
    const int32_t probeColumn = probe / w;

    // Inside a foothold rather than on it.
    if (startRow == endRow && y0 % h > 0 && cell(probeColumn, startRow) == ASIBA_FOOTHOLD &&
        cell(probeColumn, endRow) == ASIBA_FOOTHOLD) {
        return -1;
    }
    // The same fall through a foothold, for a step that has crossed into an open row below.
    if (startRow < endRow && y0 % h > 0 && cell(probeColumn, startRow) == ASIBA_FOOTHOLD &&
        isEmptyOrWater(probeColumn, endRow)) {
        return -1;
    }

    const int32_t row = lastFootholdRow(probe, y0, y1);
    if (row < 0) {
        return -1;
    }
    // The row holds a foothold or a solid tile, for which floorHeight gives 0, so the result is
    // the tile's top: row 3 of 32 gives 96.
    return static_cast<int32_t>(static_cast<int64_t>(row) * h +
                                floorHeight(cell(probeColumn, row), probe % w));
}

// Starts from a solid tile and returns a pixel position plus offset. Bits 4 and 8 search along the
// row and yield an x, bits 1 and 2 search along the column and yield a y, so the caller must know
// which it asked for. A y found takes precedence over an x; 4 goes before 8 and 1 before 2.
int32_t StageMap::findWallFace(int32_t x, int32_t y, int32_t flags, int32_t offset) const
{
    const int32_t w = tileW();
    const int32_t h = tileH();
    const int32_t column = x / w;
    const int32_t row = y / h;
    if (cell(column, row) != ASIBA_SOLID) {
        return -1;
    }

    int32_t horizontal = -1;
    if ((flags & 4) != 0) {
        int32_t k = column;
        // Steps left while the tile above is solid: from column 4, with solid tiles above 4 and 3
        // but not 2, it stops at 2.
        while (cell(k, row - 1) == ASIBA_SOLID && k > 0) {
            --k;
        }
        // The loop can also end at the room's border with a solid tile still above; that is no
        // face, and the result stays -1.
        if (cell(k, row - 1) != ASIBA_SOLID) {
            horizontal = static_cast<int32_t>(static_cast<int64_t>(k) * w + offset);
        }
    } else if ((flags & 8) != 0) {
        int32_t k = column;
        while (cell(k, row - 1) == ASIBA_SOLID && k < columns_ - 1) {
            ++k;
        }
        if (cell(k, row - 1) != ASIBA_SOLID) {
            horizontal = static_cast<int32_t>(static_cast<int64_t>(k) * w + offset);
        }
    }

    if ((flags & 1) != 0) {
        int32_t m = row;
        // Here the column to the left is followed, up to its first tile that is not solid.
        while (cell(column - 1, m) == ASIBA_SOLID && m > 0) {
            --m;
        }
        if (cell(column - 1, m) != ASIBA_SOLID) {
            return static_cast<int32_t>(static_cast<int64_t>(m) * h + offset);
        }
    } else if ((flags & 2) != 0) {
        int32_t m = row;
        while (cell(column - 1, m) == ASIBA_SOLID && m < rows_ - 1) {
            ++m;
        }
        if (cell(column - 1, m) != ASIBA_SOLID) {
            return static_cast<int32_t>(static_cast<int64_t>(m) * h + offset);
        }
    }
    return horizontal;
}

// ---------------------------------------------------------------------------
// Exits.

bool StageMap::hasMoveEvent(int32_t x, int32_t y) const
{
    return event(x / tileW(), y / tileH()) > 0;
}

// Looks up the exit for a position and reports its cell. The out values are set even when the
// answer is 0 for no exit.
int32_t StageMap::moveEventAt(int32_t x, int32_t y, bool door, int32_t& outColumn, int32_t& outRow) const
{
    outColumn = x / tileW();
    outRow = y / tileH();
    // Doors count in inner cells only, where the cell's value is returned as it is; on a border
    // cell the edge tests below decide.
    if (door && outColumn > 0 && outColumn < columns_ - 1 && outRow > 0 && outRow < rows_ - 1) {
        return event(outColumn, outRow);
    }
    if (x > mapWidth_ && event(columns_ - 1, outRow) > 0) {
        // Past the edge x / tileW() is one column too far: in a room 640 wide with tiles of 32, x
        // 645 gives 20, so column 19 is read.
        const int32_t value = event(outColumn - 1, outRow);
        outColumn = columns_ - 1;
        return value;
    }
    if (x <= 0 && event(0, outRow) > 0) {
        outColumn = 0;
        return event(0, outRow);
    }
    if (y > mapHeight_ && event(outColumn, rows_ - 1) > 0) {
        const int32_t value = event(outColumn, outRow - 1);
        outRow = rows_ - 1;
        return value;
    }
    if (y <= 0 && event(outColumn, 0) > 0) {
        outRow = 0;
        return event(outColumn, 0);
    }
    return 0;
}

// Edges 4 and 5 are the top and bottom rows and give a column; 2 and 3 are the first and last
// columns and give a row. The lowest matching index wins, and -1 means no match or another edge
// number.
int32_t StageMap::findEdgeEvent(int32_t edge, int32_t value) const
{
    switch (edge) {
    case 4:
    case 5: {
        const int32_t row = edge == 4 ? 0 : rows_ - 1;
        for (int32_t column = 0; column < columns_; ++column) {
            if (event(column, row) == value) {
                return column;
            }
        }
        return -1;
    }
    case 2:
    case 3: {
        const int32_t column = edge == 2 ? 0 : columns_ - 1;
        for (int32_t row = 0; row < rows_; ++row) {
            if (event(column, row) == value) {
                return row;
            }
        }
        return -1;
    }
    default:
        return -1;
    }
}

// Searches column by column, so the leftmost match wins and the topmost within it. Without a match
// both outputs are 0, the same answer as a match in the first cell.
void StageMap::findEventCell(int32_t value, int32_t& outColumn, int32_t& outRow) const
{
    for (int32_t column = 0; column < columns_; ++column) {
        for (int32_t row = 0; row < rows_; ++row) {
            if (event(column, row) == value) {
                outColumn = column;
                outRow = row;
                return;
            }
        }
    }
    outColumn = 0;
    outRow = 0;
}

}  // namespace morva::action::stage
