#include "action/stage/TileGrid.h"

#include "classlib/excp/IllegalArgumentException.h"

namespace morva::action::stage {

TileGrid::TileGrid(bool graphic, int32_t viewWidth, int32_t viewHeight, int32_t columns, int32_t rows)
    : graphic_(graphic),
      viewWidth_(viewWidth),
      viewHeight_(viewHeight),
      columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      cells_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0)
{
}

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

}  // namespace morva::action::stage
