/*
 * Prints a box's caption and text to standard error as UTF-8 and returns an answer without waiting
 * for anybody.
 */
#include "platform/system/ConsoleBoxes.h"

#include "platform/core/TextCodec.h"

#include <cstdio>

namespace platform::system {

int ConsoleBoxes::show(const BoxRequest& request)
{
    std::fprintf(stderr, "[%s] %s\n", toUtf8(request.caption).c_str(), toUtf8(request.text).c_str());
    return request.kind == BoxKind::Question ? kBoxNo : kBoxOk;
}

}  // namespace platform::system
