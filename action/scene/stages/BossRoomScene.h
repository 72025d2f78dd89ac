#pragma once
#include "action/scene/ActionScene.h"

#include <cstdint>

namespace morva::action {

// A stage whose boss talk, once it ends, shuts the left side of the boss
// room and starts the battle; beating the boss clears it, sets the progress
// flag it opens and goes on with the story. Played again (the flag already
// set), it shows no start banner and clears as soon as the player reaches
// the boss room, back to the stage select.
class BossRoomScene : public ActionScene {
public:
    using ActionScene::ActionScene;

    using ProgressFlag = bool data::PlayerData::*;

    // The boss room, the talk whose end shuts it, and how its left side is
    // shut (see stages::closeLeftSide).
    struct BossRoom {
        int32_t room;
        int32_t talkEnd;
        int32_t firstClosedRow;
        int32_t graphicKind;
        int32_t graphicValue;
    };

    void init() override;
    bool isCleared() override;
    void onEvent(int32_t eventId) override;
    const char16_t* getEndImage() override { return nullptr; }
    const char16_t* getBossGaugeCoverImage() override { return u"image\\action\\cmp\\gauge_boss_cover.kte"; }

protected:
    virtual BossRoom getBossRoom() const = 0;
    // What beating the boss sets; set already, the stage is played again.
    virtual ProgressFlag getOpenedFlag() const = 0;
    virtual int32_t getStoryLabel() const = 0;
    virtual void closeBossRoom();

private:
    bool isReplay() const;
};

}  // namespace morva::action
