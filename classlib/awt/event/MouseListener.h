#pragma once

namespace kolt::awt::event {

// Told of mouse button presses over a component.
class MouseListener {
public:
    virtual ~MouseListener() = default;
    virtual void mousePressed(int x, int y, int button) = 0;
};

}  // namespace kolt::awt::event
