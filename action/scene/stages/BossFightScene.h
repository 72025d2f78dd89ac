#pragma once
#include "action/scene/ActionScene.h"

#include <cstdint>

namespace morva::action {

// A stage that is one boss fight. The boss is placed and its battle started
// on the first frame of play, and again after each restart; the stage is
// cleared once no boss is left. The stage music is the boss music, so the
// battle starts it over. Each fight names where its boss stands and what
// beating it opens.
class BossFightScene : public ActionScene {
public:
    using ActionScene::ActionScene;

    struct BossPosition {
        int32_t x;
        int32_t y;
    };

    void init() override;
    void onRestart() override;
    bool isCleared() override;
    const char16_t* getStartImage() override { return nullptr; }
    const char16_t* getEndImage() override { return nullptr; }
    const char16_t* getBossGaugeCoverImage() override { return u"image\\action\\cmp\\gauge_boss_cover.kte"; }
    const char16_t* getBossBgmPath() override { return getBgmPath(); }

    bool bossStarted = false;

protected:
    virtual BossPosition getBossPosition() const = 0;
    // Sets the progress that beating the boss opens and gives the label the
    // story goes on to.
    virtual int32_t onBossBeaten() = 0;
};

}  // namespace morva::action
