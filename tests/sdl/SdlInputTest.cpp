/*
 * Checks the SDL input layer in three ways: the table from game keys to scancodes, the devices
 * opened with no window, and a virtual pad fed from a text file. The device tests share one order:
 * open the devices from an SdlInput, acquire one, refresh the input, then read. The devices are
 * let go before the SdlInput that opened them. Where open() gives nothing, the test is skipped
 * rather than failed.
 */
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/VirtualPadFeed.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

using platform::InputResult;
using platform::Key;
using platform::sdl::SdlInput;

namespace {

TEST(SdlInput, EveryKeyHasItsOwnScancodeAndReturnIsNotTheKeypadsEnter)
{
    // A set drops duplicates, so its size equals the key count only if no two keys share a
    // scancode.
    std::set<int> scancodes;
    for (int k = 0; k < platform::kKeyCount; ++k) {
        int scancode = SdlInput::scancodeOf(static_cast<Key>(k));
        EXPECT_NE(scancode, SDL_SCANCODE_UNKNOWN) << k;
        scancodes.insert(scancode);
    }
    EXPECT_EQ(scancodes.size(), static_cast<size_t>(platform::kKeyCount));
    EXPECT_EQ(scancodes.count(SDL_SCANCODE_KP_ENTER), 0u);
    EXPECT_EQ(SdlInput::scancodeOf(Key::Keypad4), SDL_SCANCODE_KP_4);
    EXPECT_EQ(SdlInput::scancodeOf(Key::RightControl), SDL_SCANCODE_RCTRL);
}

// Without a window nothing is pressed; the devices still open and read.
TEST(SdlInput, OpensAndReadsWithoutAWindow)
{
    SdlInput input;
    auto devices = input.open();
    if (!devices) {
        GTEST_SKIP() << "SDL's joystick support cannot start here: " << SDL_GetError();
    }
    std::vector<int> pads;
    ASSERT_TRUE(devices->enumeratePads(pads));
    InputResult result = InputResult::Failed;
    auto keyboard = devices->openKeyboard(result);
    ASSERT_EQ(result, InputResult::Ok);
    ASSERT_EQ(keyboard->acquire(), InputResult::Ok);
    SDL_PumpEvents();
    input.refresh();
    platform::KeyboardState keys;
    EXPECT_EQ(keyboard->read(keys), InputResult::Ok);
    EXPECT_TRUE(keys.held.none());
    keyboard.reset();
    devices.reset();
}

// The test pad: attached before the pads are counted, fed from the lines
// appended to its file, a cut last line waiting for its end.
TEST(SdlInput, TheTestPadIsAttachedAndFollowsTheLinesOfItsFile)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("morva-test-pad-" + std::to_string(getpid()));
    std::ofstream(file, std::ios::trunc).flush();
    // Set before the SdlInput exists, so the path is in place whichever step looks it up.
    setenv(platform::sdl::VirtualPadFeed::ENVIRONMENT_NAME, file.c_str(), 1);
    {
        SdlInput input;
        auto devices = input.open();
        if (!devices) {
            unsetenv(platform::sdl::VirtualPadFeed::ENVIRONMENT_NAME);
            GTEST_SKIP() << "SDL's joystick support cannot start here: " << SDL_GetError();
        }
        std::vector<int> pads;
        ASSERT_TRUE(devices->enumeratePads(pads));
        ASSERT_EQ(pads.size(), 1u);
        auto pad = devices->openPad(pads[0]);
        ASSERT_NE(pad, nullptr);
        ASSERT_EQ(pad->acquire(), InputResult::Ok);
        // One refresh for each read, into a fresh state, so a button that stays down is remembered
        // by the pad and not by the test.
        const auto read = [&] {
            input.refresh();
            platform::PadState state;
            EXPECT_EQ(pad->poll(), InputResult::Ok);
            EXPECT_EQ(pad->read(state), InputResult::Ok);
            return state;
        };
        EXPECT_TRUE(read().buttons.none());
        // The stream is a temporary that closes at the end of the statement, so its text is in the
        // file before the next read. Button 12 adds no bit to the expected mask, which is 1 << 3 =
        // 8.
        std::ofstream(file, std::ios::app) << "button 3 1\naxis 1 32767\nbutton 12 1\naxis 0 -327";
        platform::PadState state = read();
        EXPECT_EQ(state.buttons.to_ulong(), 1ul << 3);
        EXPECT_EQ(state.y, platform::kPadAxisLimit);
        EXPECT_EQ(state.x, 0) << "the cut line waits";
        // Joined to the waiting "axis 0 -327", the 68 makes -32768, which reads as the negative
        // limit. The nonsense line changes nothing.
        std::ofstream(file, std::ios::app) << "68\nbutton 3 0\nnonsense\n";
        state = read();
        EXPECT_TRUE(state.buttons.none());
        EXPECT_EQ(state.x, -platform::kPadAxisLimit);
        pad.reset();
        devices.reset();
    }
    unsetenv(platform::sdl::VirtualPadFeed::ENVIRONMENT_NAME);
    std::filesystem::remove(file);
}

}  // namespace
