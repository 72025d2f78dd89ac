#include "classlib/sound/ISound.h"

#include "classlib/util/KString.h"

#include <algorithm>
#include <cmath>

namespace kolt::sound {

bool AbstractSound::read(KDirectAudio& audio, const char* name, int bufferCount)
{
    if (name == nullptr) {
        return read(audio, static_cast<const char16_t*>(nullptr), bufferCount);
    }
    KString wide(name);
    return read(audio, wide.c_str(), bufferCount);
}

int AbstractSound::clampVolume(int v)
{
    return std::clamp(v, 0, 100);
}

int32_t AbstractSound::toAttenuation(int v)
{
    v = clampVolume(v);
    if (v == 0) {
        return -10000;
    }
    if (v == 100) {
        return 0;
    }
    // log(v) / log(100) is half the decimal logarithm; computing it that way
    // keeps v = 10 at exactly 20 dB instead of a hair either side.
    double decibels = 40.0 - 20.0 * std::log10(static_cast<double>(v));
    return -100 * static_cast<int32_t>(std::trunc(decibels));
}

}  // namespace kolt::sound
