// The stage-select scene over a save file, as after loading a slot: the
// first byte picks the moves, the rest is the save (a slot that does not
// load is a new game's progress). The scene is created over the progress,
// faded in, its cursor placed where the save says, moved along the map for
// a while and released. The map's pictures are there as stand-ins.
#include "classlib/dxt/SceneState.h"
#include "classlib/dxt/event/InputInterface.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/StandIns.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
#include "shell/data/SaveFiles.h"
#include "shell/stgselect/SelectStageScene.h"

#include <memory>

namespace {

namespace event = kolt::dxt::event;

constexpr int FRAMES = 160;
constexpr int MOVES[] = {event::BUTTON_UP, event::BUTTON_DOWN, event::BUTTON_LEFT, event::BUTTON_RIGHT};

// Pushes one button on the frames it is given, nothing otherwise.
class FuzzInput : public event::InputInterface {
public:
    void setRepeat(int, int, int, int, int) override {}
    bool setup(platform::InputDevices*, platform::Window*) override { return true; }
    int poll() override { return pushed; }
    event::ButtonState getState(int button) override
    {
        return pushed != 0 && button == pushed ? event::BUTTON_PUSHED : event::BUTTON_NONE;
    }
    void update() override {}

    int pushed = 0;
};

morva::config::SettingData& settings()
{
    static morva::config::SettingData data;
    return data;
}

}  // namespace

// At the first input, not at start-up: the world's folder becomes the
// working folder, and the corpus folders given by relative paths come first.
static bool prepare()
{
    auto& world = morva::fuzz::FuzzWorld::get();
    morva::fuzz::provideStandIns(world, {"image/map", "image/stage/", "image/icon_"});
    settings();
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = prepare();
    (void)prepared;
    using morva::action::data::PlayerData;
    auto& world = morva::fuzz::FuzzWorld::get();
    const auto [selector, save] = morva::fuzz::select(data, size);
    world.writeFile("data/morva1.sav", save);
    std::unique_ptr<PlayerData> progress = morva::action::data::readSaveSlot(0);
    if (!progress) {
        progress = std::make_unique<PlayerData>();
    }
    {
        morva::stgselect::SelectStageScene scene(nullptr, &settings(), progress.get());
        scene.init();
        scene.setState(kolt::dxt::SCENE_STAY);
        if (scene.create(nullptr, world.device())) {
            FuzzInput input;
            for (int frame = 0; frame < FRAMES && scene.getState() == kolt::dxt::SCENE_STAY; ++frame) {
                const int step = (frame / 12) % 4;
                input.pushed = frame % 12 == 0 ? MOVES[(selector >> (2 * step)) & 3] : 0;
                scene.update(&input);
            }
        }
        scene.release();
    }
    world.endInput();
    return 0;
}
