/*
 * Fills one surface with COLOR in create() and copies it to the back buffer in draw().
 */
#include "shell/scene/PlaceholderScene.h"

#include "classlib/dxt/DirectGraphics.h"
#include "platform/gfx/Device.h"

namespace morva {

PlaceholderScene::PlaceholderScene(kolt::dxt::SceneControl* sceneControl) : Scene(sceneControl) {}

// Destroying picture_ needs the complete Surface type, which the header only declares.
PlaceholderScene::~PlaceholderScene() = default;

bool PlaceholderScene::create(platform::Window*, platform::gfx::Device* device)
{
    SetSize(device);
    if (device == nullptr || getWidth() <= 0 || getHeight() <= 0) {
        // A missing device or an empty size is no failure: the scene opens without a picture, and
        // draw() then does nothing.
        return true;
    }
    picture_ = device->createImageSurface(getWidth(), getHeight());
    if (picture_) {
        for (int y = 0; y < getHeight(); ++y) {
            uint32_t* row = picture_->pixels().row(y);
            for (int x = 0; x < getWidth(); ++x) {
                row[x] = COLOR;
            }
        }
    }
    return true;
}

void PlaceholderScene::draw(kolt::dxt::DirectGraphics* graphics)
{
    if (picture_ && graphics->getBackBuffer() != nullptr) {
        graphics->getDevice()->copyRects(*picture_, {0, 0, getWidth(), getHeight()}, *graphics->getBackBuffer(), {0, 0});
    }
}

void PlaceholderScene::release()
{
    picture_.reset();
}

}  // namespace morva
