#pragma once
#include "adventure/Picture.h"

namespace kolt::dxt {
class DirectGraphics;
}

namespace kado::adv {

// The drawing context as the engine's canvas: queued sprites, or, for an
// owner that draws inside its own sprite pass (the action stage's transition
// layer), sprites drawn at once. Pictures must be textures (TexturePicture);
// anything else is not drawn.
class GraphicsCanvas : public Canvas {
public:
    enum class Mode { Queued, InSpritePass };

    explicit GraphicsCanvas(kolt::dxt::DirectGraphics& graphics, Mode mode = Mode::Queued)
        : graphics_(graphics), mode_(mode)
    {
    }

    void drawPicture(Picture* picture, int x, int y, uint32_t argb) override;
    void drawScaled(Picture* picture, int x, int y, float scaleX, float scaleY, uint32_t argb) override;
    void setCenterMode(bool on) override;
    void flushSpriteQueue() override;

private:
    void draw(Picture* picture, int x, int y, float scaleX, float scaleY, bool centred, uint32_t argb);

    kolt::dxt::DirectGraphics& graphics_;
    Mode mode_;
};

}  // namespace kado::adv
