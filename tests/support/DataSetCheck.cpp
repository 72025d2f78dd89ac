/*
 * Reads the files a data set manifest lists back through the game's own readers and compares them
 * with what the manifest and the generator's plans say. checkDataSet registers the keys first,
 * then makes four passes: paths on disk, pictures, sounds and data files. Only the first pass uses
 * the root folder; the others open the manifest's relative paths from the working folder. Each
 * entry's check sets a trace with its path, so a failure inside it names the file, and a fatal
 * assertion ends the check of that entry alone.
 */
#include "tests/support/DataSetCheck.h"

#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/Exception.h"
#include "classlib/io/ByteFileReader.h"
#include "classlib/security/DataFileKey.h"
#include "classlib/security/PasswordStore.h"
#include "classlib/sound/OggFile.h"
#include "classlib/sound/WaveFile.h"
#include "platform/audio/MidiSong.h"
#include "tests/support/Text.h"
#include "tools/datagen/DataSet.h"
#include "tools/datagen/DataSetArt.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/StageLayouts.h"
#include "tools/datagen/StoryScripts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace morva::test {

namespace {

namespace fs = std::filesystem;
using kolt::KString;
using namespace morva::datagen;

KString pathText(std::string_view path)
{
    return KString::fromUtf8(std::string(path));
}

// Each step of the path is found by its exact name in its folder's listing,
// so a file that only a case-blind lookup would find fails.
bool existsWithExactCase(const fs::path& root, std::string_view path)
{
    fs::path folder = root;
    for (const fs::path& step : fs::path(std::string(path))) {
        bool found = false;
        // With an error code a folder that cannot be opened gives an empty listing instead of an
        // exception, so the step counts as not found.
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            found = found || entry.path().filename() == step;
        }
        if (!found) {
            return false;
        }
        folder /= step;
    }
    return true;
}

// The cuts that are loaded with a cell size and whose frame count is checked.
bool isSheet(Cut cut)
{
    return cut == Cut::Sheet || cut == Cut::AutoSheet || cut == Cut::Cells;
}

// A surface is only decoded and measured. Any other picture is decoded once for its pixels and
// then loaded again as a texture, through the reader that fits its cut.
void checkPicture(const PictureEntry& entry, platform::gfx::Device& device)
{
    SCOPED_TRACE(std::string(entry.path));
    const KString path = pathText(entry.path);
    const int32_t key = kolt::security::DATA_FILE_KEY;
    if (entry.cut == Cut::Surface) {
        const platform::gfx::Image picture = kolt::dxt::material::ImageContainer::readSurfacePicture(path, key);
        EXPECT_EQ(picture.width, entry.width);
        EXPECT_EQ(picture.height, entry.height);
        return;
    }
    const platform::gfx::Image picture = kolt::dxt::material::ImageContainer::readTexturePicture(path, key);
    // The sizes are asserted, not just expected, because the cell comparison below works out pixel
    // positions from the entry's numbers and would reach outside a smaller picture.
    ASSERT_EQ(picture.width, entry.width);
    ASSERT_EQ(picture.height, entry.height);
    if (entry.cut == Cut::AutoSingle || entry.cut == Cut::AutoSheet) {
        EXPECT_EQ(picture.at(0, 0), SEE_THROUGH_COLOUR);
    }
    kolt::dxt::material::Texture texture;
    if (isSheet(entry.cut)) {
        if (entry.cut == Cut::Cells) {
            ASSERT_TRUE(texture.readCells(path, &device, entry.cellWidth, entry.cellHeight));
        } else if (entry.cut == Cut::AutoSheet) {
            ASSERT_TRUE(texture.readAutoSeeThrough(path, &device, entry.cellWidth, entry.cellHeight, entry.frames));
        } else {
            ASSERT_TRUE(texture.readAnimation(path, &device, entry.cellWidth, entry.cellHeight, entry.frames));
        }
        EXPECT_EQ(texture.getFrameCount(), entry.frames);
        if (entry.frames > 1) {
            // The cells differ, so the animation shows movement.
            bool differs = false;
            // The picture has to be at least one cell wide, as the next lines divide by this
            // count.
            const int32_t columns = entry.width / entry.cellWidth;
            for (int32_t y = 0; y < entry.cellHeight && !differs; ++y) {
                for (int32_t x = 0; x < entry.cellWidth && !differs; ++x) {
                    // Finds the second cell in reading order: with 4 columns it is column 1, row 0
                    // (1 % 4 and 1 / 4), with a single column it is column 0, row 1. Both loops
                    // stop at the first pixel that differs.
                    differs = picture.at(x, y) != picture.at(x + (1 % columns) * entry.cellWidth,
                                                             y + (1 / columns) * entry.cellHeight);
                }
            }
            EXPECT_TRUE(differs) << "the first two cells are the same";
        }
    } else if (entry.cut == Cut::AutoSingle) {
        ASSERT_TRUE(texture.readAutoSeeThrough(path, &device));
    } else {
        ASSERT_TRUE(texture.read(path, &device));
        if (entry.cut == Cut::TwoStateV || entry.cut == Cut::TwoStateH) {
            // The two states share the height (V) or the width (H) equally, so that length must be
            // even.
            EXPECT_EQ(entry.cut == Cut::TwoStateV ? entry.height % 2 : entry.width % 2, 0);
        }
    }
}

void checkSound(const SoundEntry& entry)
{
    SCOPED_TRACE(std::string(entry.path));
    const KString path = pathText(entry.path);
    switch (entry.kind) {
    case SoundKind::Effect:
    case SoundKind::StreamedWave: {
        kolt::sound::WaveFile wave;
        ASSERT_TRUE(wave.open(path.c_str()));
        // Tag 1 is plain PCM, where the byte count gives the playing time directly.
        EXPECT_EQ(wave.getFormat().formatTag, 1);
        const auto& format = wave.getFormat();
        // Whole milliseconds, rounded down: 88200 bytes at 44100 bytes a second give 2000. The
        // product is taken in 64 bits so that a long sound does not overflow it.
        EXPECT_EQ(uint64_t{wave.getSize()} * 1000 / format.avgBytesPerSec, entry.milliseconds);
        break;
    }
    case SoundKind::OggMusic: {
        kolt::sound::OggFile ogg;
        ASSERT_TRUE(ogg.open(path.c_str()));
        const auto& format = ogg.getFormat();
        // The 2 is the bytes of a 16-bit sample: 176400 bytes of stereo at 44100 Hz are 176400 *
        // 1000 / (44100 * 2 * 2) = 1000 ms. A difference of up to 20 ms passes.
        EXPECT_NEAR(uint64_t{ogg.getSize()} * 1000.0 / (format.samplesPerSec * format.channels * 2),
                    entry.milliseconds, 20);
        break;
    }
    case SoundKind::Midi: {
        std::ifstream in(std::string(entry.path), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // At 1000 frames a second a frame number is a time in milliseconds, so the end frame can
        // be compared with the entry as it stands.
        const auto song = platform::audio::MidiSong::parse(bytes, 1000);
        ASSERT_TRUE(song);
        EXPECT_EQ(song->endFrame(), entry.milliseconds);
        break;
    }
    }
}

// Collects records until the reader returns no line. The key is set before the first read, as it
// applies to the strings read after it; files other than scripts are read with key 0.
std::vector<KString> recordLines(const KString& path, int32_t stringKey)
{
    kolt::io::ByteFileReader in(path);
    in.setStringKey(stringKey);
    std::vector<KString> lines;
    while (std::optional<KString> line = in.readLine()) {
        lines.push_back(*line);
    }
    return lines;
}

void checkData(const DataEntry& entry)
{
    SCOPED_TRACE(std::string(entry.path));
    const KString path = pathText(entry.path);
    switch (entry.writer) {
    case Writer::Script: {
        const std::vector<KString> lines = recordLines(path, kolt::security::PasswordStore::get("dat"));
        // Must be fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), KString(u"end"));
        std::vector<KString> expected;
        for (const std::u16string& line : storyScript(entry.path)) {
            expected.emplace_back(line);
        }
        EXPECT_EQ(lines, expected);
        break;
    }
    case Writer::StageList: {
        const StagePlan* plan = findStagePlan(entry.path);
        ASSERT_NE(plan, nullptr);
        std::vector<KString> expected;
        // The file has to list the plan's rooms in the plan's order, with nothing added or left
        // out.
        for (size_t i = 0; i < plan->rooms.size(); ++i) {
            expected.push_back(pathText(plan->roomPath(i)));
        }
        EXPECT_EQ(recordLines(path, 0), expected);
        break;
    }
    case Writer::Map:
        // Maps get a lower bound only, not a comparison of contents: more than 7 * 19 = 133
        // records in a .dat file, more than 7 * 19 * 25 * 2 = 6650 bytes in the other form.
        if (entry.path.ends_with(".dat")) {
            EXPECT_GT(recordLines(path, 0).size(), 7u * 19u);
        } else {
            EXPECT_GT(fs::file_size(fs::path(std::string(entry.path))), 7u * 19u * 25u * 2u);
        }
        break;
    case Writer::Board:
    case Writer::Talk: {
        bool filled = false;
        for (const StagePlan& plan : stagePlans()) {
            // A file that some stage plan names as its board or talk must hold records, and one
            // that no plan names must be empty, so a mix-up fails in both directions.
            filled = filled || (entry.writer == Writer::Board ? plan.boardPath : plan.talkPath) == entry.path;
        }
        EXPECT_EQ(recordLines(path, 0).empty(), !filled);
        break;
    }
    }
}

}  // namespace

size_t checkDataSet(const fs::path& root, platform::gfx::Device& device, const std::function<bool(std::string_view)>& only)
{
    // An empty function accepts every path.
    const auto wanted = [&](std::string_view path) { return !only || only(path); };
    // The keys the game registers at start-up, which the textures read with.
    kolt::security::registerDataFileKeys();
    size_t checked = 0;
    for (std::string_view path : manifestPaths()) {
        if (wanted(path)) {
            EXPECT_TRUE(existsWithExactCase(root, path)) << path;
            // Only this pass counts. The later passes look at the same files more closely and
            // leave the number alone, so a filter that matches nothing returns 0.
            ++checked;
        }
    }
    for (const PictureEntry& entry : manifestPictures()) {
        if (wanted(entry.path)) {
            // Turning a reader's exception into a failure lets the loop go on to the remaining
            // entries.
            try {
                checkPicture(entry, device);
            } catch (const kolt::excp::Exception& error) {
                ADD_FAILURE() << entry.path << ": " << error.getMessage().toUtf8();
            }
        }
    }
    for (const SoundEntry& entry : manifestSounds()) {
        if (wanted(entry.path)) {
            checkSound(entry);
        }
    }
    for (const DataEntry& entry : manifestData()) {
        if (wanted(entry.path)) {
            try {
                checkData(entry);
            } catch (const kolt::excp::Exception& error) {
                ADD_FAILURE() << entry.path << ": " << error.getMessage().toUtf8();
            }
        }
    }
    return checked;
}

}  // namespace morva::test
