#pragma once
#include "classlib/dxt/Scene.h"

#include <memory>

namespace kolt::dxt::material {
class Texture;
}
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

namespace morva::stgselect {

class PauseSelectPanel;
class SelectStageData;

// The map the player picks the next stage on, and the hub the stages, the
// story scenes and the save, load and config scenes come back to. Its pause
// panel leads to saving, loading, the config and the title menu; every exit
// remembers the node under the cursor in the progress.
class SelectStageScene : public kolt::dxt::Scene {
public:
    static constexpr int MODE_FADE_IN = 2;
    static constexpr int MODE_FADE_OUT = 4;
    static constexpr int MODE_PLACE_CURSOR = 8;
    static constexpr int MODE_CHOOSING = 0x20;
    static constexpr int MODE_PAUSE = 0x40;

    static constexpr int FADE_IN_STEP = 3;
    static constexpr int FADE_OUT_STEP = 10;

    SelectStageScene(kolt::dxt::SceneControl* sceneControl, config::SettingData* settings,
                     action::data::PlayerData* progress);
    ~SelectStageScene() override;

    void init() override;
    void setKeys(kolt::dxt::event::InputInterface* input) override;
    bool create(platform::Window* window, platform::gfx::Device* device) override;
    void update(kolt::dxt::event::InputInterface* input) override;
    void draw(kolt::dxt::DirectGraphics* graphics) override;
    void release() override;

    // The scene label of a map node's stage; -1 for an id no node has.
    static int labelOfNode(int nodeId);

    int getMode() const { return mode_; }
    int getCounter() const { return counter_; }
    int getRequest() const { return request_; }
    SelectStageData* getData() const { return data_.get(); }
    PauseSelectPanel* getPanel() const { return panel_.get(); }
    kolt::sound::ISound* getMusic() const { return music_; }

private:
    void fadeIn();
    void choose(kolt::dxt::event::InputInterface* input);
    void pause(kolt::dxt::event::InputInterface* input);
    void fadeOut();
    void leaveFor(int label);
    kolt::sound::SoundManager* soundManager();

    int counter_ = 0;
    int mode_ = MODE_FADE_IN;
    int request_ = -1;
    std::unique_ptr<kolt::dxt::material::Texture> fade_;
    std::unique_ptr<SelectStageData> data_;
    std::unique_ptr<PauseSelectPanel> panel_;
    kolt::sound::ISound* music_ = nullptr;
    config::SettingData* settings_;
    action::data::PlayerData* progress_;
};

}  // namespace morva::stgselect
