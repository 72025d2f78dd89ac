#pragma once
#include "platform/input/SnapshotInput.h"

#include <deque>
#include <map>
#include <set>
#include <vector>

namespace platform::headless {

// One pump's worth of scripted input.
struct InputFrame {
    KeyboardState keys;
    std::map<int, PadState> pads;  // pads not named here are idle
    std::set<int> unplugged;       // attached pads that are gone in this frame
    bool focus = true;
    // The first call of each kind in this frame answers this instead of
    // asking the device (a lost device, a failed read).
    std::map<InputCall, InputResult> answers;
};

struct InputRecord {
    int frame;  // pumps before the call
    InputCall call;
    InputResult result;
};

// Input for tests: the pads attached at start-up, a script of frames taken one
// per pump, failures at any device call, and a record of every call.
class HeadlessInput : public SnapshotInput {
public:
    void attachPads(int count) { padCount_ = count; }
    void script(const InputFrame& frame) { frames_.push_back(frame); }
    void script(const std::vector<InputFrame>& frames) { frames_.insert(frames_.end(), frames.begin(), frames.end()); }
    // Every such call answers `result` from now on.
    void fail(InputCall call, InputResult result = InputResult::Failed) { failures_[call] = result; }
    // The next such call (whatever the frame) answers `result`; several queue.
    void failOnce(InputCall call, InputResult result = InputResult::Failed) { once_[call].push_back(result); }
    void clearFailures()
    {
        failures_.clear();
        once_.clear();
    }

    // Takes the next scripted frame (nothing held and focused once the script
    // has run out), then samples it.
    void refresh() override;

    int frame() const { return frame_; }
    const std::vector<InputRecord>& records() const { return records_; }
    void clearRecords() { records_.clear(); }
    std::vector<InputCall> calls() const;
    const std::set<int>& openPads() const { return open_; }
    bool systemOpen() const { return systemOpen_; }

protected:
    bool openSystem() override;
    void closeSystem() override;
    int countPads() override { return padCount_; }
    bool openPadDevice(int index) override;
    void closePadDevice(int index) override { open_.erase(index); }
    bool padAttached(int index) override;
    InputSample sample() override;
    InputResult inject(InputCall call) override;
    void record(InputCall call, InputResult result) override;

private:
    int padCount_ = 0;
    int frame_ = 0;
    bool systemOpen_ = false;
    std::deque<InputFrame> frames_;
    InputFrame current_;
    std::map<InputCall, InputResult> failures_;
    std::map<InputCall, std::deque<InputResult>> once_;
    std::set<int> open_;
    std::vector<InputRecord> records_;
};

}  // namespace platform::headless
