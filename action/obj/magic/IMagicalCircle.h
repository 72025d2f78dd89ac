#pragma once
#include <cstdint>

namespace kolt::dxt {
class DirectGraphics;
}

namespace morva::action::obj::magic {

// The magic circle a casting character drives under itself.
class IMagicalCircle {
public:
    virtual ~IMagicalCircle() = default;
    virtual bool isActive() = 0;
    virtual void loadImage() = 0;
    virtual void setPosition(int32_t screenX, int32_t screenY) = 0;
    virtual void stop() = 0;
    virtual void start(int32_t screenX, int32_t screenY, int32_t rotationSpeed) = 0;
    // Shrinks away at once; `linger` is kept as the hold length.
    virtual void end(int32_t linger) = 0;
    // True on the update the circle has shrunk away.
    virtual bool update() = 0;
    virtual void draw(kolt::dxt::DirectGraphics* dxg) = 0;
    virtual void drawNormal(kolt::dxt::DirectGraphics* dxg) = 0;
};

}  // namespace morva::action::obj::magic
