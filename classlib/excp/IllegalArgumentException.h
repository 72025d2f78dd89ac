/*
 * Declares an Exception subtype that cannot be built without a message.
 */
#pragma once
#include "classlib/excp/Exception.h"

namespace kolt::excp {

class IllegalArgumentException : public Exception {
public:
    explicit IllegalArgumentException(const KString& message);
};

}  // namespace kolt::excp
