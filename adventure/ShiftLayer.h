#pragma once
#include "adventure/Picture.h"
#include "adventure/effect/ShiftEffect.h"

#include <memory>

namespace kado::adv {

// Runs at most one screen transition, stepping it once a frame; every effect
// stretches the layer's one 1x1 white picture.
class ShiftLayer {
public:
    ShiftLayer() = default;
    ShiftLayer(const ShiftLayer&) = delete;
    ShiftLayer& operator=(const ShiftLayer&) = delete;

    void createTexture(PictureFactory& factory);
    // Replaces the running effect; the effect first shows its starting state.
    void setEffect(std::unique_ptr<effect::ShiftEffect> effect);
    // True when idle: no effect, or one that has finished.
    bool update(bool skip);
    // The running effect draws itself on the sprite queue.
    void draw(Canvas& canvas) const;

    void setSize(int width, int height)
    {
        width_ = width;
        height_ = height;
    }
    void setIgnoreKeys(bool ignore) { ignoreKeys_ = ignore; }
    bool isIgnoreKeys() const { return ignoreKeys_; }
    effect::ShiftEffect* getEffect() const { return effect_.get(); }
    Picture* getTexture() const { return texture_.get(); }

private:
    bool removeWhenFinished_ = false;
    bool ignoreKeys_ = false;
    bool fresh_ = false;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Picture> texture_;
    std::unique_ptr<effect::ShiftEffect> effect_;
};

}  // namespace kado::adv
