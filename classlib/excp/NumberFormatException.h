/*
 * Declares a narrower kind of ValueFormatException, so a handler for that type catches it too.
 */
#pragma once
#include "classlib/excp/ValueFormatException.h"

namespace kolt::excp {

class NumberFormatException : public ValueFormatException {
public:
    // prefix + text
    NumberFormatException(const KString& text, const KString& prefix);
};

}  // namespace kolt::excp
