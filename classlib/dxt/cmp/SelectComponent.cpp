/*
 * Adds a second picture to a texture component and draws whichever one fits the selected flag. The
 * normal picture lives in the base class and the selected one here, each with its own ownership
 * flag. Both can come from one image file through readSelectTexture, or be handed in separately
 * without ownership.
 */
#include "classlib/dxt/cmp/SelectComponent.h"

#include "classlib/dxt/material/Texture.h"

#include <algorithm>
#include <memory>

namespace kolt::dxt::cmp {

SelectComponent::~SelectComponent()
{
    dropSelectTexture();
}

int SelectComponent::getAlpha() const
{
    return selectTexture_ != nullptr ? selectTexture_->getAlpha() : -1;
}

void SelectComponent::setAlpha(int alpha)
{
    const int clamped = std::clamp(alpha, 0, 255);
    TextureComponent::setAlpha(clamped);
    if (selectTexture_ != nullptr) {
        selectTexture_->setAlpha(clamped);
    }
}

void SelectComponent::draw(DirectGraphics* graphics)
{
    if (isVisibleComponent()) {
        // shown() may be null for a selected item without a second picture; queue then draws
        // nothing.
        queue(graphics, shown());
    }
}

void SelectComponent::drawSprite(DirectGraphics* graphics)
{
    if (isVisibleComponent()) {
        drawNow(graphics, shown());
    }
}

void SelectComponent::setSelectTexture(material::Texture* texture)
{
    dropSelectTexture();
    selectTexture_ = texture;
    ownsSelectTexture_ = false;
    if (selectTexture_ != nullptr) {
        setSize(selectTexture_->getCellWidth(), selectTexture_->getCellHeight());
    }
}

void SelectComponent::readSelectTexture(platform::gfx::Device* device, const KString& path, bool vertical)
{
    auto whole = std::make_unique<material::Texture>();
    // Read whole only to measure it; the cell size follows from this. A vertical 200x61 picture
    // gives cells of 200x30.
    whole->read(path, device, 0, 0, 0, 0);
    const int cellWidth = vertical ? whole->getWidth() : whole->getWidth() / 2;
    const int cellHeight = vertical ? whole->getHeight() / 2 : whole->getHeight();
    auto normal = std::make_unique<material::Texture>();
    normal->readCells(path, device, cellWidth, cellHeight, 0, 0, 0, 0);
    auto selected = std::make_unique<material::Texture>();
    selected->readCells(path, device, cellWidth, cellHeight, 0, 0, 0, 0);
    // The second cell holds the selected state; the normal texture stays on the first.
    selected->advanceFrame(1);

    // These two calls drop the old pictures, which showOwned does not do itself. The unique_ptrs
    // keep ownership until the release calls below.
    setTexture(normal.get());
    setSelectTexture(selected.get());
    showOwned(normal.release());
    selectTexture_ = selected.release();
    ownsSelectTexture_ = true;
    // showOwned took its size from getWidth and getHeight, so the size of one cell is set last.
    setSize(cellWidth, cellHeight);
}

material::Texture* SelectComponent::shown() const
{
    return selected_ ? selectTexture_ : getTexture();
}

void SelectComponent::dropSelectTexture()
{
    if (ownsSelectTexture_) {
        delete selectTexture_;
    }
    selectTexture_ = nullptr;
    ownsSelectTexture_ = false;
}

}  // namespace kolt::dxt::cmp
