#pragma once
#include "classlib/dxt/Scene.h"
#include "classlib/util/KString.h"

#include <memory>
#include <vector>

namespace kolt::dxt::material {
class Surface;
class Texture;
}  // namespace kolt::dxt::material

namespace kolt::sound {
class ISound;
}

namespace morva::ending {

// The slide show of one ending over its song: every ".ksf" picture of the
// folder in name order, each faded in from black, held and faded out. The
// last one stays until the song has played out or a button is held. The
// jump button makes every phase five times faster.
class EndingScene : public kolt::dxt::Scene {
public:
    enum Phase : int {
        PHASE_NONE = 0,
        PHASE_FADE_IN = 1,
        PHASE_HOLD = 2,
        PHASE_LAST = 3,
        PHASE_FADE_OUT = 5,
    };

    static constexpr int FADE_IN_STEP = 5;
    static constexpr int FADE_OUT_STEP = 3;
    static constexpr int FADE_LENGTH = 255;
    static constexpr int HOLD_LENGTH = 200;
    static constexpr int FAST_SPEED = 5;
    // The ButtonData number whose button hurries the show.
    static constexpr int FAST_BUTTON = 2;
    static constexpr const char16_t* MUSIC_PATH = u"sound\\tvbn.ogg";
    static constexpr const char* PICTURE_EXTENSION = "ksf";
    // A picture folder that is there and cannot be listed; "：" and its path
    // follow.
    static constexpr const char16_t* FOLDER_READ_FAILED = u"FileInfo::listPaths()###読込みに失敗しました。";

    EndingScene(kolt::dxt::SceneControl* sceneControl, const char16_t* folder, int nextLabel);
    ~EndingScene() override;

    void init() override;
    void setKeys(kolt::dxt::event::InputInterface*) override {}
    // A picture of the folder that cannot be read is shown in a box and
    // left out; the show plays with the others. A folder that is missing or
    // cannot be listed is shown in the box the same way, once.
    bool create(platform::Window* window, platform::gfx::Device* device) override;
    void update(kolt::dxt::event::InputInterface* input) override;
    void draw(kolt::dxt::DirectGraphics* graphics) override;
    void release() override;

    int getPhase() const { return phase_; }
    int getCounter() const { return counter_; }
    int getPictureIndex() const { return pictureIndex_; }
    int getPictureCount() const { return static_cast<int>(pictures_.size()); }
    int getNextSceneCode() const { return nextLabel_; }
    const kolt::KString& getFolder() const { return folder_; }
    // The black overlay's alpha in the fades; 0 otherwise.
    int overlayAlpha() const;

private:
    void readPictures(platform::gfx::Device* device);
    // The folder's entries in name order, or none after the box that names it.
    std::unique_ptr<kolt::KString[]> listFolder() const;
    // The surface, or none after its box.
    std::unique_ptr<kolt::dxt::material::Surface> readPicture(const kolt::KString& path,
                                                              platform::gfx::Device* device);
    void updateFadeIn(int speed);
    void updateHold(int speed);
    void updateLast(int speed, int word);
    void updateFadeOut(int speed);
    bool onLastPicture() const;
    bool musicPlaying() const;
    void finish();

    int phase_ = PHASE_NONE;
    int counter_ = 0;
    int pictureIndex_ = 0;
    int nextLabel_;
    kolt::KString folder_;
    std::unique_ptr<kolt::dxt::material::Texture> fade_;
    kolt::sound::ISound* music_ = nullptr;  // the sound manager's
    std::vector<std::unique_ptr<kolt::dxt::material::Surface>> pictures_;
};

}  // namespace morva::ending
