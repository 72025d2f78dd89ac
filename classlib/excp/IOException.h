/*
 * Declares the Exception subtype that the record reader and writer throw.
 */
#pragma once
#include "classlib/excp/Exception.h"

namespace kolt::excp {

class IOException : public Exception {
public:
    IOException();
    explicit IOException(const KString& message);
};

}  // namespace kolt::excp
