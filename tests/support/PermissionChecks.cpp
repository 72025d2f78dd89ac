/*
 * Clears the capabilities that bypass file permissions from the calling thread's effective set on
 * construction, and sets them again on destruction. Both must happen on the same thread, since the
 * raw calls reach no other.
 */
#include "tests/support/PermissionChecks.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace morva::test {

namespace {

constexpr uint32_t kPastPermissions = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The raw calls change the calling thread alone, which is what is meant.
struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};

    bool read() { return ::syscall(SYS_capget, &header, data) == 0; }
    bool write() { return ::syscall(SYS_capset, &header, data) == 0; }
};

}  // namespace

ScopedPermissionChecks::ScopedPermissionChecks()
{
    Capabilities caps;
    if (!caps.read()) {
        return;
    }
    const uint32_t held = caps.data[0].effective & kPastPermissions;
    // With nothing to drop the checks hold already; dropped_ stays 0, so the destructor changes
    // nothing.
    if (held == 0) {
        holding_ = true;
        return;
    }
    // Only the effective bits go. The permitted set keeps them, which is what allows the
    // destructor to raise them again.
    caps.data[0].effective &= ~held;
    if (caps.write()) {
        dropped_ = held;
        holding_ = true;
    }
}

ScopedPermissionChecks::~ScopedPermissionChecks()
{
    Capabilities caps;
    if (dropped_ == 0 || !caps.read()) {
        return;
    }
    caps.data[0].effective |= dropped_;
    caps.write();
}

}  // namespace morva::test
