/*
 * Translates between the pause panel's interface and the item area: navigation results are
 * renumbered, and marking goes to the selected entry.
 */
#include "player/adapt/ItemAreaPart.h"

#include "player/pause/ExplanationItem.h"

namespace morva::player::adapt {

namespace pause = action::cmp::pause;

int32_t ItemAreaPart::navigate(int32_t buttons)
{
    switch (area_.navigate(buttons)) {
    case pause::ItemArea::LEAVE_UP:
        return LEFT_UP;
    case pause::ItemArea::LEAVE_DOWN:
        return LEFT_DOWN;
    // Any result other than the two leaving ones counts as staying in the panel.
    default:
        return STAYED;
    }
}

void ItemAreaPart::setSelectedMarked(bool marked)
{
    // With nothing selected there is no entry to mark.
    if (pause::ExplanationItem* selected = area_.getSelected()) {
        selected->setSelected(marked);
    }
}

void ItemAreaPart::drawEntries(kolt::dxt::DirectGraphics* graphics)
{
    for (pause::ExplanationItem* item : area_.getItems()) {
        item->drawSprite(graphics);
    }
}

}  // namespace morva::player::adapt
