#pragma once

namespace kolt::awt::event {

// Told of wheel turns over a component.
class MouseWheelListener {
public:
    virtual ~MouseWheelListener() = default;
    virtual void mouseWheelMoved(int x, int y, int delta) = 0;
};

}  // namespace kolt::awt::event
