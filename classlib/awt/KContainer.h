#pragma once
#include "classlib/awt/KComponent.h"

#include <vector>

namespace kolt::awt {

// A component holding others (not owned), in the order they were added.
class KContainer : public KComponent {
public:
    ~KContainer() override = default;
    // Passed on to every child.
    void notify() override;
    // Paints every child at its place, clipped to its bounds.
    void paint(KGraphics* graphics) override;
    virtual void add(KComponent* child);

    const std::vector<KComponent*>& getChildren() const { return children_; }

private:
    std::vector<KComponent*> children_;
};

}  // namespace kolt::awt
