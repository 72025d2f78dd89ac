/*
 * Moves, fades and draws one particle. The setters load its start, motion, fades and texture; each
 * update then takes the position from running sums, advances those sums, lowers alpha and scale
 * once their start frames are reached, and counts towards death. Drawing passes the current state
 * on to the graphics object.
 */
#include "classlib/dxt/effect2D/Particle.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/IllegalArgumentException.h"

#include <algorithm>
#include <cmath>

namespace kolt::dxt::effect2D {

Particle::Particle(int existTime, float scale) : scale_(scale), existTime_(existTime) {}

Particle::~Particle()
{
    // setTexture clears this flag, so a texture shared by an emitter outlives its particles.
    if (ownsTexture_ != 0) {
        delete texture_;
    }
}

void Particle::setInitialParameters(int x, int y, double vx, double vy, double ax, double ay)
{
    startX_ = x_ = x;
    startY_ = y_ = y;
    vx_ = sumVx_ = vx;
    vy_ = sumVy_ = vy;
    ax_ = sumAx_ = stepAx_ = ax;
    ay_ = sumAy_ = stepAy_ = ay;
    // Starting from half a step puts the n-th update at start + n * v + (n * n + 1) / 2 * a: from
    // 100 with v 3 and a 2 the positions are 105, 111 and 119.
    accX_ = ax / 2;
    accY_ = ay / 2;
}

void Particle::setSubParameters(int scaleRestFrame, int alphaRestFrame, int decreAlpha, float decreScale)
{
    scaleStep_ = decreScale;
    alphaStep_ = decreAlpha;
    // With existTime 60 and a rest of 20 the fade starts at frame 40; a rest equal to existTime
    // starts it at frame 0. -1 stands for no fade.
    alphaStartFrame_ = alphaRestFrame < 0 ? -1 : existTime_ - alphaRestFrame;
    scaleStartFrame_ = scaleRestFrame < 0 ? -1 : existTime_ - scaleRestFrame;
    // A negative start with a non-negative rest means that the rest exceeds the lifetime. Storing
    // -1 before the throw leaves this fade off.
    if (alphaStartFrame_ < 0 && alphaRestFrame >= 0) {
        alphaStartFrame_ = -1;
        throw excp::IllegalArgumentException(KString(
            u"Particle::setSubParameters()###α値減少残り時間が不正です。存在時間以下にしてください。：alpha_rest_frame < exist_time"));
    }
    if (scaleStartFrame_ < 0 && scaleRestFrame >= 0) {
        scaleStartFrame_ = -1;
        throw excp::IllegalArgumentException(KString(
            u"Particle::setSubParameters()###スケーリング減少残り時間が不正です。存在時間以下にしてください。：scale_rest_frame < exist_time"));
    }
    if (decreAlpha > 255) {
        throw excp::IllegalArgumentException(
            KString(u"Particle::setSubParameters()###α値に不正なパラメータが指定されました。：decre_alpha > 255"));
    }
    if (decreAlpha < 0) {
        throw excp::IllegalArgumentException(
            KString(u"Particle::setSubParameters()###α値に不正なパラメータが指定されました。：decre_alpha < 0"));
    }
    if (decreScale > 1.0f) {
        throw excp::IllegalArgumentException(KString(
            u"Particle::setSubParameters()###スケーリング値に不正なパラメータが指定されました。：decre_scale > 1.0f"));
    }
    if (decreScale < 0.0f) {
        throw excp::IllegalArgumentException(KString(
            u"Particle::setSubParameters()###スケーリング値に不正なパラメータが指定されました。：decre_scale < 0.0f"));
    }
}

int Particle::clampedAlpha() const
{
    return std::clamp(alpha_, 0, 255);
}

void Particle::setTexture(material::Texture* texture)
{
    texture_ = texture;
    ownsTexture_ = 0;
    if (texture_ != nullptr) {
        texture_->setAlpha(clampedAlpha());
    }
}

bool Particle::update()
{
    // The position drawn this frame is the one reached before this frame's step.
    x_ = static_cast<int>(std::trunc(sumVx_ + sumAx_ + startX_));
    y_ = static_cast<int>(std::trunc(sumVy_ + sumAy_ + startY_));
    angle_ += angleSpeed_;
    sumVx_ += vx_;
    sumVy_ += vy_;
    accX_ += stepAx_;
    accY_ += stepAy_;
    sumAx_ += accX_;
    sumAy_ += accY_;
    if (alphaStartFrame_ >= 0 && frameCount_ >= alphaStartFrame_) {
        // Stops at 0: a step of 100 takes 255 to 155, 55 and then 0.
        alpha_ = std::max(0, alpha_ - alphaStep_);
    }
    if (scaleStartFrame_ >= 0 && frameCount_ >= scaleStartFrame_) {
        scale_ = std::max(0.0f, scale_ - scaleStep_);
    }
    // An existTime of 2 answers false, false, true. The count stays there, so further updates keep
    // answering true.
    if (frameCount_ < existTime_) {
        ++frameCount_;
        return false;
    }
    dead_ = 1;
    return true;
}

void Particle::draw(DirectGraphics* graphics)
{
    if (texture_ == nullptr || graphics == nullptr) {
        return;
    }
    // Set again for each draw, because another particle may have put its own alpha on the shared
    // texture.
    texture_->setAlpha(clampedAlpha());
    graphics->drawBlendTexture(texture_, drawMode_, angle_, static_cast<float>(x_), static_cast<float>(y_), scale_,
                               scale_);
}

}  // namespace kolt::dxt::effect2D
