#pragma once
#include "classlib/dxt/effect2D/DrawParticles.h"

#include <vector>

namespace kolt::dxt::effect2D {

// Direction codes of a new particle's velocity, y pointing down the screen.
constexpr int DIRECTION_RIGHT_UP = 1;
constexpr int DIRECTION_LEFT_UP = 2;
constexpr int DIRECTION_LEFT_DOWN = 4;
constexpr int DIRECTION_RIGHT_DOWN = 8;

int directionBits(int code);
// True for exactly one of the four codes.
bool isDirection(int code);
// False for 0 and -1, true for 1 and every other negative value; above 1,
// true for powers of two.
bool isPowerOfTwo(int n);
bool isCombinedDirection(int code);

// The emitter whose particles each take a speed, a scale and a direction at
// random: speeds and scales from the emitter's tables, the direction from
// its list of codes.
class MultiRandomParticle : public DrawParticles {
public:
    MultiRandomParticle();

    const std::vector<int>& getDirections() const { return directions_; }
    void setDirections(std::vector<int> directions) { directions_ = std::move(directions); }
    int getDirectionMask() const { return directionMask_; }

protected:
    void spawnOne() override;
    void adjustInitialParameters(int vxs0, int vxs1, int vys0, int vys1, float sc0, float sc1) override;

private:
    int directionMask_ = 3;
    std::vector<int> directions_{DIRECTION_RIGHT_UP, DIRECTION_LEFT_UP};
};

}  // namespace kolt::dxt::effect2D
