#pragma once
#include "classlib/dxt/Scene.h"
#include "records/config/SettingData.h"

#include <array>
#include <map>
#include <memory>

namespace kolt::dxt {
class TextureState;
namespace cmp {
class SelectComponent;
class SelectGroup;
}  // namespace cmp
namespace material {
class Surface;
class Texture;
}  // namespace material
}  // namespace kolt::dxt

namespace kolt::sound {
class ISound;
class SoundManager;
}  // namespace kolt::sound

namespace morva::config {

namespace cmp {
class VolumeBar;
}

// The settings screen: screen mode (applied to the window at once),
// difficulty, music and effect volumes (applied to the sound manager at
// once), the seven action buttons (captured one by one on a second screen)
// and a reset to the defaults. It changes the settings record in place;
// the game main writes setting.dat when the game ends. Leaving goes back to
// the scene that opened it, whose music plays on.
class ConfigScene : public kolt::dxt::Scene {
public:
    enum Mode : int {
        MODE_MAIN = 0x100,
        MODE_FADE_IN = 0x102,
        MODE_FADE_OUT = 0x104,
        MODE_KEYS = 0x200,
        MODE_TO_KEYS = 0x202,
        MODE_TO_MAIN = 0x204,
        MODE_KEYS_DONE = 0x600,
    };
    enum Row : int {
        ROW_SCREEN,
        ROW_LEVEL,
        ROW_MUSIC,
        ROW_EFFECT,
        ROW_KEYS,
        ROW_DEFAULT,
        ROW_RETURN,
        ROW_COUNT,
    };
    static constexpr int KEY_ROW_COUNT = 7;
    static constexpr int FADE_STEP = 10;
    static constexpr int PAUSE_STEP = 5;

    ConfigScene(kolt::dxt::SceneControl* sceneControl, SettingData* settings);
    ~ConfigScene() override;

    void init() override;
    void setKeys(kolt::dxt::event::InputInterface* input) override;
    bool create(platform::Window* window, platform::gfx::Device* device) override;
    void update(kolt::dxt::event::InputInterface* input) override;
    void draw(kolt::dxt::DirectGraphics* graphics) override;
    void release() override;

    // The screen and level cursors from the settings.
    void initializeCursor();
    // The config's own confirm button, shown in the corner.
    void setDecideKey(int mask);
    // The main screen's pictures and the key screen's, each clamped.
    void setAlphas(int mainAlpha, int keyAlpha);
    // The window follows the settings' screen mode.
    void updateScreenMode();

    int getMode() const { return mode_; }
    int getCounter() const { return counter_; }
    int getDecideKey() const { return decideKey_; }
    bool isWaitRelease() const { return waitRelease_; }
    kolt::dxt::cmp::SelectGroup* getMainGroup() const { return mainGroup_.get(); }
    kolt::dxt::cmp::SelectGroup* getScreenGroup() const { return screenGroup_.get(); }
    kolt::dxt::cmp::SelectGroup* getLevelGroup() const { return levelGroup_.get(); }
    cmp::VolumeBar* getMusicBar() const { return musicBar_.get(); }
    cmp::VolumeBar* getEffectBar() const { return effectBar_.get(); }
    kolt::dxt::cmp::SelectComponent* getKeyRow(int order) const { return keyRows_.at(order).get(); }

private:
    void loadResources(platform::gfx::Device* device);
    void makeMainRows(platform::gfx::Device* device);
    void placeMainRows();
    void makeButtonPictures(platform::gfx::Device* device);
    void makeKeyRows(platform::gfx::Device* device);
    void stepMode();
    void mainStep(kolt::dxt::event::InputInterface* input, int word);
    void changeMusic(kolt::dxt::event::InputInterface* input);
    void changeEffect(kolt::dxt::event::InputInterface* input);
    void openKeyScreen();
    void resetToDefaults();
    // True when the last button has been taken.
    bool captureStep(int word);
    void resolveClashes(SettingData::ButtonAction action, int mask);
    void finishCapture();
    void playTestSound();
    kolt::sound::SoundManager* soundManager();
    void drawKeyScreen(kolt::dxt::DirectGraphics* graphics);
    static void queue(kolt::dxt::DirectGraphics* graphics, kolt::dxt::material::Texture* texture, int x, int y);

    bool waitRelease_ = false;
    int counter_ = 0;
    int mode_ = MODE_FADE_IN;
    int decideKey_ = 0;
    std::unique_ptr<kolt::dxt::material::Surface> background_;
    std::unique_ptr<kolt::dxt::material::Texture> fade_;
    std::unique_ptr<kolt::dxt::material::Texture> keySubPicture_;
    std::unique_ptr<kolt::dxt::material::Texture> decisionLabel_;
    std::unique_ptr<kolt::dxt::TextureState> decisionButton_;
    std::array<std::unique_ptr<kolt::dxt::cmp::SelectComponent>, KEY_ROW_COUNT> keyRows_;
    std::map<int, std::unique_ptr<kolt::dxt::TextureState>> buttonPictures_;
    std::unique_ptr<kolt::dxt::cmp::SelectGroup> mainGroup_;
    std::unique_ptr<kolt::dxt::cmp::SelectGroup> screenGroup_;
    std::unique_ptr<kolt::dxt::cmp::SelectGroup> levelGroup_;
    std::unique_ptr<cmp::VolumeBar> musicBar_;
    std::unique_ptr<cmp::VolumeBar> effectBar_;
    kolt::sound::ISound* testSound_ = nullptr;
    SettingData* settings_;
};

}  // namespace morva::config
