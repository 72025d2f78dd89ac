#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct _SDL_Joystick;

namespace platform::sdl {

// A pad for tests that drive the game from outside its process: with
// MORVA_TEST_PAD naming a file, SDL gets a virtual joystick (two axes, ten
// buttons) before the game counts its pads, and each sample first applies
// the lines appended to the file since the last one:
//     button N 0|1      axis N VALUE (-32768 .. 32767)
// Unknown or cut lines are ignored. Without the variable there is no pad.
class VirtualPadFeed {
public:
    static constexpr const char* ENVIRONMENT_NAME = "MORVA_TEST_PAD";

    // Null when the variable is unset or SDL cannot make the joystick; the
    // joystick subsystem must be initialised.
    static std::unique_ptr<VirtualPadFeed> fromEnvironment();

    VirtualPadFeed(int deviceIndex, std::string path);
    ~VirtualPadFeed();
    VirtualPadFeed(const VirtualPadFeed&) = delete;
    VirtualPadFeed& operator=(const VirtualPadFeed&) = delete;

    // Reads the new whole lines and hands them to SDL's joystick state.
    void apply();

private:
    void applyLine(const std::string& line);

    int deviceIndex_;
    std::string path_;
    std::uintmax_t offset_ = 0;
    _SDL_Joystick* joystick_ = nullptr;
};

}  // namespace platform::sdl
