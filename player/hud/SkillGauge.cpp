/*
 * Draws a single bar whose colour depends on the value, using TwinGauge's second texture as the
 * low colour instead of a trail.
 */
#include "player/hud/SkillGauge.h"

namespace morva::action::cmp::gauge {

SkillGauge::SkillGauge(int maximum, int initial) : TwinGauge(maximum, initial) {}

kolt::dxt::material::Texture* SkillGauge::shownTexture() const
{
    // The limit is inclusive: 30 is low, 31 is not.
    return getValue() <= LOW_VALUE ? trailTexture_.get() : barTexture_.get();
}

void SkillGauge::draw(kolt::dxt::DirectGraphics* graphics)
{
    drawLength(graphics, shownTexture(), width_, true);
}

void SkillGauge::drawSprite(kolt::dxt::DirectGraphics* graphics)
{
    drawLength(graphics, shownTexture(), width_, false);
}

}  // namespace morva::action::cmp::gauge
