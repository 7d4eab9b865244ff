// The whole game against the loopback game server, seen from the log and the
// wire: a player's data never reaches a log line, each request names one
// device, the session polls speak the server's own form, and a restore that
// no login vouches for cannot replace ids or lower progress.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/os/system.h"
#include "engine/ui/line_edit.h"
#include "game/account/admin_report_panel.h"
#include "game/account/profile_file.h"
#include "game/hub/hub_contract.h"
#include "game/server/global_session_sync.h"
#include "game/server/server_contract.h"
#include "tests/game/account/game_run_fixture.h"
#include "tests/support/temp_user_folder.h"

namespace {

namespace contract = game::account::contract;
using account_test::GameRun;
using game::account::kProfileSection;
using game::account::ProfileFile;

// Distinctive values, so that finding one in a log line means the player's data got there and not
// that an ordinary word happened to match.
constexpr const char* kFirstName = "Zephyrine";
constexpr const char* kLastName = "Quillfeather";
constexpr const char* kEmail = "kid.private@example.com";
constexpr const char* kPhone = "+1 604 555 0199";
constexpr const char* kBirthDate = "2016-07-23";
constexpr const char* kPasscode = "Founder-Pass-77";
constexpr const char* kProfilePath = "user://quillbrook_profile.cfg";

// Adds to the loopback game a scripted JSON reply, the raw bytes of the saved profile and a filter
// over the recorded requests, so tests can compare what was sent, stored and logged.
class PrivacyAndTrustRoad : public account_test::LoopbackGameTest {
protected:
    const std::string founder_variable = eng::settings::environment_name_for(game::account::kFounderDeviceSetting);

    // Removes the founder setting even for a test that never set it, which does no harm, and then
    // lets the base fixture clean up.
    void TearDown() override {
        ::unsetenv(founder_variable.c_str());
        LoopbackGameTest::TearDown();
    }
    static qbk_test::ScriptedReply json(int status, const eng::Dictionary& body) {
        return {status, {{"Content-Type", "application/json"}}, eng::json_stringify(body)};
    }
    // An unreadable file comes back as an empty string, so a test comparing two readings must
    // first make sure that the earlier one is not empty.
    static std::string file_bytes() {
        return eng::files::read_text(eng::files::user_path("quillbrook_profile.cfg")).value_or("");
    }
    // Compares the whole path, REST prefix included, so a longer route that merely begins the same
    // is not counted.
    std::vector<qbk_test::RecordedRequest> requests_to(const std::string& route) {
        std::vector<qbk_test::RecordedRequest> found;
        for (const auto& request : server.http().requests()) {
            if (request.path == std::string(qbk_test::kRestPrefix) + route) found.push_back(request);
        }
        return found;
    }
};

// An empty text counts as digits too, as it holds no other character.
bool is_digits(const std::string& text) { return text.find_first_not_of("0123456789") == std::string::npos; }

// Whether `value` stands in `line`; a number only counts as a whole number.
bool holds(const std::string& line, const std::string& value) {
    // Goes on from the next character after a rejected match, since a later one may stand alone:
    // for 123 in "91234 123" the first is part of a longer number and the second counts.
    for (std::size_t at = line.find(value); at != std::string::npos; at = line.find(value, at + 1)) {
        if (!is_digits(value)) return true;
        const std::size_t end = at + value.size();
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can give for bytes beyond ASCII, as in translated texts.
        if ((at == 0 || !std::isdigit(static_cast<unsigned char>(line[at - 1]))) &&
            (end == line.size() || !std::isdigit(static_cast<unsigned char>(line[end])))) {
            return true;
        }
    }
    return false;
}

TEST_F(PrivacyAndTrustRoad, AWholeRoadLeavesNoneOfThePlayersDataInTheLogAndEachRequestNamesOneDevice) {
    TempUserFolder folder;
    // Created before the game starts, so the lines of the start-up restore are caught as well.
    eng::log::Capture capture;
    ::setenv(founder_variable.c_str(), "true", 1);
    server.set_admin_passcode(kPasscode);
    server.set_session_key_from_query_only(true);
    server.set_session_state(eng::Dictionary{{"server_version", 1}, {"score_amount", 3}});
    // The start-up restore is refused with the player's data in the answer,
    // and so is the first registration.
    const eng::Dictionary echo{{"ok", false}, {"email", kEmail}, {"phone", kPhone}, {"first_name", kFirstName},
                               {"last_name", kLastName}, {"birth_date", kBirthDate}};
    // Refused in two ways: this one with status 200 and "ok" false in the body, the registration
    // with a 500. Both echo the player's data, which tempts the game to log it.
    server.fail_next("/progress/load", json(200, echo));
    server.fail_next("/account/register", json(500, echo));

    GameRun run;
    ASSERT_TRUE(run.start());
    auto& controller = *run.controller.get();
    eng::Node* client = run.tree.get_root()->get_node_or_null("QbkClient");
    auto* sync = dynamic_cast<game::server::GlobalSessionSync*>(
        run.tree.get_root()->get_node_or_null("QBK_GlobalSessionSync"));
    ASSERT_NE(client, nullptr);
    ASSERT_NE(sync, nullptr);
    client->set("debug_prints", true);  // every diagnostic line on, not only the default ones
    // Counts the session states that reach the game; it is the sign, further down, that a poll was
    // answered and accepted.
    int state_updates = 0;
    sync->connect(game::server::contract::global_state_updated,
                  eng::Callable::from(sync, [&](eng::Dictionary) { ++state_updates; }));
    ASSERT_TRUE(run.settle([&] { return capture.contains("global restore returned no usable save"); }));
    // Kept now because the account key may be another one after the login, and the earlier key
    // must stay out of the log too.
    const std::string guest_key = controller.account_key;

    // Register on the account screen: refused once, then kept.
    controller.call(contract::show_account_panel);
    run.loop.step();
    run.tap(run.widget<eng::LineEdit>(contract::first_name_input));
    run.input.type_text(kFirstName);
    run.widget<eng::LineEdit>(contract::last_name_input)->set_text(kLastName);
    run.widget<eng::LineEdit>(contract::email_input)->set_text(kEmail);
    run.widget<eng::LineEdit>(contract::phone_input)->set_text(kPhone);
    run.widget<eng::LineEdit>(contract::birth_date_input)->set_text(kBirthDate);
    run.loop.step();
    eng::Button* save = run.button_on(game::hub::contract::account_panel, "SAVE");
    run.tap(save);
    ASSERT_TRUE(run.settle([&] { return eng::begins_with(controller.status_text(), "Profile saved locally."); }));
    run.loop.advance_seconds(1.3);  // the page-action lock of the first SAVE
    controller.call(contract::show_account_panel);
    run.loop.step();
    run.tap(save);
    ASSERT_TRUE(run.settle([&] { return controller.status_text() == "Profile registered and synced."; }))
        << controller.status_text();

    // Log in with the one-time code, load, save and restore.
    controller.call(contract::login_restore_from_email, kEmail);
    ASSERT_TRUE(run.settle([&] { return !server.login_code_for(kEmail).empty(); }));
    const std::string login_code = server.login_code_for(kEmail);
    controller.call(contract::confirm_login_code, login_code);
    ASSERT_TRUE(run.settle([&] { return controller.status_text() == "Account restored."; }));
    // Load, save and restore are all started before the wait, which then needs a trace of each
    // route on the server.
    controller.call(contract::pull_progress);
    client->call(game::server::contract::load_progress, controller.account_key, kEmail);
    controller.call(contract::save_local_profile);
    ASSERT_TRUE(run.settle([&] {
        return server.accepted_count("/progress/save") > 0 && server.accepted_count("/progress/load") > 0 &&
               !requests_to("/account/load").empty();
    }, 20000));
    // The session polls, which carry the key where the server's route reads it, are answered.
    ASSERT_TRUE(run.settle([&] { return state_updates > 0; }, 20000));

    // The administrator panel, unlocked with the passcode.
    controller.call(contract::refresh_admin_report_visibility);
    run.loop.step();
    ASSERT_TRUE(controller.private_button()->is_visible());
    run.tap(controller.private_button());
    auto* panel = game::account::AdminReportPanel::of(controller);
    panel->passcode_input()->set_text(kPasscode);
    run.tap(panel->unlock_button());
    // All three are needed: the panel is open, it has no work left, and the statistics were really
    // requested, so their log lines exist before the log is read.
    ASSERT_TRUE(run.settle([&] { return panel->unlocked() && !panel->busy() && !requests_to("/admin/stats").empty(); }));

    // Everything that names the player, the account, the device or a secret.
    std::set<std::string> private_values{kFirstName, kLastName, kEmail, kPhone, kBirthDate, kPasscode, login_code,
                                         guest_key, controller.account_key, controller.device_id,
                                         controller.global_user_id, sync->device_id, sync->hashed_device_id(),
                                         server.account_id_for(kEmail)};
    private_values.insert(ProfileFile(controller.save_file_path).value(kProfileSection, "user_uuid").to_string());
    // Session tokens are made during the run, so they are gathered from the bodies that the server
    // accepted.
    for (const eng::Dictionary& body : server.accepted_bodies("/progress/load")) {
        private_values.insert(body.get("session_token", "").to_string());
    }
    // Signatures and identity headers are taken from the wire as sent, which covers values that
    // the test could not work out beforehand.
    for (const auto& request : server.http().requests()) {
        for (const char* header : {"X-qbk-sig", "X-QBK-Sign", "X-QBK-Device", "X-QBK-User", "Authorization"}) {
            private_values.insert(request.header(header));
        }
    }
    const std::string machine_id = eng::system::device_unique_id();
    // A very short machine id could turn up in ordinary text by chance, so it is checked only from
    // 8 characters on.
    if (machine_id.size() >= 8) private_values.insert(machine_id);
    // Headers that were not sent add an empty value, and holds() would find that in almost any
    // line.
    private_values.erase("");

    std::vector<std::string> lines = capture.printed();
    // Warnings and errors are captured apart from printed lines and must be held to the same rule.
    for (const auto& more : {capture.warnings(), capture.errors()}) lines.insert(lines.end(), more.begin(), more.end());
    // Guards against an empty pass: with few or no lines captured the loop below would prove
    // nothing.
    ASSERT_GT(lines.size(), 20u);
    for (const std::string& line : lines) {
        for (const std::string& value : private_values) EXPECT_FALSE(holds(line, value)) << value << " in: " << line;
    }
    // The lines themselves stay, with marks where the data was.
    EXPECT_TRUE(capture.contains("[Starlingmoor] global restore returned no usable save -> {"));
    EXPECT_TRUE(capture.contains("\"email\": \"<email>\""));
    EXPECT_TRUE(capture.contains("[QBK_GlobalSessionSync] READY device_id=<device_id>"));
    EXPECT_TRUE(capture.contains("[Starlingmoor] register response -> "));

    // One device identity per request: the game's hashed device id on every
    // account and progress route, the session sync's own on its routes, and
    // nothing else that comes from the machine.
    for (const auto& request : server.http().requests()) {
        // A request can name a device in its header, its query or its JSON body. The set gathers
        // them, so a request naming two different devices fails for at least one.
        std::set<std::string> named;
        named.insert(request.header("X-QBK-Device"));
        named.insert(request.query_param("device_id"));
        const eng::JsonParseResult body = eng::json_parse(request.body);
        if (body.ok && body.value.is_dictionary()) named.insert(body.value.as_dictionary().get("device_id", "").to_string());
        named.erase("");
        const bool session_route = request.path.find("/session/") != std::string::npos;
        for (const std::string& device : named) {
            EXPECT_EQ(device, session_route ? sync->hashed_device_id() : controller.device_id) << request.path;
        }
        // The hashed ids are expected in requests; the machine's raw id must not be found in the
        // query, the body or a header's value.
        if (machine_id.size() >= 8) {
            std::string everything = request.query + request.body;
            for (const auto& [name, value] : request.headers) everything += value;
            EXPECT_EQ(everything.find(machine_id), std::string::npos) << request.path;
        }
    }
    // Without requests on these routes the loop above could pass without having looked at them.
    EXPECT_FALSE(requests_to("/account/register").empty());
    EXPECT_FALSE(requests_to("/progress/save").empty());
}

TEST_F(PrivacyAndTrustRoad, ARestoreNoLoginVouchesForLeavesTheProfileAloneAndAppliesOnceLoggedIn) {
    TempUserFolder folder;
    eng::log::Capture capture;
    eng::ConfigFile saved;
    // The profile is written before the game starts, so the run begins with progress of its own
    // that a restore could lower: 12 against the answer's 10.
    saved.set_value("progress", "question_index", 12);
    saved.set_value("progress", "puzzle_completed_total", 12);
    saved.set_value("progress", "server_authoritative_rank", 9);
    ASSERT_TRUE(ProfileFile(kProfilePath).write(saved));
    // An answer with other ids and less progress, on a newer rank.
    const std::string foreign_key = "qbk_email_" + std::string(64, 'f');
    const std::string foreign_device = "qbk_device_" + std::string(32, 'e');
    const eng::Dictionary answer{{"ok", true},
                                 {"payload", eng::Dictionary{{"question_index", 10},
                                                             {"puzzle_completed_total", 10},
                                                             {"server_authoritative_rank", 10},
                                                             {"account_key", foreign_key},
                                                             {"device_id", foreign_device},
                                                             {"global_user_id", "qbk_user_" + std::string(32, 'd')}}}};
    // Despite the name, fail_next here scripts a successful answer: status 200 with "ok" true.
    // What must stop it is the missing login.
    server.fail_next("/progress/load", json(200, answer));

    GameRun run;
    ASSERT_TRUE(run.start());  // the start-up restore is asked for, its answer not yet handled
    auto& controller = *run.controller.get();
    // Read after the start, because starting may itself write to the profile, and before the loop
    // runs on and handles the restore's answer.
    const std::string before = file_bytes();
    const std::string own_key = controller.account_key;
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(run.settle([&] { return capture.contains("REMOTE PAYLOAD REJECTED AAA -> rollback"); }));
    // A few more frames, so that a write following the rollback message would still be seen by the
    // comparison.
    run.loop.step_frames(5);
    // Compares the file byte for byte, which also catches a rewrite that changes a field this test
    // does not name.
    EXPECT_EQ(file_bytes(), before);
    EXPECT_EQ(controller.account_key, own_key);
    EXPECT_NE(controller.device_id, foreign_device);
    EXPECT_EQ(controller._puzzle_completed_total, 12);

    ASSERT_TRUE(run.log_in(server, kEmail));
    // Scripted anew, as the first copy was used up by the start-up restore. The answer is the
    // same, so the login alone accounts for the different outcome.
    server.fail_next("/progress/load", json(200, answer));
    eng::Node* client = run.tree.get_root()->get_node_or_null("QbkClient");
    client->call(game::server::contract::load_progress, controller.account_key, kEmail);
    // The count goes down from 12 to 10: once logged in, the server's answer with rank 10 against
    // the saved 9 wins even with less progress.
    ASSERT_TRUE(run.settle([&] { return controller._puzzle_completed_total == 10; }));
    const ProfileFile profile(controller.save_file_path);
    // The ids must change in the file and in the controller together; if only one moved, the next
    // start would go on under another account than this run.
    EXPECT_EQ(profile.value(kProfileSection, "account_key").to_string(), foreign_key);
    EXPECT_EQ(profile.value(kProfileSection, "device_id").to_string(), foreign_device);
    EXPECT_EQ(controller.account_key, foreign_key);
    EXPECT_EQ(controller.device_id, foreign_device);
}

}  // namespace
