#include "tests/support/ScenePictures.h"

#include "tests/support/ImageFiles.h"
#include "tools/datagen/Commands.h"
#include "tools/datagen/DataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace morva::test {

namespace {

void run(const std::vector<std::string>& command)
{
    std::ostringstream log;
    ASSERT_EQ(morva::datagen::runCommandLine(command, log, log), 0) << log.str();
}

uint32_t lighter(uint32_t colour)
{
    uint32_t result = colour & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = (colour >> shift) & 0xFFu;
        result |= ((c + 255) / 2) << shift;
    }
    return result;
}

void frameBlock(platform::gfx::Image& image, int top, int height, uint32_t colour)
{
    const uint32_t edge = lighter(colour);
    for (int y = top; y < top + height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool border = x < 2 || x >= image.width - 2 || y < top + 2 || y >= top + height - 2;
            image.at(x, y) = border ? edge : colour;
        }
    }
}

uint32_t mix(uint32_t a, uint32_t b, int step, int steps)
{
    uint32_t result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFFu);
        const int cb = static_cast<int>((b >> shift) & 0xFFu);
        result |= static_cast<uint32_t>(ca + (cb - ca) * step / steps) << shift;
    }
    return result;
}

// Making the pictures costs far more than copying them, so each set is made
// once per test program and copied into each test's folder.
class DataCache {
public:
    ~DataCache()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    void copyInto(const std::string& name, const std::function<void(const std::string&)>& make)
    {
        const std::filesystem::path folder = root_ / name;
        if (!made_[name]) {
            std::filesystem::create_directories(folder);
            make(folder.string() + "/");
            made_[name] = true;
        }
        std::filesystem::copy(folder, std::filesystem::current_path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("morva-scene-data-" + std::to_string(::getpid()));
    std::map<std::string, bool> made_;
};

DataCache& cache()
{
    static DataCache instance;
    return instance;
}

void makeMenuData(const std::string& root);
void makeConfigData(const std::string& root);

}  // namespace

platform::gfx::Image twoStatePicture(int width, int halfHeight, uint32_t normal, uint32_t selected)
{
    platform::gfx::Image image(width, halfHeight * 2);
    frameBlock(image, 0, halfHeight, normal);
    frameBlock(image, halfHeight, halfHeight, selected);
    return image;
}

platform::gfx::Image markedPicture(int width, int height, uint32_t colour)
{
    platform::gfx::Image image(width, height);
    frameBlock(image, 0, height, colour);
    const uint32_t mark = lighter(colour);
    for (int x = 0; x < width; ++x) {
        image.at(x, height / 2) = mark;
    }
    for (int y = 0; y < height; ++y) {
        image.at(width / 2, y) = mark;
    }
    return image;
}

platform::gfx::Image shadedPicture(int width, int height, uint32_t top, uint32_t bottom)
{
    platform::gfx::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        const uint32_t colour = mix(top, bottom, y, height - 1);
        for (int x = 0; x < width; ++x) {
            // A stripe every 100 rows shows how far the picture has moved.
            image.at(x, y) = y % 100 < 4 ? 0xFFFFFFFFu : colour;
        }
    }
    return image;
}

void writeScenePicture(const std::string& out, const platform::gfx::Image& picture)
{
    const std::vector<uint8_t> png = makePng(picture);
    const std::string source = out + ".png";
    morva::datagen::writeDataFile(source, std::string(png.begin(), png.end()));
    run({"picture", source, out});
}

void writeSceneSound(const std::string& out, int ms)
{
    run({"tone", "--ms", std::to_string(ms), out});
}

void writeMenuData()
{
    cache().copyInto("menu", makeMenuData);
}

void writeConfigData()
{
    cache().copyInto("config", makeConfigData);
}

namespace {

void makeMenuData(const std::string& root)
{
    writeScenePicture(root + "image/menu/menu_back.ksf", shadedPicture(800, 1100, 0xFF203060u, 0xFF60A0C0u));
    writeScenePicture(root + "image/menu/menu_logo.kte", markedPicture(400, 160, 0xFFC04040u));
    writeScenePicture(root + "image/menu/menu_logo_white.kte", markedPicture(400, 160, 0xFFFFFFFFu));
    writeScenePicture(root + "image/menu/menu_karen.kte", markedPicture(300, 500, 0xFF40A040u));
    writeScenePicture(root + "image/menu/menu_karen_white.kte", markedPicture(300, 500, 0xFFFFFFFFu));
    writeScenePicture(root + "image/menu/menu_ruzi.kte", markedPicture(260, 400, 0xFFA040C0u));
    writeScenePicture(root + "image/menu/menu_ruzi_white.kte", markedPicture(260, 400, 0xFFFFFFFFu));
    const char* items[] = {"start", "load", "config", "end"};
    uint32_t colour = 0xFF304080u;
    for (const char* item : items) {
        writeScenePicture(root + std::string("image/menu/menu_") + item + ".kte",
                          twoStatePicture(180, 50, colour, 0xFFE0C020u));
        colour += 0x00101000u;
    }
    writeSceneSound(root + "sound/start.wav", 100);
    writeSceneSound(root + "sound/lrpd_menu.ogg", 400);
}

void makeConfigData(const std::string& root)
{
    writeScenePicture(root + "image/config.ksf", shadedPicture(800, 600, 0xFF302020u, 0xFF806040u));
    const char* rows[] = {"screen", "level", "bgm", "se", "key", "default", "return"};
    for (const char* row : rows) {
        writeScenePicture(root + std::string("image/config_") + row + ".kte", twoStatePicture(160, 40, 0xFF405060u, 0xFFE0A020u));
    }
    writeScenePicture(root + "image/config_window.kte", twoStatePicture(120, 30, 0xFF404040u, 0xFF20C0E0u));
    writeScenePicture(root + "image/config_full.kte", twoStatePicture(120, 30, 0xFF404040u, 0xFF20C0E0u));
    const char* levels[] = {"1geki", "easy", "normal", "hard", "nightmare"};
    for (const char* level : levels) {
        writeScenePicture(root + std::string("image/config_level_") + level + ".kte",
                          twoStatePicture(110, 30, 0xFF504040u, 0xFFE04060u));
    }
    const char* keys[] = {"zan", "fly", "skill", "soak", "help", "liberate", "pause"};
    for (const char* key : keys) {
        writeScenePicture(root + std::string("image/config_key_") + key + ".kte",
                          twoStatePicture(150, 36, 0xFF404860u, 0xFF60E060u));
    }
    writeScenePicture(root + "image/config_key_sub.kte", markedPicture(300, 60, 0xFF605080u));
    writeScenePicture(root + "image/config_decision_key_label.kte", markedPicture(200, 24, 0xFF806030u));
    writeScenePicture(root + "image/config_volume_bar.kte", markedPicture(400, 12, 0xFF808080u));
    writeScenePicture(root + "image/config_volume_bar_icon.kte", markedPicture(24, 24, 0xFFE0E0E0u));
    writeSceneSound(root + "sound/start.wav", 100);
}

}  // namespace

}  // namespace morva::test
