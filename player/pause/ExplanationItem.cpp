/*
 * Loads and draws a menu icon together with its explanation picture, which appears only while the
 * icon is both visible and selected.
 */
#include "player/pause/ExplanationItem.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "player/hud/CentreMode.h"

namespace morva::action::cmp::pause {

ExplanationItem::ExplanationItem(int id) : id_(id)
{
    setComponentVisible(false);
}

ExplanationItem::~ExplanationItem() = default;

void ExplanationItem::create(platform::gfx::Device* device, const kolt::KString& picture,
                             const kolt::KString& explanationPicture)
{
    readSelectTexture(device, picture, false);
    // The texture is read into a local first, so a read that throws leaves the member as it was.
    auto explanation = std::make_unique<kolt::dxt::material::Texture>();
    explanation->read(explanationPicture, device);
    explanationTexture_ = std::move(explanation);
}

void ExplanationItem::drawSprite(kolt::dxt::DirectGraphics* graphics)
{
    const CentreMode keep(graphics, true);
    SelectComponent::drawSprite(graphics);
    if (isVisibleComponent() && isSelected() && explanationTexture_ != nullptr) {
        // The icon needed centre mode, but the explanation is placed by its top-left corner; the
        // guard above restores the caller's mode on return.
        graphics->setCenterMode(false);
        graphics->drawTextureToSprite(0, explanationTexture_.get(), explanationX_, explanationY_, 1.0f, 1.0f,
                                      explanationTexture_->getCellWidth() >> 1,
                                      explanationTexture_->getCellHeight() >> 1, 0xFFFFFFFFu);
    }
}

}  // namespace morva::action::cmp::pause
