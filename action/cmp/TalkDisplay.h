#pragma once
#include "action/cmp/SpeechBalloon.h"
#include "action/cmp/TalkPortrait.h"

#include <cstdint>
#include <memory>

namespace platform::gfx {
class Device;
}
namespace kolt::dxt {
class DirectGraphics;
}
namespace morva::action::stage::data {
class TalkData;
}

namespace morva::action::cmp {

// The talk window of an action stage: the faces of both sides and their
// balloons, one message per press of the advance input.
class TalkDisplay {
public:
    static const char16_t* const PLAYER_BALLOON_PATH;
    static const char16_t* const ENEMY_BALLOON_PATH;

    TalkDisplay() = default;
    ~TalkDisplay();
    TalkDisplay(const TalkDisplay&) = delete;
    TalkDisplay& operator=(const TalkDisplay&) = delete;

    // Lays out the parts for the scene size and loads the balloon pictures.
    void create(platform::gfx::Device* device, int32_t width, int32_t height);
    // The parts without their pictures.
    void layout(int32_t width, int32_t height);

    // Begins the talk: the faces the talk gives slide in.
    void start(stage::data::TalkData* talk);
    // One frame; true when the talk has finished (its shown flag is set then).
    bool update(bool advance);
    // Shows message `index`; true when there is none.
    bool showMessage(int32_t index);
    void draw(kolt::dxt::DirectGraphics& graphics) const;
    // The stage restarts: no talk half shown.
    void restart();

    int32_t getIndex() const { return index_; }
    stage::data::TalkData* getTalk() const { return talk_; }
    TalkPortrait* getPlayerDisplayer() const { return playerDisplayer_.get(); }
    TalkPortrait* getEnemyDisplayer() const { return enemyDisplayer_.get(); }
    SpeechBalloon* getPlayerBalloon() const { return playerBalloon_.get(); }
    SpeechBalloon* getEnemyBalloon() const { return enemyBalloon_.get(); }

private:
    void closeAll();

    int32_t index_ = 0;
    stage::data::TalkData* talk_ = nullptr;
    std::unique_ptr<TalkPortrait> playerDisplayer_;
    std::unique_ptr<TalkPortrait> enemyDisplayer_;
    std::unique_ptr<SpeechBalloon> playerBalloon_;
    std::unique_ptr<SpeechBalloon> enemyBalloon_;
};

}  // namespace morva::action::cmp
