#pragma once
#include "classlib/awt/BaseFrame.h"
#include "classlib/awt/event/MouseListener.h"
#include "classlib/awt/event/MouseWheelListener.h"
#include "classlib/util/Queue.h"

#include <memory>

namespace kolt::dxt {

class Renderer;

// The window with the drawing device behind it. It owns the renderer and
// switches between the window and full screen when the settings change.
class DXFrame : public awt::BaseFrame,
                public virtual awt::event::MouseListener,
                public virtual awt::event::MouseWheelListener {
public:
    struct ClickEvent {
        int x = 0;
        int y = 0;
        int button = 0;
    };
    struct WheelEvent {
        int x = 0;
        int y = 0;
        int delta = 0;
    };

    explicit DXFrame(bool fullScreen);
    ~DXFrame() override;

    // The window and the device.
    virtual void create();
    void createWindow() override { create(); }
    // Brings the device and the window into the mode the full-screen flag
    // names; callers set the flag first.
    void applyScreenMode();
    void setWindowMode() override;
    void handleMessage(platform::Message message) override;

    void mousePressed(int x, int y, int button) override;
    void mouseWheelMoved(int x, int y, int delta) override;

    bool isFullScreen() const { return fullScreen_; }
    void setFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
    Renderer* getRenderer() const { return renderer_.get(); }

private:
    void centreOuterWindow();

    bool fullScreen_;
    std::unique_ptr<Renderer> renderer_;
    util::Queue<ClickEvent> clickEvents_;
    util::Queue<WheelEvent> wheelEvents_;
};

}  // namespace kolt::dxt
