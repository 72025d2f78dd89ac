#pragma once
#include "action/scene/ActionScene.h"

#include <cstdint>

namespace morva::action {

// An extra stage whose boss guards a memory fragment. The scripted walk into
// the boss room ends by shutting the room's left side and starting the
// battle; the stage is cleared by standing in the boss room with the
// fragment. When the fragment was already owned on entry the stage is a
// replay: no start banner, back to the stage select.
class FragmentStageScene : public ActionScene {
public:
    using ActionScene::ActionScene;

    using ProgressFlag = bool data::PlayerData::*;

    void init() override;
    bool isCleared() override;
    void onEventEnd() override;
    const char16_t* getEndImage() override { return nullptr; }
    const char16_t* getBossGaugeCoverImage() override { return u"image\\action\\cmp\\gauge_boss_cover.kte"; }

    bool replay = false;

protected:
    virtual int32_t getBossRoom() const = 0;
    // The fragment the stage gives.
    virtual ProgressFlag getFragmentFlag() const = 0;
    virtual int32_t getStoryLabel() const = 0;
};

}  // namespace morva::action
