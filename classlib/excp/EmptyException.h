/*
 * Declares an Exception subtype with a default or caller-supplied message.
 */
#pragma once
#include "classlib/excp/Exception.h"

namespace kolt::excp {

class EmptyException : public Exception {
public:
    EmptyException();
    explicit EmptyException(const KString& message);
};

}  // namespace kolt::excp
