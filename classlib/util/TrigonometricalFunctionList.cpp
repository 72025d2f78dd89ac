#include "classlib/util/TrigonometricalFunctionList.h"

#include <cmath>

namespace kolt::util {

namespace {
constexpr float kPi = 3.1415927f;
}

void TrigonometricalFunctionList::initialize()
{
    built();
}

TrigonometricalFunctionList& TrigonometricalFunctionList::built()
{
    TrigonometricalFunctionList* list = getInstance();
    if (!list->built_) {
        list->build();
    }
    return *list;
}

void TrigonometricalFunctionList::build()
{
    for (int i = 0; i < 360; ++i) {
        // The angle is rounded to a float before the maths, as the tables
        // have always been built.
        const float r = static_cast<float>(i) * kPi / 180.0f;
        sin_[static_cast<size_t>(i)] = static_cast<float>(std::sin(static_cast<double>(r)));
        cos_[static_cast<size_t>(i)] = static_cast<float>(std::cos(static_cast<double>(r)));
    }
    built_ = true;
}

int TrigonometricalFunctionList::tableIndex(int degrees)
{
    if (degrees < 0) {
        degrees += 360;
    }
    if (degrees < 0 || degrees >= 360) {
        // Outside what callers promise; wrap rather than read past the table.
        degrees %= 360;
        if (degrees < 0) {
            degrees += 360;
        }
    }
    return degrees;
}

float TrigonometricalFunctionList::sin(int degrees)
{
    return built().sin_[static_cast<size_t>(tableIndex(degrees))];
}

float TrigonometricalFunctionList::cos(int degrees)
{
    return built().cos_[static_cast<size_t>(tableIndex(degrees))];
}

}  // namespace kolt::util
