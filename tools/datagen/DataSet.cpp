/*
 * Turns the manifest's tables of sounds, pictures and data files into files on disk, one job per
 * wanted path. generateDataSet checks the layouts if a room is wanted, picks the lettering, queues
 * the jobs and makes their folders, all on the calling thread, and then hands the queue to runAll.
 * Each job builds its file's bytes in memory and passes them to writeDataFile. Jobs refer to the
 * root, the lettering and the manifest entries without copying them, so these have to outlive
 * runAll.
 */
#include "tools/datagen/DataSet.h"

#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/security/DataFileKey.h"
#include "platform/core/TextCodec.h"
#include "tools/datagen/DataFiles.h"
#include "tools/datagen/DataSetArt.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/GeneratorError.h"
#include "tools/datagen/LayoutCheck.h"
#include "tools/datagen/Lettering.h"
#include "tools/datagen/MapFile.h"
#include "tools/datagen/Music.h"
#include "tools/datagen/StageLayouts.h"
#include "tools/datagen/StageList.h"
#include "tools/datagen/StageTexts.h"
#include "tools/datagen/StoryScriptCheck.h"
#include "tools/datagen/StoryScripts.h"
#include "tools/datagen/SoundWriters.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

namespace morva::datagen {

namespace {

namespace fs = std::filesystem;

// Appends the low `bytes` bytes of the value, lowest first, so put(out, 0x1234, 2) adds 34 12
// whatever the machine's byte order. `bytes` may be at most 4, the width of the value.
void put(std::string& out, uint32_t value, int bytes)
{
    for (int b = 0; b < bytes; ++b) {
        out.push_back(static_cast<char>(value >> (8 * b) & 0xFF));
    }
}

// An uncompressed 32-bit TGA, rows top down: the container compresses it
// once, where a PNG inside would be deflated twice.
std::string encodeTga(const platform::gfx::Image& image)
{
    // The header's fields add up to 18 bytes, so a 2 by 2 picture takes 18 + 4 * 4 = 34. Changing
    // a field's width would shift the pixels.
    std::string out;
    out.reserve(18 + image.pixels.size() * 4);
    put(out, 0, 2);       // no id, no colour map
    put(out, 2, 1);       // true colour, uncompressed
    put(out, 0, 4);       // colour map fields
    put(out, 0, 1);
    put(out, 0, 4);       // origin
    put(out, static_cast<uint32_t>(image.width), 2);
    put(out, static_cast<uint32_t>(image.height), 2);
    put(out, 32, 1);
    put(out, 0x28, 1);    // 8 alpha bits, top-down rows
    for (uint32_t pixel : image.pixels) {
        put(out, pixel, 4);  // B, G, R, A
    }
    return out;
}

// The container holding the picture with its own size in the header. The
// flat drawings deflate well at a fast level.
std::string encodeContainer(const platform::gfx::Image& image)
{
    const std::string file = encodeTga(image);
    // compressBound gives the worst case; compress2 then lowers `size` to the length really used,
    // and the resize below drops the rest before scrambling.
    uLongf size = ::compressBound(static_cast<uLong>(file.size()));
    std::vector<uint8_t> body(size);
    if (::compress2(body.data(), &size, reinterpret_cast<const Bytef*>(file.data()), static_cast<uLong>(file.size()),
                    Z_BEST_SPEED) != Z_OK) {
        throw GeneratorError("zlib could not compress a picture");
    }
    body.resize(size);
    // Only the deflated bytes are scrambled. The header fields are written plain, the last one
    // being the uncompressed length of the TGA.
    kolt::dxt::material::ImageContainer::scramble(body, kolt::security::DATA_FILE_KEY);
    std::string out;
    out.reserve(kolt::dxt::material::ImageContainer::HEADER_SIZE + body.size());
    put(out, 0, 4);
    put(out, 0, 1);
    put(out, static_cast<uint32_t>(image.width), 4);
    put(out, static_cast<uint32_t>(image.height), 4);
    put(out, static_cast<uint32_t>(file.size()), 4);
    out.append(reinterpret_cast<const char*>(body.data()), body.size());
    return out;
}

// Borrows the bytes without copying. The callers pass a temporary, which lives until the
// writeDataFile call around it returns; a view kept longer would dangle.
std::string_view asText(const std::vector<uint8_t>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The effects' tones peak here: about the level of the noise bursts and of
// the music (tools/datagen/Music.h), with room above for several at once.
constexpr double EFFECT_AMPLITUDE = 6000.0;

// A path gets the same pitch on each run, from 220 to 879 Hz: "a" hashes to 97 and gives 317, "ab"
// hashes to 97 * 31 + 98 = 3105 and gives 220 + 465 = 685.
uint32_t pitchOf(std::string_view path)
{
    uint32_t hash = 0;
    for (char c : path) {
        hash = hash * 31 + static_cast<uint8_t>(c);
    }
    return 220 + hash % 660;
}

// A burst of noise that dies away: a slash or a blow.
std::vector<int16_t> noiseBurst(uint32_t milliseconds, uint32_t rate, uint32_t seed)
{
    // Multiplied in 64 bits, since at 22050 Hz the product passes 32 bits after about 194 seconds.
    // 200 ms give 4410 frames; 0 ms give none, and the loop that divides by `frames` does not run.
    const size_t frames = static_cast<size_t>(uint64_t{milliseconds} * rate / 1000);
    std::vector<int16_t> out(frames);
    uint32_t state = seed | 1;
    for (size_t i = 0; i < frames; ++i) {
        state = state * 1664525u + 1013904223u;
        const double level = std::pow(1.0 - static_cast<double>(i) / static_cast<double>(frames), 2.0);
        // The upper 16 bits, centred on zero and cut to a third, stay within about 10900 either
        // way; halfway through, the level is 0.25 and the limit about 2700.
        out[i] = static_cast<int16_t>(static_cast<int32_t>(state >> 16) - 32768) / 3 * level;
    }
    return out;
}

void writeSound(const fs::path& root, const SoundEntry& entry)
{
    const std::string path = (root / entry.path).string();
    const uint32_t hertz = pitchOf(entry.path);
    switch (entry.kind) {
    case SoundKind::Effect:
        // The path, not the manifest's kind, tells a blow from a tone here; for a blow, `hertz`
        // only seeds the noise.
        if (entry.path.find("zan") != std::string_view::npos || entry.path.find("dageki") != std::string_view::npos) {
            writeDataFile(path, asText(encodeWav(noiseBurst(entry.milliseconds, 22050, hertz), 1, 22050, 16)));
        } else {
            writeDataFile(path, asText(encodeWav(tone(entry.milliseconds, 22050, 1, hertz, EFFECT_AMPLITUDE), 1, 22050, 16)));
        }
        break;
    case SoundKind::StreamedWave: {
        const std::vector<int16_t> mono = renderPhrase(phraseFor(entry.path, entry.milliseconds), 22050);
        std::vector<int16_t> stereo;
        stereo.reserve(mono.size() * 2);
        for (int16_t sample : mono) {
            stereo.insert(stereo.end(), {sample, sample});
        }
        writeDataFile(path, asText(encodeWav(stereo, 2, 22050, 16)));
        break;
    }
    case SoundKind::OggMusic:
        writeDataFile(path, asText(encodeOggVorbis(renderPhrase(phraseFor(entry.path, entry.milliseconds), 22050), 1, 22050)));
        break;
    case SoundKind::Midi:
        writeDataFile(path, asText(encodePhraseMidi(phraseFor(entry.path, entry.milliseconds))));
        break;
    }
}

// For files that need a plan: a missing one stops the run, where planWithFile's callers write an
// empty file instead.
const StagePlan& planOf(std::string_view listPath)
{
    const StagePlan* plan = findStagePlan(listPath);
    if (plan == nullptr) {
        throw GeneratorError("no stage plan writes " + std::string(listPath));
    }
    return *plan;
}

// The plan whose board (or talk) file the path is; null for the files no
// stage fills (they hold nothing).
const StagePlan* planWithFile(std::string_view path, bool talk)
{
    for (const StagePlan& plan : stagePlans()) {
        if ((talk ? plan.talkPath : plan.boardPath) == path) {
            return &plan;
        }
    }
    return nullptr;
}

std::vector<std::u16string> stageListLines(const StagePlan& plan)
{
    std::vector<std::u16string> lines;
    for (size_t i = 0; i < plan.rooms.size(); ++i) {
        lines.push_back(platform::fromUtf8(plan.roomPath(i)));
    }
    return lines;
}

void writeData(const fs::path& root, const DataEntry& entry)
{
    const std::string path = (root / entry.path).string();
    switch (entry.writer) {
    case Writer::Script:
        // The check comes before the write, so a script with a problem leaves an existing file as
        // it was. Only the first problem is reported.
        if (const std::vector<std::string> problems = storyScriptProblems(entry.path); !problems.empty()) {
            throw GeneratorError(std::string(entry.path) + ": " + problems.front());
        }
        writeDataFile(path, encodeScript(storyScript(entry.path)));
        break;
    case Writer::StageList:
        writeDataFile(path, encodeStageList(stageListLines(planOf(entry.path)), true));
        break;
    case Writer::Map:
        // A map's `detail` holds the path of its stage list, which is the key to the plan; `room`
        // picks the room within that plan.
        writeDataFile(path, encodeRoom(planOf(entry.detail), static_cast<size_t>(entry.room)));
        break;
    case Writer::Board:
        if (const StagePlan* plan = planWithFile(entry.path, false)) {
            writeDataFile(path, encodeRecordLines(boardFileLines(plan->boards)));
        } else {
            writeDataFile(path, {});
        }
        break;
    case Writer::Talk:
        if (const StagePlan* plan = planWithFile(entry.path, true)) {
            writeDataFile(path, encodeRecordLines(talkFileLines(plan->talks)));
        } else {
            writeDataFile(path, {});
        }
        break;
    }
}

// Runs the jobs on `threads` threads, the caller's being one of them: 1 starts no new thread, 4
// starts three. It returns after the workers have finished, and rethrows the first failure caught.
void runAll(const std::vector<std::function<void()>>& jobs, unsigned threads)
{
    std::atomic<size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto work = [&] {
        // next++ hands out an index once, so no two threads run the same job. The counter may run
        // past the end, hence the test against the size.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure) {
                    failure = std::current_exception();
                }
                // Moving the counter to the end keeps further jobs from being taken; those already
                // running finish.
                next = jobs.size();
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t) {
        workers.emplace_back(work);
    }
    work();
    // The workers use this function's locals by reference, so they are joined before a failure is
    // thrown on.
    for (std::thread& worker : workers) {
        worker.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace

size_t generateDataSet(const std::string& rootName, const DataSetOptions& options)
{
    const fs::path root = rootName;
    const auto wanted = [&](std::string_view path) { return !options.only || options.only(path); };
    // No room is written that would mislead a player.
    if (std::any_of(manifestData().begin(), manifestData().end(),
                    [&](const DataEntry& entry) { return entry.writer == Writer::Map && wanted(entry.path); })) {
        checkStageLayouts();
    }
    std::unique_ptr<Lettering> lettering;
    if (options.systemFont) {
        lettering = FontLettering::open();
    }
    if (!lettering) {
        lettering = std::make_unique<PixelLettering>();
    }

    std::vector<std::function<void()>> jobs;
    std::set<fs::path> folders;
    const auto plan = [&](std::string_view path, std::function<void()> job) {
        if (wanted(path)) {
            folders.insert((root / path).parent_path());
            jobs.push_back(std::move(job));
        }
    };
    // The largest pictures first, so the workers end together.
    std::vector<const PictureEntry*> pictures;
    for (const PictureEntry& entry : manifestPictures()) {
        pictures.push_back(&entry);
    }
    std::stable_sort(pictures.begin(), pictures.end(), [](const PictureEntry* a, const PictureEntry* b) {
        // The area is computed in 64 bits so that a large product cannot overflow; equal areas
        // keep the manifest's order.
        return int64_t{a->width} * a->height > int64_t{b->width} * b->height;
    });
    for (const SoundEntry& entry : manifestSounds()) {
        plan(entry.path, [&root, &entry] { writeSound(root, entry); });
    }
    for (const PictureEntry* entry : pictures) {
        plan(entry->path, [&root, entry, &lettering] {
            writeDataFile((root / entry->path).string(), encodeContainer(drawPicture(*entry, *lettering)));
        });
    }
    for (const DataEntry& entry : manifestData()) {
        plan(entry.path, [&root, &entry] { writeData(root, entry); });
    }
    // Made on one thread before the workers start, and once per folder, since the set has merged
    // the duplicates. A filter that accepts nothing makes no folder.
    for (const fs::path& folder : folders) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            throw GeneratorError("cannot make the folder " + folder.string() + ": " + error.message());
        }
    }
    // hardware_concurrency may return 0 when it cannot tell, hence the lower limit of 1.
    const unsigned threads = options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    runAll(jobs, threads);
    return jobs.size();
}

}  // namespace morva::datagen
