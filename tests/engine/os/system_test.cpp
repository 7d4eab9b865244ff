/*
 * Queries the device identity, the locale and environment variables of the running machine. Where
 * the answer depends on the machine, the tests check its form and consistency rather than a fixed
 * value.
 */
#include "engine/os/system.h"

#include <gtest/gtest.h>

namespace {

// Also true for empty text, so the length has to be checked separately.
bool is_lower_hex(const std::string& text) {
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(System, DeviceIdentityIsStableAndHashed) {
    std::string id = eng::system::device_unique_id();
    // An empty identity is accepted; otherwise it must be 64 hex digits, and a second call must
    // agree either way.
    if (!id.empty()) {
        EXPECT_EQ(id.size(), 64u);
        EXPECT_TRUE(is_lower_hex(id));
    }
    EXPECT_EQ(eng::system::device_unique_id(), id);
    EXPECT_EQ(eng::system::os_name(), "Linux");
    EXPECT_FALSE(eng::system::device_model().empty());
}

TEST(System, DeviceLocaleHasLanguageFirst) {
    std::string locale = eng::system::device_locale();
    std::string language = eng::system::device_language();
    // For example, a locale of "en_US" must go with the language "en".
    EXPECT_EQ(locale.substr(0, language.size()), language);
    EXPECT_EQ(language.find('_'), std::string::npos);
}

TEST(System, EnvironmentLookups) {
    ::setenv("QBK_SYSTEM_TEST_VALUE", "v", 1);
    ::setenv("QBK_SYSTEM_TEST_EMPTY", "", 1);
    EXPECT_EQ(eng::system::env_get("QBK_SYSTEM_TEST_VALUE"), "v");
    EXPECT_TRUE(eng::system::env_has("QBK_SYSTEM_TEST_EMPTY"));
    EXPECT_EQ(eng::system::env_get("QBK_SYSTEM_TEST_EMPTY"), "");
    EXPECT_FALSE(eng::system::env_has("QBK_SYSTEM_TEST_UNSET"));
    // An unset variable reads the same as an empty one here; only env_has tells them apart.
    EXPECT_EQ(eng::system::env_get("QBK_SYSTEM_TEST_UNSET"), "");
    ::unsetenv("QBK_SYSTEM_TEST_VALUE");
    ::unsetenv("QBK_SYSTEM_TEST_EMPTY");
}

TEST(System, EnvironmentSwitchesOffOnlyWithItsWords) {
    const struct {
        const char* value;
        // The words match exactly: "off" switches off, but "OFF" and an empty value do not.
        bool off;
    } cases[] = {{"off", true}, {"null", true}, {"0", true}, {"", false}, {"on", false}, {"OFF", false}, {"1", false}};
    for (const auto& c : cases) {
        ::setenv("QBK_SYSTEM_TEST_SWITCH", c.value, 1);
        EXPECT_EQ(eng::system::env_switched_off("QBK_SYSTEM_TEST_SWITCH"), c.off) << c.value;
    }
    ::unsetenv("QBK_SYSTEM_TEST_SWITCH");
    EXPECT_FALSE(eng::system::env_switched_off("QBK_SYSTEM_TEST_SWITCH"));
}

TEST(System, TranslationLocaleIsProcessWide) {
    // Saved and put back, so later tests in this process see the locale unchanged.
    std::string before = eng::system::translation_locale();
    eng::system::set_translation_locale("fa");
    EXPECT_EQ(eng::system::translation_locale(), "fa");
    eng::system::set_translation_locale(before);
}

}  // namespace
