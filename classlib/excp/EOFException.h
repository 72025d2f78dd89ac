/*
 * Declares an Exception subtype that ByteFileReader raises when data runs out.
 */
#pragma once
#include "classlib/excp/Exception.h"

namespace kolt::excp {

class EOFException : public Exception {
public:
    EOFException();
};

}  // namespace kolt::excp
