#include "platform/sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

using platform::InputResult;
using platform::Key;
using platform::sdl::SdlInput;

namespace {

TEST(SdlInput, EveryKeyHasItsOwnScancodeAndReturnIsNotTheKeypadsEnter)
{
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

}  // namespace
