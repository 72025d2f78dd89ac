#pragma once
#include "classlib/dxt/cmp/SelectComponent.h"
#include "classlib/util/KString.h"

#include <memory>

namespace morva::action::cmp::pause {

// One icon of the item panel: a two-state picture centred on its place and,
// while it shows and is selected, the picture that explains the item.
class ExplanationItem : public kolt::dxt::cmp::SelectComponent {
public:
    // Invisible and unselected until the panel says otherwise.
    explicit ExplanationItem(int id);
    ~ExplanationItem() override;

    // The icon's picture holds the normal state in its left half and the
    // selected state in its right half. FileNotFoundException with the path
    // of a missing picture.
    void create(platform::gfx::Device* device, const kolt::KString& picture, const kolt::KString& explanationPicture);
    // The icon centred at (x, y), then the explanation from its top-left
    // corner when the icon shows and is selected; the context's centre mode
    // is put back as it was.
    void drawSprite(kolt::dxt::DirectGraphics* graphics) override;

    int getId() const { return id_; }
    int getExplanationX() const { return explanationX_; }
    int getExplanationY() const { return explanationY_; }
    void setExplanationPosition(int x, int y)
    {
        explanationX_ = x;
        explanationY_ = y;
    }
    kolt::dxt::material::Texture* getExplanationTexture() const { return explanationTexture_.get(); }

private:
    int id_;
    int explanationX_ = 0;
    int explanationY_ = 0;
    std::unique_ptr<kolt::dxt::material::Texture> explanationTexture_;
};

}  // namespace morva::action::cmp::pause
