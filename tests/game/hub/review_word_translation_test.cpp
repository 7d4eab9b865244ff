// The review's word meaning in the player's language against the loopback
// game server: a word no local table knows is asked of the server once, its
// answer is kept and shown in the drawer on that word; with no server set
// nothing is asked and the banks answer.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/os/settings.h"
#include "engine/scene/engine_signals.h"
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
    game::wordhelp::DictionaryVisualPanel* drawer() {
        return dynamic_cast<game::wordhelp::DictionaryVisualPanel*>(controller->_qbk_get_dictionary_visual_panel_aaa());
    }
};

TEST_F(ReviewWordTranslation, TheServerIsAskedOnceAndItsAnswerIsShown) {
    use_server();
    server.set_translation_reply("review", "es", R"({"translation":"repaso"})");
    open_review_in_spanish();
    hover_review_word();
    ASSERT_TRUE(settle([&] { return controller->_get_localized_dictionary_meaning("review", "") == "repaso"; }));
    EXPECT_EQ(translate_requests(), 1);
    const auto& request = server.http().requests();
    for (const auto& r : request) {
        if (r.path.ends_with(kTranslateRoute)) EXPECT_NE(r.body.find("\"target_lang\":\"es\""), std::string::npos) << r.body;
    }
    // The answer routes the word to the drawer again, which shows it.
    ASSERT_TRUE(drawer()->is_open());
    loop.step_frames(3);
    EXPECT_NE(drawer()->meaning_box()->get_text().find("repaso"), std::string::npos)
        << drawer()->meaning_box()->get_text();
    // REPEAT builds the page again: the kept answer, no second request.
    controller->review_practice()->screen()->action_button(1)->emit_signal(eng::signals::pressed);
    loop.step();
    qbk_test::pump_for(100);
    loop.step_frames(5);
    EXPECT_EQ(translate_requests(), 1);
}

TEST_F(ReviewWordTranslation, WithoutAServerNothingIsAskedAndTheBanksAnswer) {
    open_review_in_spanish();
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
