#pragma once
#include "platform/core/Platform.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/gfx/Device.h"
#include "platform/headless/HeadlessGraphics.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessLog.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/RecordingBoxes.h"
#include "platform/headless/ScriptedRandom.h"
#include "platform/headless/SyntheticFontService.h"
#include "platform/headless/VirtualScheduler.h"
#include "platform/window/WindowSystem.h"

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
    BoxService& boxes() override { return windowBoxesUsed_ ? static_cast<BoxService&>(windowBoxes_) : boxes_; }
    gfx::FontService& fonts() override { return fonts_; }
    HeadlessInput& input() override { return input_; }
    audio::AudioService& audio() override { return audio_.engine(); }
    gfx::GraphicsService& graphics() override { return graphicsService_; }
    WindowSystem& windows() override { return windowSystem_; }

    VirtualScheduler& scheduler() { return scheduler_; }
    ScriptedRandom& random() { return random_; }
    RecordingBoxes& boxRecorder() { return boxes_; }
    // Boxes go through the window layer from now on, as on the player's back
    // end (over the window, or in box windows of their own, answered by the
    // window's scripted events), instead of the recorder.
    void showBoxesInWindows() { windowBoxesUsed_ = true; }
    HeadlessAudio& audioRecorder() { return audio_; }
    // The ordered log of device and window calls.
    HeadlessLog& log() { return log_; }
    HeadlessGraphics& graphicsBackend() { return graphicsBackend_; }
    HeadlessWindow& windowBackend() { return windowBackend_; }
    // The same records to read only (a test that reads a running game).
    const ScriptedRandom& random() const { return random_; }
    const RecordingBoxes& boxRecorder() const { return boxes_; }
    const HeadlessGraphics& graphicsBackend() const { return graphicsBackend_; }

private:
    VirtualScheduler scheduler_;
    ScriptedRandom random_;
    RecordingBoxes boxes_;
    SyntheticFontService fonts_;
    HeadlessInput input_;
    HeadlessAudio audio_;
    HeadlessLog log_;
    HeadlessGraphics graphicsBackend_{log_};
    HeadlessWindow windowBackend_{log_};
    gfx::GraphicsService graphicsService_{graphicsBackend_};
    WindowSystem windowSystem_{windowBackend_, scheduler_, scheduler_};
    WindowBoxes windowBoxes_{windowSystem_};
    bool windowBoxesUsed_ = false;
};

}  // namespace platform::headless
