#pragma once
#include "classlib/awt/FontRecord.h"
#include "classlib/util/KColor.h"
#include "classlib/util/KString.h"

#include <memory>

namespace platform::gfx {
class Device;
}

namespace kolt::dxt::cmp {

class SelectComponent;

// Makes menu items on one device, with a white colour and the default font.
class ComponentFactory {
public:
    explicit ComponentFactory(platform::gfx::Device* device);
    virtual ~ComponentFactory() = default;

    // A two-state item of the picture (see SelectComponent::readSelectTexture);
    // the caller owns it, in practice through a SelectGroup.
    std::unique_ptr<SelectComponent> createSelectComponent(const KString& path, bool vertical) const;

    platform::gfx::Device* getDevice() const { return device_; }
    const KColor& getColor() const { return colour_; }
    const awt::FontRecord& getFont() const { return font_; }

private:
    platform::gfx::Device* device_;
    KColor colour_{255, 255, 255, 255};
    awt::FontRecord font_;
};

}  // namespace kolt::dxt::cmp
