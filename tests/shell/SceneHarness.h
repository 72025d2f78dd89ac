#pragma once
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/DirectInputFactory.h"
#include "classlib/sound/SoundManager.h"
#include "platform/gfx/Device.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
#include "tests/support/ScratchFolder.h"

#include <initializer_list>
#include <memory>

namespace morva::test {

// A front-end scene on the headless platform as the frame loop runs it: a
// device and drawing context, the sound manager, the game's input over
// scripted keys, the settings (from setting.dat in the scratch folder) and
// the progress record. Each frame pumps the keys, updates the input and the
// scene, and may draw.
class SceneHarness : public ScratchFolder {
protected:
    SceneHarness();
    ~SceneHarness() override;

    platform::gfx::Device* device() { return device_.get(); }
    platform::headless::HeadlessGraphics& graphicsBackend() { return headless().graphicsBackend(); }

    // The scene's entry as the scene control makes it, without the control's
    // own bookkeeping: release, init, setKeys, create.
    bool enter(kolt::dxt::Scene& scene);
    // The same on another device (a frame's).
    bool enter(kolt::dxt::Scene& scene, platform::gfx::Device* device);
    // One frame with the keys held; true when the scene asked to leave.
    bool frame(kolt::dxt::Scene& scene, std::initializer_list<platform::Key> held = {});
    // Frames until the scene leaves or `limit` frames have passed; the
    // number of frames run.
    int runUntilLeaving(kolt::dxt::Scene& scene, int limit, std::initializer_list<platform::Key> held = {});
    // The scene drawn into the back buffer and presented.
    void render(kolt::dxt::Scene& scene);

    kolt::dxt::SceneControl control;
    kolt::sound::SoundManager sounds;
    std::unique_ptr<config::SettingData> settings;
    action::data::PlayerData progress;
    kolt::dxt::event::InputInterface* input = nullptr;

private:
    std::unique_ptr<platform::gfx::Device> device_;
    std::unique_ptr<kolt::dxt::DirectGraphics> graphics_;
    kolt::dxt::event::DirectInputFactory inputFactory_;
};

}  // namespace morva::test
