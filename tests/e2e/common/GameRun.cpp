#include "tests/e2e/common/GameRun.h"

#include "classlib/util/KString.h"
#include "platform/gfx/ImageDecoder.h"
#include "shell/GameMain.h"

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
    replay::HeadlessGame::Options options;
    options.firstLabel = firstLabel;
    options.drawFrames = drawFrames;
    options.throughEntry = throughEntry;
    options.pads = pads;
    options.beforeScenes = [this](const SceneServices& services) {
        control = &services.sceneControl;
        progress = &services.progress;
        if (prepareProgress) {
            prepareProgress(services.progress);
        }
    };
    options.editScenes = editScenes;
    const replay::HeadlessGame::Ending ending = game_.play(
        [&](const Moment& moment) {
            if (moment.sceneFrames == 0) {
                trace.push_back(moment.label);
            }
            return player(moment);
        },
        frameLimit, options);
    exitStatus = ending.exitStatus;
    control = nullptr;
    progress = nullptr;
    if (ending.error) {
        ADD_FAILURE() << "the game ended on " << *ending.error;
    }
    EXPECT_FALSE(ending.overran) << "the run did not end within " << frameLimit << " frames";
}

std::vector<std::string> GameRun::boxes()
{
    std::vector<std::string> shown;
    for (const auto& record : game_.platform().boxRecorder().records()) {
        shown.push_back(kolt::KString(record.request.caption).toUtf8() + ": " +
                        kolt::KString(record.request.text).toUtf8());
    }
    return shown;
}

std::vector<platform::audio::AudioEngine::Playing> GameRun::playing()
{
    return game_.platform().audioRecorder().engine().playing();
}

size_t GameRun::stopsOf(uint32_t buffer)
{
    return game_.platform().audioRecorder().count(platform::audio::AudioCall::Stop, buffer);
}

void GameRun::recordDraws(bool on)
{
    if (on) {
        game_.platform().graphicsBackend().clearDraws();
    }
    game_.platform().graphicsBackend().setRecordDraws(on);
}

const platform::gfx::PixelBuffer& GameRun::shown() const
{
    return game_.platform().graphicsBackend().lastFrame();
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
