// The account side inside the running game, against a stand-in server client
// that offers the names the real one answers to.
#include <gtest/gtest.h>

#include "game/account/account_contract.h"
#include "game/account/player_identity.h"
#include "game/account/profile_file.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "game/server/server_contract.h"
#include "tests/game/hub/hub_fixture.h"
#include "tests/support/temp_user_folder.h"

namespace {

// Takes the place of the server client in the tree. It registers the same signal and method names,
// so the controller's calls by name land in the lambdas below and are only recorded. It never
// replies by itself: a reply exists only when a test emits the signal through answer().
class StandInServerClient : public eng::Node {
    ENG_CLASS(StandInServerClient, eng::Node)

public:
    // One entry for each load request, in call order, so the size also shows how often the game
    // asked.
    std::vector<std::pair<std::string, std::string>> loads;  // account key, e-mail
    int saves = 0;

    // Names and argument lists have to match what the game uses, because the link is by name at
    // run time and not checked by the compiler. The three signal arguments are the ones answer()
    // emits.
    static void bind_members(eng::ClassInfo& c) {
        using game::server::contract::load_progress;
        c.signal(std::string(game::server::contract::progress_loaded), {"ok", "code", "data"});
        c.method(load_progress, [](StandInServerClient& self, const std::string& key, const std::string& email) {
            self.loads.emplace_back(key, email);
        }, {"account_key", "email"});
        // Only the number of calls is kept; a save leaves no payload here to look at.
        c.method(game::server::contract::save_progress_from_game_tree, [](StandInServerClient& self) { ++self.saves; });
    }
};

// Counterpart for the session sync: it keeps the account keys it was configured with and the
// payload of each start request, and lets a test emit the start signal itself.
class StandInSessionSync : public eng::Node {
    ENG_CLASS(StandInSessionSync, eng::Node)

public:
    std::vector<std::string> configured;
    std::vector<eng::Dictionary> starts;

    static void bind_members(eng::ClassInfo& c) {
        c.signal(std::string(game::server::contract::global_start_received), {"payload"});
        c.method(game::server::contract::configure_session,
                 [](StandInSessionSync& self, const std::string& key) { self.configured.push_back(key); }, {"key"});
        c.method(game::server::contract::request_global_start,
                 [](StandInSessionSync& self, const eng::Dictionary& extra) { self.starts.push_back(extra); },
                 {"extra"});
    }
};

class ControllerAccountTest : public hub_test::HubFixture {
protected:
    TempUserFolder folder;
    // Null until start_with_client() has run, so answer() must not be used in tests that start
    // with start_on_hub() alone.
    StandInServerClient* client = nullptr;

    // The client has to hang under the root with its contract name before the hub starts, since
    // the start itself looks it up and sends the first load request.
    void start_with_client() {
        client = new StandInServerClient();
        client->set_name(std::string(game::server::contract::qbk_client_node));
        tree.get_root()->add_child(client);
        start_on_hub();
    }
    // Emits the signal directly, so no request has to be pending and several answers can follow
    // one start. The loop step afterwards gives deferred work a chance to run before the checks.
    void answer(bool ok, int code, const eng::Dictionary& data) {
        client->emit_signal(game::server::contract::progress_loaded, ok, code, data);
        loop.step();
    }
    // Builds a new ProfileFile on the controller's path at each call, so a check goes through the
    // saved profile and not through the controller's fields.
    game::account::ProfileFile profile() const { return game::account::ProfileFile(controller->save_file_path); }
};

TEST_F(ControllerAccountTest, StartAsksTheServerForProgressUnderAGuestKeyAndMergesTheAnswer) {
    start_with_client();
    ASSERT_EQ(client->loads.size(), 1u);
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(client->loads[0].first.rfind("qbk_guest_", 0), 0u);
    EXPECT_EQ(controller->account_key, client->loads[0].first);
    // The id is already in the profile before any answer has come in.
    EXPECT_FALSE(profile().value(game::account::kProfileSection, "user_uuid").to_string().empty());

    // The counters sit two levels deep here, under data and then payload, while the answers
    // further down carry them at the top level. Both shapes are understood.
    answer(true, 200,
           {{"data", eng::Dictionary{{"payload", eng::Dictionary{{"puzzle_completed_total", 12},
                                                                 {"score_amount", 30},
                                                                 {"selected_country_code", "IR"},
                                                                 {"server_merged_at", 9}}}}}});
    EXPECT_EQ(controller->_puzzle_completed_total, 12);
    // The payload names no question index; it follows the completed total, 12.
    EXPECT_EQ(controller->_current_question_index, 12);
    EXPECT_EQ(controller->_score_amount, 30);
    EXPECT_EQ(controller->_selected_country_code, "IR");
    // No language was sent either: the country IR brings Persian with it.
    EXPECT_EQ(controller->_selected_locale_code, "fa");
    EXPECT_EQ(controller->status_text(), "Remote progress loaded.");

    // A stale copy and a failed answer change nothing.
    answer(true, 200, {{"puzzle_completed_total", 3}, {"server_merged_at", 4}});
    // The ok flag and the status code must both be good. Each of these two answers fails one of
    // them, and a merge would show as 40.
    answer(false, 200, {{"puzzle_completed_total", 40}});
    answer(true, 500, {{"puzzle_completed_total", 40}});
    EXPECT_EQ(controller->_puzzle_completed_total, 12);
    // Merge stamp 4 is older than the 9 already taken, hence the rejection. The count of one shows
    // that the two failed answers never got as far as the rank check.
    EXPECT_EQ(count_lines("REMOTE PAYLOAD REJECTED AAA -> stale rank"), 1);
}

TEST_F(ControllerAccountTest, SavedProgressComesBackOnTheNextStart) {
    start_with_client();
    controller->_puzzle_completed_total = 21;
    controller->_score_amount = 7;
    controller->_selected_country_code = "FR";
    // This save brings a name and an e-mail, the next one an empty dictionary. Fields missing from
    // a save must keep their saved values, or every counter save would wipe the player's name.
    controller->call(game::account::contract::save_local_profile,
                     eng::Dictionary{{"first_name", "Mina"}, {"email", "kid@example.com"}}, false);
    controller->call(game::account::contract::save_local_profile, eng::Dictionary{}, true);  // e.g. the language save
    EXPECT_EQ(profile().value(game::account::kProfileSection, "first_name").to_string(), "Mina");
    EXPECT_EQ(profile().value(game::account::kProfileSection, "email").to_string(), "kid@example.com");
    loop.step();
    // Two local saves have been made by now, yet after the loop step the server client has been
    // asked to save just once.
    EXPECT_EQ(client->saves, 1);

    // Cleared so that 21 and 7 can only come back from the file.
    controller->_puzzle_completed_total = 0;
    controller->_score_amount = 0;
    controller->call(game::hub::later::load_local_profile);
    EXPECT_EQ(controller->_puzzle_completed_total, 21);
    EXPECT_EQ(controller->_score_amount, 7);
    EXPECT_EQ(controller->_selected_country_code, "FR");
    // The saved language comes back, not the country's.
    EXPECT_EQ(controller->_selected_locale_code, "en");
    EXPECT_EQ(controller->status_text(), "Profile loaded.");
    // A file without a language (or with one the game has not) takes the country's.
    for (const char* kept : {"", "xx", "fr"}) {
        // Queued writes must reach the disk before the file is edited; a late one could otherwise
        // replace the edited language.
        game::account::ProfileFile::finish_writes_behind();
        ASSERT_TRUE(profile().update([kept = std::string(kept)](eng::ConfigFile& contents) {
            // The empty string stands for a file without the key, so the key is erased and not set
            // to an empty value.
            if (kept.empty()) {
                contents.erase_section_key(game::account::kProgressSection, "selected_locale_code");
            } else {
                contents.set_value(game::account::kProgressSection, "selected_locale_code", kept);
            }
        }));
        controller->call(game::hub::later::load_local_profile);
        // For the first two cases the value comes from the saved country FR, for the last one from
        // the file itself.
        EXPECT_EQ(controller->_selected_locale_code, "fr") << kept;
        // The text is French only if the load switches the translation locale before it sets the
        // status.
        EXPECT_EQ(controller->status_text(), "Profil charg\xC3\xA9.") << kept;  // in French
    }
    // The translation locale is global to the process and would otherwise stay French for later
    // tests that compare English texts.
    eng::system::set_translation_locale("en");
}

// Money, learning points, the activity log, the weak-word memory and the
// review history are the player's progress as much as the counters are.
TEST_F(ControllerAccountTest, MoneyPointsLogMemoryAndReviewHistoryComeBackAfterASave) {
    start_with_client();
    controller->_earned_units = 2500;
    controller->_display_bonus_units = 250;
    controller->_bank_units = 1750;
    controller->_micro_reward_points_total = 9;
    controller->_micro_reward_points_available = 4;
    controller->_add_activity_entry("Solved the apple puzzle");
    controller->restore_weak_word_memory(eng::Dictionary{{"apple", eng::Dictionary{{"seen", 2}, {"reviewed", 1}}}});
    // Puts one snapshot into the review history, the one that the drop below takes out again.
    controller->_qbk_import_review_completed_snapshots_aaa(
        eng::Array{eng::Dictionary{{"word", "apple"}, {"sentence", "A is for apple."}}}, false);
    controller->call(game::account::contract::save_local_profile, eng::Dictionary{}, false);

    // All that was saved is cleared here in memory: money, points, log, word memory and the one
    // snapshot. What the checks find afterwards has come through the load.
    controller->_earned_units = controller->_display_bonus_units = controller->_bank_units = 0;
    controller->_micro_reward_points_total = controller->_micro_reward_points_available = 0;
    controller->restore_activity_log({});
    controller->restore_weak_word_memory({});
    controller->review_practice()->drop_newest_snapshots(1);
    controller->call(game::hub::later::load_local_profile);

    EXPECT_EQ(controller->_earned_units, 2500);
    EXPECT_EQ(controller->_display_bonus_units, 250);
    EXPECT_EQ(controller->_bank_units, 1750);
    EXPECT_EQ(controller->_micro_reward_points_total, 9);
    EXPECT_EQ(controller->_micro_reward_points_available, 4);
    // A thousand units make one dollar, so 7750 units are 7.75. The 1750 bank units are kept apart
    // and do not count towards it.
    EXPECT_DOUBLE_EQ(controller->_wallet_amount, 7.75);  // 5000 starter + 2500 + 250 units
    ASSERT_FALSE(controller->activity_log().empty());
    // Searched for as a part of the entry, so text the log puts around it does not matter.
    EXPECT_NE(controller->activity_log().back().find("Solved the apple puzzle"), std::string::npos);
    ASSERT_EQ(controller->review_snapshots().size(), 1u);
    EXPECT_EQ(controller->review_snapshots()[0].as_dictionary().get("word").to_string(), "apple");
    // The saved memory comes back, and the review tail counts the word as seen once more.
    EXPECT_EQ(controller->weak_word_memory().get("apple").as_dictionary().get("seen").to_int(), 3);
    // The shown wallet has to be refreshed by the load as well, not just the number behind it.
    EXPECT_EQ(controller->hud_value("wallet"), "$7.75");
}

TEST_F(ControllerAccountTest, TheSessionSyncFollowsTheAccountAndHearsOfStarts) {
    auto* sync = new StandInSessionSync();
    // As with the client, the node must be named and in the tree before the start, which is when
    // the controller connects to its signal.
    sync->set_name(std::string(game::server::contract::global_session_sync_node));
    tree.get_root()->add_child(sync);
    start_with_client();
    EXPECT_EQ(count_lines("GLOBAL SESSION SIGNAL CONNECTED"), 1);
    answer(true, 200, {{"puzzle_completed_total", 2}});
    ASSERT_FALSE(sync->configured.empty());
    // Only the last key is compared, because the sync may be configured more than once while the
    // account settles.
    EXPECT_EQ(sync->configured.back(), controller->account_key);

    controller->call(game::account::contract::request_global_start_if_ready);
    ASSERT_EQ(sync->starts.size(), 1u);
    EXPECT_EQ(sync->starts[0].get("owner").to_string(), "page_two_start");
    // The total of 2 from the answer above travels on into the start request.
    EXPECT_EQ(sync->starts[0].get("puzzle_completed_total").to_int(), 2);
    EXPECT_EQ(sync->starts[0].get("global_user_id").to_string(), controller->global_user_id);
    sync->emit_signal(game::server::contract::global_start_received, eng::Dictionary{});
    // No loop step lies between the emit and this check, so the handler has to log within the
    // emit.
    EXPECT_EQ(count_lines("GLOBAL SESSION START RECEIVED"), 1);
}

TEST_F(ControllerAccountTest, TheBoardsPuzzleIsLockedUntilSolved) {
    start_on_hub();
    // Registering the board's puzzle makes its index, 12, the authority. While it is unsolved, a
    // wish to resume at 20 yields 12, and a progress payload that says 15 is corrected to 12.
    controller->call(game::hub::contract::qbk_register_active_puzzle_payload_aaa,
                     eng::Dictionary{{"current_puzzle_index", 12}, {"word", "cat"}});
    EXPECT_EQ(controller->_qbk_active_index_authority_aaa, 12);
    EXPECT_EQ(controller->call(game::account::contract::get_resume_puzzle_index, 20).to_int(), 12);
    const eng::Variant guarded =
        controller->call(game::account::contract::build_progress_payload_guard, eng::Dictionary{{"current_puzzle_index", 15}});
    EXPECT_EQ(guarded.as_dictionary().get("current_puzzle_index").to_int(), 12);
    controller->call(game::account::contract::mark_active_puzzle_completed);
    // Solving the puzzle lifts the lock, and the requested index passes through unchanged.
    EXPECT_EQ(controller->call(game::account::contract::get_resume_puzzle_index, 20).to_int(), 20);
}

TEST_F(ControllerAccountTest, WithoutAServerClientPushesAndRestoresAreSkipped) {
    // The callback takes the client out during the start, before the restore looks for it. The
    // node is detached from its parent first, so the tree keeps no pointer to a deleted child.
    start_on_hub([this] {
        if (eng::Node* client = tree.get_root()->get_node_or_null(std::string(game::server::contract::qbk_client_node))) {
            client->get_parent()->remove_child(client);
            delete client;
        }
    });
    EXPECT_EQ(count_lines("global restore skipped -> /root/QbkClient not found"), 1);
    // A direct push sends nothing; it leaves a log line with the given reason.
    controller->call(game::account::contract::push_progress, "manual");
    EXPECT_EQ(count_lines("extra direct save push disabled -> reason=manual"), 1);
}

// The first save of a new player is of the progress alone (a drop, a solved
// puzzle) and makes every id; they reach the file with it, agree with each
// other and with the game, and stay the same from then on.
TEST_F(ControllerAccountTest, TheFirstProgressSaveWritesTheIdsItMakes) {
    using game::account::kProfileSection;
    start_on_hub([this] {
        if (eng::Node* client = tree.get_root()->get_node_or_null(std::string(game::server::contract::qbk_client_node))) {
            client->get_parent()->remove_child(client);
            delete client;
        }
    });
    // Reads the profile anew at each call and gives an empty string for a missing key, so the same
    // helper works before and after the save.
    const auto saved = [this](const char* key) { return profile().value(kProfileSection, key, "").to_string(); };
    // Without a client the start writes no id, unlike the start with one, so the save below is
    // what creates them.
    ASSERT_EQ(saved("user_uuid"), "");
    controller->call(game::account::contract::save_local_profile, eng::Dictionary{}, false);
    // The save may still be queued, and the checks read the profile, so the write has to be
    // finished first.
    game::account::ProfileFile::finish_writes_behind();
    const std::string uuid = saved("user_uuid");
    ASSERT_FALSE(uuid.empty());
    // The ids form a chain: the global user id is derived from the uuid, and the guest key from
    // the global user id. A save that mixed old and new ids would break one of these links.
    EXPECT_EQ(saved("global_user_id"), game::account::global_user_id_from(uuid));
    EXPECT_EQ(saved("account_key"), game::account::guest_account_key(saved("global_user_id")));
    EXPECT_FALSE(saved("device_id").empty());
    EXPECT_EQ(controller->account_key, saved("account_key"));
    EXPECT_EQ(controller->global_user_id, saved("global_user_id"));
    EXPECT_EQ(controller->device_id, saved("device_id"));

    const std::string key = saved("account_key");
    // A second save must find the ids and reuse them; making new ones would cut the player off
    // from the progress kept under the old key.
    controller->call(game::account::contract::save_local_profile, eng::Dictionary{}, false);
    game::account::ProfileFile::finish_writes_behind();
    EXPECT_EQ(saved("user_uuid"), uuid);
    EXPECT_EQ(saved("account_key"), key);
}

}  // namespace
