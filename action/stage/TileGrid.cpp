/*
 * Stores one layer of cell numbers and draws its visible part with a single shared tile picture.
 * The picture's path and tile count must be set before readTilePicture(), and draw() does nothing
 * until that has succeeded. draw() takes the cell size from the picture; visibleWindow() combines
 * it with camera and view size into the cell range that visitVisibleTiles() walks.
 */
#include "action/stage/TileGrid.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/IllegalArgumentException.h"

namespace morva::action::stage {

// Negative sizes become 0. The cell count uses the clamped members, so columns_ and rows_ must
// stay declared before cells_.
TileGrid::TileGrid(bool graphic, int32_t viewWidth, int32_t viewHeight, int32_t columns, int32_t rows)
    : graphic_(graphic),
      viewWidth_(viewWidth),
      viewHeight_(viewHeight),
      columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      cells_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0)
{
}

TileGrid::~TileGrid() = default;

void TileGrid::set(int32_t column, int32_t row, int32_t value)
{
    if (column < 0 || column >= columns_) {
        throw kolt::excp::IllegalArgumentException(kolt::KString(u"iの値が範囲外です。：").append(column));
    }
    if (row < 0 || row >= rows_) {
        throw kolt::excp::IllegalArgumentException(kolt::KString(u"jの値が範囲外です。：").append(row));
    }
    cells_[index(column, row)] = value;
}

TileWindow TileGrid::visibleWindow(int32_t cellWidth, int32_t cellHeight) const
{
    TileWindow window;
    if (cellWidth < 1 || cellHeight < 1) {
        return window;
    }
    // With camera x 40, view width 640 and 32-pixel cells, the first column is 1, the offset 8 and
    // the end column 22, grid width permitting. Division truncates towards zero, so camera x -40
    // gives column -1 and offset -8, which puts column 0 at screen x 40.
    window.firstColumn = cameraX_ / cellWidth;
    window.offsetX = cameraX_ % cellWidth;
    window.firstRow = cameraY_ / cellHeight;
    window.offsetY = cameraY_ % cellHeight;
    const int64_t endColumn = (static_cast<int64_t>(viewWidth_) + cameraX_) / cellWidth + 1;
    const int64_t endRow = (static_cast<int64_t>(viewHeight_) + cameraY_) / cellHeight + 1;
    window.endColumn = static_cast<int32_t>(std::min<int64_t>(endColumn, columns_));
    window.endRow = static_cast<int32_t>(std::min<int64_t>(endRow, rows_));
    return window;
}

void TileGrid::setAlpha(int32_t alpha)
{
    alpha_ = alpha;
    // Before a picture is read only alpha_ changes; readTilePicture() applies it later.
    if (tilePicture_) {
        tilePicture_->setAlpha(getPictureAlpha());
    }
}

void TileGrid::readTilePicture(platform::gfx::Device* device, int32_t cellWidth, int32_t cellHeight)
{
    tilePicture_.reset();
    auto picture = std::make_unique<kolt::dxt::material::Texture>();
    picture->readAutoSeeThrough(tilePicturePath_, device, cellWidth, cellHeight, tileCount_);
    picture->setAlpha(getPictureAlpha());
    tilePicture_ = std::move(picture);
}

void TileGrid::draw(kolt::dxt::DirectGraphics* graphics)
{
    kolt::dxt::material::Texture* picture = tilePicture_.get();
    if (!graphic_ || picture == nullptr) {
        return;
    }
    const int32_t w = picture->getCellWidth();
    const int32_t h = picture->getCellHeight();
    visitVisibleTiles(w, h, [&](const TilePlacement& tile) {
        // The one picture serves every cell: its frame is set per tile (a
        // value past the tile count wraps to the first tile).
        picture->advanceFrame(-1);
        picture->advanceFrame(tile.frame);
        graphics->drawTextureToSprite(0, picture, tile.screenX, tile.screenY, 1.0f, 1.0f, w / 2, h / 2, 0xFFFFFFFF);
    });
}

}  // namespace morva::action::stage
