/*
 * Supplies one fixed message, so throwing it needs no arguments.
 */
#include "classlib/excp/NoSuchElementException.h"

namespace kolt::excp {

NoSuchElementException::NoSuchElementException() : Exception(KString(u"NoSuchElementException::値が取得できません。")) {}

}  // namespace kolt::excp
