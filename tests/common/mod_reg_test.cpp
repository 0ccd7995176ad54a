/*
 * Fixes what callers of the registry functions can rely on: typed values go in under a root, a key
 * path and a name, and come back as a RegVariant holding a number, a text or nothing.
 * reg_save_setting and reg_get_setting work by path, and a read that finds nothing simply comes
 * back empty, while reg_set_value, reg_query_value and the delete calls return a status to compare
 * with ERROR_SUCCESS. Several tests count on their keys being absent at the start, so nothing
 * stored may carry over from one test to the next.
 */
#include "common/mod_reg.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace common;
using testing_support::TestPlaces;

namespace {
const QString program_key = QStringLiteral("Software\\Orlenda\\Tarvex");
// Built from a QChar because a "\0" literal taken as a C string would be empty.
const QString nul = QString(QChar(u'\0'));
}  // namespace

TEST(ModReg, TypedRoundTrips) {
    TestPlaces places;
    struct Case {
        const char* name;
        long type;
        RegVariant written;
        RegVariant expected;
    };
    // The requested type decides what is stored, not the type handed in: 42 as REG_SZ reads back
    // as "42", and " 17 " as REG_DWORD loses its spaces and becomes 17. A minus sign survives. The
    // empty name stands for the key's default value.
    const Case cases[] = {
        {"user_language", REG_SZ, "English", "English"},
        {"flag", REG_DWORD, 1, 1},
        {"negative", REG_DWORD, -15, -15},
        {"number_as_text", REG_SZ, 42, "42"},
        {"text_as_number", REG_DWORD, " 17 ", 17},
        {"empty_text", REG_SZ, "", ""},
        {"", REG_SZ, "default value", "default value"},
    };
    for (const Case& c : cases) {
        reg_save_setting(HKEY_CURRENT_USER, program_key, c.name, c.written, c.type);
        const RegVariant back = reg_get_setting(HKEY_CURRENT_USER, program_key, c.name);
        EXPECT_EQ(back, c.expected) << c.name;
        EXPECT_EQ(back.is_number(), c.type == REG_DWORD) << c.name;
    }
    // The default value and a named value are different values.
    EXPECT_EQ(reg_get_setting(HKEY_CURRENT_USER, program_key, ""), QString("default value"));
    EXPECT_EQ(reg_get_setting(HKEY_CURRENT_USER, program_key, "user_language"), QString("English"));
}

TEST(ModReg, OnlyTextAndNumberTypesAreWritten) {
    TestPlaces places;
    // reg_set_value fails on a missing key, so the key is made first; otherwise the results below
    // would say nothing about types.
    reg_create_key(HKEY_LOCAL_MACHINE, program_key);
    const RegOpenKey key{HKEY_LOCAL_MACHINE, program_key};
    // This type is not stored, yet the call reports success, whereas text that is no number gives
    // an error. Only reading back shows that nothing was written.
    EXPECT_EQ(reg_set_value(key, "binary", 3, "00ff"), ERROR_SUCCESS);
    EXPECT_TRUE(reg_get_setting(HKEY_LOCAL_MACHINE, program_key, "binary").is_empty());
    EXPECT_NE(reg_set_value(key, "not_a_number", REG_DWORD, "twelve"), ERROR_SUCCESS);
    EXPECT_TRUE(reg_get_setting(HKEY_LOCAL_MACHINE, program_key, "not_a_number").is_empty());
    EXPECT_EQ(reg_set_value(RegOpenKey{0x80000005u, program_key}, "x", REG_SZ, "1"), ERROR_INVALID_HANDLE);
}

TEST(ModReg, TextComesBackBareAndRegTextDropsOnlyAStoredNul) {
    TestPlaces places;
    struct Case {
        QString stored;
        QString read;
        QString text;
    };
    const Case cases[] = {
        {"English", "English", "English"},        // written by this system: nothing to drop
        {"1", "1", "1"},
        {"1" + nul, "1" + nul, "1"},              // stored by another writer with its terminator
        {"A" + nul + nul, "A" + nul + nul, "A" + nul},
        {"", "", ""},
    };
    // Reading keeps the stored text whole; reg_text then removes a single closing NUL, so "A" with
    // two of them keeps one.
    for (const Case& c : cases) {
        reg_save_setting(HKEY_LOCAL_MACHINE, program_key, "installed", c.stored, REG_SZ);
        const RegVariant back = reg_get_setting(HKEY_LOCAL_MACHINE, program_key, "installed");
        EXPECT_EQ(back, c.read);
        EXPECT_EQ(reg_text(back), c.text);
    }
    EXPECT_EQ(reg_text(RegVariant()), QString());
    EXPECT_EQ(reg_text(RegVariant(5)), QString("5"));
}

TEST(ModReg, MissingKeyOrValueReadsEmpty) {
    TestPlaces places;
    const RegVariant never = reg_get_setting(HKEY_CURRENT_USER, "Software\\Never\\Created", "user_language");
    EXPECT_TRUE(never.is_empty());
    // An empty result compares equal to an empty text, so code that only compares with "" needs no
    // extra check for a missing key.
    EXPECT_EQ(never, QString(""));
    reg_create_key(HKEY_CURRENT_USER, program_key);
    EXPECT_TRUE(reg_get_setting(HKEY_CURRENT_USER, program_key, "user_language").is_empty());

    // On failure the output argument keeps its content, so a caller can preload it with a default.
    RegVariant untouched("keep me");
    EXPECT_NE(reg_query_value(RegOpenKey{HKEY_CURRENT_USER, program_key}, "missing", untouched), ERROR_SUCCESS);
    EXPECT_EQ(untouched, QString("keep me"));
}

TEST(ModReg, SaveSettingCreatesItsKeyButSetValueNeedsAnExistingOne) {
    TestPlaces places;
    EXPECT_NE(reg_set_value(RegOpenKey{HKEY_CURRENT_USER, program_key}, "user_language", REG_SZ, "German"),
              ERROR_SUCCESS);
    EXPECT_TRUE(reg_get_setting(HKEY_CURRENT_USER, program_key, "user_language").is_empty());

    reg_save_setting(HKEY_CURRENT_USER, program_key, "user_language", "German", REG_SZ);
    EXPECT_EQ(reg_get_setting(HKEY_CURRENT_USER, program_key, "user_language"), QString("German"));
    EXPECT_EQ(reg_set_value(RegOpenKey{HKEY_CURRENT_USER, program_key}, "user_language", REG_SZ, "French"),
              ERROR_SUCCESS);
    EXPECT_EQ(reg_get_setting(HKEY_CURRENT_USER, program_key, "user_language"), QString("French"));
}

TEST(ModReg, KeyAndValueNamesIgnoreCase) {
    TestPlaces places;
    reg_create_key(HKEY_LOCAL_MACHINE, "Software\\Orlenda\\SHARED\\Templates");
    reg_save_setting(HKEY_LOCAL_MACHINE, "Software\\Orlenda\\Shared\\templates", "Version", "5.0.0", REG_SZ);
    EXPECT_EQ(reg_get_setting(HKEY_LOCAL_MACHINE, "software\\orlenda\\shared\\TEMPLATES", "version"),
              QString("5.0.0"));
    // Case is ignored within a root, but the two roots stay separate: the same path under
    // HKEY_CURRENT_USER holds nothing.
    EXPECT_TRUE(reg_get_setting(HKEY_CURRENT_USER, "Software\\Orlenda\\SHARED\\Templates", "version").is_empty());
}

TEST(ModReg, DeleteRules) {
    TestPlaces places;
    reg_save_setting(HKEY_LOCAL_MACHINE, "Software\\Quandrel\\Level1\\Level2", "deep", "x", REG_SZ);
    reg_save_setting(HKEY_LOCAL_MACHINE, "Software\\Quandrel\\Level1", "middle", 2, REG_DWORD);
    reg_save_setting(HKEY_LOCAL_MACHINE, "Software\\Quandrel", "top", "y", REG_SZ);
    reg_save_setting(HKEY_LOCAL_MACHINE, "Software\\Orlenda", "kept", "z", REG_SZ);

    // reg_delete_key refuses a key that still has subkeys and leaves its values in place; removing
    // the whole branch takes reg_delete_tree, which must spare the neighbouring Orlenda key.
    EXPECT_NE(reg_delete_key(HKEY_LOCAL_MACHINE, "Software\\Quandrel"), ERROR_SUCCESS);
    EXPECT_EQ(reg_get_setting(HKEY_LOCAL_MACHINE, "Software\\Quandrel", "top"), QString("y"));

    EXPECT_EQ(reg_delete_tree(HKEY_LOCAL_MACHINE, "Software\\Quandrel"), ERROR_SUCCESS);
    EXPECT_TRUE(reg_get_setting(HKEY_LOCAL_MACHINE, "Software\\Quandrel\\Level1\\Level2", "deep").is_empty());
    EXPECT_TRUE(reg_get_setting(HKEY_LOCAL_MACHINE, "Software\\Quandrel\\Level1", "middle").is_empty());
    EXPECT_TRUE(reg_get_setting(HKEY_LOCAL_MACHINE, "Software\\Quandrel", "top").is_empty());
    EXPECT_EQ(reg_get_setting(HKEY_LOCAL_MACHINE, "Software\\Orlenda", "kept"), QString("z"));

    EXPECT_EQ(reg_delete_tree(HKEY_LOCAL_MACHINE, "Software\\Quandrel"), ERROR_SUCCESS);  // missing is fine
    EXPECT_EQ(reg_delete_tree(HKEY_CURRENT_USER, "Software\\Quandrel"), ERROR_SUCCESS);

    reg_create_key(HKEY_LOCAL_MACHINE, "Software\\Leaf");
    EXPECT_EQ(reg_delete_key(HKEY_LOCAL_MACHINE, "Software\\Leaf"), ERROR_SUCCESS);
    // Deleting a missing key is an error here, unlike with reg_delete_tree above.
    EXPECT_NE(reg_delete_key(HKEY_LOCAL_MACHINE, "Software\\Leaf"), ERROR_SUCCESS);
}
