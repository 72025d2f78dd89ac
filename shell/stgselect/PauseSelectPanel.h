#pragma once
#include "classlib/util/KString.h"

#include <memory>

namespace platform::gfx {
class Device;
}

namespace kolt::dxt {
class DirectGraphics;
namespace material {
class Texture;
}
}  // namespace kolt::dxt

namespace morva::action::cmp::pause {
class SelectIcon;
}

namespace morva::stgselect {

// The stage select's small pause menu: close, save, load, config and the
// title menu, under a spinning cursor. It slides and fades in and out and
// hands the chosen entry over on the frame its closing ends.
class PauseSelectPanel {
public:
    static constexpr int STATE_CLOSED = 16;
    static constexpr int STATE_OPENING = 17;
    static constexpr int STATE_CHOOSING = 18;
    static constexpr int STATE_CLOSING = 19;

    static constexpr int ENTRY_CLOSE = 5;
    static constexpr int ENTRY_SAVE = 6;
    static constexpr int ENTRY_LOAD = 7;
    static constexpr int ENTRY_CONFIG = 8;
    static constexpr int ENTRY_TITLE = 9;

    static constexpr int CURSOR_X = 297;
    static constexpr int SLIDE_FRAMES = 10;
    static constexpr int OPEN_BELOW = 50;

    PauseSelectPanel(int height, int width);
    ~PauseSelectPanel();
    PauseSelectPanel(const PauseSelectPanel&) = delete;
    PauseSelectPanel& operator=(const PauseSelectPanel&) = delete;

    // The cursor icon and the panel picture; FileNotFoundException.
    void create(platform::gfx::Device* device);
    void setMasks(int decide, int jump, int pause)
    {
        decideMask_ = decide;
        jumpMask_ = jump;
        pauseMask_ = pause;
    }
    // Only when closed; the entry stays where it was closed.
    void open();
    // Only while choosing.
    void close();
    void placeCursor();
    // One frame of the word (1 up, 2 down, and the masks pushed): the chosen
    // entry on the frame the closing ends, else 0.
    int update(int buttonWord);
    void draw(kolt::dxt::DirectGraphics* graphics);

    int getState() const { return state_; }
    int getEntry() const { return entry_; }
    int getY() const { return y_; }
    action::cmp::pause::SelectIcon* getCursor() const { return cursor_.get(); }

private:
    void fade(int step);

    int stateFrames_ = 0;
    int entry_ = ENTRY_CLOSE;
    int state_ = STATE_CLOSED;
    int result_ = 0;
    int decideMask_ = 0;
    int jumpMask_ = 0;
    int pauseMask_ = 0;
    int x_;
    int y_ = 0;
    int width_;
    int height_;
    int slideStep_ = 5;
    int fadeStep_ = 25;
    std::unique_ptr<action::cmp::pause::SelectIcon> cursor_;
    std::unique_ptr<kolt::dxt::material::Texture> picture_;
};

}  // namespace morva::stgselect
