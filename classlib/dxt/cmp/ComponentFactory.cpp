/*
 * Builds two-state menu items on the one device it was given, handing each to the caller through a
 * unique_ptr that also frees the item if reading its picture throws.
 */
#include "classlib/dxt/cmp/ComponentFactory.h"

#include "classlib/dxt/cmp/SelectComponent.h"

namespace kolt::dxt::cmp {

ComponentFactory::ComponentFactory(platform::gfx::Device* device) : device_(device) {}

std::unique_ptr<SelectComponent> ComponentFactory::createSelectComponent(const KString& path, bool vertical) const
{
    auto component = std::make_unique<SelectComponent>();
    component->readSelectTexture(device_, path, vertical);
    return component;
}

}  // namespace kolt::dxt::cmp
