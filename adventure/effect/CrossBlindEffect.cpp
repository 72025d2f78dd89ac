#include "adventure/effect/CrossBlindEffect.h"

namespace kado::adv::effect {

std::vector<ShiftEffect::Quad> CrossBlindEffect::quads() const
{
    const SweepAxis columns(false, width_, height_);
    const SweepAxis rows(true, width_, height_);
    // The rows use the columns' count, so a wide screen draws rows below it.
    const int slats = width_ / bandWidth_;
    std::vector<Quad> out;
    for (int j = 0; j <= slats; ++j) {
        out.push_back(slat(columns, j));
        out.push_back(slat(rows, j));
    }
    return out;
}

}  // namespace kado::adv::effect
