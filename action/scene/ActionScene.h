#pragma once
#include "action/cmp/hud/HudFactories.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/Camera.h"
#include "action/scene/SceneLink.h"
#include "action/stage/shift/ShiftLink.h"
#include "classlib/dxt/Scene.h"
#include "classlib/io/FileInfo.h"
#include "classlib/util/KColor.h"

#include <cstdint>
#include <memory>

namespace kado::adv {
class ShiftLayer;
}
namespace kolt::dxt::material {
class Texture;
}
namespace kolt::sound {
class ISound;
class SoundManager;
}  // namespace kolt::sound
namespace morva::config {
class SettingData;
}
namespace morva::action::data {
class PlayerData;
}
namespace morva::action::stage {
class StageData;
}
namespace morva::action::cmp {
class TalkDisplay;
}
namespace morva::action::cmp::pause {
class PausePanel;
}

namespace morva::action {

// The scene in which every action stage is played. It owns one stage's
// world while it is current: the stage data, the object world, the camera,
// the transition layer, the talk window, the pause panel and the display
// parts. Each frame runs a state word (fade in, play, pause, sign board,
// talk, change of room, fade out), asks the stage whether it is cleared,
// restarts it after the player's death, and draws everything in a fixed
// order. Each stage derives from it and fills the stage hooks.
class ActionScene : public kolt::dxt::Scene, public SceneLink, public stage::shift::ShiftLink {
public:
    static constexpr uint32_t ACTION_FADE_IN = 0x1;
    static constexpr uint32_t ACTION_PLAY = 0x2;
    static constexpr uint32_t ACTION_FADE_OUT = 0x4;
    static constexpr uint32_t ACTION_SHIFT = 0x10;
    static constexpr uint32_t ACTION_PAUSE = 0x1000;
    static constexpr uint32_t ACTION_BOARD = 0x2000;
    static constexpr uint32_t ACTION_TALK = 0x4000;
    static constexpr uint32_t ACTION_EFFECT_IN = 0x10000;
    static constexpr uint32_t ACTION_EFFECT_OUT = 0x20000;
    static constexpr int32_t FADE_STEP = 5;
    static constexpr int32_t STAGE_SELECT_LABEL = 9;
    static constexpr uint32_t RESTART_PAUSE_MS = 1000;
    static constexpr int32_t PARTNER_KAREN = 0x90001;
    // Read by nothing in the stage; bound as the other buttons are.
    static constexpr int32_t SPARE_BUTTON = 0x1000;

    ActionScene(kolt::dxt::SceneControl* sceneControl, const char16_t* stageListPath, const char16_t* boardPath,
                config::SettingData* settings, data::PlayerData* playerData);
    ~ActionScene() override;

    // --- the scene ----------------------------------------------------------
    void init() override;
    void setKeys(kolt::dxt::event::InputInterface* input) override;
    bool create(platform::Window* window, platform::gfx::Device* device) override;
    void update(kolt::dxt::event::InputInterface* input) override;
    void draw(kolt::dxt::DirectGraphics* graphics) override;
    void release() override;

    // --- the stage hooks ------------------------------------------------------
    virtual std::unique_ptr<stage::StageData> createStageData() = 0;
    virtual void onRestart() {}
    virtual bool isCleared() { return false; }
    virtual void onEvent(int32_t /*eventId*/) {}
    virtual int32_t getPartnerCode() const { return PARTNER_KAREN; }
    virtual const char16_t* getStartImage() = 0;
    virtual const char16_t* getStartLogoImage() { return u"image\\action\\cmp\\start.kte"; }
    virtual const char16_t* getEndImage() { return u"image\\action\\cmp\\end_chapter.kte"; }
    virtual const char16_t* getBossNameImage() { return nullptr; }
    virtual const char16_t* getBossGaugeCoverImage() { return nullptr; }
    virtual const char16_t* getBgmPath() = 0;
    virtual const char16_t* getBossBgmPath() { return nullptr; }
    // Also the end of the object world's scripted walk (SceneLink).
    void onEventEnd() override {}

    // --- for the stage hooks ----------------------------------------------------
    // The boss gauge fills and the boss music plays; nothing without a boss.
    void startBossBattle();
    void restart();
    void togglePause();
    // The scene control's, or the one a test set; null without either.
    kolt::sound::SoundManager* getSoundManager() { return sounds(); }

    // --- SceneLink ------------------------------------------------------------
    void startTalk(stage::data::TalkData* talk) override;
    void openBoard(stage::data::BoardData* board) override;
    bool hasStartBanner() const override;
    void resetStartBanners() override;
    void showSkillName(obj::IPicture* picture) override;

    // --- ShiftLink ------------------------------------------------------------
    void setActionState(int32_t state) override { stateFlags = static_cast<uint32_t>(state); }
    void setShiftEffect(std::unique_ptr<kado::adv::effect::ShiftEffect> effect) override;
    bool isShiftEffectRunning() const override;
    void drawMapBack(const stage::StageMap& map, kolt::dxt::DirectGraphics& graphics) override;
    void drawMapFront(const stage::StageMap& map, kolt::dxt::DirectGraphics& graphics) override;

    // --- what the program (or a test) provides before the first create ------
    void setWorldFactories(const obj::WorldFactories* factories) { worldFactories_ = factories; }
    void setHudFactories(const cmp::hud::HudFactories* factories) { hudFactories_ = factories; }
    // Instead of the scene control's.
    void setSoundManager(kolt::sound::SoundManager* sounds) { soundManager_ = sounds; }
    // Instead of reading the files on the drawing device.
    void setPictureReader(obj::ObjectManager::PictureReader reader) { pictureReader_ = std::move(reader); }

    // --- state, read by the stages and the tests ----------------------------------
    // A const scene hands out its parts const: a test reads the running
    // stage through one and cannot write into it.
    bool showBanners = true;
    int32_t fadeCounter = 0;
    uint32_t stateFlags = ACTION_FADE_IN | ACTION_PLAY;
    int32_t darkness = 0;
    bool screenCovered = false;
    kolt::KColor coverColour{0, 0, 0, 255};
    int32_t nextLabel = -1;

    config::SettingData* getSettings() { return settings_; }
    const config::SettingData* getSettings() const { return settings_; }
    data::PlayerData* getPlayerData() { return playerData_; }
    const data::PlayerData* getPlayerData() const { return playerData_; }
    stage::StageData* getStageData() { return stageData_.get(); }
    const stage::StageData* getStageData() const { return stageData_.get(); }
    obj::ObjectManager* getObjectManager() { return objectManager_.get(); }
    const obj::ObjectManager* getObjectManager() const { return objectManager_.get(); }
    Camera* getCamera() { return camera_.get(); }
    const Camera* getCamera() const { return camera_.get(); }
    kado::adv::ShiftLayer* getShiftLayer() { return shiftLayer_.get(); }
    const kado::adv::ShiftLayer* getShiftLayer() const { return shiftLayer_.get(); }
    cmp::TalkDisplay* getTalkDisplay() { return talkDisplay_.get(); }
    const cmp::TalkDisplay* getTalkDisplay() const { return talkDisplay_.get(); }
    cmp::pause::PausePanel* getPausePanel() { return pausePanel_.get(); }
    const cmp::pause::PausePanel* getPausePanel() const { return pausePanel_.get(); }
    cmp::hud::IHudGauge* getLifeGauge() { return lifeGauge_.get(); }
    const cmp::hud::IHudGauge* getLifeGauge() const { return lifeGauge_.get(); }
    cmp::hud::IHudGauge* getSkillGauge() { return skillGauge_.get(); }
    const cmp::hud::IHudGauge* getSkillGauge() const { return skillGauge_.get(); }
    cmp::hud::IFlowerGauge* getFlowerGauge() { return flowerGauge_.get(); }
    const cmp::hud::IFlowerGauge* getFlowerGauge() const { return flowerGauge_.get(); }
    cmp::hud::IHudGauge* getBossGauge() { return bossGauge_.get(); }
    const cmp::hud::IHudGauge* getBossGauge() const { return bossGauge_.get(); }
    cmp::hud::IBossGaugeFrame* getBossGaugeFrame() { return bossGaugeFrame_.get(); }
    const cmp::hud::IBossGaugeFrame* getBossGaugeFrame() const { return bossGaugeFrame_.get(); }
    cmp::hud::IComboCounter* getComboCounter() { return comboCounter_.get(); }
    const cmp::hud::IComboCounter* getComboCounter() const { return comboCounter_.get(); }
    cmp::hud::IBoardWindow* getBoardWindow() { return boardWindow_.get(); }
    const cmp::hud::IBoardWindow* getBoardWindow() const { return boardWindow_.get(); }
    cmp::hud::IBanner* getStartBanner() { return startBanner_.get(); }
    const cmp::hud::IBanner* getStartBanner() const { return startBanner_.get(); }
    cmp::hud::IBanner* getStartLogo() { return startLogo_.get(); }
    const cmp::hud::IBanner* getStartLogo() const { return startLogo_.get(); }
    cmp::hud::IBanner* getEndBanner() { return endBanner_.get(); }
    const cmp::hud::IBanner* getEndBanner() const { return endBanner_.get(); }
    kolt::dxt::material::Texture* getFadeTexture() { return fadeTexture_.get(); }
    const kolt::dxt::material::Texture* getFadeTexture() const { return fadeTexture_.get(); }
    kolt::dxt::material::Texture* getDarkTexture() { return darkTexture_.get(); }
    const kolt::dxt::material::Texture* getDarkTexture() const { return darkTexture_.get(); }
    kolt::sound::ISound* getStageBgm() { return stageBgm_; }
    const kolt::sound::ISound* getStageBgm() const { return stageBgm_; }
    kolt::sound::ISound* getBossBgm() { return bossBgm_; }
    const kolt::sound::ISound* getBossBgm() const { return bossBgm_; }

protected:
    // Both do nothing for a missing sound.
    static void playLooping(kolt::sound::ISound* sound);
    static void stop(kolt::sound::ISound* sound);

private:
    void build(platform::gfx::Device* device);
    void makeParts();
    void makeBanners();
    void wireWorld();
    void createDisplay(platform::gfx::Device* device);
    void createGauges(platform::gfx::Device* device);
    void createBossDisplay(platform::gfx::Device* device);
    void takeMusic();

    void step(kolt::dxt::event::InputInterface* input);
    // The settings' button of the action is pushed this frame.
    bool isPushed(kolt::dxt::event::InputInterface* input, int action) const;
    void runPause(kolt::dxt::event::InputInterface* input);
    void runBoard(kolt::dxt::event::InputInterface* input);
    void runTalk(kolt::dxt::event::InputInterface* input);
    // False when the frame ends there.
    bool runPlay(kolt::dxt::event::InputInterface* input);
    bool runShiftEffect();
    bool runStage();
    void runPurePlay(kolt::dxt::event::InputInterface* input);
    void runStartBanners();
    void updateHud();
    int32_t bossHp() const;
    void runFades();
    void fadeIn();
    void fadeOut();
    void leave();
    // Gives up a change of room, a scripted walk and the stop at its end.
    void endUnfinishedScripts();

    void drawStage(kolt::dxt::DirectGraphics* graphics);
    void drawMap(kolt::dxt::DirectGraphics* graphics, bool front);
    void drawHud(kolt::dxt::DirectGraphics* graphics);
    void stretch(kolt::dxt::DirectGraphics* graphics, kolt::dxt::material::Texture* texture, uint32_t colour);
    bool discardsBlends() const;

    kolt::sound::SoundManager* sounds();

    kolt::io::FileInfo stageListFile_;
    kolt::io::FileInfo boardFile_;
    config::SettingData* settings_;
    data::PlayerData* playerData_;
    const obj::WorldFactories* worldFactories_ = nullptr;
    const cmp::hud::HudFactories* hudFactories_ = nullptr;
    kolt::sound::SoundManager* soundManager_ = nullptr;
    obj::ObjectManager::PictureReader pictureReader_;

    std::unique_ptr<kolt::dxt::material::Texture> fadeTexture_;
    std::unique_ptr<kolt::dxt::material::Texture> darkTexture_;
    std::unique_ptr<obj::ObjectManager::TextureMap> textureMap_;
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<obj::ObjectManager> objectManager_;
    std::unique_ptr<stage::StageData> stageData_;
    std::unique_ptr<cmp::hud::ISkillBackdrop> skillBackdrop_;
    std::unique_ptr<kado::adv::ShiftLayer> shiftLayer_;
    std::unique_ptr<cmp::hud::IBanner> startBanner_;
    std::unique_ptr<cmp::hud::IBanner> startLogo_;
    std::unique_ptr<cmp::hud::IBanner> endBanner_;
    std::unique_ptr<cmp::TalkDisplay> talkDisplay_;
    std::unique_ptr<cmp::hud::IHudGauge> lifeGauge_;
    std::unique_ptr<cmp::hud::IHudGauge> skillGauge_;
    std::unique_ptr<cmp::hud::IFlowerGauge> flowerGauge_;
    std::unique_ptr<cmp::hud::IGaugeFrame> gaugeFrame_;
    std::unique_ptr<cmp::hud::IHudGauge> bossGauge_;
    std::unique_ptr<cmp::hud::IBossGaugeFrame> bossGaugeFrame_;
    std::unique_ptr<cmp::hud::IComboCounter> comboCounter_;
    std::unique_ptr<cmp::pause::PausePanel> pausePanel_;
    std::unique_ptr<cmp::hud::ISkillNameBanner> skillNameBanner_;
    std::unique_ptr<cmp::hud::IBoardWindow> boardWindow_;
    kolt::sound::ISound* stageBgm_ = nullptr;
    kolt::sound::ISound* bossBgm_ = nullptr;
};

}  // namespace morva::action
