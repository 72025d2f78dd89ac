/*
 * Gives the Exception base a general input/output message or the caller's own.
 */
#include "classlib/excp/IOException.h"

namespace kolt::excp {

IOException::IOException() : Exception(KString(u"IOException::ファイル入出力の際に何か失敗しました。")) {}

IOException::IOException(const KString& message) : Exception(message) {}

}  // namespace kolt::excp
