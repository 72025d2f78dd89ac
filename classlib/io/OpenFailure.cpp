/*
 * Turns the status of a failed open into an exception, so callers can tell a missing file from an
 * unreadable one.
 */
#include "classlib/io/OpenFailure.h"

#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"

namespace kolt::io {

void raiseOpenFailure(platform::files::OpenStatus status, const KString& path, const char16_t* readFailed)
{
    if (status == platform::files::OpenStatus::missing) {
        throw excp::FileNotFoundException(path);
    }
    // Every status other than missing ends up here.
    excp::IOException failure{KString(readFailed)};
    failure.nameFile(path);
    throw failure;
}

}  // namespace kolt::io
