#pragma once
#include <cstdint>

namespace kolt::dxt {
class DirectGraphics;
}

namespace morva::action::obj {

// The one life bar every enemy of a stage draws with while it is stunned:
// the HUD's enemy life display implements it.
class IEnemyLifeDisplay {
public:
    virtual ~IEnemyLifeDisplay() = default;
    // The bar centred on x with its top at y, one pixel high: the whole width
    // in the background colour, width * hp / maxHp in the life colour over it.
    virtual void draw(int32_t x, int32_t y, int32_t width, int32_t hp, int32_t maxHp,
                      kolt::dxt::DirectGraphics* dxg) = 0;
};

}  // namespace morva::action::obj
