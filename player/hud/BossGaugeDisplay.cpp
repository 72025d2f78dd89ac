/*
 * Layers the boss's name picture, the life gauge and the cover, and drives the gauge's opening
 * fill. startFilling() sets the range and the step and makes the display visible, then update()
 * raises the gauge until it is full. The gauge is borrowed and may be null, in which case the
 * pictures are still drawn.
 */
#include "player/hud/BossGaugeDisplay.h"

#include "classlib/dxt/material/Texture.h"
#include "player/hud/CentreMode.h"
#include "player/hud/LifeGauge.h"

namespace morva::action::cmp::gauge {

using kolt::dxt::DirectGraphics;
using kolt::dxt::material::Texture;

BossGaugeDisplay::BossGaugeDisplay() = default;

BossGaugeDisplay::~BossGaugeDisplay() = default;

void BossGaugeDisplay::create(platform::gfx::Device* device, const char16_t* namePicture,
                              const char16_t* coverPicture)
{
    if (namePicture == nullptr || coverPicture == nullptr) {
        return;
    }
    read(device, kolt::KString(namePicture));
    auto cover = std::make_unique<Texture>();
    cover->read(kolt::KString(coverPicture), device);
    // The cover is taken over only once its file has been read, so a failing read leaves the
    // earlier cover in place.
    coverTexture_ = std::move(cover);
}

void BossGaugeDisplay::startFilling(int bossHp)
{
    if (bossGauge_ != nullptr) {
        bossGauge_->setRange(0, bossHp);
        bossGauge_->resetTrail();
    }
    // Integer division: 1200 HP gives 24 a frame and a full bar after 50 frames, while 1230 HP
    // also gives 24 and needs 52.
    fillStep_ = bossHp / FILL_FRAMES;
    filling_ = 1;
    setComponentVisible(true);
}

void BossGaugeDisplay::update()
{
    if (bossGauge_ == nullptr) {
        return;
    }
    if (filling_ == 1) {
        // A step of 0 (a boss below FILL_FRAMES HP) would never fill, so such
        // a bar rises one unit a frame.
        bossGauge_->increase(fillStep_ > 0 ? fillStep_ : 1);
        if (bossGauge_->getValue() >= bossGauge_->getMaximum()) {
            // The fill ends for good here, so later losses of HP are not filled up again.
            filling_ = 0;
        }
    }
    bossGauge_->update();
}

void BossGaugeDisplay::draw(DirectGraphics* graphics)
{
    drawAll(graphics, true);
}

void BossGaugeDisplay::drawSprite(DirectGraphics* graphics)
{
    drawAll(graphics, false);
}

void BossGaugeDisplay::drawAll(DirectGraphics* graphics, bool queued)
{
    if (!isVisibleComponent() || getTexture() == nullptr) {
        return;
    }
    // The guard puts the caller's centre mode back on return. The order below matters, as the
    // cover has to lie over the gauge.
    const CentreMode off(graphics, false);
    queued ? queue(graphics, getTexture()) : drawNow(graphics, getTexture());
    if (bossGauge_ != nullptr) {
        queued ? bossGauge_->draw(graphics) : bossGauge_->drawSprite(graphics);
    }
    if (coverTexture_) {
        queued ? queue(graphics, coverTexture_.get()) : drawNow(graphics, coverTexture_.get());
    }
}

}  // namespace morva::action::cmp::gauge
