/*
 * Keeps numeric keys by name in the one shared store; get answers 0 for a name that is absent.
 */
#include "classlib/security/PasswordStore.h"

namespace kolt::security {

void PasswordStore::set(const std::string& name, int32_t key)
{
    getInstance()->keys_[name] = key;
}

int32_t PasswordStore::get(const std::string& name)
{
    const auto& keys = getInstance()->keys_;
    auto found = keys.find(name);
    return found != keys.end() ? found->second : 0;
}

}  // namespace kolt::security
