/*
 * Gives the Exception base a fixed message or the one passed in.
 */
#include "classlib/excp/EmptyException.h"

namespace kolt::excp {

EmptyException::EmptyException() : Exception(KString(u"EmptyException::空のデータ構造にアクセスされました。")) {}

EmptyException::EmptyException(const KString& message) : Exception(message) {}

}  // namespace kolt::excp
