#pragma once
#include <cstdint>

namespace morva::test {

// While alive, the calling thread is held to file permissions as any user
// is: a root's powers to read, write and search past them leave its
// effective set (and come back afterwards), so a folder without read
// permission cannot be listed even where the tests run as root. Other
// threads keep theirs.
class ScopedPermissionChecks {
public:
    ScopedPermissionChecks();
    ~ScopedPermissionChecks();
    ScopedPermissionChecks(const ScopedPermissionChecks&) = delete;
    ScopedPermissionChecks& operator=(const ScopedPermissionChecks&) = delete;

    // False when the powers could not be dropped: permissions may then not hold.
    bool holding() const { return holding_; }

private:
    uint32_t dropped_ = 0;
    bool holding_ = false;
};

}  // namespace morva::test
