/*
 * Turns one raw sample per pump into the key and pad state the game may see, and hands out devices
 * that apply the acquisition rules to it. refresh takes the back end's sample, updates the masks
 * of what a closed box left held and builds visible_, which the devices' read methods copy out. A
 * device call asks inject first, which can fail it, and passes its final answer through finish to
 * be recorded. Devices keep a reference to the service and call it when destroyed, so they must go
 * first.
 */
#include "platform/input/SnapshotInput.h"

namespace platform {

namespace {

// How far an axis must lean before its direction counts as held; the same
// strict test the game applies.
constexpr int32_t kHeldLean = 500;

}  // namespace

// Acquisition as the game's input system has it: a device reads only while
// acquired, and a focus loss (or a lost read) takes that away. The first
// call after the loss answers InputLost, later ones NotAcquired.
class SnapshotInput::SharedDevice {
public:
    explicit SharedDevice(SnapshotInput& input) : input_(input) {}

protected:
    bool step(InputCall call)
    {
        return input_.finish(call, input_.inject(call)) == InputResult::Ok;
    }

    // A failure from inject is passed on unchanged; otherwise a missing focus or a false possible
    // gives Failed. A failed attempt leaves an earlier acquisition as it was.
    InputResult acquireNow(InputCall call, bool possible)
    {
        InputResult result = input_.inject(call);
        if (result == InputResult::Ok && (!input_.focused_ || !possible)) {
            result = InputResult::Failed;
        }
        if (result == InputResult::Ok) {
            acquired_ = true;
            // Ties the acquisition to the current count: a device acquired at count 2 is lost once
            // setFocus makes it 3, even if the focus is back before the next read.
            epoch_ = input_.focusLosses_;
        }
        return input_.finish(call, result);
    }

    // The answer of a call that needs the device acquired (and attached).
    InputResult checkAcquired(InputCall call, bool attached)
    {
        InputResult result = input_.inject(call);
        if (result == InputResult::Ok) {
            if (acquired_ && epoch_ == input_.focusLosses_ && attached) {
                return input_.finish(call, InputResult::Ok);
            }
            // acquired_ is still true when a loss is first noticed, hence InputLost; clearing it
            // below makes later calls answer NotAcquired until acquire succeeds.
            result = acquired_ ? InputResult::InputLost : InputResult::NotAcquired;
        }
        if (result == InputResult::InputLost) {
            acquired_ = false;
        }
        return input_.finish(call, result);
    }

    SnapshotInput& input_;
    bool acquired_ = false;

private:
    uint32_t epoch_ = 0;
};

class SnapshotInput::SharedKeyboard : public Keyboard, private SharedDevice {
public:
    explicit SharedKeyboard(SnapshotInput& input) : SharedDevice(input) {}

    bool setFormat() override { return step(InputCall::KeyboardFormat); }
    bool setCooperativeLevel() override { return step(InputCall::KeyboardCooperative); }
    InputResult acquire() override { return acquireNow(InputCall::KeyboardAcquire, true); }
    void unacquire() override { acquired_ = false; }

    InputResult read(KeyboardState& state) override
    {
        // Cleared first, so a failed read leaves no keys from an earlier one in the caller's
        // state.
        state = KeyboardState{};
        InputResult result = checkAcquired(InputCall::KeyboardRead, true);
        if (result == InputResult::Ok) {
            state = input_.visibleKeys();
        }
        return result;
    }
};

class SnapshotInput::SharedPad : public Pad, private SharedDevice {
public:
    SharedPad(SnapshotInput& input, int index) : SharedDevice(input), index_(index) {}
    ~SharedPad() override { input_.closePadDevice(index_); }

    bool setFormat() override { return step(InputCall::PadFormat); }
    bool setCooperativeLevel() override { return step(InputCall::PadCooperative); }
    bool setAxisRanges(int32_t limit) override
    {
        (void)limit;  // the back ends always give the game's range
        return step(InputCall::PadAxisRanges);
    }
    // Asks the back end directly, while poll and read go by the last snapshot: a pad missing from
    // that snapshot answers InputLost even right after a successful acquire.
    InputResult acquire() override { return acquireNow(InputCall::PadAcquire, input_.padAttached(index_)); }
    void unacquire() override { acquired_ = false; }
    InputResult poll() override { return checkAcquired(InputCall::PadPoll, attached()); }

    InputResult read(PadState& state) override
    {
        state = PadState{};
        InputResult result = checkAcquired(InputCall::PadRead, attached());
        if (result == InputResult::Ok) {
            input_.visiblePad(index_, state);
        }
        return result;
    }

private:
    // Attached as of the last pump.
    bool attached() const
    {
        PadState ignored;
        return input_.visiblePad(index_, ignored);
    }

    int index_;
};

class SnapshotInput::Devices : public InputDevices {
public:
    explicit Devices(SnapshotInput& input) : input_(input) {}
    ~Devices() override { input_.closeSystem(); }

    bool enumeratePads(std::vector<int>& pads) override
    {
        pads.clear();
        InputResult result = input_.inject(InputCall::EnumeratePads);
        int count = result == InputResult::Ok ? input_.countPads() : -1;
        if (count < 0) {
            input_.finish(InputCall::EnumeratePads, InputResult::Failed);
            return false;
        }
        // The indices are simply 0 to count - 1: two pads give 0 and 1, and no pads give an empty
        // list that still counts as success.
        for (int i = 0; i < count; ++i) {
            pads.push_back(i);
        }
        input_.finish(InputCall::EnumeratePads, InputResult::Ok);
        return true;
    }

    std::unique_ptr<Pad> openPad(int index) override
    {
        InputResult result = input_.inject(InputCall::OpenPad);
        // The back end is asked only when inject allows it; after a success, SharedPad's
        // destructor makes the matching close.
        if (result == InputResult::Ok && !input_.openPadDevice(index)) {
            result = InputResult::Failed;
        }
        if (input_.finish(InputCall::OpenPad, result) != InputResult::Ok) {
            return nullptr;
        }
        return std::make_unique<SharedPad>(input_, index);
    }

    std::unique_ptr<Keyboard> openKeyboard(InputResult& result) override
    {
        result = input_.finish(InputCall::OpenKeyboard, input_.inject(InputCall::OpenKeyboard));
        if (result != InputResult::Ok) {
            return nullptr;
        }
        return std::make_unique<SharedKeyboard>(input_);
    }

private:
    SnapshotInput& input_;
};

SnapshotInput::SnapshotInput() = default;
SnapshotInput::~SnapshotInput() = default;

std::unique_ptr<InputDevices> SnapshotInput::open()
{
    InputResult result = inject(InputCall::Open);
    if (result == InputResult::Ok && !openSystem()) {
        result = InputResult::Failed;
    }
    if (finish(InputCall::Open, result) != InputResult::Ok) {
        return nullptr;
    }
    return std::make_unique<Devices>(*this);
}

InputResult SnapshotInput::finish(InputCall call, InputResult result)
{
    record(call, result);
    return result;
}

// The comparison is strict: a lean of 500 leaves a direction unheld, 501 holds it.
SnapshotInput::PadHeld SnapshotInput::heldOf(const PadState& pad)
{
    PadHeld held;
    held[0] = pad.y < -kHeldLean;
    held[1] = pad.y > kHeldLean;
    held[2] = pad.x < -kHeldLean;
    held[3] = pad.x > kHeldLean;
    for (int i = 0; i < kPadButtonCount; ++i) {
        held[4 + i] = pad.buttons[i];
    }
    return held;
}

void SnapshotInput::refresh()
{
    InputSample raw = sample();

    // Whatever was held while a box was open stays hidden until released,
    // so the key that answered the box does not reach the game as well.
    uint32_t closes = boxCloses_.load(std::memory_order_acquire);
    // Compares a count rather than the open flag, so a box that opened and closed between two
    // pumps is still noticed.
    if (closes != boxClosesSeen_) {
        boxClosesSeen_ = closes;
        keyMask_.held |= last_.keys.held;
        for (const auto& [index, pad] : last_.pads) {
            padMask_[index] |= heldOf(pad);
        }
    }
    // From here the mask only shrinks: with Z hidden, the first sample without Z drops its bit,
    // and the next press of Z shows.
    keyMask_.held &= raw.keys.held;
    for (auto it = padMask_.begin(); it != padMask_.end();) {
        auto now = raw.pads.find(it->first);
        it->second &= now == raw.pads.end() ? PadHeld{} : heldOf(now->second);
        it = it->second.none() ? padMask_.erase(it) : std::next(it);
    }
    // Kept unmasked, because keys held under an open box are missing from visible_ and are needed
    // here when it closes.
    last_ = raw;

    visible_ = raw;
    bool silent = !focused_ || boxOpen();
    visible_.keys.held = silent ? std::bitset<kKeyCount>{} : raw.keys.held & ~keyMask_.held;
    for (auto& [index, pad] : visible_.pads) {
        // The entry stays, with a neutral state, because attached() looks for it to tell whether
        // the pad is still there.
        if (silent) {
            pad = PadState{};
            continue;
        }
        auto mask = padMask_.find(index);
        if (mask == padMask_.end()) {
            continue;
        }
        const PadHeld& hidden = mask->second;
        // Either hidden direction centres the whole axis. At y = -800 with bit 0 hidden the game
        // gets 0; a swing straight to 800 has already cleared bit 0 above, so it shows.
        if (hidden[0] || hidden[1]) {
            pad.y = 0;
        }
        if (hidden[2] || hidden[3]) {
            pad.x = 0;
        }
        for (int i = 0; i < kPadButtonCount; ++i) {
            if (hidden[4 + i]) {
                pad.buttons.reset(i);
            }
        }
    }
}

void SnapshotInput::setFocus(bool focused)
{
    // Only the change from focused to unfocused counts as a loss. The snapshot is emptied at once
    // and stays empty after the focus returns, until the next refresh.
    if (focused_ && !focused) {
        ++focusLosses_;
        visible_.keys = KeyboardState{};
        for (auto& entry : visible_.pads) {
            entry.second = PadState{};
        }
    }
    focused_ = focused;
}

void SnapshotInput::setBoxOpen(bool open)
{
    // The exchange yields the previous value, so a repeated call with false does not count a
    // second close.
    bool was = boxOpen_.exchange(open, std::memory_order_acq_rel);
    if (was && !open) {
        boxCloses_.fetch_add(1, std::memory_order_acq_rel);
    }
}

KeyboardState SnapshotInput::visibleKeys() const
{
    // Tested again here because a box may open after refresh has built visible_.
    return boxOpen() ? KeyboardState{} : visible_.keys;
}

bool SnapshotInput::visiblePad(int index, PadState& state) const
{
    auto it = visible_.pads.find(index);
    if (it == visible_.pads.end()) {
        return false;
    }
    state = boxOpen() ? PadState{} : it->second;
    return true;
}

}  // namespace platform
