#pragma once
#include "classlib/manager/GlobalSingleton.h"

#include <array>

namespace kolt::util {

// Sine and cosine by whole degree, built once, for objects that turn in
// whole degrees many times a frame.
class TrigonometricalFunctionList : public manager::GlobalSingleton<TrigonometricalFunctionList> {
public:
    static void initialize();
    // Angles in -360..359 are looked up directly; others are wrapped first.
    static float sin(int degrees);
    static float cos(int degrees);

private:
    friend class manager::GlobalSingleton<TrigonometricalFunctionList>;
    TrigonometricalFunctionList() = default;

    static TrigonometricalFunctionList& built();
    static int tableIndex(int degrees);
    void build();

    bool built_ = false;
    std::array<float, 360> sin_{};
    std::array<float, 360> cos_{};
};

}  // namespace kolt::util
