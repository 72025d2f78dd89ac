/*
 * Makes one particle per spawnOne call and does the arithmetic on direction codes. Scale, the two
 * speeds and the direction are drawn independently; the direction then sets the signs of the
 * speeds, so the tables hold magnitudes. Acceleration, lifetime, fades and texture come unvaried
 * from the emitter's fields. The finished particle goes into particles_.
 */
#include "classlib/dxt/effect2D/MultiRandomParticle.h"

#include "classlib/excp/IllegalArgumentException.h"
#include "classlib/util/Random.h"

#include <optional>

namespace kolt::dxt::effect2D {

namespace {

// An entry picked with the secure random index; an empty table gives the
// fallback without drawing.
template <typename T>
T pick(const std::vector<T>& table, T fallback)
{
    const std::optional<int> index = util::randomIndex(static_cast<int>(table.size()));
    return index ? table[static_cast<size_t>(*index)] : fallback;
}

void check(bool bad, const char16_t* message)
{
    if (bad) {
        throw excp::IllegalArgumentException(KString(message));
    }
}

}  // namespace

int directionBits(int code)
{
    // Keeps the low four bits, so 19 gives 3 and -1 gives 15.
    return code & 15;
}

bool isDirection(int code)
{
    return code == DIRECTION_RIGHT_UP || code == DIRECTION_LEFT_UP || code == DIRECTION_LEFT_DOWN ||
           code == DIRECTION_RIGHT_DOWN;
}

bool isPowerOfTwo(int n)
{
    if (n == 0 || n == -1) {
        return false;
    }
    if (n < 0 || n == 1) {
        return true;
    }
    // Clearing the lowest set bit leaves 0 only for a single bit: 8 & 7 is 0, but 6 & 5 is 4.
    return (n & (n - 1)) == 0;
}

bool isCombinedDirection(int code)
{
    // 3 counts as combined, and so does 16, although it holds none of the four bits.
    return !(code == 0 || code == -1 || isDirection(code));
}

MultiRandomParticle::MultiRandomParticle() = default;

void MultiRandomParticle::adjustInitialParameters(int vxs0, int vxs1, int vys0, int vys1, float sc0, float sc1)
{
    check(vxs0 < 0, u"MultiRandomParticle::adjustInitialParameters()###引数の値が不正です。：vxs0 < 0");
    check(vxs1 < 0, u"MultiRandomParticle::adjustInitialParameters()###値が不正です。：vxs1 < 0");
    check(vys0 < 0, u"MultiRandomParticle::adjustInitialParameters()###引数の値が不正です。：vys0 < 0");
    check(vys1 < 0, u"MultiRandomParticle::adjustInitialParameters()###引数の値が不正です。：vys1 < 0");
    check(sc0 < 0, u"MultiRandomParticle::adjustInitialParameters()###引数の値が不正です。：sc0 < 0");
    check(sc1 < 0, u"MultiRandomParticle::adjustInitialParameters()###引数の値が不正です。：sc1 < 0");
    // Equal bounds pass, so a range from 4 to 4 is accepted.
    check(vxs1 < vxs0, u"MultiRandomParticle::adjustInitialParameters()###引数の値が不正です。：vxs0 > vxs1");
    check(vys1 < vys0, u"MultiRandomParticle::adjustInitialParameters()###引数の値が不正です。：vys0 > vys1");
    check(sc0 > sc1, u"MultiRandomParticle::adjustInitialParameters()###引数の値が不正です。：sc0 > sc1");
}

void MultiRandomParticle::spawnOne()
{
    const float scale = pick(scaleTable_, 1.0f);
    const double vx = pick(vxTable_, 0.0);
    const double vy = pick(vyTable_, 0.0);
    auto particle = std::make_unique<Particle>(existTime_, scale);
    const int direction = pick(directions_, 0);
    // The lowest of the four bits wins, so a combined code 3 flies right and up. Code 0, the
    // fallback for an empty list, matches no branch, and the particle keeps its default position
    // and zero velocity.
    if ((direction & DIRECTION_RIGHT_UP) != 0) {
        particle->setInitialParameters(emitterX_, emitterY_, vx, -vy, ax_, ay_);
    } else if ((direction & DIRECTION_LEFT_UP) != 0) {
        particle->setInitialParameters(emitterX_, emitterY_, -vx, -vy, ax_, ay_);
    } else if ((direction & DIRECTION_LEFT_DOWN) != 0) {
        particle->setInitialParameters(emitterX_, emitterY_, -vx, vy, ax_, ay_);
    } else if ((direction & DIRECTION_RIGHT_DOWN) != 0) {
        particle->setInitialParameters(emitterX_, emitterY_, vx, vy, ax_, ay_);
    }
    // This throws for a rest frame beyond existTime_. The particle is not in particles_ by then,
    // so the unique_ptr frees it.
    particle->setSubParameters(scaleRestFrame_, alphaRestFrame_, alphaDecrement_, scaleDecrement_);
    particle->setTexture(texture_);
    particles_.push_back(std::move(particle));
}

}  // namespace kolt::dxt::effect2D
