#pragma once
#include "action/cmp/hud/IBanner.h"
#include "action/cmp/hud/IBoardWindow.h"
#include "action/cmp/hud/IBossGaugeFrame.h"
#include "action/cmp/hud/IComboCounter.h"
#include "action/cmp/hud/IFlowerGauge.h"
#include "action/cmp/hud/IGaugeFrame.h"
#include "action/cmp/hud/IHudGauge.h"
#include "action/cmp/hud/ISkillBackdrop.h"
#include "action/cmp/hud/ISkillNameBanner.h"
#include "action/cmp/pause/IItemArea.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace morva::action::cmp::hud {

// The makers of the stage's display parts, which live above the action
// stage: the program fills one at start-up and hands it to every action
// scene; tests fill their own.
struct HudFactories {
    // A bar of range 0 .. maximum holding the value.
    std::function<std::unique_ptr<IHudGauge>(int32_t value, int32_t maximum)> lifeGauge;
    std::function<std::unique_ptr<IHudGauge>(int32_t value, int32_t maximum)> skillGauge;
    std::function<std::unique_ptr<IFlowerGauge>()> flowerGauge;
    std::function<std::unique_ptr<IGaugeFrame>()> gaugeFrame;
    std::function<std::unique_ptr<IBossGaugeFrame>()> bossGaugeFrame;
    std::function<std::unique_ptr<IComboCounter>()> comboCounter;
    std::function<std::unique_ptr<ISkillNameBanner>()> skillNameBanner;
    // The window for the screen's size, centred at half its width and three
    // eighths of its height.
    std::function<std::unique_ptr<IBoardWindow>(int32_t screenWidth, int32_t screenHeight)> boardWindow;
    std::function<std::unique_ptr<ISkillBackdrop>()> skillBackdrop;
    std::function<std::unique_ptr<IBanner>(int32_t y, int32_t fadeInStep, int32_t fadeOutStep, int32_t holdFrames)>
        banner;
    std::function<std::unique_ptr<pause::IItemArea>()> itemArea;
};

}  // namespace morva::action::cmp::hud
