#pragma once

namespace kolt::dxt {

class DirectGraphics;

// Something drawn over the whole frame after the scene.
class IDrawEffect {
public:
    virtual ~IDrawEffect() = default;
    virtual void draw(DirectGraphics* graphics) = 0;
};

}  // namespace kolt::dxt
