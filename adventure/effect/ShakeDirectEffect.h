#pragma once
#include "adventure/effect/DirectEffect.h"
#include "classlib/util/Saturated.h"

#include <array>

namespace kado::adv::effect {

// Jolts the picture round a table of eight offsets; a negative repeat count
// shakes until the owner drops it.
class ShakeDirectEffect : public DirectEffect {
public:
    static constexpr std::array<int, 8> X_OFFSETS = {0, -1, 1, -1, 0, 1, -1, 1};
    static constexpr std::array<int, 8> Y_OFFSETS = {1, -1, 0, 1, -1, 1, 0, -1};

    ShakeDirectEffect(int amplitude, int repeats);
    bool update(bool skip) override;
    void draw(Canvas& canvas, int x, int y) const override;
    int offsetX() const override
    {
        return kolt::util::multiplySaturated(amplitude_, X_OFFSETS[static_cast<size_t>(counter_)]);
    }
    int offsetY() const override
    {
        return kolt::util::multiplySaturated(amplitude_, Y_OFFSETS[static_cast<size_t>(counter_)]);
    }
    int getAmplitude() const { return amplitude_; }
    int getRepeats() const { return repeats_; }

private:
    int amplitude_;
    int repeats_;
};

}  // namespace kado::adv::effect
