/*
 * Declares the base of NumberFormatException; catching it by reference handles both, with the
 * message intact.
 */
#pragma once
#include "classlib/excp/Exception.h"

namespace kolt::excp {

class ValueFormatException : public Exception {
public:
    explicit ValueFormatException(const KString& message);
    // prefix + text
    ValueFormatException(const KString& text, const KString& prefix);
};

}  // namespace kolt::excp
