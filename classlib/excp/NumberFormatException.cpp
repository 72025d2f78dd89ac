/*
 * Forwards text and prefix to ValueFormatException, which has them joined by Exception.
 */
#include "classlib/excp/NumberFormatException.h"

namespace kolt::excp {

NumberFormatException::NumberFormatException(const KString& text, const KString& prefix)
    : ValueFormatException(text, prefix)
{
}

}  // namespace kolt::excp
