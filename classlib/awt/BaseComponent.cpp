/*
 * Starts a component with a white background and black foreground, and stores position and size
 * exactly as passed, without limiting them to any range.
 */
#include "classlib/awt/BaseComponent.h"

namespace kolt::awt {

BaseComponent::BaseComponent() : background_(255, 255, 255, 255), foreground_(0, 0, 0, 255) {}

void BaseComponent::setLocation(int x, int y)
{
    x_ = x;
    y_ = y;
}

void BaseComponent::setSize(int width, int height)
{
    width_ = width;
    height_ = height;
}

void BaseComponent::setBounds(int x, int y, int width, int height)
{
    setLocation(x, y);
    setSize(width, height);
}

}  // namespace kolt::awt
