#pragma once

namespace kolt::dxt {

class DirectGraphics;

namespace cmp {

// A value between a minimum (0) and a maximum, which subclasses draw: the
// base of every gauge.
class MeterComponent {
public:
    // IllegalArgumentException as initialize.
    MeterComponent(int maximum, int value);
    virtual ~MeterComponent() = default;

    // Queued.
    virtual void draw(DirectGraphics* graphics) = 0;
    // At once, inside a sprite pass.
    virtual void drawSprite(DirectGraphics* graphics) = 0;

    // The maximum must be positive and the value within 0..maximum, else
    // IllegalArgumentException.
    void initialize(int value, int maximum);
    // Back into minimum..maximum.
    void clamp();
    void increase(int amount);
    void decrease(int amount);
    bool isFull() const { return value_ == maximum_; }

    int getValue() const { return value_; }
    // Clamped into the range.
    void setValue(int value);
    int getMaximum() const { return maximum_; }
    int getMinimum() const { return minimum_; }

private:
    int value_ = 0;
    int maximum_ = 0;
    int minimum_ = 0;
};

}  // namespace cmp
}  // namespace kolt::dxt
