#pragma once
#include "classlib/dxt/event/InputInterface.h"
#include "platform/input/InputService.h"

#include <memory>
#include <vector>

namespace kolt::dxt::event {

// Opens the input system and makes the game's one input: a game pad when one
// is attached, otherwise the keyboard, otherwise an input that reads nothing.
// It owns every input it made.
class DirectInputFactory {
public:
    DirectInputFactory();
    ~DirectInputFactory();
    DirectInputFactory(const DirectInputFactory&) = delete;
    DirectInputFactory& operator=(const DirectInputFactory&) = delete;

    // False (after a box) when the input system cannot be opened.
    bool setup();
    // Never null.
    InputInterface* createInputInterface(platform::Window* window);

    // Whether a search that finds no pad says so in a box (it does until the
    // game main turns it off).
    void setReportMissingPad(bool report) { reportMissingPad_ = report; }
    bool getReportMissingPad() const { return reportMissingPad_; }

private:
    InputInterface* keep(std::unique_ptr<InputInterface> input);
    std::unique_ptr<InputInterface> createPad(platform::Window* window);
    std::unique_ptr<InputInterface> createKeyboard(platform::Window* window);

    bool reportMissingPad_ = true;
    std::unique_ptr<platform::InputDevices> input_;
    std::vector<std::unique_ptr<InputInterface>> interfaces_;
};

}  // namespace kolt::dxt::event
