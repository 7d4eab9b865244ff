/*
 * Looks settings up through their three sources: an environment variable wins over
 * quillbrook_settings.ini in the user folder, which wins over the caller's default. Each test
 * makes its TempUserFolder first, so the file it writes is the one being read.
 */
#include "engine/os/settings.h"

#include <gtest/gtest.h>

#include "engine/os/files.h"
#include "tests/support/temp_user_folder.h"

namespace {

// In the file, the part before the last slash is the section and the rest is the name within it.
const char* const secret_key = "quillbrook/security/api_secret";

TEST(Settings, DefaultsWhenNothingIsSet) {
    TempUserFolder user;
    EXPECT_EQ(eng::settings::setting(secret_key, "fallback"), "fallback");
    EXPECT_EQ(eng::settings::setting(secret_key), "");
    EXPECT_FALSE(eng::settings::has_setting(secret_key));
    EXPECT_FALSE(eng::settings::has_setting(""));
}

TEST(Settings, ReadsSectionsCommentsAndQuotesFromTheUserFile) {
    TempUserFolder user;
    ASSERT_TRUE(eng::files::write_text_atomic(user.file("quillbrook_settings.ini"),
                                              "; comment\r\n"
                                              "top = level\n"
                                              "# api_secret = commented out\n"
                                              "[quillbrook/security]\n"
                                              "api_secret =  s3cr=et  \n"
                                              "[quillbrook/server]\n"
                                              "motto = \"  spaced  \"\n"
                                              "empty =\n"
                                              "not a setting line\n"));
    EXPECT_EQ(eng::settings::setting("top"), "level");
    // The line splits at its first equals sign, so the value may hold another. Unquoted values
    // lose their outer spaces, while quoted ones keep them.
    EXPECT_EQ(eng::settings::setting(secret_key), "s3cr=et");
    EXPECT_EQ(eng::settings::setting("quillbrook/server/motto"), "  spaced  ");
    EXPECT_TRUE(eng::settings::has_setting("quillbrook/server/empty"));
    // A name with nothing after the equals sign still counts as set, so the default is not used.
    EXPECT_EQ(eng::settings::setting("quillbrook/server/empty", "default"), "");
    EXPECT_FALSE(eng::settings::has_setting("api_secret"));
}

TEST(Settings, EnvironmentOverridesTheFile) {
    TempUserFolder user;
    ASSERT_TRUE(eng::files::write_text_atomic(user.file("quillbrook_settings.ini"),
                                              "[quillbrook/security]\napi_secret = from file\n"));
    std::string variable = eng::settings::environment_name_for(secret_key);
    EXPECT_EQ(variable, "QBK_SETTING_QUILLBROOK_SECURITY_API_SECRET");
    ::setenv(variable.c_str(), "from environment", 1);
    EXPECT_EQ(eng::settings::setting(secret_key), "from environment");
    ::unsetenv(variable.c_str());
    // With the variable gone the file's value returns, so the override is not remembered between
    // calls.
    EXPECT_EQ(eng::settings::setting(secret_key), "from file");
}

}  // namespace
