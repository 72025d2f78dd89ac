/*
 * Stores the same key under three names, one call for each name.
 */
#include "classlib/security/DataFileKey.h"

#include "classlib/security/PasswordStore.h"

namespace kolt::security {

void registerDataFileKeys()
{
    PasswordStore::set("kte", DATA_FILE_KEY);
    PasswordStore::set("ksf", DATA_FILE_KEY);
    PasswordStore::set("dat", DATA_FILE_KEY);
}

}  // namespace kolt::security
