#pragma once
#include "platform/core/Platform.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/RecordingBoxes.h"
#include "platform/headless/ScriptedRandom.h"
#include "platform/headless/SyntheticFontService.h"
#include "platform/headless/VirtualScheduler.h"

namespace platform::headless {

// The back end for tests: virtual time, scripted random values and box
// answers, and a record of what the game asked of the platform.
class HeadlessPlatform : public Platform {
public:
    struct Options {
        uint32_t startMs = 0;
    };

    HeadlessPlatform() : HeadlessPlatform(Options{}) {}
    explicit HeadlessPlatform(const Options& options);

    Clock& clock() override { return scheduler_; }
    ThreadService& threads() override { return scheduler_; }
    SecureRandom& secureRandom() override { return random_; }
    BoxService& boxes() override { return boxes_; }
    gfx::FontService& fonts() override { return fonts_; }
    HeadlessInput& input() override { return input_; }
    audio::AudioService& audio() override { return audio_.engine(); }

    VirtualScheduler& scheduler() { return scheduler_; }
    ScriptedRandom& random() { return random_; }
    RecordingBoxes& boxRecorder() { return boxes_; }
    HeadlessAudio& audioRecorder() { return audio_; }

private:
    VirtualScheduler scheduler_;
    ScriptedRandom random_;
    RecordingBoxes boxes_;
    SyntheticFontService fonts_;
    HeadlessInput input_;
    HeadlessAudio audio_;
};

}  // namespace platform::headless
