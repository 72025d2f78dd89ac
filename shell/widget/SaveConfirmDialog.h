#pragma once
#include "classlib/util/KString.h"

#include <memory>

namespace platform::gfx {
class Device;
}

namespace kolt::dxt {
class DirectGraphics;
namespace event {
class InputInterface;
}
namespace material {
class Texture;
}
}  // namespace kolt::dxt

namespace morva::action::data {
class PlayerData;
}
namespace morva::action::cmp::pause {
class SelectIcon;
}

namespace morva::widget {

class SaveSlotPanel;

// The yes/no question before a slot is loaded or overwritten: a picture that
// slides and fades in, a spinning cursor on yes or no, and a preview of the
// slot's record.
class SaveConfirmDialog {
public:
    static constexpr int STATE_CLOSED = 16;
    static constexpr int STATE_OPENING = 17;
    static constexpr int STATE_CHOOSING = 18;
    static constexpr int STATE_CLOSING = 19;

    static constexpr int CHOICE_YES = 5;
    static constexpr int CHOICE_NO = 9;
    // What update answers on the frame a choice is made.
    static constexpr int CHOICE_MADE = 7;

    // Frames of the slide, counted before the frame's increment.
    static constexpr int SLIDE_FRAMES = 10;
    static constexpr int YES_X = 520;
    static constexpr int NO_X = 625;
    static constexpr int CURSOR_Y = 420;
    static constexpr int PREVIEW_X = 70;
    static constexpr int PREVIEW_ABOVE = 50;

    SaveConfirmDialog(int width, int height);
    ~SaveConfirmDialog();
    SaveConfirmDialog(const SaveConfirmDialog&) = delete;
    SaveConfirmDialog& operator=(const SaveConfirmDialog&) = delete;

    // The cursor, the question picture and the preview's pictures.
    // FileNotFoundException for a missing one.
    void create(platform::gfx::Device* device, const kolt::KString& picturePath);
    // Only when closed: shows the record and slides in with no chosen.
    void open(const action::data::PlayerData* record);
    // Only while choosing.
    void close();
    void placeCursor();
    // One frame: CHOICE_MADE on the frame of a choice, the answer on the
    // frame the closing ends, else 0.
    int update(kolt::dxt::event::InputInterface* input);
    void draw(kolt::dxt::DirectGraphics* graphics);
    void release();

    void setWaitRelease(bool wait) { waitRelease_ = wait; }
    bool isWaitRelease() const { return waitRelease_; }
    void setMasks(int decide, int cancel)
    {
        decideMask_ = decide;
        cancelMask_ = cancel;
    }
    int getState() const { return state_; }
    int getChoice() const { return choice_; }
    int getResult() const { return result_; }
    int getY() const { return y_; }
    SaveSlotPanel* getPreview() const { return preview_.get(); }
    action::cmp::pause::SelectIcon* getCursor() const { return cursor_.get(); }
    kolt::dxt::material::Texture* getPicture() const { return picture_.get(); }

private:
    void fade(int step);

    bool waitRelease_ = false;
    int stateFrames_ = 0;
    int choice_ = CHOICE_NO;
    int state_ = STATE_CLOSED;
    int result_ = 0;
    int decideMask_ = 0;
    int cancelMask_ = 0;
    int x_;
    int y_ = 0;
    int width_;
    int height_;
    int slideStep_ = 5;
    int fadeStep_ = 25;
    std::unique_ptr<action::cmp::pause::SelectIcon> cursor_;
    std::unique_ptr<kolt::dxt::material::Texture> picture_;
    std::unique_ptr<SaveSlotPanel> preview_;
    const action::data::PlayerData* shown_ = nullptr;
};

}  // namespace morva::widget
