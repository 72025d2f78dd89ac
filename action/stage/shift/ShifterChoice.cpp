/*
 * Decides how a change of room looks and builds the matching shifter, either a pair of covering
 * effects or a scroll. For a scroll it also moves the new room's camera just outside that room, on
 * the side the view comes from, so that position must stay untouched until stepping starts. The
 * shifters are returned before begin has been called on them.
 */
#include "action/stage/shift/ShifterChoice.h"

#include "action/stage/StageMap.h"
#include "action/stage/shift/EffectMapShifter.h"
#include "action/stage/shift/MapShifter.h"
#include "adventure/effect/AlphaShiftEffect.h"
#include "adventure/effect/CurtainEffect.h"

namespace morva::action::stage::shift {

namespace {

using kado::adv::effect::ShiftEffect;

std::unique_ptr<ShiftEffect> coloured(std::unique_ptr<ShiftEffect> effect)
{
    effect->setColor(kolt::KColor(SHIFT_EFFECT_COLOUR));
    return effect;
}

std::unique_ptr<ShiftEffect> coverEffect(int32_t exitEdge, bool in)
{
    using kado::adv::effect::AlphaShiftEffect;
    // The second argument picks the axis and the last one tells the two edges of that axis apart.
    // The out- and in-effects of one change use the same edge and differ only in `in`.
    switch (exitEdge) {
    case EXIT_RIGHT:
        return coloured(std::make_unique<AlphaShiftEffect>(in, false, SHIFT_EFFECT_SPEED, false));
    case EXIT_LEFT:
        return coloured(std::make_unique<AlphaShiftEffect>(in, false, SHIFT_EFFECT_SPEED, true));
    case EXIT_BOTTOM:
        return coloured(std::make_unique<AlphaShiftEffect>(in, true, SHIFT_EFFECT_SPEED, false));
    case EXIT_TOP:
        return coloured(std::make_unique<AlphaShiftEffect>(in, true, SHIFT_EFFECT_SPEED, true));
    default:
        return coloured(std::make_unique<kado::adv::effect::CurtainEffect>(in, false, SHIFT_EFFECT_SPEED));
    }
}

std::unique_ptr<ShiftEffect> sweep(uint32_t colour, bool vertical, bool in)
{
    // Unlike coverEffect, the last flag is the same for both axes, and the caller picks the
    // colour.
    auto effect = std::make_unique<kado::adv::effect::AlphaShiftEffect>(in, vertical, SHIFT_EFFECT_SPEED, false);
    effect->setColor(kolt::KColor(colour));
    return effect;
}

}  // namespace

std::unique_ptr<Shifter> createSweepShifter(uint32_t colour, bool vertical, StageMap* fromMap, StageMap* toMap)
{
    return std::make_unique<EffectMapShifter>(fromMap, toMap, sweep(colour, vertical, false),
                                              sweep(colour, vertical, true));
}

std::unique_ptr<Shifter> createLongScroll(bool right, ScreenSize screen, StageMap* fromMap, StageMap* toMap,
                                          int32_t viewTop)
{
    if (right) {
        // With a screen 640 wide the view starts at x = -640, its right side touching the room's
        // left edge, and scrolls right towards 0.
        toMap->setCameraUnclamped(-screen.width, viewTop);
        return std::make_unique<RightMapShifter>(LONG_SCROLL_STEPS, screen, fromMap, toMap);
    }
    // The mirror case: in a room 2000 wide the view starts at x = 2000 and moves left towards 1360
    // on a 640 screen.
    toMap->setCameraUnclamped(toMap->getMapWidth(), viewTop);
    return std::make_unique<LeftMapShifter>(LONG_SCROLL_STEPS, screen, fromMap, toMap);
}

std::unique_ptr<Shifter> createDefaultShifter(int32_t exitEdge, bool viewClassChanged, ScreenSize screen,
                                              StageMap* fromMap, StageMap* toMap, int32_t viewAlong)
{
    // An edge outside the range gives null, so callers must check the result. The test relies on
    // EXIT_LEFT being the lowest value and EXIT_DOOR the highest.
    if (exitEdge < EXIT_LEFT || exitEdge > EXIT_DOOR) {
        return nullptr;
    }
    // Handled before the switch, as a door would otherwise land in its default branch and scroll
    // upwards.
    if (exitEdge == EXIT_DOOR || viewClassChanged) {
        return std::make_unique<EffectMapShifter>(fromMap, toMap, coverEffect(exitEdge, false),
                                                  coverEffect(exitEdge, true));
    }
    switch (exitEdge) {
    case EXIT_RIGHT:
        // viewAlong is the coordinate on the axis that does not scroll: y for left and right
        // exits, x for top and bottom ones.
        toMap->setCameraUnclamped(-screen.width, viewAlong);
        return std::make_unique<RightMapShifter>(DEFAULT_SCROLL_STEPS, screen, fromMap, toMap);
    case EXIT_LEFT:
        toMap->setCameraUnclamped(toMap->getMapWidth(), viewAlong);
        return std::make_unique<LeftMapShifter>(DEFAULT_SCROLL_STEPS, screen, fromMap, toMap);
    case EXIT_BOTTOM:
        toMap->setCameraUnclamped(viewAlong, -screen.height);
        return std::make_unique<DownMapShifter>(screen, fromMap, toMap);
    default:
        toMap->setCameraUnclamped(viewAlong, toMap->getMapHeight());
        return std::make_unique<UpMapShifter>(screen, fromMap, toMap);
    }
}

}  // namespace morva::action::stage::shift
