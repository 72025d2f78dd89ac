/*
 * Builds the table of makers through which the scene gets its display parts while it knows only
 * their interfaces. Each maker returns a new adapter that wraps a display class of the player
 * side, and the caller owns it. The makers capture nothing, so the table can be copied and kept
 * after this call.
 */
#include "player/adapt/HudMakers.h"

#include "player/adapt/BannerPart.h"
#include "player/adapt/BoardWindowPart.h"
#include "player/adapt/BossGaugeFramePart.h"
#include "player/adapt/ComboCounterPart.h"
#include "player/adapt/FlowerGaugePart.h"
#include "player/adapt/GaugeFramePart.h"
#include "player/adapt/ItemAreaPart.h"
#include "player/adapt/LifeGaugePart.h"
#include "player/adapt/SkillBackdropPart.h"
#include "player/adapt/SkillGaugePart.h"
#include "player/adapt/SkillNameBannerPart.h"

namespace morva::player::adapt {

namespace hud = action::cmp::hud;

hud::HudFactories makeHudFactories()
{
    hud::HudFactories makers;
    // The order is value, then maximum, as in the skill maker below; both are int32_t, so swapping
    // them would still compile.
    makers.lifeGauge = [](int32_t value, int32_t maximum) -> std::unique_ptr<hud::IHudGauge> {
        return std::make_unique<LifeGaugePart>(value, maximum);
    };
    makers.skillGauge = [](int32_t value, int32_t maximum) -> std::unique_ptr<hud::IHudGauge> {
        return std::make_unique<SkillGaugePart>(value, maximum);
    };
    makers.flowerGauge = []() -> std::unique_ptr<hud::IFlowerGauge> { return std::make_unique<FlowerGaugePart>(); };
    makers.gaugeFrame = []() -> std::unique_ptr<hud::IGaugeFrame> { return std::make_unique<GaugeFramePart>(); };
    makers.bossGaugeFrame = []() -> std::unique_ptr<hud::IBossGaugeFrame> {
        return std::make_unique<BossGaugeFramePart>();
    };
    makers.comboCounter = []() -> std::unique_ptr<hud::IComboCounter> { return std::make_unique<ComboCounterPart>(); };
    makers.skillNameBanner = []() -> std::unique_ptr<hud::ISkillNameBanner> {
        return std::make_unique<SkillNameBannerPart>();
    };
    makers.skillBackdrop = []() -> std::unique_ptr<hud::ISkillBackdrop> {
        return std::make_unique<SkillBackdropPart>();
    };
    // The order is the height, the two fade steps, then the hold frames, just as the BannerPart
    // constructor takes them.
    makers.banner = [](int32_t y, int32_t fadeIn, int32_t fadeOut, int32_t hold) -> std::unique_ptr<hud::IBanner> {
        return std::make_unique<BannerPart>(y, fadeIn, fadeOut, hold);
    };
    makers.boardWindow = [](int32_t screenWidth, int32_t screenHeight) -> std::unique_ptr<hud::IBoardWindow> {
        return std::make_unique<BoardWindowPart>(screenWidth, screenHeight);
    };
    // This one comes from the pause namespace, yet it travels in the same table as the display
    // makers.
    makers.itemArea = []() -> std::unique_ptr<action::cmp::pause::IItemArea> {
        return std::make_unique<ItemAreaPart>();
    };
    return makers;
}

}  // namespace morva::player::adapt
