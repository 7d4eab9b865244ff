// The progress payload taken from the game tree, the profile values kept for
// the process, and the login with its one-time code followed by a load.
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/scene/class_info.h"
#include "engine/ui/line_edit.h"
#include "game/account/account_contract.h"
#include "game/session/session_contract.h"
#include "tests/game/server/server_client_fixture.h"

namespace {

// Plays the controller node that a save reads from. Its numbers differ on purpose from those of
// FakeSessionManager, 10 against 12 for the completed total and 4 against 6 for the index, so an
// assertion on the payload also shows which node the value came from.
class FakeController : public eng::Node {
    ENG_CLASS(FakeController, eng::Node)
public:
    int _puzzle_completed_total = 10;
    int _current_question_index = 4;
    double _wallet_amount = 1.5;
    std::string _selected_country_code = "FR";
    // The blanks around the key are deliberate: the payload test expects "qbk_guest_abc", so
    // trimming has to happen on the client's side.
    std::string account_key = " qbk_guest_abc ";
    eng::WeakRef<eng::LineEdit> first_name_input, email_input;  // the account form's own fields
    void push_progress() {}
    // Each weak reference is tested before use, so a controller without a form gives empty strings
    // instead of a null dereference. The text is returned raw: "  Pim " leaves here with its
    // blanks, and the client has to clean it.
    eng::Dictionary registration() const {
        return {{"first_name", first_name_input ? first_name_input->get_text() : ""},
                {"email", email_input ? email_input->get_text() : ""},
                {"age", 9}};
    }

private:
    // The string names are the lookup keys. A field that is declared above but not bound here
    // still compiles, yet cannot be found by name.
    static void bind_members(eng::ClassInfo& c) {
        c.property("_puzzle_completed_total", &FakeController::_puzzle_completed_total);
        c.property("_current_question_index", &FakeController::_current_question_index);
        c.property("_wallet_amount", &FakeController::_wallet_amount);
        c.property("_selected_country_code", &FakeController::_selected_country_code);
        c.property("account_key", &FakeController::account_key);
        c.method(game::account::contract::push_progress, &FakeController::push_progress);
        c.method(game::account::contract::get_registration_payload, &FakeController::registration);
    }
};

// Supplies the session's side of the payload: the puzzle index, the lifetime total and the last
// generated puzzle. The methods are bound under the contract's constants, so a renamed contract
// entry is followed without touching this class.
class FakeSessionManager : public eng::Node {
    ENG_CLASS(FakeSessionManager, eng::Node)
public:
    int get_current_puzzle_index() { return 6; }
    int get_lifetime_completed_total() { return 12; }
    // These keys carry no prefix. They arrive in the saved body as generated_puzzle_id and
    // generated_word_tokens, so the client adds "generated_" while it collects.
    eng::Dictionary get_last_generated_data() {
        return eng::Dictionary{{"puzzle_id", 77}, {"sentence_text", "The cat naps."},
                               {"word_tokens", eng::PackedStringArray{"The", "cat", "naps."}}};
    }

private:
    static void bind_members(eng::ClassInfo& c) {
        namespace session = game::session::contract;
        c.method(session::get_current_puzzle_index, &FakeSessionManager::get_current_puzzle_index);
        c.method(session::get_lifetime_completed_total, &FakeSessionManager::get_lifetime_completed_total);
        c.method(session::get_last_generated_data, &FakeSessionManager::get_last_generated_data);
    }
};

class PayloadAndLoginTest : public ServerClientTest {
protected:
    // Null until build_game_tree() has run. The node tree owns the input; the pointer is kept so
    // that a test can change the text between two saves.
    eng::LineEdit* email_input = nullptr;

    // Builds qbk_root_master with two children: MainGame, which holds the controller and its
    // inputs, and PuzzleSessionManager. Names, fields and children are all set before the master
    // joins the root, so the nodes enter the live tree complete.
    void build_game_tree() {
        auto* master = new eng::Node();
        master->set_name("qbk_root_master");
        auto* main_game = new eng::Node();
        main_game->set_name("MainGame");
        auto* controller = new FakeController();
        controller->set_name("StarlingmoorRoot");
        auto* first = new eng::LineEdit();
        first->set_placeholder("First name");
        first->set_text("  Pim ");
        email_input = new eng::LineEdit();
        email_input->set_placeholder("Email");
        email_input->set_text("Kid@Example.COM ");
        // Only these two references make an input part of the profile. Being a child of the
        // controller is not enough, as the stray phone input below shows.
        controller->first_name_input = first;
        controller->email_input = email_input;
        controller->add_child(first);
        controller->add_child(email_input);
        // Another input whose placeholder looks like a profile field is no profile field.
        auto* stray = new eng::LineEdit();
        stray->set_placeholder("Phone (mobile)");
        stray->set_text("0123456789");
        controller->add_child(stray);
        main_game->add_child(controller);
        master->add_child(main_game);
        auto* manager = new FakeSessionManager();
        manager->set_name("PuzzleSessionManager");
        master->add_child(manager);
        tree->get_root()->add_child(master);
    }
    // Reads the newest save the server has recorded. Call it only after a save has arrived there,
    // because back() on an empty list is undefined.
    eng::Dictionary last_saved_body() {
        return eng::json_parse(requests_to("/progress/save").back().body).value.as_dictionary();
    }
};

TEST_F(PayloadAndLoginTest, TheGameTreeGivesOneNormalisedPayload) {
    build_game_tree();
    client->save_progress_from_game_tree();
    // The save is sent asynchronously, so the loop has to run until the signal arrives before the
    // recorded body can be read.
    ASSERT_TRUE(settle([&] { return !named("progress_saved").empty(); }));
    const eng::Dictionary body = last_saved_body();
    EXPECT_EQ(body.get("first_name").to_string(), "Pim");
    EXPECT_EQ(body.get("email").to_string(), "kid@example.com");
    EXPECT_FALSE(body.has("phone")) << "read from no input but the form's own";
    EXPECT_EQ(body.get("age").to_int(), 9);
    EXPECT_EQ(body.get("country_code").to_string(), "FR");
    EXPECT_EQ(body.get("locale").to_string(), "en");
    EXPECT_EQ(body.get("account_key").to_string(), "qbk_guest_abc");
    EXPECT_EQ(body.get("puzzle_completed_total").to_int(), 12) << "the session manager's lifetime total wins";
    // The question index comes from the controller and the puzzle index from the session manager.
    // They are separate keys, and neither replaces the other.
    EXPECT_EQ(body.get("question_index").to_int(), 4);
    EXPECT_EQ(body.get("current_puzzle_index").to_int(), 6);
    EXPECT_FALSE(body.get("economy_gate_active").to_bool());
    EXPECT_EQ(body.get("generated_puzzle_id").to_int(), 77);
    // Neither fake node supplies this key, so the 31 is filled in on the client's side.
    EXPECT_EQ(body.get("generated_visual_generation_active_from").to_int(), 31);
    EXPECT_EQ(eng::json_stringify(body.get("generated_word_tokens")), R"(["The","cat","naps."])");
    EXPECT_EQ(body.get("client_save_revision").to_int(), 2) << "normalised when collected and when saved";
    EXPECT_EQ(body.get("client").to_string(), "vexel");
    EXPECT_EQ(body.get("game").to_string(), "quillbrook");
    EXPECT_DOUBLE_EQ(body.get("wallet_amount").to_float(), 1.5);
}

TEST_F(PayloadAndLoginTest, ABlankedInputSendsTheLastGoodValueAndNoneSendsNoKey) {
    build_game_tree();
    client->save_progress_from_game_tree();
    // Waiting for the first save to finish keeps the second from being merged with it, and gives
    // the client a good e-mail to remember.
    ASSERT_TRUE(settle([&] { return named("progress_saved").size() == 1; }));
    email_input->set_text("");
    // Input and payload are both blank now, and a single space counts as blank, so the address
    // expected below can only be the one remembered from the first save.
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 20}, {"email", " "}});
    ASSERT_TRUE(settle([&] { return named("progress_saved").size() == 2; }));
    EXPECT_EQ(last_saved_body().get("email").to_string(), "kid@example.com");

    // The remembered value belongs to one client object. This new client has never seen an e-mail,
    // so normalising leaves the key out rather than sending an empty string.
    auto* fresh = new game::server::QbkClient();
    tree->get_root()->add_child(fresh);
    const eng::Dictionary payload = fresh->normalize_progress_payload(eng::Dictionary{{"email", ""}});
    EXPECT_FALSE(payload.has("email"));
}

// Both errors are signalled inside the call itself, which is why there is no settle() here. The
// two texts differ, so a controller that was not found can be told from a null one passed in.
TEST_F(PayloadAndLoginTest, WithoutAControllerNothingIsSent) {
    client->save_progress_from_game_tree();
    ASSERT_EQ(named("progress_saved").size(), 1u);
    EXPECT_EQ(named("progress_saved")[0].args[2].as_dictionary().get("error").to_string(),
              "StarlingmoorGameController not found");
    client->save_progress_from_controller(nullptr);
    EXPECT_EQ(named("progress_saved")[1].args[2].as_dictionary().get("error").to_string(), "controller is null");
}

// Each answer here raises both login_restored and progress_loaded, so the two counts rise
// together: login 1, guessed load 2, wrong code 3, second login 4, right code 5, final load 6. An
// added request shifts every later count and index.
TEST_F(PayloadAndLoginTest, LoginByEmailAloneOnlyAsksForACodeTheCodeOpensTheSession) {
    client->login_restore("  Kid@Example.COM ", " qbk_device_1 ", "qbk_user_1");
    ASSERT_TRUE(settle([&] { return named("login_restored").size() == 1; }));
    // The request was answered, yet the flag is false, because the e-mail alone restores nothing.
    EXPECT_FALSE(named("login_restored")[0].args[0].to_bool());
    EXPECT_FALSE(client->has_session());
    const eng::Dictionary login = eng::json_parse(requests_to("/account/login")[0].body).value.as_dictionary();
    EXPECT_EQ(login.get("email").to_string(), "kid@example.com");
    EXPECT_EQ(login.get("device_id").to_string(), "qbk_device_1");

    client->load_progress("qbk_email_guessed", "kid@example.com");
    ASSERT_TRUE(settle([&] { return named("progress_loaded").size() == 2; }));
    EXPECT_FALSE(named("progress_loaded")[1].args[0].to_bool()) << "a guessed account key opens nothing";
    EXPECT_EQ(named("progress_loaded")[1].args[1].to_int(), 401);

    client->confirm_login_code("kid@example.com", "000000x");
    ASSERT_TRUE(settle([&] { return named("login_restored").size() == 3; }));
    EXPECT_FALSE(client->has_session());

    // A new login is asked for and answered before login_code_for() is read, so the code typed
    // next is the one that belongs to this request.
    client->login_restore("kid@example.com", "", "");
    ASSERT_TRUE(settle([&] { return named("login_restored").size() == 4; }));
    client->confirm_login_code("kid@example.com", server.login_code_for("kid@example.com"));
    ASSERT_TRUE(settle([&] { return named("login_restored").size() == 5; }));
    EXPECT_TRUE(named("login_restored")[4].args[0].to_bool());
    EXPECT_TRUE(client->has_session());
    EXPECT_EQ(client->account_id(), server.account_id_for("kid@example.com"));
    // The client keeps the token to itself: listeners get the reply with the key removed, although
    // has_session() is already true.
    EXPECT_FALSE(named("login_restored")[4].args[2].as_dictionary().has("session_token"));

    // The payload names no account, e-mail or device. That it is stored under account_id() shows
    // that the session decides whose progress it is.
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 9}, {"first_name", "Pim"}});
    ASSERT_TRUE(settle([&] { return !named("progress_saved").empty(); }));
    EXPECT_EQ(server.stored_progress(client->account_id()).get("puzzle_completed_total").to_int(), 9);
    client->load_progress("", "");
    ASSERT_TRUE(settle([&] { return named("progress_loaded").size() == 6; }));
    const eng::Dictionary loaded = named("progress_loaded")[5].args[2].as_dictionary();
    EXPECT_TRUE(named("progress_loaded")[5].args[0].to_bool());
    EXPECT_EQ(loaded.get("payload").as_dictionary().get("puzzle_completed_total").to_int(), 9);
}

// The load is asked for before the login has been answered. It must neither replace the login nor
// be dropped, hence two progress_loaded signals and one request on each route.
TEST_F(PayloadAndLoginTest, ALoginFollowedAtOnceByALoadSendsBothInOrder) {
    client->login_restore("a@b.c", "", "");
    client->load_progress("", "a@b.c");
    ASSERT_TRUE(settle([&] { return named("progress_loaded").size() == 2; }));
    EXPECT_EQ(requests_to("/account/login").size(), 1u);
    EXPECT_EQ(requests_to("/progress/load").size(), 1u);
}

TEST_F(PayloadAndLoginTest, OnlyTheAnswerToTheTypedCodeOpensASessionAndOnlyRequestsSentWithinItAreIts) {
    std::vector<bool> in_session;  // reply_in_session() while each load answer is handed out
    // The flag is sampled inside the handler because it holds only during delivery. The handler
    // refers to a local vector, so it is valid only while this test body runs.
    client->connect("progress_loaded", eng::Callable::from_vararg(nullptr, [this, &in_session](const eng::VariantList&) {
        in_session.push_back(client->reply_in_session());
        return eng::Variant();
    }));
    // The body looks like a successful login, with ok, a token and an account, so nothing in it
    // gives the client a reason to refuse. Only the kind of request it answers can decide.
    const std::string forged = R"({"ok":true,"session_token":"forged-token","account_id":"acct_forged",)"
                               R"("payload":{"puzzle_completed_total":0}})";
    const qbk_test::ScriptedReply forged_reply{200, {{"Content-Type", "application/json"}}, forged};
    // A guest's restore and a login's first step, each answered with a token.
    server.fail_next("/progress/load", forged_reply);
    client->load_progress("qbk_guest_1", "");
    ASSERT_TRUE(settle([&] { return in_session.size() == 1; }));
    server.fail_next("/account/login", forged_reply);
    client->login_restore("kid@example.com", "", "");
    ASSERT_TRUE(settle([&] { return in_session.size() == 2; }));
    EXPECT_EQ(in_session, (std::vector<bool>{false, false}));
    EXPECT_FALSE(client->has_session()) << "no answer but the typed code's opens a session";
    EXPECT_FALSE(named("progress_loaded")[0].args[2].as_dictionary().has("session_token"));
    // Had the client quietly kept a forged token, it would show in the body of this next load.
    client->load_progress("", "");
    ASSERT_TRUE(settle([&] { return in_session.size() == 3; }));
    EXPECT_FALSE(eng::json_parse(requests_to("/progress/load").back().body).value.as_dictionary().has("session_token"));

    // The player's own login: the code's answer opens the session, and a load sent within it is its.
    client->login_restore("kid@example.com", "", "");
    ASSERT_TRUE(settle([&] { return in_session.size() == 4; }));
    client->confirm_login_code("kid@example.com", server.login_code_for("kid@example.com"));
    ASSERT_TRUE(settle([&] { return in_session.size() == 5; }));
    client->load_progress("", "");
    ASSERT_TRUE(settle([&] { return in_session.size() == 6; }));
    // In order: forged guest load, forged login, plain load, the login's first step, the code's
    // answer, the load within the session. Only the last two count as the session's own.
    EXPECT_EQ(in_session, (std::vector<bool>{false, false, false, false, true, true}));
    EXPECT_TRUE(client->has_session());
    EXPECT_FALSE(client->reply_in_session()) << "only while an answer is handed out";
}

}  // namespace
