/*
 * Brings up the device, sound and input around a scene, then enters it, steps it and draws it on
 * request. A scene is entered first and then run frame by frame; each frame's keys are scripted
 * and refreshed before the input and then the scene are updated, so the scene sees them in that
 * same frame.
 */
#include "tests/shell/SceneHarness.h"

#include "classlib/dxt/Scene.h"
#include "classlib/security/DataFileKey.h"
#include "tests/support/HeadlessDevice.h"

namespace morva::test {

SceneHarness::SceneHarness()
{
    kolt::security::registerDataFileKeys();
    device_ = makeDevice(graphicsBackend());
    graphics_ = std::make_unique<kolt::dxt::DirectGraphics>(device_.get());
    sounds.createAudio(nullptr);
    control.setSoundManager(&sounds);
    control.setDevice(device_.get());
    settings = std::make_unique<config::SettingData>();
    inputFactory_.setup();
    inputFactory_.setReportMissingPad(false);
    input = inputFactory_.createInputInterface(nullptr);
}

SceneHarness::~SceneHarness()
{
    // The body runs before any member is destroyed, so the sounds are released while the device
    // still exists.
    sounds.releaseAll();
}

bool SceneHarness::enter(kolt::dxt::Scene& scene)
{
    return enter(scene, device_.get());
}

bool SceneHarness::enter(kolt::dxt::Scene& scene, platform::gfx::Device* device)
{
    scene.setState(kolt::dxt::SCENE_STAY);
    scene.setNextLabel(0);
    scene.release();
    scene.init();
    scene.setKeys(input);
    return scene.create(nullptr, device);
}

bool SceneHarness::frame(kolt::dxt::Scene& scene, std::initializer_list<platform::Key> held)
{
    platform::headless::InputFrame keys;
    for (platform::Key key : held) {
        keys.keys.press(key);
    }
    headless().input().script(keys);
    headless().input().refresh();
    input->update();
    scene.update(input);
    return scene.getState() != kolt::dxt::SCENE_STAY;
}

// A return equal to limit does not tell whether the scene left in that last frame; its getState()
// does.
int SceneHarness::runUntilLeaving(kolt::dxt::Scene& scene, int limit, std::initializer_list<platform::Key> held)
{
    for (int n = 1; n <= limit; ++n) {
        if (frame(scene, held)) {
            return n;
        }
    }
    return limit;
}

void SceneHarness::render(kolt::dxt::Scene& scene)
{
    device_->clear(0xFF000000u);
    device_->beginScene();
    scene.draw(graphics_.get());
    device_->endScene();
    device_->present();
}

}  // namespace morva::test
