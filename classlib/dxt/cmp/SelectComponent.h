#pragma once
#include "classlib/dxt/cmp/TextureComponent.h"

namespace kolt::dxt::cmp {

// A menu item of two pictures: the normal one (the component's texture) and
// the selected one, shown while the item is selected.
class SelectComponent : public TextureComponent {
public:
    SelectComponent() = default;
    ~SelectComponent() override;

    // The selected picture's alpha; -1 without one.
    int getAlpha() const override;
    // Both pictures, clamped to 0..255.
    void setAlpha(int alpha) override;
    // Only while visible: the selected picture when selected (nothing when
    // there is none), else the normal one.
    void draw(DirectGraphics* graphics) override;
    void drawSprite(DirectGraphics* graphics) override;

    // Shows the texture as the selected picture without owning it; the
    // component takes its cell size.
    void setSelectTexture(material::Texture* texture);
    // One picture holding both states, split across its height (normal on
    // top) when `vertical`, else across its width (normal on the left); the
    // halves are rounded down. Both textures are owned. A failed read passes
    // its exception on and leaves the component as it was.
    void readSelectTexture(platform::gfx::Device* device, const KString& path, bool vertical);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    material::Texture* getSelectTexture() const { return selectTexture_; }
    bool getOwnsSelectTexture() const { return ownsSelectTexture_; }

private:
    material::Texture* shown() const;
    void dropSelectTexture();

    bool ownsSelectTexture_ = false;
    bool selected_ = false;
    material::Texture* selectTexture_ = nullptr;
};

}  // namespace kolt::dxt::cmp
