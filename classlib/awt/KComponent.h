#pragma once
#include "classlib/awt/BaseComponent.h"

namespace kolt::awt {

namespace event {
class MouseListener;
class MouseWheelListener;
}  // namespace event

struct KGraphics;

// A component with listener slots. Nothing registers a listener, so the
// slots stay empty.
class KComponent : public BaseComponent {
public:
    ~KComponent() override = default;
    // Something about the component changed.
    virtual void notify() {}
    virtual void paint(KGraphics* graphics) = 0;

    event::MouseListener* getMouseListener() const { return mouseListener_; }
    event::MouseWheelListener* getMouseWheelListener() const { return wheelListener_; }

private:
    event::MouseListener* mouseListener_ = nullptr;
    [[maybe_unused]] int listenerFlags_ = 0;  // kept with the slots, never read
    event::MouseWheelListener* wheelListener_ = nullptr;
};

}  // namespace kolt::awt
