/*
 * Forwards either a finished message or a text and its prefix to Exception, which joins the two.
 */
#include "classlib/excp/ValueFormatException.h"

namespace kolt::excp {

ValueFormatException::ValueFormatException(const KString& message) : Exception(message) {}

ValueFormatException::ValueFormatException(const KString& text, const KString& prefix) : Exception(text, prefix) {}

}  // namespace kolt::excp
