#pragma once
#include "classlib/dxt/DrawMode.h"

#include <cstdint>

namespace kolt::dxt {
class DirectGraphics;
namespace material {
class Texture;
}
}  // namespace kolt::dxt

namespace kolt::dxt::effect2D {

// One particle of an emitter: it moves by its velocity and acceleration
// each frame, fades its alpha and scale in its last frames, and dies after
// existTime + 1 updates. Emitter particles share the emitter's texture.
class Particle {
public:
    Particle(int existTime, float scale);
    ~Particle();
    Particle(const Particle&) = delete;
    Particle& operator=(const Particle&) = delete;

    void setInitialParameters(int x, int y, double vx, double vy, double ax, double ay);
    // The fades start rest-frames before the end (a negative rest frame:
    // none). Raises IllegalArgumentException for a rest frame beyond the
    // lifetime or a decrement outside 0..255 (alpha) or 0..1 (scale).
    void setSubParameters(int scaleRestFrame, int alphaRestFrame, int decreAlpha, float decreScale);
    // Shared, not owned; the texture takes the particle's alpha.
    void setTexture(material::Texture* texture);
    // One frame; true when the particle has died.
    bool update();
    // Queues the particle as a blended quad at its position.
    void draw(DirectGraphics* graphics);

    void setDrawMode(int drawMode) { drawMode_ = drawMode; }
    bool isDead() const { return dead_ != 0; }
    int getX() const { return x_; }
    int getY() const { return y_; }
    int getAngle() const { return angle_; }
    int getAlpha() const { return alpha_; }
    float getScale() const { return scale_; }
    int getAlphaStartFrame() const { return alphaStartFrame_; }
    int getScaleStartFrame() const { return scaleStartFrame_; }
    int getExistTime() const { return existTime_; }
    int getFrameCount() const { return frameCount_; }
    int getDrawMode() const { return drawMode_; }
    double getVx() const { return vx_; }
    double getVy() const { return vy_; }
    material::Texture* getTexture() const { return texture_; }

private:
    int clampedAlpha() const;

    uint8_t dead_ = 0;
    uint8_t ownsTexture_ = 0;
    int startX_ = 0;
    int startY_ = 0;
    double vx_ = 0;
    double vy_ = 0;
    double ax_ = 0;
    double ay_ = 0;
    int angle_ = 0;
    int angleSpeed_ = 0;
    int x_ = 0;
    int y_ = 0;
    double sumVx_ = 0;
    double sumVy_ = 0;
    double sumAx_ = 0;
    double sumAy_ = 0;
    double accX_ = 0;
    double accY_ = 0;
    double stepAx_ = 0;
    double stepAy_ = 0;
    int alpha_ = 255;
    int alphaStep_ = 0;
    float scale_ = 0;
    float scaleStep_ = 0;
    int alphaStartFrame_ = -1;
    int scaleStartFrame_ = -1;
    int existTime_ = 0;
    int frameCount_ = 0;
    int drawMode_ = DRAW_ADD;
    material::Texture* texture_ = nullptr;
};

}  // namespace kolt::dxt::effect2D
