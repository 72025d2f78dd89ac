/*
 * Hands the caller's message to the Exception base as given.
 */
#include "classlib/excp/IllegalArgumentException.h"

namespace kolt::excp {

IllegalArgumentException::IllegalArgumentException(const KString& message) : Exception(message) {}

}  // namespace kolt::excp
