/*
 * Keeps pictures by key and draws the selected one from the top-left corner. The map owns the
 * textures and backdrop_ only points at one of them, so an entry must not be replaced while it is
 * still selected. With nothing selected, both draw methods do nothing.
 */
#include "player/hud/SkillBackground.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "player/hud/CentreMode.h"

namespace morva::action::cmp {

using kolt::dxt::material::Texture;

namespace {
const char16_t* const SEPIA_PICTURE = u"image/map_sepia.ksf";
}  // namespace

SkillBackground::SkillBackground() = default;

SkillBackground::~SkillBackground() = default;

void SkillBackground::create(platform::gfx::Device* device)
{
    // Loaded before the map or the selection is touched, so a failed read changes neither.
    auto sepia = std::make_unique<Texture>();
    sepia->read(kolt::KString(SEPIA_PICTURE), device);
    // A picture that replaces a selected one takes the selection with it.
    if (backdrop_ == backdropOf(SEPIA)) {
        // The assignment below destroys the old texture, which would leave backdrop_ dangling.
        backdrop_ = nullptr;
    }
    backdrops_[SEPIA] = std::move(sepia);
}

void SkillBackground::select(int key)
{
    // An unknown key gives null and so clears the selection.
    backdrop_ = backdropOf(key);
}

Texture* SkillBackground::backdropOf(int key) const
{
    // find leaves the map as it is, where operator[] would add an empty entry for an unknown key.
    const auto found = backdrops_.find(key);
    return found != backdrops_.end() ? found->second.get() : nullptr;
}

void SkillBackground::drawQueued(kolt::dxt::DirectGraphics* graphics)
{
    drawBackdrop(graphics, true);
}

void SkillBackground::draw(kolt::dxt::DirectGraphics* graphics)
{
    drawBackdrop(graphics, false);
}

void SkillBackground::drawBackdrop(kolt::dxt::DirectGraphics* graphics, bool queued)
{
    if (backdrop_ == nullptr) {
        return;
    }
    const CentreMode off(graphics, false);
    const int cx = backdrop_->getWidth() / 2;
    const int cy = backdrop_->getHeight() / 2;
    if (queued) {
        graphics->drawTexture(backdrop_, 0, 0, 1.0f, 1.0f, 0, cx, cy, 0xFFFFFFFFu);
    } else {
        graphics->drawTextureToSprite(0, backdrop_, 0, 0, 1.0f, 1.0f, cx, cy, 0xFFFFFFFFu);
    }
}

}  // namespace morva::action::cmp
