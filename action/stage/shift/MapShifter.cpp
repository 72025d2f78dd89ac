/*
 * Slides the views of both rooms by the same offset each frame, which keeps their cameras a
 * constant distance apart, and draws the old room before the new one in each layer.
 */
#include "action/stage/shift/MapShifter.h"

#include "action/stage/StageMap.h"
#include "action/stage/shift/ShiftLink.h"

namespace morva::action::stage::shift {

void MapShifter::begin(ShiftLink* link)
{
    sceneLink = link;
    // Play stops while the rooms scroll; the stage still steps the shifter.
    link->setActionState(ShiftLink::ACTION_SHIFT | ShiftLink::ACTION_PLAY);
}

bool MapShifter::step()
{
    stepCounter += 1;
    if (stepCounter >= COUNTER_WRAP) {
        stepCounter = 0;
    }
    // The unclamped setter is needed because the new room's camera starts outside that room and
    // the old one's leaves its own.
    oldMap->setCameraUnclamped(oldMap->getCameraX() + getDx(), oldMap->getCameraY() + getDy());
    newMap->setCameraUnclamped(newMap->getCameraX() + getDx(), newMap->getCameraY() + getDy());
    return stepCounter >= stepCount;
}

void MapShifter::drawBack(kolt::dxt::DirectGraphics& graphics)
{
    if (sceneLink == nullptr) {
        return;
    }
    sceneLink->drawMapBack(*oldMap, graphics);
    sceneLink->drawMapBack(*newMap, graphics);
}

void MapShifter::drawFront(kolt::dxt::DirectGraphics& graphics)
{
    if (sceneLink == nullptr) {
        return;
    }
    sceneLink->drawMapFront(*oldMap, graphics);
    sceneLink->drawMapFront(*newMap, graphics);
}

// The scroll used unclamped positions, so the final one goes through the ordinary setter.
void MapShifter::finish() { newMap->setCamera(newMap->getCameraX(), newMap->getCameraY()); }

}  // namespace morva::action::stage::shift
