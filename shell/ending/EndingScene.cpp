#include "shell/ending/EndingScene.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/ButtonData.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/dxt/material/Surface.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/Exception.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "classlib/io/FileInfo.h"
#include "classlib/sound/ISound.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/KMessageBox.h"
#include "platform/gfx/Device.h"

#include <algorithm>

namespace morva::ending {

using kolt::KString;

EndingScene::EndingScene(kolt::dxt::SceneControl* sceneControl, const char16_t* folder, int nextLabel)
    : Scene(sceneControl), nextLabel_(nextLabel), folder_(folder)
{
}

EndingScene::~EndingScene()
{
    release();
}

void EndingScene::init()
{
    phase_ = PHASE_NONE;
    counter_ = 0;
    pictureIndex_ = 0;
    fade_.reset();
    music_ = nullptr;
    pictures_.clear();
}

bool EndingScene::create(platform::Window*, platform::gfx::Device* device)
{
    SetSize(device);
    fade_ = std::make_unique<kolt::dxt::material::Texture>();
    fade_->create(device, 1, 1, 0xFF000000u);
    readPictures(device);
    kolt::sound::SoundManager* sounds = getSceneControl() != nullptr ? getSceneControl()->getSoundManager() : nullptr;
    music_ = sounds != nullptr ? sounds->getBGM(MUSIC_PATH) : nullptr;
    phase_ = PHASE_FADE_IN;
    if (music_ != nullptr) {
        music_->play(false);
    }
    return true;
}

// The listing comes in name order, so the pictures show in the order their
// names sort.
void EndingScene::readPictures(platform::gfx::Device* device)
{
    const std::unique_ptr<KString[]> paths = listFolder();
    for (int i = 0; paths && !paths[i].empty(); ++i) {
        if (!paths[i].hasExtension(PICTURE_EXTENSION)) {
            continue;
        }
        if (auto picture = readPicture(paths[i], device)) {
            pictures_.push_back(std::move(picture));
        }
    }
}

// A folder that is not there, or is there but cannot be listed (a file or a
// device in its place, no permission), is told once as a picture of it
// would be, and the show plays without pictures: a listing of a file's
// parent folder, or nothing said, would only mislead.
std::unique_ptr<KString[]> EndingScene::listFolder() const
{
    const kolt::io::FileInfo folder(folder_);
    try {
        if (!folder.exists()) {
            throw kolt::excp::FileNotFoundException(folder.getPath());
        }
        std::unique_ptr<KString[]> paths = folder.isFile() ? nullptr : folder.listPaths();
        if (!paths) {
            throw kolt::excp::IOException(KString(FOLDER_READ_FAILED));
        }
        return paths;
    } catch (kolt::excp::Exception& e) {
        e.nameFile(folder.getPath());
        kolt::util::KMessageBox::getInstance()->showError(KString(u"EndingScene::create()"), e.getMessage());
        return nullptr;
    }
}

// A file of the folder that is no readable picture (damaged, cut short,
// gone since the listing, a FIFO) must not cost the player the ending: it
// is told once and left out, and the others play.
std::unique_ptr<kolt::dxt::material::Surface> EndingScene::readPicture(const KString& path,
                                                                      platform::gfx::Device* device)
{
    auto picture = std::make_unique<kolt::dxt::material::Surface>();
    try {
        picture->read(path, device);
    } catch (const kolt::excp::Exception& e) {
        kolt::util::KMessageBox::getInstance()->showError(KString(u"EndingScene::create()"), e.getMessage());
        return nullptr;
    }
    return picture;
}

void EndingScene::update(kolt::dxt::event::InputInterface* input)
{
    const int word = input != nullptr ? input->poll() : 0;
    const int fastButton = kolt::dxt::event::ButtonData::getInstance()->getButton(FAST_BUTTON);
    const int speed = (word & fastButton) != 0 ? FAST_SPEED : 1;
    switch (phase_) {
    case PHASE_FADE_IN:
        updateFadeIn(speed);
        break;
    case PHASE_HOLD:
        updateHold(speed);
        break;
    case PHASE_LAST:
        updateLast(speed, word);
        break;
    case PHASE_FADE_OUT:
        updateFadeOut(speed);
        break;
    default:
        break;
    }
}

void EndingScene::updateFadeIn(int speed)
{
    counter_ += FADE_IN_STEP * speed;
    if (counter_ >= FADE_LENGTH) {
        counter_ = 0;
        phase_ = onLastPicture() ? PHASE_LAST : PHASE_HOLD;
    }
}

void EndingScene::updateHold(int speed)
{
    counter_ += speed;
    if (counter_ >= HOLD_LENGTH) {
        counter_ = 0;
        phase_ = PHASE_FADE_OUT;
    }
}

// The song has played out once a stream played once reports it stopped.
void EndingScene::updateLast(int speed, int word)
{
    counter_ += speed;
    if (word != 0 || !musicPlaying()) {
        counter_ = 0;
        phase_ = PHASE_FADE_OUT;
    }
}

void EndingScene::updateFadeOut(int speed)
{
    counter_ += FADE_OUT_STEP * speed;
    if (counter_ < FADE_LENGTH) {
        return;
    }
    ++pictureIndex_;
    counter_ = 0;
    if (pictureIndex_ >= getPictureCount()) {
        finish();
    } else {
        phase_ = PHASE_FADE_IN;
    }
}

// The song is stopped rather than paused, so that it cannot go on later
// from where the show left it.
void EndingScene::finish()
{
    if (music_ != nullptr) {
        music_->stop();
    }
    setNextScene(nextLabel_);
}

bool EndingScene::onLastPicture() const
{
    return pictureIndex_ == getPictureCount() - 1;
}

bool EndingScene::musicPlaying() const
{
    return music_ != nullptr && music_->isPlaying();
}

int EndingScene::overlayAlpha() const
{
    if (phase_ == PHASE_FADE_IN) {
        return std::clamp(FADE_LENGTH - counter_, 0, 255);
    }
    if (phase_ == PHASE_FADE_OUT) {
        return std::clamp(counter_, 0, 255);
    }
    return 0;
}

void EndingScene::draw(kolt::dxt::DirectGraphics* graphics)
{
    platform::gfx::Device* device = graphics->getDevice();
    if (pictureIndex_ < getPictureCount() && graphics->getBackBuffer() != nullptr) {
        const kolt::dxt::material::Surface& picture = *pictures_[pictureIndex_];
        if (picture.getSurface() != nullptr) {
            device->copyRects(*picture.getSurface(), {0, 0, picture.getWidth(), picture.getHeight()},
                              *graphics->getBackBuffer(), {0, 0});
        }
    }
    graphics->startSprite();
    if ((phase_ == PHASE_FADE_IN || phase_ == PHASE_FADE_OUT) && fade_ && graphics->isSpriteBegun()) {
        // The black texel stretched over the whole screen.
        fade_->setAlpha(overlayAlpha());
        graphics->drawTextureToSprite(0, fade_.get(), 0, 0, static_cast<float>(getWidth()),
                                      static_cast<float>(getHeight()), 0, 0, 0xFFFFFFFFu);
    }
    graphics->endSprite();
}

void EndingScene::release()
{
    fade_.reset();
    for (const auto& picture : pictures_) {
        picture->release();
    }
    pictures_.clear();
}

}  // namespace morva::ending
