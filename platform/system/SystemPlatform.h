/*
 * Owns one instance of each system service and hands them out by reference through the Platform
 * interface. Sound comes from the engine inside audio_, graphics and windows from display_, whose
 * requests fail. The references stay valid only as long as this object lives.
 */
#pragma once
#include "platform/core/Platform.h"
#include "platform/font/FreeTypeFontService.h"
#include "platform/system/ConsoleBoxes.h"
#include "platform/system/NoDisplay.h"
#include "platform/system/NoInput.h"
#include "platform/system/SystemAudio.h"
#include "platform/system/SystemClock.h"
#include "platform/system/SystemSecureRandom.h"
#include "platform/system/SystemThreads.h"

namespace platform::system {

// The operating system's services without any window: what the player's back
// end builds on, and what tools use.
class SystemPlatform : public Platform {
public:
    Clock& clock() override { return clock_; }
    ThreadService& threads() override { return threads_; }
    SecureRandom& secureRandom() override { return random_; }
    BoxService& boxes() override { return boxes_; }
    gfx::FontService& fonts() override { return fonts_; }
    InputService& input() override { return input_; }
    audio::AudioService& audio() override { return audio_.engine(); }
    gfx::GraphicsService& graphics() override { return display_.graphics(); }
    WindowSystem& windows() override { return display_.windows(); }

private:
    // Building threads_ records the constructing thread as the main thread, so the platform has to
    // be created there. threads_ and clock_ must stay above display_, which is constructed with
    // both.
    SystemThreads threads_;
    SystemClock clock_;
    SystemSecureRandom random_;
    ConsoleBoxes boxes_;
    font::FreeTypeFontService fonts_;
    NoInput input_;
    SystemAudio audio_;
    NoDisplay display_{threads_, clock_};
};

}  // namespace platform::system
