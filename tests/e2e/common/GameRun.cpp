#include "tests/e2e/common/GameRun.h"

#include "classlib/dxt/SceneControl.h"
#include "classlib/excp/Exception.h"
#include "classlib/manager/GlobalObject.h"
#include "classlib/security/DataFileKey.h"
#include "classlib/util/KString.h"
#include "platform/gfx/ImageDecoder.h"
#include "shell/GameMain.h"
#include "game/WholeGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace fs = std::filesystem;

namespace morva::test {

std::string goldenPath(const std::string& name)
{
    return std::string(MORVA_TESTS_DIR) + "/e2e/golden/" + name + ".png";
}

std::string screenshotPath(const std::string& file)
{
    return std::string(MORVA_TESTS_DIR) + "/../docs/" + file + ".png";
}

namespace {

// The picture of a PNG file; nullopt when it is missing or unreadable.
std::optional<platform::gfx::Image> readPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::gfx::decodeImage(bytes);
}

bool samePicture(const std::optional<platform::gfx::Image>& file, const platform::gfx::PixelBuffer& render)
{
    return file && file->width == render.width() && file->height == render.height() &&
           file->pixels == render.pixels();
}

}  // namespace

GameRun::GameRun()
{
    const fs::path data(MORVA_E2E_DATA);
    for (const char* folder : {"image", "sound", "script", "data"}) {
        fs::copy(data / folder, root() / folder, fs::copy_options::recursive);
    }
}

void GameRun::play(const Player& player, int frameLimit, int pads)
{
    // The last start's platform stays readable until the next one.
    run_ = std::make_unique<platform::headless::HeadlessPlatform>();
    platform::PlatformInstall install(*run_);
    run_->input().attachPads(pads);
    // A test reads the frames it keeps, never the per-frame hashes of the
    // device and the window nor the draw records, which would cost more
    // than the game itself.
    run_->graphicsBackend().setHashFrames(false);
    run_->windowBackend().setKeepShown(false);
    run_->graphicsBackend().setRecordDraws(false);
    run_->graphicsBackend().setDrawFrames(drawFrames);
    int frame = 0;
    int sceneFrames = 0;
    const kolt::dxt::Scene* lastScene = nullptr;
    bool overrun = false;
    run_->windowBackend().setPollHook([&](std::vector<platform::WindowEvent>& events) {
        const kolt::dxt::Scene* scene = control != nullptr ? control->getNowScene() : nullptr;
        if (scene == nullptr) {
            return;
        }
        if (scene != lastScene) {
            trace.push_back(control->getNowLabel());
            lastScene = scene;
            sceneFrames = 0;
        } else {
            ++sceneFrames;
        }
        const Hold hold = player(Moment{control->getNowLabel(), scene, sceneFrames, frame});
        platform::headless::InputFrame input;
        for (platform::Key key : hold.keys) {
            input.keys.press(key);
        }
        if (pads > 0) {
            input.pads[0] = hold.pad;
        }
        run_->input().script(input);
        if (++frame > frameLimit && !overrun) {
            overrun = true;
            events.push_back({platform::WindowEvent::Type::Terminate});
        } else if (hold.quit) {
            events.push_back({platform::WindowEvent::Type::Terminate});
        }
    });
    kolt::security::registerDataFileKeys();
    // Outlives the game main, which deletes the scenes that use its makers.
    game::WholeGame game;
    const SceneBuilder build = [this, &game](const SceneServices& services) {
        control = &services.sceneControl;
        progress = &services.progress;
        if (prepareProgress) {
            prepareProgress(services.progress);
        }
        SceneList scenes = game.buildScenes(services);
        if (editScenes) {
            editScenes(scenes, services, game);
        }
        const auto first = std::find_if(scenes.begin(), scenes.end(),
                                        [this](const SceneEntry& entry) { return entry.label == firstLabel; });
        if (first != scenes.end()) {
            std::rotate(scenes.begin(), first, first + 1);
        }
        return scenes;
    };
    try {
        if (throughEntry) {
            exitStatus = gameEntry(build);
        } else {
            gameMain(build);
        }
    } catch (const kolt::excp::Exception& e) {
        ADD_FAILURE() << "the game ended on " << e.getMessage().toUtf8();
    }
    run_->windowBackend().setPollHook({});
    control = nullptr;
    progress = nullptr;
    kolt::manager::GlobalObject::releaseAll();
    EXPECT_FALSE(overrun) << "the run did not end within " << frameLimit << " frames";
}

std::vector<std::string> GameRun::boxes()
{
    std::vector<std::string> shown;
    for (const auto& record : run_->boxRecorder().records()) {
        shown.push_back(kolt::KString(record.request.caption).toUtf8() + ": " +
                        kolt::KString(record.request.text).toUtf8());
    }
    return shown;
}

std::vector<platform::audio::AudioEngine::Playing> GameRun::playing() const
{
    return run_->audioRecorder().engine().playing();
}

size_t GameRun::stopsOf(uint32_t buffer) const
{
    return run_->audioRecorder().count(platform::audio::AudioCall::Stop, buffer);
}

void GameRun::recordDraws(bool on)
{
    if (on) {
        run_->graphicsBackend().clearDraws();
    }
    run_->graphicsBackend().setRecordDraws(on);
}

const platform::gfx::PixelBuffer& GameRun::shown() const
{
    return run_->graphicsBackend().lastFrame();
}

void GameRun::keep(const std::string& name)
{
    EXPECT_TRUE(drawFrames) << "the frame " << name << " was never drawn: a test that keeps frames sets drawFrames";
    kept_[name] = shown();
}

const platform::gfx::PixelBuffer& GameRun::kept(const std::string& name) const
{
    return kept_.at(name);
}

void GameRun::expectGolden(const std::string& name, uint64_t hash)
{
    expectGolden(name, name, hash);
}

void GameRun::expectGolden(const std::string& name, const std::string& golden, uint64_t hash)
{
    ASSERT_TRUE(hasKept(name)) << "no frame was kept as " << name;
    const platform::gfx::PixelBuffer& render = kept(name);
    if (const char* folder = std::getenv("MORVA_SAVE_GOLDEN"); folder != nullptr) {
        platform::headless::savePng(render, (fs::path(folder) / (name + ".png")).string());
    }
    const bool same = samePicture(readPng(goldenPath(golden)), render);
    const fs::path saved = fs::temp_directory_path() / ("morva-e2e-" + name + ".png");
    if (!same) {
        platform::headless::savePng(render, saved.string());
    }
    EXPECT_TRUE(same) << "the frame " << name << " differs from " << goldenPath(golden) << "; it is in " << saved;
    EXPECT_EQ(render.hash(), hash) << name << ": 0x" << std::hex << render.hash();
}

void GameRun::expectScreenshot(const std::string& name, const std::string& file)
{
    ASSERT_TRUE(hasKept(name)) << "no frame was kept as " << name;
    const platform::gfx::PixelBuffer& render = kept(name);
    if (const char* folder = std::getenv("MORVA_SAVE_SCREENSHOTS"); folder != nullptr) {
        platform::headless::savePng(render, (fs::path(folder) / (file + ".png")).string());
    }
    const fs::path saved = fs::temp_directory_path() / ("morva-e2e-" + file + ".png");
    const bool same = samePicture(readPng(screenshotPath(file)), render);
    if (!same) {
        platform::headless::savePng(render, saved.string());
    }
    EXPECT_TRUE(same) << "the README's screenshot " << screenshotPath(file) << " is not the frame " << name
                      << " any more; the frame is in " << saved;
}

Hold Tapper::tap(std::initializer_list<platform::Key> keys)
{
    pressed_ = !pressed_;
    Hold hold;
    if (pressed_) {
        hold.keys = keys;
    }
    return hold;
}

Hold Tapper::tapPad(int button)
{
    pressed_ = !pressed_;
    Hold hold;
    if (pressed_) {
        hold.pad.buttons.set(static_cast<size_t>(button));
    }
    return hold;
}

Hold Tapper::tapPadAxis(int x, int y)
{
    pressed_ = !pressed_;
    Hold hold;
    if (pressed_) {
        hold.pad.x = x;
        hold.pad.y = y;
    }
    return hold;
}

Hold Tapper::none()
{
    pressed_ = false;
    return {};
}

}  // namespace morva::test
