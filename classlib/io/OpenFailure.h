#pragma once
#include "classlib/util/KString.h"
#include "platform/core/Files.h"

namespace kolt::io {

// The failure of a file that did not open, as the player is told it: a file
// that is not there is not found (FileNotFoundException with its path); one
// that is there but cannot be read (a folder, a FIFO or a device in its place,
// no permission) is the reader's read failure, `readFailed`, "：" and the
// path (IOException), so that it is not taken for a missing one.
[[noreturn]] void raiseOpenFailure(platform::files::OpenStatus status, const KString& path,
                                   const char16_t* readFailed);

}  // namespace kolt::io
