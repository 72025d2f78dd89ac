/*
 * Supplies the fixed end-of-file message to the Exception base.
 */
#include "classlib/excp/EOFException.h"

namespace kolt::excp {

EOFException::EOFException() : Exception(KString(u"EOFException::ファイルの終端に来ています。")) {}

}  // namespace kolt::excp
