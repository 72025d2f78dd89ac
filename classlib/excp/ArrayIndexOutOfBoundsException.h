/*
 * Declares an Exception subtype whose message can end with the offending index, so a log shows the
 * value used.
 */
#pragma once
#include "classlib/excp/Exception.h"

namespace kolt::excp {

class ArrayIndexOutOfBoundsException : public Exception {
public:
    explicit ArrayIndexOutOfBoundsException(int index);
    // text + index
    ArrayIndexOutOfBoundsException(const KString& text, int index);
    explicit ArrayIndexOutOfBoundsException(const KString& message);
};

}  // namespace kolt::excp
