/*
 * Gives the sound tests their common ground: a scratch folder as the working directory, a sound
 * manager set up on first use, and short ways to read what was shown and mixed. Tests write their
 * files under relative names, ask manager() for sounds, let time pass, then compare boxes() or the
 * recorded output with what they expect.
 */
#pragma once
#include "classlib/sound/SoundManager.h"
#include "classlib/util/KString.h"
#include "platform/core/Thread.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/SoundData.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace morva::test {

using Box = std::pair<std::string, std::string>;

// A headless test in a scratch working folder, with a sound manager whose
// devices are set up.
class SoundTest : public HeadlessTest {
protected:
    SoundTest()
    {
        // The process id keeps test runs side by side apart. The name of a parameterised test
        // contains a slash, so the path can be more than one level deep and needs
        // create_directories().
        root_ = std::filesystem::temp_directory_path() /
                ("morva-sound-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(root_);
    }
    ~SoundTest() override
    {
        // The manager goes first, so that its sounds are let go while their folder still exists;
        // then the process leaves the folder, and only then is it removed.
        manager_.reset();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(root_);
    }

    // Created on the first call and not in the constructor, so a test can arm a failure or write
    // files beforehand. A failed createAudio() marks the test as failed but still returns the
    // manager.
    kolt::sound::SoundManager& manager()
    {
        if (!manager_) {
            manager_ = std::make_unique<kolt::sound::SoundManager>();
            EXPECT_TRUE(manager_->createAudio(nullptr));
        }
        return *manager_;
    }
    platform::headless::HeadlessAudio& recorder() { return headless().audioRecorder(); }

    // Caption and text of each recorded box, oldest first, as UTF-8 so they compare with plain
    // string literals.
    std::vector<Box> boxes()
    {
        std::vector<Box> out;
        for (auto& r : headless().boxRecorder().records()) {
            out.emplace_back(kolt::KString(r.request.caption).toUtf8(), kolt::KString(r.request.text).toUtf8());
        }
        return out;
    }
    void clearBoxes() { headless().boxRecorder().clear(); }

    // The left channel of everything mixed since capture began.
    std::vector<int16_t> leftOutput()
    {
        auto out = recorder().output();
        // The output is interleaved stereo, left sample first, so frame i has its left sample at
        // index 2i.
        std::vector<int16_t> left(out.size() / 2);
        for (size_t i = 0; i < left.size(); ++i) {
            left[i] = out[2 * i];
        }
        return left;
    }

    static std::vector<int16_t> mono(const std::vector<int16_t>& stereo)
    {
        std::vector<int16_t> left(stereo.size() / 2);
        for (size_t i = 0; i < left.size(); ++i) {
            left[i] = stereo[2 * i];
        }
        return left;
    }

    // A 16-bit WAV file of the signal.
    void writeWav(const std::string& path, const std::vector<int16_t>& samples, uint16_t channels)
    {
        WavLayout layout;
        layout.channels = channels;
        writeFile(path, makeWav(layout, toBytes(samples)));
    }

    std::filesystem::path root_;
    std::filesystem::path previous_;
    std::unique_ptr<kolt::sound::SoundManager> manager_;
};

// Where the first difference between what was mixed and what was expected
// lies (-1: none), so a failure says where the stream went wrong.
inline long firstDifference(const std::vector<int16_t>& actual, const std::vector<int16_t>& expected, size_t from = 0)
{
    // The index returned counts within expected, not within actual: with from at 100 and a
    // mismatch at actual[103] the result is 3. Output that ends too early counts as a difference,
    // while samples beyond the expected ones are ignored, so silence after the end needs a check
    // of its own.
    for (size_t i = 0; i < expected.size(); ++i) {
        if (from + i >= actual.size() || actual[from + i] != expected[i]) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

}  // namespace morva::test
