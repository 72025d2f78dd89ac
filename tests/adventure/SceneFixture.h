#pragma once
#include "adventure/AdventureScene.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/sound/SoundManager.h"
#include "platform/gfx/Device.h"
#include "tests/adventure/AdventureFakes.h"
#include "tests/support/ScratchFolder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace morva::test {

// Input whose button word the test sets.
class ScriptedInput : public kolt::dxt::event::InputInterface {
public:
    void setRepeat(int, int, int, int, int) override {}
    bool setup(platform::InputDevices*, platform::Window*) override { return true; }
    int poll() override { return word; }
    kolt::dxt::event::ButtonState getState(int) override { return kolt::dxt::event::BUTTON_NONE; }
    void update() override {}

    int word = 0;
};

// An adventure scene over a scratch folder with generated scripts, fake
// pictures and the headless sound output.
class AdventureFixture : public ScratchFolder {
protected:
    static constexpr int ADVANCE = 0x10;
    static constexpr int FAST_FORWARD = 0x20;
    static constexpr int SKIP = 0x40;

    AdventureFixture();
    ~AdventureFixture() override;

    // The script in its record form under script\<name>.
    void writeDatScript(const std::string& name, const std::vector<std::u16string>& lines);
    void writeTextScript(const std::string& name, const std::vector<std::u16string>& lines);
    void writeFile(const std::string& relative, const std::string& bytes = "picture");
    void writeWav(const std::string& relative);

    // A scene for the script, made current as the scene control would.
    kado::adv::AdventureScene& scene(const char16_t* scriptPath, int nextLabel = 9);
    bool enter();
    // Updates until the scene asks to leave (at most `limit` frames); the
    // number of updates that took.
    int runToEnd(int limit = 2000);
    void frame();

    // Boxes as caption and text.
    std::vector<std::pair<std::string, std::string>> boxes();

    FakePictureFactory* pictures = nullptr;  // the current scene's
    ScriptedInput input;
    std::unique_ptr<kolt::sound::SoundManager> sounds;
    std::unique_ptr<platform::gfx::Device> device;
    std::unique_ptr<kado::adv::AdventureScene> current;
};

}  // namespace morva::test
