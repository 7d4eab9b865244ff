// The review's word meaning in the player's language against the loopback
// game server: a word no local table knows is asked of the server once and
// its answer kept; the drawer shows it for a word the banks lack; with no
// server set the banks answer.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/os/settings.h"
#include "engine/scene/engine_signals.h"
#include "game/dictionary/dictionary_contract.h"
#include "game/services/game_server_address.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "tests/game/hub/hub_fixture.h"
#include "tests/support/loopback_game_server.h"
#include "tests/support/platform_pump.h"

namespace hub_test {
namespace {

constexpr const char* kTranslateRoute = "/dictionary/translate";

class ReviewWordTranslation : public HubFixture {
protected:
    qbk_test::LoopbackGameServer server;
    const std::string variable = eng::settings::environment_name_for(game::services::kServerBaseUrlSetting);

    void TearDown() override { ::unsetenv(variable.c_str()); }
    void use_server() {
        ASSERT_TRUE(server.start());
        ::setenv(variable.c_str(), server.base_url().c_str(), 1);
    }
    int translate_requests() {
        int count = 0;
        for (const auto& request : server.http().requests())
            count += request.path == std::string(qbk_test::kRestPrefix) + kTranslateRoute;
        return count;
    }
    // A fresh player in Spanish opens REVIEW from the hub.
    void open_review_in_spanish() {
        start_on_hub();
        controller->_selected_locale_code = "es";
        tap(controller->home_buttons()[2]);  // REVIEW
        loop.step();
        ASSERT_TRUE(controller->review_practice()->screen()->is_open());
    }
    // The player rests the pointer on the review's word, which opens the drawer on it.
    void hover_review_word() {
        controller->review_practice()->screen()->lesson_text()->emit_signal(eng::signals::meta_hover_started,
                                                                            eng::Variant("review"));
        wait_ms(400);
    }
    bool settle(const std::function<bool()>& done) {
        return loop.run_until(
            [&] {
                qbk_test::pump_for(1);
                return done();
            },
            20.0);
    }
    bool banks_loaded() {
        eng::Node* engine = controller->_qbk_get_global_visual_dictionary_engine_aaa();
        return engine != nullptr && loop.run_until(
                                        [&] {
                                            std::this_thread::sleep_for(std::chrono::microseconds(500));
                                            return engine->call(game::dictionary::contract::is_dictionary_treasure_loaded_aaa)
                                                .to_bool();
                                        },
                                        30.0);
    }
    game::wordhelp::DictionaryVisualPanel* drawer() {
        return dynamic_cast<game::wordhelp::DictionaryVisualPanel*>(controller->_qbk_get_dictionary_visual_panel_aaa());
    }
};

TEST_F(ReviewWordTranslation, TheServerIsAskedOnceAndItsAnswerIsKeptAndShown) {
    use_server();
    server.set_translation_reply("review", "es", R"({"translation":"repaso"})");
    server.set_translation_reply("lanternfish", "es", R"({"translations":{"es":"pez linterna"}})");
    open_review_in_spanish();
    ASSERT_TRUE(banks_loaded());
    hover_review_word();
    ASSERT_TRUE(settle([&] { return controller->_get_localized_dictionary_meaning("review", "") == "repaso"; }));
    EXPECT_EQ(translate_requests(), 1);
    for (const auto& r : server.http().requests()) {
        if (r.path.ends_with(kTranslateRoute)) {
            EXPECT_NE(r.body.find("\"target_lang\":\"es\""), std::string::npos) << r.body;
        }
    }
    // The answer routes the word to the drawer again; the banks' own Spanish
    // text for it stays first there.
    ASSERT_TRUE(drawer()->is_open());
    EXPECT_EQ(controller->dictionary_last_word_key(), "review");
    // REPEAT builds the page again: the kept answer, no second request.
    controller->review_practice()->screen()->action_button(1)->emit_signal(eng::signals::pressed);
    loop.step();
    qbk_test::pump_for(100);
    loop.step_frames(5);
    EXPECT_EQ(translate_requests(), 1);

    // A word no bank knows: the drawer shows the server's answer once it arrives.
    controller->_show_dictionary_entry("lanternfish");
    controller->_get_localized_dictionary_meaning("lanternfish", "");
    ASSERT_TRUE(settle([&] { return drawer()->meaning_box()->get_text().find("pez linterna") != std::string::npos; }))
        << drawer()->meaning_box()->get_text();
    EXPECT_EQ(translate_requests(), 2);
}

TEST_F(ReviewWordTranslation, WithoutAServerNothingIsAskedAndTheBanksAnswer) {
    open_review_in_spanish();
    ASSERT_TRUE(banks_loaded());
    EXPECT_EQ(controller->_get_localized_dictionary_meaning("apple", ""), "manzana");
    hover_review_word();
    ASSERT_TRUE(drawer()->is_open());
    controller->_show_dictionary_entry("apple");
    loop.step_frames(3);
    EXPECT_NE(drawer()->meaning_box()->get_text().find("manzana"), std::string::npos)
        << drawer()->meaning_box()->get_text();
}

}  // namespace
}  // namespace hub_test
