/*
 * Draws 32 bits with getrandom and repeats the call when a signal interrupts it; after false,
 * value must not be used.
 */
#include "platform/system/SystemSecureRandom.h"

#include <cerrno>
#include <sys/random.h>

namespace platform::system {

bool SystemSecureRandom::draw(uint32_t& value)
{
    for (;;) {
        ssize_t got = getrandom(&value, sizeof value, 0);
        if (got == static_cast<ssize_t>(sizeof value)) {
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return false;
    }
}

}  // namespace platform::system
