/*
 * Draws the frame, the gauges and the cover as one stack, back to front. The two public draw
 * methods differ only in the flag they give drawAll, which passes the same choice on to each
 * gauge, so the layers all go one way. The textures are held here, while the gauges are borrowed
 * through setGauges.
 */
#include "player/hud/GaugeDisplay.h"

#include "classlib/dxt/material/Texture.h"
#include "player/hud/CentreMode.h"
#include "player/hud/FlowerGauge.h"
#include "player/hud/LifeGauge.h"
#include "player/hud/SkillGauge.h"

namespace morva::action::cmp::gauge {

using kolt::dxt::DirectGraphics;
using kolt::dxt::material::Texture;

namespace {
const char16_t* const FRAME_PICTURE = u"image\\action\\cmp\\gauge_ruzi.kte";
const char16_t* const COVER_PICTURE = u"image\\action\\cmp\\gauge_cover.kte";
}  // namespace

GaugeDisplay::GaugeDisplay() = default;

GaugeDisplay::~GaugeDisplay() = default;

void GaugeDisplay::create(platform::gfx::Device* device)
{
    read(device, kolt::KString(FRAME_PICTURE));
    // Read into a local first, so a cover that fails to load leaves the earlier one in place; the
    // frame has already been read by then.
    auto cover = std::make_unique<Texture>();
    cover->read(kolt::KString(COVER_PICTURE), device);
    coverTexture_ = std::move(cover);
}

// Stores plain pointers without taking ownership, so the gauges must outlive their use here. A
// null one is skipped when drawing.
void GaugeDisplay::setGauges(LifeGauge* life, SkillGauge* skill, FlowerGauge* flower)
{
    lifeGauge_ = life;
    skillGauge_ = skill;
    flowerGauge_ = flower;
}

void GaugeDisplay::draw(DirectGraphics* graphics)
{
    drawAll(graphics, true);
}

void GaugeDisplay::drawSprite(DirectGraphics* graphics)
{
    drawAll(graphics, false);
}

// The bars lie between the frame and the cover.
void GaugeDisplay::drawAll(DirectGraphics* graphics, bool queued)
{
    // Without the frame picture nothing is drawn, neither the gauges nor the cover.
    if (getTexture() == nullptr) {
        return;
    }
    const CentreMode off(graphics, false);
    if (queued) {
        queue(graphics, getTexture());
    } else {
        drawNow(graphics, getTexture());
    }
    const auto drawGauge = [graphics, queued](kolt::dxt::cmp::MeterComponent* gauge) {
        if (gauge != nullptr) {
            queued ? gauge->draw(graphics) : gauge->drawSprite(graphics);
        }
    };
    drawGauge(lifeGauge_);
    drawGauge(skillGauge_);
    drawGauge(flowerGauge_);
    if (coverTexture_) {
        queued ? queue(graphics, coverTexture_.get()) : drawNow(graphics, coverTexture_.get());
    }
}

}  // namespace morva::action::cmp::gauge
