#pragma once
#include "adventure/cmp/ADVComponent.h"

#include <memory>

namespace kado::adv::cmp {

// The translucent panel under the sentence, with the speaker's face; it
// fades in and out by 10 a frame up to its resting alpha of 200.
class ADVTalkArea : public ADVComponent {
public:
    static constexpr int STATE_HIDDEN = 0;
    static constexpr int STATE_FADE_IN = 1;
    static constexpr int STATE_SHOWN = 2;
    static constexpr int STATE_FADE_OUT = 3;
    static constexpr int SHOWN_ALPHA = 200;

    ADVTalkArea() = default;

    void load(PictureFactory& factory, const kolt::KString& fileName);
    // True when idle.
    bool update();
    void draw(Canvas& canvas) override;

    int getState() const { return state_; }
    void setState(int state) { state_ = state; }
    int getCounter() const { return counter_; }
    void setCounter(int counter) { counter_ = counter; }
    Picture* getFace() const { return face_; }
    void setFace(Picture* face) { face_ = face; }
    Picture* getPicture() const { return picture_.get(); }

private:
    int state_ = STATE_HIDDEN;
    int counter_ = 0;
    int faceOffsetX_ = -30;
    int faceOffsetY_ = -30;
    Picture* face_ = nullptr;
    std::unique_ptr<Picture> picture_;
};

}  // namespace kado::adv::cmp
