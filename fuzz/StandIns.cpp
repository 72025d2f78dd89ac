/*
 * Walks the data generator's picture and sound lists, keeps the entries whose path starts with a
 * wanted prefix, and hands the fuzz world a cheap file for each. The bytes are made before the
 * world checks for the file, so a second call pays for the encoding again but leaves what is there
 * untouched. Nothing is kept here between calls.
 */
#include "fuzz/StandIns.h"

#include "fuzz/ContainerInput.h"
#include "fuzz/FuzzSupport.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/Pictures.h"
#include "tools/datagen/SoundWriters.h"

#include <string>

namespace morva::fuzz {

namespace {

constexpr int32_t STAND_IN_SIZE = 16;

// Compares text, not folders: "image/talk_area" also takes "image/talk_area.kte". An empty list
// wants nothing.
bool wanted(std::string_view path, std::initializer_list<std::string_view> prefixes)
{
    for (std::string_view prefix : prefixes) {
        if (path.substr(0, prefix.size()) == prefix) {
            return true;
        }
    }
    return false;
}

bool endsWith(std::string_view path, std::string_view suffix)
{
    return path.size() >= suffix.size() && path.substr(path.size() - suffix.size()) == suffix;
}

// Pictures cut into cells keep their size, so that the loaders find their
// cells; every other one is small.
std::vector<uint8_t> standInPicture(const datagen::PictureEntry& picture)
{
    const bool cut = picture.cut != datagen::Cut::Single && picture.cut != datagen::Cut::AutoSingle &&
                     picture.cut != datagen::Cut::Surface;
    const int32_t width = cut ? picture.width : STAND_IN_SIZE;
    const int32_t height = cut ? picture.height : STAND_IN_SIZE;
    const std::string bmp = datagen::encodeBmp(datagen::drawLogo(width, height));
    // Only these two endings get the container; another path gets plain BMP bytes, whatever its
    // own ending says.
    if (!endsWith(picture.path, ".kte") && !endsWith(picture.path, ".ksf")) {
        return {bmp.begin(), bmp.end()};
    }
    return pictureContainer(bmp, width, height);
}

std::vector<uint8_t> standInSound(const datagen::SoundEntry& sound)
{
    // The length and rate of each sound are fixed here; the entry gives only its kind.
    switch (sound.kind) {
    case datagen::SoundKind::Midi: return datagen::encodeMidi(400, 240);
    case datagen::SoundKind::OggMusic: return datagen::encodeOggVorbis(datagen::tone(60, 8000, 1, 440), 1, 8000);
    default: return datagen::encodeWav(datagen::tone(30, 8000, 1, 440), 1, 8000, 16);
    }
}

}  // namespace

void provideStandIns(FuzzWorld& world, std::initializer_list<std::string_view> prefixes)
{
    for (const auto& picture : datagen::manifestPictures()) {
        if (wanted(picture.path, prefixes)) {
            world.provideFile(std::string(picture.path), standInPicture(picture));
        }
    }
    for (const auto& sound : datagen::manifestSounds()) {
        if (wanted(sound.path, prefixes)) {
            world.provideFile(std::string(sound.path), standInSound(sound));
        }
    }
}

}  // namespace morva::fuzz
