#pragma once
#include "classlib/awt/BaseComponent.h"
#include "classlib/util/KString.h"

namespace platform::gfx {
class Device;
}

namespace kolt::dxt {

class DirectGraphics;

namespace material {
class Texture;
}

namespace cmp {

// A picture with alpha placed on the screen: the base of menu items and of
// the pictures of the displays. It shows either a texture it read or made
// itself (and deletes) or one it was given (and leaves alone).
class TextureComponent : public awt::BaseComponent {
public:
    TextureComponent() = default;
    ~TextureComponent() override;
    TextureComponent(const TextureComponent&) = delete;
    TextureComponent& operator=(const TextureComponent&) = delete;

    // -1 without a texture.
    virtual int getAlpha() const;
    // Clamped to 0..255.
    virtual void setAlpha(int alpha);
    // A new texture of the file, owned; the component takes its size.
    // FileNotFoundException with the path when there is no file.
    virtual void read(platform::gfx::Device* device, const KString& path);
    // A new texture of the text in the component's font and foreground
    // colour, owned; the component takes its size.
    virtual void setString(platform::gfx::Device* device, const KString& text);
    // Queued, about the cell's centre.
    virtual void draw(DirectGraphics* graphics);
    // The same at once, inside a sprite pass.
    virtual void drawSprite(DirectGraphics* graphics);

    // Shows the texture without owning it; the component takes its cell size.
    void setTexture(material::Texture* texture);
    material::Texture* getTexture() const { return texture_; }
    bool getOwnsTexture() const { return ownsTexture_; }

protected:
    // The texture drawn as the component draws its pictures.
    void queue(DirectGraphics* graphics, material::Texture* texture) const;
    void drawNow(DirectGraphics* graphics, material::Texture* texture) const;
    // Deletes the texture when owned, and forgets it.
    void dropTexture();
    // Shows an owned texture and takes its size.
    void showOwned(material::Texture* texture);

private:
    bool ownsTexture_ = false;
    material::Texture* texture_ = nullptr;
};

}  // namespace cmp
}  // namespace kolt::dxt
