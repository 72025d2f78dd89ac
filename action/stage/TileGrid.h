#pragma once
#include "classlib/util/KString.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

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

// Where a graphic grid's drawing starts and ends for the current camera.
struct TileWindow {
    int32_t firstColumn = 0;  // camera x / cell width
    int32_t firstRow = 0;
    int32_t offsetX = 0;      // camera x mod cell width (sign of the camera)
    int32_t offsetY = 0;
    int32_t endColumn = 0;    // one past the last column drawn, at most columns
    int32_t endRow = 0;

    bool operator==(const TileWindow&) const = default;
};

// One tile to draw: the cell's value as the picture frame and the top-left
// corner on the screen.
struct TilePlacement {
    int32_t column = 0;
    int32_t row = 0;
    int32_t frame = 0;
    int32_t screenX = 0;
    int32_t screenY = 0;

    bool operator==(const TilePlacement&) const = default;
};

// One layer of a room: a columns x rows grid of whole numbers, stored column
// by column, with the tile picture a graphic layer is drawn from.
class TileGrid {
public:
    // The cells start at 0, so a layer whose rows stop early reads as empty
    // where it was not filled.
    TileGrid(bool graphic, int32_t viewWidth, int32_t viewHeight, int32_t columns, int32_t rows);
    ~TileGrid();
    TileGrid(const TileGrid&) = delete;
    TileGrid& operator=(const TileGrid&) = delete;

    // The cell value, -1 outside the grid.
    int32_t get(int32_t column, int32_t row) const
    {
        return contains(column, row) ? cells_[index(column, row)] : -1;
    }
    // Throws IllegalArgumentException outside the grid (the column is tested first).
    void set(int32_t column, int32_t row, int32_t value);
    bool contains(int32_t column, int32_t row) const
    {
        return column >= 0 && column < columns_ && row >= 0 && row < rows_;
    }

    bool isGraphic() const { return graphic_; }
    int32_t getViewWidth() const { return viewWidth_; }
    int32_t getViewHeight() const { return viewHeight_; }
    int32_t getColumns() const { return columns_; }
    int32_t getRows() const { return rows_; }
    int32_t getAlpha() const { return alpha_; }
    // The tile picture, once read, takes the alpha too (clamped).
    void setAlpha(int32_t alpha);
    // The alpha the tile picture is drawn with.
    int32_t getPictureAlpha() const { return std::clamp(alpha_, 0, 255); }
    int32_t getCameraX() const { return cameraX_; }
    int32_t getCameraY() const { return cameraY_; }
    void setCamera(int32_t x, int32_t y)
    {
        cameraX_ = x;
        cameraY_ = y;
    }

    // The tile picture as the map file names it, cut into cells of the map's
    // tile size, `tileCount` frames.
    const kolt::KString& getTilePicturePath() const { return tilePicturePath_; }
    int32_t getTileCount() const { return tileCount_; }
    void setTilePicture(const kolt::KString& path, int32_t tileCount)
    {
        tilePicturePath_ = path;
        tileCount_ = tileCount;
    }
    // Reads the named tile picture, its top-left pixel see-through, in cells
    // of cellWidth x cellHeight, with the grid's alpha. The texture's
    // exceptions (a missing or unreadable picture, cells larger than it) pass
    // through and leave the grid without a picture.
    void readTilePicture(platform::gfx::Device* device, int32_t cellWidth, int32_t cellHeight);
    // Null until read.
    kolt::dxt::material::Texture* getTilePicture() const { return tilePicture_.get(); }

    // Draws the visible tiles of a graphic grid with its picture inside the
    // caller's sprite pass, each tile's top-left corner at its place (in
    // the caller's centre mode, which the stage keeps off). A grid that is not
    // graphic, or has no picture, draws nothing.
    void draw(kolt::dxt::DirectGraphics* graphics);

    // The part of the grid the view shows, for cells of cellWidth x cellHeight
    // (one extra column and row so a scrolled view has no gap).
    TileWindow visibleWindow(int32_t cellWidth, int32_t cellHeight) const;

    // Calls visit(TilePlacement) for every tile the drawing puts on the
    // screen, in drawing order: row by row, a value above 0 is a tile, 0 is
    // nothing, and a negative value ends its row and skips (-1 - value) more
    // rows. A grid that is not graphic shows nothing.
    template <typename Visit>
    void visitVisibleTiles(int32_t cellWidth, int32_t cellHeight, Visit&& visit) const;

private:
    size_t index(int32_t column, int32_t row) const
    {
        return static_cast<size_t>(column) * static_cast<size_t>(rows_) + static_cast<size_t>(row);
    }

    bool graphic_;
    int32_t viewWidth_;
    int32_t viewHeight_;
    int32_t columns_;
    int32_t rows_;
    int32_t alpha_ = 255;
    int32_t cameraX_ = 0;
    int32_t cameraY_ = 0;
    std::vector<int32_t> cells_;
    kolt::KString tilePicturePath_;
    int32_t tileCount_ = 0;
    std::unique_ptr<kolt::dxt::material::Texture> tilePicture_;
};

template <typename Visit>
void TileGrid::visitVisibleTiles(int32_t cellWidth, int32_t cellHeight, Visit&& visit) const
{
    if (!graphic_ || cellWidth < 1 || cellHeight < 1) {
        return;
    }
    const TileWindow window = visibleWindow(cellWidth, cellHeight);
    // 64 bits: a row skip comes from the file and may be as large as an int.
    // Rows and columns above or left of the grid hold nothing to draw, so the
    // walk starts at the grid with the screen counters already moved on.
    const int64_t startRow = std::max(window.firstRow, 0);
    const int64_t startColumn = std::max(window.firstColumn, 0);
    int64_t screenRow = startRow - window.firstRow;
    for (int64_t row = startRow; row < window.endRow; ++row, ++screenRow) {
        int64_t screenColumn = startColumn - window.firstColumn;
        for (int64_t column = startColumn; column < window.endColumn; ++column, ++screenColumn) {
            const auto c = static_cast<int32_t>(column);
            const auto r = static_cast<int32_t>(row);
            if (!contains(c, r)) {
                continue;
            }
            const int32_t value = get(c, r);
            if (value > 0) {
                visit(TilePlacement{c, r, value,
                                    static_cast<int32_t>(screenColumn * cellWidth - window.offsetX),
                                    static_cast<int32_t>(screenRow * cellHeight - window.offsetY)});
            } else if (value < 0) {
                const int64_t skipped = -1 - static_cast<int64_t>(value);
                row += skipped;
                screenRow += skipped;
                break;
            }
        }
    }
}

}  // namespace morva::action::stage
