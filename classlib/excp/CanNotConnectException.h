/*
 * Declares a separately catchable Exception subtype that always needs a message.
 */
#pragma once
#include "classlib/excp/Exception.h"

namespace kolt::excp {

class CanNotConnectException : public Exception {
public:
    explicit CanNotConnectException(const KString& message);
};

}  // namespace kolt::excp
