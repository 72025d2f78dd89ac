#pragma once
#include "adventure/effect/IEffect.h"
#include "classlib/util/KColor.h"

#include <ostream>
#include <vector>

namespace kado::adv::effect {

// A screen transition: covers the screen with a colour (out) or uncovers it
// (in). Every pattern is a list of stretched copies of one 1x1 picture, so the
// geometry of a frame is plain data.
class ShiftEffect : public IEffect {
public:
    // One stretched copy: position, size and the alpha it is drawn with.
    struct Quad {
        int x;
        int y;
        int width;
        int height;
        int alpha;
        bool operator==(const Quad&) const = default;
        friend void PrintTo(const Quad& q, std::ostream* os)
        {
            *os << "(" << q.x << ", " << q.y << ", " << q.width << "x" << q.height << ", alpha " << q.alpha << ")";
        }
    };

    ~ShiftEffect() override = default;

    // The effect's own 1x1 picture of the colour.
    virtual void createColorTexture(PictureFactory& factory, const kolt::KColor& color);
    virtual kolt::KColor setColor(const kolt::KColor& color);
    // Steps once; true when finished.
    virtual bool update(bool skip) = 0;
    // The copies this frame draws, back to front.
    virtual std::vector<Quad> quads() const = 0;
    // Draws the copies; nothing without a picture.
    virtual void draw(Canvas& canvas) const;

    void setSize(int width, int height)
    {
        width_ = width;
        height_ = height;
    }
    bool isFinished() const { return finished_; }
    const kolt::KColor& getColor() const { return color_; }

protected:
    explicit ShiftEffect(bool in) : IEffect(in) {}

    // The counter runs up to `end` by `step`; skip or an overshoot lands on it.
    bool advanceTo(int end, int step, bool skip);
    // Band alphas of line i of n.
    static int rising(int i, int n) { return 255 * i / n; }
    static int falling(int i, int n) { return 255 - 255 * i / n; }

    bool finished_ = false;
    int width_ = 0;
    int height_ = 0;
    kolt::KColor color_{0, 0, 0, 0};
};

// The quads of a pattern that sweeps along one axis: a band across the whole
// other axis at `position` of `thickness` along the sweep.
class SweepAxis {
public:
    SweepAxis(bool vertical, int width, int height) : vertical_(vertical), width_(width), height_(height) {}
    int span() const { return vertical_ ? height_ : width_; }
    ShiftEffect::Quad band(int position, int thickness, int alpha) const
    {
        if (vertical_) {
            return {0, position, width_, thickness, alpha};
        }
        return {position, 0, thickness, height_, alpha};
    }

private:
    bool vertical_;
    int width_;
    int height_;
};

}  // namespace kado::adv::effect
