#pragma once
#include "platform/window/BoxWindow.h"

namespace platform::headless {

class HeadlessWindow;

// A box's own window for tests: what it shows is kept by the headless
// window, and its events are the headless window's scripted ones.
class HeadlessBoxWindow : public BoxWindow {
public:
    explicit HeadlessBoxWindow(HeadlessWindow& window) : window_(window) {}
    ~HeadlessBoxWindow() override;
    HeadlessBoxWindow(const HeadlessBoxWindow&) = delete;
    HeadlessBoxWindow& operator=(const HeadlessBoxWindow&) = delete;

    void show(const gfx::PixelBuffer& image) override;
    void pollEvents(std::vector<WindowEvent>& events) override;

private:
    HeadlessWindow& window_;
};

}  // namespace platform::headless
