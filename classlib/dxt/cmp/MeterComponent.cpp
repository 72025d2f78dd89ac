/*
 * Holds a gauge's value inside 0..maximum and leaves the drawing to subclasses. initialize rejects
 * a bad range or start value with an exception, while later changes go through clamp and are cut
 * to the range silently.
 */
#include "classlib/dxt/cmp/MeterComponent.h"

#include "classlib/excp/IllegalArgumentException.h"
#include "classlib/util/KString.h"

namespace kolt::dxt::cmp {

MeterComponent::MeterComponent(int maximum, int value)
{
    // The order flips here: the constructor takes the maximum first, initialize the value first.
    initialize(value, maximum);
}

void MeterComponent::initialize(int value, int maximum)
{
    constexpr int minimum = 0;
    if (maximum <= minimum) {
        KString message(u"MeterComponent::initialize()###最小値と最大値の範囲が不正です。：");
        message.append(minimum).append(u"～").append(maximum);
        throw excp::IllegalArgumentException(message);
    }
    if (value < minimum || value > maximum) {
        KString message(u"MeterComponent::initialize()###初期値の設定が不正です。：");
        message.append(minimum).append(u"～").append(maximum).append(u"：初期値 = ").append(value);
        throw excp::IllegalArgumentException(message);
    }
    // Stored only after both checks pass, so a throwing call leaves the earlier range and value
    // intact.
    value_ = value;
    maximum_ = maximum;
    minimum_ = minimum;
}

void MeterComponent::clamp()
{
    if (value_ < minimum_) {
        value_ = minimum_;
    } else if (value_ > maximum_) {
        value_ = maximum_;
    }
}

void MeterComponent::increase(int amount)
{
    value_ += amount;
    // Overshoot is lost: 95 plus 10 with a maximum of 100 stays at 100.
    clamp();
}

void MeterComponent::decrease(int amount)
{
    value_ -= amount;
    clamp();
}

void MeterComponent::setValue(int value)
{
    value_ = value;
    clamp();
}

}  // namespace kolt::dxt::cmp
