#pragma once
#include "classlib/dxt/Scene.h"
#include "shell/scene/ReenterableScene.h"

#include <array>
#include <memory>

namespace kolt::dxt {
namespace cmp {
class SelectGroup;
}
namespace material {
class Surface;
class Texture;
}  // namespace material
}  // namespace kolt::dxt

namespace kolt::sound {
class ISound;
class SoundManager;
}  // namespace kolt::sound

namespace morva::action::data {
class PlayerData;
}

namespace morva::config {
class SettingData;
}

namespace morva::menu {

// The title screen. Its first showing plays the opening (fade in, the
// background scrolling up, the logo and the heroines flashing in, the dark
// layer rising), then offers start, load, config and end; coming back from
// a scene it called shows the menu at once. Its music plays on into the load
// and config scenes.
class MenuScene : public kolt::dxt::Scene, public ReenterableScene {
public:
    enum Phase : int {
        PHASE_FADE_IN = 2,
        PHASE_SCROLL = 4,
        PHASE_PICTURES = 8,
        PHASE_MENU = 16,
        PHASE_FADE_OUT = 32,
    };
    enum Item : int {
        ITEM_START,
        ITEM_LOAD,
        ITEM_CONFIG,
        ITEM_END,
    };

    static constexpr int SCROLL_END = 500;
    static constexpr int SHADE_FULL = 75;
    static constexpr int FADE_IN_STEP = 3;
    static constexpr int FADE_STEP = 10;
    static constexpr int END_FADE_STEP = 5;
    static constexpr int SCROLL_SPEED = 2;
    static constexpr int FAST_SCROLL_SPEED = 16;
    static constexpr int SHADE_STEP = 2;
    static constexpr uint32_t START_PAUSE_MS = 1000;
    static constexpr int ITEMS_X = 10;
    static constexpr int ITEMS_Y = 300;

    MenuScene(kolt::dxt::SceneControl* sceneControl, config::SettingData* settings,
              action::data::PlayerData* progress);
    ~MenuScene() override;

    void init() override;
    void setKeys(kolt::dxt::event::InputInterface* input) override;
    bool create(platform::Window* window, platform::gfx::Device* device) override;
    void update(kolt::dxt::event::InputInterface* input) override;
    void draw(kolt::dxt::DirectGraphics* graphics) override;
    void release() override;
    // Back from the save, load or config scene: the opening is skipped.
    void reenter() override;

    int getPhase() const { return phase_; }
    int getCounter() const { return counter_; }
    int getRequest() const { return request_; }
    int getScrollPosition() const { return scrollPosition_; }
    int getScrollSpeed() const { return scrollSpeed_; }
    int getFadeStep() const { return fadeStep_; }
    int getShade() const { return shade_; }
    int getDecideButton() const { return decideButton_; }
    bool isReentered() const { return reentered_; }
    kolt::dxt::cmp::SelectGroup* getItems() const { return items_.get(); }

private:
    // A coloured picture and its white flash.
    struct Flash {
        kolt::dxt::material::Texture* colour;
        kolt::dxt::material::Texture* white;
    };

    void loadResources(platform::gfx::Device* device);
    void updateFadeIn();
    void updateScroll(bool decided);
    void updatePictures(bool decided);
    void updateMenu(int word, bool decided);
    void updateFadeOut();
    void choose(int item);
    void showPictures();
    static void stepFlash(const Flash& flash);
    bool picturesShown() const;
    std::array<Flash, 3> flashes() const;
    kolt::sound::SoundManager* soundManager();
    void playStartSound();

    bool reentered_ = false;
    int counter_ = 0;
    int phase_ = PHASE_FADE_IN;
    int request_ = -1;
    int decideButton_ = 0;
    int scrollPosition_ = 0;
    int fadeStep_ = FADE_STEP;
    int scrollSpeed_ = SCROLL_SPEED;
    int shade_ = 0;
    std::unique_ptr<kolt::dxt::material::Surface> background_;
    std::unique_ptr<kolt::dxt::material::Texture> fade_;
    std::unique_ptr<kolt::dxt::material::Texture> logo_;
    std::unique_ptr<kolt::dxt::material::Texture> ruzi_;
    std::unique_ptr<kolt::dxt::material::Texture> karen_;
    std::unique_ptr<kolt::dxt::material::Texture> whiteLogo_;
    std::unique_ptr<kolt::dxt::material::Texture> whiteRuzi_;
    std::unique_ptr<kolt::dxt::material::Texture> whiteKaren_;
    std::unique_ptr<kolt::dxt::cmp::SelectGroup> items_;
    kolt::sound::ISound* startSound_ = nullptr;
    kolt::sound::ISound* music_ = nullptr;
    config::SettingData* settings_;
    action::data::PlayerData* progress_;
};

}  // namespace morva::menu
