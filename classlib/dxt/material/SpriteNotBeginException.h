#pragma once
#include "classlib/excp/Exception.h"

namespace kolt::dxt::material {

// Raised when a sprite is drawn without a sprite object or outside its begin and end.
class SpriteNotBeginException : public excp::Exception {
public:
    SpriteNotBeginException();
};

}  // namespace kolt::dxt::material
