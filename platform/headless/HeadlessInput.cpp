/*
 * Plays scripted input frames in place of real devices. Each refresh makes one frame current, and
 * the base class then reads it through the overrides here, which also decide which pads open and
 * which calls fail. A frame stays current until the next refresh, so attachment and sampling agree
 * within it.
 */
#include "platform/headless/HeadlessInput.h"

namespace platform::headless {

void HeadlessInput::refresh()
{
    if (frames_.empty()) {
        current_ = InputFrame{};
    } else {
        current_ = frames_.front();
        frames_.pop_front();
    }
    // Raised before the base class samples, so calls made during the first refresh are recorded as
    // frame 1 and earlier ones as 0.
    ++frame_;
    setFocus(current_.focus);
    SnapshotInput::refresh();
}

std::vector<InputCall> HeadlessInput::calls() const
{
    std::vector<InputCall> calls;
    for (const InputRecord& record : records_) {
        calls.push_back(record.call);
    }
    return calls;
}

bool HeadlessInput::openSystem()
{
    systemOpen_ = true;
    return true;
}

void HeadlessInput::closeSystem()
{
    systemOpen_ = false;
}

bool HeadlessInput::openPadDevice(int index)
{
    // Only the attached count matters here: a pad unplugged in the current frame can still be
    // opened.
    if (index < 0 || index >= padCount_) {
        return false;
    }
    open_.insert(index);
    return true;
}

bool HeadlessInput::padAttached(int index)
{
    return index >= 0 && index < padCount_ && current_.unplugged.count(index) == 0;
}

InputSample HeadlessInput::sample()
{
    InputSample sample;
    sample.keys = current_.keys;
    for (int index : open_) {
        // An unplugged pad is left out of the sample altogether, while an attached one the script
        // does not name gets a default state. With pads 0 and 1 open and 1 unplugged, only 0
        // appears.
        if (!padAttached(index)) {
            continue;
        }
        auto scripted = current_.pads.find(index);
        sample.pads[index] = scripted == current_.pads.end() ? PadState{} : scripted->second;
    }
    return sample;
}

InputResult HeadlessInput::inject(InputCall call)
{
    // The most specific answer wins: this frame's, then the failOnce queue, then the standing
    // failure. The first two are used up, so a frame answering Ok lets one call through even under
    // a standing failure.
    auto once = current_.answers.find(call);
    if (once != current_.answers.end()) {
        InputResult result = once->second;
        current_.answers.erase(once);
        return result;
    }
    auto queued = once_.find(call);
    if (queued != once_.end() && !queued->second.empty()) {
        InputResult result = queued->second.front();
        queued->second.pop_front();
        return result;
    }
    auto always = failures_.find(call);
    return always == failures_.end() ? InputResult::Ok : always->second;
}

void HeadlessInput::record(InputCall call, InputResult result)
{
    records_.push_back({frame_, call, result});
}

}  // namespace platform::headless
