/*
 * Passes notifications and painting on to the children in the order they were added, so a later
 * child paints over an earlier one.
 */
#include "classlib/awt/KContainer.h"

#include "classlib/awt/KGraphics.h"

namespace kolt::awt {

void KContainer::notify()
{
    for (KComponent* child : children_) {
        child->notify();
    }
}

void KContainer::paint(KGraphics* graphics)
{
    for (KComponent* child : children_) {
        KGraphics g;
        g.colour = getForeground();
        // Origins add up through nested containers: a child at x 10 under an origin of 100 gets
        // 110. Null graphics count as origin 0.
        g.originX = (graphics != nullptr ? graphics->originX : 0) + child->getX();
        g.originY = (graphics != nullptr ? graphics->originY : 0) + child->getY();
        g.clipWidth = child->getWidth();
        g.clipHeight = child->getHeight();
        child->paint(&g);
    }
}

void KContainer::add(KComponent* child)
{
    children_.push_back(child);
}

}  // namespace kolt::awt
