/*
 * Checks that one process-wide program record supplies the prefix of environment variables and the
 * folder and file that settings are read from. A scoped guard swaps the record and puts it back,
 * so the other tests keep seeing the default names.
 */
#include "engine/os/app_info.h"

#include <gtest/gtest.h>

#include "engine/os/files.h"
#include "engine/os/settings.h"
#include "tests/support/temp_user_folder.h"

namespace {

// Hands the engine another program's names for one test.
class OtherProgram {
public:
    // The member initialiser runs before the body, so the old record is saved before it is
    // replaced.
    explicit OtherProgram(eng::AppInfo info) : saved_(eng::app_info()) { eng::set_app_info(std::move(info)); }
    ~OtherProgram() { eng::set_app_info(saved_); }

private:
    eng::AppInfo saved_;
};

TEST(AppInfo, TheGamesRecordKeepsItsFolderVariablesAndSettingsFile) {
    EXPECT_EQ(eng::app_info().name, "Quillbrook");
    EXPECT_EQ(eng::app_info().user_folder, "Quillbrook");
    EXPECT_EQ(eng::env_name("AUDIO"), "QBK_AUDIO");
    EXPECT_EQ(eng::app_info().settings_file, "quillbrook_settings.ini");
}

TEST(AppInfo, SettingsFollowTheProgramsNames) {
    TempUserFolder user;
    OtherProgram other({"Other", "Other", "OTH_", "other_settings.ini"});
    TempSettingFolder other_user("OTH_USER_DIR");  // the other program's folder variable
    ASSERT_TRUE(eng::files::write_text_atomic(other_user.file("other_settings.ini"), "colour = from the other\n"));
    ASSERT_TRUE(eng::files::write_text_atomic(user.file("quillbrook_settings.ini"), "colour = from the game\n"));
    // A decoy: the right file name in the wrong folder. Each file holds a different text, so the
    // value read shows which folder and name were used.
    ASSERT_TRUE(eng::files::write_text_atomic(user.file("other_settings.ini"), "colour = from the game's folder\n"));
    EXPECT_EQ(eng::settings::setting("colour"), "from the other");
    EXPECT_EQ(eng::settings::environment_name_for("colour"), "OTH_SETTING_COLOUR");
}

}  // namespace
