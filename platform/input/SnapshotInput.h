#pragma once
#include "platform/input/InputService.h"

#include <atomic>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>

namespace platform {

// The device calls whose failure the game handles; a back end can make any
// of them fail (the headless one on a test's request).
enum class InputCall {
    Open,
    EnumeratePads,
    OpenPad,
    PadFormat,
    PadCooperative,
    PadAxisRanges,
    PadAcquire,
    PadPoll,
    PadRead,
    OpenKeyboard,
    KeyboardFormat,
    KeyboardCooperative,
    KeyboardAcquire,
    KeyboardRead,
};

// What a back end reads from its devices at one pump.
struct InputSample {
    KeyboardState keys;
    // Every opened pad that is still attached, by index.
    std::map<int, PadState> pads;
};

// The input service both back ends share: devices with the acquisition rules
// of the game's input system, over one snapshot per pump. A back end only
// samples its devices; the focus rule, the box rule and the hiding of keys
// held when a box closes live here.
//
// Everything but setBoxOpen belongs to the main thread.
class SnapshotInput : public InputService {
public:
    SnapshotInput();
    ~SnapshotInput() override;

    std::unique_ptr<InputDevices> open() override;
    void refresh() override;
    void setFocus(bool focused) override;
    void setBoxOpen(bool open) override;

    bool focused() const { return focused_; }
    bool boxOpen() const { return boxOpen_.load(std::memory_order_acquire); }

protected:
    // Brings the back end's input up when the game opens the input system,
    // and down when the game is done with it.
    virtual bool openSystem() { return true; }
    virtual void closeSystem() {}
    // The pads attached now; negative when they cannot be listed.
    virtual int countPads() = 0;
    virtual bool openPadDevice(int index) = 0;
    virtual void closePadDevice(int index) = 0;
    virtual bool padAttached(int index) = 0;
    virtual InputSample sample() = 0;
    // The answer a call gets before the device is asked (Ok to go on); and
    // what it finally answered, for a back end that keeps a record.
    virtual InputResult inject(InputCall call)
    {
        (void)call;
        return InputResult::Ok;
    }
    virtual void record(InputCall call, InputResult result)
    {
        (void)call;
        (void)result;
    }

private:
    class Devices;
    class SharedDevice;
    class SharedKeyboard;
    class SharedPad;

    // A pad's four directions (bits 0..3) and ten buttons (bits 4..13).
    using PadHeld = std::bitset<4 + kPadButtonCount>;
    static PadHeld heldOf(const PadState& pad);

    InputResult finish(InputCall call, InputResult result);
    KeyboardState visibleKeys() const;
    // False when the pad is not attached any more.
    bool visiblePad(int index, PadState& state) const;

    bool focused_ = true;
    uint32_t focusLosses_ = 0;  // devices acquired before the latest loss are lost
    std::atomic<bool> boxOpen_{false};
    std::atomic<uint32_t> boxCloses_{0};
    uint32_t boxClosesSeen_ = 0;

    InputSample last_;     // as sampled at the last pump
    InputSample visible_;  // what the game sees of it
    KeyboardState keyMask_;
    std::map<int, PadHeld> padMask_;
};

}  // namespace platform
