#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace kolt::dxt {
class DirectGraphics;
}
namespace kolt::dxt::material {
class Texture;
}

namespace morva::action::cmp {

// The faces of one side of a talk: they slide in from their edge, the
// speaker steps forward and brightens, two faces of one side swap along
// curves, and at the close they slide out again.
class TalkPortrait {
public:
    enum State : int32_t {
        STATE_HIDDEN = 0,
        STATE_SLIDE_IN = 1,
        STATE_WAITING = 2,
        STATE_FAST_SLIDE_IN = 3,
        STATE_BRIGHTEN = 4,
        STATE_SPEAKING = 5,
        STATE_STEP_BACK = 6,
        STATE_SWAP = 7,
        STATE_SLIDE_OUT = 8,
    };
    struct Point {
        int32_t x;
        int32_t y;
        bool operator==(const Point&) const = default;
    };

    static constexpr int32_t WAIT_ALPHA = 200;
    static constexpr int32_t CURVE_SIZE = 100;

    TalkPortrait(bool leftSide, int32_t x, int32_t y);

    void reset();
    void setFaces(kolt::dxt::material::Texture* first, kolt::dxt::material::Texture* second);
    // Face n of this side speaks next, with the picture when one is given.
    void changeFace(int32_t faceNumber, kolt::dxt::material::Texture* picture);
    void close();
    // The speaker goes back among the waiting faces.
    void stepBack();
    // One step; `skip` ends a running step at once (not the slide-out).
    // True when the portrait has no face or its slide-out just ended.
    bool update(bool skip);
    void draw(kolt::dxt::DirectGraphics& graphics) const;

    int32_t getState() const { return state_; }
    int32_t getCounter() const { return counter_; }
    int32_t getFrontNumber() const { return frontNumber_; }
    int32_t getBackNumber() const { return backNumber_; }
    kolt::dxt::material::Texture* getFrontFace() const { return frontFace_; }
    kolt::dxt::material::Texture* getBackFace() const { return backFace_; }
    bool hasFace() const { return frontFace_ != nullptr || backFace_ != nullptr; }
    // Where the faces are drawn this frame (top-left corners).
    Point frontPosition() const;
    Point backPosition() const;
    const std::vector<int32_t>& getCurve(int index) const { return curves_[index]; }
    int32_t getCurveSteps() const { return curveSteps_; }

private:
    void swapFaces();
    void endStep(int32_t next);
    int32_t sign() const { return leftSide_ ? 1 : -1; }
    int32_t curveAt(const std::vector<int32_t>& curve) const;

    bool leftSide_;
    bool closing_ = false;
    int32_t counter_ = 0;
    int32_t frontNumber_ = -1;
    int32_t backNumber_ = -1;
    int32_t x_;
    int32_t y_;
    int32_t backOffsetX_;
    int32_t backOffsetY_;
    int32_t curveWidth_ = CURVE_SIZE;
    int32_t curveHeight_ = CURVE_SIZE;
    int32_t halfWidth_ = 0;
    std::array<int32_t, 2> widths_{0, 0};
    std::array<std::vector<int32_t>, 3> curves_;
    int32_t curveSteps_;
    const std::vector<int32_t>* currentBackCurve_ = nullptr;
    int32_t state_ = STATE_HIDDEN;
    kolt::dxt::material::Texture* frontFace_ = nullptr;
    kolt::dxt::material::Texture* backFace_ = nullptr;
};

}  // namespace morva::action::cmp
