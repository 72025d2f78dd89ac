/*
 * Forwards a box window's pictures, polling and closing to the headless window, which must outlive
 * it because only a reference is held.
 */
#include "platform/headless/HeadlessBoxWindow.h"

#include "platform/headless/HeadlessWindow.h"

namespace platform::headless {

HeadlessBoxWindow::~HeadlessBoxWindow()
{
    window_.boxWindowClosed();
}

void HeadlessBoxWindow::show(const gfx::PixelBuffer& image)
{
    window_.boxWindowShown(image);
}

void HeadlessBoxWindow::pollEvents(std::vector<WindowEvent>& events)
{
    window_.pollEvents(events);
}

}  // namespace platform::headless
