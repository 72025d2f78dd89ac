/*
 * Passes one frame's values to the gauges and then advances their animations. Values go in before
 * the updates, so a hit taken this frame already counts as the first frame of the life bar's trail
 * wait. The gauges are held by reference and must outlive this object; the boss display may be
 * null.
 */
#include "player/hud/GaugeFeed.h"

#include "action/obj/MotionState.h"
#include "player/hud/BossGaugeDisplay.h"
#include "player/hud/FlowerGauge.h"
#include "player/hud/LifeGauge.h"
#include "player/hud/SkillGauge.h"

namespace morva::action::cmp {

GaugeFeed::GaugeFeed(gauge::LifeGauge& life, gauge::SkillGauge& skill, gauge::FlowerGauge& flower,
                     gauge::BossGaugeDisplay* boss)
    : life_(life), skill_(skill), flower_(flower), boss_(boss)
{
}

void GaugeFeed::refresh(const HudValues& values)
{
    life_.setValue(values.hp);
    skill_.setValue(values.skillPoints);
    feedFlower(values);
    life_.update();
    flower_.update();
    if (boss_ != nullptr && boss_->isVisibleComponent() && boss_->getBossGauge() != nullptr) {
        // While the boss bar is filling its value is left alone, but its animation still advances.
        if (!boss_->isFilling()) {
            boss_->getBossGauge()->setValue(values.bossHp);
        }
        boss_->update();
    }
}

void GaugeFeed::feedFlower(const HudValues& values)
{
    flower_.setValue(values.spiritGauge);
    // Suppression set here lasts over later frames until MS_LIBERATION appears; with both flags in
    // one frame the later test wins and the blink is released.
    if ((values.playerFlags & obj::MS_LIBERATION_START) != 0) {
        flower_.resetBlink();
        flower_.setSuppressed(true);
    }
    if ((values.playerFlags & obj::MS_LIBERATION) != 0) {
        flower_.setSuppressed(false);
    }
    if (values.soakCounter < 0 && !flower_.isFull()) {
        flower_.resetBlink();
    }
}

}  // namespace morva::action::cmp
