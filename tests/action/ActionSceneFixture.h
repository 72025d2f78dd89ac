/*
 * Puts a whole stage scene together without a window: generated files in a scratch folder, a
 * headless device, and doubles for the input, the player, the world's objects and the display. The
 * constructor writes the files, scene() makes the scene on first use, and enter() loads the stage,
 * so a test changes hooks, the progress record or the files before entering. After that frame()
 * runs one update with the given input, and drawnLabels() and boxTexts() tell what was drawn and
 * which message boxes came up.
 */
#pragma once
#include "action/cmp/pause/PausePanel.h"
#include "action/scene/ActionScene.h"
#include "action/stage/StageData.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/excp/IOException.h"
#include "classlib/security/DataFileKey.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Image.h"
#include "platform/headless/HeadlessGraphics.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
#include "tests/action/HudDoubles.h"
#include "tests/action/WorldDoubles.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundData.h"
#include "classlib/sound/SoundManager.h"
#include "tools/datagen/Commands.h"
#include "tools/datagen/MapFile.h"
#include "tools/datagen/StageList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace morva::test {

// Input whose held word and pushed buttons the test sets for the next frame.
class SceneInput : public kolt::dxt::event::InputInterface {
public:
    void setRepeat(int button, int mode, int, int, int) override { repeats[button] = mode; }
    bool setup(platform::InputDevices*, platform::Window*) override { return true; }
    int poll() override { return word; }
    // Pushes come from the set alone; a button held in the word does not count as pushed here.
    kolt::dxt::event::ButtonState getState(int button) override
    {
        return pushed.count(button) != 0 ? kolt::dxt::event::BUTTON_PUSHED : kolt::dxt::event::BUTTON_NONE;
    }
    void update() override {}

    int word = 0;
    std::set<int> pushed;
    std::map<int, int> repeats;
};

// The player as the stage sees it: dead once the test says so, whole again
// at every restart.
class ScenePlayer : public FakePlayer {
public:
    using FakePlayer::FakePlayer;
    bool isDead() override { return dead; }
    // killPlayer() sets hp to 0 and dead to true; both have to be undone here, or the restarted
    // stage would find the player dead again.
    void reset() override
    {
        dead = false;
        hp = maxHp;
    }
    int32_t getSkillPoints() const override { return skillPoints; }
    bool dead = false;
    int32_t skillPoints = 120;
};

// A stage of one room with the hooks a test steers.
class TestStageScene : public morva::action::ActionScene {
public:
    using ActionScene::ActionScene;

    std::unique_ptr<morva::action::stage::StageData> createStageData() override
    {
        auto stage = makeStage ? makeStage(getWidth(), getHeight())
                               : std::make_unique<morva::action::stage::StageData>(getWidth(), getHeight());
        // The restart point is set whichever maker built the stage data. At y 500 it lies above
        // the floor, whose row 18 begins at 576.
        stage->restartX = 100;
        stage->restartY = 500;
        return stage;
    }
    bool isCleared() override
    {
        // Thrown on every call while the flag is set, before cleared is looked at, so a frame that
        // asks again fails again.
        if (failInClear) {
            throw kolt::excp::IOException(kolt::KString(u"test###broken"));
        }
        if (!cleared) {
            return false;
        }
        // A stage played again leads back to the map instead of the story.
        nextLabel = getPlayerData()->Stage2 ? STAGE_SELECT_LABEL : storyLabel;
        return true;
    }
    int32_t getPartnerCode() const override { return partnerCode; }
    const char16_t* getStartImage() override { return startImage; }
    const char16_t* getEndImage() override { return endImage; }
    const char16_t* getBgmPath() override { return bgmPath; }
    const char16_t* getBossBgmPath() override { return bossBgmPath; }
    void onRestart() override { restarts += 1; }
    void onEvent(int32_t id) override { events.push_back(id); }

    // The stage class a test needs; a plain stage data when empty.
    std::function<std::unique_ptr<morva::action::stage::StageData>(int32_t width, int32_t height)> makeStage;
    bool cleared = false;
    // -1 stands for no label: the scene then goes on to the next scene in order.
    int32_t storyLabel = 20;
    bool failInClear = false;
    // A code that the world factories have no maker for makes create() fail.
    int32_t partnerCode = 0;
    // Null leaves out both the start banner and the start logo.
    const char16_t* startImage = u"image\\action\\cmp\\start_chapter1.kte";
    const char16_t* endImage = u"image\\action\\cmp\\end_chapter.kte";
    const char16_t* bgmPath = nullptr;
    const char16_t* bossBgmPath = nullptr;
    int32_t restarts = 0;
    std::vector<int32_t> events;
};

// A scratch folder with the pause panel's and the talk window's pictures,
// a stage of one room 25 x 19 tiles with a floor, the world's doubles and
// the display doubles.
class ActionSceneFixture : public ScratchFolder {
protected:
    static constexpr int ATTACK = 16;
    static constexpr int JUMP = 32;
    static constexpr int PAUSE = 1024;

    ActionSceneFixture()
    {
        device_ = makeDevice(headless().graphicsBackend());
        kolt::security::registerDataFileKeys();
        writePicture("image/icon_pause.kte", 16, 16);
        writePicture("image/action/cmp/pause.kte", 800, 600);
        writePicture("image/action/cmp/spout_player.kte", 64, 64);
        writePicture("image/action/cmp/spout_enemy.kte", 64, 64);
        const std::vector<uint8_t> tiles = makePng(platform::gfx::Image(256, 64, 0xFF406080u));
        std::filesystem::create_directories("image");
        writeBytes("image/tiles.png", std::string(tiles.begin(), tiles.end()));
        writeRoom();
        settings_ = std::make_unique<morva::config::SettingData>();
        // The factory gives the player away and the fixture keeps a plain pointer to it. That
        // pointer is set anew at each create and must not be used once the scene has let its
        // player go.
        world_.player = [this] {
            auto made = std::make_unique<ScenePlayer>(trace_);
            player = made.get();
            return made;
        };
    }

    // Writes a plain PNG, has the picture command turn it into the file at path, and removes the
    // PNG so that the converted file alone is left.
    static void writePicture(const std::string& path, int width, int height)
    {
        const std::vector<uint8_t> bytes = makePng(platform::gfx::Image(width, height, 0xFF808080u));
        const std::string png = path + ".png";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        writeBytes(png, std::string(bytes.begin(), bytes.end()));
        std::ostringstream log;
        ASSERT_EQ(morva::datagen::runCommandLine({"picture", png, path}, log, log), 0) << log.str();
        std::filesystem::remove(png);
    }

    void writeRoom()
    {
        // 25 x 19 cells of 0 with the last row set to 1: at 32 pixels a cell the room is 800 x 608
        // and its floor begins at y 576.
        auto asiba = morva::datagen::filledGrid(25, 19, 0);
        for (auto& cell : asiba.back()) {
            cell = 1;
        }
        auto file = morva::datagen::roomWithLayers(25, 19, asiba, {});
        file.id = 1;
        file.background = u"image/back.png";
        const std::vector<uint8_t> back = makePng(platform::gfx::Image(800, 600, 0xFF102030u));
        writeBytes(root() / "image/back.png", std::string(back.begin(), back.end()));
        writeBytes(root() / "room1.txt", morva::datagen::encodeMapFile(morva::datagen::mapFileLines(file), false));
        writeBytes(root() / "stage.dat", morva::datagen::encodeStageList({absolute("room1.txt")}, true));
        writeBytes(root() / "board.dat", morva::datagen::encodeStageList({}, true));
    }

    // The scene made current as the scene control does it.
    TestStageScene& scene()
    {
        // Made on first use and kept, so hooks set before enter() stay in force through later
        // enters.
        if (scene_ == nullptr) {
            // Held in members because the scene receives bare c_str() pointers; these strings
            // outlive it.
            stageList_ = absolute("stage.dat");
            boardList_ = absolute("board.dat");
            scene_ = std::make_unique<TestStageScene>(nullptr, stageList_.c_str(), boardList_.c_str(),
                                                      settings_.get(), &progress_);
            scene_->setWorldFactories(&world_);
            scene_->setHudFactories(&hud.factories);
            // The objects' pictures are not read from files: a fake takes the size asked for, or
            // 64 where the size is not positive.
            scene_->setPictureReader([](const kolt::KString&, int32_t w, int32_t h, int32_t frames) {
                return std::unique_ptr<morva::action::obj::IPicture>(
                    std::make_unique<FakePicture>(w > 0 ? w : 64, h > 0 ? h : 64, frames));
            });
        }
        return *scene_;
    }
    bool enter()
    {
        TestStageScene& s = scene();
        // release() comes first, so that entering again starts from an empty scene; the displays
        // of the last stage are forgotten before create() makes new ones.
        s.release();
        s.init();
        s.setKeys(&input);
        hud.forget();
        return s.create(nullptr, device_.get());
    }
    // One frame with these buttons pushed (and nothing held).
    void frame(std::set<int> pushed = {}, int held = 0)
    {
        // The input counts for this one update and is cleared afterwards, so a following frame()
        // starts with nothing pushed.
        input.pushed = std::move(pushed);
        input.word = held;
        scene_->update(&input);
        input.pushed.clear();
        input.word = 0;
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    // Into pure play: the fade-in runs its 51 frames.
    void play()
    {
        // An ASSERT that fails here leaves play() and not the test that called it.
        ASSERT_TRUE(enter()) << firstBox();
        frames(51);
        ASSERT_EQ(scene_->stateFlags, morva::action::ActionScene::ACTION_PLAY);
    }
    // The stage and boss music as WAV files, played through the headless
    // sound output.
    void withMusic()
    {
        // Call this before enter(), since the load takes the music from the paths set below.
        sounds_ = std::make_unique<kolt::sound::SoundManager>();
        sounds_->createAudio(nullptr);
        std::filesystem::create_directories("sound");
        // The world's own effects and its discovery music load beside the
        // stage's music.
        for (const char* name :
             {"sound/stage.wav", "sound/boss.wav", "sound/heal.wav", "sound/special.wav", "sound/discover.wav"}) {
            writeFile((root() / name).string(), makeWav(WavLayout{}, toBytes(testSignal(4410, 2))));
        }
        scene().bgmPath = u"sound\\stage.wav";
        scene().bossBgmPath = u"sound\\boss.wav";
        scene().setSoundManager(sounds_.get());
    }
    void killPlayer()
    {
        // The scene notices at its next frame. There has to be a player, so enter() comes first.
        player->hp = 0;
        player->dead = true;
    }
    // Frames until the word is exactly `state`; how many that took.
    int framesUntil(uint32_t state, int limit = 500)
    {
        // Runs at least one frame before comparing, so a state that already holds is not counted
        // as 0, and gives -1 when limit frames pass without it.
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (scene_->stateFlags == state) {
                return i;
            }
        }
        return -1;
    }
    std::vector<std::string> drawnLabels()
    {
        headless().graphicsBackend().clearDraws();
        kolt::dxt::DirectGraphics graphics(device_.get());
        scene_->draw(&graphics);
        std::vector<std::string> labels;
        for (const auto& draw : headless().graphicsBackend().spriteDraws()) {
            labels.push_back(draw.texture);
        }
        return labels;
    }
    std::vector<std::u16string> boxTexts()
    {
        std::vector<std::u16string> texts;
        for (const auto& record : headless().boxRecorder().records()) {
            texts.push_back(record.request.caption + u" / " + record.request.text);
        }
        return texts;
    }
    std::string firstBox()
    {
        const auto texts = boxTexts();
        // Serves as the message of a failed enter(): the box that create() showed tells why.
        return texts.empty() ? std::string() : kolt::KString(texts[0]).toUtf8();
    }
    platform::gfx::Device* device() const { return device_.get(); }

    SceneInput input;
    HudRig hud;
    ScenePlayer* player = nullptr;
    morva::action::data::PlayerData progress_;
    morva::action::obj::WorldFactories world_;

private:
    Trace trace_;
    std::unique_ptr<platform::gfx::Device> device_;
    std::unique_ptr<morva::config::SettingData> settings_;
    kolt::KString stageList_;
    kolt::KString boardList_;
    std::unique_ptr<kolt::sound::SoundManager> sounds_;
    // Declared last so that it is destroyed first, while the device, the settings, the sounds and
    // the path strings it was given are still there.
    std::unique_ptr<TestStageScene> scene_;
};

}  // namespace morva::test
