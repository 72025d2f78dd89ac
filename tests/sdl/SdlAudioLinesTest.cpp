#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using platform::sdl::SdlAudio;

// On a machine without a sound card libasound reports each step of its
// search for a device; the player is told once, in the game's words.
TEST(SdlAudioLines, TheAlsaDriversSearchWritesNothingOfItsOwn)
{
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    {
        SdlAudio audio(SdlAudio::Options{"/nonexistent/none.sf2"});
        audio.hasDevice();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv("SDL_AUDIODRIVER");
    std::istringstream lines(err);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_EQ(line.rfind("morva: ", 0), 0u) << "not the game's line: " << line;
    }
}

}  // namespace
