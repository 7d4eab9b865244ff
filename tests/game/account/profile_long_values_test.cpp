// A profile file with texts far longer than any screen shows, met by the
// real game: each text is cut at what its field takes as the file is read,
// so the hub's welcome line, the account form and the next save hold the
// cut text, and typing into a field stops at the same length.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/config_file.h"
#include "engine/ui/line_edit.h"
#include "game/account/account_contract.h"
#include "game/account/profile_file.h"
#include "game/account/profile_text_caps.h"
#include "game/hub/hub_contract.h"
#include "tests/game/hub/hub_fixture.h"

namespace {

namespace contract = game::account::contract;
using game::account::kProfileSection;
using game::account::ProfileFile;

struct LongText {
    const char* key;
    eng::KeyName field;
    std::string stored, kept;
};

std::string times(const std::string& part, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += part;
    return text;
}

class ProfileLongValues : public hub_test::HubFixture {
protected:
    const std::vector<LongText> texts = {
        {"first_name", contract::first_name_input, times("A", 1'000'000), times("A", 40)},
        {"last_name", contract::last_name_input, times("é", 100'000), times("é", 40)},
        {"email", contract::email_input, times("m", 300) + "@example.com", times("m", 254)},
        {"phone", contract::phone_input, times("5", 100'000), times("5", 24)},
        {"birth_date", contract::birth_date_input, "2019-04-05" + times("9", 100'000), "2019-04-05"},
    };
    eng::LineEdit* field(const eng::KeyName& name) const { return controller->get(name).as<eng::LineEdit>(); }
    std::string saved(const char* key) const {
        ProfileFile::finish_writes_behind();
        return ProfileFile(controller->save_file_path).value(kProfileSection, key, "").to_string();
    }
};

TEST_F(ProfileLongValues, EachTextIsCutAtWhatItsFieldTakes) {
    eng::ConfigFile file;
    for (const LongText& text : texts) file.set_value(kProfileSection, text.key, text.stored);
    file.set_value(kProfileSection, "gender", times("Prefer not to say", 10'000));
    file.set_value("progress", "puzzle_completed_total", 3);
    ASSERT_TRUE(file.save(user_folder.file("quillbrook_profile.cfg")));

    // The welcome line of the first home page, made before the account form
    // exists, from the file.
    start_until_handoff();
    std::string welcome;
    for (int frame = 0; frame < 30 && !controller->deferred_boot_complete(); ++frame) {
        if (welcome.empty() && controller->status_text().starts_with("Welcome back ")) welcome = controller->status_text();
        loop.step();
    }
    EXPECT_TRUE(welcome.starts_with("Welcome back " + times("A", 40) + " 🌱")) << welcome.substr(0, 200);
    EXPECT_EQ(controller->call(game::hub::contract::get_primary_email).to_string(), times("m", 254));

    controller->call(contract::show_account_panel);
    loop.step();
    for (const LongText& text : texts) {
        SCOPED_TRACE(text.key);
        ASSERT_NE(field(text.field), nullptr);
        EXPECT_EQ(field(text.field)->get_text(), text.kept);
    }

    // Typing on stops at the field's length.
    click(field(contract::first_name_input));
    field(contract::first_name_input)->select_all();
    input.type_text(times("Bo", 30));
    loop.step();
    EXPECT_EQ(field(contract::first_name_input)->get_text(), times("Bo", 20));

    controller->call(contract::save_local_profile, eng::Dictionary{}, false);
    EXPECT_EQ(saved("first_name"), times("Bo", 20));
    for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_EQ(saved(texts[i].key), texts[i].kept) << texts[i].key;
}

}  // namespace

namespace {

// An id longer than any the game makes is no id of ours: read from the file
// it is refused whole (never cut into another id) and the game makes its own,
// which the next save writes; one at the cap is kept as it is.
TEST(ProfileIds, AnIdPastTheCapIsRefusedWholeAndOneAtTheCapKept) {
    using game::account::capped_profile_text;
    using game::account::kMaxIdBytes;
    for (const char* key : {"user_uuid", "device_id", "global_user_id", "account_key"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(capped_profile_text(key, times("a", kMaxIdBytes)), times("a", kMaxIdBytes));
        EXPECT_EQ(capped_profile_text(key, times("a", kMaxIdBytes + 1)), "");
        EXPECT_EQ(capped_profile_text(key, times("é", 1'000'000)), "");
    }
}

TEST_F(ProfileLongValues, AnOverlongIdInTheFileIsReplacedByOneTheGameMakes) {
    const std::string long_device = "qbk_device_" + times("d", 1'000'000);
    const std::string long_key = "qbk_guest_" + times("k", 119);  // 129 bytes
    const std::string long_user = "qbk_user_" + times("u", 10'000);
    const std::string long_uuid = times("0", 129);
    eng::ConfigFile file;
    file.set_value(kProfileSection, "first_name", "Ada");
    file.set_value(kProfileSection, "device_id", long_device);
    file.set_value(kProfileSection, "account_key", long_key);
    file.set_value(kProfileSection, "global_user_id", long_user);
    file.set_value(kProfileSection, "user_uuid", long_uuid);
    file.set_value("progress", "puzzle_completed_total", 3);
    ASSERT_TRUE(file.save(user_folder.file("quillbrook_profile.cfg")));

    start_on_hub();
    EXPECT_TRUE(controller->device_id.starts_with("qbk_device_")) << controller->device_id.substr(0, 40);
    EXPECT_EQ(controller->device_id.size(), 43u);
    EXPECT_TRUE(controller->account_key.starts_with("qbk_guest_")) << controller->account_key.substr(0, 40);
    EXPECT_LE(controller->account_key.size(), game::account::kMaxIdBytes);
    EXPECT_NE(controller->account_key, long_key);
    EXPECT_LE(controller->global_user_id.size(), game::account::kMaxIdBytes);

    controller->call(contract::save_local_profile, eng::Dictionary{}, false);
    EXPECT_EQ(saved("device_id"), controller->device_id);
    EXPECT_EQ(saved("account_key"), controller->account_key);
    EXPECT_EQ(saved("global_user_id"), controller->global_user_id);
    EXPECT_EQ(saved("user_uuid").size(), 36u);
    EXPECT_EQ(saved("first_name"), "Ada");
    EXPECT_EQ(ProfileFile(controller->save_file_path).value("progress", "puzzle_completed_total", 0).to_int(), 3);
}

}  // namespace
