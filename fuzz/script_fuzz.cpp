// Adventure scripts through the adventure scene: created over the script
// (the read and preload pass), then run frame by frame with the buttons the
// first byte picks, drawn on a canvas that only takes the calls, and
// released. Bit 0 of the first byte picks the record form (".dat", which
// the target scrambles with the data key as the generator does, so that the
// input holds the text in the clear) or CP932 text (".txt"); bits 1-2 pick
// the buttons (none, advance, fast forward, advance and skip at times).
// The pictures and sounds of the data set are there as small stand-ins.
#include "adventure/AdventureScene.h"
#include "classlib/dxt/event/ButtonData.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/excp/Exception.h"
#include "classlib/security/DataFileKey.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/StandIns.h"

#include <memory>

namespace {

constexpr int FRAMES = 240;

class FuzzInput : public kolt::dxt::event::InputInterface {
public:
    void setRepeat(int, int, int, int, int) override {}
    bool setup(platform::InputDevices*, platform::Window*) override { return true; }
    int poll() override { return word; }
    kolt::dxt::event::ButtonState getState(int) override { return kolt::dxt::event::BUTTON_NONE; }
    void update() override {}

    int word = 0;
};

class NullCanvas : public kado::adv::Canvas {
public:
    void drawPicture(kado::adv::Picture*, int, int, uint32_t) override {}
    void drawScaled(kado::adv::Picture*, int, int, float, float, uint32_t) override {}
    void setCenterMode(bool) override {}
    void flushSpriteQueue() override {}
};

kolt::sound::SoundManager& sounds()
{
    static kolt::sound::SoundManager manager;
    return manager;
}

int buttonsFor(uint8_t pattern, int frame)
{
    auto* buttons = kolt::dxt::event::ButtonData::getInstance();
    switch (pattern & 3) {
    case 1: return frame % 2 == 0 ? buttons->getButton(1) : 0;
    case 2: return buttons->getButton(2);
    case 3: return frame % 50 == 49 ? buttons->getButton(3) : buttons->getButton(1);
    default: return 0;
    }
}

}  // namespace

// At the first input, not at start-up: the world's folder becomes the
// working folder, and the corpus folders given by relative paths come first.
static bool prepare()
{
    auto& world = morva::fuzz::FuzzWorld::get();
    morva::fuzz::provideStandIns(world, {"image/adv/", "image/talk_area", "sound/"});
    sounds().createAudio(nullptr);
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = prepare();
    (void)prepared;
    auto& world = morva::fuzz::FuzzWorld::get();
    const auto [selector, clear] = morva::fuzz::select(data, size);
    const bool recordForm = (selector & 1) == 0;
    const kolt::KString path =
        recordForm ? world.writeFile("script/fuzz.dat", morva::fuzz::scrambleRecords(clear, kolt::security::DATA_FILE_KEY))
                   : world.writeFile("script/fuzz.txt", clear);
    {
        kolt::util::RepeatedBoxGuard::newVisit();
        kado::adv::AdventureScene scene(nullptr, u"image\\talk_area.kte", path.c_str(), 9);
        scene.setSoundManager(&sounds());
        scene.init();
        scene.setState(kolt::dxt::SCENE_STAY);
        // A script that cannot be read fails the create, with a box or with
        // the library's exception, which the scene control passes on.
        try {
            if (scene.create(nullptr, world.device())) {
                FuzzInput input;
                NullCanvas canvas;
                for (int frame = 0; frame < FRAMES && scene.getState() == kolt::dxt::SCENE_STAY; ++frame) {
                    input.word = buttonsFor(static_cast<uint8_t>(selector >> 1), frame);
                    scene.update(&input);
                    scene.drawOn(canvas);
                }
            }
        } catch (const kolt::excp::Exception&) {
        }
        scene.release();
    }
    // What a scene switch does: the sounds of the visit are dropped.
    sounds().releaseAll();
    world.endInput();
    return 0;
}
