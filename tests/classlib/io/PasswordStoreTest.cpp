/*
 * Checks the key store that maps a name to a number: the last set() wins, names are
 * case-sensitive, and an unknown name gives 0, so a stored 0 looks the same as no key.
 */
#include "classlib/security/DataFileKey.h"
#include "classlib/security/PasswordStore.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

using kolt::security::PasswordStore;

namespace {

class PasswordStores : public morva::test::HeadlessTest {};

TEST_F(PasswordStores, UnknownNameGivesZero)
{
    EXPECT_EQ(PasswordStore::get("kte"), 0);
}

TEST_F(PasswordStores, SecondKeyReplacesTheFirstAndNamesAreExact)
{
    PasswordStore::set("kte", 1);
    PasswordStore::set("kte", 2);
    EXPECT_EQ(PasswordStore::get("kte"), 2);
    EXPECT_EQ(PasswordStore::get("KTE"), 0);
}

TEST_F(PasswordStores, StartUpRegistersTheDataKeyForTheThreeKinds)
{
    kolt::security::registerDataFileKeys();
    for (const char* name : {"kte", "ksf", "dat"}) {
        EXPECT_EQ(PasswordStore::get(name), kolt::security::DATA_FILE_KEY) << name;
    }
    EXPECT_EQ(PasswordStore::get("txt"), 0);
}

TEST_F(PasswordStores, ReleaseForgetsTheKeys)
{
    PasswordStore::set("dat", 5);
    EXPECT_TRUE(PasswordStore::exists());
    // Releasing the global objects drops the store with its keys; get() may still be called
    // afterwards and answers 0 as for an unknown name.
    kolt::manager::GlobalObject::releaseAll();
    EXPECT_FALSE(PasswordStore::exists());
    EXPECT_EQ(PasswordStore::get("dat"), 0);
}

}  // namespace
