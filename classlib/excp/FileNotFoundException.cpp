/*
 * Joins a fixed prefix and the path through the base's two-part constructor.
 */
#include "classlib/excp/FileNotFoundException.h"

namespace kolt::excp {

FileNotFoundException::FileNotFoundException(const KString& path)
    : Exception(path, KString(u"FileNotFoundException::ファイルが見つかりませんでした。\n："))
{
}

}  // namespace kolt::excp
