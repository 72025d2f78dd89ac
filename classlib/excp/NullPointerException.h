/*
 * Declares an Exception subtype; it is thrown explicitly, with a message.
 */
#pragma once
#include "classlib/excp/Exception.h"

namespace kolt::excp {

class NullPointerException : public Exception {
public:
    explicit NullPointerException(const KString& message);
};

}  // namespace kolt::excp
