#pragma once
#include "adventure/Picture.h"

namespace kolt::dxt {
class DirectGraphics;
}

namespace kado::adv {

// The drawing context's queued sprites as the engine's canvas; pictures must
// be textures (TexturePicture), anything else is not drawn.
class GraphicsCanvas : public Canvas {
public:
    explicit GraphicsCanvas(kolt::dxt::DirectGraphics& graphics) : graphics_(graphics) {}

    void drawPicture(Picture* picture, int x, int y, uint32_t argb) override;
    void drawScaled(Picture* picture, int x, int y, float scaleX, float scaleY, uint32_t argb) override;
    void setCenterMode(bool on) override;
    void flushSpriteQueue() override;

private:
    kolt::dxt::DirectGraphics& graphics_;
};

}  // namespace kado::adv
