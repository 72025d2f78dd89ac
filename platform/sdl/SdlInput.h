#pragma once
#include "platform/input/SnapshotInput.h"

#include <map>
#include <memory>

struct _SDL_Joystick;

namespace platform::sdl {

class VirtualPadFeed;

// The keyboard and pads through SDL: keys by scancode from SDL's keyboard
// state, pads by SDL's own joystick numbering (axis 0 is x, axis 1 is y,
// buttons 0..9). SDL keeps both current while the pump drains its events;
// refresh, which the pump calls after draining them, takes the snapshot.
// A test that drives the game from outside can add a pad through
// VirtualPadFeed.
class SdlInput : public SnapshotInput {
public:
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The scancode that gives a key.
    static int scancodeOf(Key key);

protected:
    bool openSystem() override;
    void closeSystem() override;
    int countPads() override;
    bool openPadDevice(int index) override;
    void closePadDevice(int index) override;
    bool padAttached(int index) override;
    InputSample sample() override;

private:
    bool joysticks_ = false;
    std::map<int, _SDL_Joystick*> pads_;
    std::unique_ptr<VirtualPadFeed> feed_;
};

}  // namespace platform::sdl
