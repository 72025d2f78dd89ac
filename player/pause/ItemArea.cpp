/*
 * Keeps one icon flagged as selected; the old flag is cleared before the new one is set, so
 * choosing the same icon again keeps it.
 */
#include "player/pause/ItemArea.h"

#include "player/pause/ExplanationItem.h"

namespace morva::action::cmp::pause {

ItemArea::ItemArea(int x, int y) : x_(x), y_(y) {}

ItemArea::~ItemArea() = default;

void ItemArea::select(ExplanationItem* item)
{
    if (selected_ != nullptr) {
        selected_->setSelected(false);
    }
    selected_ = item;
    if (selected_ != nullptr) {
        selected_->setSelected(true);
    }
}

}  // namespace morva::action::cmp::pause
