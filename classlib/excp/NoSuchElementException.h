/*
 * Declares an Exception subtype that handlers can catch by type.
 */
#pragma once
#include "classlib/excp/Exception.h"

namespace kolt::excp {

class NoSuchElementException : public Exception {
public:
    NoSuchElementException();
};

}  // namespace kolt::excp
