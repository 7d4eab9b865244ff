// The hub and the screens around it in the language the player saved on the
// language screen: the words the built-in table has in that language, the
// English ones where it has none, and right to left for Persian and Arabic.
#include <gtest/gtest.h>

#include "engine/ui/line_edit.h"
#include "game/account/account_contract.h"
#include "game/hub/hub_contract.h"
#include "game/review/review_practice.h"
#include "game/review/review_screen.h"
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

class PlayerLanguage : public HubFixture {
protected:
    void TearDown() override { eng::system::set_translation_locale("en"); }

    eng::Button* button_in(eng::Node* screen, const std::string& text) const {
        for (eng::Node* node : screen->find_children("*", "Button", true)) {
            auto* button = dynamic_cast<eng::Button*>(node);
            if (button != nullptr && button->is_visible_in_tree() && button->get_text() == text) return button;
        }
        return nullptr;
    }
    // LANGUAGE on the hub, the country typed, SAVE, BACK HOME: as a player does it.
    void save_country(const std::string& typed) {
        tap(controller->home_buttons()[4]);
        auto* panel = controller->get(game::hub::contract::language_panel).as<eng::Control>();
        ASSERT_TRUE(panel != nullptr && panel->is_visible_in_tree());
        click(controller->get(game::account::contract::language_search_input).as<eng::LineEdit>());
        input.type_text(typed);
        loop.step();
        eng::Button* save = button_in(panel, controller->_qbk_ui_text("save", controller->_selected_locale_code));
        ASSERT_NE(save, nullptr);
        click(save);
        tap(controller->back_home_button());
        wait_ms(1300);  // the page lock of the last page action ages out
        ASSERT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
    }
    static double centre_x(const eng::Control* control) { return centre(control).x; }
};

TEST_F(PlayerLanguage, FrenchShowsTheTablesWordsOnTheHubTheSetupTheGuideAndTheReview) {
    start_on_hub();
    save_country("France");
    ASSERT_EQ(controller->_selected_locale_code, "fr");
    const std::vector<eng::Button*> hub = controller->home_buttons();
    EXPECT_EQ(hub[4]->get_text(), "LANGUE FR");
    EXPECT_EQ(hub[5]->get_text(), "MON COMPTE");
    EXPECT_EQ(hub[6]->get_text(), "PORTEFEUILLE");
    EXPECT_EQ(hub[1]->get_text(), "DICTIONARY");  // the table keeps it English in every language
    EXPECT_EQ(hub[0]->get_text(), "PUZZLE");      // no French word in the table: English
    EXPECT_EQ(controller->home_hub_panel()->get_layout_direction(), eng::Control::LAYOUT_DIRECTION_LTR);
    bool economy_in_french = false;
    for (eng::Node* node : controller->home_hub_panel()->find_children("*", "Label", true)) {
        auto* label = dynamic_cast<eng::Label*>(node);
        economy_in_french = economy_in_french || (label != nullptr && label->get_text().starts_with("Portefeuille: ") &&
                                                  label->get_text().find("Banque: ") != std::string::npos);
    }
    EXPECT_TRUE(economy_in_french);

    tap(hub[0]);  // PUZZLE, a world, NEXT: the setup's START
    tap(controller->world_cards().front());
    wait_ms(1300);
    tap(controller->setup_button("next"));
    EXPECT_EQ(controller->setup_button("start")->get_text(), "DÉMARRER");
    tap(controller->setup_button("options_back"));
    wait_ms(1300);
    tap(controller->setup_button("world_back"));
    wait_ms(1300);

    tap(hub[3]);  // HOW TO USE
    ASSERT_TRUE(controller->how_to_use_panel()->is_visible_in_tree());
    eng::Button* close = button_in(controller->how_to_use_panel(), "FERMER");
    ASSERT_NE(close, nullptr);
    click(close);
    EXPECT_FALSE(controller->how_to_use_panel()->is_visible_in_tree());
    tap(controller->back_home_button());
    wait_ms(1300);

    tap(hub[2]);  // REVIEW
    game::review::ReviewScreen* review = controller->review_practice()->screen();
    ASSERT_TRUE(review != nullptr && review->is_open());
    EXPECT_EQ(review->action_button(4)->get_text(), "✕  FERMER");
}

TEST_F(PlayerLanguage, PersianAndArabicHubsAndSetupReadRightToLeftAndEnglishTurnsThemBack) {
    start_on_hub();
    const std::vector<eng::Button*> hub = controller->home_buttons();
    EXPECT_LT(centre_x(hub[0]), centre_x(hub[1]));  // PUZZLE left of DICTIONARY
    for (const char* typed : {"Iran", "Egypt"}) {
        save_country(typed);
        EXPECT_EQ(controller->home_hub_panel()->get_layout_direction(), eng::Control::LAYOUT_DIRECTION_RTL) << typed;
        EXPECT_GT(centre_x(hub[0]), centre_x(hub[1])) << typed;  // the first button stands at the right
        EXPECT_GT(centre_x(hub[1]), centre_x(hub[2])) << typed;
        tap(hub[0]);
        ASSERT_TRUE(controller->world_page()->is_visible_in_tree()) << typed;
        const std::vector<eng::Button*> cards = controller->world_cards();
        EXPECT_GT(centre_x(cards[0]), centre_x(cards[1])) << typed;
        tap(controller->setup_button("world_back"));
        wait_ms(1300);
    }
    EXPECT_EQ(hub[5]->get_text(), "حسابي");
    save_country("Canada");
    EXPECT_EQ(controller->home_hub_panel()->get_layout_direction(), eng::Control::LAYOUT_DIRECTION_LTR);
    EXPECT_LT(centre_x(hub[0]), centre_x(hub[1]));
    EXPECT_EQ(hub[5]->get_text().find("ACCOUNT") != std::string::npos, true);
}

}  // namespace
}  // namespace hub_test
