// The home controller's dictionary bridge in the real game: the hub's
// DICTIONARY button opens the drawer as a page and its close returns home; a
// long press on a board word opens the word and its close leaves play as it
// was; words are keyed and routed, the locale is worked out, the engine is
// made once and warmed once. Also the piece hints.
#include "engine/scene/tween.h"
#include "engine/ui/button.h"
#include "game/board/board_contract.h"
#include "game/wordhelp/wordhelp_contract.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "game/wordhelp/kids_visual_card_system.h"
#include "tests/game/hub/hub_fixture.h"

using game::wordhelp::DictionaryVisualPanel;

namespace {

class WordBoard : public eng::Node {
    ENG_CLASS(WordBoard, eng::Node)

public:
    // Held as a plain array so that a test decides which pieces the controller sees; adding a
    // child to the board does not list it here.
    eng::Array pieces;

private:
    static void bind_members(eng::ClassInfo& c) {
        c.signal(game::board::contract::word_long_pressed, {"word"});
        c.signal(game::board::contract::word_press_started, {"word"});
        c.property("pieces", [](const WordBoard& self) { return self.pieces; });
    }
};

class Piece : public eng::Control {
    ENG_CLASS(Piece, eng::Control)

public:
    // Bound as a property below, so the controller can read it by name without knowing this class.
    bool locked = false;

private:
    static void bind_members(eng::ClassInfo& c) { c.property("locked", &Piece::locked); }
};

class BridgeTest : public hub_test::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // The engine shares data across the process. It is reset before and after each test so
        // that no test starts with, or leaves behind, another one's engine.
        game::dictionary::GlobalVisualDictionaryEngine::reset_process_share();
    }
    void TearDown() override { game::dictionary::GlobalVisualDictionaryEngine::reset_process_share(); }

    // Null until the controller has made its drawer, so tests check it before the first use.
    DictionaryVisualPanel* drawer() const {
        return dynamic_cast<DictionaryVisualPanel*>(controller->find_child("DictionaryVisualPanel", false));
    }
    // The DICTIONARY button is the second of the home buttons; a change in their order would break
    // this index.
    eng::Button* dictionary_button() const { return controller->home_buttons()[1]; }
};

}  // namespace

TEST_F(BridgeTest, HubDictionaryOpensThePageAndCloseReturnsHome) {
    start_on_hub();
    press(dictionary_button());
    ASSERT_NE(drawer(), nullptr);
    EXPECT_TRUE(drawer()->is_open());
    // Nothing solved yet: the review's lesson word.
    EXPECT_EQ(drawer()->last_word(), "lesson");
    EXPECT_EQ(drawer()->word_title()->get_text(), "🔊 LESSON");
    EXPECT_FALSE(controller->home_hub_panel()->is_visible());
    // Opening from the hub arms the return. This flag is what makes the close button bring the hub
    // back; a word opened during play does not do so.
    EXPECT_TRUE(controller->dictionary_home_return_armed());
    EXPECT_NE(controller->find_child("GlobalVisualDictionaryEngine", false), nullptr);
    press(drawer()->close_button());
    loop.step();
    EXPECT_FALSE(drawer()->is_open());
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
    EXPECT_FALSE(controller->dictionary_home_return_armed());
}

TEST_F(BridgeTest, LongPressOpensTheWordAndCloseStaysInPlay) {
    start_on_hub();
    auto* board = new WordBoard();
    board->set_name("PuzzleBoard");
    controller->add_child(board);
    controller->_bind_active_puzzle_board(board);
    controller->_bind_active_puzzle_board(board);  // connected once
    // Binding the same board twice must leave one connection per signal, or a single press would
    // be handled twice.
    EXPECT_EQ(board->get_connection_count(game::board::contract::word_long_pressed), 1);
    EXPECT_EQ(board->get_connection_count(game::board::contract::word_press_started), 1);
    // Stands for being in play: the hub is hidden before the press, and the close must not bring
    // it back.
    controller->home_hub_panel()->hide();
    board->emit_signal(game::board::contract::word_long_pressed, std::string("Banana!"));
    ASSERT_NE(drawer(), nullptr);
    EXPECT_TRUE(drawer()->is_open());
    // The key is the word in lower case without punctuation, so "Banana!" is looked up as
    // "banana".
    EXPECT_EQ(drawer()->last_word(), "banana");
    EXPECT_EQ(controller->dictionary_last_word_key(), "banana");
    press(drawer()->close_button());
    loop.step_frames(2);
    EXPECT_FALSE(drawer()->is_open());
    EXPECT_FALSE(controller->home_hub_panel()->is_visible());
    // A newly bound board takes the connection over.
    auto* next = new WordBoard();
    controller->add_child(next);
    controller->_bind_active_puzzle_board(next);
    // The old board must lose both connections, or presses on it would still open words after the
    // change.
    EXPECT_EQ(board->get_connection_count(game::board::contract::word_long_pressed), 0);
    EXPECT_EQ(board->get_connection_count(game::board::contract::word_press_started), 0);
}

TEST_F(BridgeTest, HidingWithoutGoingHome) {
    start_on_hub();
    press(dictionary_button());
    // The drawer was opened from the hub, but this call closes it without the return home that the
    // close button makes.
    controller->_hide_dictionary_panel();
    loop.step_frames(2);
    EXPECT_FALSE(drawer()->is_open());
    EXPECT_FALSE(controller->home_hub_panel()->is_visible());
}

TEST_F(BridgeTest, RoutingKeysAndLocale) {
    start_on_hub();
    controller->_show_dictionary_entry("Hello World!");
    // The space is dropped along with the exclamation mark, so two words become one key.
    EXPECT_EQ(controller->dictionary_last_word_key(), "helloworld");
    controller->_show_dictionary_entry("سیب");  // no key of its own: the review's lesson word
    EXPECT_EQ(controller->dictionary_last_word_key(), "lesson");
    struct Case {
        const char* locale;
        const char* country;
        const char* platform;
        const char* expected;
    };
    // A chosen locale wins over the country, as fa does with CA. An empty locale lets the country
    // decide: MX gives es_mx and PK gives ur even with an English platform. "auto" counts as no
    // choice, and with nothing else known the result is en. Hyphens and capitals are normalised,
    // so zh-TW becomes zh_tw.
    const Case cases[] = {{"fa", "CA", "en", "fa"},   {"", "MX", "en", "es_mx"}, {"", "PK", "en", "ur"},
                          {"", "BR", "pt-BR", "pt_br"}, {"auto", "", "", "en"},   {"zh-TW", "CA", "en", "zh_tw"}};
    for (const Case& c : cases) {
        controller->_selected_locale_code = c.locale;
        controller->_selected_country_code = c.country;
        eng::system::set_translation_locale(c.platform);
        EXPECT_EQ(controller->_dictionary_effective_locale_code(), c.expected) << c.locale << c.country << c.platform;
    }
    // The region is ignored for Persian, while "pt" without its region has no name of its own here
    // and falls back to English.
    EXPECT_EQ(game::hub::StarlingmoorGameController::_dictionary_language_display_name("fa_IR"), "فارسی");
    EXPECT_EQ(game::hub::StarlingmoorGameController::_dictionary_language_display_name("pt"), "English");
    // Square brackets become full-width ones, so text that looks like a tag is shown as written
    // and not read as BBCode.
    EXPECT_EQ(game::hub::StarlingmoorGameController::_qbk_escape_bbcode("[url]x[/url]"), "［url］x［/url］");
}

TEST_F(BridgeTest, HomeWarmupRunsOnceThirtyFramesAfterTheHub) {
    start_on_hub();
    // The warmup is already over when start_on_hub returns, so the counts below only test that it
    // does not repeat.
    EXPECT_TRUE(controller->dictionary_home_warmup_complete());
    EXPECT_EQ(count_lines("INDEPENDENT HOME WARMUP COMPLETE AAA"), 1);
    // Ten reopenings could each schedule a warmup. The 40 frames that follow are longer than the
    // 30-frame delay, so a second run would show up in the count.
    for (int i = 0; i < 10; ++i) controller->_qbk_open_home_hub_aaa();
    loop.step_frames(40);
    EXPECT_EQ(count_lines("INDEPENDENT HOME WARMUP COMPLETE AAA"), 1);
    ASSERT_NE(drawer(), nullptr);
    // The drawer must use the controller's own engine child and not a second one.
    EXPECT_EQ(drawer()->bound_engine(), controller->find_child("GlobalVisualDictionaryEngine", false));
    EXPECT_EQ(count_lines("BOOT DICTIONARY MERGE SKIPPED AAA"), 1);
}

TEST_F(BridgeTest, CardShowsTheWordWhenNoDrawerCanBeMade) {
    start_on_hub();
    // An empty path keeps a new drawer from being made, but one from the warmup may already exist.
    // It is freed as well, or the word would still open there and the card would not be used.
    controller->dictionary_visual_panel_script_path = "";
    if (drawer() != nullptr) drawer()->free();
    controller->_show_dictionary_entry("cat");
    auto* card = dynamic_cast<game::wordhelp::KidsVisualCardSystem*>(controller->find_child("KidsVisualCardSystem", false));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->is_shown());
    EXPECT_EQ(card->shown_texts().word, "CAT");
    EXPECT_EQ(count_lines("CARD FALLBACK OWNER USED AAA -> cat"), 1);
}

TEST_F(BridgeTest, PieceHints) {
    start_on_hub();
    auto* board = new WordBoard();
    controller->add_child(board);
    std::vector<Piece*> pieces;
    for (int i = 0; i < 3; ++i) {
        auto* piece = new Piece();
        // Only the middle piece is unlocked, so the random choice has a single candidate and the
        // checks below give the same result on each run.
        piece->locked = i != 1;
        piece->set_size({40, 40});
        board->add_child(piece);
        board->pieces.push_back(piece);
        pieces.push_back(piece);
    }
    controller->_bind_active_puzzle_board(board);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(controller->_find_random_unlocked_piece(), pieces[1]);
    controller->_trigger_soft_hint();
    // After 0.2 seconds the piece is near the peak of 1.1; 0.3 seconds later it must be back at
    // exactly 1.0.
    loop.advance_seconds(0.2);
    EXPECT_NEAR(pieces[1]->get_scale().x, 1.1, 0.02);
    EXPECT_DOUBLE_EQ(pieces[0]->get_scale().x, 1.0);
    loop.advance_seconds(0.3);
    EXPECT_DOUBLE_EQ(pieces[1]->get_scale().x, 1.0);
    // Three wrong drops fire a strong hint on the third; the count starts again.
    for (int i = 0; i < 3; ++i) controller->qbk_on_wrong_drop();
    EXPECT_EQ(controller->hint_error_count(), 0);
    loop.advance_seconds(0.2);
    // The strong hint grows to 1.2, which tells it apart from the soft one at 1.1.
    EXPECT_NEAR(pieces[1]->get_scale().x, 1.2, 0.02);
    controller->qbk_on_wrong_drop();
    // The fourth drop counts as the first of a new series, and a wrong drop also sets the idle
    // time to zero.
    EXPECT_EQ(controller->hint_error_count(), 1);
    EXPECT_DOUBLE_EQ(controller->hint_idle_time(), 0.0);
    // The guided move needs a home position.
    loop.advance_seconds(0.5);
    const eng::Vector2 before = pieces[1]->get_global_position();
    // Without a target_position the guide has nowhere to move the piece, so it must stay exactly
    // where it was.
    controller->_trigger_auto_guide();
    loop.advance_seconds(0.6);
    EXPECT_EQ(pieces[1]->get_global_position(), before);
    pieces[1]->set_meta("target_position", eng::Vector2{300, 200});
    controller->_trigger_auto_guide();
    loop.advance_seconds(0.6);
    // The same call now moves the piece to the stored position in 0.6 seconds; the tolerance of
    // 0.5 allows for rounding in the movement.
    EXPECT_TRUE(pieces[1]->get_global_position().is_equal_approx({300, 200}, 0.5));
    // All locked: no hint.
    pieces[1]->locked = true;
    // With no candidate left the search gives null, which callers have to expect.
    EXPECT_EQ(controller->_find_random_unlocked_piece(), nullptr);
}

TEST_F(BridgeTest, GuideWordLinkOpensThePageByName) {
    start_on_hub();
    controller->_qbk_hide_home_panels_before_runtime_action_aaa();  // the guide covers the hub
    // The panel is opened by method name, so the name must be bound on the controller before the
    // call means anything.
    ASSERT_TRUE(controller->has_method(game::wordhelp::contract::show_dictionary_panel));
    controller->call(game::wordhelp::contract::show_dictionary_panel);
    EXPECT_TRUE(drawer()->is_open());
    // Closed directly and not with the button; the hub still comes back, because the panel was
    // opened as a page.
    drawer()->hide_panel();
    loop.step();
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
    // The call passes no word and nothing has been solved, so the request is logged once, for the
    // review's lesson word.
    EXPECT_EQ(count_lines("NEW 13LANG PANEL REQUESTED AAA -> lesson"), 1);
}
