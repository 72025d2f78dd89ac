#pragma once
#include "classlib/manager/GlobalSingleton.h"

#include <cstdint>
#include <map>
#include <string>

namespace kolt::security {

// The keys scrambled data files are read with, by the extension of their
// kind ("kte", "ksf", "dat"). Names are compared exactly, case included; a
// name never set has the key 0, which reads a file as it is stored.
class PasswordStore : public manager::GlobalSingleton<PasswordStore> {
public:
    // Both make the store when it does not exist yet.
    static void set(const std::string& name, int32_t key);
    static int32_t get(const std::string& name);

    ~PasswordStore() override = default;

private:
    friend class manager::GlobalSingleton<PasswordStore>;
    PasswordStore() = default;

    std::map<std::string, int32_t> keys_;
};

}  // namespace kolt::security
