/*
 * Hands the caller's message to the Exception base unchanged.
 */
#include "classlib/excp/CanNotConnectException.h"

namespace kolt::excp {

CanNotConnectException::CanNotConnectException(const KString& message) : Exception(message) {}

}  // namespace kolt::excp
