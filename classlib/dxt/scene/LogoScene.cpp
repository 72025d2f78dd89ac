/*
 * Runs a timed picture screen from one counter and a phase. create() loads the picture and a
 * one-texel black texture, update() advances the counter and moves through the phases, and draw()
 * copies the picture and lays the texture over it with an alpha computed from both. init() drops
 * the images as well as resetting the timing, so create() has to come after it.
 */
#include "classlib/dxt/scene/LogoScene.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/dxt/material/Surface.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/Exception.h"
#include "classlib/util/KMessageBox.h"
#include "platform/gfx/Device.h"

#include <algorithm>

namespace kolt::dxt::scene {

LogoScene::LogoScene(SceneControl* sceneControl) : Scene(sceneControl), picturePath_(PICTURE_PATH) {}

LogoScene::~LogoScene()
{
    // Inside a destructor this call resolves to LogoScene's own release(), which does nothing
    // harmful if the scene was released before.
    release();
}

void LogoScene::init()
{
    phase_ = PHASE_FADE_IN;
    counter_ = 0;
    picture_.reset();
    fade_.reset();
}

void LogoScene::setKeys(event::InputInterface*) {}

bool LogoScene::create(platform::Window*, platform::gfx::Device* device)
{
    SetSize(device);
    try {
        auto picture = std::make_unique<material::Surface>();
        picture->read(picturePath_, device);
        // Stored only after read() has succeeded, so a throw from it leaves picture_ empty and
        // draw() skips the copy.
        picture_ = std::move(picture);
        fade_ = std::make_unique<material::Texture>();
        fade_->create(device, 1, 1, 0xFF000000u);
    } catch (const excp::Exception& e) {
        // A picture that is there but damaged or cut short fails the scene
        // as a missing one does, in the same box (its message names it).
        util::KMessageBox::getInstance()->showError(KString(u"LogoScene::create()"), e.getMessage());
        return false;
    }
    return true;
}

void LogoScene::update(event::InputInterface* input)
{
    // Read as every scene reads its input, but nothing skips the logo.
    if (input != nullptr) {
        input->poll();
    }
    counter_ += step_;
    switch (phase_) {
    case PHASE_FADE_IN:
        // With a step of 5 the counter first exceeds 255 at 260, on the 52nd update; the hold ends
        // at 305, on its 61st.
        if (counter_ > FADE_LENGTH) {
            phase_ = PHASE_HOLD;
            counter_ = 0;
        }
        break;
    case PHASE_HOLD:
        if (counter_ > HOLD_LENGTH) {
            phase_ = PHASE_FADE_OUT;
            counter_ = 0;
        }
        break;
    case PHASE_FADE_OUT:
        if (counter_ > FADE_LENGTH) {
            // Pinned at full alpha so the screen stays black; further updates reach 260 again and
            // repeat the request.
            counter_ = FADE_LENGTH;
            setState(SCENE_NEXT);
        }
        break;
    default:
        break;
    }
}

int LogoScene::overlayAlpha() const
{
    // At counter 100 this gives 155 while fading in and 100 while fading out.
    const int alpha = phase_ == PHASE_FADE_IN ? FADE_LENGTH - counter_ : counter_;
    return std::clamp(alpha, 0, 255);
}

void LogoScene::draw(DirectGraphics* graphics)
{
    platform::gfx::Device* device = graphics->getDevice();
    if (picture_ && picture_->getSurface() != nullptr && graphics->getBackBuffer() != nullptr) {
        // The copy goes straight to the back buffer, so it must precede the sprite that darkens
        // it.
        device->copyRects(*picture_->getSurface(), {0, 0, picture_->getWidth(), picture_->getHeight()},
                          *graphics->getBackBuffer(), {0, 0});
    }
    graphics->startSprite();
    if (phase_ != PHASE_HOLD && fade_ && graphics->isSpriteBegun()) {
        // The black texel stretched over the whole screen.
        fade_->setAlpha(overlayAlpha());
        graphics->drawTextureToSprite(0, fade_.get(), 0, 0, static_cast<float>(getWidth()),
                                      static_cast<float>(getHeight()), 0, 0, 0xFFFFFFFFu);
    }
    graphics->endSprite();
}

void LogoScene::release()
{
    if (picture_) {
        picture_->release();
        picture_.reset();
    }
    fade_.reset();
}

}  // namespace kolt::dxt::scene
