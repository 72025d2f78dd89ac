#pragma once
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

namespace morva::action::cmp {

// A picture centred on (x, y) that the action scene shows and hides in
// steps: a banner over the stage.
class IParts {
public:
    // The states of a part.
    static constexpr int PART_HIDDEN = 1;
    static constexpr int PART_FADING_IN = 2;
    static constexpr int PART_HOLD_OVER = 3;
    static constexpr int PART_HOLDING = 4;
    static constexpr int PART_FADING_OUT = 5;

    IParts();
    virtual ~IParts();
    IParts(const IParts&) = delete;
    IParts& operator=(const IParts&) = delete;

    // Hidden, the picture transparent.
    virtual void reset();
    // One frame; true when the part wants the scene's next step.
    virtual bool update() = 0;
    // The picture at once, centred, unless hidden.
    virtual void draw(kolt::dxt::DirectGraphics* graphics);

    // The scene's steps: from the start of the fade-in, and of the fade-out.
    void startFadeIn();
    void startFadeOut();

    int getX() const { return x_; }
    int getY() const { return y_; }
    void setX(int x) { x_ = x; }
    void setY(int y) { y_ = y; }
    int getFadeCounter() const { return fadeCounter_; }
    int getPartState() const { return partState_; }
    kolt::dxt::material::Texture* getPicture() const { return picture_.get(); }
    bool hasPicture() const { return picture_ != nullptr; }

protected:
    int x_ = 0;
    int y_ = 0;
    int fadeCounter_ = 0;
    int partState_ = PART_HIDDEN;
    std::unique_ptr<kolt::dxt::material::Texture> picture_;
};

}  // namespace morva::action::cmp
