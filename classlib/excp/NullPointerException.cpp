/*
 * Passes the given message through to the Exception base unaltered.
 */
#include "classlib/excp/NullPointerException.h"

namespace kolt::excp {

NullPointerException::NullPointerException(const KString& message) : Exception(message) {}

}  // namespace kolt::excp
