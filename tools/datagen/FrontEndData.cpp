/*
 * Paints simple pictures into in-memory canvases, generates short tones, and stores both as data
 * files under a root folder. The draw functions return a finished canvas, which is encoded as a
 * BMP, wrapped in a keyed image container and handed to the data file writer; tones go to that
 * writer without the container. Colours are 32-bit values whose top byte is carried through or set
 * to 0xFF, while the arithmetic works on the three bytes below it.
 */
#include "tools/datagen/FrontEndData.h"

#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/security/DataFileKey.h"
#include "classlib/util/KString.h"
#include "tools/datagen/DataFiles.h"
#include "tools/datagen/SoundWriters.h"

#include <span>
#include <string_view>
#include <vector>

namespace morva::datagen {

namespace {

// Both factors are widened before multiplying, so the product cannot overflow int32_t. Pixels
// start at zero, top byte included, so a drawing has to paint every one of them.
Canvas blank(int32_t width, int32_t height)
{
    return Canvas{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height))};
}

// Pixels lie row by row. Nothing is checked here: callers keep x below the width and y below the
// height.
uint32_t& at(Canvas& canvas, int32_t x, int32_t y)
{
    return canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.width) + static_cast<size_t>(x)];
}

// Moves each of the three low bytes halfway to 255: 0x20 becomes (32 + 255) / 2 = 143, and 0xFF
// stays 0xFF.
uint32_t lighter(uint32_t colour)
{
    uint32_t result = colour & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = (colour >> shift) & 0xFFu;
        result |= ((c + 255) / 2) << shift;
    }
    return result;
}

void frameBlock(Canvas& canvas, int32_t top, int32_t height, uint32_t colour)
{
    const uint32_t edge = lighter(colour);
    for (int32_t y = top; y < top + height; ++y) {
        for (int32_t x = 0; x < canvas.width; ++x) {
            // The two-pixel edge is measured from the block's own top, so stacked blocks each get
            // a full frame: top 50 with height 50 puts edge rows at 50, 51, 98 and 99.
            const bool border = x < 2 || x >= canvas.width - 2 || y < top + 2 || y >= top + height - 2;
            at(canvas, x, y) = border ? edge : colour;
        }
    }
}

uint32_t mix(uint32_t a, uint32_t b, int step, int steps)
{
    uint32_t result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        // Signed values, because cb - ca is negative when a channel darkens. Step 0 gives a's
        // channel and step == steps gives b's exactly; steps must not be zero.
        const int ca = static_cast<int>((a >> shift) & 0xFFu);
        const int cb = static_cast<int>((b >> shift) & 0xFFu);
        result |= static_cast<uint32_t>(ca + (cb - ca) * step / steps) << shift;
    }
    return result;
}

void writePicture(const std::string& path, const Canvas& canvas)
{
    const std::string image = encodeBmp(canvas);
    const std::vector<uint8_t> container = kolt::dxt::material::ImageContainer::encodePicture(
        std::span(reinterpret_cast<const uint8_t*>(image.data()), image.size()), kolt::security::DATA_FILE_KEY,
        kolt::KString::fromUtf8(path));
    writeDataFile(path, std::string_view(reinterpret_cast<const char*>(container.data()), container.size()));
}

void writeTone(const std::string& path, uint32_t ms, bool ogg)
{
    const std::vector<int16_t> samples = tone(ms, 44100, 2, 440);
    // 16 is the width of the int16_t samples.
    const std::vector<uint8_t> bytes = ogg ? encodeOggVorbis(samples, 2, 44100) : encodeWav(samples, 2, 44100, 16);
    writeDataFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

Canvas drawTwoStatePicture(int32_t width, int32_t halfHeight, uint32_t normal, uint32_t selected)
{
    Canvas canvas = blank(width, halfHeight * 2);
    frameBlock(canvas, 0, halfHeight, normal);
    frameBlock(canvas, halfHeight, halfHeight, selected);
    return canvas;
}

Canvas drawMarkedPicture(int32_t width, int32_t height, uint32_t colour)
{
    Canvas canvas = blank(width, height);
    frameBlock(canvas, 0, height, colour);
    const uint32_t mark = lighter(colour);
    for (int32_t x = 0; x < width; ++x) {
        at(canvas, x, height / 2) = mark;
    }
    // Drawn after the frame in the same lighter colour, so the cross runs into the border.
    for (int32_t y = 0; y < height; ++y) {
        at(canvas, width / 2, y) = mark;
    }
    return canvas;
}

Canvas drawShadedPicture(int32_t width, int32_t height, uint32_t top, uint32_t bottom)
{
    Canvas canvas = blank(width, height);
    for (int32_t y = 0; y < height; ++y) {
        // Dividing by height - 1 lets the last row reach the bottom colour, so the height must be
        // at least 2.
        const uint32_t colour = mix(top, bottom, y, height - 1);
        for (int32_t x = 0; x < width; ++x) {
            at(canvas, x, y) = y % 100 < 4 ? 0xFFFFFFFFu : colour;
        }
    }
    return canvas;
}

void writeMenuData(const std::string& root)
{
    const std::string menu = root + "/image/menu/";
    writePicture(menu + "menu_back.ksf", drawShadedPicture(800, 1100, 0xFF203060u, 0xFF60A0C0u));
    writePicture(menu + "menu_logo.kte", drawMarkedPicture(400, 160, 0xFFC04040u));
    // White cannot get lighter, so frame and cross vanish and this is a plain white block the size
    // of the coloured logo.
    writePicture(menu + "menu_logo_white.kte", drawMarkedPicture(400, 160, 0xFFFFFFFFu));
    writePicture(menu + "menu_karen.kte", drawMarkedPicture(300, 500, 0xFF40A040u));
    writePicture(menu + "menu_karen_white.kte", drawMarkedPicture(300, 500, 0xFFFFFFFFu));
    writePicture(menu + "menu_ruzi.kte", drawMarkedPicture(260, 400, 0xFFA040C0u));
    writePicture(menu + "menu_ruzi_white.kte", drawMarkedPicture(260, 400, 0xFFFFFFFFu));
    uint32_t colour = 0xFF304080u;
    for (const char* item : {"start", "load", "config", "end"}) {
        writePicture(menu + "menu_" + item + ".kte", drawTwoStatePicture(180, 50, colour, 0xFFE0C020u));
        // Raises two channels by 0x10 per item: 0x304080, 0x405080, 0x506080, 0x607080. A twelfth
        // step would carry out of the 0x40 byte into its neighbour.
        colour += 0x00101000u;
    }
    writeTone(root + "/sound/start.wav", 100, false);
    writeTone(root + "/sound/lrpd_menu.ogg", 400, true);
}

void writeConfigData(const std::string& root)
{
    const std::string image = root + "/image/";
    writePicture(image + "config.ksf", drawShadedPicture(800, 600, 0xFF302020u, 0xFF806040u));
    for (const char* row : {"screen", "level", "bgm", "se", "key", "default", "return"}) {
        writePicture(image + "config_" + row + ".kte", drawTwoStatePicture(160, 40, 0xFF405060u, 0xFFE0A020u));
    }
    writePicture(image + "config_window.kte", drawTwoStatePicture(120, 30, 0xFF404040u, 0xFF20C0E0u));
    writePicture(image + "config_full.kte", drawTwoStatePicture(120, 30, 0xFF404040u, 0xFF20C0E0u));
    for (const char* level : {"1geki", "easy", "normal", "hard", "nightmare"}) {
        writePicture(image + "config_level_" + level + ".kte", drawTwoStatePicture(110, 30, 0xFF504040u, 0xFFE04060u));
    }
    for (const char* key : {"zan", "fly", "skill", "soak", "help", "liberate", "pause"}) {
        writePicture(image + "config_key_" + key + ".kte", drawTwoStatePicture(150, 36, 0xFF404860u, 0xFF60E060u));
    }
    writePicture(image + "config_key_sub.kte", drawMarkedPicture(300, 60, 0xFF605080u));
    writePicture(image + "config_decision_key_label.kte", drawMarkedPicture(200, 24, 0xFF806030u));
    writePicture(image + "config_volume_bar.kte", drawMarkedPicture(400, 12, 0xFF808080u));
    writePicture(image + "config_volume_bar_icon.kte", drawMarkedPicture(24, 24, 0xFFE0E0E0u));
    // Same path and tone as in writeMenuData, so for one root the order of the two calls does not
    // matter.
    writeTone(root + "/sound/start.wav", 100, false);
}

}  // namespace morva::datagen
